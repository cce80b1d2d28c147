#include "document/items/ktTwoPointAttachment.h"

#include "document/items/ktAttachedItem.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"

namespace
{
template <class Item>
const Item* ParentOf(const ktAttachedItem& item, int index, std::shared_ptr<ktItem>& hold)
{
    hold = item.LockParent(index);
    return dynamic_cast<const Item*>(hold.get());
}

// A point parent's location, (0, 0) when it answers none; false when parent index is no point.
bool PointParentLocation(const ktAttachedItem& item, int index, s_point& location)
{
    std::shared_ptr<ktItem> hold;
    const ktPoint* point = ParentOf<ktPoint>(item, index, hold);
    if (!point)
        return false;
    location = point->GetPosition();
    return true;
}

int OtherIndex(int index)
{
    return (index + 1) % 2;
}
} // namespace

bool GetParentLine(const ktAttachedItem& item, int index, s_line& line)
{
    const auto parent = item.LockParent(index);
    if (!parent)
        return false;
    const KRGObject object = parent->GetEngineObject();
    const gobject* engineLine = object.as_line();
    if (!engineLine)
        return false;
    line = engineLine->line();
    return true;
}

s_point FootOnLine(const s_line& line, const s_point& point)
{
    const s_vector along = line.normal.left_normal();
    return -line.c * line.normal + dot_product(along, point) * along;
}

// ---------------------------------------------------------------------------------------
// ktTwoPointAttachment

std::shared_ptr<ktAttachedItemBehavior> ktTwoPointAttachment::Clone() const
{
    return std::make_shared<ktTwoPointAttachment>(*this);
}

void ktTwoPointAttachment::MoveBy(ktAttachedItem& item, const s_vector& displacement)
{
    savedClamp = clampNormal;
    ktAttachedItemBehavior::MoveBy(item, displacement);
    clampNormal = false;
}

void ktTwoPointAttachment::Attach(ktAttachedItem& item)
{
    (void)item;
    clampNormal = savedClamp;
}

bool ktTwoPointAttachment::GetBasePoint(const ktAttachedItem& item, s_point& point, int index) const
{
    return PointParentLocation(item, index, point);
}

bool ktTwoPointAttachment::BuildFrame(const ktAttachedItem& item, ktTwoPointFrame& frame) const
{
    s_point first, second;
    if (!GetBasePoint(item, first, 0) || !GetBasePoint(item, second, 1))
        return false;
    frame.origin = KRReal(0.5) * (first + second);
    frame.direction = (second - first).normalized();
    frame.normal = s_vector(-frame.direction.y, frame.direction.x);
    return true;
}

KRReal ktTwoPointAttachment::Clearance(const ktAttachedItem& item, int index, const ktTwoPointFrame& frame) const
{
    if (index != 0 || item.GetPlacementMode() == ktPlacementMode::ConstantDistance)
        return KRReal(0.0);
    const s_vector half = KRReal(0.5) * item.GetOffset();
    const s_vector across(fabs(frame.normal.x), fabs(frame.normal.y));
    const KRReal turn = fabs(NormalizeAngle(vector_angle(across) - vector_angle(half)));
    return half.length() * cos(turn) + gap;
}

s_point ktTwoPointAttachment::GetPosition(const ktAttachedItem& item, int index) const
{
    ktTwoPointFrame frame;
    if (!BuildFrame(item, frame))
        return s_point(0.0, 0.0);
    const KRReal clearance = Clearance(item, index, frame);
    if (clampNormal && normalOffset < KRReal(0.0))
        normalOffset = KRReal(0.0);
    KRReal off = clearance + normalOffset;
    if (!leftSide)
        off = -off;
    return frame.origin + off * frame.normal + alongOffset * frame.direction;
}

void ktTwoPointAttachment::SetPosition(ktAttachedItem& item, const s_point& point, int index)
{
    ktTwoPointFrame frame;
    if (!BuildFrame(item, frame))
        return;
    const s_vector d = point - frame.origin;
    KRReal across = dot_product(d, frame.normal);
    leftSide = !(across < KRReal(0.0));
    if (!leftSide)
        across = -across;
    normalOffset = across - Clearance(item, index, frame);
    alongOffset = dot_product(d, frame.direction);
}

void ktTwoPointAttachment::ScaleBy(KRReal factor)
{
    normalOffset = normalOffset * factor;
    alongOffset = alongOffset * factor;
    gap = gap * factor;
}

void ktTwoPointAttachment::CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other)
{
    if (const auto* same = dynamic_cast<const ktTwoPointAttachment*>(other.get()))
    {
        leftSide = same->leftSide;
        normalOffset = same->normalOffset;
        alongOffset = same->alongOffset;
    }
}

// ---------------------------------------------------------------------------------------
// ktPointLineAttachment

std::shared_ptr<ktAttachedItemBehavior> ktPointLineAttachment::Clone() const
{
    return std::make_shared<ktPointLineAttachment>(*this);
}

bool ktPointLineAttachment::GetBasePoint(const ktAttachedItem& item, s_point& point, int index) const
{
    if (PointParentLocation(item, index, point))
        return true;
    std::shared_ptr<ktItem> hold;
    s_line line;
    s_point other;
    if (!ParentOf<ktLine>(item, index, hold) || !GetParentLine(item, index, line) ||
        !PointParentLocation(item, OtherIndex(index), other))
        return false;
    point = FootOnLine(line, other);
    return true;
}

// ---------------------------------------------------------------------------------------
// ktLineLineAttachment

std::shared_ptr<ktAttachedItemBehavior> ktLineLineAttachment::Clone() const
{
    return std::make_shared<ktLineLineAttachment>(*this);
}

bool ktLineLineAttachment::GetBasePoint(const ktAttachedItem& item, s_point& point, int index) const
{
    std::shared_ptr<ktItem> holdThis, holdOther;
    const ktLine* line = ParentOf<ktLine>(item, index, holdThis);
    const ktLine* other = ParentOf<ktLine>(item, OtherIndex(index), holdOther);
    s_point here, there;
    s_line value;
    if (!line || !other || !line->GetLocation(here) || !other->GetLocation(there) ||
        !GetParentLine(item, index, value))
        return false;
    point = FootOnLine(value, KRReal(0.5) * (here + there));
    return true;
}

// ---------------------------------------------------------------------------------------

std::shared_ptr<ktTwoPointAttachment> CreateTwoPointAttachment(const std::weak_ptr<ktItem>& first,
                                                               const std::weak_ptr<ktItem>& second)
{
    const auto a = first.lock();
    const auto b = second.lock();
    const bool pointA = dynamic_cast<const ktPoint*>(a.get()) != nullptr;
    const bool pointB = dynamic_cast<const ktPoint*>(b.get()) != nullptr;
    const bool lineA = dynamic_cast<const ktLine*>(a.get()) != nullptr;
    const bool lineB = dynamic_cast<const ktLine*>(b.get()) != nullptr;
    if (pointA && pointB)
        return std::make_shared<ktTwoPointAttachment>();
    if ((pointA && lineB) || (lineA && pointB))
        return std::make_shared<ktPointLineAttachment>();
    if (lineA && lineB)
        return std::make_shared<ktLineLineAttachment>();
    return nullptr;
}
