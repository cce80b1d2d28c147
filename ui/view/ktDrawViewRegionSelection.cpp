// The members of ktDrawView that select what a rubber band covers and decide what a new point
// would be placed on.

#include "engine/geometry/NumericRegion.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/LineVertices.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktDrawView.h"

namespace file_ktDrawViewRegionSelection
{
// The engine's type codes the scan tells apart.
enum TypeCode
{
    PointType = 6,
    LineType = 7,
    SegmentType = 11,
    VectorType = 14,
    TranslationType = 30,
    ReflectionType = 31,
    RotationType = 32,
    DilatationType = 33,
};

int TypeOf(const KRGObject& object)
{
    return object.Get() ? object.Get()->type_code() : 0;
}

// The objects of which two may be taken together (their crossing): lines, segments, vectors
// and the circle-like objects.
bool IsStraight(int type)
{
    return type == 1 || type == 4 || type == 5 || type == LineType || type == SegmentType || type == VectorType;
}

bool IsConic(int type)
{
    return type == 2 || type == 3 || type == 27;
}

bool IsOtherCurve(int type)
{
    return type == 18 || type == 19 || type == 20 || (type >= 22 && type <= 26);
}

// The mask bit that admits the type; 0 for types the scan never takes.
int MaskBitOf(int type)
{
    switch (type)
    {
    case PointType:
        return ktDrawView::PlacePoints;
    case LineType:
        return ktDrawView::PlaceLines;
    case SegmentType:
        return ktDrawView::PlaceSegments;
    case VectorType:
        return ktDrawView::PlaceVectors;
    case RotationType:
        return ktDrawView::PlaceRotations;
    case TranslationType:
        return ktDrawView::PlaceTranslations;
    case DilatationType:
        return ktDrawView::PlaceDilatations;
    case ReflectionType:
        return ktDrawView::PlaceReflections;
    default:
        break;
    }
    if (type == 1 || type == 4 || type == 5)
        return ktDrawView::PlaceCircles;
    if (IsConic(type) || IsOtherCurve(type))
        return ktDrawView::PlaceCurves;
    return 0;
}

// The engine object of the candidate's item; empty when the item has gone or has none.
KRGObject EngineObjectOf(const std::shared_ptr<ktItemTarget>& candidate)
{
    if (!candidate)
        return KRGObject();
    const std::shared_ptr<ktItem> item = candidate->item.lock();
    return item ? item->GetEngineObject() : KRGObject();
}

// Whether the region holds the midpoint of the segment's two ends as they stand now.
bool RegionHoldsMidpoint(const s_region& region, const KRGObject& segment)
{
    const auto* held = dynamic_cast<const gsegment*>(segment.Get());
    if (!held || !held->first_end() || !held->second_end())
        return false;
    const s_point p = held->first_end()->point();
    const s_point q = held->second_end()->point();
    const KRReal half(0.5);
    return region.contains(s_point((p.x + q.x) * half, (p.y + q.y) * half));
}
} // namespace file_ktDrawViewRegionSelection

void ktDrawView::SelectItemsInRect(int x, int y, int width, int height, int mode)
{
    s_point centre;
    bool centreKnown = false;
    if (const ktZoom* zoom = GetZoom())
    {
        centre = zoom->ScreenToWorld(wxPoint((2 * x + width - 1) / 2, (2 * y + height - 1) / 2));
        centreKnown = true;
    }
    for (const ktItemShapeCache::Target& target : shapeCache_.FindTargetsInRect(wxRect(x, y, width, height), mode))
    {
        const std::shared_ptr<ktItem> item = target.item.lock();
        if (!item)
            continue;
        item->SetSelected(true);
        if (centreKnown)
            item->SetPickPosition(centre);
    }
}

int ktDrawView::ClassifyPlacementTargets(std::vector<std::shared_ptr<ktItemTarget>> candidates, KRGObject& first,
                                         KRGObject& second, s_region region, int mask)
{
    namespace scan = file_ktDrawViewRegionSelection;
    int count = 0;
    bool curve = false;
    for (std::size_t index = 0; index < candidates.size() && count < 2; ++index)
    {
        if (!candidates[index] || candidates[index]->item.expired())
            continue;
        const KRGObject object = scan::EngineObjectOf(candidates[index]);
        const int type = scan::TypeOf(object);
        if (!(mask & scan::MaskBitOf(type)))
            continue;
        if (type == scan::PointType)
        {
            first = object;
            second = KRGObject();
            return 1;
        }
        if (type == scan::RotationType || type == scan::TranslationType || type == scan::DilatationType ||
            type == scan::ReflectionType)
        {
            first = object;
            second = KRGObject();
            return 6;
        }
        if (scan::IsStraight(type))
        {
            if (count == 0)
            {
                first = object;
                count = 1;
            }
            else if (mask & PlaceIntersections)
            {
                // An item picked under several of its targets is met once per target: the
                // object does not cross itself, and the candidates behind it still count.
                if (scan::IsStraight(scan::TypeOf(first)) && object.Get() != first.Get())
                {
                    second = object;
                    count = 2;
                }
            }
            else if (type == scan::SegmentType && scan::RegionHoldsMidpoint(region, object))
            {
                first = object;
            }
            continue;
        }
        if (scan::IsConic(type))
        {
            curve = true;
            KRGObject partner;
            if (count == 0)
            {
                first = object;
                count = 1;
                // The candidate right behind a conic is its only partner, taken whatever it is.
                if (index + 1 < candidates.size())
                    partner = scan::EngineObjectOf(candidates[++index]);
            }
            else
            {
                partner = first;
                first = object;
            }
            const int partnerType = scan::TypeOf(partner);
            if (partnerType == scan::LineType || partnerType == scan::SegmentType || partnerType == scan::VectorType)
            {
                second = partner;
                count = 2;
            }
            continue;
        }
        // Another curve: taken only as the first object.
        if (count == 0)
        {
            first = object;
            count = 1;
            curve = true;
        }
    }
    if (count == 0)
        return 0;
    if (curve)
        return 5;
    return count == 1 ? 3 : 4;
}
