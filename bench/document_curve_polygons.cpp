// The polygon and N-gon items' costs that a user feels.
//
// A polygon with curved sides is sampled on every paint of it: BM_PolygonOutlineFourArcs
// takes the outline of a disc bounded by four quarter arcs of a circle of radius 2, with the
// view's pixel size as the argument in thousandths of a unit (25: a 20-unit-wide view 800
// pixels across; 5: the same view zoomed in five times). The goal is under 1 ms per call.
//
// BM_AddNgonHundredSides adds a regular 100-gon to a fresh document through the edit, as the
// N-gon tool does: the engine's vertices and sides with their items, the count and the
// draw-order moves. The goal is under 16.7 ms per edit.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/items/ktItem.h"
#include "document/items/ktPolygon.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/numeric/GraphTracing.h"

#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace
{
// Keeps every piece, as the polygon image's line cache does.
class CachingTarget : public GraphDrawTarget
{
public:
    explicit CachingTarget(double pixelSize) : pixelSize_(pixelSize) {}
    void DrawSegment(const s_point& start, const s_point& end, const KRReal&, const KRReal&) override
    {
        pieces.emplace_back(start, end);
    }
    KRReal GetPixelSize() override { return KRReal(pixelSize_); }
    s_region GetVisibleRegion() override { return s_region(KRReal(-10.0), KRReal(-10.0), KRReal(10.0), KRReal(10.0)); }

    std::vector<std::pair<s_point, s_point>> pieces;

private:
    double pixelSize_;
};

// A circle about the origin and four quarter arcs of it, each starting where the last ends;
// the polygon runs along all four.
struct ArcDisc
{
    ktDoc document;
    std::shared_ptr<ktItem> polygon;

    ArcDisc()
    {
        const auto centre = document.AddPoint(s_point(0, 0), KRReal(0.0));
        const auto rim = document.AddPoint(s_point(-2, 0), KRReal(0.0));
        const auto circle = document.AddCircle(centre, rim);
        std::vector<ktDoc::PolygonEdge> edges;
        std::weak_ptr<ktItem> first;
        std::weak_ptr<ktItem> start;
        for (int quarter = 0; quarter < 4; ++quarter)
        {
            std::weak_ptr<ktItem> end = quarter == 3 ? first : std::weak_ptr<ktItem>();
            const auto arc = document.AddArc(circle, KRReal(quarter * std::numbers::pi / 2),
                                             KRReal((quarter + 1) * std::numbers::pi / 2), false, start, end);
            if (quarter == 0)
                first = start;
            edges.push_back({start, end, arc, 1});
            start = end;
        }
        polygon = document.AddPolygon(edges, {}).lock();
    }
};

void BM_PolygonOutlineFourArcs(benchmark::State& state)
{
    StartDocumentEditsOnce();
    ArcDisc disc;
    auto* polygon = dynamic_cast<ktPolygon*>(disc.polygon.get());
    if (!polygon)
    {
        state.SkipWithError("the polygon was not made");
        return;
    }
    const double pixelSize = static_cast<double>(state.range(0)) / 1000.0;
    std::vector<s_point> outline;
    for (auto _ : state)
    {
        CachingTarget target(pixelSize);
        polygon->GetOutlinePoints(outline, target);
        benchmark::DoNotOptimize(outline.data());
    }
    state.counters["points"] = static_cast<double>(outline.size());
}

void BM_AddNgonHundredSides(benchmark::State& state)
{
    StartDocumentEditsOnce();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto document = std::make_unique<ktDoc>();
        const auto centre = document->AddPoint(s_point(0, 0), KRReal(0.0));
        const auto vertex = document->AddPoint(s_point(5, 0), KRReal(0.0));
        state.ResumeTiming();
        if (document->AddNgon(centre, vertex, 100).expired())
            state.SkipWithError("the N-gon was not made");
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(BM_PolygonOutlineFourArcs)->Arg(25)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddNgonHundredSides)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
