// Speed of the regular-polygon and curve-approximation steps in a drag frame. A regular
// 100-gon is fixed by two of its vertex points and carries a point at every vertex; one of
// the two given vertices is dragged, and the plan re-binds and recomputes the polygon and all
// 100 vertex points. A 200-sample approximation of a circle is fixed by its first and last
// samples; the last one moves along the circle, so that every frame re-parametrises the
// approximation and places the other samples. A frame must stay well under 16.7 ms.

#include "engine/constructions/CurveApproximationSteps.h"
#include "engine/constructions/NgonSteps.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/PolygonVertices.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kVertices = 100;
constexpr int kSamples = 200;

// Owns the graph objects (counted) and the plan; edges go before the objects they join.
struct Frame
{
    std::vector<KRGObject> objects;
    construction_list plan;

    Frame() = default;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame()
    {
        while (!objects.empty())
            objects.pop_back();
    }

    template <class T>
    T* Keep(T* object)
    {
        objects.emplace_back(object);
        return object;
    }
    // The plan's steps are added at the front: add them in reverse order of execution.
    void Run()
    {
        plan.pick_branches();
        plan.execute();
    }
};

s_point OnCircle(double radius, double t) { return s_point(radius * std::cos(t), radius * std::sin(t)); }

void BM_PolygonDraggedByOneVertex(benchmark::State& state)
{
    Frame f;
    auto* centre = f.Keep(new gpoint(s_point(0, 0)));
    auto* vertex0 = f.Keep(new gpoint(s_point(1, 0)));
    auto* ngon = f.Keep(new gngon(centre, vertex0, kVertices));
    auto* first = f.Keep(new gpoint(OnCircle(10, 0)));
    auto* second = f.Keep(new gpoint(OnCircle(10, -2 * std::numbers::pi / kVertices)));
    auto* firstEdge = f.Keep(new gngon_point(first, ngon, 0));
    auto* secondEdge = f.Keep(new gngon_point(second, ngon, 1));
    for (int k = kVertices - 1; k >= 0; --k)
    {
        auto* corner = f.Keep(new gpoint(s_point(0, 0)));
        f.plan.prepend(new construct_c_ngon_special_point(corner, f.Keep(new gngon_point(corner, ngon, k))));
    }
    f.plan.prepend(new construct_ngon_p_p(ngon, firstEdge, secondEdge));
    int frame = 0;
    for (auto _ : state)
    {
        const double shift = (frame++ % 2 == 0 ? 1e-2 : -1e-2);
        second->set_point(second->point() + s_vector(shift, shift));
        f.Run();
        benchmark::DoNotOptimize(centre->point());
    }
}
BENCHMARK(BM_PolygonDraggedByOneVertex)->Unit(benchmark::kMicrosecond);

void BM_ApproximationReparametrised(benchmark::State& state)
{
    Frame f;
    auto* centre = f.Keep(new gpoint(s_point(0, 0)));
    auto* through = f.Keep(new gpoint(s_point(5, 0)));
    auto* circle = f.Keep(new gcircle(centre, through));
    auto* approximation = f.Keep(new gcurve_approximation(circle, kSamples, false, false));
    auto* first = f.Keep(new gpoint(OnCircle(5, 0.1)));
    auto* last = f.Keep(new gpoint(OnCircle(5, 3.0)));
    auto* firstEdge = f.Keep(new gcurve_approximation_point(first, approximation, 0));
    auto* lastEdge = f.Keep(new gcurve_approximation_point(last, approximation, -1));
    for (int i = kSamples - 1; i >= 1; --i)
    {
        auto* sample = f.Keep(new gpoint(s_point(0, 0)));
        f.plan.prepend(
            new construct_c_curve_approximation_point(sample, f.Keep(new gcurve_approximation_point(sample, approximation, i))));
    }
    f.plan.prepend(new construct_curve_approximation_p_p(approximation, firstEdge, lastEdge));
    double t = 3.0;
    int frame = 0;
    for (auto _ : state)
    {
        t += (frame++ % 2 == 0 ? 1e-2 : -1e-2);
        last->set_point(OnCircle(5, t));
        f.Run();
        benchmark::DoNotOptimize(approximation->end_parameter());
    }
}
BENCHMARK(BM_ApproximationReparametrised)->Unit(benchmark::kMicrosecond);

} // namespace
