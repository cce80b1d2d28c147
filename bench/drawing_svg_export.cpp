// The SVG picture export: a figure of 10,000 primitives (segments, filled and outline polygons,
// arcs, elliptic arcs and 500 texts, with a pen or brush change every 20 primitives) drawn
// through the drawing context onto the SVG device context and written to a file, as the user
// waits for it (goal: under 100 ms). The file's size is reported as the counter "bytes".
//
// Text is measured on the screen, so this benchmark needs a display: run it under
// cmake/with-xvfb (for example `cmake/with-xvfb build/bench/drawing_svg_export`).

#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnSVGFileDC.h"

#include <wx/app.h>
#include <wx/brush.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/pen.h>

#include "DeterministicNumbers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace
{
constexpr int kPrimitives = 10000;
constexpr int kTexts = 500;

void DrawFigure(vnDC& dc)
{
    DeterministicNumbers random;
    const wxPen pens[] = {wxPen(*wxBLACK, 1), wxPen(*wxBLUE, 2), wxPen(*wxRED, 1, wxPENSTYLE_SHORT_DASH)};
    const wxBrush brushes[] = {*wxTRANSPARENT_BRUSH, wxBrush(wxColour(0, 128, 0, 128)),
                               wxBrush(*wxCYAN, wxBRUSHSTYLE_CROSSDIAG_HATCH)};
    const int textEvery = kPrimitives / kTexts;
    for (int i = 0; i < kPrimitives; ++i)
    {
        if (i % 20 == 0)
        {
            dc.SetPen(pens[(i / 20) % 3]);
            dc.SetBrush(brushes[(i / 60) % 3]);
        }
        const int x = random.NextIndex(2000), y = random.NextIndex(2000);
        const int size = 5 + random.NextIndex(60);
        if (i % textEvery == 0)
        {
            dc.DrawText(wxString::Format("P%d = (%d, %d)", i, x, y), x, y);
            continue;
        }
        switch (i % 5)
        {
        case 0:
        case 1:
            dc.DrawLine(x, y, x + random.NextIndex(200) - 100, y + random.NextIndex(200) - 100);
            break;
        case 2:
        {
            wxPoint points[6];
            for (wxPoint& p : points)
                p = wxPoint(x + random.NextIndex(size), y + random.NextIndex(size));
            dc.DrawPolygon(6, points, 0, 0, i % 2 == 0);
            break;
        }
        case 3:
            dc.DrawArc(x + size, y, x, y - size, x, y);
            break;
        default:
            dc.DrawEllipticArc(wxPoint(x, y), wxSize(2 * size, size), 30, 200, false);
            break;
        }
    }
}

void BM_ExportFigure(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "plimsy-bench-export.svg").string();
    for (auto _ : state)
    {
        vnSVGFileDC target(path, 2000, 2000, 96);
        vnDC dc(&target);
        DrawFigure(dc);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ExportFigure)->Unit(benchmark::kMillisecond);

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "the toolkit did not start (is there a display? run under cmake/with-xvfb)\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
