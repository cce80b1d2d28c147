// The members of SymGeometryAlgorithms that place a point at given distances from two known
// circles or lines. The caller has already chosen the branch from the numbers and the numeric
// step has found a real solution, so these only build expressions: every square root and the
// repeated chord term are named through the context, which keeps the coordinates short when
// they are built on by later steps.

#include "engine/constructions/StepSupport.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/SymbolicStepContext.h"

namespace {

SymScalar SquareInSymCircIntersections(const SymScalar& x)
{
    return pow(x, SymScalar(2));
}

void ClearFlag(int* fail)
{
    if (fail)
        *fail = 0;
}

} // namespace

SymPoint SymGeometryAlgorithms::IntersectCircles(const SymPoint& P1, const SymScalar& r1, const SymPoint& P2,
                                                 const SymScalar& r2, const SymScalar& d, int sign, int* fail,
                                                 const s_point& Q)
{
    ClearFlag(fail);
    // The same circle twice leaves the point one freedom, where the chord formulas divide by
    // zero.
    if (step_support::IsNearlyZero(d.CachedValue()) && step_support::IsNearlyZero(r1.CachedValue() - r2.CachedValue()))
        return PointOnCircleAtFreeAngle(P1, r1, Q, nullptr);

    SymbolicStepContext& names = StepContextOf(context);
    const SymVector v = P2 - P1;
    const SymVector across = v.Perpendicular();
    CanonicalComparison order;
    if (r1.Compare(r2, order) == Order::Equal)
    {
        // The chord's foot is the midpoint. A root squared folds to its radicand, so its own
        // square is the shorter form; otherwise the factored form keeps the radicands linear.
        const SymPoint M((P1 + P2) * (SymScalar(1) / SymScalar(2)));
        const SymScalar two(2);
        const SymScalar h0 = d.IsEvenRoot() || r1.IsEvenRoot() ? sqrt(SymScalar(4) * SquareInSymCircIntersections(r1) - SquareInSymCircIntersections(d))
                                                               : sqrt(two * r1 + d) * sqrt(two * r1 - d);
        SymScalar q = names.IntroduceDistanceVariable(h0, 0) / (two * d);
        if (sign < 0)
            q = -q;
        return SymPoint(M + q * across);
    }
    const SymScalar dd = SquareInSymCircIntersections(d);
    const SymScalar a = names.IntroduceDistanceVariable(dd + SquareInSymCircIntersections(r1) - SquareInSymCircIntersections(r2), 0) / (SymScalar(2) * dd);
    // Heron's four factors: 2*d times the half chord.
    const SymScalar h0 = sqrt(d + r1 + r2) * sqrt(d + r1 - r2) * sqrt(d - r1 + r2) * sqrt(r1 + r2 - d);
    SymScalar q = names.IntroduceDistanceVariable(h0, 0) / (SymScalar(2) * dd);
    if (sign < 0)
        q = -q;
    return SymPoint((P1 + a * v) + q * across);
}

SymPoint SymGeometryAlgorithms::IntersectCircleLine(const SymPoint& P, const SymScalar& r, const SymLine& L,
                                                    const SymScalar& g, int sign, int* fail)
{
    ClearFlag(fail);
    const SymVector n = L.GetNormal();
    SymPoint base = P;
    SymScalar e;
    if (g.IsZero())
    {
        // The centre lies on the line: the half chord is the radius itself.
        e = r / n.Length();
    }
    else
    {
        base = OffsetAlongNormal(P, L, g);
        e = StepContextOf(context).IntroduceDistanceVariable(sqrt(r * r - g * g) / n.Length(), 0);
    }
    if (sign < 0)
        e = -e;
    return SymPoint(base + e * n.Perpendicular());
}

SymPoint SymGeometryAlgorithms::OffsetAlongNormal(const SymPoint& P, const SymLine& L, const SymScalar& d)
{
    const SymVector n = L.GetNormal();
    return SymPoint(P - (d / n.Length()) * n);
}

SymPoint SymGeometryAlgorithms::TouchPointOfCircles(const SymCircle& C1, const SymCircle& C2)
{
    const bool swap = C1.radius.CachedValue() < C2.radius.CachedValue();
    const SymCircle& larger = swap ? C2 : C1;
    const SymCircle& smaller = swap ? C1 : C2;
    SymVector u = smaller.center - larger.center;
    u.Representation().Normalize();
    return SymPoint(larger.center + larger.radius * u);
}

SymPoint SymGeometryAlgorithms::PointAtDistancesFromLines(const SymLine& L1, const SymScalar& d1, const SymLine& L2,
                                                          const SymScalar& d2)
{
    return IntersectLines(ParallelLineAtDistance(L1, d1), ParallelLineAtDistance(L2, d2));
}

SymPoint SymGeometryAlgorithms::PointAtDistancesFromPointAndLine(const SymPoint& P, const SymScalar& r,
                                                                 const SymLine& L, const SymScalar& d,
                                                                 const SymScalar& g0, int sign, int* fail)
{
    return IntersectCircleLine(P, r, ParallelLineAtDistance(L, d), g0 - d, sign, fail);
}
