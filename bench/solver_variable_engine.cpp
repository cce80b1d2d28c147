// Speed of the variable engine on 200 expressions over 50 variables: 50 linear expressions
// pinned to values, each driving its own variable, and 150 expressions of two or three
// variables that are re-evaluated once their variables are solved. Only the linear rule
// runs (no root search). Goal: a solve under 10 ms, planning included.

#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/solver/VariableEngine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kVariables = 50;
constexpr int kExpressions = 200;

struct Figure
{
    VariableEngine engine;
    std::vector<gexpression*> pinned;

    Figure()
    {
        StartEngine();
        std::vector<SymScalar> x;
        for (int i = 0; i < kVariables; ++i)
            x.emplace_back(L"x" + std::to_wstring(i), KRReal(1.0), false);
        for (int i = 0; i < kVariables; ++i)
        {
            KRGObject handle;
            engine.AddExpressionVertex(SymScalar(i + 2) * x[static_cast<std::size_t>(i)] - SymScalar(i), handle,
                                       false);
            pinned.push_back(static_cast<gexpression*>(handle.Get()));
        }
        for (int k = kVariables; k < kExpressions; ++k)
        {
            const auto a = static_cast<std::size_t>(k % kVariables);
            const auto b = static_cast<std::size_t>((k * 7 + 3) % kVariables);
            const auto c = static_cast<std::size_t>((k * 13 + 5) % kVariables);
            SymScalar expression = k % 2 ? x[a] * x[b] + x[c] : x[a] + x[b] * SymScalar(3);
            KRGObject handle;
            engine.AddExpressionVertex(expression, handle, false);
            // Measured, not pinned: the engine does not anchor them.
            handle->anchor_flags &= static_cast<std::uint16_t>(~anchor_flag::Draggable);
        }
    }

    void Repin(int round)
    {
        for (std::size_t i = 0; i < pinned.size(); ++i)
            pinned[i]->set_value(KRReal(static_cast<double>((round % 5) + static_cast<int>(i))));
    }
};

void BM_PlanAndSolve(benchmark::State& state)
{
    Figure figure;
    int round = 0;
    for (auto _ : state)
    {
        figure.Repin(++round);
        figure.engine.changed = true;
        benchmark::DoNotOptimize(figure.engine.SolveWithAssignment());
    }
}
BENCHMARK(BM_PlanAndSolve)->Unit(benchmark::kMillisecond);

void BM_SolveWithPlan(benchmark::State& state)
{
    Figure figure;
    figure.engine.SolveWithAssignment();
    int round = 0;
    for (auto _ : state)
    {
        figure.Repin(++round);
        benchmark::DoNotOptimize(figure.engine.SolveWithAssignment());
    }
}
BENCHMARK(BM_SolveWithPlan)->Unit(benchmark::kMillisecond);

} // namespace
