// Speed of planning a drawn figure of 100 objects (40 points, 30 segments, 30 circles given
// by centre and rim point) held by distance, angle and incidence constraints, through the
// vertex classes' own construction finders: planning from scratch, and per drag frame
// MoveToEnd plus re-solving (the frame budget is 16.7 ms). The steps registered for those
// two only count their runs, so their figures measure planning, not the numeric
// constructions.
//
// Then the same figure with the program's own steps: a drag frame moves a free point and
// re-branches and executes the plan (pick_branches + execute), against the reference
// constraint solver library solving the same figure from the positions before the frame, the
// moved point held (the figure and its stand-in circle step: HundredObjectFigure.h).
//
// Then the numeric steps themselves: a drag frame of a strip of 100 points, each at distance 1
// from the point before it and 1.5 from the one before that, re-branched and executed by its
// plan, against the reference constraint solver library solving the same figure from the
// positions before the frame. The ratio printed at the end must stay below 1.
//
// Last, two textbook figures resolved through the facade from scratch (plan, numeric and
// symbolic execution): a triangle from its sides with its incircle drawn by a perpendicular
// radius, and a cyclic quadrilateral from its four sides. Each resolve's budget is 5 ms;
// "failures" counts refused resolves.

#include "Comparison.h"
#include "HundredObjectFigure.h"

#include "engine/constructions/ConstructionStepFactory.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/Transformations.h"
#include "engine/testing/ScopedConstructionFactory.h"

#include <benchmark/benchmark.h>
// The library's header uses memset without including its header.
#include <cstring>
#include <slvs.h>

#include <algorithm>
#include <cmath>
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

struct FigureObjects
{
    std::vector<gpoint*> points;
    std::vector<gsegment*> segments;
    std::vector<gcircle*> circles;

    explicit FigureObjects(constraint_engine& engine)
    {
        for (int k = 0; k < shape::Points; ++k)
        {
            auto* p = new gpoint(shape::Start(k));
            engine.add(p);
            points.push_back(p);
        }
        for (int k = 0; k < shape::Segments; ++k)
        {
            auto* s = new gsegment(points[k], points[k + 1]);
            engine.add(s);
            segments.push_back(s);
        }
        for (int k = 0; k < shape::Circles; ++k)
        {
            auto* c = new gcircle(points[shape::CircleCentre(k)], points[shape::CircleRim(k)]);
            engine.add(c);
            circles.push_back(c);
        }
        for (int k = 0; k < shape::Distances; ++k)
            engine.add(new gdistance(points[2 * k], points[2 * k + 1], shape::DistanceValue));
        for (int k = 0; k < shape::Segments; ++k)
            if (shape::AngleAt(k))
                engine.add(new gangle(segments[k], segments[k + 1], 1.0));
        for (int k = 0; k < shape::Incidences; ++k)
            engine.add(new gincidence(points[30 + k], segments[shape::IncidentSegment(k)]));
    }
};

struct Figure
{
    CountingFactory factory;
    ScopedConstructionFactory registered{&factory};
    constraint_engine engine;
    FigureObjects objects{engine};
    std::vector<gpoint*>& points = objects.points;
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
        figure.engine.MoveToEnd(figure.points[k]);
        figure.engine.solve();
        k = (k + 7) % figure.points.size();
    }
    state.counters["unsolved"] = figure.engine.unsolved;
}
BENCHMARK(BM_DragFrameHundredObjectFigure)->Unit(benchmark::kMicrosecond);

// The strip: P0 and P1 given, P(k) at distance 1 from P(k-1) and 1.5 from P(k-2) for the
// 100 points after them, starting as a zig-zag that satisfies every constraint. A frame turns
// P1 a little about P0 (their distance stays 1), so the whole strip follows.
namespace strip {

constexpr int Steps = 100;
constexpr int Points = Steps + 2;
constexpr double Run = 0.75;
constexpr double Rise = 0.6614378277661477; // sqrt(1 - Run^2)
constexpr double Near = 1.0;
constexpr double Far = 1.5;

s_point Start(int k)
{
    return s_point(Run * k, (k % 2) * Rise);
}

s_point Driver(long frame)
{
    const double angle = std::atan2(Rise, Run) + 0.02 * std::sin(0.05 * static_cast<double>(frame));
    return s_point(std::cos(angle), std::sin(angle));
}

// Planned with the program's own steps (registered by StartEngine) and solved once.
struct Ours
{
    constraint_engine engine;
    std::vector<gpoint*> points;

    Ours()
    {
        for (int k = 0; k < Points; ++k)
        {
            auto* p = new gpoint(Start(k));
            p->anchor_flags = k < 2 ? anchor_flag::Fixed : 0;
            engine.add(p);
            points.push_back(p);
        }
        for (int k = 2; k < Points; ++k)
        {
            engine.add(new gdistance(points[k], points[k - 1], KRReal(Near)));
            engine.add(new gdistance(points[k], points[k - 2], KRReal(Far)));
        }
        engine.solve();
    }

    void Frame(long frame)
    {
        points[1]->set_point(Driver(frame));
        engine.plan_->pick_branches();
        engine.plan_->execute();
    }
};

// The same figure for the reference library: a workplane (group 1), P0 and P1 in group 1
// (given), the other points and all distances in group 2 (solved).
struct Reference : ReferenceSystem
{
    Reference()
    {
        for (int k = 0; k < Points; ++k)
            AddPoint(k, k < 2 ? 1 : 2, Start(k));
        for (int k = 2; k < Points; ++k)
        {
            AddConstraint(SLVS_C_PT_PT_DISTANCE, Near, PointEntity(k), PointEntity(k - 1), 0, 0);
            AddConstraint(SLVS_C_PT_PT_DISTANCE, Far, PointEntity(k), PointEntity(k - 2), 0, 0);
        }
        Hook();
    }

    bool Frame(long frame) { return SolveWith(1, Driver(frame)); }
};

} // namespace strip

// ---------------------------------------------------------------------------------------
// The 100-object figure with real steps.

namespace hundred {

using ::hundred::Dragged;
using ::hundred::HundredObjectReference;

struct Ours
{
    RealStepsFactory factory;
    ScopedConstructionFactory registered{&factory};
    constraint_engine engine;
    FigureObjects objects{engine};
    // The free point a frame moves: the first point whose step keeps it where it is.
    gpoint* dragged = nullptr;
    s_point start;

    Ours()
    {
        engine.solve();
        for (int k = 0; k < engine.plan_->Count() && !dragged; ++k)
            if (dynamic_cast<null_construction*>(engine.plan_->at(k)))
                dragged = dynamic_cast<gpoint*>(engine.plan_->at(k)->target().Get());
        start = dragged->point();
    }

    void Frame(long frame)
    {
        dragged->set_point(Dragged(start, frame));
        engine.plan_->pick_branches();
        engine.plan_->execute();
    }

    int Index(const gobject* point) const
    {
        return static_cast<int>(std::find(objects.points.begin(), objects.points.end(), point) - objects.points.begin());
    }

    // Steps whose target is not valid after the last frame.
    int InvalidTargets() const
    {
        int invalid = 0;
        for (int k = 0; k < engine.plan_->Count(); ++k)
            invalid += has_valid_value(engine.plan_->at(k)->target().Get()) ? 0 : 1;
        return invalid;
    }
};

struct Reference : HundredObjectReference
{
    explicit Reference(const Ours& solved)
        : HundredObjectReference(solved.objects, solved.Index(solved.dragged), solved.start)
    {
    }
};

} // namespace hundred

void BM_DragFrameHundredObjectSteps_Ours(benchmark::State& state)
{
    hundred::Ours figure;
    long frame = 0;
    for (auto _ : state)
        figure.Frame(++frame);
    state.counters["steps"] = figure.engine.plan_->Count();
    state.counters["unsolved"] = figure.engine.unsolved;
    state.counters["invalid"] = figure.InvalidTargets();
}
BENCHMARK(BM_DragFrameHundredObjectSteps_Ours)
    ->Name("DragFrameHundredObjectSteps/ours")
    ->Unit(benchmark::kMicrosecond);

void BM_DragFrameHundredObjectSteps_Reference(benchmark::State& state)
{
    hundred::Ours solved;
    hundred::Reference figure(solved);
    long frame = 0;
    long failures = 0;
    for (auto _ : state)
        failures += figure.Frame(++frame) ? 0 : 1;
    state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_DragFrameHundredObjectSteps_Reference)
    ->Name("DragFrameHundredObjectSteps/reference")
    ->Unit(benchmark::kMicrosecond);

void BM_DragFrameHundredCircSteps_Ours(benchmark::State& state)
{
    strip::Ours figure;
    long frame = 0;
    for (auto _ : state)
        figure.Frame(++frame);
    state.counters["steps"] = figure.engine.plan_->Count();
    state.counters["unsolved"] = figure.engine.unsolved;
    state.counters["last_valid"] = (figure.points.back()->plan_flags & plan_flag::Changed) != 0;
}
BENCHMARK(BM_DragFrameHundredCircSteps_Ours)->Name("DragFrameHundredCircSteps/ours")->Unit(benchmark::kMicrosecond);

void BM_DragFrameHundredCircSteps_Reference(benchmark::State& state)
{
    strip::Reference figure;
    long frame = 0;
    long failures = 0;
    for (auto _ : state)
        failures += figure.Frame(++frame) ? 0 : 1;
    state.counters["failures"] = static_cast<double>(failures);
    // Both solvers, driven through the same frames, must agree on the strip.
    strip::Ours ours;
    for (long k = 1; k <= frame; ++k)
        ours.Frame(k);
    double gap = 0;
    for (int k = 0; k < strip::Points; ++k)
    {
        gap = std::max(gap, std::fabs(figure.X(k).val - ours.points[k]->point().x.value));
        gap = std::max(gap, std::fabs(figure.Y(k).val - ours.points[k]->point().y.value));
    }
    state.counters["max_gap"] = gap;
}
BENCHMARK(BM_DragFrameHundredCircSteps_Reference)
    ->Name("DragFrameHundredCircSteps/reference")
    ->Unit(benchmark::kMicrosecond);

// The incircle of the triangle 5, 6, 7: T on AB, IT perpendicular to AB, the circle about I
// through T touching BC and CA.
void BuildIncircleFigure(Corvane& f)
{
    const auto point = [&f](double x, double y) { return f.AddPoint(SymScalar(x), SymScalar(y), true); };
    const KRGObject a = point(-0.07, 0.01), b = point(7.07, 0.08), c = point(4.19, 4.17);
    const KRGObject ab = f.AddSegment(a, b, true), bc = f.AddSegment(b, c, true), ca = f.AddSegment(c, a, true);
    f.AddDistance(b, c, SymScalar(5));
    f.AddDistance(c, a, SymScalar(6));
    f.AddDistance(a, b, SymScalar(7));
    const KRGObject i = point(3.86, 1.64), t = point(4.00, 0.14);
    const KRGObject circle = f.AddCircle(i, t, false);
    f.AddIncidence(t, ab);
    f.AddPerpendicularConstraint(f.AddSegment(i, t, true), ab);
    f.AddTangency(circle, bc);
    f.AddTangency(circle, ca);
}

// The quadrilateral of sides 4, 5, 6, 7 inscribed in a circle.
void BuildCyclicQuadrilateralFigure(Corvane& f)
{
    const auto point = [&f](double x, double y) { return f.AddPoint(SymScalar(x), SymScalar(y), true); };
    const KRGObject corners[] = {point(-2.2, -3.3), point(1.6, -3.6), point(3.9, 0.9), point(-2.7, 2.9)};
    const double sides[] = {4, 5, 6, 7};
    for (int k = 0; k < 4; ++k)
    {
        f.AddSegment(corners[k], corners[(k + 1) % 4], true);
        f.AddDistance(corners[k], corners[(k + 1) % 4], SymScalar(sides[k]));
    }
    const KRGObject circle = f.AddCircle(point(0.1, 0.0), corners[0], false);
    for (int k = 1; k < 4; ++k)
        f.AddIncidence(corners[k], circle);
}

void ResolveTextbookFigure(benchmark::State& state, void (*build)(Corvane&))
{
    Corvane facade;
    build(facade);
    long failures = 0;
    for (auto _ : state)
        // Planned afresh each time, as after an edit.
        failures += facade.ResolveConstraints(false) == 0 ? 0 : 1;
    state.counters["failures"] = static_cast<double>(failures);
}

void BM_ResolveIncircleFigure(benchmark::State& state)
{
    ResolveTextbookFigure(state, BuildIncircleFigure);
}
BENCHMARK(BM_ResolveIncircleFigure)->Unit(benchmark::kMicrosecond);

void BM_ResolveCyclicQuadrilateralFigure(benchmark::State& state)
{
    ResolveTextbookFigure(state, BuildCyclicQuadrilateralFigure);
}
BENCHMARK(BM_ResolveCyclicQuadrilateralFigure)->Unit(benchmark::kMicrosecond);

} // namespace

COMPARISON_MAIN()
