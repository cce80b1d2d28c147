// A drag frame over a figure of 50 objects fixed by symbolic circ-at-two-distances twins: four
// free points and two free lines, then 44 targets in turn a point at distances from two
// points, a point on a line at a distance from a point, a circle of free radius touching a
// line through a point, and a point at distances from two lines. Each point target is the
// "last point" the next targets measure from, so the figure is a chain. Every frame moves a
// free point, re-records the branches, refreshes the context (the generators start again),
// gives the free objects their variables, clears the recomputed marks and executes the plan.
//
// The context's relation lookups and direction records belong to the facade and are not built
// yet: the context here names the distances the steps ask for from the givens' symbolic
// values (as the facade does for objects without a known relation) and drops the direction
// records; everything else is the engine's own SymbolicContext.
//
// A frame must stay well under 16.7 ms, and the expression nodes of the targets must be the
// same from frame to frame: the named centres keep a chain from nesting. Counters: nodes per
// step, their growth between the first and the last frame (0 expected), the steps solved
// (44 expected) and the pick_branches and refresh share of a frame.

#include "engine/Engine.h"
#include "engine/constructions/SymCircTwoDistances.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymbolicContext.h"

#include "SymBenchObjects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace
{
constexpr int kTargets = 44;

// The engine's context, with the facade's distance lookups standing in as described above.
class BenchContext : public SymbolicStepContext
{
public:
    SymbolicContext real{nullptr};

    void Refresh() override { real.Refresh(); }
    void ClearAddedVariables() override { real.ClearAddedVariables(); }
    SymScalar IntroduceAngleVariable(const SymScalar& value, int flag) override
    {
        return real.IntroduceAngleVariable(value, flag);
    }
    SymScalar NewThetaVariable(const KRReal& value) override { return real.NewThetaVariable(value); }
    SymPoint NewFreePoint(const s_point& p) override { return real.NewFreePoint(p); }
    SymLine NewFreeLine(const s_line& l) override { return real.NewFreeLine(l); }
    SymBasicGeomObjBase* GetSymGeomObj(const gobject* object) override { return real.GetSymGeomObj(object); }
    SymGBasicEllipseBase* GetSymEllipsePart(const gobject* object) override
    {
        return real.GetSymEllipsePart(object);
    }
    SymScalar EdgeValue(const edge& e) override { return real.EdgeValue(e); }
    SymVector GetSymDirection(const edge& e) override { return real.GetSymDirection(e); }
    void AssignPointVariables(const KRGObject& point) override { real.AssignPointVariables(point); }
    void AddDistanceRelation(const KRGObject& a, const KRGObject& b, const SymScalar& value) override
    {
        real.AddDistanceRelation(a, b, value);
    }
    void NoteStaleEdge(edge* e) override { real.NoteStaleEdge(e); }
    AddedVariableNotifier& AddedVariableStore() override { return real.AddedVariableStore(); }

    SymScalar IntroduceDistanceVariable(const SymScalar& value, int flag) override
    {
        return real.IntroduceDistanceVariable(value, flag);
    }
    void IntroduceVectorVariables(SymVector& vector, int flag) override { real.IntroduceVectorVariables(vector, flag); }
    SymScalar NewRadiusVariable(const KRReal& value) override { return real.NewRadiusVariable(value); }
    SymScalar DistanceBetween(const gobject* a, const gobject* b, bool& found) override
    {
        found = false;
        const SymVector d = GetSymGeomObj(b)->GetPoint() - GetSymGeomObj(a)->GetPoint();
        return real.IntroduceDistanceVariable(d.Length(), 1);
    }
    SymScalar DistanceToLine(const gobject* a, const gobject* line, bool& found) override
    {
        found = false;
        const SymLine l = GetSymGeomObj(line)->GetLine();
        const SymPoint p = GetSymGeomObj(a)->GetPoint();
        return real.IntroduceDistanceVariable((l.GetA() * p.GetX() + l.GetB() * p.GetY() + l.GetC()) /
                                                  l.GetNormal().Length(),
                                              1);
    }
    SymScalar OrientAngle(const SymScalar& angle, const gobject* from, const gobject* to) override
    {
        return real.OrientAngle(angle, from, to);
    }
    void RecordDirection(const KRGObject&, const KRGObject&, const SymScalar&) override {}
    void InferDirection(const KRGObject&, const KRGObject&) override {}
    void InferCongruenceDirections(const KRGObject&) override {}
    void InferTangentDirections(const KRGObject&, const KRGObject&, const KRGObject&) override {}
};

double Distance(const s_point& a, const s_point& b)
{
    return std::hypot((a.x - b.x).value, (a.y - b.y).value);
}

struct Figure
{
    BenchContext context;
    SymGeometryAlgorithms algorithms{&context};
    std::vector<KRGObject> points;
    std::vector<KRGObject> lines;
    std::vector<KRGObject> targets;
    std::vector<KRGObject> edges;
    construction_list plan;

    edge* Keep(edge* e)
    {
        edges.emplace_back(e);
        return e;
    }
    edge* DistanceEdge(gobject* a, gobject* b, double value)
    {
        return Keep(new SymDistance(a, b, SymScalar(KRReal(value)), true));
    }

    Figure()
    {
        for (const s_point& p : {s_point(0, 0), s_point(5, 0), s_point(1, 4), s_point(6, 5)})
            points.emplace_back(new BenchPoint(p));
        lines.emplace_back(new BenchLine(s_line(0, 1, 1)));  // y = -1
        lines.emplace_back(new BenchLine(s_line(1, 0, 2)));  // x = -2
        gobject* last = points[2].Get();
        std::vector<construction*> steps;
        for (int k = 0; k < kTargets; ++k)
        {
            const s_point a = last->point();
            switch (k % 4)
            {
            case 0: {
                gobject* b = points[(k / 4) % 2 == 0 ? 0 : 1].Get();
                const s_point t(a.x.value + 1.5, a.y.value + 0.5);
                targets.emplace_back(new BenchPoint(t));
                gobject* target = targets.back().Get();
                steps.push_back(new SymConstructCDD(&algorithms, target, DistanceEdge(target, last, Distance(t, a)),
                                                    DistanceEdge(target, b, Distance(t, b->point()))));
                last = target;
                break;
            }
            case 1: {
                const s_point t(a.x.value + 1.0, -1.0);
                targets.emplace_back(new BenchPoint(t));
                gobject* target = targets.back().Get();
                steps.push_back(new SymConstructCDD(&algorithms, target,
                                                    Keep(new SymIncidence(target, lines[0].Get())),
                                                    DistanceEdge(target, last, Distance(t, a))));
                last = target;
                break;
            }
            case 2: {
                const s_point c(a.x.value + 1.0, a.y.value + 1.0);
                targets.emplace_back(new BenchCircle(s_circle(c, c.x + KRReal(2.0))));
                gobject* target = targets.back().Get();
                steps.push_back(new SymConstructCDDFreeRadius(&algorithms, target,
                                                              Keep(new gtangency(target, lines[1].Get())),
                                                              Keep(new SymIncidence(last, target))));
                break;
            }
            default: {
                const s_point t(0.2 * k, 0.1 * k + 1.0);
                targets.emplace_back(new BenchPoint(t));
                gobject* target = targets.back().Get();
                steps.push_back(new SymConstructCDD(&algorithms, target,
                                                    DistanceEdge(target, lines[0].Get(), t.y.value + 1.0),
                                                    DistanceEdge(target, lines[1].Get(), t.x.value + 2.0)));
                last = target;
                break;
            }
            }
        }
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            plan.prepend(*it);
    }

    // The free objects take new variables at their positions, as the free steps give them.
    void FreeVariables()
    {
        for (const KRGObject& p : points)
        {
            context.GetSymGeomObj(p.Get())->SetPoint(context.real.NewFreePoint(p->point()));
            p->set_plan_flag(plan_flag::Recomputed, true);
        }
        for (const KRGObject& l : lines)
        {
            context.GetSymGeomObj(l.Get())->SetLine(context.real.NewFreeLine(l->line()));
            l->set_plan_flag(plan_flag::Recomputed, true);
        }
    }

    void Prepare(double t)
    {
        static_cast<gpoint*>(points[0].Get())->set_center(s_point(0.01 * std::sin(t), 0.01 * std::cos(t)));
        plan.pick_branches();
        context.Refresh();
        FreeVariables();
        for (const KRGObject& target : targets)
            target->set_plan_flag(plan_flag::Recomputed, false);
    }

    void Frame(double t)
    {
        Prepare(t);
        plan.execute();
    }

    int Nodes() const
    {
        int nodes = 0;
        for (const KRGObject& target : targets)
        {
            const SymCircle c = GetSymGeomObj(target.Get())->GetCircle();
            for (const SymScalar& s : {c.center.GetX(), c.center.GetY(), c.radius})
                nodes += s.Node() ? s.NodeCount() : 0;
        }
        return nodes;
    }

    int Solved() const
    {
        int solved = 0;
        for (int i = 0; i < plan.Count(); ++i)
            solved += plan.at(i)->solved ? 1 : 0;
        return solved;
    }
};

void BM_SymbolicCircFigureDragFrame(benchmark::State& state)
{
    StartEngine();
    Figure figure;
    figure.Frame(0.0);
    const int firstNodes = figure.Nodes();
    double t = 0.0;
    double prepareSeconds = 0.0;
    for (auto _ : state)
    {
        t += 0.01;
        const auto start = std::chrono::steady_clock::now();
        figure.Prepare(t);
        prepareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figure.plan.execute();
    }
    const int lastNodes = figure.Nodes();
    state.counters["nodes_per_step"] = static_cast<double>(lastNodes) / kTargets;
    state.counters["node_growth"] = lastNodes - firstNodes;
    state.counters["solved_steps"] = figure.Solved();
    state.counters["prepare_ms"] =
        benchmark::Counter(prepareSeconds * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SymbolicCircFigureDragFrame)->Unit(benchmark::kMillisecond);

// The same figure over 100 frames, checking at every frame that the nodes stay bounded.
void BM_SymbolicCircFigureHundredFrames(benchmark::State& state)
{
    StartEngine();
    Figure figure;
    figure.Frame(0.0);
    const int firstNodes = figure.Nodes();
    int largest = firstNodes;
    double t = 0.0;
    for (auto _ : state)
    {
        for (int frame = 0; frame < 100; ++frame)
        {
            t += 0.01;
            figure.Frame(t);
            largest = std::max(largest, figure.Nodes());
        }
    }
    state.counters["largest_growth"] = largest - firstNodes;
}
BENCHMARK(BM_SymbolicCircFigureHundredFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
