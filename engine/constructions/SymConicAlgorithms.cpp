// The members of SymGeometryAlgorithms that build a symbolic conic from points or foci. A
// conic through points is a member of the pencil spanned by two pairs of opposite sides of a
// quadrilateral of the points: both line pairs pass through its corners, so every member does,
// and one weight is left to fix. Multiplying the lines out would make each coefficient a
// product of two linear expressions in every point; naming the line values, the weights and
// the coefficients keeps each coefficient a short sum of named factors instead.

#include "engine/constructions/StepSupport.h"
#include "engine/core/Builders.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericConicConstructions.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/SymbolicStepContext.h"

namespace {

// Six coefficients of a conic in list order.
struct Coefficients
{
    SymScalar c[6];
};

Coefficients PairOf(const SymLine& L1, const SymLine& L2)
{
    Coefficients k;
    SymGeometryAlgorithms::LinePairCoefficients(L1, L2, k.c[0], k.c[1], k.c[2], k.c[3], k.c[4], k.c[5]);
    return k;
}

// The numeric form of the coefficients' cached values.
quadratic_form NumericForm(const Coefficients& k)
{
    return quadratic_form(k.c[0].CachedValue(), k.c[1].CachedValue(), k.c[2].CachedValue(), k.c[3].CachedValue(),
                          k.c[4].CachedValue(), k.c[5].CachedValue());
}

// The sides P1P2, P2P3, P3P4, P4P1 of the quadrilateral, in that order.
void QuadrilateralSides(const SymPoint& P1, const SymPoint& P2, const SymPoint& P3, const SymPoint& P4, SymLine* sides)
{
    // The x axis normal: a fallback that LineThroughTwoPoints does not use.
    const SymLine unused(SymScalar(1), SymScalar(0), SymScalar(0));
    sides[0] = SymGeometryAlgorithms::LineThroughTwoPoints(P1, P2, unused);
    sides[1] = SymGeometryAlgorithms::LineThroughTwoPoints(P2, P3, unused);
    sides[2] = SymGeometryAlgorithms::LineThroughTwoPoints(P3, P4, unused);
    sides[3] = SymGeometryAlgorithms::LineThroughTwoPoints(P4, P1, unused);
}

// 2*C - P: P's mirror image in C, which lies on every conic centred at C that P lies on.
SymPoint MirrorInCentre(const SymPoint& C, const SymPoint& P)
{
    return SymPoint(SymScalar(2) * C - P);
}

} // namespace

SymLine SymGeometryAlgorithms::LineThroughTwoPoints(const SymPoint& A, const SymPoint& B, const SymLine&)
{
    return SymLine((B - A).Perpendicular(), A);
}

void SymGeometryAlgorithms::LinePairCoefficients(const SymLine& L1, const SymLine& L2, SymScalar& c1, SymScalar& c2,
                                                 SymScalar& c3, SymScalar& c4, SymScalar& c5, SymScalar& c6)
{
    const SymScalar a1 = L1.GetA(), b1 = L1.GetB(), k1 = L1.GetC();
    const SymScalar a2 = L2.GetA(), b2 = L2.GetB(), k2 = L2.GetC();
    const SymScalar two(2);
    c1 = a1 * a2;
    c2 = b1 * b2;
    c3 = (a1 * b2 + b1 * a2) / two;
    c4 = (a1 * k2 + k1 * a2) / two;
    c5 = (b1 * k2 + k1 * b2) / two;
    c6 = k1 * k2;
}

SymEllipse SymGeometryAlgorithms::ConicThroughLineCrossingsAndPoint(const SymLine& L1, const SymLine& L2,
                                                                    const SymLine& L3, const SymLine& L4,
                                                                    const SymPoint& P)
{
    SymbolicStepContext& names = StepContextOf(context);
    const SymLine* lines[4] = {&L1, &L2, &L3, &L4};
    SymScalar w[4];
    for (int i = 0; i < 4; ++i)
        w[i] = names.IntroduceAngleVariable(SymDotProduct(lines[i]->GetNormal(), P) + lines[i]->GetC(), 0);
    // At P the member lambda*L1*L3 - mu*L2*L4 is lambda*w1*w3 - mu*w2*w4 = 0.
    const SymScalar lambda = names.IntroduceAngleVariable(w[1] * w[3], 0);
    const SymScalar mu = names.IntroduceAngleVariable(w[0] * w[2], 0);
    const Coefficients A = PairOf(L1, L3), B = PairOf(L2, L4);
    Coefficients C;
    for (int k = 0; k < 6; ++k)
        C.c[k] = names.IntroduceAngleVariable(lambda * A.c[k] - mu * B.c[k], 0);
    return SymEllipse(this, C.c[0], C.c[1], C.c[2], C.c[3], C.c[4], C.c[5]);
}

SymEllipse SymGeometryAlgorithms::ConicThroughFivePoints(const SymPoint& P1, const SymPoint& P2, const SymPoint& P3,
                                                         const SymPoint& P4, const SymPoint& P5)
{
    SymLine sides[4];
    QuadrilateralSides(P1, P2, P3, P4, sides);
    return ConicThroughLineCrossingsAndPoint(sides[0], sides[1], sides[2], sides[3], P5);
}

SymEllipse SymGeometryAlgorithms::ConicThroughLineCrossingsNearest(const SymLine& L1, const SymLine& L2,
                                                                   const SymLine& L3, const SymLine& L4,
                                                                   const quadratic_form& Q)
{
    const Coefficients A = PairOf(L1, L3), B = PairOf(L2, L4);
    const KRReal t = pencil_parameter(NumericForm(A), NumericForm(B), Q);
    const SymScalar T = StepContextOf(context).NewPhiVariable(t);
    Coefficients C;
    for (int k = 0; k < 6; ++k)
        C.c[k] = A.c[k] + T * B.c[k];
    return SymEllipse(this, C.c[0], C.c[1], C.c[2], C.c[3], C.c[4], C.c[5]);
}

SymEllipse SymGeometryAlgorithms::ConicThroughFourPoints(const SymPoint& P1, const SymPoint& P2, const SymPoint& P3,
                                                         const SymPoint& P4, const quadratic_form& Q)
{
    SymLine sides[4];
    QuadrilateralSides(P1, P2, P3, P4, sides);
    return ConicThroughLineCrossingsNearest(sides[0], sides[1], sides[2], sides[3], Q);
}

SymEllipse SymGeometryAlgorithms::CentralConicThroughThreePoints(const SymPoint& C, const SymPoint& P1,
                                                                 const SymPoint& P2, const SymPoint& P3,
                                                                 const s_ellipse&)
{
    return ConicThroughFivePoints(P1, P2, P3, MirrorInCentre(C, P1), MirrorInCentre(C, P2));
}

SymEllipse SymGeometryAlgorithms::CentralConicThroughTwoPoints(const SymPoint& C, const SymPoint& P1,
                                                               const SymPoint& P2, const s_ellipse& E)
{
    quadratic_form Q;
    E.get_quadratic_form(Q);
    return ConicThroughFourPoints(P1, P2, MirrorInCentre(C, P1), MirrorInCentre(C, P2), Q);
}

SymEllipse SymGeometryAlgorithms::CentralConicFromFociAndSemiAxis(const SymPoint& F1, const SymPoint& F2,
                                                                  const SymScalar& s, const SymScalar& a, int kind)
{
    SymbolicStepContext& names = StepContextOf(context);
    const SymPoint C((F1 + F2) / SymScalar(2));
    const SymVector d = F2 - F1;
    const SymScalar h = s / SymScalar(2);
    const SymScalar semiAxis = names.IntroduceDistanceVariable(a, 1);
    const SymScalar g = names.IntroduceDistanceVariable(a * a - h * h, 1);
    const SymPoint V(C + d * (semiAxis / s));
    return SymEllipse(this, C, V, g, kind);
}

SymEllipse SymGeometryAlgorithms::CentralConicFromFociAndPoint(const SymPoint& F1, const SymPoint& F2,
                                                               const SymScalar& s, const SymScalar& d1,
                                                               const SymScalar& d2, const SymPoint&, int hyperbola)
{
    const SymScalar a = hyperbola == 0 ? (d1 + d2) / SymScalar(2) : fabs(d1 - d2) / SymScalar(2);
    SymEllipse conic = CentralConicFromFociAndSemiAxis(F1, F2, s, a, hyperbola);
    // The axes' form of the equation goes through unit vectors and roots of the givens; its
    // focal form is a polynomial in them.
    conic.SetFocalEquation(F1, F2, hyperbola == 0 ? d1 + d2 : d1 - d2);
    return conic;
}

SymEllipse SymGeometryAlgorithms::ParabolaFromTwoPoints(const SymPoint& A, const SymPoint& B)
{
    SymEllipse parabola(this, A, B);
    parabola.SetParabolaEquation(A, B);
    return parabola;
}
