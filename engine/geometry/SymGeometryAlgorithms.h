#pragma once

// The closed-form symbolic constructions, as far as the symbolic values call them. The
// construction steps own the object and give it the rest of its operations and their
// bodies; until those are built, the operations declared here stop loudly. The engine makes
// one object and keeps it for its lifetime; the conics hold a non-owning pointer to it.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"

class SymbolicContextBase;
class SymQuadraticForm;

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

    // The engine's symbolic context, which names intermediate values; not owned, may be null.
    SymbolicContextBase* context;
};
