#pragma once

// What the constraint engine asks of the facade's symbolic context, which lives above it:
// the context is told when a new plan was made (its symbolic variables from the old plan
// are stale) and is asked to refresh before every execution of a plan. The facade's
// context implements it and the facade installs it into its engine. The symbolic values
// ask it to name a value they would otherwise repeat in many places, and the construction
// steps ask it for fresh free variables where a step leaves freedom. A context that cannot
// make variables must not be handed to them: those operations fail loudly in the base.

#include "engine/core/SymScalar.h"

class SymEllipse;
class SymGeometryAlgorithms;
class SymLine;
class SymPoint;
class s_ellipse;
class s_line;
class s_point;

class SymbolicContextBase
{
public:
    SymbolicContextBase() = default;
    SymbolicContextBase(const SymbolicContextBase&) = delete;
    SymbolicContextBase& operator=(const SymbolicContextBase&) = delete;
    virtual ~SymbolicContextBase() = default;

    // When marked dirty and not locked: resets the name generators and cached quantities.
    virtual void Refresh() = 0;
    // A plan was made: the variables added for the previous one are forgotten.
    virtual void ClearAddedVariables() = 0;
    // The value, or an intermediate variable with a fresh name standing for it (0 and 1 are
    // never named); `namingFlag` is the new variable's naming flag. A context that cannot
    // name values must not be handed to the symbolic values: the base fails loudly.
    virtual SymScalar IntroduceAngleVariable(const SymScalar& value, int namingFlag);
    // A new free direction angle with a fresh name holding the value, recorded among the
    // context's angles. The first angle of a cycle stays a variable; a reported result binds it
    // to its nearest quarter turn. The base has no name generators and fails loudly.
    virtual SymScalar NewThetaVariable(const KRReal& value);

    // Free variables valued at the given numbers, so that the symbolic figure starts where
    // the numeric one is; each takes fresh names from the context's generators.
    // A point of two new free coordinates.
    virtual SymPoint NewFreePoint(const s_point& p);
    // A line whose unit normal lies at a new free angle and whose constant is a new free
    // variable.
    virtual SymLine NewFreeLine(const s_line& l);
    // A conic of six new free coefficients over the algorithms object.
    virtual SymEllipse NewFreeConic(SymGeometryAlgorithms* algorithms, const s_ellipse& conic);
    // One new free scalar.
    virtual SymScalar IntroduceFreeScalar(const KRReal& value);
    // A new free distance or offset (not marked positive).
    virtual SymScalar NewDistanceVariable(const KRReal& value);

    // Whether a free point on a line is measured from the foot of the frame's reference point
    // (NewFreePointOnLine) instead of from the foot of its own position. Off in the base.
    virtual bool PointOnLineMode() const { return false; }
    // A point of the line at a new free distance from the foot of the frame's reference point,
    // valued so that it lies at p.
    virtual SymPoint NewFreePointOnLine(SymGeometryAlgorithms* algorithms, const SymLine& line, const s_point& p);
};
