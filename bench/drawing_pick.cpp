// Picking on recorded hit shapes: the view tests a 1 x 1 pick against every item's recording
// on every mouse move (goal: under 1 ms for 10,000 shapes in 1,000 targets), and records the
// figure by drawing it with drawing off before it can pick (goal: under 5 ms for the same
// 10,000 primitives). The figure is random in a 2000 x 2000 view: segments, outline and
// filled circles, arcs, text-sized rectangles, polylines and filled polygons of 6 vertices.

#include "ui/drawing/vnDC.h"
#include "ui/testing/LoggingDC.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include "DeterministicNumbers.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kTargets = 1000;
constexpr int kShapesPerTarget = 10;
constexpr int kPicks = 1024;

// Draws the figure: target t gets 10 primitives of kinds chosen by t.
void DrawFigure(vnDC& dc, const wxPen& pen, const wxBrush& solid)
{
    DeterministicNumbers random;
    dc.BeginRecording(0);
    for (int target = 0; target < kTargets; ++target)
    {
        dc.recorder.SetCurrentTarget(target);
        dc.SetPen(pen);
        dc.SetBrush(target % 2 ? solid : *wxTRANSPARENT_BRUSH);
        for (int i = 0; i < kShapesPerTarget; ++i)
        {
            const int x = random.NextIndex(2000), y = random.NextIndex(2000);
            const int size = 5 + random.NextIndex(60);
            switch ((target + i) % 7)
            {
            case 0:
                dc.DrawLine(x, y, x + random.NextIndex(200) - 100, y + random.NextIndex(200) - 100);
                break;
            case 1:
                dc.DrawCircle(x, y, size);
                break;
            case 2:
                dc.DrawArc(x + size, y, x, y - size, x, y);
                break;
            case 3:
                dc.RecordRect(x, y, 7 * size / 5, 13);
                break;
            case 4:
            case 5:
            {
                wxPoint points[6];
                for (wxPoint& p : points)
                    p = wxPoint(x + random.NextIndex(size), y + random.NextIndex(size));
                if ((target + i) % 7 == 4)
                    dc.DrawLines(6, points);
                else
                    dc.DrawPolygon(6, points, 0, 0, true);
                break;
            }
            default:
                dc.DrawLine(x, y, x + size, y);
                break;
            }
        }
    }
    dc.EndRecording();
}

struct Figure
{
    LoggingDC target;
    vnDC dc{&target};
    wxPen pen{*wxBLACK, 1};
    wxBrush solid{*wxBLACK};

    Figure()
    {
        dc.drawing = false;
        target.SetLogging(false);
    }
};

void PickOnARecording(benchmark::State& state)
{
    Figure figure;
    DrawFigure(figure.dc, figure.pen, figure.solid);
    const vnShapeRecorder recorder = figure.dc.recorder;
    DeterministicNumbers random;
    std::vector<wxRect> picks;
    for (int i = 0; i < kPicks; ++i)
        picks.emplace_back(random.NextIndex(2000), random.NextIndex(2000), 1, 1);
    std::size_t next = 0;
    std::size_t hits = 0;
    for (auto _ : state)
    {
        hits += recorder.GetHitTargetIds(picks[next]).size();
        next = (next + 1) % picks.size();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits per pick"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(PickOnARecording)->Unit(benchmark::kMicrosecond);

void RecordWithDrawingOff(benchmark::State& state)
{
    Figure figure;
    for (auto _ : state)
    {
        DrawFigure(figure.dc, figure.pen, figure.solid);
    }
    state.SetItemsProcessed(state.iterations() * kTargets * kShapesPerTarget);
}
BENCHMARK(RecordWithDrawingOff)->Unit(benchmark::kMicrosecond);
} // namespace
