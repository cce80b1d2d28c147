// A paint of a 1,000-item figure (400 points with their labels and 200 segments) in a drawing
// view over a 1280 x 1024 canvas, as the canvas paints it: background, record pass, grid,
// page boundary, draw pass, on an anti-aliased memory context. And the pick under the pointer:
// a 5 x 5 rectangle over the shapes of that paint. Goals: a paint under 16.7 ms (one frame at
// 60 Hz), a pick under 1 ms (every mouse move picks).

#include "document/model/ktDoc.h"
#include "engine/Engine.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using view_benchmark::kHeight;
using view_benchmark::kWidth;
constexpr int kPoints = 400;
constexpr int kSegments = 200;

struct Scene : view_benchmark::ViewScene
{
    std::vector<std::shared_ptr<ktItem>> points;

    // The first paint sets the transform up.
    Scene() : ViewScene(false)
    {
        if (!view)
            return;
        // Points on a 20 x 20 grid over the window, each with its label, and a segment from
        // every other point to its right-hand neighbour.
        for (int i = 0; i < kPoints; ++i)
            points.push_back(
                document->AddPoint(s_point(-12.0 + 1.25 * (i % 20), -9.5 + (i / 20)), KRReal(0.0)).lock());
        for (int i = 0; i + 1 < kPoints && i / 2 < kSegments; i += 2)
            document->AddLineSegment(points[i], points[i + 1]);
        // The measured paints are the ones after the first.
        Paint();
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void PaintOfTheFigure(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    for (auto _ : state)
        scene.Paint();
    state.counters["cached items"] = static_cast<double>(scene.view->GetShapeCache().Size());
}
BENCHMARK(PaintOfTheFigure)->Unit(benchmark::kMillisecond);

// The pick rectangle walks over the points, half of the picks on a point, half between.
void PickUnderThePointer(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    std::vector<wxPoint> spots;
    for (int i = 0; i < kPoints; ++i)
    {
        const wxPoint at = scene.view->GetZoom()->WorldToScreenPixel(s_point(-12.0 + 1.25 * (i % 20), -9.5 + (i / 20)));
        spots.push_back(at);
        spots.push_back(at + wxPoint(20, 20));
    }
    std::size_t next = 0;
    std::size_t found = 0;
    for (auto _ : state)
    {
        const std::shared_ptr<ktItemTarget> target = scene.view->PickTarget(spots[next], 2, 0);
        found += target ? 1 : 0;
        next = (next + 1) % spots.size();
        benchmark::DoNotOptimize(target.get());
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PickUnderThePointer)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double paint = reporter.Time("PaintOfTheFigure");
        const double pick = reporter.Time("PickUnderThePointer");
        if (paint > 0 && pick > 0)
            std::printf("%d items on a %d x %d canvas: a paint %.2f ms (goal 16.7 ms), a 5 x 5 pick %.3f ms (goal 1 ms)\n",
                        static_cast<int>(TheScene().view->GetShapeCache().Size()), kWidth, kHeight, paint, pick);
    });
}
