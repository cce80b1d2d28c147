// Speed of the conic queries that picking and painting run for every conic of a figure:
// the rectangle test (a small rectangle around the cursor when picking, the whole view when
// painting), the segment test (a short segment when picking, the view's edges when
// painting), and the bounding region of a conic vertex. Each runs over 10^5 conics, a mix
// of ellipses, hyperbolas, parabolas and typed equations of either sign; inputs are filled
// once into static storage and the timed loops do not allocate.

#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/solver/ConicVertices.h"

#include "DeterministicNumbers.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kConics = 100000;

const std::vector<s_ellipse>& Conics()
{
    static const std::vector<s_ellipse> conics = [] {
        std::vector<s_ellipse> made;
        made.reserve(kConics);
        DeterministicNumbers random;
        for (int i = 0; i < kConics; ++i)
        {
            const s_point centre(random.Next(-10, 10), random.Next(-10, 10));
            const s_vector axis(random.Next(-3, 3), random.Next(-3, 3));
            const s_point other = centre + random.Next(0.2, 2) * axis.left_normal();
            switch (i % 4)
            {
            case 0:
                made.emplace_back(centre, centre + axis, other, kind_ellipse);
                break;
            case 1:
                made.emplace_back(centre, centre + axis, other, kind_hyperbola);
                break;
            case 2:
                made.emplace_back(centre + axis, centre);
                break;
            default: {
                // A typed circle, negated every other time.
                const double sign = (i / 4) % 2 ? -1.0 : 1.0;
                const double r = random.Next(0.5, 4);
                made.emplace_back(sign, sign, 0.0, -sign * centre.x.value, -sign * centre.y.value,
                                  sign * (centre.x.value * centre.x.value + centre.y.value * centre.y.value - r * r));
                break;
            }
            }
        }
        return made;
    }();
    return conics;
}

const std::vector<quadratic_form>& Forms()
{
    static const std::vector<quadratic_form> forms = [] {
        std::vector<quadratic_form> made(Conics().size());
        for (std::size_t i = 0; i < made.size(); ++i)
            Conics()[i].get_quadratic_form(made[i]);
        return made;
    }();
    return forms;
}

void BM_MeetsConicPick(benchmark::State& state)
{
    const auto& conics = Conics();
    DeterministicNumbers random;
    std::vector<s_region> picks;
    for (int i = 0; i < kConics; ++i)
    {
        const double x = random.Next(-12, 12);
        const double y = random.Next(-12, 12);
        picks.emplace_back(KRReal(x - 0.05), KRReal(y - 0.05), KRReal(x + 0.05), KRReal(y + 0.05));
    }
    for (auto _ : state)
    {
        int hits = 0;
        for (int i = 0; i < kConics; ++i)
            hits += picks[i].meets_conic(conics[i]) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kConics);
}
BENCHMARK(BM_MeetsConicPick)->Unit(benchmark::kMillisecond);

void BM_MeetsConicPaint(benchmark::State& state)
{
    const auto& conics = Conics();
    const s_region view(KRReal(-8.0), KRReal(-6.0), KRReal(8.0), KRReal(6.0));
    for (auto _ : state)
    {
        int hits = 0;
        for (const s_ellipse& conic : conics)
            hits += view.meets_conic(conic) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kConics);
}
BENCHMARK(BM_MeetsConicPaint)->Unit(benchmark::kMillisecond);

void BM_SegmentConicIntersectionsPick(benchmark::State& state)
{
    const auto& forms = Forms();
    DeterministicNumbers random;
    std::vector<s_point_pair> segments;
    for (int i = 0; i < kConics; ++i)
    {
        const double x = random.Next(-12, 12);
        const double y = random.Next(-12, 12);
        segments.emplace_back(KRReal(x), KRReal(y), KRReal(x + 0.1), KRReal(y + 0.03));
    }
    for (auto _ : state)
    {
        int points = 0;
        for (int i = 0; i < kConics; ++i)
        {
            s_point first, second;
            points += segment_conic_intersections(segments[i].first, segments[i].second, forms[i], first, second);
            benchmark::DoNotOptimize(first);
        }
        benchmark::DoNotOptimize(points);
    }
    state.SetItemsProcessed(state.iterations() * kConics);
}
BENCHMARK(BM_SegmentConicIntersectionsPick)->Unit(benchmark::kMillisecond);

// The four edges of the view against every conic.
void BM_SegmentConicIntersectionsPaint(benchmark::State& state)
{
    const auto& forms = Forms();
    const s_point corners[4] = {s_point(-8, 6), s_point(8, 6), s_point(8, -6), s_point(-8, -6)};
    for (auto _ : state)
    {
        int points = 0;
        for (const quadratic_form& form : forms)
            for (int k = 0; k < 4; ++k)
            {
                s_point first, second;
                points += segment_conic_intersections(corners[k], corners[(k + 1) % 4], form, first, second);
                benchmark::DoNotOptimize(first);
            }
        benchmark::DoNotOptimize(points);
    }
    state.SetItemsProcessed(state.iterations() * kConics);
}
BENCHMARK(BM_SegmentConicIntersectionsPaint)->Unit(benchmark::kMillisecond);

void BM_EllipseBoundingRegion(benchmark::State& state)
{
    static const std::vector<KRGObject> vertices = [] {
        std::vector<KRGObject> made;
        made.reserve(kConics);
        for (const s_ellipse& conic : Conics())
            made.emplace_back(new gellipse(conic));
        return made;
    }();
    for (auto _ : state)
    {
        int bounded = 0;
        for (const KRGObject& vertex : vertices)
        {
            s_region region;
            bounded += vertex->bounding_region(region) ? 1 : 0;
            benchmark::DoNotOptimize(region);
        }
        benchmark::DoNotOptimize(bounded);
    }
    state.SetItemsProcessed(state.iterations() * kConics);
}
BENCHMARK(BM_EllipseBoundingRegion)->Unit(benchmark::kMillisecond);

} // namespace
