// The members of SymGeometryAlgorithms that give a point left one freedom (on a circle, on a
// line, at a distance from a line) a definite value with one new free variable of the
// context. The variable's value comes from the numeric position the numeric step already
// found, read from the cached values of the symbolic inputs, so the symbolic point starts
// where the user sees it; moving that point changes the variable's value, not the expression.

#include "engine/core/Builders.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymbolicContextBase.h"

SymPoint SymGeometryAlgorithms::PointOnCircleAtFreeAngle(const SymVector& P, const SymScalar& r, const s_point& Q,
                                                         SymScalar* angle)
{
    const SymScalar theta = FreeVariableContext().NewThetaVariable(vector_angle(Q - P.GetNumeric()));
    if (angle)
        *angle = theta;
    return SymPoint(P + SymVector(new SymPolarVector(r, theta)));
}

SymPoint SymGeometryAlgorithms::PointOnLineAtFreeParameter(const SymLine& L, const s_point& Q)
{
    SymbolicContextBase& freeVariables = FreeVariableContext();
    if (freeVariables.PointOnLineMode())
        return freeVariables.NewFreePointOnLine(this, L, Q);
    const SymScalar a = L.GetA(), b = L.GetB(), c = L.GetC();
    // Along (b, -a) from the foot of the origin; t0 is where Q's foot lies.
    const KRReal t0 = b.CachedValue() * Q.x - a.CachedValue() * Q.y;
    const SymScalar t = freeVariables.NewDistanceVariable(t0);
    const SymScalar N = pow(L.GetNormal().Length(), SymScalar(2));
    return SymPoint(((-a) * c + b * t) / N, ((-a) * t - b * c) / N);
}

SymPoint SymGeometryAlgorithms::PointAtDistanceFromLineFree(const SymLine& L, const SymScalar& d, const s_point& Q)
{
    return PointOnLineAtFreeParameter(ParallelLineAtDistance(L, d), Q);
}
