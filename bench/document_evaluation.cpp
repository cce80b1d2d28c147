// Background evaluation: the weight of a large value, and closing a document whose 200
// result jobs are blocked inside a refinement pass, their workers polling the cancel hook
// or not: all 200 Stops together must return within 100 ms.
#include <benchmark/benchmark.h>

#include "DeterministicNumbers.h"
#include "EvaluationStart.h"
#include "document/evaluation/SizeNumberFunctional.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/testing/ControllableRefinement.h"
#include "engine/Engine.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Sum.h"
#include "engine/core/Builders.h"
#include "engine/core/RefineFlags.h"
#include "engine/core/Variables.h"

#include <wx/init.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// About 10^5 nodes: 30 layers of 100 intermediate variables, each defined by a sum of ten
// products of two variables of the layer below, and a sum of the top layer.
SymScalar SharedGraph()
{
    DeterministicNumbers numbers;
    std::vector<SymScalar> below;
    for (int i = 0; i < 100; ++i)
        below.push_back(SymScalar(L"x" + std::to_wstring(i), KRReal(0.5), false));
    for (int layer = 0; layer < 30; ++layer)
    {
        std::vector<SymScalar> above;
        for (int i = 0; i < 100; ++i)
        {
            SymScalarList terms;
            for (int t = 0; t < 10; ++t)
            {
                SymScalarList factors;
                factors.Append(below[numbers.NextIndex(100)]);
                factors.Append(below[numbers.NextIndex(100)]);
                terms.Append(SymScalar(new ProductRValue(factors)));
            }
            above.push_back(SymScalar(new RVIntermediateVariable(
                L"v" + std::to_wstring(layer) + L"_" + std::to_wstring(i), SymScalar(new SumRValue(terms)))));
        }
        below = above;
    }
    SymScalarList top;
    for (const SymScalar& v : below)
        top.Append(v);
    return SymScalar(new SumRValue(top));
}

void BM_WeightOfASharedGraph(benchmark::State& state)
{
    StartEvaluationOnce();
    SymExpression value(SharedGraph());
    for (auto _ : state)
        benchmark::DoNotOptimize(WeightOf(value));
}

void BM_StopTwoHundredBlockedJobs(benchmark::State& state)
{
    StartEvaluationOnce();
    for (auto _ : state)
    {
        ControllableRefinement refine;
        // Argument 1: the workers poll the cancel hook, as engine work does; 0: they do not.
        refine.BlockAt(0, state.range(0) != 0);
        std::vector<std::unique_ptr<ktBackgroundEvaluate>> jobs;
        ktEvaluationParameters parameters;
        parameters.flags = RefineFlag::SubstituteAll;
        for (int i = 0; i < 200; ++i)
        {
            jobs.push_back(std::make_unique<ktBackgroundEvaluate>());
            jobs.back()->Start(ktValue(SymExpression(SymScalar(L"x", KRReal(1), false) + SymScalar(i)), 0),
                               parameters);
        }
        if (!refine.WaitUntilBlocked(200))
            state.SkipWithError("the jobs did not reach their pass");
        auto begin = std::chrono::steady_clock::now();
        for (auto& job : jobs)
            job->Stop();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        state.counters["abandoned"] = ktBackgroundEvaluate::ReapAbandoned();
        refine.Release();
        while (ktBackgroundEvaluate::ReapAbandoned() > 0)
            std::this_thread::yield();
    }
}
} // namespace

BENCHMARK(BM_WeightOfASharedGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopTwoHundredBlockedJobs)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
