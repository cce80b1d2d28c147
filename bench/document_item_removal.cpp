// Removing a point on which 500 items depend (segments to 500 points that a closed chain of
// segments joins) in a figure of 5,000 items, as one undo step: the engine purges the point
// and its segments and reports each object, and the document takes out their items and the
// point's label. Goal: under 50 ms. Finding each removed item's label must not walk the whole
// document each time.
//
// Left out of the measured time, as the edits that remove items inside a larger edit leave
// them to it: the step's snapshot (written here by a stand-in that writes almost nothing; the
// document writer stands above the document) and the resolution of the figure when the step
// ends, which the engine runs after any edit of the figure whatever it was (on the 2,000
// points left it costs some 250 ms, unchanged figure or not). The last benchmark measures the
// whole step with the resolution, for reference.
#include <benchmark/benchmark.h>

#include "document/items/ktItems.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocXmlCommand.h"
#include "engine/Engine.h"
#include "engine/facade/Corvane.h"
#include "engine/testing/AlgebraBuilding.h"

#include <wx/cmdproc.h>
#include <wx/init.h>

#include <memory>

namespace
{
using algebra_building::Real;

class TinySnapshots : public ktDocSnapshotIO
{
public:
    bool WriteSnapshot(ktDoc&, ktDocXmlCommand& command) override { return command.SetText("<document/>"); }
    bool ParseSnapshot(ktDoc&, ktDocXmlCommand&) override { return false; }
};

struct RemovalFigure
{
    static constexpr int Dependents = 500;
    static constexpr int Items = 5000;

    ktDoc document;
    std::shared_ptr<ktPoint> centre;

    RemovalFigure()
    {
        document.SetCommandProcessor(document.OnCreateCommandProcessor());
        Corvane& engine = *document.GetEngine();
        int count = 0;
        auto add = [&](std::shared_ptr<ktItem> item) {
            document.GetItemSet()->Add(item);
            ++count;
            return item;
        };
        auto addPoint = [&](double x, double y) {
            auto point = std::make_shared<ktPoint>(engine.AddPoint(Real(x), Real(y), true));
            add(point);
            auto label = std::make_shared<ktLabel>();
            label->SetParent(point, 0);
            add(label);
            return point;
        };
        centre = addPoint(0, 0);
        KRGObject first, previous;
        for (int i = 0; i < Dependents; ++i)
        {
            const KRGObject end = addPoint(i + 1, 1)->GetEngineObject();
            add(std::make_shared<ktLineSegment>(engine.AddSegment(centre->GetEngineObject(), end, true)));
            // The closed chain keeps the ends in use: the engine purges a point with the last object
            // that used it.
            if (previous)
                add(std::make_shared<ktLineSegment>(engine.AddSegment(previous, end, true)));
            else
                first = end;
            previous = end;
        }
        add(std::make_shared<ktLineSegment>(engine.AddSegment(previous, first, true)));
        while (count + 2 <= Items)
            addPoint(count, -1);
    }
};

// Runs the removal on a fresh figure per iteration. Unless resolving, an update suspension
// held around the removal keeps the figure's resolution out of the timed part.
template <class Removal>
void MeasureRemoval(benchmark::State& state, bool resolving, Removal removal)
{
    static wxInitializer toolkit;
    StartEngine();
    TinySnapshots snapshots;
    RegisterSnapshotIO(&snapshots);
    std::size_t left = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto figure = std::make_unique<RemovalFigure>();
        auto suspension = resolving ? nullptr : std::make_unique<ktDocResolveConstraints>(&figure->document);
        state.ResumeTiming();

        removal(*figure);

        state.PauseTiming();
        suspension.reset();
        left = figure->document.GetItemSet()->GetCount();
        figure.reset();
        state.ResumeTiming();
    }
    RegisterSnapshotIO(nullptr);
    // 5,000 items less the point, its label and its 500 segments.
    state.counters["items left"] = static_cast<double>(left);
}

void RemoveItem(RemovalFigure& figure)
{
    figure.document.RemoveItem(figure.centre);
}

void RemoveSelection(RemovalFigure& figure)
{
    figure.centre->SetSelected(true);
    figure.document.ItemsChanged();
    figure.document.RemoveSelectedItems();
}

// The item remover alone, as the edits that remove one item use it.
void BM_RemovePointWithDependents(benchmark::State& state)
{
    MeasureRemoval(state, false, RemoveItem);
}

// The user's removal of the selection: the managers' walks before and after, then the same.
void BM_RemoveSelectedPointWithDependents(benchmark::State& state)
{
    MeasureRemoval(state, false, RemoveSelection);
}

void BM_RemoveSelectedPointWithDependentsAndResolve(benchmark::State& state)
{
    MeasureRemoval(state, true, RemoveSelection);
}
} // namespace

BENCHMARK(BM_RemovePointWithDependents)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RemoveSelectedPointWithDependents)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RemoveSelectedPointWithDependentsAndResolve)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
