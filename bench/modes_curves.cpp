// One motion of the pointer while a circle or an ellipse is being drawn over a figure of 1,000
// items (200 circles on their 400 points, 400 more points scattered among them), in a drawing
// view over a 1280 x 1024 canvas: the point placement's picking and snapping of the moved
// pointer, the candidate curve through it, and the paint of the overlay over the kept picture
// of the figure, which is painted again only around the items whose highlight the motion
// changed. The pointer wanders over the figure, so that every motion moves the candidate.
// Goal: one motion with its overlay under 5 ms.

#include "document/model/ktDoc.h"
#include "engine/Engine.h"
#include "ui/modes/ktCurveModes.h"
#include "ui/modes/ktDrawPointMode.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int kCircles = 200;
constexpr int kLoosePoints = 400;

// The figure, and the tool's construction opened by clicks at the given world places.
template <int Tool>
struct Scene : view_benchmark::ViewScene
{
    std::vector<wxPoint> pointers;
    bool open = false;

    Scene() : ViewScene()
    {
        if (!view)
            return;
        StartModes();
        for (int i = 0; i < kCircles; ++i)
        {
            const double x = -12.0 + (i % 20) * 1.2;
            const double y = -9.0 + (i / 20) * 1.8;
            const auto centre = document->AddPoint(s_point(x, y), KRReal(0.0));
            const auto rim = document->AddPoint(s_point(x + 0.4, y), KRReal(0.0));
            document->AddCircle(centre, rim);
        }
        for (int i = 0; i < kLoosePoints; ++i)
            document->AddPoint(s_point(-12.6 + (i % 40) * 0.63, -9.5 + (i / 40) * 1.9), KRReal(0.0));
        Paint();
        std::shared_ptr<ktDrawView::Mode> mode;
        if (Tool == 4)
            mode = std::make_shared<ktDrawView::DrawPointMode>(view);
        else if (Tool == 9)
            mode = std::make_shared<ktDrawView::DrawCircleMode>(view);
        else
            mode = std::make_shared<ktDrawView::DrawCentralConicMode>(view, 0);
        view->SetMode(mode);
        Paint();
        const ktZoom* zoom = view->GetZoom();
        // Clicks between the figure's points: the circle's centre, or the ellipse's two foci.
        if (Tool != 4)
            Click(zoom->WorldToScreenPixel(s_point(0.3, 0.45)));
        if (Tool == 10)
            Click(zoom->WorldToScreenPixel(s_point(2.7, 0.45)));
        view->ReleaseMouse(true);
        if (Tool == 4)
            open = true;
        else if (Tool == 9)
            open = static_cast<bool>(static_cast<ktDrawView::DrawCircleMode*>(mode.get())->GetCentre());
        else
            open = static_cast<bool>(static_cast<ktDrawView::DrawCentralConicMode*>(mode.get())->GetSecondPoint());
        for (int i = 0; i < 40; ++i)
        {
            const double angle = 0.157 * i;
            pointers.push_back(zoom->WorldToScreenPixel(s_point(1.5 + 4.0 * std::cos(angle), 3.0 * std::sin(angle))));
        }
    }

    void Click(const wxPoint& at)
    {
        Mouse(wxEVT_MOTION, at, false);
        Mouse(wxEVT_LEFT_DOWN, at, true);
        Mouse(wxEVT_LEFT_UP, at, false);
    }

    void Mouse(wxEventType type, const wxPoint& at, bool left)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(left);
        ktCanvas* canvas = view->GetCanvas();
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }
};

template <int Tool>
void MotionWithCandidate(benchmark::State& state)
{
    auto& scene = view_benchmark::SharedScene<Scene<Tool>>();
    if (!scene.view || !scene.open)
    {
        state.SkipWithError("no construction open");
        return;
    }
    std::size_t step = 0;
    for (auto _ : state)
    {
        scene.Mouse(wxEVT_MOTION, scene.pointers[step++ % scene.pointers.size()], false);
        scene.Paint();
    }
    state.counters["items"] = 3 * kCircles + kLoosePoints;
}
// The same motions without the paint: what the tool itself costs.
template <int Tool>
void MotionOnly(benchmark::State& state)
{
    auto& scene = view_benchmark::SharedScene<Scene<Tool>>();
    if (!scene.view || !scene.open)
    {
        state.SkipWithError("no construction open");
        return;
    }
    std::size_t step = 0;
    for (auto _ : state)
        scene.Mouse(wxEVT_MOTION, scene.pointers[step++ % scene.pointers.size()], false);
}

// The paint alone, with the pointer standing still: the kept picture and the overlay.
template <int Tool>
void PaintOnly(benchmark::State& state)
{
    auto& scene = view_benchmark::SharedScene<Scene<Tool>>();
    if (!scene.view || !scene.open)
    {
        state.SkipWithError("no construction open");
        return;
    }
    for (auto _ : state)
        scene.Paint();
}
// The point tool's motion over the same figure, for comparison: the part the curve tools
// inherit (picking, the highlight of what the pointer is over, and the repaint it asks for).
BENCHMARK(MotionWithCandidate<4>)->Name("PointToolMotionForComparison")->Unit(benchmark::kMillisecond);
BENCHMARK(MotionOnly<9>)->Name("CircleMotionOnly")->Unit(benchmark::kMillisecond);
BENCHMARK(PaintOnly<9>)->Name("CirclePaintOnly")->Unit(benchmark::kMillisecond);
BENCHMARK(MotionWithCandidate<9>)->Name("CircleMotionWithCandidate")->Unit(benchmark::kMillisecond);
BENCHMARK(MotionWithCandidate<10>)->Name("EllipseMotionWithCandidate")->Unit(benchmark::kMillisecond);
} // namespace

TOOLKIT_BENCHMARK_MAIN()
