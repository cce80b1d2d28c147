// 100 conics (34 filled ellipses, 33 hyperbolas, 33 parabolas) spread over a 1600 x 1200
// window and painted as the view paints them: a record pass with drawing off that keeps each
// item's hit shapes, then the draw pass on an anti-aliased context made for the paint. The branches of the
// hyperbolas and parabolas run far out of the window on every side. Goal: both passes under
// 16.7 ms together (one frame at 60 Hz). The summary also gives each pass alone.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/items/ktConic.h"
#include "engine/Engine.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnShapeRecorder.h"
#include "ui/rendering/ktConicImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kConics = 100;
constexpr int kColumns = 10;
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

struct Figure
{
    std::vector<KRGObject> objects;
    std::vector<std::shared_ptr<ktConic>> conics;
    int ellipses = 0;
    int hyperbolas = 0;
    int parabolas = 0;
    ktZoom zoom;
};

Figure& TheFigure()
{
    static Figure figure = [] {
        StartEngine();
        InitDefaultDisplayProperties();
        Figure made;
        made.zoom.SetResolution(96, 96);
        made.zoom.SetVisibleRegion(wxRect(0, 0, kWidth, kHeight));
        made.zoom.CentreOn(s_point(0, 0));
        made.zoom.SetVisibleRegion(wxRect(0, 0, kWidth, kHeight));
        for (int i = 0; i < kConics; ++i)
        {
            // One conic per cell of 160 x 120 pixels, turned a little more from cell to cell.
            const wxPoint cell(80 + (i % kColumns) * 160, 60 + (i / kColumns) * 120);
            const s_point c = made.zoom.ScreenToWorld(cell);
            const double turn = 0.3 * i;
            const s_vector u(std::cos(turn), std::sin(turn));
            auto point = [&](double along, double across) {
                return new gpoint(c + along * u + across * s_vector(-u.y.value, u.x.value));
            };
            gcentral_conic* conic = nullptr;
            switch (i % 3)
            {
            case 0: conic = new gcentral_conic(point(-0.6, 0), point(0.6, 0), point(0, 0.8), kind_ellipse); break;
            case 1: conic = new gcentral_conic(point(-0.5, 0), point(0.5, 0), point(0.3, 0), kind_hyperbola); break;
            default: conic = new gcentral_conic(point(0, 0.2), point(0, 0)); break;
            }
            for (gobject* part : {conic->first_object(), conic->second_object(), conic->third_object()})
                made.objects.emplace_back(part);
            const KRGObject handle(conic);
            made.objects.push_back(handle);
            auto item = std::make_shared<ktConic>(handle);
            item->GetDisplayProperties().SetFillStyle(wxBRUSHSTYLE_SOLID);
            switch (item->GetConicType())
            {
            case ktConicType::Ellipse: ++made.ellipses; break;
            case ktConicType::Hyperbola: ++made.hyperbolas; break;
            case ktConicType::Parabola: ++made.parabolas; break;
            default: break;
            }
            made.conics.push_back(item);
        }
        return made;
    }();
    return figure;
}

struct Canvas
{
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC memory{bitmap};
    ktConicImage image;
    // The view's shape cache: each item's hit shapes from the last record pass.
    std::unordered_map<const ktItem*, vnShapeRecorder> shapes;
    Canvas()
    {
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
    }
};

void Paint(Canvas& canvas, bool record, bool draw)
{
    Figure& figure = TheFigure();
    wxGCDCEx smooth(canvas.memory);
    smooth.SetUnderlyingDC(&canvas.memory);
    vnDC dc(&smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    if (record)
    {
        dc.drawing = false;
        for (const auto& conic : figure.conics)
        {
            dc.BeginRecording(-1);
            canvas.image.Draw(&dc, &figure.zoom, conic);
            dc.EndRecording();
            canvas.shapes[conic.get()] = dc.recorder;
        }
        dc.drawing = true;
    }
    if (draw)
        for (const auto& conic : figure.conics)
            canvas.image.Draw(&dc, &figure.zoom, conic);
}

void RunPaint(benchmark::State& state, bool record, bool draw)
{
    TheFigure();
    Canvas canvas;
    Paint(canvas, record, draw);
    for (auto _ : state)
        Paint(canvas, record, draw);
    state.counters["conics"] = static_cast<double>(kConics);
}

void RecordAndDrawConics(benchmark::State& state)
{
    RunPaint(state, true, true);
}
BENCHMARK(RecordAndDrawConics)->Unit(benchmark::kMillisecond);

void RecordConics(benchmark::State& state)
{
    RunPaint(state, true, false);
}
BENCHMARK(RecordConics)->Unit(benchmark::kMillisecond);

void DrawConics(benchmark::State& state)
{
    RunPaint(state, false, true);
}
BENCHMARK(DrawConics)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const Figure& figure = TheFigure();
        const double both = reporter.Time("RecordAndDrawConics");
        const double record = reporter.Time("RecordConics");
        const double draw = reporter.Time("DrawConics");
        if (both > 0 && record > 0 && draw > 0)
            std::printf("%d ellipses, %d hyperbolas and %d parabolas: record + draw %.2f ms (goal 16.7 ms, %s); "
                        "record %.2f ms, draw %.2f ms\n",
                        figure.ellipses, figure.hyperbolas, figure.parabolas, both, both < 16.7 ? "met" : "missed",
                        record, draw);
    });
}
