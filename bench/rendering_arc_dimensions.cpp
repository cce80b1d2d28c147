// Arc-length and radius dimensions painted as the view paints them, on a real document with a
// real view transform. One arc-length annotation along an arc of an ellipse: its dimension is
// the curve offset from the arc, sampled afresh at every paint (goal: under 1 ms). Then 200
// circles each with a radius measure (half their labels inside the circle, half outside; a
// label as wide as these does not fit on a radius of 36 pixels, so each gets its leader to
// the rim; numeric values, made afresh at every paint), painted whole (goal: under 16.7 ms,
// one frame at 60 Hz).

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktCircleRadius.h"
#include "document/model/ktDoc.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/Engine.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnShapeRecorder.h"
#include "ui/rendering/ktArcDistanceImage.h"
#include "ui/rendering/ktCircleRadiusImage.h"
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
#include <string>
#include <vector>

namespace
{
using rendering_benchmark::kHeight;
using rendering_benchmark::kWidth;
constexpr int kCircles = 200;
constexpr int kColumns = 20;
// In world units at 48 pixels each: cells of 80 x 120 pixels, circles of radius 36 pixels.
constexpr double kCellWidth = 80.0 / 48;
constexpr double kCellHeight = 120.0 / 48;
constexpr double kRadius = 36.0 / 48;

struct Figure
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    std::shared_ptr<ktItem> arcLength;
    std::vector<std::shared_ptr<ktItem>> radii;

    Figure()
    {
        // The ellipse x^2 / 6.25 + y^2 / 4 = 1 and its quarter in the first quadrant, the label
        // half a unit outside it.
        const auto ellipse = document->AddEllipse(Point(s_point(-1.5, 0)), Point(s_point(1.5, 0)),
                                                  Point(s_point(2.5, 0))).lock();
        std::weak_ptr<ktItem> start, end;
        const auto arc =
            document->AddArc(ellipse, KRReal(0.0), KRReal(std::numbers::pi / 2), false, start, end).lock();
        arcLength = document->AddArcDistanceAnnotation(arc, KRMUIObject(std::wstring(L"s"))).lock();
        std::dynamic_pointer_cast<ktAttachedItem>(arcLength)->DragAttachment(s_point(2.25, 1.8), 0);
        for (int i = 0; i < kCircles; ++i)
        {
            const s_point centre((i % kColumns - kColumns / 2 + 0.5) * kCellWidth,
                                 (i / kColumns - kCircles / kColumns / 2 + 0.5) * kCellHeight);
            const auto circle = document->AddCircle(Point(centre), Point(centre + s_vector(kRadius, 0))).lock();
            const auto measure =
                document
                    ->AddCircleRadiusMeasure(circle, ktValueMode::Real, nullptr, nullptr, false)
                    .lock();
            // Two in four with the label a third of the way out on the radius, the others
            // outside the circle.
            std::dynamic_pointer_cast<ktAttachedItem>(measure)->DragAttachment(centre + s_vector(i % 4 < 2 ? kRadius / 3 : 1.4 * kRadius, 0.1), 0);
            radii.push_back(measure);
        }
        document->ResolveConstraints();
    }
    ~Figure()
    {
        radii.clear();
        arcLength.reset();
        document.reset();
    }
    std::shared_ptr<ktItem> Point(const s_point& at) { return document->AddPoint(at, KRReal(0.0)).lock(); }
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
    ktArcDistanceAnnotationImage arcImage;
    ktCircleRadiusMeasureImage radiusImage;

    Canvas() : PaintSurface(s_point(0, 0))
    {
        // The region as the view keeps it, after centring.
        zoom.SetVisibleRegion(wxRect(0, 0, kWidth, kHeight));
    }
};

template <class Items>
void Paint(Canvas& canvas, ktItemImage& image, const Items& items)
{
    vnDC dc(&canvas.smooth);
    dc.SetValueBuffers(canvas.buffers);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    rendering_benchmark::DrawRecorded(dc, image, canvas.zoom, items);
}

void PaintArcLengthAlongACurve(benchmark::State& state)
{
    Canvas canvas;
    const std::vector<std::shared_ptr<ktItem>> one{TheFigure().arcLength};
    Paint(canvas, canvas.arcImage, one);
    for (auto _ : state)
        Paint(canvas, canvas.arcImage, one);
}
BENCHMARK(PaintArcLengthAlongACurve)->Unit(benchmark::kMillisecond);

// The same paint with the symbol hidden, which draws the label alone: what the offset curve,
// its extension lines and heads cost is the difference.
void PaintArcLengthLabelOnly(benchmark::State& state)
{
    ktItem& item = *TheFigure().arcLength;
    item.GetDisplayProperties().SetHideSymbol(true);
    Canvas canvas;
    const std::vector<std::shared_ptr<ktItem>> one{TheFigure().arcLength};
    Paint(canvas, canvas.arcImage, one);
    for (auto _ : state)
        Paint(canvas, canvas.arcImage, one);
    item.GetDisplayProperties().SetHideSymbol(false);
}
BENCHMARK(PaintArcLengthLabelOnly)->Unit(benchmark::kMillisecond);

void PaintCircleRadii(benchmark::State& state)
{
    Canvas canvas;
    Paint(canvas, canvas.radiusImage, TheFigure().radii);
    for (auto _ : state)
        Paint(canvas, canvas.radiusImage, TheFigure().radii);
    state.counters["measures"] = kCircles;
}
BENCHMARK(PaintCircleRadii)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    const int result = toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double arc = reporter.Time("PaintArcLengthAlongACurve");
        const double label = reporter.Time("PaintArcLengthLabelOnly");
        const double radii = reporter.Time("PaintCircleRadii");
        if (arc > 0 && label > 0 && radii > 0)
            std::printf("one arc-length dimension along a curve: %.3f ms (goal 1 ms), of which the label %.3f ms; "
                        "%d radius measures: %.2f ms (goal 16.7 ms)\n",
                        arc, label, kCircles, radii);
        // The document and its workers go while the toolkit is up.
        delete &TheFigure();
    });
    return result;
}
