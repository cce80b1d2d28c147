#pragma once

// The symbolic twins of the circ at one distance-like constraint from a known circ or line,
// which keeps one degree of freedom: the twin turns it into one new free variable of the
// context (an angle about a known circ, a position along a known line), and a circle whose
// radius nothing fixes gets a free radius too. Both are valued at the numeric figure, so the
// symbolic circ starts where the numeric one is; a numeric centre that the symbolic one
// misses by 1e-8 or more in a coordinate is moved onto it.

#include "engine/constructions/CircOneDistance.h"
#include "engine/constructions/SymTwin.h"

class SymConstructCD : public SymTwin<construct_c_d>
{
public:
    using SymTwin::SymTwin;
    // The symbolic part moves the numeric centre only onto a symbolic one that misses it by
    // 1e-8 or more: a disagreement of the two figures, which a pass of the numbers alone (the
    // symbolic figure left as it was) neither makes nor reads.
    bool HasNumericPath() const override { return true; }

protected:
    bool ComputeSymbolic() override;
};

// The radius constraint's value first (one that is not finite invalidates), then
// SymConstructCD with the radius held fixed.
class SymConstructCDRadius : public SymConstructCD
{
public:
    SymConstructCDRadius(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject, edge* given,
                         edge* radius);

    // The radius edge and the givens are valid.
    int ready() const override;
    void compute() override;
    // Its compute reads the radius through the step context.
    bool HasNumericPath() const override { return false; }

    KRGObject radius_edge;
};
