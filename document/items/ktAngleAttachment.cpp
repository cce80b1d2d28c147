#include "document/items/ktAngleAttachment.h"

#include "document/items/ktLine.h"
#include "document/items/ktTwoPointAttachment.h"
#include "engine/core/ToleranceTests.h"

namespace
{
constexpr double kPiInktAngleAttachment = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
// How far a label keeps from the vertex outside constant-clearance placement.
constexpr double kVertexClearance = 0.0001;
constexpr double kSectorTolerance = 1e-8;
constexpr double kDegenerateBox = 1e-8;

s_vector UnitAt(KRReal angle)
{
    return s_vector(cos(angle), sin(angle));
}

// Parent 0's engine line; the default line when it has none.
s_line LineOfParent(const ktAttachedItem& item)
{
    s_line line;
    GetParentLine(item, 0, line);
    return line;
}
} // namespace

KRReal ArcClearance(const s_vector& extent, KRReal arcRadius, KRReal bisectorAngle, KRReal offset)
{
    const KRReal R = arcRadius;
    const s_vector half = KRReal(0.5) * extent;
    const KRReal a1 = vector_angle(s_vector(half.x, half.y + R));
    const KRReal a2 = vector_angle(s_vector(half.x + R, half.y));
    KRReal folded = fabs(NormalizeAngle(bisectorAngle + offset));
    if (folded > KRReal(kHalfPi))
        folded = KRReal(kPiInktAngleAttachment) - folded;
    if (IsAngleInSector(folded, a1, a2, KRReal(kSectorTolerance)))
    {
        // The box's inner corner meets the arc: the larger t with |t e - corner| = R.
        const KRReal psi = fabs(NormalizeAngle(vector_angle(half) - folded));
        const KRReal size = half.length();
        const KRReal p = size * sin(psi);
        const KRReal q = R * R - p * p;
        const KRReal along = size * cos(psi);
        return q > KRReal(0.0) ? along + sqrt(q) : along;
    }
    // A side of the box meets the arc: the ray leaves the box grown by R on every side.
    const s_vector grown = KRReal(0.5) * s_vector(extent.x + KRReal(2.0) * R, extent.y + KRReal(2.0) * R);
    if (!(grown.x > KRReal(kDegenerateBox)) || !(grown.y > KRReal(kDegenerateBox)))
        return KRReal(0.0);
    const s_vector e = UnitAt(bisectorAngle + offset);
    const KRReal ex = fabs(e.x);
    const KRReal ey = fabs(e.y);
    if (!IsNearlyZero(ex))
    {
        const KRReal tx = grown.x * ex.Reciprocal();
        if (tx < grown.length())
            return tx;
    }
    if (IsNearlyZero(ey))
        return KRReal(0.0);
    return grown.y * ey.Reciprocal();
}

// ---------------------------------------------------------------------------------------
// ktLineLineAngleAttachment

std::shared_ptr<ktAttachedItemBehavior> ktLineLineAngleAttachment::Clone() const
{
    return std::make_shared<ktLineLineAngleAttachment>(*this);
}

void ktLineLineAngleAttachment::MoveBy(ktAttachedItem& item, const s_vector& displacement)
{
    ktAttachedItemBehavior::MoveBy(item, displacement);
    clampRadius = false;
}

void ktLineLineAngleAttachment::Attach(ktAttachedItem& item)
{
    (void)item;
    clampRadius = true;
}

bool ktLineLineAngleAttachment::BuildAngleFrame(const ktAttachedItem& item, ktAngleFrame& frame) const
{
    const auto holdFirst = item.LockParent(0);
    const auto holdSecond = item.LockParent(1);
    const auto* first = dynamic_cast<const ktLine*>(holdFirst.get());
    const auto* second = dynamic_cast<const ktLine*>(holdSecond.get());
    if (!first || !second)
        return false;
    frame.line1 = first->GetLineValue();
    frame.line2 = second->GetLineValue();
    quadrant.GetOrderedDirections(frame.line1, frame.line2, frame.ray1, frame.ray2);
    // For nearly opposite rays the sum vanishes; their difference turned by +90 degrees
    // points the same way and stays defined.
    s_vector bisector = dot_product(frame.ray1, frame.ray2) >= KRReal(0.0)
                            ? frame.ray1 + frame.ray2
                            : s_vector(frame.ray2.y - frame.ray1.y, frame.ray1.x - frame.ray2.x);
    if (!innerAngle)
    {
        std::swap(frame.ray1, frame.ray2);
        bisector = -bisector;
    }
    frame.bisectorAngle = NormalizeAngle(vector_angle(bisector));
    return first->GetIntersection(*second, frame.vertex);
}

bool ktLineLineAngleAttachment::GetClickDistance(const ktLine& first, const ktLine& second, const s_point& click,
                                                 KRReal& distance) const
{
    s_point vertex;
    if (!first.GetIntersection(second, vertex))
        return false;
    s_vector ray1, ray2;
    quadrant.GetDirections(first.GetLineValue(), second.GetLineValue(), ray1, ray2);
    // The lines cross, so the two unit rays are not opposite and their sum does not vanish.
    const KRReal bisector = vector_angle(ray1 + ray2);
    KRReal cosine = dot_product(ray1, ray2);
    if (cosine > KRReal(1.0))
        cosine = KRReal(1.0);
    else if (cosine < KRReal(-1.0))
        cosine = KRReal(-1.0);
    const KRReal halfAngle = KRReal(0.5) * acos(cosine);
    const KRReal off = fabs(NormalizeAngle(vector_angle(click - vertex) - bisector));
    distance = off <= halfAngle + KRReal(kSectorTolerance) ? off : off + KRReal(kPiInktAngleAttachment);
    return true;
}

bool ktLineLineAngleAttachment::IsMirrored(const ktAngleFrame& frame) const
{
    (void)frame;
    return false;
}

s_point ktLineLineAngleAttachment::GetPosition(const ktAttachedItem& item, int index) const
{
    ktAngleFrame frame;
    if (!BuildAngleFrame(item, frame))
        return s_point(0.0, 0.0);
    const KRReal clearance = index == 0 && item.GetPlacementMode() != ktPlacementMode::ConstantDistance
                                 ? ArcClearance(item.GetOffset(), arcRadius, frame.bisectorAngle, angleOffset)
                                 : KRReal(kVertexClearance);
    const s_vector e =
        UnitAt(IsMirrored(frame) ? frame.bisectorAngle - angleOffset : frame.bisectorAngle + angleOffset);
    if (clampRadius && radius < KRReal(0.0))
        radius = KRReal(0.0);
    return frame.vertex + (radius + clearance) * e;
}

void ktLineLineAngleAttachment::SetPosition(ktAttachedItem& item, const s_point& point, int index)
{
    ktAngleFrame frame;
    if (!BuildAngleFrame(item, frame))
        return;
    const s_vector d = point - frame.vertex;
    radius = d.length();
    angleOffset = IsMirrored(frame) ? NormalizeAngle(frame.bisectorAngle - vector_angle(d))
                                          : NormalizeAngle(vector_angle(d) - frame.bisectorAngle);
    KRReal clearance(0.0);
    if (index == 0 && item.GetPlacementMode() != ktPlacementMode::ConstantDistance)
        clearance = ArcClearance(item.GetOffset(), arcRadius, frame.bisectorAngle, angleOffset);
    else
        // A point nearer the vertex than the clearance is where the label stands at radius 0:
        // kept as it is, the label would move out by the clearance at every placing (a label
        // read back from a document next to its vertex crept outward at each reading).
        clearance = radius >= KRReal(kVertexClearance) ? KRReal(kVertexClearance) : radius;
    radius = radius - clearance;
}

void ktLineLineAngleAttachment::ScaleBy(KRReal factor)
{
    radius = radius * factor;
    arcRadius = arcRadius * factor;
}

void ktLineLineAngleAttachment::CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other)
{
    if (const auto* same = dynamic_cast<const ktLineLineAngleAttachment*>(other.get()))
    {
        angleOffset = same->angleOffset;
        radius = same->radius;
        quadrant = same->quadrant;
    }
}

void ktLineLineAngleAttachment::SetQuadrant(const ktAngleFrame& frame, const vnAngleQuadrant& newQuadrant,
                                            bool keepPlace)
{
    if (keepPlace)
    {
        // Each quadrant's rotation is the turn of its bisector from the bisector of the
        // forward quadrant, so the offset gives back the turn from the old to the new one.
        KRReal before, after;
        quadrant.GetAngleOffset(before, frame.line1, frame.line2);
        newQuadrant.GetAngleOffset(after, frame.line1, frame.line2);
        angleOffset = angleOffset + (before - after);
    }
    quadrant = newQuadrant;
}

void ktLineLineAngleAttachment::GetSides(bool& first, bool& second) const
{
    first = quadrant.firstForward;
    second = quadrant.secondForward;
}

// ---------------------------------------------------------------------------------------
// ktLineAngleAttachment

std::shared_ptr<ktAttachedItemBehavior> ktLineAngleAttachment::Clone() const
{
    return std::make_shared<ktLineAngleAttachment>(*this);
}

void ktLineAngleAttachment::ScaleBy(KRReal factor)
{
    ktLineLineAngleAttachment::ScaleBy(factor);
    slide = slide * factor;
}

void ktLineAngleAttachment::CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other)
{
    if (const auto* same = dynamic_cast<const ktLineAngleAttachment*>(other.get()))
    {
        innerAngle = same->innerAngle;
        slide = same->slide;
    }
    ktLineLineAngleAttachment::CopyStateFrom(std::move(other));
}

bool ktLineAngleAttachment::BuildAngleFrame(const ktAttachedItem& item, ktAngleFrame& frame) const
{
    const auto parent = item.LockParent(0);
    if (!parent)
        return false;
    frame.line1 = LineOfParent(item);
    const s_vector along = LineDirection(frame.line1);
    s_point location;
    frame.vertex = parent->GetLocation(location) ? s_point(location + slide * along) : s_point(0.0, 0.0);
    frame.line2 = s_line(s_vector(0.0, 1.0), frame.vertex);
    frame.ray1 = LineDirection(frame.line2);
    frame.ray2 = along;
    if (!innerAngle)
        std::swap(frame.ray1, frame.ray2);
    if (kind == 0)
        frame.bisectorAngle = vector_angle(frame.ray1) + KRReal(0.5) * angle_between(frame.ray1, frame.ray2);
    else if (kind == 1)
        frame.bisectorAngle = along.x >= KRReal(0.0) ? KRReal(0.0) : KRReal(kPiInktAngleAttachment);
    return true;
}

bool ktLineAngleAttachment::IsMirrored(const ktAngleFrame& frame) const
{
    if (kind != 1)
        return false;
    const s_vector u = LineDirection(frame.line1);
    const bool leftward = u.x < KRReal(0.0);
    const bool downward = u.y < KRReal(0.0);
    return leftward != downward;
}

void ktLineAngleAttachment::SlideAlongLine(const ktAttachedItem& item, const s_vector& displacement)
{
    if (!item.LockParent(0))
        return;
    slide = slide + dot_product(displacement, LineDirection(LineOfParent(item)));
}
