// The members of SymEllipse that measure a conic: the coefficient invariants, the foci by
// either route, the semi-axes and axes, the area and the point for a parameter.
#include "engine/core/Builders.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymDistances.h"

namespace
{
SymScalar Squared(const SymScalar& x)
{
    return pow(x, SymScalar(2));
}

SymScalar HalfInSymConicFoci()
{
    return SymScalar(1) / SymScalar(2);
}

// Flips the conic's sign flag for the span of one computation and flips it back on every
// exit, a cancel unwinding through the computation included.
class NegationScope
{
public:
    NegationScope(bool& flag, bool active) : flag_(flag), active_(active)
    {
        if (active_)
            flag_ = !flag_;
    }
    NegationScope(const NegationScope&) = delete;
    NegationScope& operator=(const NegationScope&) = delete;
    ~NegationScope()
    {
        if (active_)
            flag_ = !flag_;
    }

private:
    bool& flag_;
    bool active_;
};
} // namespace

SymScalar SymEllipse::NegatedDeterminant() const
{
    SymScalar A = GetCoefficient1(), C = GetCoefficient2(), B = GetCoefficient3();
    SymScalar D = GetCoefficient4(), E = GetCoefficient5(), F = GetCoefficient6();
    return ((((A * E) * E - (A * F) * C) - ((SymScalar(2) * E) * D) * B) + (C * D) * D) + (B * B) * F;
}

SymScalar SymEllipse::EigenvalueGap() const
{
    SymScalar A = GetCoefficient1(), C = GetCoefficient2(), B = GetCoefficient3();
    if (B.IsZero())
        return A.CachedValue() > C.CachedValue() ? A - C : C - A;
    return sqrt(SymScalar(4) * Squared(B) + Squared(A - C));
}

SymScalar SymEllipse::Cofactor11() const
{
    SymScalar C = GetCoefficient2(), E = GetCoefficient5(), F = GetCoefficient6();
    if (F.IsZero() && E.IsZero())
        return SymScalar(0);
    return C * F - Squared(E);
}

SymScalar SymEllipse::Cofactor22() const
{
    SymScalar A = GetCoefficient1(), D = GetCoefficient4(), F = GetCoefficient6();
    if (F.IsZero() && D.IsZero())
        return SymScalar(0);
    return F * A - Squared(D);
}

SymScalar SymEllipse::Cofactor12() const
{
    SymScalar B = GetCoefficient3(), D = GetCoefficient4(), E = GetCoefficient5(), F = GetCoefficient6();
    if ((D.IsZero() || E.IsZero()) && (B.IsZero() || F.IsZero()))
        return SymScalar(0);
    return D * E - B * F;
}

SymScalar SymEllipse::Cofactor13() const
{
    SymScalar C = GetCoefficient2(), B = GetCoefficient3(), D = GetCoefficient4(), E = GetCoefficient5();
    if ((B.IsZero() || E.IsZero()) && (C.IsZero() || D.IsZero()))
        return SymScalar(0);
    return B * E - C * D;
}

SymScalar SymEllipse::Cofactor23() const
{
    SymScalar A = GetCoefficient1(), B = GetCoefficient3(), D = GetCoefficient4(), E = GetCoefficient5();
    if ((B.IsZero() || D.IsZero()) && (A.IsZero() || E.IsZero()))
        return SymScalar(0);
    return B * D - A * E;
}

SymScalar SymEllipse::Cofactor33() const
{
    SymScalar A = GetCoefficient1(), C = GetCoefficient2(), B = GetCoefficient3();
    return A * C - Squared(B);
}

void SymEllipse::GetFoci(SymVector& P1, SymVector& P2, const s_point& H1, const s_point& H2)
{
    if (!definedByPoints)
    {
        FociFromCoefficients(P1, P2, H1, H2);
        return;
    }
    if (kind == SymConicKind::Parabola)
    {
        P1 = center;
        P2 = axisPoint;
        return;
    }
    SymVector fromAxis = center - axisPoint;
    SymScalar q = NameIntermediate(SymDotProduct(fromAxis, fromAxis));
    SymScalar e = secondParameter;
    SymVector w = axisPoint - center;
    w.Representation().Normalize();
    if (kind == SymConicKind::Ellipse && e.CachedValue() > q.CachedValue())
    {
        std::swap(q, e);
        w = w.Perpendicular();
    }
    SymScalar c = NameIntermediate(sqrt(q - e));
    P1 = SymPoint(center - w * c);
    P2 = SymPoint(center + w * c);
}

void SymEllipse::FociFromCoefficients(SymVector& P1, SymVector& P2, const s_point& H1, const s_point& H2)
{
    SymScalar Delta = NegatedDeterminant();
    bool flip = Delta.CachedValue() < KRReal(0);
    NegationScope scope(negated, flip);
    if (flip)
        Delta = -Delta;
    Delta = NameIntermediate(Delta);
    SymScalar R = NameIntermediate(EigenvalueGap());
    SymScalar A = GetCoefficient1(), C = GetCoefficient2(), B = GetCoefficient3();
    SymScalar D = GetCoefficient4(), E = GetCoefficient5(), F = GetCoefficient6();

    if (kind != SymConicKind::Parabola)
    {
        SymScalar X = NameIntermediate(Cofactor13());
        SymScalar Y = NameIntermediate(Cofactor23());
        SymScalar delta = NameIntermediate(Cofactor33());
        SymScalar u(0), v(0);
        if (B.IsZero())
        {
            if (A.CachedValue() > C.CachedValue())
                v = NameIntermediate(sqrt(Delta * (A - C)));
            else
                u = NameIntermediate(sqrt(Delta * (C - A)));
        }
        else
        {
            u = NameIntermediate(sqrt((Delta * ((R + C) - A)) * HalfInSymConicFoci()));
            v = NameIntermediate(sqrt((Delta * ((R - C) + A)) * HalfInSymConicFoci()));
        }
        // The sign of delta decides which offset lands on H1's side.
        KRReal kx = (KRReal(H1.x) - KRReal(H2.x)) * delta.CachedValue();
        KRReal ky = (KRReal(H1.y) - KRReal(H2.y)) * delta.CachedValue();
        bool xFirst = kx > KRReal(0);
        bool yFirst = ky > KRReal(0);
        SymScalar x1 = (xFirst ? X + u : X - u) / delta;
        SymScalar x2 = (xFirst ? X - u : X + u) / delta;
        SymScalar y1 = (yFirst ? Y + v : Y - v) / delta;
        SymScalar y2 = (yFirst ? Y - v : Y + v) / delta;
        P1 = SymPoint(x1, y1);
        P2 = SymPoint(x2, y2);
        return;
    }

    if (C.IsZero() && B.IsZero())
    {
        SymScalar twoAE = (SymScalar(2) * A) * E;
        SymScalar xv = (-D) / A;
        SymScalar yv = Squared(D) / twoAE - F / (SymScalar(2) * E);
        SymScalar yf = yv - Squared(E) / twoAE;
        P1 = SymPoint(xv, yv);
        P2 = SymPoint(xv, yf);
        return;
    }
    // The vertex is the foot of the directrix's perpendicular through the focus, which only
    // the algorithms object can build; without one the outputs stay as they were.
    if (!algorithms)
        return;
    SymScalar I1 = NameIntermediate(Cofactor11());
    SymScalar I2 = NameIntermediate(Cofactor22());
    SymScalar I3 = NameIntermediate(Cofactor12());
    SymScalar I4 = NameIntermediate(Cofactor13());
    SymScalar I5 = NameIntermediate(Cofactor23());
    SymScalar N = Squared(I4) + Squared(I5);
    SymScalar fx = (I3 * I5 + ((I1 - I2) * I4) * HalfInSymConicFoci()) / N;
    SymScalar fy = (I3 * I4 + ((I2 - I1) * I5) * HalfInSymConicFoci()) / N;
    SymPoint focus(fx, fy);
    SymLine directrix(I4, I5, (-(I1 + I2)) * HalfInSymConicFoci(), false);
    SymPoint foot = algorithms->FootOfPerpendicular(focus, directrix);
    P2 = focus;
    P1 = SymPoint((foot + focus) * HalfInSymConicFoci());
}

void SymEllipse::UpdateFociCache()
{
    s_ellipse numeric(GetCoefficient1().CachedValue(), GetCoefficient2().CachedValue(),
                      GetCoefficient3().CachedValue(), GetCoefficient4().CachedValue(),
                      GetCoefficient5().CachedValue(), GetCoefficient6().CachedValue());
    if (flipped)
        numeric.flip_orientation();
    s_point N1, N2;
    numeric.get_foci(N1, N2);
    GetFoci(focus1, focus2, N1, N2);
    fociValid = true;
}

void SymEllipse::GetFocusAndVertex(SymVector& F, SymVector& V)
{
    if (!fociValid)
    {
        UpdateFociCache();
        center = focus1;
        axisPoint = focus2;
    }
    F = axisPoint;
    V = center;
}

void SymEllipse::GetSemiAxes(SymScalar& a, SymScalar& b) const
{
    a = SymPointDistance(center, axisPoint);
    const SymScalar& s = secondParameter;
    b = s.CachedValue() >= KRReal(0) ? sqrt(s) : -sqrt(-s);
}

void SymEllipse::GetAxes(SymScalar& a, SymScalar& b, SymScalar& cosine, SymScalar& sine) const
{
    a = SymPointDistance(axisPoint, center);
    b = kind == SymConicKind::Hyperbola ? sqrt(-secondParameter) : sqrt(secondParameter);
    SymVector d = axisPoint - center;
    cosine = d.GetX() / a;
    sine = d.GetY() / a;
}

SymScalar SymEllipse::GetArea() const
{
    SymScalar a, b;
    GetSemiAxes(a, b);
    return (Pi() * a) * b;
}

void SymEllipse::PointAtParameter(const SymScalar& t, SymScalar& x, SymScalar& y) const
{
    SymTransform placement;
    GetPlacement(placement);
    SymScalar cx, cy;
    switch (kind)
    {
    case SymConicKind::Hyperbola:
        cx = SymScalar(1) / cos(t, false);
        cy = sin(t, false) / cos(t, false);
        break;
    case SymConicKind::Parabola:
        cx = t / SymScalar(2);
        cy = (t * t) / SymScalar(4);
        break;
    default:
        cx = cos(t, false);
        cy = sin(t, false);
        break;
    }
    SymPoint P = placement.Apply(SymPoint(cx, cy));
    x = P.GetX();
    y = P.GetY();
}
