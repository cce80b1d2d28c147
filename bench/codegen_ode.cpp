// The differential-equation function of a figure's equations of motion: the C export
// ("ODEFunction") of the equations the mechanics system builds for a pendulum of n links
// (n = 2, 3, 4; the figure of bench/mechanics_equations_of_motion.cpp), written by a fresh
// generator each iteration (goal: under 50 ms). Counters: the equations' nodes and the lines
// of the exported function.
#include "engine/testing/PendulumFigure.h"
#include "engine/Engine.h"
#include "engine/algebra/Lists.h"
#include "output/codegen/CFamilyGenerators.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
constexpr double kAngles[] = {0.3, 0.7, 1.1, 1.9};

void PendulumODEFunction(benchmark::State& state)
{
    StartEngine();
    const int n = static_cast<int>(state.range(0));
    PendulumFigure figure;
    figure.BuildPendulum(n, kAngles);
    figure.engine.ResolveConstraints();
    figure.system.Refresh();
    const SymScalar equations = figure.system.GetEquations();
    auto* list = dynamic_cast<ODEListRValue*>(equations.Node());
    if (!list)
    {
        state.SkipWithError("the mechanics system built no equations of motion");
        return;
    }
    std::wstring text;
    for (auto _ : state)
    {
        CCodeGenerator generator;
        text = generator.WriteODEFunction(*list, ODEListRValue::kFunctionName, ODEListRValue::kDerivativeArrayName,
                                          ODEListRValue::kStateArrayName);
        benchmark::DoNotOptimize(text.data());
    }
    // Two first-order equations per free angle, each copied into the derivative array.
    if (text.find(L"ODEY[" + std::to_wstring(2 * n - 1) + L"] = ODEY" + std::to_wstring(2 * n - 1) + L";") ==
        std::wstring::npos)
        state.SkipWithError("the function does not fill every derivative");
    state.counters["equation_nodes"] = equations.NodeCount();
    double lines = 0;
    for (wchar_t c : text)
        lines += c == L'\n' ? 1 : 0;
    state.counters["lines"] = lines;
    state.counters["characters"] = static_cast<double>(text.size());
}
} // namespace

BENCHMARK(PendulumODEFunction)->DenseRange(2, 4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
