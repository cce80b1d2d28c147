// The point tool's motion over a figure of a thousand items in a drawing view over a 1280 x 1024
// canvas: 300 points with their labels, 250 segments between neighbours and 150 distance
// constraints along them. Each motion collects the targets under the pointer, classifies them,
// snaps the candidate and highlights what it would join; the pointer goes by turns over a
// point, over the middle of a segment and over empty space. Goal: one motion under 5 ms. The
// repaint that then shows the candidate paints the whole figure when the highlight changed
// (each motion of the turns above); it is measured with the motion and alone, so that the
// motion's share can be read off. A motion that leaves the highlight as it was (the pointer
// moving over empty space, as most motions do) repaints only the candidate over the canvas's
// kept picture of the figure.

#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/Engine.h"
#include "ui/modes/ktDrawPointMode.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>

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
    std::vector<wxPoint> pointers;
    // A few pixels apart inside one empty square: nothing to highlight anywhere near.
    std::vector<wxPoint> emptyPointers;

    Scene() : ViewScene()
    {
        if (!view)
            return;
        // The program's modes, in place of the recording ones the scene registered.
        StartModes();
        AddRowFigure(kPoints, kColumns, kSegments, kDistances);
        view->InstallToolMode(ktDrawView::DrawPointMode::Kind);
        Paint();
        const ktZoom* zoom = view->GetZoom();
        // Row 7: a point, the middle of the segment to its right, and the empty middle of the
        // square below it.
        pointers = {zoom->WorldToScreenPixel(s_point(-19.0 + 2.0 * 10, -14.0 + 2.0 * 7)),
                    zoom->WorldToScreenPixel(s_point(-19.0 + 2.0 * 10 + 1.0, -14.0 + 2.0 * 7)),
                    zoom->WorldToScreenPixel(s_point(-19.0 + 2.0 * 10 + 1.0, -14.0 + 2.0 * 7 - 1.0))};
        const wxPoint empty = pointers[2];
        emptyPointers = {empty, empty + wxPoint(3, 0), empty + wxPoint(3, 3), empty + wxPoint(0, 3)};
    }

    void Motion(const wxPoint& at)
    {
        wxMouseEvent event(wxEVT_MOTION);
        event.SetPosition(at);
        ktCanvas* canvas = view->GetCanvas();
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

bool Ready(benchmark::State& state, Scene& scene)
{
    if (!scene.view || scene.view->GetModeKind() != ktDrawView::DrawPointMode::Kind)
    {
        state.SkipWithError("no point tool");
        return false;
    }
    return true;
}

void PointToolMotion(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!Ready(state, scene))
        return;
    std::size_t step = 0;
    for (auto _ : state)
        scene.Motion(scene.pointers[step++ % scene.pointers.size()]);
    state.counters["items"] = static_cast<double>(scene.document->GetItemSet()->GetCount());
}
BENCHMARK(PointToolMotion)->Unit(benchmark::kMillisecond);

// Motions over the given pointer places, each followed by the repaint it asks for.
void MotionsAndRepaints(benchmark::State& state, std::vector<wxPoint> Scene::*places)
{
    Scene& scene = TheScene();
    if (!Ready(state, scene))
        return;
    const std::vector<wxPoint>& pointers = scene.*places;
    std::size_t step = 0;
    for (auto _ : state)
    {
        scene.Motion(pointers[step++ % pointers.size()]);
        scene.Paint();
    }
    state.counters["items"] = static_cast<double>(scene.document->GetItemSet()->GetCount());
}

void PointToolMotionAndRepaint(benchmark::State& state)
{
    MotionsAndRepaints(state, &Scene::pointers);
}
BENCHMARK(PointToolMotionAndRepaint)->Unit(benchmark::kMillisecond);

void PointToolMotionOverEmptySpaceAndRepaint(benchmark::State& state)
{
    MotionsAndRepaints(state, &Scene::emptyPointers);
}
BENCHMARK(PointToolMotionOverEmptySpaceAndRepaint)->Unit(benchmark::kMillisecond);

// The repaint alone, the candidate standing still: what the motion's own share is measured
// against.
void RepaintWithTheCandidate(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!Ready(state, scene))
        return;
    scene.Motion(scene.pointers[0]);
    for (auto _ : state)
        scene.Paint();
}
BENCHMARK(RepaintWithTheCandidate)->Unit(benchmark::kMillisecond);

// The whole figure painted again at each repaint, as after any change to it: what a motion
// that changes the highlight pays for its repaint.
void RepaintOfTheWholeFigure(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!Ready(state, scene))
        return;
    scene.Motion(scene.pointers[0]);
    for (auto _ : state)
    {
        scene.view->RefreshCanvas();
        scene.Paint();
    }
}
BENCHMARK(RepaintOfTheWholeFigure)->Unit(benchmark::kMillisecond);
} // namespace

TOOLKIT_BENCHMARK_MAIN()
