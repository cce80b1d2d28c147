// Parametric curve graphs: after a variable of the figure changes, every curve item's graph is
// built again, and each build searches the defined part of its range twice (x and y, a step
// of a two-thousandth of the range each). 50 curves x = a cos t, y = b sin(t) + sqrt(t + 4)
// over [-5, 6], whose y is undefined below -4, so that one search runs to its tolerance:
// goal under 100 ms for the 50.
#include <benchmark/benchmark.h>

#include "EvaluationStart.h"
#include "document/items/ktFunction.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/numeric/Graph.h"
#include "engine/symgeom/SymParametricCurves.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
std::shared_ptr<ktParametricCurve> Curve(Corvane& facade, const SymScalar& t, const SymScalar& shared, int i)
{
    const SymScalar a(std::wstring(L"a") + std::to_wstring(i), KRReal(1.0 + 0.02 * i), false);
    const SymScalar x = a * cos(t);
    const SymScalar y = shared * sin(t) + sqrt(t + SymScalar(4));
    return std::make_shared<ktParametricCurve>(
        KRGObject(new SymGParametricCurve(facade.Algorithms(), x, y, t, KRReal(-5.0), KRReal(6.0))), KRReal(-5.0),
        KRReal(6.0));
}

void GraphsOfFiftyCurvesAfterAVariableChange(benchmark::State& state)
{
    StartEvaluationOnce();
    Corvane facade;
    const SymScalar t(std::wstring(L"t"), KRReal(0.0), false);
    SymScalar shared(std::wstring(L"b"), KRReal(1.0), false);
    std::vector<std::shared_ptr<ktParametricCurve>> curves;
    for (int i = 0; i < 50; ++i)
        curves.push_back(Curve(facade, t, shared, i));
    double value = 1.0;
    for (auto _ : state)
    {
        value = value > 2.0 ? 1.0 : value + 0.1;
        shared.SetValue(KRReal(value));
        for (const auto& curve : curves)
        {
            const std::unique_ptr<Graph> graph = curve->CreateGraph();
            benchmark::DoNotOptimize(graph->GetParameterRange());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(curves.size()));
}
} // namespace

BENCHMARK(GraphsOfFiftyCurvesAfterAVariableChange)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
