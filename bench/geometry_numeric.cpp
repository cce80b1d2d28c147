// Speed of the numeric geometry kernel's culling, clipping and mapping: drawing and hit
// testing run them for every segment, circle and point of a figure on each repaint. Each
// benchmark pass handles 10^6 inputs spread around and across the view region; the kernel's
// values themselves live in locals.

#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/NumericTransform.h"

#include "DeterministicNumbers.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kInputs = 1000000;

const s_region& ViewRegion()
{
    static const s_region region(KRReal(0), KRReal(0), KRReal(1), KRReal(1));
    return region;
}

std::vector<s_point_pair> Segments()
{
    // Coordinates in [-2, 3): about a third fall inside the region [0, 1] x [0, 1].
    DeterministicNumbers random;
    std::vector<s_point_pair> segments;
    segments.reserve(kInputs);
    for (int i = 0; i < kInputs; ++i) {
        const double x0 = random.Next(-2.0, 3.0);
        const double y0 = random.Next(-2.0, 3.0);
        const double x1 = random.Next(-2.0, 3.0);
        const double y1 = random.Next(-2.0, 3.0);
        segments.emplace_back(s_point(x0, y0), s_point(x1, y1));
    }
    return segments;
}

void BM_ClipSegment(benchmark::State& state)
{
    const std::vector<s_point_pair> segments = Segments();
    const s_region& region = ViewRegion();
    for (auto _ : state) {
        int accepted = 0;
        for (const s_point_pair& segment : segments) {
            bool flag = false;
            const s_point_pair clipped = clip_segment(segment, region, flag);
            accepted += flag;
            benchmark::DoNotOptimize(clipped);
        }
        benchmark::DoNotOptimize(accepted);
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_ClipSegment)->Unit(benchmark::kMillisecond);

void BM_RegionIntersectsSegment(benchmark::State& state)
{
    const std::vector<s_point_pair> segments = Segments();
    const s_region& region = ViewRegion();
    for (auto _ : state) {
        int meeting = 0;
        for (const s_point_pair& segment : segments)
            meeting += region.intersects_segment(segment.first, segment.second);
        benchmark::DoNotOptimize(meeting);
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_RegionIntersectsSegment)->Unit(benchmark::kMillisecond);

void BM_RegionIntersectsCircle(benchmark::State& state)
{
    DeterministicNumbers random;
    std::vector<s_circle> circles;
    circles.reserve(kInputs);
    for (int i = 0; i < kInputs; ++i) {
        const double x = random.Next(-2.0, 3.0);
        const double y = random.Next(-2.0, 3.0);
        circles.emplace_back(KRReal(x), KRReal(y), KRReal(0.05 + 0.4 * (random.Next(-2.0, 3.0) + 2.0)));
    }
    const s_region& region = ViewRegion();
    for (auto _ : state) {
        int meeting = 0;
        for (const s_circle& circle : circles)
            meeting += region.intersects_circle(circle);
        benchmark::DoNotOptimize(meeting);
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_RegionIntersectsCircle)->Unit(benchmark::kMillisecond);

void BM_TransformApplyToPoint(benchmark::State& state)
{
    DeterministicNumbers random;
    std::vector<s_point> points;
    points.reserve(kInputs);
    for (int i = 0; i < kInputs; ++i) {
        const double x = random.Next(-2.0, 3.0);
        points.emplace_back(x, random.Next(-2.0, 3.0));
    }
    // A view-like map: scale about a centre, then turn and shift.
    const transform map = translation_transform(s_vector(40, -25)) * rotation_transform(KRReal(0.3)) *
                          dilatation_about(KRReal(3.5), s_point(0.5, 0.5));
    for (auto _ : state) {
        for (const s_point& p : points) {
            const s_point image = map.apply_to_point(p);
            benchmark::DoNotOptimize(image);
        }
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_TransformApplyToPoint)->Unit(benchmark::kMillisecond);

} // namespace
