#pragma once

// Node counts of symbolic results for the construction benchmarks, and the inputs they grow:
// a result's nodes with the definition of every intermediate variable it reaches counted
// once, a conic's six coefficients, and coordinates of n terms.

#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymConic.h"
#include "engine/symgeom/SymbolicContext.h"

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

} // namespace symbolic_nodes
