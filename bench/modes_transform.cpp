// The reflection tool over 200 selected points in a drawing view over a 1280 x 1024 canvas:
// the command takes the selection, a click on the vertical line x = 0.5 picks the mirror, the
// reflection and its 200 images are made as one step and the figure is resolved, then the
// canvas repaints. Goal: the whole gesture under 100 ms. Between rounds, untimed, the
// reflection and its images are taken out again, so that every round starts from the same
// figure.

#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/Engine.h"
#include "engine/geometry/NumericLine.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/xrc/xmlres.h>

#include <memory>
#include <set>
#include <vector>

namespace
{
constexpr int kPoints = 200;
constexpr int kColumns = 20;

struct Scene : view_benchmark::ViewScene
{
    std::vector<std::shared_ptr<ktItem>> points;
    std::set<ktItem*> original;
    wxPoint mirrorPixel;

    Scene() : ViewScene()
    {
        if (!view)
            return;
        StartModes();
        points = AddRowFigure(kPoints, kColumns, 0, 0);
        // Between the columns at x = -1 and x = 1, so no image falls on a point of the figure.
        document->AddLineInfinite(s_line(1.0, 0.0, -0.5), {});
        for (const auto& item : document->GetItemSet()->GetItems())
            original.insert(item.get());
        mirrorPixel = view->GetZoom()->WorldToScreenPixel(s_point(0.5, -1.0));
        Paint();
    }

    void Send(wxEvent& event)
    {
        ktCanvas* canvas = view->GetCanvas();
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }

    void Mouse(wxEventType type, bool left)
    {
        wxMouseEvent event(type);
        event.SetPosition(mirrorPixel);
        event.SetLeftDown(left);
        Send(event);
    }

    void SelectPoints()
    {
        document->ClearSelection();
        for (const auto& point : points)
            point->SetSelected(true);
    }

    // The reflection and its images go; the figure is as it was built.
    void TakeOutWhatWasMade()
    {
        document->ClearSelection();
        for (const auto& item : document->GetItemSet()->GetItems())
            if (!original.count(item.get()))
                item->SetSelected(true);
        document->RemoveSelectedItems();
        document->ClearSelection();
    }
};

void ReflectSelectedPoints(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    const int command = wxXmlResource::GetXRCID("CONSTRUCT_REFLECTION");
    std::size_t made = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene->SelectPoints();
        state.ResumeTiming();
        wxCommandEvent event(wxEVT_MENU, command);
        scene->view->ProcessEvent(event);
        scene->Mouse(wxEVT_LEFT_DOWN, true);
        scene->Mouse(wxEVT_LEFT_UP, false);
        scene->Paint();
        state.PauseTiming();
        made = scene->document->GetItemSet()->GetItems().size() - scene->original.size();
        scene->TakeOutWhatWasMade();
        state.ResumeTiming();
    }
    state.counters["made"] = static_cast<double>(made);
}
BENCHMARK(ReflectSelectedPoints)->Unit(benchmark::kMillisecond);
} // namespace

TOOLKIT_BENCHMARK_MAIN()
