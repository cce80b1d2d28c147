// The picture cache at paint time: a figure of 100 springs, each the same 5 KB SVG picture
// drawn through its own transform (goal: one paint under 16.7 ms). The counter "parse_share"
// is what 100 parses of the same bytes (timed in the same run) cost beside one paint: the
// share a paint would spend in the reader if the cache parsed the bytes at every draw, as it
// did at first; it keeps the parsed paths instead. The argument 0 switches the toolkit's
// drawing off, leaving the cache's own work (walking, transforming, pixel arrays). The springs are
// drawn onto a bitmap, so this benchmark needs a display: run it under cmake/with-xvfb.
// With drawing on, nearly all of a paint is the toolkit's anti-aliased scan conversion of the
// stroked polylines (a turned coil keeps most of its edges active on every row), not the
// number of calls: stroking each picture as one path is no faster, and its pixels differ
// where the paths overlap.

#include "engine/geometry/NumericTransform.h"
#include "ui/drawing/SvgPictureReader.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnPictureCache.h"
#include "ToolkitBenchmark.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/pen.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace
{
constexpr int kSprings = 100;

// A zig-zag coil with curved ends, two mounting plates and a title: about 5 KB.
std::string SpringPicture()
{
    std::string svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
                      "height=\"20\">\n<title>spring</title>\n<g stroke=\"black\" fill=\"none\" "
                      "stroke-width=\"0.8\" transform=\"translate(0 10)\">\n";
    svg += "<rect x=\"0\" y=\"-6\" width=\"2\" height=\"12\" fill=\"gray\"/>\n"
           "<rect x=\"98\" y=\"-6\" width=\"2\" height=\"12\" fill=\"gray\"/>\n";
    char buffer[96];
    for (int part = 0; part < 4; ++part)
    {
        svg += "<path d=\"M 2 0 C 3 0 3.5 -1 4 -2";
        for (int i = 0; i < 36; ++i)
        {
            const double x = 4 + part * 0.25 + i * 2.5;
            std::snprintf(buffer, sizeof buffer, " L %.3f %.3f L %.3f %.3f", x + 1.0, 5.0 - part * 0.5, x + 3.0,
                          -5.0 + part * 0.5);
            svg += buffer;
        }
        svg += " S 97 0 98 0\"/>\n";
    }
    svg += "<polyline points=\"0,7 100,7\" stroke-opacity=\"0.5\"/>\n</g>\n</svg>\n";
    return svg;
}

void SpringFigure(benchmark::State& state)
{
    const std::string svg = SpringPicture();
    const wxString location = wxFileName::GetTempDir() + "/plimsy_bench_spring.svg";
    std::ofstream(location.ToStdString(), std::ios::binary) << svg;
    vnLoadPicture(location);

    wxBitmap bitmap(1000, 400, 24);
    wxMemoryDC target(bitmap);
    target.SetBackground(*wxWHITE_BRUSH);
    target.Clear();
    vnDC dc(&target);
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.drawing = state.range(0) != 0;
    std::vector<transform> placements;
    for (int i = 0; i < kSprings; ++i)
        placements.push_back(translation_transform(s_vector(100 * (i % 10), 40 * (i / 10))) *
                             rotation_transform(0.1 * i) * uniform_scaling_transform(1.5));

    for (auto _ : state)
    {
        for (const transform& t : placements)
            vnDrawPicture(location, &dc, t);
    }

    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    for (int i = 0; i < kSprings; ++i)
    {
        agg::svg::path_renderer path;
        agg::svg::parser reader(path);
        reader.parse(svg.data(), svg.size());
        benchmark::DoNotOptimize(path.storage().total_vertices());
    }
    const double parse = std::chrono::duration<double>(clock::now() - start).count();
    const auto paintStart = clock::now();
    for (const transform& t : placements)
        vnDrawPicture(location, &dc, t);
    const double paint = std::chrono::duration<double>(clock::now() - paintStart).count();
    state.counters["parse_share"] = parse / paint;
    state.counters["bytes"] = double(svg.size());
    std::remove(location.ToStdString().c_str());
}
BENCHMARK(SpringFigure)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
} // namespace

TOOLKIT_BENCHMARK_MAIN()
