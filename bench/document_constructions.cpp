// Two waits the user sees around figures of a thousand items or more.
//
// Add Midpoint on a 1,000-item figure: the construction makes its point with a label, asks
// the midpoint edit (which walks every item for an equivalent constraint) and ends in one
// resolution of the whole figure. The figure is a chain of 334 points (each with its label)
// joined by 332 segments, 1,000 items; each edit joins two neighbours, so the figure grows by
// three items an edit over the 50 edits of a run. The goal is under 16.7 ms per edit.
//
// Opening a stored figure of 2,000 items: a reader double re-adds 667 points with their
// labels and 666 segments through the adding edits, as the document reader does, inside the
// open's bracket; the open then solves the figure and records its one step. The goal is under
// 2 s per open.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocXmlCommand.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/ConstraintEngine.h"

#include <memory>
#include <vector>

namespace
{
struct Chain
{
    ktDoc document;
    std::vector<std::weak_ptr<ktItem>> points;

    Chain(int count, int segments)
    {
        {
            ktDocReadGuard reading(&document);
            for (int i = 0; i < count; ++i)
                points.push_back(document.AddPoint(s_point(i, (i * 7) % 5), KRReal(0.0)));
            for (int i = 0; i < segments; ++i)
                document.AddLineSegment(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(i + 1)]);
        }
        document.ResolveConstraints();
    }
};

constexpr int kMidpointEdits = 50;

void BM_AddMidpointOnAThousandItems(benchmark::State& state)
{
    StartDocumentEditsOnce();
    Chain figure(334, 332);
    if (figure.document.GetItemSet()->GetCount() != 1000)
        state.SkipWithError("the figure does not have 1,000 items");
    std::size_t next = 0;
    for (auto _ : state)
    {
        if (figure.document.AddMidpoint(figure.points[next], figure.points[next + 1]).expired())
            state.SkipWithError("no midpoint was made");
        ++next;
    }
}

// One resolution of the same figure after a change to it, for comparison: what any edit
// that adds to the figure costs at least.
void BM_ResolveAThousandItemsAfterAChange(benchmark::State& state)
{
    StartDocumentEditsOnce();
    Chain figure(334, 332);
    Corvane* engine = figure.document.GetEngine();
    for (auto _ : state)
    {
        engine->Solver().changed = true;
        figure.document.ResolveConstraints();
    }
}

// Re-adds a chain of points and segments, as the document reader re-adds a stored figure.
class ChainReader : public ktDocFileReader
{
public:
    bool LoadFile(ktDoc&, const wxString&, bool, bool& angleModeAccepted) override
    {
        angleModeAccepted = true;
        return true;
    }
    bool ParseDocument(ktDoc& document, const wxString&, bool) override
    {
        ktDocReadGuard reading(&document);
        std::vector<std::weak_ptr<ktItem>> points;
        for (int i = 0; i < 667; ++i)
            points.push_back(document.AddPoint(s_point(i, (i * 7) % 5), KRReal(0.0)));
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            document.AddLineSegment(points[i], points[i + 1]);
        return document.GetItemSet()->GetCount() == 2000;
    }
};

void BM_OpenAStoredFigureOfTwoThousandItems(benchmark::State& state)
{
    StartDocumentEditsOnce();
    ChainReader reader;
    RegisterFileReader(&reader);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto document = std::make_unique<ktDoc>();
        state.ResumeTiming();
        if (!document->OnOpenDocument("figure.pz"))
            state.SkipWithError("the figure did not open");
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    RegisterFileReader(nullptr);
}
} // namespace

BENCHMARK(BM_ResolveAThousandItemsAfterAChange)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_AddMidpointOnAThousandItems)->Unit(benchmark::kMillisecond)->Iterations(kMidpointEdits);
BENCHMARK(BM_OpenAStoredFigureOfTwoThousandItems)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
