// Speed of planning a drawn figure of 100 objects (40 points, 30 segments, 30 circles given
// by centre and rim point) held by distance, angle and incidence constraints, through the
// vertex classes' own construction finders: planning from scratch, and per drag frame
// prepare_drag plus re-solving (the frame budget is 16.7 ms). The registered steps only
// count their runs, so the figures measure planning, not the numeric constructions.

#include "engine/core/Registration.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/Transformations.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class CountingStep : public construction
{
public:
    CountingStep(gobject* target, long* runs) : target_(target), runs_(runs) {}
    void compute() override { ++*runs_; }
    KRGObject target() const override { return target_; }

private:
    KRGObject target_;
    long* runs_;
};

class CountingFactory : public construction_factory
{
public:
    long runs = 0;

    construction* make_translation_v(gobject*, gtranslation* t) override { return Step(t); }
    construction* make_reflection_l(gobject*, greflection* r) override { return Step(r); }
    construction* make_reflection_p_p(gobject*, gobject*, greflection* r) override { return Step(r); }
    construction* make_central_transform_p(gobject*, gcentral_transform* t) override { return Step(t); }
    construction* make_c_d(gobject* t, edge*) override { return Step(t); }
    construction* make_c_radius(gobject* t, edge*) override { return Step(t); }
    construction* make_c_concentric(gobject* t, edge*) override { return Step(t); }
    construction* make_c_d_d(gobject* t, edge*, edge*, edge*) override { return Step(t); }
    construction* make_c_d_d_free_radius(gobject* t, edge*, edge*) override { return Step(t); }
    construction* make_c_d_radius(gobject* t, edge*, edge*) override { return Step(t); }
    construction* make_c_d_d_d(gobject* t, edge*, edge*, edge*) override { return Step(t); }
    construction* make_c_concentric_d(gobject* t, edge*, edge*) override { return Step(t); }
    construction* make_c_concentric_radius(gobject* t, edge*, edge*) override { return Step(t); }
    construction* make_l_d(gobject* t, edge*) override { return Step(t); }
    construction* make_l_a(gobject* t, edge*) override { return Step(t); }
    construction* make_l_parallel_d(gobject* t, edge*) override { return Step(t); }
    construction* make_l_d_d(gobject* t, edge*, edge*) override { return Step(t); }
    construction* make_l_a_d(gobject* t, edge*, edge*) override { return Step(t); }

private:
    construction* Step(gobject* target) { return new CountingStep(target, &runs); }
};

struct Figure
{
    CountingFactory factory;
    constraint_engine engine;
    std::vector<gpoint*> points;

    Figure()
    {
        Registration<construction_factory>::Set(&factory);
        for (int k = 0; k < 40; ++k)
        {
            auto* p = new gpoint(s_point(k % 8 * 3.0, k / 8 * 2.0 + (k % 3) * 0.25));
            engine.add(p);
            points.push_back(p);
        }
        std::vector<gsegment*> segments;
        for (int k = 0; k < 30; ++k)
        {
            auto* s = new gsegment(points[k], points[k + 1]);
            engine.add(s);
            segments.push_back(s);
        }
        for (int k = 0; k < 30; ++k)
            engine.add(new gcircle(points[k + 2], points[(k * 7 + 5) % 40]));
        for (int k = 0; k < 20; ++k)
            engine.add(new gdistance(points[2 * k], points[2 * k + 1], 2.0));
        for (int k = 0; k + 3 < 30; k += 3)
            engine.add(new gangle(segments[k], segments[k + 1], 1.0));
        for (int k = 0; k < 10; ++k)
            engine.add(new gincidence(points[30 + k], segments[3 * k]));
    }
    ~Figure() { Registration<construction_factory>::Set(nullptr); }
};

void BM_PlanHundredObjectFigure(benchmark::State& state)
{
    Figure figure;
    for (auto _ : state)
    {
        const int unsolved = figure.engine.plan(true);
        benchmark::DoNotOptimize(unsolved);
    }
    state.counters["steps"] = figure.engine.plan_->Count();
    state.counters["unsolved"] = figure.engine.unsolved;
}
BENCHMARK(BM_PlanHundredObjectFigure)->Unit(benchmark::kMicrosecond);

void BM_DragFrameHundredObjectFigure(benchmark::State& state)
{
    Figure figure;
    figure.engine.solve();
    std::size_t k = 0;
    for (auto _ : state)
    {
        figure.engine.prepare_drag(figure.points[k]);
        figure.engine.solve();
        k = (k + 7) % figure.points.size();
    }
    state.counters["unsolved"] = figure.engine.unsolved;
}
BENCHMARK(BM_DragFrameHundredObjectFigure)->Unit(benchmark::kMicrosecond);

} // namespace
