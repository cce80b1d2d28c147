// Speed of the curve-point steps in a drag frame: a figure of 200 points animated along a
// circle and 200 points held on an ellipse is re-solved by the constraint engine (the plan
// is kept; every step re-binds and recomputes) while the circle's radius is dragged, the
// animation parameters advance and the points on the ellipse are pulled off it, so that
// every frame projects each of them back. A frame must stay well under 16.7 ms.

#include "engine/constructions/ConstructionStepFactory.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kPointsPerCurve = 200;

struct CurveFigure
{
    constraint_engine engine;
    gbasic_circle* circle = nullptr;
    gellipse* conic = nullptr;
    std::vector<ganimation*> animations;
    std::vector<gpoint*> onConic;
};

void Build(CurveFigure& f)
{
    f.circle = new gbasic_circle(s_circle(0, 0, 5));
    f.circle->anchor_flags = anchor_flag::Fixed;
    f.engine.add(f.circle);
    gobject* circle = f.circle;
    auto* conic = f.conic = new gellipse(s_ellipse(s_point(20, 0), s_point(26, 0), s_point(20, 3), 0));
    conic->anchor_flags = anchor_flag::Fixed;
    f.engine.add(conic);
    for (int i = 0; i < kPointsPerCurve; ++i)
    {
        const double t = 2 * std::numbers::pi * i / kPointsPerCurve;
        auto* animated = new gpoint(s_point(5 * std::cos(t), 5 * std::sin(t)));
        animated->anchor_flags = 0;
        f.engine.add(animated);
        auto* animation = new ganimation(animated, circle, KRReal(t), KRReal(-10.0), KRReal(10.0));
        animation->SetParameterValue(KRReal(t));
        f.engine.add(animation);
        f.animations.push_back(animation);

        auto* held = new gpoint(s_point(20 + 6 * std::cos(t), 3 * std::sin(t)));
        held->anchor_flags = 0;
        f.engine.add(held);
        f.engine.add(new gon_curve(held, conic));
        f.onConic.push_back(held);
    }
}

void BM_CurvePointsDragFrame(benchmark::State& state)
{
    RegisterConstructionSteps();
    CurveFigure f;
    Build(f);
    if (f.engine.solve() != 0)
    {
        state.SkipWithError("the figure does not solve");
        return;
    }
    int frame = 0;
    for (auto _ : state)
    {
        const double shift = (frame++ % 2 == 0 ? 1e-2 : -1e-2);
        f.circle->set_radius(f.circle->radius() + KRReal(shift));
        for (ganimation* animation : f.animations)
            animation->SetParameterValue(animation->parameter() + KRReal(0.01));
        for (gpoint* p : f.onConic)
            p->set_point(p->point() + s_vector(shift, shift));
        benchmark::DoNotOptimize(f.engine.solve());
    }
    // The largest distance of a point from where its step should have put it: 0 when every
    // step ran in the last frame.
    double gap = 0.0;
    for (std::size_t i = 0; i < f.animations.size(); ++i)
    {
        const s_point want = f.circle->point_at_parameter(f.animations[i]->parameter());
        gap = std::max(gap, distance(want, f.animations[i]->first_end->point()).value);
    }
    for (gpoint* p : f.onConic)
        gap = std::max(gap, distance(p->point(), f.conic->foot_point(p->point())).value);
    state.counters["points"] = 2 * kPointsPerCurve;
    state.counters["max_gap"] = gap;
}
BENCHMARK(BM_CurvePointsDragFrame)->Unit(benchmark::kMillisecond);

} // namespace
