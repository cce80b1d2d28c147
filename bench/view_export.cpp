// The pictures of a 1,000-item figure (400 points with their labels and 200 segments) in a
// drawing view over a 1280 x 1024 canvas: rendered to a picture of about 2,000 x 1,500 pixels
// through the raster export (goal under 200 ms), and written as an enhanced metafile of the
// whole canvas at the screen's scale (goal under 100 ms).

#include "document/model/ktDoc.h"
#include "engine/Engine.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using view_benchmark::kHeight;
using view_benchmark::kWidth;
constexpr int kPoints = 400;
constexpr int kSegments = 200;
// The picture's width; a 4 : 3 region of the canvas gives its height.
constexpr int kPictureWidth = 2000;

struct Scene : view_benchmark::ViewScene
{
    std::vector<std::shared_ptr<ktItem>> points;
    // The region of the canvas and the resolution that make a 2,000 x 1,500 picture.
    wxRect region{0, 0, kWidth, kWidth * 3 / 4};
    int dpi = 0;

    Scene() : ViewScene(false)
    {
        if (!view)
            return;
        for (int i = 0; i < kPoints; ++i)
            points.push_back(
                document->AddPoint(s_point(-12.0 + 1.25 * (i % 20), -9.5 + (i / 20)), KRReal(0.0)).lock());
        for (int i = 0; i + 1 < kPoints && i / 2 < kSegments; i += 2)
            document->AddLineSegment(points[i], points[i + 1]);
        // The first paint sets the transform up, as on the screen.
        view->GetCanvas()->Render(&smooth, true, true);
        const ktZoom* zoom = view->GetZoom();
        const double viewWidth =
            zoom->ScreenToView(wxPoint(region.width - 1, 0)).x.value - zoom->ScreenToView(wxPoint(0, 0)).x.value;
        dpi = static_cast<int>((kPictureWidth - 1) * 25.4 / viewWidth + 0.5);
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void RenderOfTheFigure(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    wxImage image;
    for (auto _ : state)
    {
        if (!scene.view->RenderToImage(image, scene.dpi, ktDrawView::BitmapPng, true, scene.region))
        {
            state.SkipWithError("not rendered");
            return;
        }
        benchmark::DoNotOptimize(image.GetData());
    }
    state.counters["width"] = image.GetWidth();
    state.counters["height"] = image.GetHeight();
}
BENCHMARK(RenderOfTheFigure)->Unit(benchmark::kMillisecond);

void MetafileOfTheFigure(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.view)
    {
        state.SkipWithError("no view");
        return;
    }
    const wxRect canvas(0, 0, kWidth, kHeight);
    const wxString path = wxFileName::CreateTempFileName("plimsy-export");
    bool written = true;
    for (auto _ : state)
        if (!scene.view->ExportEmf(path, canvas))
        {
            written = false;
            break;
        }
    state.counters["bytes"] = static_cast<double>(wxFile(path).Length());
    wxRemoveFile(path);
    if (!written)
        state.SkipWithError("not written");
}
BENCHMARK(MetafileOfTheFigure)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    const int result = toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double render = reporter.Time("RenderOfTheFigure");
        const double metafile = reporter.Time("MetafileOfTheFigure");
        if (render > 0 && metafile > 0)
            std::printf("%d points and %d segments: a %d-pixel-wide picture %.1f ms (goal 200 ms), a metafile of the "
                        "%d x %d canvas %.1f ms (goal 100 ms)\n",
                        kPoints, kSegments, kPictureWidth, render, kWidth, kHeight, metafile);
    });
    return result;
}
