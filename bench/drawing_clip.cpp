// Cutting real-valued geometry to the visible region on every paint: a function graph of
// 100,000 points zig-zagging across the window at high zoom (goal: under 5 ms), a circle of
// radius 10^6 pixels whose rim crosses the window (goal: under 0.1 ms), and 100 ellipses
// sampled per paint (goal: under 1 ms). Drawing goes to a logging DC with its log off and
// recording on, as a paint that also records for picking.

#include "engine/geometry/NumericConic.h"
#include "ui/drawing/vnClipping.h"
#include "ui/drawing/vnDC.h"
#include "ui/testing/LoggingDC.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
struct Window
{
    LoggingDC target;
    vnDC dc{&target};

    explicit Window(bool drawing = true)
    {
        dc.drawing = drawing;
        target.SetLogging(false);
        dc.clipRect = wxRect(0, 0, 1000, 700);
        dc.SetPen(wxPen(*wxBLACK, 1));
        dc.SetBrush(*wxRED_BRUSH);
    }
};

void DrawZigZagGraph(benchmark::State& state)
{
    Window window(state.range(0) != 0);
    // x steps 0.01 pixel, y swings 3000 pixels: every segment leaves and re-enters the region.
    std::vector<s_point> graph;
    for (int i = 0; i < 100000; ++i)
        graph.emplace_back(i * 0.01, 350 + 1500 * std::sin(i * 1.3));
    for (auto _ : state)
    {
        if (state.range(0) != 2)
            window.dc.BeginRecording(1);
        window.dc.DrawPolyline(graph);
        window.dc.EndRecording();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(graph.size()));
}
// Argument 1: drawn on the DC and recorded; 0: cut, rounded and recorded only; 2: drawn on
// the DC without recording. Every crossing makes a piece: 100,000 DrawLines, recorded as
// one shape of 100,000 pieces (filed as separate polylines, they cost more than the cut).
BENCHMARK(DrawZigZagGraph)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void DrawCircleCrossingTheWindow(benchmark::State& state)
{
    Window window;
    const double r = 1e6;
    for (auto _ : state)
    {
        window.dc.BeginRecording(1);
        window.dc.SetBrush(*wxRED_BRUSH);
        window.dc.DrawEllipseClipped(s_point(500.0, 350.0 - r), s_vector(2 * r, 2 * r));
        window.dc.EndRecording();
    }
}
BENCHMARK(DrawCircleCrossingTheWindow)->Unit(benchmark::kMicrosecond);

void SampleEllipsesPerPaint(benchmark::State& state)
{
    Window window;
    std::vector<s_ellipse> ellipses;
    for (int i = 0; i < 100; ++i)
    {
        const s_point c(50.0 + (i % 10) * 90, 50.0 + (i / 10) * 60);
        ellipses.emplace_back(c, s_point(c.x + KRReal(40.0), c.y), s_point(c.x, c.y + KRReal(25.0)), kind_ellipse);
    }
    const wxPen pen(*wxBLACK, 1);
    for (auto _ : state)
    {
        window.dc.BeginRecording(1);
        for (std::size_t i = 0; i < ellipses.size(); ++i)
            DrawSampledEllipse(window.dc, nullptr, ellipses[i], KRReal(0.0), KRReal(i % 2 ? 0.0 : 4.0), pen,
                               i % 3 ? *wxTRANSPARENT_BRUSH : *wxBLUE_BRUSH);
        window.dc.EndRecording();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(ellipses.size()));
}
BENCHMARK(SampleEllipsesPerPaint)->Unit(benchmark::kMicrosecond);
} // namespace
