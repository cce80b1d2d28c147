// A figure of 300 direction measures, each on a line through its own cell, painted as the
// view paints them: the result label, then the symbol, each part under its own target. Goal:
// a paint under 16.7 ms (one frame at 60 Hz). One run paints the angle form (legs, arc and
// filled heads; some lines lie close to the reference, so their heads go outside), one the
// slope form (two font-sized arrows), and one the labels alone (hide-symbol), to show the
// symbols' share of a paint.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktDirection.h"
#include "document/items/ktItems.h"
#include "document/items/ktLine.h"
#include "engine/Engine.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktDirectionImage.h"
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
constexpr int kDirections = 300;
constexpr int kColumns = 20;
// World millimetres between the cells' lines.
constexpr double kCell = 20.0;

struct Figure
{
    std::vector<std::shared_ptr<ktItem>> lines;
    std::vector<std::shared_ptr<ktDirectionMeasure>> measures;
};

Figure& TheFigure()
{
    static Figure figure = [] {
        StartEngine();
        InitDefaultDisplayProperties();
        Figure made;
        for (int i = 0; i < kDirections; ++i)
        {
            const double x = (i % kColumns) * kCell + 5;
            const double y = -(i / kColumns) * kCell - 5;
            // From 2 to 170 degrees, so that some heads go outside.
            const double angle = (2.0 + (i * 37) % 168) * 3.141592653589793 / 180;
            const auto line = SegmentFrom(x, y, x + 10 * std::cos(angle), y + 10 * std::sin(angle));
            ktResultSettings settings;
            settings.name = KRName(L"m", std::to_wstring(i));
            auto measure = std::make_shared<ktDirectionMeasure>(
                ktMeasurementArguments{nullptr, nullptr, settings}, std::initializer_list<std::weak_ptr<ktItem>>{line},
                ktDirectionKind::Direction, ktValueMode::Real,
                std::optional<ktValue>(ktValue(SymExpression(SymScalar(angle)), 0)));
            made.lines.push_back(line);
            made.measures.push_back(std::move(measure));
        }
        return made;
    }();
    return figure;
}

struct Canvas : rendering_benchmark::PaintSurface
{
    ktDirectionMeasureImage image;

    Canvas() : PaintSurface(s_point(kColumns * kCell / 2, -(kDirections / kColumns) * kCell / 2)) {}
};

// One paint: a drawing context recording every measure's parts, as a pick and a paint do.
void Paint(Canvas& canvas)
{
    vnDC dc(&canvas.smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    rendering_benchmark::DrawRecorded(dc, canvas.image, canvas.zoom, TheFigure().measures);
}

void PaintInForm(benchmark::State& state, ktDirectionKind kind, bool labelsOnly = false)
{
    for (const auto& measure : TheFigure().measures)
    {
        measure->kind = kind;
        measure->GetDisplayProperties().SetHideSymbol(labelsOnly);
    }
    Canvas canvas;
    Paint(canvas);
    for (auto _ : state)
        Paint(canvas);
    state.counters["directions"] = kDirections;
}

void PaintDirectionAngles(benchmark::State& state)
{
    PaintInForm(state, ktDirectionKind::Direction);
}
BENCHMARK(PaintDirectionAngles)->Unit(benchmark::kMillisecond);

void PaintDirectionSlopes(benchmark::State& state)
{
    PaintInForm(state, ktDirectionKind::Slope);
}
BENCHMARK(PaintDirectionSlopes)->Unit(benchmark::kMillisecond);

void PaintDirectionLabelsOnly(benchmark::State& state)
{
    PaintInForm(state, ktDirectionKind::Direction, true);
}
BENCHMARK(PaintDirectionLabelsOnly)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double angles = reporter.Time("PaintDirectionAngles");
        const double slopes = reporter.Time("PaintDirectionSlopes");
        const double labels = reporter.Time("PaintDirectionLabelsOnly");
        if (angles > 0 && slopes > 0 && labels > 0)
            std::printf("%d direction measures: paint in the angle form %.2f ms (goal 16.7 ms), in the slope form "
                        "%.2f ms; the labels alone %.2f ms\n",
                        kDirections, angles, slopes, labels);
    });
}
