#include "ui/rendering/ktCongruenceImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktCongruence.h"
#include "engine/geometry/NumericRegion.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktParallelImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace file_ktCongruenceImage
{
// No lookup answers: a lookup that knows nothing.
class NoCongruenceItems : public ktItem::ItemLookup
{
public:
    std::weak_ptr<ktItem> FindItem(const gobject*) const override { return {}; }
};

// Keeps the context's pen and brush and selects the item's pen; puts them back at the end.
class CongruencePen
{
public:
    CongruencePen(vnDC& dc, ktZoom* zoom, ktItem& item)
        : dc_(dc), pen_(dc.GetDC()->GetPen()), brush_(dc.GetDC()->GetBrush())
    {
        dc.SetPen(CreateZoomedPen(item.GetDisplayProperties(), item.GetDisplayKind(), zoom));
    }
    ~CongruencePen()
    {
        dc_.SetPen(wxNullPen);
        dc_.SetPen(pen_);
        dc_.SetBrush(brush_);
    }
    CongruencePen(const CongruencePen&) = delete;
    CongruencePen& operator=(const CongruencePen&) = delete;

private:
    vnDC& dc_;
    wxPen pen_;
    wxBrush brush_;
};
} // namespace file_ktCongruenceImage

void ktCongruenceImage::Draw(vnDC* /*dc*/, ktZoom* /*zoom*/, const std::weak_ptr<ktItem>& /*item*/) {}

void ktCongruenceImage::DrawTicks(vnDC* dc, ktZoom* zoom, ktItem& item, const s_point& at, const s_vector& direction,
                                  int count)
{
    if (!dc || !zoom || count <= 0)
        return;
    const KRReal w = zoom->PixelsToWorldLength(GetItemTextHeight(dc, zoom, item));
    if (!(w.value > 0.0) || !std::isfinite(w.value))
        return;
    const s_vector u = w * direction.normalized();
    const s_vector v = w * direction.left_normal().normalized();
    const int e = (count - 1) / 2;
    // Tick i lies at at + (i - e) u. Only those within reach of the visible rectangle are
    // drawn: a count from a document may be far larger than the screen holds.
    int first = 0;
    int last = count - 1;
    const s_region visible = zoom->GetVisibleRegion();
    if (visible.set)
    {
        const s_point centre((visible.left + visible.right) * KRReal(0.5), (visible.top + visible.bottom) * KRReal(0.5));
        const double reach = distance(visible.GetTopLeft(), visible.GetBottomRight()).value / w.value + 2.0;
        const double middle = dot_product(centre - at, u).value / (w.value * w.value) + e;
        if (std::isfinite(middle) && std::isfinite(reach))
        {
            first = static_cast<int>(std::max(0.0, std::floor(middle - reach)));
            last = static_cast<int>(std::min<double>(count - 1, std::ceil(middle + reach)));
        }
    }
    for (int i = first; i <= last; ++i)
    {
        const s_point tick = at + KRReal(i - e) * u;
        dc->DrawSegment(zoom->WorldToScreen(tick + v), zoom->WorldToScreen(tick - v));
    }
}

void ktCongruenceAnnotationImage::DrawWithContext(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                                  const ktItem::ItemLookup* lookup)
{
    using namespace file_ktCongruenceImage;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktCongruenceAnnotation> annotation =
        std::dynamic_pointer_cast<ktCongruenceAnnotation>(item.lock());
    if (!annotation)
        return;
    const NoCongruenceItems none;
    const ktItem::ItemLookup& items = lookup ? *lookup : none;
    const CongruencePen pen(*dc, zoom, *annotation);
    const std::shared_ptr<ktItem> marked = annotation->GetMarkedItem().lock();
    if (!marked || !marked->IsVisible(items, false))
        return;
    s_point at;
    s_vector direction;
    if (!GetLineMarkPlace(marked->GetEngineObject(), at, direction))
        return;
    const int count = annotation->GetDisplayProperties().GetTicCount(annotation->GetDisplayKind());
    DrawStateIcon(dc, *annotation, zoom->WorldToScreenPixel(at));
    DrawTicks(dc, zoom, *annotation, at, direction, count);
}

bool ktCongruenceAnnotationImage::GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width,
                                               wxColour* colour)
{
    if (!std::dynamic_pointer_cast<ktCongruenceAnnotation>(item.lock()))
        return false;
    return ktItemImage::GetHighlight(item, targetId, width, colour);
}

std::shared_ptr<ktItemTarget> ktCongruenceAnnotationImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                    const wxRect& /*targetRect*/, int targetId)
{
    return std::make_shared<ktCongruenceAnnotationItemTarget>(item, targetId);
}

void ktCongruenceConstraintImage::DrawWithContext(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                                  const ktItem::ItemLookup* lookup)
{
    using namespace file_ktCongruenceImage;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktCongruenceConstraint> group = std::dynamic_pointer_cast<ktCongruenceConstraint>(item.lock());
    if (!group)
        return;
    const NoCongruenceItems none;
    const ktItem::ItemLookup& items = lookup ? *lookup : none;
    const CongruencePen pen(*dc, zoom, *group);
    std::vector<KRGObject> members;
    group->CollectObjects(members, false);
    for (std::size_t k = 0; k < members.size(); ++k)
    {
        // Every member keeps its id, also those that get no ticks.
        dc->recorder.SetCurrentTarget(static_cast<int>(k + 1));
        const std::shared_ptr<ktItem> member = members[k] ? items.FindItem(members[k].Get()).lock() : nullptr;
        if (!member || !member->IsVisible(items, false))
            continue;
        s_point at;
        s_vector direction;
        if (!GetLineMarkPlace(members[k], at, direction))
            continue;
        DrawTicks(dc, zoom, *group, at, direction, group->index);
        DrawStateIcon(dc, *group, zoom->WorldToScreenPixel(at));
    }
}

bool ktCongruenceConstraintImage::GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width,
                                               wxColour* colour)
{
    const std::shared_ptr<ktCongruenceConstraint> group = std::dynamic_pointer_cast<ktCongruenceConstraint>(item.lock());
    if (!group)
        return false;
    return HighlightOfKind(group->IsMemberSelected(targetId - 1) ? DisplayKind::Selection : group->selectionIndex,
                           width, colour);
}

std::shared_ptr<ktItemTarget> ktCongruenceConstraintImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                    const wxRect& /*targetRect*/, int targetId)
{
    return std::make_shared<ktCongruenceConstraintItemTarget>(item, targetId);
}

bool ktCongruenceAnnotationItemTarget::IsSelected() const
{
    const auto annotation = std::dynamic_pointer_cast<ktCongruenceAnnotation>(item.lock());
    return annotation && annotation->IsSelected();
}

void ktCongruenceAnnotationItemTarget::SetSelected(bool selected)
{
    if (const auto annotation = std::dynamic_pointer_cast<ktCongruenceAnnotation>(item.lock()))
        annotation->SetSelected(selected);
}

bool ktCongruenceConstraintItemTarget::IsSelected() const
{
    const auto group = std::dynamic_pointer_cast<ktCongruenceConstraint>(item.lock());
    return group && targetId >= 1 && group->IsMemberSelected(targetId - 1);
}

void ktCongruenceConstraintItemTarget::SetSelected(bool selected)
{
    const auto group = std::dynamic_pointer_cast<ktCongruenceConstraint>(item.lock());
    if (group && targetId >= 1)
        group->SetMemberSelected(targetId - 1, selected);
}
