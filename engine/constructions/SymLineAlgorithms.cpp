// The members of SymGeometryAlgorithms that build lines: through a point at an angle to
// another line, the perpendicular bisector, parallels at a distance and lines of a given
// direction. They only combine their arguments' scalars.

#include "engine/core/Builders.h"
#include "engine/geometry/SymGeometryAlgorithms.h"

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
