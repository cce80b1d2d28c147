// The members of SymGeometryAlgorithms that touch a conic with a line: the chord a line cuts
// (midpoint and half length), the two crossings, and the tangents with a given normal. All
// follow from the conic's symmetric matrix M: the chord's midpoint is where the gradient is
// orthogonal to the line, its half length comes from the adjugate of M at the line's
// coefficients, and a line is tangent exactly when its coefficients lie on the dual conic.
// Branches and failures are read from cached values only, so an expression never depends on
// a test that the figure could flip without the solver noticing.

#include "engine/constructions/StepSupport.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymbolicContextBase.h"

namespace {

using step_support::IsNearlyZero;

// The six coefficients with the conic's sign applied, E[1] .. E[6] as the formulas read.
struct ConicCoefficients
{
    explicit ConicCoefficients(const SymEllipse& conic)
        : E{SymScalar(0),
            conic.GetCoefficient1(),
            conic.GetCoefficient2(),
            conic.GetCoefficient3(),
            conic.GetCoefficient4(),
            conic.GetCoefficient5(),
            conic.GetCoefficient6()}
    {
    }
    SymScalar E[7];
};

SymScalar SquareInSymConicTangentAlgorithms(const SymScalar& x)
{
    return pow(x, SymScalar(2));
}

bool IsFinitePoint(const SymPoint& P)
{
    return step_support::is_finite_point(P.GetNumeric());
}

} // namespace

SymScalar SymGeometryAlgorithms::ConicDirectionQuadratic(const SymEllipse& conic, const SymScalar& a,
                                                         const SymScalar& b)
{
    const ConicCoefficients k(conic);
    SymScalar result = k.E[1] * SquareInSymConicTangentAlgorithms(b);
    result = result + k.E[2] * SquareInSymConicTangentAlgorithms(a);
    // An axis-parallel conic keeps its quadratic free of a mixed term, not just of its value.
    if (!k.E[3].IsZero())
        result = result - ((SymScalar(2) * a) * b) * k.E[3];
    return result;
}

SymPoint SymGeometryAlgorithms::ConicChordMidpoint(const SymEllipse& conic, const SymLine& l, const SymScalar& p)
{
    const ConicCoefficients k(conic);
    const SymScalar* E = k.E;
    const SymScalar a = l.GetA(), b = l.GetB(), c = l.GetC();
    SymbolicContextBase& names = FreeVariableContext();
    const SymScalar ca = names.IntroduceAngleVariable(c * a, 0);
    const SymScalar cb = names.IntroduceAngleVariable(c * b, 0);
    const SymScalar ab = names.IntroduceAngleVariable(b * a, 0);
    const SymScalar bb = names.IntroduceAngleVariable(b * b, 0);
    const SymScalar aa = names.IntroduceAngleVariable(a * a, 0);
    SymScalar X = (((-E[2]) * ca + E[3] * cb) - E[4] * bb) + E[5] * ab;
    SymScalar Y = (((-E[1]) * cb + E[3] * ca) + E[4] * ab) - E[5] * aa;
    X = names.IntroduceAngleVariable(X, 0);
    Y = names.IntroduceAngleVariable(Y, 0);
    return SymPoint(X / p, Y / p);
}

SymScalar SymGeometryAlgorithms::ConicChordHalfParameter(const SymEllipse& conic, const SymLine& l,
                                                         const SymScalar& p, int& fail)
{
    // Along an asymptote or a parabola's axis the line meets the conic at most once and the
    // quotients below would divide by zero.
    if (IsNearlyZero(p.CachedValue()) || !is_finite_value(p.CachedValue()))
    {
        fail = 1;
        return SymScalar(0);
    }
    const ConicCoefficients k(conic);
    const SymScalar* E = k.E;
    const SymScalar a = l.GetA(), b = l.GetB(), c = l.GetC();
    const SymScalar two(2);
    // -F(m)*p, F the conic's left side at the chord's midpoint m: minus the adjugate's
    // quadratic form at (a, b, c).
    SymScalar Q = -E[2] * E[1] * c * c + E[3] * E[3] * c * c;
    Q = Q + two * E[2] * E[4] * c * a;
    Q = Q - two * E[3] * E[4] * c * b;
    Q = Q + E[4] * E[4] * b * b;
    Q = Q + two * E[1] * E[5] * c * b;
    Q = Q - two * E[3] * E[5] * c * a;
    Q = Q - two * E[4] * E[5] * b * a;
    Q = Q + E[5] * E[5] * a * a;
    Q = Q - p * E[6];
    // A value that is not a number (degenerate coefficients from an equation) misses too.
    if (!(Q.CachedValue() >= KRReal(0.0)))
    {
        fail = 1;
        return SymScalar(0);
    }
    Q = FreeVariableContext().IntroduceAngleVariable(Q, 0);
    return sqrt(Q) / p;
}

void SymGeometryAlgorithms::IntersectLineConic(const SymEllipse& conic, const SymLine& l, SymPoint& P1, SymPoint& P2,
                                               int& fail)
{
    SymbolicContextBase& names = FreeVariableContext();
    const SymScalar a = l.GetA(), b = l.GetB();
    const SymScalar p = names.IntroduceAngleVariable(ConicDirectionQuadratic(conic, a, b), 0);
    const SymPoint m = ConicChordMidpoint(conic, l, p);
    int missed = 0;
    SymScalar t = ConicChordHalfParameter(conic, l, p, missed);
    if (missed)
    {
        fail = 1;
        return;
    }
    t = names.IntroduceAngleVariable(t, 0);
    const SymVector v = t * SymVector(-b, a);
    const SymPoint first(m + v);
    const SymPoint second(m - v);
    // Touch points go into the figure as valid values: nothing that is not finite leaves here.
    if (!IsFinitePoint(first) || !IsFinitePoint(second))
    {
        fail = 1;
        return;
    }
    P1 = first;
    P2 = second;
}

SymLine SymGeometryAlgorithms::ConicTangentWithNormal(const SymEllipse& conic, const SymScalar& a, const SymScalar& b,
                                                      const SymScalar& r, const SymScalar& s, int branch, int& fail)
{
    fail = 0;
    const ConicCoefficients k(conic);
    const SymScalar* E = k.E;
    SymbolicContextBase& names = FreeVariableContext();
    SymScalar det2 = E[1] * E[2] - E[3] * E[3];
    SymScalar c(0);
    if (conic.kind != SymConicKind::Parabola && !IsNearlyZero(det2.CachedValue()))
    {
        SymScalar u = ((E[5] * E[1] * b + E[4] * E[2] * a) - E[5] * E[3] * a) - E[4] * E[3] * b;
        SymScalar D = r * s;
        if (D.CachedValue() < KRReal(0.0))
        {
            fail = 1;
            D = -D;
        }
        D = sqrt(D);
        u = names.IntroduceAngleVariable(u, 0);
        D = names.IntroduceAngleVariable(D, 0);
        det2 = names.IntroduceAngleVariable(det2, 0);
        c = branch < 1 ? (u - D) / det2 : (u + D) / det2;
    }
    else
    {
        const SymScalar v = names.IntroduceAngleVariable(E[1] * b - E[3] * a, 0);
        const SymScalar w = names.IntroduceAngleVariable(E[5] * E[1] - E[4] * E[3], 0);
        if (IsNearlyZero(v.CachedValue()) || IsNearlyZero(w.CachedValue()))
        {
            fail = 1;
        }
        else
        {
            const SymScalar two(2);
            const SymScalar N = ((((-E[1] * SquareInSymConicTangentAlgorithms(E[4]) * SquareInSymConicTangentAlgorithms(b) + two * E[1] * E[4] * E[5] * b * a) -
                                   E[1] * SquareInSymConicTangentAlgorithms(E[5]) * SquareInSymConicTangentAlgorithms(a)) +
                                  SquareInSymConicTangentAlgorithms(E[1]) * E[6] * SquareInSymConicTangentAlgorithms(b)) +
                                 SquareInSymConicTangentAlgorithms(E[3]) * E[6] * SquareInSymConicTangentAlgorithms(a)) -
                                two * E[1] * E[3] * E[6] * b * a;
            c = N / ((v * w) * two);
        }
    }
    return SymLine(a, b, c);
}
