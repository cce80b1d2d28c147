// Speed of the exact implicit equation of a conic drawn through free points, as a user asks
// for it: the conic drawn by the tool's clicks (an ellipse or hyperbola by its foci and a point
// on it, a parabola by its focus and vertex), the figure resolved, the facade's equation taken
// and then refined as the document's background evaluation refines a result (five passes at
// the default intermediate complexity). Goal: well under a second for each conic, resolve,
// equation and refinement together. The node count of the refined equation is reported.

#include "engine/Engine.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"

#include <benchmark/benchmark.h>

namespace
{

// The document's defaults: intermediate complexity 15, its limit three times that.
constexpr int kComplexity = 15;
constexpr int kPasses = 5;

KRGObject ConicThroughFreePoints(Corvane& facade, int kind)
{
    // Drawn in the order of the tool's clicks.
    const KRGObject first = facade.AddPoint(SymScalar(-2.5), SymScalar(0.5), true);
    const KRGObject second = facade.AddPoint(SymScalar(2.0), SymScalar(1.25), true);
    if (kind == 2)
        return facade.AddParabola(first, second, true);
    const KRGObject on = kind == 0 ? facade.AddPoint(SymScalar(0.5), SymScalar(3.75), true)
                                   : facade.AddPoint(SymScalar(1.5), SymScalar(-1.0), true);
    return facade.AddCentralConic(first, second, on, kind, true);
}

void BM_ExactEquationOfAConicThroughFreePoints(benchmark::State& state)
{
    StartEngine();
    const int kind = static_cast<int>(state.range(0));
    int nodes = 0;
    for (auto _ : state)
    {
        Corvane facade;
        const KRGObject conic = ConicThroughFreePoints(facade, kind);
        facade.ResolveConstraints();
        SymScalar equation;
        facade.ImplicitCurveEquation(conic, equation, 0, true);
        SymExpression refined{equation};
        for (int pass = 0; pass < kPasses; ++pass)
        {
            refined.Object()->MakeUnique();
            refined = refined.Refine(kComplexity, 3 * kComplexity, 0, 0, pass);
        }
        const auto* scalar = dynamic_cast<const SymScalar*>(refined.Object());
        nodes = scalar ? scalar->NodeCount() : 0;
        benchmark::DoNotOptimize(refined);
    }
    state.counters["nodes"] = nodes;
}
// 0 ellipse, 1 hyperbola, 2 parabola.
BENCHMARK(BM_ExactEquationOfAConicThroughFreePoints)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
