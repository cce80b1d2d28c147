#pragma once

// The closed-form symbolic constructions. The symbolic values call the virtual operations
// below, whose bodies stop loudly until the constructions give them; the construction steps
// call the others, which are declared here and defined with the steps (graph objects are
// only named here). The engine makes one object and keeps it for its lifetime; the conics
// and the symbolic steps hold a non-owning pointer to it.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"

class SymbolicContextBase;
class SymQuadraticForm;
class edge;
class gobject;

class SymGeometryAlgorithms
{
public:
    explicit SymGeometryAlgorithms(SymbolicContextBase* symbolicContext) : context(symbolicContext) {}
    SymGeometryAlgorithms(const SymGeometryAlgorithms&) = delete;
    SymGeometryAlgorithms& operator=(const SymGeometryAlgorithms&) = delete;
    virtual ~SymGeometryAlgorithms() = default;

    // The point where the two lines meet; parallel lines give quotients by zero.
    virtual SymPoint IntersectLines(const SymLine& L1, const SymLine& L2);
    // The foot of the perpendicular from the point onto the line.
    virtual SymPoint FootOfPerpendicular(const SymVector& P, const SymLine& L);
    // The points where the line a*x + b*y + c = 0 meets the conic of the form: the count
    // (0, 1 or 2); `fail` set to 1 (count 0, outputs untouched) when the line is degenerate.
    virtual int IntersectQuadraticFormLine(const SymQuadraticForm& form, const SymScalar& a, const SymScalar& b,
                                           const SymScalar& c, SymVector& P1, SymVector& P2, int& fail);

    // The symbolic distance between the centres of the edge's ends that the edge implies on
    // the side (+1 or -1, 0 when unknown), the same case for case as the numeric one, so that
    // expression and number describe one branch. By the ends' current kinds: two circs
    // (points are circs of radius 0) as CircCircCenterDistance; a circ and a line in either
    // order as CircLineCenterDistance with the circ first; two lines the edge's value,
    // negated unless the side is 0; anything else the number 0.
    SymScalar EdgeCenterDistance(const edge& e, int side);
    // With R1, R2 the symbolic radii of P and Q and D the edge's value: an incidence the
    // radius of P when P is a circle, else of Q; a tangency R1 + R2 outside (side < 1),
    // inside the larger radius (by cached value) minus the smaller; a distance (R1 + R2) + D
    // outside, (larger - smaller) - D inside; any other edge the number 0.
    SymScalar CircCircCenterDistance(const edge& e, const gobject& P, const gobject& Q, int side);
    // The signed distance of the circ's centre from the line, with R its radius and D the
    // edge's value: a tangency R, a distance D + R, each negated when side > 0; any other
    // edge D.
    SymScalar CircLineCenterDistance(const edge& e, const gobject& P, const gobject& line, int side);

    // The engine's symbolic context, which names intermediate values; not owned, may be null.
    SymbolicContextBase* context;
};
