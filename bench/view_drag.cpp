// One frame of dragging the selection in a drawing view over a 1280 x 1024 canvas: a motion
// event of the canvas goes through the view's input dispatch to a drag mode that moves the
// selected point (the document's DragSelection, which solves the figure), and the canvas is
// painted again. The figure: 300 points with their labels, 250 segments between neighbours and
// 150 distance constraints along them, 1,000 items. Goal: a frame under 16.7 ms (60 Hz).

#include "document/evaluation/ktValue.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/Engine.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace
{
using view_benchmark::kHeight;
using view_benchmark::kWidth;
constexpr int kPoints = 300;
constexpr int kSegments = 250;
constexpr int kDistances = 150;
constexpr int kColumns = 20;

// The drag as the selection's drag mode does it: one "Drag" bracket for the whole gesture,
// each motion with the left button held moving the selection by the pointer's way.
class SelectionDragMode : public ktDrawView::Mode
{
public:
    explicit SelectionDragMode(ktDrawView& view) : view_(view) {}
    int GetKind() override { return 1; }
    void OnMouseEvent(wxMouseEvent& event) override
    {
        ktDoc* document = view_.GetDoc();
        ktZoom* zoom = view_.GetZoom();
        if (!event.Dragging() || !event.LeftIsDown() || !document || !zoom)
            return;
        if (!bracket_)
            bracket_.emplace(document, "Drag");
        const wxPoint at = event.GetPosition();
        if (hasLast_ && at != last_)
        {
            const s_point from = zoom->ScreenToWorld(last_);
            const s_point to = zoom->ScreenToWorld(at);
            document->DragSelection(from, to, from, to);
        }
        last_ = at;
        hasLast_ = true;
    }

private:
    ktDrawView& view_;
    std::optional<ktDocEditGuard> bracket_;
    bool hasLast_ = false;
    wxPoint last_;
};

struct Scene : view_benchmark::ViewScene
{
    std::shared_ptr<ktItem> dragged;
    wxPoint pointer;

    // The first paint sets the transform up.
    Scene() : ViewScene(false)
    {
        if (!view)
            return;
        const std::vector<std::shared_ptr<ktItem>> points = AddRowFigure(kPoints, kColumns, kSegments, kDistances);
        Paint();
        // A point with a constrained neighbour, in the middle of the figure, is selected.
        dragged = points[7 * kColumns + 10];
        dragged->SetSelected(true);
        pointer = view->GetZoom()->WorldToScreenPixel(s_point(-19.0 + 2.0 * 10, -14.0 + 2.0 * 7));
        view->PushMode(std::make_shared<SelectionDragMode>(*view));
        Move(pointer);
    }

    void Move(const wxPoint& at)
    {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(at);
        motion.SetLeftDown(true);
        ktCanvas* canvas = view->GetCanvas();
        motion.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(motion);
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

// The pointer goes 3 pixels right and back by turns, so the figure stays where it is.
void DragFrame(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    int step = 0;
    for (auto _ : state)
    {
        scene.Move(scene.pointer + wxPoint(step % 2 == 0 ? 3 : 0, 0));
        scene.Paint();
        ++step;
    }
    state.counters["items"] = static_cast<double>(scene.document->GetItemSet()->GetCount());
}
BENCHMARK(DragFrame)->Unit(benchmark::kMillisecond);

// The frame's two halves apart: the motion with the solve, and the paint.
void DragMotionOnly(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    int step = 0;
    for (auto _ : state)
        scene.Move(scene.pointer + wxPoint(step++ % 2 == 0 ? 3 : 0, 0));
}
BENCHMARK(DragMotionOnly)->Unit(benchmark::kMillisecond);

BENCHMARK(view_benchmark::RepaintOnly<Scene>)->Name("RepaintOnly")->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double frame = reporter.Time("DragFrame");
        if (frame > 0)
            std::printf("%d items on a %d x %d canvas: a drag frame %.2f ms (goal 16.7 ms)\n",
                        static_cast<int>(TheScene().document->GetItemSet()->GetCount()), kWidth, kHeight, frame);
    });
}
