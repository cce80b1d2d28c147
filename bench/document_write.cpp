// What the document writer's machinery costs on a 1,000-point figure: the marking pass (ids
// and write decisions for every item) and the passes that are not the points' or labels' own, whose
// visits must return at once. The writing of the elements themselves comes with their
// families; the whole write of such a figure must stay under 10 ms.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"

namespace
{
void BM_MarkAndSkipForeignPasses(benchmark::State& state)
{
    StartDocumentEditsOnce();
    ktDoc document;
    {
        ktDocEditGuard bracket(&document, "Figure");
        ktDocReadGuard reading(&document);
        for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
            document.AddPoint(s_point(i, i % 17), KRReal(0.0));
    }
    for (auto _ : state)
    {
        ktDocXmlOutputVisitor visitor(&document, nullptr, false, false);
        document.VisitItems(visitor, ktDoc::VisitOrder::Storage);
        // The points' and labels' own passes are left out: their elements are written by
        // their families.
        while (visitor.NextPass())
            if (visitor.GetPass() != WritePass::Points && visitor.GetPass() != WritePass::Labels)
                document.VisitItems(visitor, ktDoc::VisitOrder::Storage);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_MarkAndSkipForeignPasses)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
