// Curves and filled figures painted as the view paints them, on the anti-aliased context:
//   - repainting 10 function graphs from their caches of 2,000 pieces each, which is what
//     every ordinary repaint does (goal: under 5 ms), on a new context per paint as the view
//     makes one; the same with drawing off (the record pass); and the same on the toolkit's
//     own anti-aliased context, which strokes every polyline afresh as the first paint after
//     a zoom does (printed, no goal);
//   - sampling one function over a 1,000-pixel window into its cache, which the first paint
//     after a zoom or pan pays (printed, no goal);
//   - 200 filled and outlined polygons on the engine's polygons (goal: under 5 ms).

#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktFunction.h"
#include "document/items/ktPolygon.h"
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktLineCacheImages.h"
#include "ui/rendering/ktPolygonImages.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <list>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
constexpr int kWidth = 1000;
constexpr int kHeight = 750;
constexpr int kGraphs = 10;
constexpr int kPieces = 2000;
constexpr int kPolygons = 200;

struct Scene
{
    ktZoom zoom;
    std::unique_ptr<Corvane> facade;
    std::vector<std::shared_ptr<ktCartesianFunction>> graphs;
    std::shared_ptr<ktCartesianFunction> sampled;
    std::vector<std::shared_ptr<ktPolygon>> polygons;
};

Scene& TheScene()
{
    static Scene scene = [] {
        StartEngine();
        InitDefaultDisplayProperties();
        Scene made;
        made.zoom.SetResolution(96, 96);
        made.zoom.SetVisibleRegion(wxRect(0, 0, kWidth, kHeight));
        made.zoom.CentreOn(s_point(0, 0));
        made.zoom.SetVisibleRegion(wxRect(0, 0, kWidth, kHeight));
        const s_region visible = made.zoom.GetVisibleRegion();
        const double left = std::min(visible.left.value, visible.right.value);
        const double right = std::max(visible.left.value, visible.right.value);
        ktCurveViewValues values;
        values.defaultDomain = KRRealRange(KRReal(left), KRReal(right));
        ktFunction::SetViewValues(values);

        // Ten waves across the window, each cached as one run of 2,000 pieces.
        for (int g = 0; g < kGraphs; ++g)
        {
            auto graph = std::make_shared<ktCartesianFunction>(KRGObject(), KRReal(0.0), KRReal(0.0));
            std::list<ktCurveSample> samples;
            const auto y = [g](double x) { return 0.5 * g - 2.0 + std::sin(3.0 * x + g); };
            for (int i = 0; i < kPieces; ++i)
            {
                const double x0 = left + (right - left) * i / kPieces;
                const double x1 = left + (right - left) * (i + 1) / kPieces;
                samples.push_back(ktCurveSample{s_point(x0, y(x0)), s_point(x1, y(x1)), KRReal(x0), KRReal(x1)});
            }
            graph->SetSamples(samples);
            made.graphs.push_back(graph);
        }

        made.facade = std::make_unique<Corvane>();
        const SymScalar x(std::wstring(L"x"), KRReal(0.0), false);
        made.sampled = std::make_shared<ktCartesianFunction>(
            KRGObject(new SymGFunction(made.facade->Algorithms(), x * x * x / SymScalar(20) - x, x)), KRReal(0.0),
            KRReal(0.0));

        // 20 x 10 pentagons over the window.
        const double width = (right - left) / 20.0;
        const double top = std::max(visible.top.value, visible.bottom.value);
        const double bottom = std::min(visible.top.value, visible.bottom.value);
        const double height = (top - bottom) / 10.0;
        for (int i = 0; i < kPolygons; ++i)
        {
            const double cx = left + width * (i % 20 + 0.5);
            const double cy = bottom + height * (i / 20 + 0.5);
            std::vector<KRGObject> corners;
            for (int k = 0; k < 5; ++k)
            {
                const double angle = 2.0 * std::numbers::pi * k / 5.0;
                corners.push_back(made.facade->AddPoint(SymScalar(cx + 0.4 * width * std::cos(angle)),
                                                        SymScalar(cy + 0.4 * height * std::sin(angle)), true));
            }
            bool added = false;
            made.polygons.push_back(std::make_shared<ktPolygon>(made.facade->AddPolygonFromPoints(corners, added)));
        }
        return made;
    }();
    return scene;
}

struct Canvas
{
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC memory{bitmap};
    wxGCDCEx smooth{memory};
    Canvas()
    {
        smooth.SetUnderlyingDC(&memory);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
    }
};

void RepaintCachedGraphs(benchmark::State& state)
{
    Scene& scene = TheScene();
    Canvas canvas;
    ktFunctionImage image;
    for (auto _ : state)
    {
        wxGCDCEx smooth(canvas.memory);
        smooth.SetUnderlyingDC(&canvas.memory);
        vnDC dc(&smooth);
        dc.clipRect = wxRect(0, 0, kWidth, kHeight);
        for (const auto& graph : scene.graphs)
            image.Draw(&dc, &scene.zoom, graph);
    }
    state.counters["pieces"] = static_cast<double>(kGraphs * kPieces);
}
BENCHMARK(RepaintCachedGraphs)->Unit(benchmark::kMillisecond);

void StrokeCachedGraphs(benchmark::State& state)
{
    Scene& scene = TheScene();
    Canvas canvas;
    wxGCDC toolkit(canvas.memory);
    vnDC dc(&toolkit);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    ktFunctionImage image;
    for (auto _ : state)
        for (const auto& graph : scene.graphs)
            image.Draw(&dc, &scene.zoom, graph);
    state.counters["pieces"] = static_cast<double>(kGraphs * kPieces);
}
BENCHMARK(StrokeCachedGraphs)->Unit(benchmark::kMillisecond);

// The same with drawing off, as the view's record pass runs it before every paint: the share of
// the repaint that is this program's rather than the toolkit's strokes.
void RecordCachedGraphs(benchmark::State& state)
{
    Scene& scene = TheScene();
    Canvas canvas;
    vnDC dc(&canvas.smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    dc.drawing = false;
    ktFunctionImage image;
    for (auto _ : state)
        for (const auto& graph : scene.graphs)
        {
            dc.BeginRecording(-1);
            image.Draw(&dc, &scene.zoom, graph);
            dc.EndRecording();
        }
    state.counters["pieces"] = static_cast<double>(kGraphs * kPieces);
}
BENCHMARK(RecordCachedGraphs)->Unit(benchmark::kMillisecond);

void SampleOneFunction(benchmark::State& state)
{
    Scene& scene = TheScene();
    Canvas canvas;
    vnDC dc(&canvas.smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    ktFunctionImage image;
    std::size_t pieces = 0;
    for (auto _ : state)
    {
        scene.sampled->InvalidateCache();
        image.DrawGraph(&dc, &scene.zoom, scene.sampled, KRReal(0.0), KRReal(0.0));
        pieces = scene.sampled->GetSamples().size();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(SampleOneFunction)->Unit(benchmark::kMillisecond);

void FilledPolygons(benchmark::State& state)
{
    Scene& scene = TheScene();
    Canvas canvas;
    vnDC dc(&canvas.smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    ktPolygonImage image;
    for (auto _ : state)
        for (const auto& polygon : scene.polygons)
            image.Draw(&dc, &scene.zoom, polygon);
    state.counters["polygons"] = static_cast<double>(kPolygons);
}
BENCHMARK(FilledPolygons)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double repaint = reporter.Time("RepaintCachedGraphs");
        const double stroke = reporter.Time("StrokeCachedGraphs");
        const double record = reporter.Time("RecordCachedGraphs");
        const double sample = reporter.Time("SampleOneFunction");
        const double polygons = reporter.Time("FilledPolygons");
        if (repaint > 0 && record > 0 && stroke > 0 && sample > 0 && polygons > 0)
            std::printf("%d cached graphs of %d pieces repainted in %.2f ms (goal 5 ms), %.2f ms of it without the "
                        "toolkit's strokes, %.2f ms stroked afresh; one function sampled over a %d-pixel window in "
                        "%.2f ms; %d filled polygons in %.2f ms (goal 5 ms)\n",
                        kGraphs, kPieces, repaint, record, stroke, kWidth, sample, kPolygons, polygons);
    });
}
