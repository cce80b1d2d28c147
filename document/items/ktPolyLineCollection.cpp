#include "document/items/ktPolyLineCollection.h"

#include "document/items/ktItemDocument.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "engine/core/NumericLeaves.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymVertices.h"

#include <climits>
#include <cmath>

namespace
{
// The count's number truncated towards zero; a non-finite count gives 0 and a count beyond
// the int range the nearest end of it.
int TruncatedCount(const KRReal& value)
{
    if (!value.IsFinite())
        return 0;
    if (value.value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value.value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value.value);
}

void SetPermanent(const std::weak_ptr<ktItem>& handle, bool permanent)
{
    if (const auto item = handle.lock())
    {
        ktDisplayProperties properties = item->GetDisplayProperties();
        properties.SetPermanent(permanent);
        item->SetDisplayProperties(properties);
    }
}
} // namespace

// ---------------------------------------------------------------------------------------
// ktPolyLineCollection::AttachmentBehavior

std::shared_ptr<ktAttachedItemBehavior> ktPolyLineCollection::AttachmentBehavior::Clone() const
{
    return std::make_shared<AttachmentBehavior>(*this);
}

bool ktPolyLineCollection::AttachmentBehavior::BuildFrame(const ktAttachedItem& item, ktTwoPointFrame& frame) const
{
    (void)item;
    const auto held = collection.lock();
    const auto* owner = dynamic_cast<const ktPolyLineCollection*>(held.get());
    if (!owner)
        return false;
    // A collection that names no segment has no frame: a drag then stores nothing, rather
    // than offsets from an origin the label would jump away from once the segment exists.
    s_point first, second;
    if (!owner->GetAttachmentSegment(first, second))
        return false;
    frame.origin = KRReal(0.5) * (first + second);
    frame.direction = (second - first).normalized();
    frame.normal = s_vector(frame.direction.y, -frame.direction.x);
    return true;
}

// ---------------------------------------------------------------------------------------
// ktPolyLineCollection

ktPolyLineCollection::ktPolyLineCollection(KRGObject object, KRGObject countEdge, ktItemDocument* document,
                                           const SymScalar& count)
    : ktOnEngineObject<ktAttachedItem>(std::move(object)), document(document), count(count),
      countEdge(std::move(countEdge))
{
    const int n = TruncatedCount(count.CachedValue());
    countSegmentIndex = n < 2 ? 1 : n / 2;
}

ktPolyLineCollection::~ktPolyLineCollection()
{
    SetMembersPermanent(false);
}

bool ktPolyLineCollection::SetEngineObject(const KRGObject& object)
{
    engineObject = object;
    return true;
}

bool ktPolyLineCollection::IsSelected() const
{
    return IsCountEdgeSelected() || selected || engineObject.IsSelected();
}

void ktPolyLineCollection::SetSelected(bool on)
{
    SetMembersPermanent(!on);
    engineObject.SetSelected(on);
    SetCountEdgeSelected(on);
    selected = on;
}

void ktPolyLineCollection::Drag(const s_point& from, const s_point& to, int flags)
{
    if (flags != 1 || !IsCountEdgeSelected())
        return;
    selected = false;
    ktAttachedItem::MoveBy(to - from, 1);
}

void ktPolyLineCollection::Notify(int code)
{
    if (code == 1 && IsCountEdgeSelected())
        ktAttachedItem::Notify(code);
}

ktResult ktPolyLineCollection::GetCountResult() const
{
    return ktResult(ktValue(SymExpression(GetCount()), 0), ktResultStatus::Complete);
}

wxString ktPolyLineCollection::GetCountText() const
{
    if (IsCountSymbolic())
        return wxString(GetCount().AsString(15));
    return wxString::Format("%d", TruncatedCount(GetCountValue()));
}

bool ktPolyLineCollection::GetAttachmentSegment(s_point& first, s_point& second) const
{
    const auto member = LockCountSegment();
    const auto* segment = dynamic_cast<const ktLineSegment*>(member.get());
    s_point a, b;
    if (!segment || !segment->GetFirstPointLocation(a) || !segment->GetSecondPointLocation(b))
        return false;
    first = a;
    second = b;
    return true;
}

void ktPolyLineCollection::SetCountEdgeSelected(bool on)
{
    countEdge.SetSelected(on);
}

bool ktPolyLineCollection::IsCountEdgeSelected() const
{
    return countEdge.IsSelected();
}

void ktPolyLineCollection::RemoveSelectedItems(ktItemDocument& target)
{
    DetachSelectedPoints(target);
    target.RemoveSelectedItems();
}

void ktPolyLineCollection::DetachSelectedPoints(ktItemDocument& target)
{
    (void)target;
}

void ktPolyLineCollection::CutLinksToSelectedPoints(ktItemDocument& target)
{
    Corvane* engine = target.GetEngine();
    if (!engine || !engineObject)
        return;
    for (const auto& handle : target.GetSelectedItems())
    {
        const auto item = handle.lock();
        if (!dynamic_cast<const ktPoint*>(item.get()))
            continue;
        // Only the linking edges go, and no item stands for an edge: no one needs to hear.
        if (const KRGObject point = item->GetEngineObject())
            engine->RemoveEdgesBetween(engineObject, point, nullptr);
    }
}

bool ktPolyLineCollection::CreateAttachment(const std::weak_ptr<ktItem>& self)
{
    if (GetBehavior())
        return false;
    SetBehavior(std::make_shared<AttachmentBehavior>(self));
    return true;
}

bool ktPolyLineCollection::IsCountSymbolic() const
{
    const SymScalar current = GetCount();
    return current.Node() && !RVInteger::From(current.Node());
}

KRReal ktPolyLineCollection::GetCountValue() const
{
    return GetCount().CachedValue();
}

void ktPolyLineCollection::ShowCountSegment(bool shown)
{
    if (!IsCountSymbolic())
        return;
    const auto segment = LockCountSegment();
    if (!segment)
        return;
    segment->SetSelected(shown);
    ktDisplayProperties properties = segment->GetDisplayProperties();
    properties.SetVisible(shown);
    segment->SetDisplayProperties(properties);
}

std::shared_ptr<ktItem> ktPolyLineCollection::LockCountSegment() const
{
    if (countSegmentIndex < 0 || static_cast<std::size_t>(countSegmentIndex) >= segmentMembers.size())
        return nullptr;
    return segmentMembers[static_cast<std::size_t>(countSegmentIndex)].lock();
}

void ktPolyLineCollection::SetMembersPermanent(bool permanent)
{
    for (const auto& point : pointMembers)
        SetPermanent(point, permanent);
    for (const auto& segment : segmentMembers)
        SetPermanent(segment, permanent);
}

// ---------------------------------------------------------------------------------------
// ktCurveApproximation

namespace
{
SymGCurveApproximation* EngineApproximation(const KRGObject& object)
{
    if (!object || object->type_code() != graph_type::gcurve_approximation)
        return nullptr;
    return dynamic_cast<SymGCurveApproximation*>(object.Get());
}
} // namespace

ktCurveApproximation::ktCurveApproximation(KRGObject object, KRGObject countEdge, ktItemDocument* document,
                                           const SymScalar& count, std::weak_ptr<ktItem> curve, KRReal rangeStart,
                                           KRReal rangeEnd, std::weak_ptr<ktItem> further1,
                                           std::weak_ptr<ktItem> further2)
    : ktPolyLineCollection(std::move(object), std::move(countEdge), document, count), rangeStart(rangeStart),
      rangeEnd(rangeEnd), curve(std::move(curve)), further1(std::move(further1)), further2(std::move(further2))
{
}

bool ktCurveApproximation::GetAttachmentSegment(s_point& first, s_point& second) const
{
    if (hasStoredLabelPoints)
    {
        first = storedLabelPoints[0];
        second = storedLabelPoints[1];
        return true;
    }
    const SymGCurveApproximation* approximation = EngineApproximation(engineObject);
    if (!approximation)
        return false;
    const gobject* last = approximation->FindPoint(approximation->HighestRealisedIndex());
    const gobject* closing = approximation->FindPoint(approximation->closed() ? 0 : -1);
    if (!last || !closing)
        return false;
    first = last->point();
    second = closing->point();
    return true;
}

SymScalar ktCurveApproximation::GetCount() const
{
    if (const SymGCurveApproximation* approximation = EngineApproximation(engineObject))
        return approximation->SampleCountScalar();
    return SymScalar(static_cast<RValue*>(nullptr));
}

bool ktCurveApproximation::IsClosed() const
{
    const SymGCurveApproximation* approximation = EngineApproximation(engineObject);
    return approximation && approximation->closed();
}

void ktCurveApproximation::DetachSelectedPoints(ktItemDocument& target)
{
    CutLinksToSelectedPoints(target);
}

// ---------------------------------------------------------------------------------------
// ktNgon

SymScalar ktNgon::GetCount() const
{
    if (engineObject && engineObject->type_code() == graph_type::gngon)
        if (const auto* ngon = dynamic_cast<const SymGNgon*>(engineObject.Get()))
            return ngon->GetCornerCount();
    return SymScalar();
}
