// One item command end to end in a drawing view over a 1280 x 1024 canvas: two selected points,
// "CALC_DISTANCE_REAL" from the menu, so the dispatcher opens the bracket, suspends updates,
// the generator adds the measurement, the suspension's end resolves the figure, the selection
// is cleared, the step is recorded, and the canvas is painted again. The figure: 300 points
// with their labels, 250 segments between neighbours and 150 distance constraints along them,
// 1,000 items. Goal: the command and its repaint under 16.7 ms besides the engine's resolve,
// which is timed on its own and printed.

#include "document/evaluation/ktValue.h"
#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/Engine.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktGeneratorBodies.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/xrc/xmlres.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using view_benchmark::kHeight;
using view_benchmark::kWidth;
constexpr int kPoints = 300;
constexpr int kSegments = 250;
constexpr int kDistances = 150;
constexpr int kColumns = 20;

// The distance measurement has its own body and placement in the view; no other record runs.
class NoPlacement : public ktGeneratorBodies
{
public:
    std::weak_ptr<ktItem> Generate(ktDrawView::ItemGenerator&, ktDoc&) override { return {}; }
};

struct Scene : view_benchmark::ViewScene
{
    NoPlacement bodies;
    std::shared_ptr<ktItem> first;
    std::shared_ptr<ktItem> second;

    Scene() : ViewScene(false)
    {
        RegisterGeneratorBodies(&bodies);
        if (!view)
            return;
        const std::vector<std::shared_ptr<ktItem>> points = AddRowFigure(kPoints, kColumns, kSegments, kDistances);
        Paint();
        // Two points apart in the middle of the figure, with no distance between them yet.
        first = points[7 * kColumns + 3];
        second = points[9 * kColumns + 12];
    }

    // The command as the menu sends it; the new measurement, found afterwards.
    std::weak_ptr<ktItem> Measure()
    {
        document->ClearSelection();
        first->SetSelected(true);
        second->SetSelected(true);
        const std::size_t before = document->GetItemSet()->GetCount();
        wxCommandEvent command(wxEVT_MENU, wxXmlResource::GetXRCID("CALC_DISTANCE_REAL"));
        view->ProcessEvent(command);
        Paint();
        return document->GetItemSet()->GetCount() > before ? Newest() : std::weak_ptr<ktItem>();
    }

    std::weak_ptr<ktItem> Newest()
    {
        struct Last : ktItemVisitor
        {
            void VisitItem(ktItem&, const std::weak_ptr<ktItem>& handle) override { last = handle; }
            std::weak_ptr<ktItem> last;
        } visitor;
        document->VisitItems(visitor, ktDoc::VisitOrder::Storage);
        return visitor.last;
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void DistanceCommandEndToEnd(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    for (auto _ : state)
    {
        const std::weak_ptr<ktItem> made = scene.Measure();
        state.PauseTiming();
        if (made.expired())
        {
            state.SkipWithError("nothing measured");
            break;
        }
        scene.document->RemoveItem(made);
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(scene.document->GetItemSet()->GetCount());
}
BENCHMARK(DistanceCommandEndToEnd)->Unit(benchmark::kMillisecond);

// The engine's share: one resolve of the same figure.
void ResolveOnly(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    for (auto _ : state)
        scene.document->ResolveConstraints();
}
BENCHMARK(ResolveOnly)->Unit(benchmark::kMillisecond);

BENCHMARK(view_benchmark::RepaintOnly<Scene>)->Name("RepaintOnly")->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double command = reporter.Time("DistanceCommandEndToEnd");
        const double resolve = reporter.Time("ResolveOnly");
        if (command > 0 && resolve > 0)
            std::printf("%d items on a %d x %d canvas: a distance command %.2f ms, of which the resolve %.2f ms; "
                        "besides the resolve %.2f ms (goal 16.7 ms)\n",
                        static_cast<int>(TheScene().document->GetItemSet()->GetCount()), kWidth, kHeight, command,
                        resolve, command - resolve);
    });
}
