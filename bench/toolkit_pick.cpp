// Picking in pixel space: a pick runs on every mouse move over a figure of thousands of
// shapes, so each test must be cheap (goal: 100,000 segment tests in under 2 ms). Each
// benchmark tests 100,000 random picks of 5 x 5 pixels against random shapes in a
// 2000 x 2000 view; the polygon has 200 vertices.

#include "ui/toolkit/RealGeometry.h"

#include "DeterministicNumbers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int kPicks = 100000;

struct Pick
{
    wxRect rect;
    wxPoint a, b, c;
};

std::vector<Pick> Picks()
{
    DeterministicNumbers random;
    std::vector<Pick> picks(kPicks);
    for (Pick& pick : picks)
    {
        pick.rect = wxRect(random.NextIndex(2000), random.NextIndex(2000), 5, 5);
        pick.a = wxPoint(random.NextIndex(2000), random.NextIndex(2000));
        pick.b = wxPoint(random.NextIndex(2000), random.NextIndex(2000));
        pick.c = wxPoint(random.NextIndex(2000), random.NextIndex(2000));
    }
    return picks;
}

template <class Test>
void RunPicks(benchmark::State& state, Test test)
{
    const std::vector<Pick> picks = Picks();
    for (auto _ : state)
    {
        int hits = 0;
        for (const Pick& p : picks)
            hits += test(p);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kPicks);
}

void SegmentPicks(benchmark::State& state)
{
    RunPicks(state, [](const Pick& p) { return SegmentIntersectsRect(p.rect, p.a.x, p.a.y, p.b.x, p.b.y); });
}
BENCHMARK(SegmentPicks)->Unit(benchmark::kMicrosecond);

void ArcPicks(benchmark::State& state)
{
    RunPicks(state, [](const Pick& p) { return ArcIntersectsRect(p.rect, p.a, p.b, p.c); });
}
BENCHMARK(ArcPicks)->Unit(benchmark::kMicrosecond);

void PolygonPicks(benchmark::State& state)
{
    wxRealPolygon polygon;
    for (int i = 0; i < 200; ++i)
    {
        const double angle = i * 2 * 3.141592653589793 / 200;
        const double radius = i % 2 ? 900 : 600;
        polygon.AddPoint(wxRealPoint(1000 + radius * std::cos(angle), 1000 + radius * std::sin(angle)));
    }
    polygon.Close();
    RunPicks(state, [&polygon](const Pick& p) { return polygon.Contains(wxRealPoint(p.a.x, p.a.y)); });
}
BENCHMARK(PolygonPicks)->Unit(benchmark::kMicrosecond);
} // namespace
