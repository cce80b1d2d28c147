#include "engine/symgeom/SymEdges.h"

#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalarFunctional.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTolerances.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/VariableEngine.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymbolicContext.h"  // GetSymGeomObj

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double ZeroComponent = 1e-8;

// Every leaf a number or pi.
bool IsConstantExpression(const SymScalar& value)
{
    RValue* node = value.Node();
    return node && node->IsConstant();
}

// Component i (0 x, 1 y) of a Cartesian two-component value; other indices change nothing.
void SetCartesianComponent(SymVector& vector, int i, const SymScalar& value)
{
    if (i == 0)
        vector.SetCartesian(value, vector.GetY());
    else if (i == 1)
        vector.SetCartesian(vector.GetX(), value);
}

bool HasConstantComponent(const SymVector& vector)
{
    return IsConstantExpression(vector.GetX()) || IsConstantExpression(vector.GetY());
}

// An angle in radians as the stored value of the record means it: the supplement undone,
// then degrees when the record is in degrees. The inverse of SymAngleValue::Radians.
KRReal StoredFromRadians(const SymAngleValue& angle, KRReal radians)
{
    const KRReal pi(std::numbers::pi);
    if (angle.IsSupplementary())
        radians = pi - radians;
    if (angle.IsDegrees())
        radians = radians * KRReal(180.0) * pi.Reciprocal();
    return radians;
}

} // namespace

// ---------------------------------------------------------------------------------------
// SymEdge and QuantitativeSymEdge

SymScalar SymEdge::GetValue() const { return SymScalar(0); }

SymScalar QuantitativeSymEdge::GetValue() const
{
    return const_cast<QuantitativeSymEdge*>(this)->GetValueRef();
}

void QuantitativeSymEdge::SetValue(const SymScalar& value) { (void)value; }

void QuantitativeSymEdge::ReevaluateValue()
{
    SymScalar copy = GetValueRef();
    copy.ReevaluateReals();
    SetNumericValue(copy.CachedValue());
}

void QuantitativeSymEdge::SetVertexValue(const KRReal& value)
{
    if (vertex_)
        SetReferencedScalarValue(vertex_, value);
}

void QuantitativeSymEdge::VisitValue(SymScalarFunctional& functional) { functional.Apply(GetValueRef()); }

void QuantitativeSymEdge::RegisterValueFunctions(VariableEngine& engine)
{
    const SymScalar value = GetValueRef();
    if (value.Node() && value.Node()->TypeCode() == RVType::FunctionDefinition)
        engine.DefineFunctionFromEquation(value);
}

void QuantitativeSymEdge::AttachValue(VariableEngine& engine)
{
    engine.ConsolidateVariables(GetValueRef());
    KRGObject made;
    if (!engine.AddExpressionVertex(GetValueRef(), made, false))
        return;
    vertex_ = made;
    PushValue(engine);
}

void QuantitativeSymEdge::UpdateValue(VariableEngine& engine)
{
    if (vertex_)
        SetNumericValue(engine.GetExpressionValue(vertex_));
    else
        ReevaluateValue();
}

void QuantitativeSymEdge::PushValue(VariableEngine& engine)
{
    (void)engine;
    if (vertex_)
        SetReferencedScalarValue(vertex_, GetNumericValue());
}

void QuantitativeSymEdge::RequeueValue(VariableEngine& engine)
{
    if (vertex_)
        engine.DragVariable(vertex_);
}

// ---------------------------------------------------------------------------------------
// VectorSymEdge

void VectorSymEdge::Resize(int n) { vertices_.assign(static_cast<std::size_t>(n > 0 ? n : 0), KRGObject()); }

void VectorSymEdge::ClearVertices()
{
    for (KRGObject& vertex : vertices_)
        vertex.Reset();
}

KRGObject VectorSymEdge::ComponentVertex(int i) const
{
    if (i < 0 || i >= ComponentCount())
        return KRGObject();
    return vertices_[static_cast<std::size_t>(i)];
}

bool VectorSymEdge::ScaleFactor(KRReal& k) const
{
    k = KRReal(1.0);
    if (!IsHomogeneous())
        return false;
    const KRReal least(ZeroComponent);
    // A component the user fixed (no vertex) is the better reference; any other serves when
    // none of those does.
    for (bool fixedOnly : {true, false})
    {
        for (int i = 0; i < ComponentCount(); ++i)
        {
            if (fixedOnly && vertices_[static_cast<std::size_t>(i)])
                continue;
            const KRReal q = GetComponent(i).CachedValue();
            const KRReal d = GetNumericComponent(i);
            // A factor from an infinite or indeterminate component would spread into every
            // pushed value.
            if (!q.IsFinite() || !d.IsFinite() || !(fabs(d) >= least) || !(fabs(q) >= least))
                continue;
            k = q * d.Reciprocal();
            return true;
        }
    }
    return false;
}

void VectorSymEdge::AttachComponents(VariableEngine& engine)
{
    bool made = false;
    for (int i = 0; i < ComponentCount(); ++i)
    {
        SymScalar component = GetComponent(i);
        engine.ConsolidateVariables(component);
        KRGObject vertex;
        if (engine.AddExpressionVertex(component, vertex, false))
        {
            vertices_[static_cast<std::size_t>(i)] = vertex;
            made = true;
        }
        SetComponent(i, component);
    }
    if (made)
        PushComponents(engine);
}

void VectorSymEdge::UpdateComponents(VariableEngine& engine)
{
    std::vector<KRReal> values(vertices_.size());
    for (int i = 0; i < ComponentCount(); ++i)
    {
        const KRGObject& vertex = vertices_[static_cast<std::size_t>(i)];
        values[static_cast<std::size_t>(i)] =
            vertex ? engine.GetExpressionValue(vertex) : GetComponent(i).CachedValue();
    }
    SetNumericValues(values.data());
}

void VectorSymEdge::PushComponents(VariableEngine& engine)
{
    (void)engine;
    KRReal k;
    const bool scaled = ScaleFactor(k);
    for (int i = 0; i < ComponentCount(); ++i)
    {
        const KRGObject& vertex = vertices_[static_cast<std::size_t>(i)];
        if (!vertex)
            continue;
        KRReal v = GetNumericComponent(i);
        if (scaled)
            v = v * k;
        SetReferencedScalarValue(vertex, v);
    }
}

void VectorSymEdge::RequeueComponents(VariableEngine& engine)
{
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (vertices_[static_cast<std::size_t>(i)])
            engine.DragVariable(vertices_[static_cast<std::size_t>(i)]);
}

bool VectorSymEdge::HasComponentVertex() const
{
    for (const KRGObject& vertex : vertices_)
        if (vertex)
            return true;
    return false;
}

void VectorSymEdge::VisitComponents(SymScalarFunctional& functional)
{
    for (int i = 0; i < ComponentCount(); ++i)
    {
        SymScalar component = GetComponent(i);
        functional.Apply(component);
        SetComponent(i, component);
    }
}

// ---------------------------------------------------------------------------------------
// SymDirectionBetweenPoints

SymDirectionBetweenPoints::SymDirectionBetweenPoints(gobject* first, gobject* second, const SymScalar& angle)
    : edge(first, second), angle_(angle)
{
    edge_value = angle.CachedValue();
}

int SymDirectionBetweenPoints::type_code() const { return graph_type::SymDirectionBetweenPoints; }

int SymDirectionBetweenPoints::ce_type() const { return engine_category::DirectionBetweenPoints; }

// ---------------------------------------------------------------------------------------
// SymDistance and SymRadius

SymDistance::SymDistance(gobject* first, gobject* second, const SymScalar& value, bool symbolic)
    : SymQuantityEdge<gdistance>(first, second, value.CachedValue()), value_(value), symbolic_(symbolic)
{
}

SymDistance::SymDistance(gobject* first, gobject* second, bool symbolic)
    : SymDistance(first, second, SymScalar(0), symbolic)
{
}

void SymDistance::SetNumericValue(const KRReal& value)
{
    value_.SetValue(value);
    set_value(value);
}

void SymDistance::SetSymbolicValue(const SymScalar& value)
{
    SetValue(value);
    ReevaluateValue();
}

KRReal SymDistance::GetNumericValue() const { return measured(); }

void SymDistance::RegisterFunctionDefinitions(VariableEngine& engine)
{
    if (symbolic_)
        RegisterValueFunctions(engine);
}

void SymDistance::AttachSymbolic(VariableEngine& engine)
{
    if (symbolic_)
        AttachValue(engine);
}

void SymDistance::UpdateSymbolic(VariableEngine& engine)
{
    if (symbolic_)
        UpdateValue(engine);
}

void SymDistance::PushSymbolic(VariableEngine& engine)
{
    if (symbolic_)
        PushValue(engine);
}

void SymDistance::RequeueSymbolic(VariableEngine& engine)
{
    if (symbolic_)
        RequeueValue(engine);
}

bool SymDistance::HasExpressionVertex() const { return symbolic_ && HasValueVertex(); }

bool SymDistance::has_fixed_value() const { return is_dimension() && IsConstantExpression(value_); }

void SymDistance::apply_transform(const transform& t)
{
    const KRReal v = measured() * t.scale_factor();
    SetNumericValue(v);
    SetVertexValue(v);
}

edge* SymDistance::make_copy(gobject* first, gobject* second) const
{
    return new SymDistance(first, second, value_, symbolic_);
}

SymRadius::SymRadius(gobject* circle, const SymScalar& value)
    : SymQuantityEdge<gradius>(circle, value.CachedValue()), value_(value)
{
}

void SymRadius::SetNumericValue(const KRReal& value)
{
    value_.SetValue(value);
    set_value(value);
}

KRReal SymRadius::GetNumericValue() const
{
    if (!first_end)
        return KRReal(0.0);
    if (first_end->type_code() == graph_type::gcircle)
    {
        const auto* circle = static_cast<const gcircle*>(first_end);
        if (circle->centre() && circle->through_point())
            return distance(circle->centre()->point(), circle->through_point()->point());
    }
    return first_end->radius();
}

bool SymRadius::has_fixed_value() const { return is_dimension() && IsConstantExpression(value_); }

void SymRadius::apply_transform(const transform& t)
{
    const KRReal v = GetNumericValue() * t.scale_factor();
    SetNumericValue(v);
    SetVertexValue(v);
}

// ---------------------------------------------------------------------------------------
// SymAngle

SymAngle::SymAngle(gobject* first, gobject* second, const SymAngleValue& value)
    : SymQuantityEdge<gangle>(first, second, value.Radians()), value_(value)
{
}

SymAngle::SymAngle(gobject* first, gobject* second, const SymAngleValue& value, int side1, int side2)
    : SymQuantityEdge<gangle>(first, second, value.Radians(), side1, side2), value_(value)
{
}

SymAngle::SymAngle() : value_(SymScalar(0), false, false) {}

void SymAngle::SetAngleValue(const SymAngleValue& value)
{
    value_ = value;
    set_value(value_.Radians());
}

void SymAngle::SetValue(const SymScalar& value) { value_.ValueRef() = value; }

void SymAngle::SetNumericValue(const KRReal& value)
{
    value_.ValueRef().SetValue(value);
    set_value(value_.Radians());
}

KRReal SymAngle::GetNumericValue() const { return StoredFromRadians(value_, measured()); }

bool SymAngle::IsZeroAngle() const
{
    RValue* node = value_.Value().Node();
    return node && node->IsNumber() && node->IsZero();
}

edge* SymAngle::make_copy(gobject* first, gobject* second) const { return new SymAngle(first, second, value_); }

namespace {

// The angle turned from line `from`, by the side bits of the edge between first and second,
// brought into [0, 2pi].
SymScalar TurnFrom(SymScalar angle, std::uint8_t sides, const gobject* from, const gobject* first,
                   const gobject* second)
{
    if (sides & gangle::Supplement)
        angle = angle + Pi();
    const bool counterClockwise = (sides & gangle::CounterClockwise) != 0;
    const bool keepSign = counterClockwise ? from == first : from == second;
    if (!keepSign)
        angle = -angle;

    // One step rather than a loop of 2pi additions: a huge typed angle would otherwise never
    // come into range. The bounds stay as a loop would leave them: 2pi stays, -2pi becomes 0.
    const KRReal cached = angle.CachedValue();
    if (cached.kind != KRReal::Finite)
        return angle;
    constexpr double TwoPi = 2.0 * std::numbers::pi;
    const double v = cached.value;
    double turns = 0.0;
    if (v < 0.0)
        turns = std::ceil(-v / TwoPi);
    else if (v > TwoPi)
        turns = -std::ceil((v - TwoPi) / TwoPi);
    if (turns == 0.0)
        return angle;
    const SymScalar count = std::fabs(turns) < 1.0e9 ? SymScalar(static_cast<int>(turns)) : SymScalar(turns);
    SymScalar reduced = angle + count * (SymScalar(2) * Pi());
    // Rounding in v + turns * 2pi can step just outside the range for large values; the
    // remainder is exact.
    double r = std::fmod(v, TwoPi);
    if (r < 0.0)
        r += TwoPi;
    const double direct = v + turns * TwoPi;
    reduced.SetCachedValue(KRReal(direct >= 0.0 && direct <= TwoPi ? direct : r));
    return reduced;
}

} // namespace

SymScalar SymAngle::DirectedValue(const gobject* from) const
{
    return TurnFrom(GetValue(), sides(), from, first_end, second_end);
}

SymScalar SymbolicValueOf(const edge& e)
{
    if (const auto* symbolic = dynamic_cast<const SymEdge*>(&e))
        return symbolic->GetValue();
    return SymScalar(e.value());
}

SymScalar AngleFromTo(const gangle& angle, const gobject* from, const gobject* to)
{
    (void)to;
    if (const auto* symbolic = dynamic_cast<const SymAngle*>(&angle))
        return symbolic->DirectedValue(from);
    return TurnFrom(SymScalar(angle.value()), angle.sides(), from, angle.first_end, angle.second_end);
}

// ---------------------------------------------------------------------------------------
// SymDirection

namespace {

// (cos a, sin a); an angle that is not a finite number keeps (1, 0) rather than giving the
// solver a direction of indeterminate components.
s_vector DirectionAt(const KRReal& radians)
{
    if (!radians.IsFinite())
        return s_vector(1.0, 0.0);
    return s_vector(std::cos(radians.value), std::sin(radians.value));
}

} // namespace

SymDirection::SymDirection(gobject* line, const SymAngleValue& angle)
    : SymQuantityEdge<gdirection>(line, KRReal(1.0), KRReal(0.0), 0), angle_(angle), slope_(0), slope_mode_(false)
{
    set_direction(DirectionAt(angle_.Radians()));
}

SymDirection::SymDirection(gobject* line, const SymScalar& slope, const s_vector& direction)
    : SymQuantityEdge<gdirection>(line, direction.x, direction.y, 0), angle_(SymScalar(0), false, false),
      slope_(slope), slope_mode_(true)
{
}

SymVector SymDirection::GetDirectionVector() const
{
    if (slope_mode_)
        return SymVector(SymScalar(1), slope_);
    return SymVector(new SymPolarVector(SymScalar(1), angle_.RadiansExpression()));
}

SymScalar SymDirection::GetValue() const { return slope_mode_ ? slope_ : angle_.RadiansExpression(); }

void SymDirection::SetNumericValue(const KRReal& value)
{
    s_vector d(1.0, 0.0);
    if (slope_mode_)
    {
        slope_.SetValue(value);
        if (value.kind == KRReal::PlusInfinity || value.kind == KRReal::MinusInfinity)
            d = s_vector(0.0, 1.0);
        else if (value.IsFinite())
        {
            // (1, v) scaled so that its larger component is 1: never shorter than 1, and a huge
            // slope cannot overflow the length into a zero vector.
            const double v = value.value;
            d = std::fabs(v) <= 1.0 ? s_vector(1.0, v) : s_vector(1.0 / std::fabs(v), v > 0.0 ? 1.0 : -1.0);
            d.normalize();
        }
    }
    else
    {
        angle_.ValueRef().SetValue(value);
        d = DirectionAt(angle_.Radians());
    }
    set_direction(d);
}

KRReal SymDirection::GetNumericValue() const
{
    if (!first_end)
        return KRReal(0.0);
    if (slope_mode_)
        return SlopeOfNormal(first_end->line().normal);
    return StoredFromRadians(angle_, vector_angle(DirectionOfLine(*first_end)));
}

// ---------------------------------------------------------------------------------------
// SymCount

std::int32_t SymCount::NumericCount(const KRReal& value, bool raiseToLeast)
{
    // Clamped while still a double: converting a huge or non-finite number to an int is
    // undefined.
    if (!value.IsFinite())
        return count_limit::Least;
    const double n = std::floor(value.value);
    if (n >= count_limit::Maximum)
        return count_limit::Maximum;
    constexpr double Lowest = std::numeric_limits<std::int32_t>::min();
    if (raiseToLeast ? n <= count_limit::Least : n <= Lowest)
        return raiseToLeast ? count_limit::Least : std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(n);
}

SymCount::SymCount(gobject* polygon, const SymScalar& value)
    : SymQuantityEdge<gcount>(polygon, NumericCount(value.CachedValue(), false)), value_(value)
{
}

void SymCount::SetNumericValue(const KRReal& value)
{
    const std::int32_t n = NumericCount(value);
    value_.SetValue(KRReal(static_cast<double>(n)));
    set_value(KRReal(static_cast<double>(n)));
}

void SymCount::ApplySymbolicValue() { set_value(KRReal(static_cast<double>(NumericCount(value_.CachedValue())))); }

// ---------------------------------------------------------------------------------------
// SymAnimation

SymAnimation::SymAnimation(gobject* point, gobject* curve, const SymScalar& parameter)
    : SymQuantityEdge<ganimation>(point, curve, KRReal(0.0), KRReal(0.0), KRReal(1.0)), parameter_(parameter),
      lower_(0), upper_(1)
{
}

namespace {

std::wstring BoundText(const SymScalar& bound, int digits)
{
    if (!IsConstantExpression(bound))
        return std::wstring();
    SymScalar copy = bound;
    copy.ReevaluateReals();
    return copy.CachedValue().AsString(digits & 31);
}

} // namespace

std::wstring SymAnimation::LowerBoundText(int digits) const { return BoundText(lower_, digits); }

std::wstring SymAnimation::UpperBoundText(int digits) const { return BoundText(upper_, digits); }

void SymAnimation::SetNumericValue(const KRReal& value)
{
    parameter_.SetValue(value);
    SetParameterValue(value);
}

KRReal SymAnimation::GetNumericValue() const
{
    const KRReal cached = parameter_.CachedValue();
    if (!first_end || !second_end)
        return cached;
    const s_point q = first_end->point();
    const s_point p = second_end->point_at_parameter(cached);
    const KRReal least(ZeroComponent);
    if (fabs(p.x - q.x) < least && fabs(p.y - q.y) < least)
        return cached;
    KRReal t = cached;
    int status = 0;
    second_end->project_point(q, t, status);
    if (status != 2)
        t = cached;
    if (second_end->type_code() == graph_type::gline)
    {
        // The line's parameter runs along its normal's length; the symbolic normal is the
        // user's, the numeric one may be normalised.
        if (const SymBasicGeomObj* part = GetSymGeomObj(second_end))
        {
            const KRReal length = part->GetLine().GetNormal().ToNumeric().length();
            if (fabs(length) >= least)
                t = t * length.Reciprocal();
        }
    }
    return t;
}

// ---------------------------------------------------------------------------------------
// SymCoordinates

SymCoordinates::SymCoordinates(gobject* point, const SymVector& value)
    : SymVectorQuantityEdge<gcoordinates>(2, point, value.GetX().CachedValue(), value.GetY().CachedValue()),
      value_(value)
{
}

void SymCoordinates::SetComponent(int i, const SymScalar& value) { SetCartesianComponent(value_, i, value); }

SymScalar SymCoordinates::GetComponent(int i) const { return i == 1 ? value_.GetY() : value_.GetX(); }

void SymCoordinates::SetNumericValues(const KRReal* values)
{
    set_direction(s_vector(values[0], values[1]));
    value_.Representation().SetValues(values[0], values[1]);
}

void SymCoordinates::ApplySymbolicValue() { set_direction(value_.ToNumeric()); }

KRReal SymCoordinates::GetNumericComponent(int i) const
{
    if (!first_end)
        return KRReal(0.0);
    const s_point p = first_end->point();
    return i == 1 ? p.y : p.x;
}

bool SymCoordinates::HasFixedComponent() const { return HasConstantComponent(value_); }

bool SymCoordinates::IsFixed() const
{
    return IsConstantExpression(value_.GetX()) && IsConstantExpression(value_.GetY());
}

void SymCoordinates::SetNumericCoordinates(const KRReal& x, const KRReal& y)
{
    set_direction(s_vector(x, y));
    value_.Representation().SetValues(x, y);
}

// ---------------------------------------------------------------------------------------
// SymVectorDifference

SymVectorDifference::SymVectorDifference(gobject* first, gobject* second, const SymVector& value)
    : SymVectorQuantityEdge<gvector_difference>(2, first, second, value.GetX().CachedValue(),
                                                value.GetY().CachedValue()),
      value_(value)
{
}

void SymVectorDifference::SetComponent(int i, const SymScalar& value) { SetCartesianComponent(value_, i, value); }

SymScalar SymVectorDifference::GetComponent(int i) const { return i == 1 ? value_.GetY() : value_.GetX(); }

void SymVectorDifference::SetNumericValues(const KRReal* values)
{
    set_direction(s_vector(values[0], values[1]));
    value_.Representation().SetValues(values[0], values[1]);
}

KRReal SymVectorDifference::GetNumericComponent(int i) const
{
    if (!first_end || !second_end)
        return KRReal(0.0);
    const s_point from = first_end->point();
    const s_point to = second_end->point();
    return i == 1 ? to.y - from.y : to.x - from.x;
}

void SymVectorDifference::ApplySymbolicValue() { set_direction(value_.ToNumeric()); }

bool SymVectorDifference::HasFixedComponent() const { return HasConstantComponent(value_); }

// ---------------------------------------------------------------------------------------
// SymLineEquation

SymLineEquation::SymLineEquation(gobject* line, const SymLine& coefficients, const SymScalar& equation,
                                 bool equationFlag)
    : SymVectorQuantityEdge<gline_equation>(3, line, coefficients.GetA().CachedValue(),
                                            coefficients.GetB().CachedValue(), coefficients.GetC().CachedValue()),
      value_(coefficients), equation_(equation)
{
    SetEquationFlag(equationFlag);
}

void SymLineEquation::SetComponent(int i, const SymScalar& value)
{
    if (i == 0)
        value_ = SymLine(value, value_.GetB(), value_.GetC());
    else if (i == 1)
        value_ = SymLine(value_.GetA(), value, value_.GetC());
    else if (i == 2)
        value_ = SymLine(value_.GetNormal(), value);
}

SymScalar SymLineEquation::GetComponent(int i) const
{
    if (i == 1)
        return value_.GetB();
    if (i == 2)
        return value_.GetC();
    return value_.GetA();
}

void SymLineEquation::SetNumericValues(const KRReal* values)
{
    s_line numeric(values[0], values[1], values[2]);
    value_.SetValues(numeric);
    numeric.normalize();
    set_line(numeric);
}

KRReal SymLineEquation::GetNumericComponent(int i) const
{
    const s_line current = first_end ? first_end->line() : s_line();
    if (i == 1)
        return current.normal.y;
    if (i == 2)
        return current.c;
    return current.normal.x;
}

void SymLineEquation::VisitSymbolic(SymScalarFunctional& functional) { functional.Apply(equation_); }

bool SymLineEquation::HasFixedCoefficient() const
{
    if (GetEquationFlag())
        return false;
    return IsConstantExpression(value_.GetA()) || IsConstantExpression(value_.GetB()) ||
           IsConstantExpression(value_.GetC());
}

// ---------------------------------------------------------------------------------------
// SymCircleEquation

SymCircleEquation::SymCircleEquation(gobject* circle, const SymCircle& value, const SymScalar& equation)
    : SymVectorQuantityEdge<gcircle_equation>(3, circle, value.GetNumeric().center.x, value.GetNumeric().center.y,
                                              value.GetNumeric().radius),
      value_(value), equation_(equation)
{
}

void SymCircleEquation::SetComponent(int i, const SymScalar& value)
{
    if (i == 0)
        value_.SetEquation(value, value_.equationE, value_.equationF);
    else if (i == 1)
        value_.SetEquation(value_.equationD, value, value_.equationF);
    else if (i == 2)
        value_.SetEquation(value_.equationD, value_.equationE, value);
}

SymScalar SymCircleEquation::GetComponent(int i) const
{
    switch (i)
    {
    case 0: return value_.equationD;
    case 1: return value_.equationE;
    case 2: return value_.equationF;
    default: return value_.GetRadius();
    }
}

void SymCircleEquation::SetNumericValues(const KRReal* values)
{
    const KRReal half(0.5);
    const KRReal cx = -values[0] * half;
    const KRReal cy = -values[1] * half;
    const KRReal squared = (cx * cx + cy * cy) - values[2];
    // An equation without real points must not reach the solver as a circle of negative
    // radius: the indeterminate radius leaves the circle unsolved.
    KRReal r(0.0);
    if (squared.kind != KRReal::Finite || squared.value < 0.0)
        r.SetKind(KRReal::Indeterminate);
    else if (squared.value > 0.0)
        r = sqrt(squared);
    const s_circle numeric(cx, cy, r);
    set_circle(numeric);
    value_.SetNumericValues(numeric);
}

KRReal SymCircleEquation::GetNumericComponent(int i) const
{
    const s_circle current = first_end ? first_end->circle() : s_circle();
    const KRReal cx = current.center.x;
    const KRReal cy = current.center.y;
    switch (i)
    {
    case 0: return cx * KRReal(-2);
    case 1: return cy * KRReal(-2);
    case 2: return (cx * cx + cy * cy) - current.radius * current.radius;
    default: return current.radius;
    }
}

void SymCircleEquation::VisitSymbolic(SymScalarFunctional& functional) { functional.Apply(equation_); }

bool SymCircleEquation::HasFixedCoefficient() const
{
    const SymPoint& centre = value_.GetCenter();
    return IsConstantExpression(centre.GetX()) || IsConstantExpression(centre.GetY()) ||
           IsConstantExpression(value_.GetRadius());
}

// ---------------------------------------------------------------------------------------
// SymEllipseEquation

namespace {

constexpr int ConicCoefficients = 6;

// The stored coefficients, as GetCoefficients gives them (no sign applied).
void StoredCoefficients(const SymEllipse& conic, SymScalar (&c)[ConicCoefficients])
{
    conic.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
}

} // namespace

SymEllipseEquation::SymEllipseEquation(gobject* conic, const SymEllipse& value, const SymScalar& equation)
    : SymVectorQuantityEdge<gellipse_equation>(ConicCoefficients, conic, value.GetNumeric()), value_(value),
      equation_(equation)
{
}

SymScalar SymEllipseEquation::GetComponent(int i) const
{
    SymScalar c;
    switch (i)
    {
    case 1: c = value_.GetCoefficient2(); break;
    case 2: c = value_.GetCoefficient3(); break;
    case 3: c = value_.GetCoefficient4(); break;
    case 4: c = value_.GetCoefficient5(); break;
    case 5: c = value_.GetCoefficient6(); break;
    default: c = value_.GetCoefficient1(); break;
    }
    c.ReevaluateReals();
    return c;
}

void SymEllipseEquation::SetComponent(int i, const SymScalar& value)
{
    if (i < 0 || i >= ConicCoefficients)
        return;
    SymScalar c[ConicCoefficients];
    StoredCoefficients(value_, c);
    // The component is the signed coefficient; store it so that reading it back gives it.
    c[i] = value_.negated ? -value : value;
    value_.SetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
}

void SymEllipseEquation::SetNumericValues(const KRReal* values)
{
    set_conic(s_ellipse(values[0], values[1], values[2], values[3], values[4], values[5]));
    KRReal stored[ConicCoefficients];
    for (int i = 0; i < ConicCoefficients; ++i)
        stored[i] = value_.negated ? -values[i] : values[i];
    value_.SetNumericValues(s_ellipse(stored[0], stored[1], stored[2], stored[3], stored[4], stored[5]), false);
}

KRReal SymEllipseEquation::GetNumericComponent(int i) const
{
    const auto* end = dynamic_cast<const gellipse*>(first_end);
    if (!end || i < 0 || i >= ConicCoefficients)
        return KRReal(0.0);
    KRReal c[ConicCoefficients];
    end->conic().get_coefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    return c[i];
}

void SymEllipseEquation::UpdateSymbolic(VariableEngine& engine)
{
    UpdateComponents(engine);
    value_.Reevaluate();
}

void SymEllipseEquation::VisitSymbolic(SymScalarFunctional& functional) { functional.Apply(equation_); }

bool SymEllipseEquation::HasFixedCoefficient() const
{
    SymScalar c[ConicCoefficients];
    StoredCoefficients(value_, c);
    for (const SymScalar& coefficient : c)
        if (IsConstantExpression(coefficient))
            return true;
    return false;
}
