#include "engine/geometry/SymParametricCurve.h"

#include "engine/core/Builders.h"
#include "engine/core/Unfinished.h"

namespace
{
// Names the curve introduces must not collide with the user's: no user name starts so.
const wchar_t* const kNameBase = L"___";
} // namespace

SymParametricCurve::SymParametricCurve(SymScalar x, SymScalar y, SymScalar parameter)
    : x_(x), y_(y), parameter_(parameter), nameGenerator_(kNameBase)
{
}

SymParametricCurve::SymParametricCurve(SymScalar parameter)
    : x_(0), y_(0), parameter_(parameter), nameGenerator_(kNameBase)
{
}

SymParametricCurve::SymParametricCurve(const SymParametricCurve& other)
    : SymGeometry(), x_(other.x_), y_(other.y_), parameter_(other.parameter_), nameGenerator_(kNameBase)
{
}

SymParametricCurve& SymParametricCurve::operator=(const SymParametricCurve& other)
{
    x_ = other.x_;
    y_ = other.y_;
    parameter_ = other.parameter_;
    return *this;
}

SymPoint SymParametricCurve::PointAtParameter(const SymScalar& value) const
{
    SymScalar y = y_.Substitute(parameter_, value, IntermediateVariables::Rewrite);
    SymScalar x = x_.Substitute(parameter_, value, IntermediateVariables::Rewrite);
    return SymPoint(x, y);
}

SymLine SymParametricCurve::TangentLine(const SymScalar& value) const
{
    SymScalar dx = x_.EvaluateIV().Derivative(parameter_);
    SymScalar dy = y_.EvaluateIV().Derivative(parameter_);
    dx = dx.Substitute(parameter_, value, IntermediateVariables::Rewrite);
    dy = dy.Substitute(parameter_, value, IntermediateVariables::Rewrite);
    SymPoint point = PointAtParameter(value);
    return SymLine(SymVector(-dy, dx), point);
}

SymParametricCurve SymParametricCurve::Transformed(const SymTransform& transform) const
{
    SymPoint image = transform.Apply(SymPoint(x_, y_));
    return SymParametricCurve(image.GetX(), image.GetY(), parameter_);
}

bool SymParametricCurve::Implicitize(SymScalar& result) const
{
    CurveImplicitizer* implicitizer = Registration<CurveImplicitizer>::Get();
    if (!implicitizer)
        Unfinished("implicitizing a curve (no implicitizer registered)");
    return implicitizer->Implicitize(*this, result);
}
