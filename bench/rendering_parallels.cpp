// One paint of a parallel group of 200 lines and of 200 perpendicular constraints, as the view
// paints them: every item through its renderer with its parts recorded, the group's chevrons
// (two per line, as the second group of a figure shows) found through the paint's item
// lookup, each right angle's square with its corner kept and the dashed extensions of
// segments that stop short of it. Goal: both together under 5 ms.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktLine.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPoint.h"
#include "engine/Engine.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktParallelImage.h"
#include "ui/rendering/ktPerpendicularImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "RenderingBenchmark.h"
#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <memory>
#include <vector>

namespace
{
using rendering_benchmark::kHeight;
using rendering_benchmark::kWidth;
constexpr int kLines = 200;
constexpr int kRightAngles = 200;
constexpr int kColumns = 20;
// World units (48 pixels at this zoom) between the right angles' corners.
constexpr double kCell = 1.5;

// The paint's lookup: each engine object's item.
class Owners : public ktItem::ItemLookup
{
public:
    std::weak_ptr<ktItem> FindItem(const gobject* object) const override
    {
        const auto found = items.find(object);
        return found == items.end() ? std::weak_ptr<ktItem>() : found->second;
    }
    std::map<const gobject*, std::weak_ptr<ktItem>> items;
};

struct Figure
{
    Owners owners;
    std::vector<KRGObject> objects;
    std::vector<std::shared_ptr<ktItem>> held;
    std::shared_ptr<ktParallelConstraint> group;
    std::vector<std::shared_ptr<ktItem>> rightAngles;

    KRGObject Known(gobject* made)
    {
        KRGObject object(made);
        object->set_plan_flag(plan_flag::Known, true);
        objects.push_back(object);
        return object;
    }
    // A segment item over two point items, all known to the lookup.
    std::shared_ptr<ktItem> Segment(double x1, double y1, double x2, double y2)
    {
        const KRGObject a = Known(new gpoint(s_point(x1, y1)));
        const KRGObject b = Known(new gpoint(s_point(x2, y2)));
        auto* made = new gsegment(a.Get(), b.Get());
        made->update_line();
        const KRGObject segment = Known(made);
        for (const KRGObject& point : {a, b})
        {
            auto item = std::make_shared<ktPoint>(point);
            owners.items[point.Get()] = item;
            held.push_back(item);
        }
        auto item = std::make_shared<ktLineSegment>(segment);
        owners.items[segment.Get()] = item;
        held.push_back(item);
        return item;
    }
};

Figure& TheFigure()
{
    static Figure figure = [] {
        StartEngine();
        InitDefaultDisplayProperties();
        Figure made;
        // Slanted parallels across the upper half, every other one drawn the other way.
        std::vector<KRGObject> lines;
        for (int i = 0; i < kLines; ++i)
        {
            const double x = -16 + i * 0.15;
            const auto line = i % 2 == 0 ? made.Segment(x, 1, x + 3, 5) : made.Segment(x + 3, 5, x, 1);
            lines.push_back(line->GetEngineObject());
        }
        std::vector<KRGObject> chain;
        for (int i = 0; i + 1 < kLines; ++i)
            chain.push_back(made.Known(new gangle(lines[i].Get(), lines[i + 1].Get(), KRReal(0.0))));
        made.group = std::make_shared<ktParallelConstraint>(chain.front());
        made.group->SetEdges(chain);
        made.group->index = 2;
        // Right angles in a grid over the lower half, their segments stopping short of the corner.
        for (int i = 0; i < kRightAngles; ++i)
        {
            const double x = -15 + (i % kColumns) * kCell;
            const double y = -1 - (i / kColumns) * kCell;
            const auto along = made.Segment(x + 0.2, y, x + 1.0, y);
            const auto up = made.Segment(x, y + 0.3, x, y + 1.0);
            made.rightAngles.push_back(std::make_shared<ktPerpendicularConstraint>(KRGObject(), along, up));
        }
        return made;
    }();
    return figure;
}

struct Canvas : rendering_benchmark::PaintSurface
{
    ktParallelConstraintImage parallels;
    ktPerpendicularImage perpendiculars;

    Canvas() : PaintSurface(s_point(0, -5)) {}
};

void Paint(Canvas& canvas)
{
    Figure& figure = TheFigure();
    vnDC dc(&canvas.smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    dc.BeginRecording(kWholeItemTarget);
    canvas.parallels.DrawWithContext(&dc, &canvas.zoom, figure.group, &figure.owners);
    dc.EndRecording();
    rendering_benchmark::DrawRecorded(dc, canvas.perpendiculars, canvas.zoom, figure.rightAngles);
}

// Whether the group's chevrons and every square were drawn: each member's id and the square's
// outer corner hold shapes.
bool DrawsEverything(Canvas& canvas)
{
    Figure& figure = TheFigure();
    vnDC dc(&canvas.smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    dc.BeginRecording(kWholeItemTarget);
    canvas.parallels.DrawWithContext(&dc, &canvas.zoom, figure.group, &figure.owners);
    dc.EndRecording();
    std::set<int> ids = dc.recorder.GetTargetIds();
    ids.erase(kWholeItemTarget);
    if (ids.size() != static_cast<std::size_t>(kLines))
        return false;
    for (const auto& item : figure.rightAngles)
    {
        dc.BeginRecording(kWholeItemTarget);
        canvas.perpendiculars.Draw(&dc, &canvas.zoom, item);
        dc.EndRecording();
        if (dc.recorder.GetTargetBounds(0).IsEmpty())
            return false;
    }
    return true;
}

void PaintParallelsAndRightAngles(benchmark::State& state)
{
    Canvas canvas;
    if (!DrawsEverything(canvas))
    {
        state.SkipWithError("the figure's marks are not all drawn");
        return;
    }
    for (auto _ : state)
        Paint(canvas);
    state.counters["lines"] = kLines;
    state.counters["right angles"] = kRightAngles;
}
BENCHMARK(PaintParallelsAndRightAngles)->Unit(benchmark::kMillisecond);

// The two halves apart, to show each one's share.
void PaintParallelsOnly(benchmark::State& state)
{
    Canvas canvas;
    Figure& figure = TheFigure();
    for (auto _ : state)
    {
        vnDC dc(&canvas.smooth);
        dc.clipRect = wxRect(0, 0, kWidth, kHeight);
        dc.BeginRecording(kWholeItemTarget);
        canvas.parallels.DrawWithContext(&dc, &canvas.zoom, figure.group, &figure.owners);
        dc.EndRecording();
    }
}
BENCHMARK(PaintParallelsOnly)->Unit(benchmark::kMillisecond);

void PaintRightAnglesOnly(benchmark::State& state)
{
    Canvas canvas;
    Figure& figure = TheFigure();
    for (auto _ : state)
    {
        vnDC dc(&canvas.smooth);
        dc.clipRect = wxRect(0, 0, kWidth, kHeight);
        rendering_benchmark::DrawRecorded(dc, canvas.perpendiculars, canvas.zoom, figure.rightAngles);
    }
}
BENCHMARK(PaintRightAnglesOnly)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double paint = reporter.Time("PaintParallelsAndRightAngles");
        if (paint > 0)
            std::printf("a parallel group of %d lines and %d right angles: paint %.2f ms (goal 5 ms); the group "
                        "alone %.2f ms, the right angles alone %.2f ms\n",
                        kLines, kRightAngles, paint, reporter.Time("PaintParallelsOnly"),
                        reporter.Time("PaintRightAnglesOnly"));
    });
}
