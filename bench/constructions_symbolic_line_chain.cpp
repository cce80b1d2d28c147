// A drag frame over a chain of 50 symbolic line twins: a free point and a free line start the
// chain, and each further line is fixed from the previous one (at an angle, parallel at a
// distance, at an angle through the point's distance, at a distance from the point at a free
// direction, with a direction). Every frame moves the point, re-records the branches,
// refreshes the context (the name generators start again), clears the recomputed marks and
// executes the plan. A frame must stay well under 16.7 ms, and the expression nodes of the
// lines must be the same from frame to frame: named intermediates and reset generators keep
// them from piling up. Counters: nodes per step, the growth of all nodes between the first
// and the last frame (0 expected), and whether the last frame spelled every line as the first
// did (1 expected: the free variables took the same names again).

#include "engine/Engine.h"
#include "engine/constructions/SymLineSteps.h"
#include "engine/constructions/SymNullConstructions.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/RValue.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymbolicContext.h"

#include "SymBenchObjects.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int kTwins = 50;

struct Chain
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    KRGObject point;
    std::vector<KRGObject> lines;
    BenchConstraints constraints;
    construction_list plan;

    Chain()
    {
        point = KRGObject(new BenchPoint(s_point(1.0, 2.0)));
        std::vector<construction*> steps;
        steps.push_back(new SymNullPointConstruction(&algorithms, point.Get()));
        for (int i = 0; i <= kTwins; ++i)
            lines.emplace_back(new BenchLine(s_line(std::cos(0.3 * i), std::sin(0.3 * i), -0.5 * i)));
        steps.push_back(new SymNullLineConstruction(&algorithms, lines[0].Get()));
        for (int i = 1; i <= kTwins; ++i)
        {
            gobject* previous = lines[i - 1].Get();
            gobject* line = lines[i].Get();
            switch (i % 5)
            {
            case 0:
                steps.push_back(new SymConstructLA(&algorithms, line, constraints.Angle(previous, line, 0.3)));
                break;
            case 1:
                steps.push_back(
                    new SymConstructLParallelD(&algorithms, line, constraints.Distance(line, previous, 2.0)));
                break;
            case 2:
                steps.push_back(new SymConstructLAD(&algorithms, line, constraints.Angle(previous, line, 0.7),
                                                    constraints.Distance(line, point.Get(), 1.5)));
                break;
            case 3:
                steps.push_back(new SymConstructLD(&algorithms, line, constraints.Distance(line, point.Get(), 3.0)));
                break;
            default:
                steps.push_back(new SymConstructLDir(
                    &algorithms, line,
                    constraints.Add(new SymDirection(line, SymScalar(KRReal(0.8 / 0.6)),
                                                     s_vector(KRReal(0.6), KRReal(0.8))))));
                break;
            }
        }
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            plan.prepend(*it);
    }

    void Frame(double t)
    {
        static_cast<gpoint*>(point.Get())->set_center(s_point(1.0 + 0.01 * std::sin(t), 2.0 + 0.01 * std::cos(t)));
        plan.pick_branches();
        context.Refresh();
        point->set_plan_flag(plan_flag::Recomputed, false);
        for (const KRGObject& line : lines)
            line->set_plan_flag(plan_flag::Recomputed, false);
        plan.execute();
    }

    int Nodes() const
    {
        int nodes = 0;
        for (const KRGObject& line : lines)
        {
            const SymLine l = GetSymGeomObj(line.Get())->GetLine();
            nodes += l.GetA().NodeCount() + l.GetB().NodeCount() + l.GetC().NodeCount();
        }
        return nodes;
    }

    std::wstring Spelling() const
    {
        std::wstring text;
        for (const KRGObject& line : lines)
        {
            const SymLine l = GetSymGeomObj(line.Get())->GetLine();
            for (const SymScalar& s : {l.GetA(), l.GetB(), l.GetC()})
                text += s.Node()->AsString(kNumberFormatDefault) + L";";
        }
        return text;
    }

    int Solved() const
    {
        int solved = 0;
        for (int i = 0; i < plan.Count(); ++i)
            solved += plan.at(i)->solved ? 1 : 0;
        return solved;
    }
};

void BM_SymbolicLineChainDragFrame(benchmark::State& state)
{
    StartEngine();
    Chain chain;
    chain.Frame(0.0);
    const int firstNodes = chain.Nodes();
    const std::wstring firstSpelling = chain.Spelling();
    double t = 0.0;
    for (auto _ : state)
    {
        t += 0.01;
        chain.Frame(t);
    }
    const int lastNodes = chain.Nodes();
    state.counters["nodes_per_step"] = static_cast<double>(lastNodes) / kTwins;
    state.counters["node_growth"] = lastNodes - firstNodes;
    state.counters["same_names"] = chain.Spelling() == firstSpelling ? 1 : 0;
    state.counters["solved_steps"] = chain.Solved();
}
BENCHMARK(BM_SymbolicLineChainDragFrame)->Unit(benchmark::kMillisecond);
} // namespace
