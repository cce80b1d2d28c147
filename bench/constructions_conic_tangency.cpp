// Speed of the conic tangency steps in a drag frame. A figure of 10 conics, each a symbolic
// ellipse of free variables, carries 4 tangent lines (two free, one with a direction, one
// through an outside point) and 3 points on it (two free along it, one where a free tangent
// touches it): 40 tangents and 30 points, 70 step passes a frame. Each frame refreshes the
// engine's own symbolic context (its names start again and its records of touch points are
// dropped, as before every run of a plan), then every step picks its branch and computes,
// naming its intermediates through that context. A frame must stay well under 16.7 ms.
//
// The steps reach the conics' symbolic values through a step context that forwards naming,
// free variables and records to the engine's context and answers the conic lookups from the
// figure (the symbolic conic vertices are not built yet).

#include "engine/Engine.h"
#include "engine/constructions/SymCircsOnConic.h"
#include "engine/constructions/SymTangentLinesToConic.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kConics = 10;

class ConicPart : public SymGBasicEllipseBase
{
public:
    explicit ConicPart(const SymEllipse& conic) : held(conic) {}
    SymEllipse GetEllipse() const override { return held; }
    void SetEllipse(const SymEllipse& conic) override { held = conic; }
    SymEllipse held;
};

// The engine's context for everything but the conic lookup.
class FrameContext : public SymbolicStepContext
{
public:
    SymbolicContext engine{nullptr};
    std::map<const gobject*, SymGBasicEllipseBase*> conics;
    std::map<const edge*, SymVector> directions;

    void Refresh() override { engine.Refresh(); }
    void ClearAddedVariables() override { engine.ClearAddedVariables(); }
    SymScalar IntroduceAngleVariable(const SymScalar& value, int flag) override
    {
        return engine.IntroduceAngleVariable(value, flag);
    }
    SymScalar IntroduceDistanceVariable(const SymScalar& value, int flag) override
    {
        return engine.IntroduceDistanceVariable(value, flag);
    }
    void IntroduceVectorVariables(SymVector& vector, int flag) override { engine.IntroduceVectorVariables(vector, flag); }
    SymScalar NewThetaVariable(const KRReal& value) override { return engine.NewThetaVariable(value); }
    SymScalar NewDistanceVariable(const KRReal& value) override { return engine.NewDistanceVariable(value); }
    SymPoint NewFreePoint(const s_point& p) override { return engine.NewFreePoint(p); }

    SymBasicGeomObjBase* GetSymGeomObj(const gobject* object) override { return engine.GetSymGeomObj(object); }
    SymGBasicEllipseBase* GetSymEllipsePart(const gobject* object) override
    {
        auto found = conics.find(object);
        return found == conics.end() ? nullptr : found->second;
    }
    SymScalar EdgeValue(const edge& e) override { return engine.EdgeValue(e); }
    SymVector GetSymDirection(const edge& e) override { return directions.at(&e); }
    void AssignPointVariables(const KRGObject& point) override { engine.AssignPointVariables(point); }
    void AddDistanceRelation(const KRGObject& a, const KRGObject& b, const SymScalar& value) override
    {
        engine.AddDistanceRelation(a, b, value);
    }
    void NoteStaleEdge(edge* e) override { engine.NoteStaleEdge(e); }
    AddedVariableNotifier& AddedVariableStore() override { return engine.AddedVariableStore(); }

    void AddIntersectionRelation(const KRGObject& a, const KRGObject& b, const KRGObject& result) override
    {
        engine.AddIntersectionRelation(a, b, result);
    }
    gobject* FindIntersectionResult(const gobject* a, const gobject* b) const override
    {
        return engine.FindIntersectionResult(a, b);
    }
    void ReplaceInIntersections(const gobject* old, gobject* replacement) override
    {
        engine.ReplaceInIntersections(old, replacement);
    }
    KRGObject NewPointObject(SymGeometryAlgorithms* algorithms, const SymPoint& p) override
    {
        return engine.NewPointObject(algorithms, p);
    }
    KRGObject NewLineObject(SymGeometryAlgorithms* algorithms, const SymLine& l) override
    {
        return engine.NewLineObject(algorithms, l);
    }
};

struct Figure
{
    FrameContext context;
    SymGeometryAlgorithms algorithms{&context};
    std::vector<std::unique_ptr<ConicPart>> parts;
    std::vector<KRGObject> objects;
    std::vector<KRGObject> edges;
    std::vector<std::unique_ptr<construction>> steps;

    KRGObject Edge(edge* e)
    {
        e->attach_to_ends();
        edges.emplace_back(e);
        return edges.back();
    }
    KRGObject Line(const SymLine& l)
    {
        objects.emplace_back(new SymGLine(&algorithms, l));
        return objects.back();
    }
    KRGObject Point(double x, double y)
    {
        objects.emplace_back(new SymGPoint(&algorithms, SymPoint(SymScalar(x), SymScalar(y))));
        return objects.back();
    }

    Figure()
    {
        for (int i = 0; i < kConics; ++i)
        {
            // x'^2/4 + y'^2 = 1 about (10 i, 0), all its defining values free.
            const double cx = 10.0 * i;
            const SymPoint C = context.engine.NewFreePoint(s_point(cx, 0));
            const SymPoint A = context.engine.NewFreePoint(s_point(cx + 2, 0));
            const SymScalar s = context.engine.NewDistanceVariable(KRReal(1.0));
            parts.push_back(std::make_unique<ConicPart>(SymEllipse(&algorithms, C, A, s, 0)));
            objects.emplace_back(new gellipse(parts.back()->held.GetNumeric()));
            const KRGObject conic = objects.back();
            context.conics[conic.Get()] = parts.back().get();
            auto line = [&](double a, double b, double c) {
                return Line(SymLine(SymScalar(a), SymScalar(b), SymScalar(c)));
            };
            auto touching = [&](const KRGObject& target) {
                return static_cast<edge*>(Edge(new gellipse_tangency(target.Get(), conic.Get())).Get());
            };

            const KRGObject top = line(0, 1, -1.2), right = line(1, 0, -(cx + 2.3));
            steps.emplace_back(new SymConstructLTangentEllipse(&algorithms, top.Get(), touching(top)));
            steps.emplace_back(new SymConstructLTangentEllipse(&algorithms, right.Get(), touching(right)));

            const KRGObject bottom = line(0, 1, 1.1);
            auto* direction = static_cast<edge*>(Edge(new gdirection(bottom.Get(), KRReal(1.0), KRReal(0.0), 0)).Get());
            context.directions.emplace(direction, SymVector(SymScalar(1), SymScalar(0)));
            steps.emplace_back(new SymConstructLTangentEllipseDirection(&algorithms, bottom.Get(), touching(bottom),
                                                                        direction));

            // From (cx, 2) towards the touch point (cx + sqrt 3, 1/2).
            const KRGObject from = Point(cx, 2);
            const KRGObject slanted = line(1.6, 1.7, -1.6 * cx - 3.4);
            auto* through = static_cast<edge*>(Edge(new gincidence(from.Get(), slanted.Get())).Get());
            steps.emplace_back(new SymConstructLTangentEllipseTP(&algorithms, slanted.Get(), touching(slanted),
                                                                 through));

            for (double y : {0.5, -0.7})
            {
                const KRGObject p = Point(cx + 1, y);
                steps.emplace_back(new SymConstructCTouchesEllipse(&algorithms, p.Get(), touching(p)));
            }
            const KRGObject onTop = Point(cx + 0.2, 1.1);
            auto* onLine = static_cast<edge*>(Edge(new gincidence(onTop.Get(), top.Get())).Get());
            steps.emplace_back(new SymConstructCTouchesEllipseOnLine(&algorithms, onTop.Get(), touching(onTop), onLine));
        }
    }
};

void BM_ConicTangencyDragFrame(benchmark::State& state)
{
    StartEngine();
    Figure figure;
    int solved = 0;
    for (auto _ : state)
    {
        figure.context.Refresh();
        solved = 0;
        for (auto& step : figure.steps)
        {
            step->branch_changed = false;
            step->pick_branch();
            if (step->ready())
                step->compute();
            else
                step->invalidate();
            solved += has_valid_value(step->target().Get()) ? 1 : 0;
        }
        benchmark::DoNotOptimize(solved);
    }
    state.counters["step_passes_per_frame"] = static_cast<double>(figure.steps.size());
    state.counters["targets_valid"] = solved;
}
BENCHMARK(BM_ConicTangencyDragFrame)->Unit(benchmark::kMillisecond);

} // namespace
