// The members of SymGeometryAlgorithms that build lines: through a point at an angle to
// another line, the perpendicular bisector, parallels at a distance and lines of a given
// direction. Most only combine their arguments' scalars; those that leave the line a freedom
// take one new free variable from the context, valued from the numeric line.

#include "engine/core/Builders.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymbolicContextBase.h"

SymLine SymGeometryAlgorithms::LineThroughPointAtAngle(const SymLine& L, const SymScalar& phi, const SymVector& P)
{
    SymVector n = L.GetNormal();
    n.Rotate(phi);
    return SymLine(n, P);
}

SymLine SymGeometryAlgorithms::PerpendicularBisector(const SymVector& P1, const SymVector& P2)
{
    const SymVector midpoint = (P1 + P2) / SymScalar(2);
    return SymLine(P2 - P1, midpoint);
}

SymLine SymGeometryAlgorithms::ParallelLineAtDistance(const SymLine& L, const SymScalar& d)
{
    const SymVector n = L.GetNormal();
    return SymLine(n, L.GetC() - d * n.Length());
}

SymLine SymGeometryAlgorithms::LineAtAngleAndDistance(const SymLine& L, const SymScalar& r, const SymVector& P,
                                                      const SymScalar& d)
{
    return ParallelLineAtDistance(LineThroughPointAtAngle(L, r, P), -d);
}

SymLine SymGeometryAlgorithms::LineWithDirectionAndDistance(const SymVector& v, const SymVector& P,
                                                            const SymScalar& d)
{
    return ParallelLineAtDistance(SymLine(v.UnitNormal(), P), -d);
}

SymLine SymGeometryAlgorithms::LineAtAngleFreeOffset(const SymLine& L, const SymScalar& r, const KRReal& k)
{
    SymVector m = L.GetNormal();
    m.Rotate(r);
    // k belongs to a unit normal; m keeps the reference's length.
    return SymLine(m, FreeVariableContext().NewDistanceVariable(m.ToNumeric().length() * k));
}

SymLine SymGeometryAlgorithms::LineWithDirectionFreeOffset(const SymVector& v, const KRReal& k)
{
    const SymVector m = v.Perpendicular();
    return SymLine(m, FreeVariableContext().NewDistanceVariable(m.ToNumeric().length() * k));
}

SymLine SymGeometryAlgorithms::LineThroughPointFreeDirection(const SymVector& P, const s_line& numeric)
{
    const SymScalar theta = FreeVariableContext().NewThetaVariable(vector_angle(numeric.normal));
    return SymLine(SymVector(new SymPolarVector(SymScalar(1), theta)), P);
}

SymLine SymGeometryAlgorithms::LineAtDistanceFreeDirection(const SymVector& P, const SymScalar& d,
                                                           const s_line& numeric)
{
    return ParallelLineAtDistance(LineThroughPointFreeDirection(P, numeric), -d);
}
