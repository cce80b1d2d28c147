#include "engine/symgeom/SymConics.h"

#include "engine/core/Builders.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/SymbolicStepContext.h"
#include "engine/symgeom/SymPointsAndLines.h"

#include <numbers>

namespace
{
// The value, named as an intermediate distance when the conic has a context to name it.
SymScalar NamedDistance(const SymEllipse& conic, const SymScalar& value)
{
    SymbolicContextBase* context = conic.GetSymbolicContext();
    return context ? StepContextOf(context).IntroduceDistanceVariable(value, 1) : value;
}
} // namespace

// ---------------------------------------------------------------------------------------
// SymGBasicEllipse

SymGBasicEllipse::SymGBasicEllipse(SymGeometryAlgorithms* algorithms) : SymGCurve(algorithms), ellipse_(algorithms) {}

void SymGBasicEllipse::GetAxes(SymScalar& a, SymScalar& b, SymScalar& cosine, SymScalar& sine) const
{
    ellipse_.GetAxes(a, b, cosine, sine);
}

SymPoint SymGBasicEllipse::PointAtParameter(const SymScalar& t)
{
    SymScalar a, b, c, s;
    GetAxes(a, b, c, s);
    SymScalar x, y;
    switch (ellipse_.kind)
    {
    case SymConicKind::Ellipse:
        x = a * cos(t);
        y = b * sin(t);
        break;
    case SymConicKind::Hyperbola:
        x = a / cos(t);
        y = b * sin(t) / cos(t);
        break;
    case SymConicKind::Parabola:
        x = a * t * t;
        y = -(SymScalar(2) * a * t);
        break;
    default:
        return SymPoint(SymScalar(0), SymScalar(0));
    }
    const SymPoint& p0 = ellipse_.center;
    return SymPoint(p0.GetX() + (x * c - y * s), p0.GetY() + (x * s + y * c));
}

SymScalar SymGBasicEllipse::ParameterOfPoint(const SymPoint& p) const
{
    SymScalar a, b, c, s;
    GetAxes(a, b, c, s);
    const SymPoint& p0 = ellipse_.center;
    const SymScalar dx = p.GetX() - p0.GetX();
    const SymScalar dy = p.GetY() - p0.GetY();
    const SymScalar u = c * dx + s * dy;
    const SymScalar v = c * dy - s * dx;
    switch (ellipse_.kind)
    {
    case SymConicKind::Ellipse:
    {
        SymScalar t = atan2(v / b, u / a);
        // Keeps the parameter of the lower half continuous with the upper half's.
        if (t.CachedValue() < KRReal(0))
            t = t + SymScalar(2) * Pi();
        return t;
    }
    case SymConicKind::Hyperbola:
        return atan2((v * a) / (u * b), a / u);
    case SymConicKind::Parabola:
    {
        const SymPoint& p1 = ellipse_.axisPoint;
        const SymScalar axisLength = NamedDistance(ellipse_, SymPointDistance(p0, p1));
        // The axis turned by -90 degrees, so that the distance grows against the
        // parametrisation's second coordinate (-2 a t).
        const SymLine axis(SymVector(p1.GetY() - p0.GetY(), -(p1.GetX() - p0.GetX())), p0);
        const SymScalar d = NamedDistance(ellipse_, SymSignedDistance(p, axis));
        return d / (SymScalar(2) * axisLength);
    }
    default:
        return SymScalar(0);
    }
}

void SymGBasicEllipse::GetCoefficients(SymScalar& k1, SymScalar& k2, SymScalar& k3, SymScalar& k4, SymScalar& k5,
                                       SymScalar& k6) const
{
    ellipse_.GetCoefficients(k1, k2, k3, k4, k5, k6);
}

SymLine SymGBasicEllipse::TangentAtPoint(const SymPoint& p)
{
    SymScalar k1, k2, k3, k4, k5, k6;
    GetCoefficients(k1, k2, k3, k4, k5, k6);
    const SymScalar x = p.GetX();
    const SymScalar y = p.GetY();
    return SymLine(SymVector(k1 * x + k3 * y + k4, k3 * x + k2 * y + k5), p);
}

bool SymGBasicEllipse::GetImplicitEquation(SymScalar& equation, bool symbolic)
{
    if (symbolic)
    {
        equation = ellipse_.GetEquation();
        return true;
    }
    const s_ellipse numeric = ellipse_.GetNumeric();
    const KRReal* k = numeric.coefficients;
    const SymEllipse numbers(Algorithms(), SymScalar(k[0]), SymScalar(k[1]), SymScalar(k[2]), SymScalar(k[3]),
                             SymScalar(k[4]), SymScalar(k[5]));
    equation = numbers.GetEquation();
    return true;
}

void SymGBasicEllipse::Transform(SymGBasicEllipseBase& target, const SymTransform& t, bool inverse) const
{
    SymEllipse image(ellipse_);
    image.Transform(inverse ? t.Inverse() : t);
    target.SetEllipse(image);
}

void SymGBasicEllipse::SetFromNumeric()
{
    const s_ellipse* numeric = NumericConic();
    if (!numeric)
        return;
    SymEllipse conic(Algorithms());
    conic.kind = numeric->kind;
    conic.SetNumericValues(*numeric, true);
    ellipse_ = conic;
}

// ---------------------------------------------------------------------------------------
// SymGCentralConic

SymGCentralConic::SymGCentralConic(SymGeometryAlgorithms* algorithms, gobject* firstFocus, gobject* secondFocus,
                                   gobject* point, std::int32_t kindValue)
    : SymVisibleVertex<gcentral_conic>(firstFocus, secondFocus, point, kindValue), SymGBasicEllipse(algorithms)
{
    HoldParabolaKind();
}

SymGCentralConic::SymGCentralConic(SymGeometryAlgorithms* algorithms, gobject* a, gobject* b)
    : SymVisibleVertex<gcentral_conic>(a, b), SymGBasicEllipse(algorithms)
{
    HoldParabolaKind();
}

void SymGCentralConic::HoldParabolaKind()
{
    if (kind() != kind_parabola)
        return;
    SymEllipse held = GetEllipse();
    held.kind = SymConicKind::Parabola;
    SetEllipse(held);
}

gcentral_conic* SymGCentralConic::make_conic(gobject* first, gobject* second, gobject* third) const
{
    return new SymGCentralConic(Algorithms(), first, second, third, kind());
}

bool SymGCentralConic::DefiningPointsAt(const SymScalar& variable, const KRReal& value, s_point& p0, s_point& p1,
                                        s_point& p2) const
{
    bool finite = SymbolicPointAt(first_object(), variable, value, p0);
    finite = SymbolicPointAt(second_object(), variable, value, p1) && finite;
    if (kind() == kind_parabola)
    {
        p2 = s_point(KRReal(0), KRReal(0));
        return finite;
    }
    return SymbolicPointAt(third_object(), variable, value, p2) && finite;
}
