// The regular N-gon item's own operations (its collection part is in ktPolyLineCollection.cpp).

#include "document/display/ktPropertyMask.h"
#include "document/items/ktItemDocument.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolyLineCollection.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymVertices.h"

namespace file_ktNgon
{
const gngon* EngineNgon(const KRGObject& object)
{
    if (!object || object->type_code() != graph_type::gngon)
        return nullptr;
    return dynamic_cast<const gngon*>(object.Get());
}

KRGObject DefiningPoint(const std::weak_ptr<ktItem>& handle)
{
    const std::shared_ptr<ktItem> item = handle.lock();
    if (!dynamic_cast<const ktPoint*>(item.get()))
        return KRGObject();
    KRGObject point = item->GetEngineObject();
    if (!point || point->type_code() != graph_type::gpoint)
        return KRGObject();
    return point;
}
} // namespace file_ktNgon

ktNgon::ktNgon(KRGObject object, KRGObject countEdge, ktItemDocument* document, const SymScalar& count,
               std::weak_ptr<ktItem> firstPoint, std::weak_ptr<ktItem> secondPoint)
    : ktPolyLineCollection(std::move(object), std::move(countEdge), document, count),
      secondPoint_(std::move(secondPoint)), firstPoint_(std::move(firstPoint))
{
}

void ktNgon::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktPolyLineCollection::GetApplicableProperties(added, permitted);
    added |= DisplayFlag::FillGroup;
}

bool ktNgon::GetAttachmentSegment(s_point& first, s_point& second) const
{
    const gngon* ngon = file_ktNgon::EngineNgon(engineObject);
    const auto* symbolic = dynamic_cast<const SymGNgon*>(ngon);
    if (!symbolic)
        return false;
    const gobject* start = ngon->find_point(0);
    const gobject* last = ngon->find_point(symbolic->HighestRealisedIndex());
    if (!start || !last)
        return false;
    // From the last vertex back to vertex 0: the label stands beside the closing side.
    first = last->point();
    second = start->point();
    return true;
}

bool ktNgon::GetLocation(s_point& location) const
{
    const gngon* ngon = file_ktNgon::EngineNgon(engineObject);
    if (!ngon || !ngon->centre())
        return false;
    location = ngon->centre()->point();
    return true;
}

void ktNgon::DetachSelectedPoints(ktItemDocument& target)
{
    CutLinksToSelectedPoints(target);
}

KRGObject ktNgon::GetFirstPoint() const
{
    return file_ktNgon::DefiningPoint(firstPoint_);
}

KRGObject ktNgon::GetSecondPoint() const
{
    return file_ktNgon::DefiningPoint(secondPoint_);
}

bool ktNgon::HasDefiningPoints(const KRGObject& a, const KRGObject& b) const
{
    const KRGObject first = GetFirstPoint();
    const KRGObject second = GetSecondPoint();
    if (!first || !second || !a || !b)
        return false;
    return a->type_code() == graph_type::gpoint && b->type_code() == graph_type::gpoint && a.Get() == first.Get() &&
           b.Get() == second.Get();
}
