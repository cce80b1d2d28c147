#include "ui/rendering/ktParallelImage.h"
#include "ui/rendering/PenAndBrushKeeper.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktCongruence.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace file_ktParallelImage
{
// The arms' angle with the reversed line direction, in degrees.
constexpr double kChevronHalfAngle = 30.0;
// Directions shorter than this, and dot products smaller, count as zero.
constexpr double kNearlyZero = 1e-8;

// How many chevrons can show: enough to cross the visible rectangle's diagonal from
// wherever the first one sits, plus one.
int VisibleChevronLimit(const vnDC& dc, int length)
{
    const wxRect visible = dc.GetVisibleRect();
    const double diagonal = std::hypot(static_cast<double>(visible.width), static_cast<double>(visible.height));
    return static_cast<int>(std::min(diagonal / std::max(length, 1), 1.0e6)) + 1;
}

// No lookup answers: a lookup that knows nothing.
class NoItems : public ktItem::ItemLookup
{
public:
    std::weak_ptr<ktItem> FindItem(const gobject*) const override { return {}; }
};
} // namespace file_ktParallelImage

bool GetLineMarkPlace(const KRGObject& object, s_point& at, s_vector& direction)
{
    const auto* line = dynamic_cast<const gline*>(object.as_line());
    if (!line || line->is_deleted())
        return false;
    at = line->representative_point();
    if (object.as_segment())
        direction = line->direction();
    else
    {
        const s_vector normal = line->line().normal;
        direction = s_vector(-normal.y, normal.x);
    }
    if (!(direction.length() > KRReal(0.0)))
        return false;
    direction.normalize();
    return at.x.IsFinite() && at.y.IsFinite() && direction.x.IsFinite() && direction.y.IsFinite();
}

void ktParallelImage::Draw(vnDC* /*dc*/, ktZoom* /*zoom*/, const std::weak_ptr<ktItem>& /*item*/) {}

void ktParallelImage::DrawParallelTicks(vnDC& dc, const ktZoom& zoom, const s_point& at, const s_vector& direction,
                                        int count, int length)
{
    using namespace file_ktParallelImage;
    if (count <= 0)
        return;
    count = std::min(count, VisibleChevronLimit(dc, length));
    const KRReal spacing = zoom.PixelsToWorldLength(length);
    s_vector screenDirection = zoom.WorldVectorToScreen(direction);
    screenDirection.normalize();
    s_point p = at;
    for (int k = 0; k < count; ++k)
    {
        dc.DrawArrowHead(zoom.WorldToScreen(p), screenDirection, kChevronHalfAngle, length, 0);
        p = s_point(p + spacing * direction);
    }
}

void ktParallelImage::DrawParallelMark(vnDC& dc, const ktZoom& zoom, int length, const std::weak_ptr<ktItem>& line,
                                       int count, s_vector& previous, const ktItem::ItemLookup& lookup)
{
    using namespace file_ktParallelImage;
    const std::shared_ptr<ktItem> held = line.lock();
    if (!held || !held->IsVisible(lookup, false))
        return;
    s_point at;
    s_vector u;
    if (!GetLineMarkPlace(held->GetEngineObject(), at, u))
        return;
    const KRReal agreement = dot_product(previous, u);
    if (std::abs(agreement.value) >= kNearlyZero && agreement < KRReal(0.0))
        u = -u;
    if (u.length().value >= kNearlyZero)
        previous = u;
    DrawParallelTicks(dc, zoom, at, u, count, length);
}

void ktParallelAnnotationImage::DrawWithContext(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                                const ktItem::ItemLookup* lookup)
{
    using namespace file_ktParallelImage;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktParallelAnnotation> annotation = std::dynamic_pointer_cast<ktParallelAnnotation>(item.lock());
    if (!annotation)
        return;
    const NoItems none;
    const ktItem::ItemLookup& items = lookup ? *lookup : none;
    const PenAndBrushKeeper keeper(*dc);
    ktDisplayProperties& properties = annotation->GetDisplayProperties();
    const ktDisplayKind kind = annotation->GetDisplayKind();
    dc->SetPen(CreateZoomedPen(properties, kind, zoom));
    dc->recorder.SetCurrentTarget(ktParallelTarget::Annotation);
    s_vector previous(0.0, 0.0);
    DrawParallelMark(*dc, *zoom, 2 * GetItemCharWidth(dc, zoom, *annotation), annotation->GetMarkedItem(),
                     properties.GetTicCount(kind), previous, items);
}

std::shared_ptr<ktItemTarget> ktParallelAnnotationImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                   const wxRect& /*targetRect*/, int targetId)
{
    return std::make_shared<ktParallelAnnotationItemTarget>(item, targetId);
}

void ktParallelConstraintImage::DrawWithContext(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                                const ktItem::ItemLookup* lookup)
{
    using namespace file_ktParallelImage;
    if (!dc || !zoom || !dc->GetDC() || !lookup)
        return;
    const std::shared_ptr<ktParallelConstraint> group = std::dynamic_pointer_cast<ktParallelConstraint>(item.lock());
    if (!group)
        return;
    const PenAndBrushKeeper keeper(*dc);
    dc->SetPen(CreateZoomedPen(group->GetDisplayProperties(), group->GetDisplayKind(), zoom));
    std::vector<std::weak_ptr<ktItem>> members;
    group->GetReferencedItems(members, *lookup);
    const int count = group->index;
    // Measured once: every member's chevrons take the group's size.
    const int length = 2 * GetItemCharWidth(dc, zoom, *group);
    s_vector previous(0.0, 0.0);
    for (std::size_t m = 0; m < members.size(); ++m)
    {
        dc->recorder.SetCurrentTarget(static_cast<int>(m + 1));
        DrawParallelMark(*dc, *zoom, length, members[m], count, previous, *lookup);
    }
}

std::shared_ptr<ktItemTarget> ktParallelConstraintImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                   const wxRect& /*targetRect*/, int targetId)
{
    return std::make_shared<ktParallelConstraintItemTarget>(item, targetId);
}
