#include "document/items/ktFrameAttachment.h"

#include "document/items/ktAttachedItem.h"
#include "document/items/ktCircle.h"
#include "document/items/ktPointProportional.h"
#include "engine/core/ToleranceTests.h"

namespace
{
constexpr double kPiInktFrameAttachment = 3.141592653589793;

bool ParentFrame(const ktAttachedItem& item, s_point& origin, s_vector& first, s_vector& second)
{
    const auto parent = item.LockParent(0);
    return parent && parent->GetEllipseFrame(origin, first, second);
}

// The coordinate of d along the axis in units of the axis; 0 for a degenerate axis.
KRReal AxisCoordinate(const s_vector& d, const s_vector& axis)
{
    const KRReal square = dot_product(axis, axis);
    return IsNearlyZero(square) ? KRReal(0.0) : dot_product(d, axis) * square.Reciprocal();
}

s_vector Turned(const s_vector& v, KRReal angle)
{
    const KRReal c = cos(angle);
    const KRReal s = sin(angle);
    return s_vector(c * v.x - s * v.y, s * v.x + c * v.y);
}
} // namespace

// ---------------------------------------------------------------------------------------
// ktThreePointAttachment

std::shared_ptr<ktAttachedItemBehavior> ktThreePointAttachment::Clone() const
{
    return std::make_shared<ktThreePointAttachment>(*this);
}

s_point ktThreePointAttachment::GetPosition(const ktAttachedItem& item, int index) const
{
    (void)index;
    s_point origin;
    s_vector first, second;
    if (!ParentFrame(item, origin, first, second))
        return s_point(0.0, 0.0);
    return origin + u * first + v * second;
}

void ktThreePointAttachment::SetPosition(ktAttachedItem& item, const s_point& point, int index)
{
    (void)index;
    s_point origin;
    s_vector first, second;
    if (!ParentFrame(item, origin, first, second))
        return;
    const s_vector d = point - origin;
    u = AxisCoordinate(d, first);
    v = AxisCoordinate(d, second);
}

void ktThreePointAttachment::CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other)
{
    if (const auto* same = dynamic_cast<const ktThreePointAttachment*>(other.get()))
    {
        u = same->u;
        v = same->v;
    }
}

// ---------------------------------------------------------------------------------------
// ktCircleCenterRadiusAttachment

std::shared_ptr<ktAttachedItemBehavior> ktCircleCenterRadiusAttachment::Clone() const
{
    return std::make_shared<ktCircleCenterRadiusAttachment>(*this);
}

void ktCircleCenterRadiusAttachment::Reset()
{
    u = u * KRReal(0.5);
    v = v * KRReal(0.5);
}

bool ktCircleCenterRadiusAttachment::GetBasePoint(const ktAttachedItem& item, s_point& point, int index) const
{
    const auto circle = std::dynamic_pointer_cast<ktCircle>(item.LockParent(0));
    if (!circle || (index != 0 && index != 1))
        return false;
    point = index == 0 ? circle->GetCenterLocation() : circle->GetRadiusPointLocation();
    return true;
}

// ---------------------------------------------------------------------------------------
// ktPointProportionalAttachment

std::shared_ptr<ktAttachedItemBehavior> ktPointProportionalAttachment::Clone() const
{
    return std::make_shared<ktPointProportionalAttachment>(*this);
}

s_vector ktPointProportionalAttachment::ReferenceDirection(bool& turned) const
{
    const s_vector e = (currentFrame.q3 - currentFrame.q0).normalized();
    turned = angle_between(e, currentFrame.q1 - currentFrame.q0) > KRReal(kPiInktFrameAttachment);
    return e;
}

s_point ktPointProportionalAttachment::GetPosition(const ktAttachedItem& item, int index) const
{
    (void)index;
    if (!dynamic_cast<const ktPointProportional*>(&item))
        return s_point(0.0, 0.0);
    bool turned = false;
    const s_vector e = ReferenceDirection(turned);
    const KRReal signedAngle = turned ? -angle : angle;
    if (useDefault && distance == KRReal(0.0))
    {
        distance = defaultDistance;
        useDefault = false;
    }
    return item.GetPosition() + distance * Turned(e, signedAngle);
}

void ktPointProportionalAttachment::SetPosition(ktAttachedItem& item, const s_point& point, int index)
{
    (void)index;
    if (!dynamic_cast<const ktPointProportional*>(&item))
        return;
    bool turned = false;
    const s_vector e = ReferenceDirection(turned);
    const s_vector d = point - item.GetPosition();
    distance = d.length();
    const KRReal turn = angle_between(e, d);
    angle = turned ? -turn : turn;
}

void ktPointProportionalAttachment::ScaleBy(KRReal factor)
{
    distance = distance * factor;
}

void ktPointProportionalAttachment::CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other)
{
    if (const auto* same = dynamic_cast<const ktPointProportionalAttachment*>(other.get()))
    {
        angle = same->angle;
        distance = same->distance;
    }
}
