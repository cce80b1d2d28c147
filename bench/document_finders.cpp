// One equivalent-item finder walk over a 2,000-item figure: a selection change asks the
// finders of every command that builds an item whether that item exists already, dozens of
// walks in all, so each must stay under 0.2 ms. The pairs asked for exist nowhere, so every
// walk visits every item and tests every item of the family.
#include <benchmark/benchmark.h>

#include "document/items/ktItems.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocItemSet.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"

#include <wx/init.h>

#include <memory>
#include <vector>

namespace
{
// Points, the segments between neighbours, and distance and angle measures on them.
struct FinderFigure
{
    ktDoc document;
    std::vector<KRGObject> ends;
    std::vector<KRGObject> lines;

    explicit FinderFigure(int count)
    {
        const int points = count / 2;
        const int segments = count * 3 / 10;
        const int measures = (count - points - segments) / 2;
        const int angles = count - points - segments - measures;
        std::vector<std::shared_ptr<ktItem>> pointItems;
        std::vector<std::shared_ptr<ktItem>> segmentItems;
        for (int i = 0; i < points; ++i)
        {
            ends.emplace_back(new gpoint(s_point(i, i % 7)));
            pointItems.push_back(std::make_shared<ktPoint>(ends.back()));
            document.GetItemSet()->Add(pointItems.back());
        }
        for (int i = 0; i < segments; ++i)
        {
            lines.emplace_back(new gsegment(ends[i].Get(), ends[i + 1].Get()));
            segmentItems.push_back(std::make_shared<ktLineSegment>(lines.back()));
            document.GetItemSet()->Add(segmentItems.back());
        }
        for (int i = 0; i < measures; ++i)
        {
            auto measure = std::make_shared<ktDistanceMeasure>();
            measure->SetParent(pointItems[i], 0);
            measure->SetParent(pointItems[i + 1], 1);
            document.GetItemSet()->Add(measure);
        }
        for (int i = 0; i < angles; ++i)
        {
            auto angle = std::make_shared<ktAngleMeasure>();
            angle->SetParent(segmentItems[i], 0);
            angle->SetParent(segmentItems[i + 1], 1);
            document.GetItemSet()->Add(angle);
        }
    }
};

void BM_DistanceFinderWalk(benchmark::State& state)
{
    static wxInitializer toolkit;
    FinderFigure figure(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        ktDoc::FindEquivalentDistanceMeasureVisitor finder(&figure.document, figure.ends[0], figure.ends[5]);
        figure.document.VisitItems(finder, ktDoc::VisitOrder::Storage);
        benchmark::DoNotOptimize(finder.GetResult());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CollectingAngleFinderWalk(benchmark::State& state)
{
    static wxInitializer toolkit;
    FinderFigure figure(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        ktDoc::FindEquivalentAngleVisitor finder(&figure.document, figure.lines[0], figure.lines[5]);
        figure.document.VisitItems(finder, ktDoc::VisitOrder::Storage);
        benchmark::DoNotOptimize(finder.GetQuadrantMask());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PointFinderWalk(benchmark::State& state)
{
    static wxInitializer toolkit;
    FinderFigure figure(static_cast<int>(state.range(0)));
    const s_region region(KRReal(10.0), KRReal(0.0), KRReal(20.0), KRReal(7.0));
    for (auto _ : state)
    {
        ktDoc::FindPointVisitor finder(region);
        figure.document.VisitItems(finder, ktDoc::VisitOrder::Storage);
        benchmark::DoNotOptimize(finder.GetResult());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_DistanceFinderWalk)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectingAngleFinderWalk)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointFinderWalk)->Arg(2000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
