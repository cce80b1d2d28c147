// The member of SymGeometryAlgorithms for the general case of a circ at distances from three
// known circs: the differences of the circle conditions of pairs (1, 2) and (2, 3) are linear
// in (x, y, r), circ 2's condition stays as the quadratic one, and of the two solutions the
// one on the figure's branch is taken, by the same side test the numeric step records.

#include "engine/core/Builders.h"
#include "engine/geometry/CirclesAtDistances.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymbolicContextBase.h"

namespace {

// The row of |C - P_j|^2 - |C - P_i|^2 over (x, y, r) with offsets e*d, and its right side.
void DifferenceRow(const SymPoint& Pi, const SymScalar& ei_di, const SymScalar& di, const SymPoint& Pj,
                   const SymScalar& ej_dj, const SymScalar& dj, SymVector3D& row, SymScalar& rhs)
{
    const SymScalar two(2);
    const SymVector difference = Pj - Pi;
    row = SymVector3D(two * difference.GetX(), two * difference.GetY(), two * (ej_dj - ei_di));
    rhs = (di - dj) * (di + dj) + SymDotProduct(difference, Pj + Pi);
}

s_point CentreOf(const SymVector3D& X)
{
    return s_point(X.GetCoordinate(0).CachedValue(), X.GetCoordinate(1).CachedValue());
}

} // namespace

SymCircle SymGeometryAlgorithms::CircAtDistancesFromThreeCircs(const SymPoint& P1, const SymScalar& d1, int s1,
                                                               const SymPoint& P2, const SymScalar& d2, int s2,
                                                               const SymPoint& P3, const SymScalar& d3, int s3,
                                                               int branch, int& fail, bool strict)
{
    SymCircle result;
    const int e1 = -s1, e2 = -s2, e3 = -s3;
    const SymScalar e1d1 = SymScalar(e1) * d1;
    const SymScalar e2d2 = SymScalar(e2) * d2;
    const SymScalar e3d3 = SymScalar(e3) * d3;
    SymVector3D N1(0, 0, 0), N2(0, 0, 0);
    SymScalar h1, h2;
    DifferenceRow(P1, e1d1, d1, P2, e2d2, d2, N1, h1);
    DifferenceRow(P2, e2d2, d2, P3, e3d3, d3, N2, h2);
    if (context)
    {
        h1 = context->IntroduceAngleVariable(h1, 0);
        h2 = context->IntroduceAngleVariable(h2, 0);
    }

    fail = 0;
    SymVector3D X1(0, 0, 0), X2(0, 0, 0);
    const int count = SolveLinearPairWithCircle(N1, h1, N2, h2, SymVector3D(P2.GetX(), P2.GetY(), -d2), SymScalar(0),
                                                e2, X1, X2, fail, strict);
    const KRReal r1 = X1.GetCoordinate(2).CachedValue();
    const KRReal r2 = X2.GetCoordinate(2).CachedValue();
    const KRReal zero(0.0);
    if (count <= 0)
        fail = 1;
    else if (count == 1)
    {
        if (r1 < zero)
            fail = 1;
        else
            result = SymCircle(X1);
    }
    else if (r1 > zero && r2 > zero)
    {
        const int orientation = side_of_orthogonal_circle(P1.GetNumeric(), d1.CachedValue(), P2.GetNumeric(),
                                                          d2.CachedValue(), P3.GetNumeric(), d3.CachedValue(),
                                                          CentreOf(X1), r1);
        result = SymCircle(orientation * branch >= 0 ? X1 : X2);
    }
    else if (r1 > zero)
        result = SymCircle(X1);
    else if (r2 > zero)
        result = SymCircle(X2);
    else
        fail = 1;
    return result;
}
