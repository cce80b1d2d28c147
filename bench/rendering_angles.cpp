// A figure of 300 angle measures, each between two lines crossing in its own cell, painted as
// the view paints them: the result label, then the marker with its legs, arc, filled heads and
// three congruence ticks, each part under its own target. Goal: a paint under 16.7 ms (one
// frame at 60 Hz). A second run paints the same measures with three congruence arcs instead of
// ticks, and a third their labels alone (hide-symbol), to show the markers' share of a paint.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktAngle.h"
#include "document/items/ktItems.h"
#include "document/items/ktLine.h"
#include "engine/Engine.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktAngleImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "RenderingBenchmark.h"
#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace
{
using rendering_benchmark::kHeight;
using rendering_benchmark::kWidth;
using rendering_benchmark::SegmentFrom;
constexpr int kAngles = 300;
constexpr int kColumns = 20;
// World millimetres between the cells' vertices.
constexpr double kCell = 20.0;

struct Figure
{
    std::vector<std::shared_ptr<ktItem>> lines;
    std::vector<std::shared_ptr<ktAngleMeasure>> measures;
};

Figure& TheFigure()
{
    static Figure figure = [] {
        StartEngine();
        InitDefaultDisplayProperties();
        Figure made;
        for (int i = 0; i < kAngles; ++i)
        {
            const double x = (i % kColumns) * kCell + 5;
            const double y = -(i / kColumns) * kCell - 5;
            // From 20 to 150 degrees, so that some markers are narrow and some obtuse.
            const double opening = (20.0 + (i * 37) % 130) * 3.141592653589793 / 180;
            const auto first = SegmentFrom(x, y, x + 10, y);
            const auto second = SegmentFrom(x, y, x + 10 * std::cos(opening), y + 10 * std::sin(opening));
            ktResultSettings settings;
            settings.name = KRName(L"a", std::to_wstring(i));
            auto measure = std::make_shared<ktAngleMeasure>(
                ktMeasurementArguments{nullptr, nullptr, settings}, vnAngleQuadrant(),
                std::initializer_list<std::weak_ptr<ktItem>>{first, second}, ktValueMode::Real,
                std::optional<ktValue>(ktValue(SymExpression(SymScalar(opening)), 0)));
            measure->GetDisplayProperties().SetTicCount(3);
            made.lines.push_back(first);
            made.lines.push_back(second);
            made.measures.push_back(std::move(measure));
        }
        return made;
    }();
    return figure;
}

struct Canvas : rendering_benchmark::PaintSurface
{
    ktAngleMeasureImage image;

    Canvas() : PaintSurface(s_point(kColumns * kCell / 2, -(kAngles / kColumns) * kCell / 2)) {}
};

// One paint: a drawing context recording every measure's parts, as a pick and a paint do.
void Paint(Canvas& canvas)
{
    vnDC dc(&canvas.smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    rendering_benchmark::DrawRecorded(dc, canvas.image, canvas.zoom, TheFigure().measures);
}

void PaintWithStyle(benchmark::State& state, int congruenceStyle, bool labelsOnly = false)
{
    for (const auto& measure : TheFigure().measures)
    {
        measure->GetDisplayProperties().SetAngleCongruenceStyle(congruenceStyle);
        measure->GetDisplayProperties().SetHideSymbol(labelsOnly);
    }
    Canvas canvas;
    Paint(canvas);
    for (auto _ : state)
        Paint(canvas);
    state.counters["angles"] = kAngles;
}

void PaintAnglesWithTicks(benchmark::State& state)
{
    PaintWithStyle(state, 1);
}
BENCHMARK(PaintAnglesWithTicks)->Unit(benchmark::kMillisecond);

void PaintAnglesWithArcs(benchmark::State& state)
{
    PaintWithStyle(state, 0);
}
BENCHMARK(PaintAnglesWithArcs)->Unit(benchmark::kMillisecond);

void PaintAngleLabelsOnly(benchmark::State& state)
{
    PaintWithStyle(state, 1, true);
}
BENCHMARK(PaintAngleLabelsOnly)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double ticks = reporter.Time("PaintAnglesWithTicks");
        const double arcs = reporter.Time("PaintAnglesWithArcs");
        const double labels = reporter.Time("PaintAngleLabelsOnly");
        if (ticks > 0 && arcs > 0 && labels > 0)
            std::printf("%d angle measures: paint with ticks %.2f ms (goal 16.7 ms), with congruence arcs %.2f ms; "
                        "the labels alone %.2f ms\n",
                        kAngles, ticks, arcs, labels);
    });
}
