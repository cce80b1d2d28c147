// The foci and axes of a symbolic conic given by its equation and then rotated and moved by
// free variables: once with a symbolic context that names the large shared quantities (the
// way the engine runs), once without one. The counters give the size of the foci and axes,
// which the named intermediates must keep small; the time covers transform, classification,
// foci and axes together.
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymbolicContextBase.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

SymScalar Variable(const std::wstring& name, double value)
{
    return SymScalar(name, KRReal(value), false);
}

class NamingContext : public SymbolicContextBase
{
public:
    void Refresh() override {}
    void ClearAddedVariables() override {}
    SymScalar IntroduceAngleVariable(const SymScalar& value, int) override
    {
        if (value.IsZero() || value.IsOne())
            return value;
        ++count;
        return SymScalar(new RVIntermediateVariable(L"n" + std::to_wstring(count), value), value.CachedValue());
    }
    int count = 0;
};

// Foci and axes of a*x^2 + b*y^2 + 2h*x*y - r = 0 rotated by w and moved by (p, q).
std::vector<SymScalar> FociAndAxes(SymGeometryAlgorithms& algorithms)
{
    SymEllipse conic(&algorithms, Variable(L"a", 2.0), Variable(L"b", 5.0), Variable(L"h", 1.0), SymScalar(0),
                     SymScalar(0), -Variable(L"r", 4.0));
    conic.Transform(MakeRotationTransform(Variable(L"w", 0.7), SymVector(SymScalar(0), SymScalar(0))));
    conic.Transform(MakeTranslationTransform(SymVector(Variable(L"p", 1.0), Variable(L"q", -2.0))));
    conic.UpdateFociCache();
    SymScalar a, b, cosine, sine;
    conic.GetAxes(a, b, cosine, sine);
    return {conic.focus1.GetX(), conic.focus1.GetY(), conic.focus2.GetX(), conic.focus2.GetY(), a, b, cosine, sine};
}

void TransformedConicFociAndAxes(benchmark::State& state, bool naming)
{
    StartEngine();
    for (auto _ : state)
    {
        NamingContext context;
        SymGeometryAlgorithms algorithms(naming ? &context : nullptr);
        std::vector<SymScalar> results = FociAndAxes(algorithms);
        benchmark::DoNotOptimize(results);
    }
    NamingContext context;
    SymGeometryAlgorithms algorithms(naming ? &context : nullptr);
    std::vector<SymScalar> results = FociAndAxes(algorithms);
    int foci = 0, axes = 0;
    for (int i = 0; i < 4; ++i)
        foci += results[i].NodeCount();
    for (int i = 4; i < 8; ++i)
        axes += results[i].NodeCount();
    state.counters["foci tree nodes"] = foci;
    state.counters["axes tree nodes"] = axes;
    state.counters["named intermediates"] = context.count;
}

void WithNamedIntermediates(benchmark::State& state)
{
    TransformedConicFociAndAxes(state, true);
}

void WithoutNaming(benchmark::State& state)
{
    TransformedConicFociAndAxes(state, false);
}

} // namespace

BENCHMARK(WithNamedIntermediates)->Unit(benchmark::kMillisecond);
BENCHMARK(WithoutNaming)->Unit(benchmark::kMillisecond);
