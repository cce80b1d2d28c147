// The document's walks over 10,000 items, in storage order and in drawing order: every
// repaint and every document-wide refresh runs several, so each must stay under 1 ms.
#include <benchmark/benchmark.h>

#include "document/items/ktItemVisitor.h"
#include "document/items/ktItems.h"
#include "document/model/ktDocItemSet.h"

#include <wx/init.h>

#include <memory>
#include <vector>

namespace
{
struct CountingVisitor : ktItemVisitor
{
    std::size_t count = 0;
    void VisitItem(ktItem&, const std::weak_ptr<ktItem>&) override { ++count; }
};

struct Figure
{
    ktDoc::ItemSet set;
    std::vector<std::shared_ptr<ktItem>> items;

    explicit Figure(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            items.push_back(std::make_shared<ktPoint>(KRGObject()));
            set.Add(items.back());
        }
    }
};

void Walk(benchmark::State& state, ktDoc::VisitOrder order)
{
    static wxInitializer toolkit;
    Figure figure(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        CountingVisitor visitor;
        figure.set.Visit(visitor, order);
        benchmark::DoNotOptimize(visitor.count);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StorageOrderWalk(benchmark::State& state)
{
    Walk(state, ktDoc::VisitOrder::Storage);
}
void BM_DrawingOrderWalk(benchmark::State& state)
{
    Walk(state, ktDoc::VisitOrder::Drawing);
}
void BM_ReverseDrawingOrderWalk(benchmark::State& state)
{
    Walk(state, ktDoc::VisitOrder::ReverseDrawing);
}
} // namespace

BENCHMARK(BM_StorageOrderWalk)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawingOrderWalk)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReverseDrawingOrderWalk)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
