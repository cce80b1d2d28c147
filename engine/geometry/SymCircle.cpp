#include "engine/geometry/SymCircle.h"

#include "engine/core/Builders.h"
#include "engine/geometry/SymConic.h"

SymCircle::SymCircle() : SymCircle(SymScalar(0), SymScalar(0), SymScalar(1))
{
}

SymCircle::SymCircle(const SymPoint& centre, SymScalar r) : center(centre), radius(r)
{
    UpdateEquation();
}

SymCircle::SymCircle(SymScalar x, SymScalar y, SymScalar r) : center(x, y), radius(r)
{
    UpdateEquation();
}

SymCircle::SymCircle(const SymVector3D& xyr) : SymCircle(xyr.GetCoordinate(0), xyr.GetCoordinate(1), xyr.GetCoordinate(2))
{
}

void SymCircle::UpdateEquation()
{
    SymScalar cx = center.GetX();
    SymScalar cy = center.GetY();
    equationD = SymScalar(-2) * cx;
    equationE = SymScalar(-2) * cy;
    equationF = (cx * cx + cy * cy) - radius * radius;
}

void SymCircle::SetEquation(SymScalar D, SymScalar E, SymScalar F)
{
    equationD = D;
    equationE = E;
    equationF = F;
    UpdateFromEquation();
}

void SymCircle::UpdateFromEquation()
{
    SymScalar cx = (-equationD) / SymScalar(2);
    SymScalar cy = (-equationE) / SymScalar(2);
    center = SymPoint(cx, cy);
    radius = sqrt((pow(cx, SymScalar(2)) + pow(cy, SymScalar(2))) - equationF);
}

SymScalar SymCircle::GetEquation() const
{
    SymScalar X(std::wstring(L"X"), KRReal(1), false);
    SymScalar Y(std::wstring(L"Y"), KRReal(1), false);
    return (((X * X + Y * Y) + equationD * X) + equationE * Y) + equationF;
}

void SymCircle::PointAtAngle(const SymScalar& t, SymScalar& x, SymScalar& y) const
{
    x = center.GetX() + radius * cos(t, false);
    y = center.GetY() + radius * sin(t, false);
}

s_circle SymCircle::GetNumeric() const
{
    return s_circle(center.GetNumeric(), radius.CachedValue());
}

void SymCircle::SetNumericValues(const s_circle& numeric)
{
    KRReal cx = numeric.center.x;
    KRReal cy = numeric.center.y;
    KRReal r = numeric.radius;
    center.Representation().SetValues(cx, cy);
    radius.SetValue(r);
    equationD.SetValue(cx * KRReal(-2));
    equationE.SetValue(cy * KRReal(-2));
    equationF.SetValue((cx * cx + cy * cy) - r * r);
}

SymEllipse SymCircle::ToEllipse(SymGeometryAlgorithms* conicAlgorithms) const
{
    SymScalar half = SymScalar(1) / SymScalar(2);
    return SymEllipse(conicAlgorithms, SymScalar(1), SymScalar(1), SymScalar(0), equationD * half,
                      equationE * half, equationF);
}
