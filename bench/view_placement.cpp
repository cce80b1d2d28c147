// What every mouse move of a point tool costs in a 1,000-item figure (400 points with their
// labels and 200 segments) in a drawing view over a 1280 x 1024 canvas: the targets under a
// 10 x 10 pixel square collected from the shapes of the last record pass, then the placement
// scan over them and the position the document snaps to. Goal: under 1 ms per move. The
// square walks over the figure so that it meets points, segments, labels and empty paper.

#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "engine/geometry/NumericRegion.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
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
    std::size_t items = 0;
    // Pixels the pointer passes: over points, along segments and between them.
    std::vector<wxPoint> path;

    Scene()
    {
        if (!view)
            return;
        BuildFigure();
        items = RecordShapes();
    }

    // Points on a 20 x 20 grid (13 by 10 world units), each with its label, and a segment from
    // every other point to its right-hand neighbour.
    void BuildFigure()
    {
        std::vector<std::shared_ptr<ktItem>> points;
        for (int i = 0; i < kPoints; ++i)
        {
            const double x = -12.0 + 1.25 * (i % 20);
            const double y = -9.5 + (i / 20);
            points.push_back(document->AddPoint(s_point(x, y), KRReal(0.0)).lock());
        }
        for (int i = 0; i + 1 < kPoints && i / 2 < kSegments; i += 2)
            document->AddLineSegment(points[i], points[i + 1]);
        const ktZoom* zoom = view->GetZoom();
        // In turn: on a point, on a segment's middle, on empty paper between the rows.
        for (int i = 0; i < 60; ++i)
        {
            const int k = (i * 37) % kPoints & ~1;
            const double x = -12.0 + 1.25 * (k % 20);
            const double y = -9.5 + (k / 20);
            const s_point spots[] = {s_point(x, y), s_point(x + 0.625, y), s_point(x + 0.3, y + 0.5)};
            // A pixel or two beside the spot, as a hand places the pointer.
            path.push_back(zoom->WorldToScreenPixel(spots[i % 3]) + wxPoint(2, 1));
        }
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

// One mouse move: the candidates under the square, the scan, the snapped position.
void PointToolMouseMove(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    const ktZoom* zoom = scene.view->GetZoom();
    std::size_t step = 0;
    std::size_t candidates = 0;
    std::size_t snapped = 0;
    for (auto _ : state)
    {
        const wxPoint pixel = scene.path[step++ % scene.path.size()];
        const auto found = scene.view->PickClosestTargets(pixel, 10, 0);
        const s_region region(zoom->ScreenToWorld(pixel - wxPoint(5, 5)), zoom->ScreenToWorld(pixel + wxPoint(5, 5)));
        const s_point position = zoom->ScreenToWorld(pixel);
        const s_point placed = scene.view->PlacePoint(found, position, region, true);
        candidates += found.size();
        snapped += (placed.x.value != position.x.value || placed.y.value != position.y.value) ? 1 : 0;
        benchmark::DoNotOptimize(placed);
    }
    const double moves = static_cast<double>(step ? step : 1);
    state.counters["items"] = static_cast<double>(scene.items);
    state.counters["candidates per move"] = static_cast<double>(candidates) / moves;
    state.counters["snapped share"] = static_cast<double>(snapped) / moves;
}
BENCHMARK(PointToolMouseMove)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double move = reporter.Time("PointToolMouseMove");
        if (move > 0)
            std::printf("%d items on a %d x %d canvas: one mouse move of a point tool %.3f ms (goal 1 ms)\n",
                        static_cast<int>(TheScene().items), kWidth, kHeight, move);
        // The toolkit's shut-down may end the process before the buffers are written.
        std::fflush(stdout);
    });
}
