// A figure of 1,000 named points with their labels and 1,000 segments (each point joined to the
// next, both heads drawn) painted as the view paints it: a record pass with drawing off that
// keeps each item's hit shapes, then the draw pass on the anti-aliased context. Goal: both
// passes under 16.7 ms together (one frame at 60 Hz), as part of a paint of a 1,000-item
// figure. The summary also gives the labels' share, from the same paint without them.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointAttachment.h"
#include "engine/Engine.h"
#include "engine/core/KRName.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnShapeRecorder.h"
#include "ui/rendering/ktLineImages.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kPoints = 1000;
constexpr int kColumns = 40;
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

struct Figure
{
    std::vector<KRGObject> objects;
    std::vector<std::shared_ptr<ktItem>> points;
    std::vector<std::shared_ptr<ktItem>> labels;
    std::vector<std::shared_ptr<ktItem>> segments;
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
        std::vector<gpoint*> engine;
        for (int i = 0; i < kPoints; ++i)
        {
            // A grid of 40 x 25 cells of 40 x 48 pixels, each point a little off its cell's corner.
            const wxPoint pixel(20 + (i % kColumns) * 40 + (i % 3) * 5, 20 + (i / kColumns) * 48 + (i % 4) * 3);
            auto* point = new gpoint(made.zoom.ScreenToWorld(pixel));
            point->set_name(KRName(L"P", std::to_wstring(i)));
            const KRGObject handle(point);
            made.objects.push_back(handle);
            engine.push_back(point);
            auto item = std::make_shared<ktPoint>(handle);
            auto label = std::make_shared<ktLabel>();
            label->SetParent(item, 0);
            label->SetBehavior(std::make_shared<ktPointAttachment>());
            made.points.push_back(item);
            made.labels.push_back(label);
        }
        for (int i = 0; i < kPoints; ++i)
        {
            auto* segment = new gsegment(engine[i], engine[(i + 1) % kPoints]);
            segment->update_line();
            const KRGObject handle(segment);
            made.objects.push_back(handle);
            auto item = std::make_shared<ktLineSegment>(handle);
            item->GetDisplayProperties().SetArrowPlacement(ktArrowPlacement::Both);
            made.segments.push_back(item);
        }
        return made;
    }();
    return figure;
}

struct Canvas
{
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC memory{bitmap};
    wxGCDCEx smooth{memory};
    ktRendererSet renderers{ktRendererSetup{}};
    // The view's shape cache: each item's hit shapes from the last record pass.
    std::unordered_map<const ktItem*, vnShapeRecorder> shapes;
    Canvas()
    {
        smooth.SetUnderlyingDC(&memory);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
    }
};

// Segments beneath points, points beneath labels, as the document orders them.
template <class Visit>
void ForEachItem(bool labels, Visit visit)
{
    Figure& figure = TheFigure();
    for (const auto& item : figure.segments)
        visit(item);
    for (const auto& item : figure.points)
        visit(item);
    if (labels)
        for (const auto& item : figure.labels)
            visit(item);
}

void RecordPass(Canvas& canvas, vnDC& dc, bool labels)
{
    ktZoom& zoom = TheFigure().zoom;
    dc.drawing = false;
    ForEachItem(labels, [&](const std::shared_ptr<ktItem>& item) {
        dc.BeginRecording(-1);
        canvas.renderers.Find(*item)->Draw(&dc, &zoom, item);
        dc.EndRecording();
        canvas.shapes[item.get()] = dc.recorder;
    });
    dc.drawing = true;
}

void DrawPass(Canvas& canvas, vnDC& dc, bool labels)
{
    ktZoom& zoom = TheFigure().zoom;
    ForEachItem(labels, [&](const std::shared_ptr<ktItem>& item) { canvas.renderers.Find(*item)->Draw(&dc, &zoom, item); });
}

void Paint(Canvas& canvas, bool record, bool draw, bool labels)
{
    vnDC dc(&canvas.smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    if (record)
        RecordPass(canvas, dc, labels);
    if (draw)
        DrawPass(canvas, dc, labels);
}

void RunPaint(benchmark::State& state, bool record, bool draw, bool labels)
{
    TheFigure();
    Canvas canvas;
    Paint(canvas, record, draw, labels);
    for (auto _ : state)
        Paint(canvas, record, draw, labels);
    state.counters["items"] = static_cast<double>(kPoints * (labels ? 3 : 2));
}

void RecordAndDraw(benchmark::State& state)
{
    RunPaint(state, true, true, true);
}
BENCHMARK(RecordAndDraw)->Unit(benchmark::kMillisecond);

void RecordOnly(benchmark::State& state)
{
    RunPaint(state, true, false, true);
}
BENCHMARK(RecordOnly)->Unit(benchmark::kMillisecond);

void DrawOnly(benchmark::State& state)
{
    RunPaint(state, false, true, true);
}
BENCHMARK(DrawOnly)->Unit(benchmark::kMillisecond);

void RecordAndDrawWithoutLabels(benchmark::State& state)
{
    RunPaint(state, true, true, false);
}
BENCHMARK(RecordAndDrawWithoutLabels)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double both = reporter.Time("RecordAndDraw");
        const double record = reporter.Time("RecordOnly");
        const double draw = reporter.Time("DrawOnly");
        const double bare = reporter.Time("RecordAndDrawWithoutLabels");
        if (both > 0 && record > 0 && draw > 0 && bare > 0)
            std::printf("%d points, %d segments and %d labels: record + draw %.2f ms (goal 16.7 ms); record %.2f ms, "
                        "draw %.2f ms; the labels %.2f ms (%.0f%%)\n",
                        kPoints, kPoints, kPoints, both, record, draw, both - bare, 100.0 * (both - bare) / both);
    });
}
