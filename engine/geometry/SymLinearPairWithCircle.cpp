// The members of SymGeometryAlgorithms that solve two linear conditions and one circle
// condition over the centre and radius (x, y, r) of a sought circ, and the quadratic solver
// they share with the line-conic intersection. The two rows meet in a line X0 + t*D of
// (x, y, r) space; the circle condition along that line is a quadratic in t. Every important
// sub-result is named through the context, so that the coordinates stay short when later
// steps build on them. The geometry stands below the algebra, so the conditional root is made
// through the kernel's builder.

#include "engine/core/Builders.h"
#include "engine/core/KRReal.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymbolicContextBase.h"

namespace {

// Leading coefficients and discriminants below this (strictly, by magnitude) count as zero.
constexpr double NearlyZeroInSymLinearPairWithCircle = 1e-8;

bool IsNearlyZero(const SymScalar& x)
{
    return fabs(x.CachedValue()) < KRReal(NearlyZeroInSymLinearPairWithCircle);
}

SymScalar Name(SymbolicContextBase* context, const SymScalar& value)
{
    return context ? context->IntroduceAngleVariable(value, 0) : value;
}

SymVector3D NameEach(SymbolicContextBase* context, const SymVector3D& v)
{
    return SymVector3D(Name(context, v.GetCoordinate(0)), Name(context, v.GetCoordinate(1)),
                       Name(context, v.GetCoordinate(2)));
}

// The quadratic A t^2 + B t + C along the line X0 + t*D: its roots named, X1 and X2 the
// points at the first and the second root, the count answered.
int PointsAtRoots(SymGeometryAlgorithms& algorithms, const SymVector3D& X0, const SymVector3D& D, const SymScalar& A,
                  const SymScalar& B, const SymScalar& C, bool strict, SymVector3D& X1, SymVector3D& X2)
{
    SymScalar t1(0);
    SymScalar t2(0);
    const int count = algorithms.SolveQuadratic(A, B, C, t1, t2, strict);
    t1 = Name(algorithms.context, t1);
    t2 = Name(algorithms.context, t2);
    X1 = X0 + t1 * D;
    X2 = X0 + t2 * D;
    return count;
}

} // namespace

void SymGeometryAlgorithms::SolutionLineOfTwoEquations(const SymVector3D& N1, const SymScalar& h1,
                                                       const SymVector3D& N2, const SymScalar& h2, SymVector3D& X0,
                                                       SymVector3D& D)
{
    D = NameEach(context, SymCrossProduct3D(N1, N2));
    const SymScalar G11 = Name(context, SymDotProduct3D(N1, N1));
    const SymScalar G22 = Name(context, SymDotProduct3D(N2, N2));
    const SymScalar G12 = Name(context, SymDotProduct3D(N1, N2));
    const SymScalar G = Name(context, G11 * G22 - G12 * G12);
    const SymScalar alpha = Name(context, (G22 * h1 - G12 * h2) / G);
    const SymScalar beta = Name(context, (G11 * h2 - G12 * h1) / G);
    X0 = NameEach(context, alpha * N1 + beta * N2);
}

int SymGeometryAlgorithms::SolveQuadratic(const SymScalar& a, const SymScalar& b, const SymScalar& c, SymScalar& t1,
                                          SymScalar& t2, bool strict)
{
    if (a.IsZero())
    {
        t1 = b.IsZero() ? SymScalar(0) : (-c) / b;
        t2 = t1;
        return 1;
    }
    const SymScalar discriminant = b * b - SymScalar(4) * a * c;
    const SymScalar reciprocal = SymScalar(1) / (SymScalar(2) * a);
    if (IsNearlyZero(a))
    {
        const SymScalar linear = (-c) / b;
        if (strict)
        {
            t1 = linear;
            return 1;
        }
        // The quadratic formula where a is not zero after all, the linear root where it is:
        // one expression stays right on both sides of a = 0 as the figure moves.
        const SymScalar V = Name(context, sqrt(discriminant));
        t1 = MakeIfZero(a, linear, (-b + V) * reciprocal);
        t2 = MakeIfZero(a, linear, (-b - V) * reciprocal);
        return 2;
    }
    if (strict && IsNearlyZero(discriminant))
    {
        t1 = (-b) * reciprocal;
        return 1;
    }
    const SymScalar V = Name(context, sqrt(discriminant));
    t1 = (-b + V) * reciprocal;
    t2 = (-b - V) * reciprocal;
    return 2;
}

int SymGeometryAlgorithms::IntersectSolutionLineWithCone(const SymVector3D& N1, const SymScalar& h1,
                                                         const SymVector3D& N2, const SymScalar& h2,
                                                         const SymVector3D& circle, const SymScalar& w0,
                                                         SymVector3D& X1, SymVector3D& X2, const int& fail,
                                                         bool strict)
{
    SymVector3D X0(0, 0, 0);
    SymVector3D D(0, 0, 0);
    SolutionLineOfTwoEquations(N1, h1, N2, h2, X0, D);
    if (fail)
        return 0;
    const SymScalar D1 = D.GetCoordinate(0), D2 = D.GetCoordinate(1), D3 = D.GetCoordinate(2);
    const SymScalar u = Name(context, X0.GetCoordinate(0) - circle.GetCoordinate(0));
    const SymScalar v = Name(context, X0.GetCoordinate(1) - circle.GetCoordinate(1));
    const SymScalar z = Name(context, X0.GetCoordinate(2) - circle.GetCoordinate(2));
    const SymScalar two(2);
    const SymScalar A = Name(context, D1 * D1 + D2 * D2 - D3 * D3);
    const SymScalar B = Name(context, (u * D1 + v * D2) * two - D3 * z * two);
    const SymScalar C = Name(context, u * u + v * v - z * z - w0 * w0);
    return PointsAtRoots(*this, X0, D, A, B, C, strict, X1, X2);
}

int SymGeometryAlgorithms::IntersectSolutionLineWithCircle(const SymVector3D& N1, const SymScalar& h1,
                                                           const SymVector3D& N2, const SymScalar& h2,
                                                           const SymVector& centre, const SymScalar& rho,
                                                           SymVector3D& X1, SymVector3D& X2, const int& fail,
                                                           bool strict)
{
    SymVector3D X0(0, 0, 0);
    SymVector3D D(0, 0, 0);
    SolutionLineOfTwoEquations(N1, h1, N2, h2, X0, D);
    if (fail)
        return 0;
    const SymScalar D1 = D.GetCoordinate(0), D2 = D.GetCoordinate(1);
    const SymScalar dx = X0.GetCoordinate(0) - centre.GetX();
    const SymScalar dy = X0.GetCoordinate(1) - centre.GetY();
    const SymScalar A = Name(context, D1 * D1 + D2 * D2);
    const SymScalar B = Name(context, (dx * D1 + dy * D2) * SymScalar(2));
    const SymScalar C = Name(context, dx * dx + dy * dy - rho * rho);
    return PointsAtRoots(*this, X0, D, A, B, C, strict, X1, X2);
}

int SymGeometryAlgorithms::SolveLinearPairWithCircle(const SymVector3D& N1, const SymScalar& h1,
                                                     const SymVector3D& N2, const SymScalar& h2,
                                                     const SymVector3D& circle, const SymScalar& w, int e,
                                                     SymVector3D& X1, SymVector3D& X2, const int& fail, bool strict)
{
    const SymScalar s = circle.GetCoordinate(2);
    if (e != 0)
    {
        SymVector3D cone = circle;
        cone.SetZ(SymScalar(e) * s);
        // The number 0 for w0, so that its square vanishes from the constant term exactly.
        return IntersectSolutionLineWithCone(N1, h1, N2, h2, cone, SymScalar(0), X1, X2, fail, strict);
    }
    const SymScalar rho2 = Name(context, s * s + w * w);
    const SymPoint centre(circle.GetCoordinate(0), circle.GetCoordinate(1));
    return IntersectSolutionLineWithCircle(N1, h1, N2, h2, centre, sqrt(rho2), X1, X2, fail, strict);
}
