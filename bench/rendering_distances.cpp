// A figure of 500 distance measures painted as the view paints them: each drawn by the
// measure's image as a dimension figure (its label "d_i = value" through the formula image
// cache, the dimension line broken around the label, two extension lines and two filled
// heads), on a real document with a real view transform. Half the measures are symbolic (a
// formula, cached as a picture), half real (a number made afresh at every paint, drawn
// directly); the segments lie level or tilted by up to 22.5 degrees. Goal: a paint under
// 16.7 ms (one frame at 60 Hz). The summary splits the paint into its labels and its figures.

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktItems.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/Engine.h"
#include "engine/core/KRName.h"
#include "engine/facade/Corvane.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnShapeRecorder.h"
#include "ui/rendering/ktDistanceImage.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktValueBufferSet.h"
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
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace
{
using rendering_benchmark::kHeight;
using rendering_benchmark::kWidth;
constexpr int kMeasures = 500;
constexpr int kColumns = 10;
// In world units, 48 pixels each at the initial model scale on a 96-dpi screen: a cell of
// 160 x 24 pixels (500 of them fill the screen), a measured length of 150 pixels and the
// dimension line 30 pixels off the segment. The figures overlap, as 500 of them must on one
// screen, but each is whole: the shorter labels fit on their dimension line, the longer ones
// fall outside.
constexpr double kCellWidth = 160.0 / 48;
constexpr double kCellHeight = 24.0 / 48;
constexpr double kLength = 150.0 / 48;
constexpr double kRise = 30.0 / 48;

struct Figure
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    std::vector<std::shared_ptr<ktDistanceMeasure>> measures;

    Figure()
    {
        for (int i = 0; i < kMeasures; ++i)
        {
            const double angle = ((i % 4) - (i % 4 == 3 ? 4 : 0)) * std::numbers::pi / 16;
            const s_vector along(std::cos(angle) * kLength / 2, std::sin(angle) * kLength / 2);
            const s_point middle((i % kColumns - kColumns / 2 + 0.5) * kCellWidth,
                                 (i / kColumns - kMeasures / kColumns / 2 + 0.5) * kCellHeight);
            const auto a = AddPoint(middle - along);
            const auto b = AddPoint(middle + along);
            ktResultSettings settings;
            settings.name = KRName(L"d", std::to_wstring(i + 1));
            const ktMeasurementArguments arguments{document->GetResultManager(), document->GetBackgroundHandler(),
                                                   settings};
            const bool real = i % 2 == 1;
            std::optional<ktValue> value;
            if (!real)
                value = ktValue(L"sqrt(" + std::to_wstring(i + 2) + L")+" + std::to_wstring(i % 7), 0);
            auto measure = std::make_shared<ktDistanceMeasure>(
                arguments, std::initializer_list<std::weak_ptr<ktItem>>{a, b},
                real ? ktValueMode::Real : ktValueMode::Symbolic, value);
            document->GetItemSet()->Add(measure);
            const s_vector up = s_vector(-along.y, along.x).normalized();
            measure->DragAttachment(middle + KRReal(kRise) * up, 0);
            measures.push_back(measure);
        }
    }
    ~Figure()
    {
        measures.clear();
        document.reset();
    }

    std::shared_ptr<ktPoint> AddPoint(const s_point& at)
    {
        auto point = std::make_shared<ktPoint>(
            document->GetEngine()->AddPoint(SymScalar(at.x.value), SymScalar(at.y.value), false));
        document->GetItemSet()->Add(point);
        return point;
    }
};

Figure& TheFigure()
{
    static Figure* figure = [] {
        StartEngine();
        SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new ktBackgroundEvaluateCancel()));
        InitDefaultDisplayProperties();
        return new Figure;
    }();
    return *figure;
}

struct Canvas : rendering_benchmark::PaintSurface
{
    std::shared_ptr<ktValueBufferSet> buffers = std::make_shared<ktValueBufferSet>();
    ktDistanceMeasureImage image;
    std::vector<vnShapeRecorder> shapes;

    Canvas() : PaintSurface(s_point(0, 0)) {}
};

// One paint: a drawing context with the view's formula cache, every measure through its image
// with its hit shapes recorded, and a copy of them kept per item, as the view keeps them for
// picking.
void Paint(Canvas& canvas)
{
    vnDC dc(&canvas.smooth);
    dc.SetValueBuffers(canvas.buffers);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    canvas.shapes.clear();
    for (const auto& measure : TheFigure().measures)
    {
        dc.BeginRecording(kWholeItemTarget);
        canvas.image.Draw(&dc, &canvas.zoom, measure);
        dc.EndRecording();
        canvas.shapes.push_back(dc.recorder);
    }
}

void PaintDistances(benchmark::State& state)
{
    TheFigure();
    Canvas canvas;
    Paint(canvas);
    for (auto _ : state)
        Paint(canvas);
    state.counters["measures"] = kMeasures;
}
BENCHMARK(PaintDistances)->Unit(benchmark::kMillisecond);

// The same paint with every measure's symbol hidden, which draws the labels alone: what the
// dimension figures' lines and heads cost is the difference.
void PaintLabelsOnly(benchmark::State& state)
{
    for (const auto& measure : TheFigure().measures)
        measure->GetDisplayProperties().SetHideSymbol(true);
    Canvas canvas;
    Paint(canvas);
    for (auto _ : state)
        Paint(canvas);
    for (const auto& measure : TheFigure().measures)
        measure->GetDisplayProperties().SetHideSymbol(false);
    state.counters["measures"] = kMeasures;
}
BENCHMARK(PaintLabelsOnly)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    const int result = toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double paint = reporter.Time("PaintDistances");
        const double labels = reporter.Time("PaintLabelsOnly");
        if (paint > 0 && labels > 0)
            std::printf("%d distance measures: paint %.2f ms (goal 16.7 ms), of which the labels %.2f ms and the "
                        "dimension figures %.2f ms\n",
                        kMeasures, paint, labels, paint - labels);
        // The document and its workers go while the toolkit is up.
        delete &TheFigure();
    });
    return result;
}
