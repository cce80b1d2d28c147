#pragma once

// Node counts of symbolic results for the construction benchmarks, and the inputs they grow:
// a result's nodes with the definition of every intermediate variable it reaches counted
// once, a conic's six coefficients, and coordinates of n terms.

#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/symgeom/SymbolicContext.h"

#include <benchmark/benchmark.h>

#include <array>
#include <set>
#include <vector>

namespace symbolic_nodes {

// Nodes of the roots, with the definition of every intermediate variable they reach counted
// once.
inline int NodesWithDefinitions(const std::vector<SymScalar>& roots)
{
    int nodes = 0;
    std::set<const RValue*> seen;
    for (const SymScalar& root : roots)
    {
        nodes += root.NodeCount();
        SymScalarList intermediates;
        root.IntermediateVarList(intermediates);
        for (const SymScalar& v : intermediates)
            if (seen.insert(v.Node()).second)
                nodes += RVIntermediateVariable::From(v.Node())->Definition().NodeCount();
    }
    return nodes;
}

inline std::vector<SymScalar> Coefficients(const SymEllipse& E)
{
    return {E.a11, E.a22, E.a12, E.a13, E.a23, E.a33};
}

// A coordinate of n terms valued at `value`: a free variable plus n - 1 small terms in the
// figure's other variables.
inline SymScalar Coordinate(SymbolicContext& context, double value, int terms, std::vector<SymScalar>& extras)
{
    SymScalar c = context.NewDistanceVariable(KRReal(value));
    for (int i = 1; i < terms; ++i)
        c = c + extras[i % extras.size()] * SymScalar(i);
    return c;
}

// A conic built from points whose coordinates have state.range(0) terms each, timed per
// build after a refresh of the context; the counters give the coefficients' nodes with and
// without the definitions they reach.
template <class Build>
void ConicNodes(benchmark::State& state, const std::vector<std::array<double, 2>>& points, Build build)
{
    const int terms = static_cast<int>(state.range(0));
    SymbolicContext context(nullptr);
    SymGeometryAlgorithms algorithms(&context);
    std::vector<SymScalar> extras;
    for (int i = 0; i < 8; ++i)
        extras.push_back(context.NewDistanceVariable(KRReal(0.0)));
    std::vector<SymPoint> P;
    for (const auto& p : points)
        P.emplace_back(Coordinate(context, p[0], terms, extras), Coordinate(context, p[1], terms, extras));
    int held = 0, total = 0;
    for (auto _ : state)
    {
        context.Refresh();
        const SymEllipse E = build(algorithms, context, P);
        benchmark::DoNotOptimize(E.a11.CachedValue());
        state.PauseTiming();
        held = 0;
        for (const SymScalar& c : Coefficients(E))
            held += c.NodeCount();
        total = NodesWithDefinitions(Coefficients(E));
        state.ResumeTiming();
    }
    state.counters["coefficient_nodes"] = held;
    state.counters["nodes_with_definitions"] = total;
    state.counters["nodes_per_input_term"] = static_cast<double>(total) / terms;
}

} // namespace symbolic_nodes
