// What the document reader does for a large stored figure: every point and every segment goes
// through the same adding edits as the user's, each with one finder walk over the items made
// so far. 5,000 points, then 5,000 segments between neighbours, must take under 2 s in all.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"

#include <memory>
#include <vector>

namespace
{
void BM_ReaderAddsPointsThenSegments(benchmark::State& state)
{
    StartDocumentEditsOnce();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        ktDoc document;
        // The reader holds one bracket and reads with resolution held back.
        ktDocEditGuard bracket(&document, "Open");
        ktDocReadGuard reading(&document);
        std::vector<std::weak_ptr<ktItem>> points;
        points.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            points.push_back(document.AddPoint(s_point(i, i % 17), KRReal(0.0)));
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(document.AddLineSegment(points[static_cast<std::size_t>(i)],
                                                             points[static_cast<std::size_t>((i + 1) % count)]));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
} // namespace

BENCHMARK(BM_ReaderAddsPointsThenSegments)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
