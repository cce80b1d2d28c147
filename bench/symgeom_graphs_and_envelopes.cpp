// The envelope of a line that ends a 20-step construction, and the nearest point of a
// function graph as the views ask for it on every mouse move.
//
// Envelope: a first line X cos t + Y sin t - 2 = 0 turns with the envelope's parameter t;
// 20 symbolic line steps (at an angle, parallel at a distance, at an angle and a distance
// from a free point) each fix the next line from
// the previous one, so that the last line depends on t through the whole chain. The
// envelope's recomputation differentiates that line's coefficients with their intermediate
// variables expanded, then meets it with its derivative line. Counters: the last line's
// nodes with the definitions they reach, the envelope's x(t) and y(t) nodes without and with
// definitions, and whether the envelope point is finite at the current t (1 expected).
//
// Nearest point: y = a x³ - x answers the vertical projection at once; y = 1/(x - 1) near
// x = 1 is not finite there and falls back to the distance minimisation over its range.

#include "engine/Engine.h"
#include "engine/constructions/SymLineSteps.h"
#include "engine/constructions/SymNullConstructions.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GraphFlags.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/symgeom/SymLoci.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"

#include "SymBenchObjects.h"
#include "SymbolicNodes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

SymScalar Variable(const std::wstring& name, double value) { return SymScalar(name, KRReal(value), false); }

struct LineChain
{
    constraint_engine engine;
    SymbolicContext context{nullptr, &engine};
    SymGeometryAlgorithms algorithms{&context};
    SymScalar t = Variable(L"t", 0.4);
    KRGObject point;
    std::vector<KRGObject> lines;
    BenchConstraints constraints;
    construction_list plan;

    ~LineChain() { context.SetEngine(nullptr); }

    explicit LineChain(int stepCount)
    {
        point = KRGObject(new BenchPoint(s_point(1.0, 2.0)));
        // The first line turns with t; no step writes it.
        lines.emplace_back(new SymGLine(&algorithms, SymLine(cos(t), sin(t), SymScalar(-2))));
        std::vector<construction*> steps;
        steps.push_back(new SymNullPointConstruction(&algorithms, point.Get()));
        for (int i = 1; i <= stepCount; ++i)
        {
            lines.emplace_back(new BenchLine(s_line(std::cos(0.3 * i), std::sin(0.3 * i), -0.5 * i)));
            gobject* previous = lines[i - 1].Get();
            gobject* line = lines[i].Get();
            // Each step turns or moves the previous line, so the last one still turns with t.
            switch (i % 3)
            {
            case 0:
                steps.push_back(new SymConstructLA(&algorithms, line, constraints.Angle(previous, line, 0.3)));
                break;
            case 1:
                steps.push_back(
                    new SymConstructLParallelD(&algorithms, line, constraints.Distance(line, previous, 2.0)));
                break;
            default:
                steps.push_back(new SymConstructLAD(&algorithms, line, constraints.Angle(previous, line, 0.7),
                                                    constraints.Distance(line, point.Get(), 1.5)));
                break;
            }
        }
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            plan.prepend(*it);
        plan.pick_branches();
        context.Refresh();
        plan.execute();
    }

    std::vector<SymScalar> LastLine() const
    {
        const SymLine l = GetSymGeomObj(lines.back().Get())->GetLine();
        return {l.GetA(), l.GetB(), l.GetC()};
    }
};

void BM_EnvelopeOfAChainedLine(benchmark::State& state)
{
    StartEngine();
    LineChain chain(static_cast<int>(state.range(0)));
    KRGObject envelope(new SymGEnvelope(&chain.algorithms, chain.lines.back().Get(), chain.t, KRReal(0.0),
                                        KRReal(6.3)));
    auto& curve = static_cast<SymGEnvelope&>(*envelope);
    for (auto _ : state)
    {
        curve.Recompute();
        benchmark::DoNotOptimize(curve.GetXExpression().Node());
    }
    const std::vector<SymScalar> xy{curve.GetXExpression(), curve.GetYExpression()};
    state.counters["line_nodes"] = symbolic_nodes::NodesWithDefinitions(chain.LastLine());
    state.counters["envelope_nodes"] = xy[0].NodeCount() + xy[1].NodeCount();
    state.counters["with_definitions"] = symbolic_nodes::NodesWithDefinitions(xy);
    SymScalar x = xy[0];
    const KRReal value = x.ValueAt(chain.t, KRReal(0.4));
    state.counters["finite"] = value.IsFinite() ? 1 : 0;
}
BENCHMARK(BM_EnvelopeOfAChainedLine)->Arg(5)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMillisecond);

// The mouse circles a point of the graph: each move asks for the nearest point of a new
// position.
void NearestPoint(benchmark::State& state, bool undefinedThere)
{
    StartEngine();
    constraint_engine engine;
    SymbolicContext context{nullptr, &engine};
    SymGeometryAlgorithms algorithms{&context};
    const SymScalar x = Variable(L"x", 0.0);
    const SymScalar f = undefinedThere ? SymScalar(1) / (x - SymScalar(1)) : Variable(L"a", 0.5) * x * x * x - x;
    KRGObject held(new SymGFunction(&algorithms, f, x, KRReal(-5.0), KRReal(5.0)));
    const auto& graph = static_cast<const SymGFunction&>(*held);
    int move = 0;
    for (auto _ : state)
    {
        const double angle = 0.01 * move++;
        // Around (1, 3): the undefined graph is asked exactly above its pole every 2π.
        const s_point mouse(undefinedThere ? 1.0 : 1.0 + std::cos(angle), 3.0 + std::sin(angle));
        KRReal parameter(0.0);
        int status = 0;
        benchmark::DoNotOptimize(graph.project_point(mouse, parameter, status));
    }
    context.SetEngine(nullptr);
}

void BM_NearestPointOfCubicGraph(benchmark::State& state) { NearestPoint(state, false); }
void BM_NearestPointAbovePole(benchmark::State& state) { NearestPoint(state, true); }
BENCHMARK(BM_NearestPointOfCubicGraph)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestPointAbovePole)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
