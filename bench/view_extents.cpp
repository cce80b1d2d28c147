// The extents of a 1,000-item figure (400 points with their labels and 200 segments) in a
// drawing view over a 1280 x 1024 canvas, from the shapes of its last record pass, and the
// highlights of 200 selected segments drawn on an anti-aliased memory context as the paint's
// draw pass draws them. Goals: a query's two passes of the extent visitor (fitting, the scroll
// range and the exports ask for one per action) under 2 ms, in the window and in view units;
// the 200 highlights under 2 ms.

#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/Engine.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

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
    std::vector<std::shared_ptr<ktItem>> segments;
    std::size_t items = 0;

    Scene()
    {
        if (!view)
            return;
        BuildFigure();
        items = RecordShapes();
    }

    // Points on a 20 x 20 grid over the window (13 by 10 world units), each with its label,
    // and a segment from every other point to its right-hand neighbour.
    void BuildFigure()
    {
        std::vector<std::shared_ptr<ktItem>> points;
        for (int i = 0; i < kPoints; ++i)
        {
            const double x = -12.0 + 1.25 * (i % 20);
            const double y = -9.5 + (i / 20);
            points.push_back(document->AddPoint(s_point(x, y), KRReal(0.0)).lock());
        }
        for (int i = 0; i + 1 < kPoints && static_cast<int>(segments.size()) < kSegments; i += 2)
            segments.push_back(document->AddLineSegment(points[i], points[i + 1]).lock());
        std::vector<std::weak_ptr<ktItem>> selection(segments.begin(), segments.end());
        document->SetSelection(selection, true, true);
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

// One query runs the extent visitor's two passes over every item.
void ExtentInWindow(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    wxRect extent;
    for (auto _ : state)
    {
        extent = scene.view->GetDrawingExtentInWindow();
        benchmark::DoNotOptimize(extent);
    }
    state.counters["items"] = static_cast<double>(scene.items);
    state.counters["extent px"] = extent.width;
}
BENCHMARK(ExtentInWindow)->Unit(benchmark::kMillisecond);

void ExtentInViewUnits(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    wxRealRect extent;
    for (auto _ : state)
    {
        extent = scene.view->GetDrawingExtentView();
        benchmark::DoNotOptimize(extent);
    }
    state.counters["extent mm"] = extent.width;
}
BENCHMARK(ExtentInViewUnits)->Unit(benchmark::kMillisecond);

void HighlightsOfSelectedSegments(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    vnDC dc(&scene.smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    for (auto _ : state)
        for (const auto& segment : scene.segments)
            scene.view->DrawHighlights(&dc, segment, scene.view->GetItemImage(segment));
    state.counters["segments"] = static_cast<double>(scene.segments.size());
}
BENCHMARK(HighlightsOfSelectedSegments)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double window = reporter.Time("ExtentInWindow");
        const double millimetres = reporter.Time("ExtentInViewUnits");
        const double highlights = reporter.Time("HighlightsOfSelectedSegments");
        if (window > 0 && millimetres > 0 && highlights > 0)
            std::printf("%d items on a %d x %d canvas: both extent passes %.3f ms in the window, %.3f ms in view "
                        "units (goal 2 ms); %d selected segments highlighted in %.3f ms (goal 2 ms)\n",
                        static_cast<int>(TheScene().items), kWidth, kHeight, window, millimetres, kSegments,
                        highlights);
        // The toolkit's shut-down may end the process before the buffers are written.
        std::fflush(stdout);
    });
}
