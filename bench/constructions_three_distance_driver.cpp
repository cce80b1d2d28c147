// The symbolic circ at three distances, one fixture figure per row of its driver's case table,
// as a drag frame runs the step: a given moves a little (where nothing ties it to the others),
// the context is refreshed (the name generators start again), the givens take new free
// variables at their positions, the step re-records its branch and computes: the numeric
// circle, then ComputeCircle and the store of the symbolic one.
//
// Counters: the expression nodes of the target's centre and radius (names as leaves) and
// whether the step solved (1 expected). The time is one frame.

#include "engine/Engine.h"
#include "engine/constructions/SymCircThreeDistances.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymbolicContext.h"

#include "SymBenchObjects.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One fixture: the givens (each with a symbolic part), the target and the step over them.
struct Fixture
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    std::vector<KRGObject> givens;
    std::vector<KRGObject> edges;
    KRGObject target;
    std::unique_ptr<SymConstructCDDD> step;
    // Moves one given a little in frame t; none where the givens are tied to each other.
    std::function<void(double)> move;

    gobject* Given(gobject* object)
    {
        givens.emplace_back(object);
        return object;
    }
    gobject* Point(double x, double y) { return Given(new BenchPoint(s_point(x, y))); }
    gobject* Circle(double x, double y, double r) { return Given(new BenchCircle(s_circle(x, y, r))); }
    gobject* Line(double a, double b, double c) { return Given(new BenchLine(s_line(a, b, c))); }
    edge* Tie(edge* e)
    {
        edges.emplace_back(e);
        e->attach_to_ends();
        return e;
    }
    edge* Touching(gobject* a, gobject* b) { return Tie(new gtangency(a, b)); }
    edge* On(gobject* a, gobject* b) { return Tie(new gincidence(a, b)); }
    gobject* Target(double x, double y, double r)
    {
        target = KRGObject(new BenchCircle(s_circle(x, y, r)));
        GetSymGeomObj(target.Get())->SetCircle(SymCircle(SymScalar(KRReal(x)), SymScalar(KRReal(y)), SymScalar(KRReal(r))));
        return target.Get();
    }
    void Make(edge* e1, edge* e2, edge* e3)
    {
        step = std::make_unique<SymConstructCDDD>(&algorithms, target.Get(), e1, e2, e3);
    }

    void FreeVariables()
    {
        for (const KRGObject& g : givens)
        {
            SymBasicGeomObj* part = GetSymGeomObj(g.Get());
            if (g->current_type() == graph_type::PointValue)
                part->SetPoint(context.NewFreePoint(g->point()));
            else if (g->current_type() == graph_type::CircleValue)
                part->SetCircle(SymCircle(context.NewFreePoint(g->point()), context.NewRadiusVariable(g->radius())));
            else
                part->SetLine(context.NewFreeLine(g->line()));
            g->set_plan_flag(plan_flag::Recomputed, true);
        }
    }

    void Frame(double t)
    {
        if (move)
            move(t);
        context.Refresh();
        FreeVariables();
        target->set_plan_flag(plan_flag::Recomputed, false);
        step->pick_branch();
        if (step->ready())
            step->compute();
        else
            step->invalidate();
    }

    int Nodes() const
    {
        const SymCircle c = GetSymGeomObj(target.Get())->GetCircle();
        int nodes = 0;
        for (const SymScalar& s : {c.center.GetX(), c.center.GetY(), c.radius})
            nodes += s.Node() ? s.NodeCount() : 0;
        return nodes;
    }
};

void MoveCentre(gobject* object, double x, double y, double t)
{
    static_cast<gbasic_geomobj*>(object)->set_center(s_point(x + 0.001 * std::sin(t), y + 0.001 * std::cos(t)));
}

void MoveLine(gobject* object, double a, double b, double c, double t)
{
    static_cast<gbasic_geomobj*>(object)->SetLine(s_line(a, b, c + 0.001 * std::sin(t)));
}

// The rows of the case table, in its order.
enum Row
{
    ThreeLines,
    ChainOfTwoLinesAndCirc,
    CircAndTwoLines,
    CentreOnALine,
    TwoPointsAndTangentLine,
    ChainOfLineAndTwoCircs,
    LineAndTwoCircs,
    ThreePoints,
    ThreeTouchingCircles,
    ThreeCircs,
};

void Build(Fixture& f, Row row)
{
    switch (row)
    {
    case ThreeLines: {
        gobject *a = f.Line(1, 0, 0), *b = f.Line(0, 1, 0), *c = f.Line(0.6, 0.8, -2.4);
        gobject* t = f.Target(1.1, 0.9, 0.9);
        f.Make(f.Touching(t, a), f.Touching(t, b), f.Touching(t, c));
        f.move = [c](double s) { MoveLine(c, 0.6, 0.8, -2.4, s); };
        break;
    }
    case ChainOfTwoLinesAndCirc: {
        gobject *a = f.Line(1, 0, 0), *b = f.Line(0, 1, 0), *k = f.Circle(1, 1, 1);
        f.Touching(k, a), f.Touching(k, b);
        gobject* t = f.Target(0.2, 0.2, 0.15);
        f.Make(f.Touching(t, a), f.Touching(t, k), f.Touching(t, b));
        break;
    }
    case CircAndTwoLines: {
        gobject *a = f.Line(1, 0, 0), *k = f.Circle(5, 5, 1), *b = f.Line(0, 1, 0);
        gobject* t = f.Target(2, 2, 1);
        f.Make(f.Touching(t, a), f.Touching(t, k), f.Touching(t, b));
        f.move = [k](double s) { MoveCentre(k, 5, 5, s); };
        break;
    }
    case CentreOnALine: {
        gobject *p = f.Point(0, 0), *a = f.Line(0, 1, 0), *b = f.Line(1, 0, -2);
        f.On(p, a);
        gobject* t = f.Target(0.1, 1.8, 1.8);
        f.Make(f.On(t, p), f.Touching(t, a), f.Touching(t, b));
        f.move = [b](double s) { MoveLine(b, 1, 0, -2, s); };
        break;
    }
    case TwoPointsAndTangentLine: {
        gobject *q = f.Point(4, 2), *p = f.Point(2, 0), *l = f.Line(0, 1, 0);
        f.On(p, l);
        gobject* t = f.Target(2.1, 1.9, 1.9);
        f.Make(f.On(t, q), f.On(t, p), f.Touching(t, l));
        f.move = [q](double s) { MoveCentre(q, 4, 2, s); };
        break;
    }
    case ChainOfLineAndTwoCircs: {
        gobject *k1 = f.Circle(-1, 1, 1), *l = f.Line(0, 1, 0), *k2 = f.Circle(1, 1, 1);
        f.Touching(k1, k2), f.Touching(k2, l), f.Touching(l, k1);
        gobject* t = f.Target(0.05, 0.3, 0.27);
        f.Make(f.Touching(t, k1), f.Touching(t, l), f.Touching(t, k2));
        break;
    }
    case LineAndTwoCircs: {
        gobject *k1 = f.Circle(-3, 1, 1), *l = f.Line(0, 1, 0), *k2 = f.Circle(3, 1, 1);
        gobject* t = f.Target(0.2, 2, 1);
        f.Make(f.Touching(t, k1), f.Touching(t, l), f.Touching(t, k2));
        f.move = [k1](double s) { MoveCentre(k1, -3, 1, s); };
        break;
    }
    case ThreePoints: {
        gobject *p1 = f.Point(0, 0), *p2 = f.Point(4, 0), *p3 = f.Point(0, 3);
        gobject* t = f.Target(2.1, 1.4, 2.4);
        f.Make(f.On(t, p1), f.On(t, p2), f.On(t, p3));
        f.move = [p2](double s) { MoveCentre(p2, 4, 0, s); };
        break;
    }
    case ThreeTouchingCircles: {
        const double h = std::sqrt(3.0);
        gobject *k1 = f.Circle(0, 0, 1), *k2 = f.Circle(2, 0, 1), *k3 = f.Circle(1, h, 1);
        f.Touching(k1, k2), f.Touching(k2, k3), f.Touching(k3, k1);
        gobject* t = f.Target(1.01, h / 3, 0.15);
        f.Make(f.Touching(t, k1), f.Touching(t, k2), f.Touching(t, k3));
        break;
    }
    case ThreeCircs: {
        gobject *k1 = f.Circle(0, 0, 1), *k2 = f.Circle(8, 0, 2), *k3 = f.Circle(3, 7, 1.5);
        gobject* t = f.Target(3.5, 2.5, 0.5);
        f.Make(f.Touching(t, k1), f.Touching(t, k2), f.Touching(t, k3));
        f.move = [k1](double s) { MoveCentre(k1, 0, 0, s); };
        break;
    }
    }
}

void BM_ThreeDistanceDriverFrame(benchmark::State& state, Row row)
{
    StartEngine();
    Fixture f;
    Build(f, row);
    double t = 0.0;
    f.Frame(t);
    for (auto _ : state)
    {
        t += 0.01;
        f.Frame(t);
        benchmark::DoNotOptimize(f.step->solved);
    }
    state.counters["result_nodes"] = f.Nodes();
    state.counters["solved"] = f.step->solved ? 1 : 0;
}

const bool registered = [] {
    const char* const names[] = {"three_lines",         "chain_two_lines_circ", "circ_two_lines",
                                 "circ_centre_on_line", "two_points_tangent",   "chain_line_two_circs",
                                 "line_two_circs",      "three_points",         "three_touching_circles",
                                 "three_circs"};
    for (int row = ThreeLines; row <= ThreeCircs; ++row)
        benchmark::RegisterBenchmark((std::string("ThreeDistanceDriver/") + names[row]).c_str(),
                                     BM_ThreeDistanceDriverFrame, static_cast<Row>(row))
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
