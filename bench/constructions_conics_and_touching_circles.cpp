// Size and speed of two closed-form symbolic constructions over the engine's own symbolic
// context (which names intermediates as the figure does):
// - the conic through five points, whose points have coordinates of n terms each (a free
//   variable plus n - 1 more): named line values, pencil weights and coefficients should keep
//   the whole result, definitions included, linear in n; the counters give the nodes of the
//   six coefficients as the conic holds them, the nodes with every intermediate definition
//   counted once, and those per term of input;
// - the circle touching three touching circles of free centres and radii, in the case of all
//   contacts outside (the gap between the three) and of one given enclosing the others.
// Every iteration builds the result anew; the context is refreshed between iterations so that
// its name generators start again, as on a drag frame.

#include "SymbolicNodes.h"
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/symgeom/SymbolicContext.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using namespace symbolic_nodes;

void BM_ConicThroughFivePoints(benchmark::State& state)
{
    StartEngine();
    ConicNodes(state, {{2, 0}, {0, 1}, {-2, 0.1}, {0.2, -1}, {1.2, 0.8}},
               [](SymGeometryAlgorithms& algorithms, SymbolicContext&, const std::vector<SymPoint>& P) {
                   return algorithms.ConicThroughFivePoints(P[0], P[1], P[2], P[3], P[4]);
               });
}
BENCHMARK(BM_ConicThroughFivePoints)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// Free centres and radii valued at three touching circles: unit circles at the corners of an
// equilateral triangle (case 0, all contacts outside), or a radius-3 circle enclosing one of
// radius 1 at (-2, 0) and one of radius 1.5 at (0, 1.5) (case 1).
void BM_CircleTangentToThreeTangentCircles(benchmark::State& state)
{
    StartEngine();
    const bool enclosing = state.range(0) == 1;
    SymbolicContext context(nullptr);
    SymGeometryAlgorithms algorithms(&context);
    const double h = std::sqrt(3.0);
    const double given[2][3][3] = {{{0, 0, 1}, {2, 0, 1}, {1, h, 1}}, {{0, 0, 3}, {-2, 0, 1}, {0, 1.5, 1.5}}};
    std::vector<SymCircle> C;
    for (const auto& c : given[enclosing ? 1 : 0])
        C.emplace_back(context.NewFreePoint(s_point(c[0], c[1])), context.NewRadiusVariable(KRReal(c[2])));
    const int t1 = enclosing ? -1 : 1;
    int nodes = 0, fail = 0;
    for (auto _ : state)
    {
        context.Refresh();
        const SymCircle T =
            algorithms.CircleTangentToThreeTangentCircles(C[0], t1, C[1], 1, C[2], 1, -1, s_point(0, 0), &fail);
        benchmark::DoNotOptimize(T.radius.CachedValue());
        state.PauseTiming();
        nodes = NodesWithDefinitions({T.center.GetX(), T.center.GetY(), T.radius});
        state.ResumeTiming();
    }
    state.counters["nodes_with_definitions"] = nodes;
    state.counters["failed"] = fail;
}
BENCHMARK(BM_CircleTangentToThreeTangentCircles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
