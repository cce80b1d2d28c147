#include "engine/geometry/SymLine.h"

#include "engine/core/Builders.h"
#include "engine/core/RValue.h"

namespace
{
// The plane variables of an equation: fresh leaves each time, value 1.
SymScalar PlaneVariableInSymLine(const wchar_t* name)
{
    return SymScalar(std::wstring(name), KRReal(1), false);
}

SymScalar EvaluatedInSymLine(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->Evaluate() : expression;
}

// Below it a b that is not literally 0 may still vanish: the explicit form then asks.
constexpr double kTinyNormalComponent = 1e-8;
} // namespace

SymLine::SymLine() : normal_(SymScalar(1), SymScalar(0)), c_(0)
{
}

SymLine::SymLine(SymScalar a, SymScalar b, SymScalar c, bool unit) : normal_(a, b, unit), c_(c)
{
}

SymLine::SymLine(const SymVector& normal, SymScalar c) : normal_(normal), c_(c)
{
}

SymLine::SymLine(const SymVector& normal, const SymVector& point)
    : normal_(normal), c_(SymDotProduct(normal.Negated(), point))
{
}

SymLine SymLine::Negated() const
{
    return SymLine(-GetA(), -GetB(), -c_, false);
}

SymScalar SymLine::Equation(bool explicitForm) const
{
    return explicitForm ? ExplicitEquation() : ImplicitEquation();
}

SymScalar SymLine::ImplicitEquation() const
{
    SymScalar X = PlaneVariableInSymLine(L"X");
    SymScalar Y = PlaneVariableInSymLine(L"Y");
    return MakeEquation((GetA() * X + GetB() * Y) + c_, SymScalar(0));
}

SymScalar SymLine::ExplicitEquation() const
{
    SymScalar X = PlaneVariableInSymLine(L"X");
    SymScalar Y = PlaneVariableInSymLine(L"Y");
    SymScalar a = GetA();
    SymScalar b = GetB();
    SymScalar result;
    if (b.IsZero())
        result = MakeEquation(X, (-c_) / a);
    else if (fabs(b.CachedValue()) < KRReal(kTinyNormalComponent))
    {
        SymScalar vertical = MakeEquation(X, (-c_) / a);
        SymScalar sloped = MakeEquation(Y, ((-a) / b) * X - c_ / b);
        result = MakeIfZero(b, vertical, sloped);
    }
    else if (b.IsOne())
        result = MakeEquation(Y, (-a) * X - c_);
    else
        result = MakeEquation(Y, ((-a) / b) * X - c_ / b);
    return EvaluatedInSymLine(result);
}

void SymLine::PointAtParameter(const SymScalar& t, SymScalar& x, SymScalar& y) const
{
    SymScalar a = GetA();
    SymScalar b = GetB();
    SymScalar d = a * a + b * b;
    SymVector foot((-c_) * a / d, (-c_) * b / d);
    x = foot.GetX() + t * b;
    y = foot.GetY() - t * a;
}

s_line SymLine::GetNumericValue() const
{
    return s_line(normal_.ToNumeric(), c_.CachedValue());
}

s_line SymLine::GetUnitNumeric() const
{
    s_vector n = normal_.ToNumeric();
    KRReal k = n.length().Reciprocal();
    return s_line(n * k, c_.CachedValue() * k);
}

void SymLine::Normalize()
{
    SymScalar length = normal_.Length();
    if (length.IsOne())
        return;
    SymScalar k = SymScalar(1) / length;
    c_ = c_ * k;
    normal_ = k * normal_;
}

void SymLine::SetValues(const s_line& numeric)
{
    normal_.Representation().SetValues(numeric.normal.x, numeric.normal.y);
    c_.SetValue(numeric.c);
}
