// Merging two congruence groups of 50 segments each, as "Add Congruence Constraint" does when
// the user joins a member of one to a member of the other: both chains (98 engine
// constraints) leave the engine, the 100 members are chained anew (99 constraints) and the
// figure is resolved when the edit's update suspension ends. Goal: under 200 ms, the engine's
// resolutions included. The undo step's snapshot is a stand-in of a few bytes: the document
// writer stands above the document, and its cost is the undo benchmark's.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/items/ktCongruence.h"
#include "document/items/ktLine.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktItemManager.h"
#include "engine/Engine.h"
#include "engine/facade/Corvane.h"
#include "engine/testing/AlgebraBuilding.h"

#include <memory>
#include <vector>

namespace
{
using namespace algebra_building;

// Two groups of `members` segments, each chained, numbered 1 and 2.
struct MergeFigure
{
    ktDoc document;
    std::vector<std::shared_ptr<ktLineSegment>> segments;

    explicit MergeFigure(int members)
    {
        Corvane& engine = *document.GetEngine();
        for (int i = 0; i < 2 * members; ++i)
        {
            const KRGObject start = engine.AddPoint(Real(0), Real(i), true);
            const KRGObject end = engine.AddPoint(Real(1 + i % 7), Real(i), true);
            segments.push_back(std::make_shared<ktLineSegment>(engine.AddSegment(start, end, true)));
            document.GetItemSet()->Add(segments.back());
        }
        for (int g = 0; g < 2; ++g)
        {
            std::vector<KRGObject> chain;
            for (int i = 1; i < members; ++i)
                chain.push_back(engine.AddCongruence(segments[g * members + i - 1]->GetEngineObject(),
                                                     segments[g * members + i]->GetEngineObject()));
            auto group = std::make_shared<ktCongruenceConstraint>(chain.front());
            group->SetEdges(chain);
            group->index = g + 1;
            document.GetItemSet()->Add(group);
        }
        engine.ResolveConstraints();
    }
};

void BM_MergeTwoCongruenceGroups(benchmark::State& state)
{
    StartDocumentEditsOnce();
    const int members = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        auto figure = std::make_unique<MergeFigure>(members);
        state.ResumeTiming();
        std::weak_ptr<ktItem> merged;
        {
            // As the edit brackets it: its end resolves the figure.
            ktDocResolveConstraints update(&figure->document);
            figure->document.congruenceManager->AddCongruence(merged, figure->document,
                                                              figure->segments[members - 1],
                                                              figure->segments[members], false);
        }
        benchmark::DoNotOptimize(merged);
        state.PauseTiming();
        figure.reset();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(BM_MergeTwoCongruenceGroups)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
