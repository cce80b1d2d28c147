// The nearest point of a parametric curve to the pointer, as a drag asks for it: the global
// minimum of the squared distance over the curve's parameter range. And domain analyses of an
// expression function, as plots and solve requests run them.
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/numeric/BracketFinders.h"
#include "engine/numeric/SymScalarFunction.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// The squared distance from (px, py) to the curve (t + cos 3t, sin 2t + t/2).
class CurveDistance : public KRFunction
{
public:
    CurveDistance(double px, double py) : px_(px), py_(py) {}
    KRReal Evaluate(const KRReal& t) override
    {
        double x = t.value + std::cos(3.0 * t.value) - px_;
        double y = std::sin(2.0 * t.value) + 0.5 * t.value - py_;
        return KRReal(x * x + y * y);
    }
    std::unique_ptr<KRFunction> Clone() const override { return std::make_unique<CurveDistance>(px_, py_); }

private:
    double px_;
    double py_;
};

void NearestPointOnACurve(benchmark::State& state)
{
    StartEngine();
    double px = 0.0;
    for (auto _ : state)
    {
        px += 0.01;
        CurveDistance distance(std::fmod(px, 6.0), 1.0);
        GoldenSectionMinFinder finder(distance, KRReal(-3.0), KRReal(3.0), -1, KRReal(1e-9));
        KRReal t;
        KRReal value;
        benchmark::DoNotOptimize(finder.FindGlobalMinimum(t, value));
    }
}

// sqrt(1 - x^2) over [-5, 5]: the defined range, 10^3 times.
void DomainAnalyses(benchmark::State& state)
{
    StartEngine();
    SymScalar x(L"x", KRReal(0.0), false);
    SymScalar expression = sqrt(SymScalar(1) - x * x);
    for (auto _ : state)
    {
        for (int k = 0; k < 1000; ++k)
        {
            SymScalarFunction function(expression, x);
            benchmark::DoNotOptimize(function.DefinedRange(KRReal(-5.0), KRReal(5.0), KRReal(1e-9)));
        }
    }
}
} // namespace

BENCHMARK(NearestPointOnACurve);
BENCHMARK(DomainAnalyses)->Unit(benchmark::kMillisecond);

