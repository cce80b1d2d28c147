// Speed of a drag frame of the hundred-object figure (HundredObjectFigure.h) built through the
// engine facade: its points, segments and vectors are the symbolic twins the facade adds, its
// circles and constraints enter the facade's solver directly (their facade adders come
// later). A frame moves a free point, requeues it and resolves through the facade, which
// updates the variables, plans afresh and executes the plan with the symbolic context
// refreshed; the budget is 16.7 ms. Against it, the reference constraint solver library
// solves the same figure from the positions before the frame, the moved point held. The
// ratio printed at the end must stay at or below 1.
//
// The drag-selection frame moves the same point the document's way, as a selected object
// dragged by the facade (a trial in which it counts as known), then resolves; its budget and
// its reference are the same.
//
// Until the symbolic construction finders exist the twins plan through their graph classes'
// finders, so a frame computes numeric steps only; the symbolic resolve is timed once they do.

#include "Comparison.h"
#include "HundredObjectFigure.h"

#include "engine/facade/Corvane.h"
#include "engine/solver/CircVertices.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/ScopedConstructionFactory.h"

#include <benchmark/benchmark.h>
// The library's header uses memset without including its header.
#include <cstring>
#include <slvs.h>

#include <algorithm>
#include <vector>

namespace
{

struct FacadeFigure
{
    RealStepsFactory factory;
    ScopedConstructionFactory registered{&factory};
    Corvane facade;
    std::vector<KRGObject> points;
    std::vector<KRGObject> segments;
    std::vector<KRGObject> circles;
    // The free point a frame moves: the first point whose step keeps it where it is.
    KRGObject dragged;
    int draggedIndex = -1;
    s_point start;

    FacadeFigure()
    {
        for (int k = 0; k < shape::Points; ++k)
        {
            const s_point p = shape::Start(k);
            points.push_back(facade.AddPoint(SymScalar(p.x), SymScalar(p.y), true));
        }
        for (int k = 0; k < shape::Segments; ++k)
            segments.push_back(facade.AddSegment(points[k], points[k + 1], true));
        constraint_engine& solver = facade.Solver();
        for (int k = 0; k < shape::Circles; ++k)
        {
            circles.emplace_back(
                new gcircle(points[shape::CircleCentre(k)].Get(), points[shape::CircleRim(k)].Get()));
            solver.add(circles.back().Get());
        }
        for (int k = 0; k < shape::Distances; ++k)
            solver.add(new SymDistance(points[2 * k].Get(), points[2 * k + 1].Get(), SymScalar(shape::DistanceValue), true));
        for (int k = 0; k < shape::Segments; ++k)
            if (shape::AngleAt(k))
                solver.add(new SymAngle(segments[k].Get(), segments[k + 1].Get(),
                                        SymAngleValue(SymScalar(1.0), false, false)));
        for (int k = 0; k < shape::Incidences; ++k)
            solver.add(new SymIncidence(points[30 + k].Get(), segments[shape::IncidentSegment(k)].Get()));
        facade.ResolveConstraints();
        for (int k = 0; k < solver.plan_->Count() && !dragged; ++k)
            if (dynamic_cast<null_construction*>(solver.plan_->at(k)))
                dragged = solver.plan_->at(k)->target();
        draggedIndex = static_cast<int>(std::find(points.begin(), points.end(), dragged) - points.begin());
        start = dragged->point();
    }

    int Frame(long frame)
    {
        dragged->drag_to(hundred::Dragged(start, frame) - dragged->point());
        facade.Solver().MoveToEnd(dragged.Get());
        return facade.ResolveConstraints();
    }

    // The frame as the document's drag runs it: the selected point moved by the selection
    // drag, which opens a trial with it known, and the resolve that consumes the trial.
    int DragFrame(long frame)
    {
        const s_vector step = hundred::Dragged(start, frame) - dragged->point();
        facade.DragSelection(step.x, step.y);
        return facade.ResolveConstraints();
    }

    int InvalidTargets() const
    {
        const construction_list& plan = *const_cast<Corvane&>(facade).Solver().plan_;
        int invalid = 0;
        for (int k = 0; k < plan.Count(); ++k)
            invalid += has_valid_value(plan.at(k)->target().Get()) ? 0 : 1;
        return invalid;
    }
};

void BM_FacadeResolveFrame_Ours(benchmark::State& state)
{
    FacadeFigure figure;
    long frame = 0;
    long unsolved = 0;
    for (auto _ : state)
        unsolved += figure.Frame(++frame);
    state.counters["steps"] = figure.facade.Solver().plan_->Count();
    state.counters["unsolved_frames"] = static_cast<double>(unsolved);
    state.counters["invalid"] = figure.InvalidTargets();
}
BENCHMARK(BM_FacadeResolveFrame_Ours)->Name("FacadeResolveHundredObjectFrame/ours")->Unit(benchmark::kMicrosecond);

void BM_FacadeResolveFrame_Reference(benchmark::State& state)
{
    FacadeFigure solved;
    hundred::HundredObjectReference figure(solved, solved.draggedIndex, solved.start);
    long frame = 0;
    long failures = 0;
    for (auto _ : state)
        failures += figure.Frame(++frame) ? 0 : 1;
    state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_FacadeResolveFrame_Reference)
    ->Name("FacadeResolveHundredObjectFrame/reference")
    ->Unit(benchmark::kMicrosecond);

void BM_FacadeDragFrame_Ours(benchmark::State& state)
{
    FacadeFigure figure;
    figure.dragged->set_view_flag(view_flag::Selected, true);
    long frame = 0;
    long unsolved = 0;
    for (auto _ : state)
        unsolved += figure.DragFrame(++frame);
    state.counters["steps"] = figure.facade.Solver().plan_->Count();
    state.counters["unsolved_frames"] = static_cast<double>(unsolved);
    state.counters["invalid"] = figure.InvalidTargets();
}
BENCHMARK(BM_FacadeDragFrame_Ours)->Name("FacadeDragSelectionFrame/ours")->Unit(benchmark::kMicrosecond);

// The same move re-solved by the reference library: the frame the selection drag is held to.
void BM_FacadeDragFrame_Reference(benchmark::State& state)
{
    BM_FacadeResolveFrame_Reference(state);
}
BENCHMARK(BM_FacadeDragFrame_Reference)->Name("FacadeDragSelectionFrame/reference")->Unit(benchmark::kMicrosecond);

} // namespace

COMPARISON_MAIN()
