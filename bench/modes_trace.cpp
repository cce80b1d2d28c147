// One motion of a curve trace in progress over a function graph sampled in 2,000 pieces, in a
// drawing view over a 1280 x 1024 canvas: the pointer's nearest point on the graph and its
// parameter, the direction and snap-back tests, the point placement's snapping of the moved
// pointer, and the paint of the overlay that shows the traced piece in its thick stroke over
// the kept picture of the figure. The pointer goes along the graph, so that
// every motion changes the traced piece. Goal: one motion with its overlay under 5 ms.

#include "document/items/ktFunction.h"
#include "document/items/ktLineCacheItem.h"
#include "document/model/ktDoc.h"
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/modes/ktTraceCurveMode.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <list>
#include <memory>
#include <vector>

namespace
{
constexpr int kPieces = 2000;

double Curve(double x)
{
    return x * x * x / 220.0;
}

// The trace's subclass makes nothing: only the tracing is measured.
class CountingTraceMode : public ktDrawView::TraceCurveMode
{
public:
    using TraceCurveMode::TraceCurveMode;
    void CommitTrace(const std::weak_ptr<ktItem>&, const KRReal&, const KRReal&, bool, const std::weak_ptr<ktItem>&,
                     const std::weak_ptr<ktItem>&) override
    {
        ++commits;
    }
    int commits = 0;
};

struct Scene : view_benchmark::ViewScene
{
    std::shared_ptr<ktItem> graph;
    CountingTraceMode* mode = nullptr;
    std::vector<wxPoint> pointers;

    Scene() : ViewScene()
    {
        if (!view)
            return;
        StartModes();
        // y = x^3 / 220 across the canvas's width (about 26 units at 48 pixels to the unit).
        const SymScalar x = algebra_building::Var(L"x");
        graph = document->AddFunction(x, x * x * x / algebra_building::Int(220), SymScalar(), 0, KRReal(0.0),
                                      KRReal(0.0))
                    .lock();
        auto* cached = dynamic_cast<ktLineCacheItem*>(graph.get());
        if (!cached)
            return;
        Paint();
        // The cache in 2,000 pieces from x = -13 to 13.
        std::list<ktCurveSample> samples;
        const double step = 26.0 / kPieces;
        for (int i = 0; i < kPieces; ++i)
        {
            const double a = -13.0 + i * step;
            const double b = a + step;
            samples.push_back({s_point(a, Curve(a)), s_point(b, Curve(b)), KRReal(a), KRReal(b)});
        }
        cached->SetSamples(samples);
        auto trace = std::make_shared<CountingTraceMode>(view);
        mode = trace.get();
        view->SetMode(trace);
        Paint();
        const ktZoom* zoom = view->GetZoom();
        const wxPoint start = zoom->WorldToScreenPixel(s_point(0.0, 0.0));
        Mouse(wxEVT_MOTION, start, false);
        Mouse(wxEVT_LEFT_DOWN, start, true);
        // The trace goes on without the capture, which the toolkit would find still held when
        // the never torn-down scene's frame goes at exit.
        view->ReleaseMouse(true);
        for (int i = -20; i <= 20; ++i)
        {
            const double at = 0.4 * i;
            pointers.push_back(zoom->WorldToScreenPixel(s_point(at, Curve(at) + 0.1)));
        }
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

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void TraceMotionWithOverlay(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view || !scene.mode || !scene.mode->HasStart())
    {
        state.SkipWithError("no trace in progress");
        return;
    }
    std::size_t step = 0;
    for (auto _ : state)
    {
        scene.Mouse(wxEVT_MOTION, scene.pointers[step++ % scene.pointers.size()], true);
        scene.Paint();
    }
    state.counters["pieces"] = kPieces;
}
BENCHMARK(TraceMotionWithOverlay)->Unit(benchmark::kMillisecond);
} // namespace

TOOLKIT_BENCHMARK_MAIN()
