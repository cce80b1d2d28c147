// The background grid and the axis ticks of a drawing view over a 1280 x 1024 canvas, painted
// on an anti-aliased memory context as the window's paint does. Goals: the densest grid
// (major lines 10 pixels apart, the closest the view draws) under 5 ms per paint; both axes
// with their ticks and numbers under 2 ms. The tile's rebuild, which only a pan, a zoom or a
// new style pays for, is measured and printed apart.

#include "document/model/ktDoc.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/Engine.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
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
#include <string>
#include <vector>

namespace
{
using view_benchmark::kHeight;
using view_benchmark::kWidth;

// A figure's view with a canvas of the benchmark's size, a 96-dpi transform and the origin in
// the middle, its major grid shown with minor lines as dense as they may be.
struct Scene : view_benchmark::ViewScene
{
    Scene()
    {
        if (!view)
            return;
        view->GetMajorGridRecord().SetVisible(true);
        view->GetMinorGridRecord().SetAxisSubdivisions(999);
    }

    ~Scene() { ktDrawView::SetFixedGridSpacing(false); }

    // Major lines exactly ten pixels apart both ways.
    void DensestGrid()
    {
        const s_vector pixel = view->GetZoom()->GetPixelExtent();
        ktDrawView::SetFixedGridSpacing(true);
        view->SetGridSpacing(KRReal(10 * pixel.x.value), KRReal(10 * pixel.y.value), 0, 0);
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void DensestGridPaint(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    scene.DensestGrid();
    scene.view->DrawGrid(&scene.smooth, false);
    const int renders = scene.view->GetGridTileRenders();
    for (auto _ : state)
        scene.view->DrawGrid(&scene.smooth, false);
    state.counters["tile rebuilds"] = scene.view->GetGridTileRenders() - renders;
    ktDrawView::SetFixedGridSpacing(false);
}
BENCHMARK(DensestGridPaint)->Unit(benchmark::kMillisecond);

void DensestGridTileRebuild(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    scene.DensestGrid();
    ktZoom& zoom = *scene.view->GetZoom();
    const s_vector pixel = zoom.GetPixelExtent();
    const KRReal sx(10 * pixel.x.value);
    const KRReal sy(10 * pixel.y.value);
    for (auto _ : state)
        scene.view->RenderGridTile(zoom, sx, sy, KRReal(0.0), KRReal(0.0), *wxRED_PEN, *wxGREEN_PEN, *wxWHITE_BRUSH);
    ktDrawView::SetFixedGridSpacing(false);
}
BENCHMARK(DensestGridTileRebuild)->Unit(benchmark::kMillisecond);

void BothAxesWithTicksAndNumbers(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    ktDisplayProperties axes;
    axes.SetAxisSubdivisions(999);
    axes.SetAxisLabels(true);
    for (auto _ : state)
    {
        scene.view->DrawAxisTicks(&scene.smooth, axes, 0, false, ktAxisDirection::Horizontal);
        scene.view->DrawAxisTicks(&scene.smooth, axes, 1, false, ktAxisDirection::Vertical);
    }
    const auto& ticks = scene.view->m_axisTickCache;
    if (ticks.count(ktAxisDirection::Horizontal))
    {
        const ktDrawView::AxisTicks& horizontal = ticks.at(ktAxisDirection::Horizontal);
        state.counters["major px"] = horizontal.majorPixels;
        state.counters["subdivisions"] = horizontal.subdivisions;
    }
}
BENCHMARK(BothAxesWithTicksAndNumbers)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double grid = reporter.Time("DensestGridPaint");
        const double rebuild = reporter.Time("DensestGridTileRebuild");
        const double axes = reporter.Time("BothAxesWithTicksAndNumbers");
        if (grid > 0 && rebuild > 0 && axes > 0)
            std::printf("%d x %d canvas: densest grid %.3f ms per paint (goal 5 ms), its tile rebuilt in %.3f ms; "
                        "both axes with ticks and numbers %.3f ms (goal 2 ms)\n",
                        kWidth, kHeight, grid, rebuild, axes);
    });
}
