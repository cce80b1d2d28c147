// The members of SymGeometryAlgorithms that build circles through known points: touching a
// line at one point and passing through another, and through three points (from a known
// chord and the inscribed angle over it, or from the sides and the area). Straight-line
// constructions: no branch, no failure; collinear or coincident points divide by zero and
// give values that are not finite.

#include "engine/core/Builders.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/SymbolicStepContext.h"

SymCircle SymGeometryAlgorithms::CircleTangentToLineAtPoint(const SymPoint& T, const SymPoint& Q, const SymLine& L,
                                                            int& fail)
{
    fail = 0;
    const SymLine bisector = PerpendicularBisector(T, Q);
    // The centre lies on the normal of L through T.
    const SymScalar a = L.GetA(), b = L.GetB();
    const SymLine normalAtT(-b, a, b * T.GetX() - a * T.GetY());
    const SymPoint centre = IntersectLines(bisector, normalAtT);
    const SymScalar radius = StepContextOf(context).IntroduceDistanceVariable(SymPointDistance(T, centre), 1);
    return SymCircle(centre, radius);
}

SymCircle SymGeometryAlgorithms::CircleThroughThreePointsByChordAngle(const SymPoint& P1, const SymPoint& P2,
                                                                      const SymPoint& P3, const SymScalar& d,
                                                                      const SymScalar& alpha)
{
    const SymPoint centre = IntersectLines(PerpendicularBisector(P1, P3), PerpendicularBisector(P2, P3));
    return SymCircle(centre, fabs(d / (SymScalar(2) * sin(alpha, false))));
}

SymScalar SymGeometryAlgorithms::TriangleDoubleArea(const SymPoint& P1, const SymPoint& P2, const SymPoint& P3)
{
    const SymScalar x1 = P1.GetX(), y1 = P1.GetY();
    const SymScalar x2 = P2.GetX(), y2 = P2.GetY();
    const SymScalar x3 = P3.GetX(), y3 = P3.GetY();
    const SymScalar D = y1 * x2 - y1 * x3 - y2 * x1 + y2 * x3 + y3 * x1 - y3 * x2;
    return D.CachedValue() < KRReal(0.0) ? -D : D;
}

SymCircle SymGeometryAlgorithms::CircleThroughThreePoints(const SymPoint& P1, const SymPoint& P2, const SymPoint& P3)
{
    const SymPoint centre = IntersectLines(PerpendicularBisector(P1, P3), PerpendicularBisector(P2, P3));
    SymScalar K = TriangleDoubleArea(P1, P2, P3) * SymScalar(2);
    if (context)
        K = context->IntroduceAngleVariable(K, 0);
    const SymScalar a = SymPointDistance(P1, P2);
    const SymScalar b = SymPointDistance(P2, P3);
    const SymScalar c = SymPointDistance(P1, P3);
    return SymCircle(centre.GetX(), centre.GetY(), ((a * b) * c) / K);
}
