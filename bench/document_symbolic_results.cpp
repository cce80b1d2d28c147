// The document's refresh of symbolic results over 500 measurements. It runs after every
// resolution, so with nothing to evaluate it must stay under 1 ms; forced, its walks and the
// 500 job starts must stay under 50 ms. The workers refine through the steerable stand-in
// (five quick passes), so the figure is the document's and the jobs' own cost.
#include <benchmark/benchmark.h>

#include "EvaluationStart.h"
#include "document/items/ktItems.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ControllableRefinement.h"
#include "engine/Engine.h"
#include "engine/core/Variables.h"

#include <wx/init.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{
class FixedMeasure : public ktDistanceMeasure
{
public:
    using ktDistanceMeasure::ktDistanceMeasure;
    void ComputeExpression(ktValue& value, Corvane*, bool& success) override
    {
        success = true;
        value = ktValue(SymExpression(SymScalar(L"a", KRReal(1), false) + SymScalar(L"b", KRReal(2), false)), 0);
    }
};

// A document of complete measurements, none of which needs evaluation.
std::unique_ptr<ktDoc> MeasuredDocument(int count)
{
    auto document = std::make_unique<ktDoc>();
    ktMeasurementArguments arguments{document->GetResultManager(), document->GetBackgroundHandler(),
                                     ktResultSettings()};
    for (int i = 0; i < count; ++i)
    {
        auto measure = std::make_shared<FixedMeasure>(arguments, std::initializer_list<std::weak_ptr<ktItem>>{},
                                                      ktValueMode::Symbolic, ktValue(SymExpression(SymScalar(1)), 0));
        document->GetItemSet()->Add(measure);
    }
    return document;
}

void WaitForWorkers(ktDoc& document)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ktBackgroundEvaluate::GetRunningCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    document.ProcessPendingEvents();
}

void BM_UpdateSymbolicResultsNothingToDo(benchmark::State& state)
{
    StartEvaluationOnce();
    auto document = MeasuredDocument(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(document->UpdateSymbolicResults(false));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UpdateSymbolicResultsForced(benchmark::State& state)
{
    StartEvaluationOnce();
    ControllableRefinement refine;
    auto document = MeasuredDocument(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(document->UpdateSymbolicResults(true));
        state.PauseTiming();
        WaitForWorkers(*document);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    document.reset();
}
} // namespace

BENCHMARK(BM_UpdateSymbolicResultsNothingToDo)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateSymbolicResultsForced)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
