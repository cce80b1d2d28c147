// The members of SymGeometryAlgorithms that place a circ at given distances from one circ and
// two lines. Each line gives a linear condition on (x, y, R) and the circ the quadratic one,
// which leaves the shared solver of two linear equations and one circle; of its candidates
// the one on the figure's side of the circ's centre, towards the lines' crossing, is taken.
//
// One configuration is taken apart first: the target passes through the circ's centre P,
// touches both lines and P lies on one of them. The general equations degenerate there (the
// circ's cone and the line's plane touch along the whole perpendicular at P), so the target
// is built as a circle touching that line at P instead.

#include "engine/constructions/SymCircCandidates.h"
#include "engine/core/Builders.h"
#include "engine/core/SymVector3D.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/SymGeometryAlgorithms.h"

#include <cmath>

namespace {

// Two lines whose raw normals' cross product is smaller than this count as parallel.
constexpr double kParallelTolerance = 1e-6;

// The signed distance of the centre from the line, made positive by its cached value.
SymScalar RadiusFrom(const SymPoint& centre, const SymLine& line)
{
    const SymScalar r = SymSignedDistance(centre, line);
    return r.CachedValue() < KRReal(0) ? -r : r;
}

} // namespace

int SymGeometryAlgorithms::SideOfIntersection(SymPoint P, SymLine L1, SymLine L2, SymPoint Q)
{
    const SymPoint X = IntersectLines(L1, L2);
    const KRReal value = SymDotProduct(X - P, Q - P).CachedValue();
    return value < KRReal(0) ? -1 : 1;
}

void SymGeometryAlgorithms::CircAtDistancesFromCircAndTwoLinesSpecial(SymPoint P, SymLine La, int sa, SymLine Lb,
                                                                      int sb, bool touchesLb, SymCircle* first,
                                                                      SymCircle* second, int* fail)
{
    const SymVector na = La.GetNormal();
    const SymLine M(na.Perpendicular(), P);
    const double cross = (La.GetA().CachedValue() * Lb.GetB().CachedValue() -
                          La.GetB().CachedValue() * Lb.GetA().CachedValue())
                             .value;
    if (!(std::fabs(cross) >= kParallelTolerance))
    {
        if (fail)
            *fail = 1;
        return;
    }
    if (touchesLb)
    {
        const SymLine B1 = AngleBisectorLine(La, sa, Lb, sb, P, false);
        const SymLine B2 = AngleBisectorLine(La, -sa, Lb, sb, P, false);
        const SymPoint C1 = IntersectLines(B1, M);
        const SymPoint C2 = IntersectLines(B2, M);
        if (first)
            *first = SymCircle(C1, RadiusFrom(C1, La));
        if (second)
            *second = SymCircle(C2, RadiusFrom(C2, La));
        return;
    }
    // The distance to Lb is measured from the centre, which therefore lies on Lb.
    const SymPoint C = IntersectLines(Lb, M);
    const SymCircle circle(C, RadiusFrom(C, La));
    if (first)
        *first = circle;
    if (second)
        *second = circle;
}

SymCircle SymGeometryAlgorithms::CircAtDistancesFromCircAndTwoLines(SymPoint P, SymScalar rho, int s, SymLine L1,
                                                                    SymScalar d1, int f1, int s1, bool o1, SymLine L2,
                                                                    SymScalar d2, int f2, int s2, bool o2, int w,
                                                                    int* fail, int strict)
{
    int noFlag = 0;
    int& failed = fail ? *fail : noFlag;
    // A value that only evaluates to 0 (a variable holding 0) is not the configuration: it
    // may move away from 0 while the expression stays.
    if (rho.IsZero() && d1.IsZero() && d2.IsZero() && (o1 || o2))
    {
        const SymLine& La = o1 ? L1 : L2;
        const SymLine& Lb = o1 ? L2 : L1;
        const int sa = o1 ? s1 : s2, sb = o1 ? s2 : s1, fb = o1 ? f2 : f1;
        SymCircle c1, c2;
        failed = 0;
        CircAtDistancesFromCircAndTwoLinesSpecial(P, La, sa, Lb, sb, fb != 0, &c1, &c2, &failed);
        if (failed == 0)
            return SideOfIntersection(P, L1, L2, c1.center) * w < 0 ? c2 : c1;
    }

    failed = 0;
    SymVector3D row1(SymScalar(0), SymScalar(0), SymScalar(0)), row2(SymScalar(0), SymScalar(0), SymScalar(0));
    SymScalar h1(0), h2(0);
    LineDistanceEquation(L1, d1, f1, s1, &row1, &h1);
    LineDistanceEquation(L2, d2, f2, s2, &row2, &h2);
    SymVector3D X1(SymScalar(0), SymScalar(0), SymScalar(0)), X2(SymScalar(0), SymScalar(0), SymScalar(0));
    const int count = SolveLinearPairWithCircle(row1, h1, row2, h2, SymVector3D(P.GetX(), P.GetY(), -rho),
                                                SymScalar(0), s, X1, X2, failed, strict != 0);
    // Only the count and the radii decide; whatever the solver reported is overwritten.
    failed = 0;
    const SymVector3D* chosen = ChooseCircCandidate(count, X1, X2, w, [&] {
        return SideOfIntersection(P, L1, L2, SymPoint(X1.GetCoordinate(0), X1.GetCoordinate(1)));
    });
    if (!chosen)
    {
        failed = 1;
        return SymCircle();
    }
    return SymCircle(*chosen);
}
