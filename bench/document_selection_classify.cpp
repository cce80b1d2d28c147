// Classifying the selection after "Select All" in a 2,000-item figure: the select command marks
// the selection list stale and the next question (every menu update asks one) rebuilds it with
// one walk over the items and classifies it. The rebuild also keeps the earlier selection's
// order, so every item is looked up once more. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include "document/items/ktItems.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktSelectionType.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"

#include <wx/init.h>

#include <memory>
#include <vector>

namespace
{
// Points, the segments between neighbours, and distance measures, 2,000 items in all.
struct SelectionFigure
{
    ktDoc document;

    explicit SelectionFigure(int count)
    {
        const int points = count / 2;
        const int segments = count * 3 / 10;
        const int measures = count - points - segments;
        std::vector<KRGObject> ends;
        for (int i = 0; i < points; ++i)
        {
            ends.emplace_back(new gpoint(s_point(i, i % 7)));
            document.GetItemSet()->Add(std::make_shared<ktPoint>(ends.back()));
        }
        for (int i = 0; i < segments; ++i)
        {
            KRGObject segment(new gsegment(ends[i].Get(), ends[i + 1].Get()));
            document.GetItemSet()->Add(std::make_shared<ktLineSegment>(segment));
        }
        for (int i = 0; i < measures; ++i)
            document.GetItemSet()->Add(std::make_shared<ktDistanceMeasure>());
    }
};

void BM_ClassifySelectAll(benchmark::State& state)
{
    static wxInitializer toolkit;
    SelectionFigure figure(static_cast<int>(state.range(0)));
    ktSelectionType type;
    for (auto _ : state)
    {
        figure.document.SelectItems();
        figure.document.GetSelectionType(type);
        benchmark::DoNotOptimize(type.GetCodes().size());
    }
    if (figure.document.GetSelectionCount() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("not every item was selected");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_ClassifySelectAll)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
