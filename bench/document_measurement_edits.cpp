// Adding one measurement to a 2,000-item figure: the edit walks every item once with its
// finder (the pair asked for has no measurement yet, so the walk finds nothing and visits
// all), then makes the item and registers it, all on the main thread before any background
// job starts. The goal is under 2 ms per edit. The first form runs as the document reader
// does, with resolution held back; the second as the user's command does, with the figure
// solved again when the edit ends (the resolution alone is measured beside them, for it is
// the figure's cost, not the edit's). Each new measure is taken out again, untimed, so that
// every edit meets the same 2,000 items.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"

#include <memory>
#include <vector>

namespace
{
// Points with their labels, segments between neighbours and distance measures on them, to
// the item count; built as the reader builds a stored figure.
struct MeasuredFigure
{
    ktDoc document;
    std::vector<std::weak_ptr<ktItem>> points;

    explicit MeasuredFigure(int count)
    {
        ktDocReadGuard reading(&document);
        // A point comes with its label.
        const int pointCount = count * 2 / 5;
        const int segmentCount = count / 10;
        for (int i = 0; i < pointCount / 2; ++i)
            points.push_back(document.AddPoint(s_point(i, i % 13), KRReal(0.0)));
        for (int i = 0; i < segmentCount; ++i)
            document.AddLineSegment(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(i + 1)]);
        // Real measures, each between its own pair (i, i + gap), so that none is reused and
        // no refresh starts a background job.
        const std::size_t last = points.size() - 1;
        for (std::size_t gap = 1, i = 0; static_cast<int>(document.GetItemSet()->GetCount()) < count; ++i)
        {
            if (i + gap >= last)
            {
                i = 0;
                ++gap;
            }
            document.AddDistanceMeasure(points[i], points[i + gap], ktValueMode::Real, nullptr, nullptr, false);
        }
    }

    // A pair that has no distance measure: the first point and the last.
    void AddAndTakeOut(benchmark::State& state)
    {
        const std::weak_ptr<ktItem> added =
            document.AddDistanceMeasure(points.front(), points.back(), ktValueMode::Real, nullptr, nullptr, false);
        state.PauseTiming();
        if (const std::shared_ptr<ktItem> item = added.lock())
            document.GetItemSet()->Remove(item);
        else
            state.SkipWithError("the measure was not added");
        state.ResumeTiming();
    }
};

void BM_AddDistanceMeasureWhileReading(benchmark::State& state)
{
    StartDocumentEditsOnce();
    MeasuredFigure figure(static_cast<int>(state.range(0)));
    ktDocReadGuard reading(&figure.document);
    for (auto _ : state)
        figure.AddAndTakeOut(state);
    state.counters["items"] = static_cast<double>(figure.document.GetItemSet()->GetCount());
}

void BM_AddDistanceMeasureAndSolve(benchmark::State& state)
{
    StartDocumentEditsOnce();
    MeasuredFigure figure(static_cast<int>(state.range(0)));
    figure.document.ResolveConstraints();
    for (auto _ : state)
        figure.AddAndTakeOut(state);
    state.counters["items"] = static_cast<double>(figure.document.GetItemSet()->GetCount());
}
// The resolution alone, for comparison with the edit that ends in one.
void BM_SolveOnly(benchmark::State& state)
{
    StartDocumentEditsOnce();
    MeasuredFigure figure(static_cast<int>(state.range(0)));
    for (auto _ : state)
        figure.document.ResolveConstraints();
}
} // namespace

BENCHMARK(BM_SolveOnly)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddDistanceMeasureWhileReading)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddDistanceMeasureAndSolve)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
