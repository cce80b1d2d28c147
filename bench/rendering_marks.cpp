// A congruence group of 200 segments painted as the view paints it: each member found through
// the document's item lookup, its visibility checked, and its ticks drawn across its midpoint,
// on a real document with a real view transform. Goal: a paint under 5 ms.

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/items/ktCongruence.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/Engine.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktCongruenceImage.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "RenderingBenchmark.h"
#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using rendering_benchmark::kHeight;
using rendering_benchmark::kWidth;
constexpr int kSegments = 200;
constexpr int kColumns = 20;
// In world units at 48 pixels each: cells of 80 x 120 pixels, segments 60 pixels long.
constexpr double kCellWidth = 80.0 / 48;
constexpr double kCellHeight = 120.0 / 48;
constexpr double kHalfLength = 30.0 / 48;

struct Figure
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    std::shared_ptr<ktDoc::ItemLookup> lookup;
    std::shared_ptr<ktItem> group;

    Figure()
    {
        std::shared_ptr<ktItem> previous;
        for (int i = 0; i < kSegments; ++i)
        {
            const s_point centre((i % kColumns - kColumns / 2 + 0.5) * kCellWidth,
                                 (i / kColumns - kSegments / kColumns / 2 + 0.5) * kCellHeight);
            // Level, upright and slanted in turn.
            const s_vector half = i % 3 == 0 ? s_vector(kHalfLength, 0)
                                  : i % 3 == 1 ? s_vector(0, kHalfLength)
                                               : s_vector(kHalfLength * 0.6, kHalfLength * 0.8);
            const auto a = document->AddPoint(centre - half, KRReal(0.0));
            const auto b = document->AddPoint(centre + half, KRReal(0.0));
            const auto segment = document->AddLineSegment(a, b).lock();
            if (previous)
                group = document->AddCongruenceConstraint(previous, segment, true).lock();
            previous = segment;
        }
        lookup = document->CreateItemLookup();
    }
    ~Figure()
    {
        lookup.reset();
        group.reset();
        document.reset();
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

void PaintCongruenceGroup(benchmark::State& state)
{
    Figure& figure = TheFigure();
    rendering_benchmark::PaintSurface canvas(s_point(0, 0));
    canvas.zoom.SetVisibleRegion(wxRect(0, 0, kWidth, kHeight));
    ktCongruenceConstraintImage image;
    const auto paint = [&] {
        vnDC dc(&canvas.smooth);
        dc.clipRect = wxRect(0, 0, kWidth, kHeight);
        dc.BeginRecording(kWholeItemTarget);
        image.DrawWithContext(&dc, &canvas.zoom, figure.group, figure.lookup.get());
        dc.EndRecording();
    };
    paint();
    for (auto _ : state)
        paint();
    state.counters["segments"] = kSegments;
}
BENCHMARK(PaintCongruenceGroup)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    const int result = toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double paint = reporter.Time("PaintCongruenceGroup");
        std::vector<KRGObject> members;
        if (const auto group = std::dynamic_pointer_cast<ktCongruenceConstraint>(TheFigure().group))
            group->CollectObjects(members, false);
        if (paint > 0)
            std::printf("a congruence group of %zu segments: paint %.3f ms (goal 5 ms)\n", members.size(), paint);
        // The document and its workers go while the toolkit is up.
        delete &TheFigure();
    });
    return result;
}
