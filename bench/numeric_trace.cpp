// Function items and plots trace their curves on every repaint: tan(x) as an expression at a
// typical zoom (a view 1000 pixels wide over [-5, 5]), and a straight line, whose cost should
// not depend on the zoom.
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/numeric/GraphTracing.h"
#include "engine/numeric/SymScalarFunction.h"

#include <benchmark/benchmark.h>

namespace
{
class CountingTarget : public GraphDrawTarget
{
public:
    CountingTarget(double pixel, const s_region& region) : pixel_(pixel), region_(region) {}
    void DrawSegment(const s_point&, const s_point&, const KRReal&, const KRReal&) override { ++segments; }
    KRReal GetPixelSize() override { return KRReal(pixel_); }
    s_region GetVisibleRegion() override { return region_; }
    long segments = 0;

private:
    double pixel_;
    s_region region_;
};

void TraceTangent(benchmark::State& state)
{
    StartEngine();
    SymScalar x(std::wstring(L"x"), KRReal(0.0), false);
    SimpleGraph graph(std::make_unique<SymScalarFunction>(tan(x), x));
    long segments = 0;
    for (auto _ : state)
    {
        CountingTarget target(0.01, s_region(KRReal(-5), KRReal(-5), KRReal(5), KRReal(5)));
        graph.DrawInView(target);
        segments = target.segments;
    }
    state.counters["segments"] = static_cast<double>(segments);
}

void TraceLine(benchmark::State& state)
{
    StartEngine();
    SymScalar x(std::wstring(L"x"), KRReal(0.0), false);
    SimpleGraph graph(std::make_unique<SymScalarFunction>(SymScalar(2) * x + SymScalar(1), x));
    const double pixel = 1.0 / static_cast<double>(state.range(0));
    long segments = 0;
    for (auto _ : state)
    {
        CountingTarget target(pixel, s_region(KRReal(-10), KRReal(-30), KRReal(10), KRReal(30)));
        graph.SetParameterRange(KRReal(-10), KRReal(10));
        graph.Draw(target);
        segments = target.segments;
    }
    state.counters["segments"] = static_cast<double>(segments);
}
}  // namespace

BENCHMARK(TraceTangent)->Unit(benchmark::kMillisecond);
BENCHMARK(TraceLine)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

