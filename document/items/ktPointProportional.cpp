#include "document/items/ktPointProportional.h"

#include "document/display/ktPropertyMask.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktFrameAttachment.h"
#include "document/items/ktValuedConstraint.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/NumericConic.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymParametricCurves.h"

namespace
{
bool IsParametricCarrier(int code)
{
    return code == graph_type::SymGPolarFunction ||
           (code >= graph_type::SymGLocus && code <= graph_type::SymGDraggableParametricCurve);
}

// The unit normal of a line; (1, 0) for a degenerate one, as s_vector::normalize gives.
s_vector UnitNormal(s_line line)
{
    line.normalize();
    return line.normal.normalized();
}

// The tangent of a curved carrier at the foot of p.
s_vector CurveNormalAt(const gobject& carrier, const s_point& p)
{
    const auto* curve = dynamic_cast<const gcurve*>(&carrier);
    return curve ? UnitNormal(curve->tangent_line(p)) : s_vector(0.0, 0.0);
}

// The carrier's parameter range; false for a carrier without one.
bool RangeOf(const gobject& carrier, KRReal& lower, KRReal& upper)
{
    const auto* parametric = dynamic_cast<const SymGAbstractParametricCurve*>(&carrier);
    if (!parametric)
        return false;
    lower = parametric->RangeStart();
    upper = parametric->RangeEnd();
    return true;
}

const gcentral_conic* ToGCentralConic(const gobject& carrier)
{
    return carrier.type_code() == graph_type::gcentral_conic ? dynamic_cast<const gcentral_conic*>(&carrier)
                                                              : nullptr;
}

const gsegment* AsSegment(const gobject& carrier)
{
    const int code = carrier.type_code();
    return code == graph_type::gsegment || code == graph_type::gvector ? dynamic_cast<const gsegment*>(&carrier)
                                                                        : nullptr;
}

s_point PositionOf(const gobject* object)
{
    return object ? object->point() : s_point(0.0, 0.0);
}
} // namespace

ktPointProportional::ktPointProportional(const KRGObject& valueObject, const std::weak_ptr<ktItem>& pointItem,
                                         const KRGObject& pointObject_, const KRGObject& carrierObject_,
                                         const ktValue& given)
{
    SetParent(pointItem, 0);
    SetEngineObject(valueObject);
    pointObject = pointObject_;
    carrierObject = carrierObject_;
    SetBehavior(std::make_shared<ktPointProportionalAttachment>());
    if (given.HasExpression())
        value = given;
}

void ktPointProportional::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktAttachedItem::GetApplicableProperties(added, permitted);
    added |= DisplayFlag::HideSymbol | DisplayFlag::DecimalDigits | DisplayFlag::PrecisionType;
}

bool ktPointProportional::SetEngineObject(const KRGObject& object)
{
    if (!object)
        return false;
    const int code = object->type_code();
    if (code != graph_type::ganimation && code != graph_type::gproportionalpoint)
        return false;
    ReadEdgeValue(object, code, value);
    engineObject = object;
    return true;
}

bool ktPointProportional::GetLocation(s_point& location) const
{
    location = GetPointPosition();
    return true;
}

void ktPointProportional::GetValue(ktResult& result) const
{
    result = ktResult(value, ktResultStatus::Complete);
}

wxString ktPointProportional::GetValueText() const
{
    ktResult result;
    GetValue(result);
    const SymExpression expression = result.currentValue.GetExpression(0);
    return expression.IsEmpty() ? wxString() : wxString(expression.AsString(15));
}

bool ktPointProportional::UsesObjects(const KRGObject& point, const KRGObject& carrier) const
{
    return pointObject && carrierObject && pointObject.Get() == point.Get() && carrierObject.Get() == carrier.Get();
}

void ktPointProportional::SetDefaultLabelDistance(KRReal distance)
{
    if (auto* placement = dynamic_cast<ktPointProportionalAttachment*>(GetBehavior().get()))
        placement->defaultDistance = distance;
}

s_point ktPointProportional::GetPointPosition() const
{
    if (!pointObject || pointObject->type_code() != graph_type::gpoint)
        return s_point(0.0, 0.0);
    return pointObject->point();
}

s_point ktPointProportional::GetCarrierStart() const
{
    if (!carrierObject)
        return s_point(0.0, 0.0);
    const gobject& carrier = *carrierObject;
    const int code = carrier.type_code();
    if (code == graph_type::gcircle)
    {
        const auto* circle = dynamic_cast<const gcircle*>(&carrier);
        if (!circle || !circle->centre())
            return s_point(0.0, 0.0);
        const s_point centre = circle->centre()->point();
        const KRReal radius = (PositionOf(circle->through_point()) - centre).length();
        return centre + s_vector(radius, KRReal(0.0));
    }
    if (const gsegment* segment = AsSegment(carrier))
        return PositionOf(segment->first_end());
    KRReal lower(0.0);
    KRReal upper(0.0);
    if (IsParametricCarrier(code) && RangeOf(carrier, lower, upper))
        return carrier.point_at_parameter(lower);
    if (code == graph_type::gline || code == graph_type::SymGFunction || code == graph_type::gcentral_conic)
        return carrier.point_at_parameter(KRReal(0.0));
    return s_point(0.0, 0.0);
}

s_point ktPointProportional::GetCarrierEnd() const
{
    if (!carrierObject)
        return s_point(0.0, 0.0);
    const gobject& carrier = *carrierObject;
    const int code = carrier.type_code();
    if (code == graph_type::gcircle)
        return GetCarrierStart();
    if (const gsegment* segment = AsSegment(carrier))
        return PositionOf(segment->second_end());
    // One unit along the line from its base point.
    if (code == graph_type::gline)
        return carrier.line().GetSecondPoint();
    KRReal lower(0.0);
    KRReal upper(0.0);
    if (IsParametricCarrier(code) && RangeOf(carrier, lower, upper))
        return carrier.point_at_parameter(upper);
    // The conic's point nearest its centre (an ellipse's or hyperbola's) or vertex.
    if (const gcentral_conic* conic = ToGCentralConic(carrier))
        return conic->foot_point(conic->conic().point1);
    return s_point(0.0, 0.0);
}

s_vector ktPointProportional::GetNormalAtStart() const
{
    if (!carrierObject)
        return s_vector(0.0, 0.0);
    const gobject& carrier = *carrierObject;
    const int code = carrier.type_code();
    if (code == graph_type::gcircle)
        return s_vector(1.0, 0.0);
    if (code == graph_type::gline || AsSegment(carrier))
        return carrier.line().normal;
    if (code == graph_type::SymGFunction || IsParametricCarrier(code))
        return CurveNormalAt(carrier, GetCarrierStart());
    if (const gcentral_conic* conic = ToGCentralConic(carrier))
    {
        const s_ellipse& shape = conic->conic();
        if (shape.kind == kind_parabola)
            return UnitNormal(conic->tangent_line(shape.point1));
        return (GetCarrierStart() - shape.point1).normalized();
    }
    return s_vector(0.0, 0.0);
}

s_vector ktPointProportional::GetNormalAtPoint() const
{
    if (!carrierObject)
        return s_vector(0.0, 0.0);
    const gobject& carrier = *carrierObject;
    const int code = carrier.type_code();
    const s_point position = GetPointPosition();
    if (code == graph_type::gcircle)
    {
        const auto* circle = dynamic_cast<const gcircle*>(&carrier);
        if (!circle || !circle->centre())
            return s_vector(0.0, 0.0);
        return (position - circle->centre()->point()).normalized();
    }
    if (code == graph_type::gline || AsSegment(carrier))
        return carrier.line().normal;
    if (code == graph_type::SymGFunction)
        return CurveNormalAt(carrier, carrier.point_at_parameter(position.x));
    if (IsParametricCarrier(code))
    {
        if (!pointObject || pointObject->type_code() != graph_type::gpoint)
            return s_vector(0.0, 0.0);
        return CurveNormalAt(carrier, position);
    }
    if (const gcentral_conic* conic = ToGCentralConic(carrier))
    {
        const s_ellipse& shape = conic->conic();
        s_vector normal = UnitNormal(conic->tangent_line(position));
        if (shape.kind == kind_parabola)
            return normal;
        const s_vector outward = position - shape.point1;
        if (normal.x * outward.x + normal.y * outward.y < KRReal(0.0))
            normal = KRReal(-1.0) * normal;
        const s_vector towardsStart = GetCarrierStart() - shape.point1;
        if (shape.kind == kind_hyperbola && towardsStart.x * outward.x + towardsStart.y * outward.y < KRReal(0.0))
            normal = KRReal(-1.0) * normal;
        return normal;
    }
    return s_vector(0.0, 0.0);
}
