#pragma once

// The named sets of type codes (GraphTypeCodes.h) that callers test objects against. Where
// two sets are alike, the names say how they differ, so that a caller picks the set it means
// instead of writing its own list.
//
// Straight objects come in three sets of codes, and two tests stand beside them that take in
// every class derived from gline (bisectors, tangents, polygon sides): the engine category
// (engine_category::LineLike, what gline::same_kind compares) and gobject::is_line_like.

#include "engine/solver/GraphTypeCodes.h"

namespace graph_type {

// Lines, segments and vectors, each by its own class.
constexpr bool IsStraightCode(int code)
{
    return code == gline || code == gsegment || code == gvector;
}

// What a line handle takes (KRGObject::as_line): the straight objects and the unassigned
// line code, which no class answers but bookkeeping may hold.
constexpr bool IsLineHandleCode(int code)
{
    return IsStraightCode(code) || code == UnassignedLineCode;
}

// Both circle classes: the basic circle and the circle about a centre through a point
// (gcircle derives from gbasic_circle).
constexpr bool IsAnyCircleCode(int code)
{
    return code == gbasic_circle || code == gcircle;
}

// Only the circle about a centre through a point, what a circle handle takes
// (KRGObject::as_circle); the basic circle is left out.
constexpr bool IsCentreThroughCircleCode(int code)
{
    return code == gcircle;
}

// The curves of the symbolic layer: Cartesian and polar function graphs, loci, envelopes of
// lines and of circles, parametric and draggable parametric curves.
constexpr bool IsSymbolicCurveCode(int code)
{
    return code == SymGFunction || code == SymGPolarFunction || code == SymGLocus || code == SymGEnvelope ||
           code == SymGCircleEnvelope || code == SymGParametricCurve || code == SymGDraggableParametricCurve;
}

} // namespace graph_type
