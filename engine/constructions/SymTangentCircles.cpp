// The members of SymGeometryAlgorithms that build a circle touching a chain of objects that
// already touch one another: the next circle inscribed in an angle, the circle in the gap
// between two touching circles on a line, and the circles touching three mutually touching
// circles (curvatures k = 1/r with k4 = k1 + k2 + k3 +- 2*sqrt(k1*k2 + k1*k3 + k2*k3), a
// curvature taken negative for a circle that encloses the others). The branch comes from
// numeric tests on the givens' cached values; no test guards the square roots or the
// quotients, so unusable input gives non-finite values, never an error.

#include "engine/constructions/StepSupport.h"
#include "engine/core/Builders.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/SymbolicStepContext.h"

namespace {

// Which curvature sum a Descartes radius takes.
enum class DescartesCase { Inner, Outer, Enclosed };

} // namespace

SymCircle SymGeometryAlgorithms::CircleTangentToTwoLinesAndCircle(const SymCircle& C, const SymLine& L1, int s,
                                                                  const SymLine& L2, int& fail)
{
    fail = 0;
    const s_vector N1 = L1.GetNumericValue().normal;
    const s_vector N2 = L2.GetNumericValue().normal;
    const SymPoint c = C.center;
    const SymScalar r = C.radius;
    if (fabs(cross_product(N1, N2)) < KRReal(1e-8))
    {
        // Parallel lines: the equal circle next along the strip.
        const SymVector u1 = L1.GetNormal().UnitNormal();
        return SymCircle(SymPoint(c + (SymScalar(2 * s) * r) * u1), r);
    }
    const SymPoint X = IntersectLines(L1, L2);
    const SymScalar D = StepContextOf(context).IntroduceDistanceVariable(SymPointDistance(c, X), 1);
    const KRReal q = KRReal(s) * dot_product(N1.left_normal(), X.ToNumeric() - c.ToNumeric());
    // Between C and the crossing the neighbour is the smaller circle.
    const SymScalar k = q > KRReal(0) ? (D - r) / (D + r) : (D + r) / (D - r);
    return SymCircle(SymPoint(k * c + (SymScalar(1) - k) * X), k * r);
}

SymCircle SymGeometryAlgorithms::CircleTangentToTwoCirclesAndLine(const SymCircle& Ca, int ea, const SymCircle& Cb,
                                                                  int eb, const SymLine& L, int& fail)
{
    if (ea != 1 || eb != 1)
    {
        fail = 1;
        return SymCircle();
    }
    const s_line line = L.GetNumericValue();
    const s_point ca = Ca.center.GetNumeric(), cb = Cb.center.GetNumeric();
    const KRReal ga = signed_distance(ca, line), gb = signed_distance(cb, line);
    if (!(ga * gb > KRReal(0)))
    {
        fail = 1;
        return SymCircle();
    }
    const int sigma = ga < KRReal(0) ? -1 : 1;
    const SymScalar ra = Ca.radius, rb = Cb.radius;
    const SymScalar one(1);
    // 1/sqrt(rho) = 1/sqrt(ra) + 1/sqrt(rb).
    const SymScalar rho = StepContextOf(context).IntroduceDistanceVariable(
        one / (one / ra + one / rb + SymScalar(2) / sqrt(ra * rb)), 1);
    // The target lies between the two circles: on the side of the direction from Ca to Cb.
    const int t = cross_product(cb - ca, line.normal) > KRReal(0) ? -1 : 1;
    const SymPoint centre = PointAtDistancesFromPointAndLine(Ca.center, ra + rho, L, rho * SymScalar(sigma),
                                                             ra * SymScalar(sigma), t, &fail);
    return SymCircle(centre, rho);
}

namespace {

// The radius of one Descartes case, its root and radius named through the context.
SymScalar DescartesRadius(SymbolicContextBase& names, const SymScalar& r1, const SymScalar& r2, const SymScalar& r3,
                          DescartesCase which, SymScalar* enclosedSecond)
{
    const SymScalar one(1), two(2);
    const SymScalar k1 = one / r1, k2 = one / r2, k3 = one / r3;
    const SymScalar D = which == DescartesCase::Enclosed ? (-k1) * k2 - k1 * k3 + k2 * k3
                                                         : k1 * k2 + k1 * k3 + k2 * k3;
    const SymScalar s = names.IntroduceAngleVariable(sqrt(D), 0);
    switch (which)
    {
    case DescartesCase::Inner:
        return names.IntroduceAngleVariable(one / (k1 + k2 + k3 + two * s), 0);
    case DescartesCase::Outer:
        return names.IntroduceAngleVariable(one / (-k1 - k2 - k3 + two * s), 0);
    case DescartesCase::Enclosed:
        break;
    }
    const SymScalar base = -k1 + k2 + k3;
    const SymScalar first = names.IntroduceAngleVariable(one / (base + two * s), 0);
    *enclosedSecond = names.IntroduceAngleVariable(one / (base - two * s), 0);
    return first;
}

} // namespace

int SymGeometryAlgorithms::DescartesInnerRadius(SymScalar r1, SymScalar r2, SymScalar r3, SymScalar* first,
                                                SymScalar*)
{
    *first = DescartesRadius(StepContextOf(context), r1, r2, r3, DescartesCase::Inner, nullptr);
    return 1;
}

int SymGeometryAlgorithms::DescartesOuterRadius(SymScalar r1, SymScalar r2, SymScalar r3, SymScalar* first,
                                                SymScalar*)
{
    *first = DescartesRadius(StepContextOf(context), r1, r2, r3, DescartesCase::Outer, nullptr);
    return 1;
}

int SymGeometryAlgorithms::DescartesEnclosedRadii(SymScalar r1, SymScalar r2, SymScalar r3, SymScalar* first,
                                                  SymScalar* second)
{
    *first = DescartesRadius(StepContextOf(context), r1, r2, r3, DescartesCase::Enclosed, second);
    return second->CachedValue() < KRReal(0) ? 1 : 2;
}

SymCircle SymGeometryAlgorithms::CircleTangentToThreeTangentCircles(SymCircle C1, int t1, SymCircle C2, int t2,
                                                                    SymCircle C3, int t3, int w, s_point Q, int* fail)
{
    const int mask = (t1 == 1 ? 1 : 0) + (t2 == 1 ? 2 : 0) + (t3 == 1 ? 4 : 0);
    // An enclosing given goes first, the two that touch the target from outside behind it.
    if (mask == 5)
        return CircleTangentToThreeTangentCircles(C2, t2, C1, t1, C3, t3, w, Q, fail);
    if (mask == 3)
        return CircleTangentToThreeTangentCircles(C3, t3, C1, t1, C2, t2, w, Q, fail);
    if (mask != 7 && mask != 0 && mask != 6)
    {
        // Two inner contacts and one outer: no circle touches them so.
        if (fail)
            *fail = 1;
        return SymCircle();
    }

    const SymScalar r1 = C1.GetRadius(), r2 = C2.GetRadius(), r3 = C3.GetRadius();
    const SymPoint P1 = C1.GetCenter(), P2 = C2.GetCenter(), P3 = C3.GetCenter();
    const s_point c1 = P1.GetNumeric(), c2 = P2.GetNumeric(), c3 = P3.GetNumeric();
    SymScalar r, second;
    if (mask == 6)
    {
        const int count = DescartesEnclosedRadii(r1, r2, r3, &r, &second);
        if (count == 2 && w == 1)
            r = second;
        const KRReal X = cross_product(c3 - c2, c1 - c2);
        int o;
        if (step_support::IsNearlyZero(X))
        {
            // Collinear centres: the figure's own side of the line of centres.
            o = cross_product(c3 - c2, Q - c2) > KRReal(0) ? 1 : -1;
        }
        else
        {
            o = X > KRReal(0) ? 1 : -1;
            if (w == -1)
                o = -o;
        }
        const SymPoint centre = IntersectCircles(P2, r + r2, P3, r + r3, r2 + r3, o, fail, Q);
        return SymCircle(centre, r);
    }

    // All contacts outside (7) or all inside (0): the centre on the side of the third given.
    const bool inner = mask == 7;
    if (inner)
        DescartesInnerRadius(r1, r2, r3, &r, &second);
    else
        DescartesOuterRadius(r1, r2, r3, &r, &second);
    const int o = cross_product(c2 - c1, c3 - c1) > KRReal(0) ? 1 : -1;
    const SymScalar d1 = inner ? r + r1 : r - r1;
    const SymScalar d2 = inner ? r + r2 : r - r2;
    const SymPoint centre = IntersectCircles(P1, d1, P2, d2, r1 + r2, o, fail, Q);
    return SymCircle(centre, r);
}

int SymGeometryAlgorithms::SideOfLine(const SymPoint& A, const SymPoint& B, const SymPoint& C)
{
    const SymLine line = LineThroughTwoPoints(A, B, SymLine());
    const KRReal value = SymDotProduct(line.GetNormal(), C - A).CachedValue();
    return value < KRReal(0) ? -1 : 1;
}
