// Dragging a point with the program's own selection and drag modes in a drawing view over a
// 1280 x 1024 canvas. A press on the point and a motion past the drag threshold make the
// selection mode push its drag mode, which keeps one "Drag" bracket open for the gesture and
// applies the pointer's way at idle time: one drag edit and one solve of the figure however
// many motions came since the last idle step. The figure: 300 points with their labels, 250
// segments between neighbours and 150 distance constraints along them (the drag mode's figure
// of 300 objects). Goals: one idle step with its motion, the drag edit, the resolve and the
// repaint under 16.7 ms (60 Hz); a hundred motions between two idle steps cost one solve.

#include "document/evaluation/ktValue.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/Engine.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/modes/ktDragModes.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kPoints = 300;
constexpr int kSegments = 250;
constexpr int kDistances = 150;
constexpr int kColumns = 20;

struct Scene : view_benchmark::ViewScene
{
    std::shared_ptr<ktItem> dragged;
    wxPoint pointer;
    std::weak_ptr<ktDrawView::DragMode> drag;
    // Solves so far: each move of the drag mode is one drag edit, which solves the figure once.
    int solves = 0;

    Scene() : ViewScene(false)
    {
        if (!view)
            return;
        // The program's modes, in place of the recording ones the scene registered; the press
        // takes the pointer, which a shown window can hold.
        StartModes();
        frame->Show();
        view->ReturnToSelectMode();
        const std::vector<std::shared_ptr<ktItem>> points = AddRowFigure(kPoints, kColumns, kSegments, kDistances);
        Paint();
        // A point with a constrained neighbour, in the middle of the figure, pressed and moved
        // past the threshold: the drag mode takes over and gets the motion from the queue.
        dragged = points[7 * kColumns + 10];
        pointer = view->GetZoom()->WorldToScreenPixel(s_point(-19.0 + 2.0 * 10, -14.0 + 2.0 * 7));
        Mouse(wxEVT_LEFT_DOWN, pointer);
        Mouse(wxEVT_MOTION, pointer + wxPoint(4, 0));
        if (wxTheApp->HasPendingEvents())
            wxTheApp->ProcessPendingEvents();
        drag = std::dynamic_pointer_cast<ktDrawView::DragMode>(view->GetMode());
        Idle();
        // The scene outlives the run; a window must not go with the pointer held.
        view->ReleaseMouse(true);
    }

    void Mouse(wxEventType type, const wxPoint& at)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(true);
        Send(event);
    }

    void Idle()
    {
        const auto mode = drag.lock();
        const wxPoint before = mode ? mode->GetLastPixel() : wxPoint();
        wxIdleEvent idle;
        Send(idle);
        if (mode && mode->GetLastPixel() != before)
            ++solves;
    }

    void Send(wxEvent& event)
    {
        ktCanvas* canvas = view->GetCanvas();
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

// One motion and one idle step, the pointer 4 pixels right and back by turns, and the repaint.
void IdleStepDraggingAPoint(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view || scene.drag.expired())
    {
        state.SkipWithError("no drag");
        return;
    }
    int step = 0;
    for (auto _ : state)
    {
        scene.Mouse(wxEVT_MOTION, scene.pointer + wxPoint(step % 2 == 0 ? 0 : 4, 0));
        scene.Idle();
        scene.Paint();
        ++step;
    }
    state.counters["items"] = static_cast<double>(scene.document->GetItemSet()->GetCount());
}
BENCHMARK(IdleStepDraggingAPoint)->Unit(benchmark::kMillisecond);

// A hundred motions between two idle steps: the solves per idle step are counted (goal 1).
void HundredMotionsBetweenIdleSteps(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view || scene.drag.expired())
    {
        state.SkipWithError("no drag");
        return;
    }
    int step = 0;
    const int solvesBefore = scene.solves;
    for (auto _ : state)
    {
        for (int i = 1; i <= 100; ++i)
            scene.Mouse(wxEVT_MOTION, scene.pointer + wxPoint(step % 2 == 0 ? i % 7 : 4, 0));
        scene.Idle();
        ++step;
    }
    state.counters["solves_per_idle_step"] =
        static_cast<double>(scene.solves - solvesBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(HundredMotionsBetweenIdleSteps)->Unit(benchmark::kMillisecond);
} // namespace

TOOLKIT_BENCHMARK_MAIN()
