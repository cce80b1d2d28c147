#include "ui/modes/ktDrawPointMode.h"

#include "document/display/ktDisplayProperties.h"
#include "document/display/ktPropertyMask.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktZoom.h"

#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/intl.h>

#include <climits>
#include <cmath>
#include <typeinfo>
#include <vector>

namespace file_ktDrawPointMode
{
// The shown points of the document: a click that made nothing new or showed nothing again
// leaves this count as it was.
std::size_t CountShownPoints(ktDoc& document)
{
    std::size_t count = 0;
    if (ktDoc::ItemSet* items = document.GetItemSet())
        for (const std::shared_ptr<ktItem>& item : items->GetItems())
            if (dynamic_cast<const ktPoint*>(item.get()) &&
                item->GetDisplayProperties().GetVisible(item->GetDisplayKind()))
                ++count;
    return count;
}

// Whether a square about the pixel can be picked: a pixel near the ends of the int range (a
// pointer far outside the canvas while it holds the capture) has nothing drawn near it, and the
// square's corners would overflow.
bool CanPickAround(const wxPoint& pixel)
{
    constexpr int kFarOut = INT_MAX / 2;
    return pixel.x < kFarOut && pixel.x > -kFarOut && pixel.y < kFarOut && pixel.y > -kFarOut;
}

// The first shown point item standing where the position is (the kernel's coincidence).
std::shared_ptr<ktItem> ShownPointAt(ktDoc& document, const s_point& position)
{
    const KRGObject probe(new gpoint(position));
    if (ktDoc::ItemSet* items = document.GetItemSet())
        for (const std::shared_ptr<ktItem>& item : items->GetItems())
            if (const auto* point = dynamic_cast<const ktPoint*>(item.get());
                point && point->IsAtSamePosition(probe) &&
                item->GetDisplayProperties().GetVisible(item->GetDisplayKind()))
                return item;
    return nullptr;
}
} // namespace file_ktDrawPointMode

ktDrawView::DrawPointMode::DrawPointMode(ktDrawView* view) : view_(view) {}

void ktDrawView::DrawPointMode::PlacePoint(wxMouseEvent&) {}

void ktDrawView::DrawPointMode::Finish(wxMouseEvent& event)
{
    lastPlaced_ = PointAtPixel(event.GetPosition());
}

std::weak_ptr<ktItem> ktDrawView::DrawPointMode::PointAtPixel(const wxPoint& pixel)
{
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (!zoom || !document)
        return {};
    const s_point world = zoom->ScreenToWorld(pixel);
    const s_region region = zoom->PixelRegion(world, PickSize);
    KRGObject first;
    KRGObject second;
    std::vector<std::shared_ptr<ktItemTarget>> targets;
    if (file_ktDrawPointMode::CanPickAround(pixel))
        targets = view_->PickClosestTargets(pixel, PickSize, 0);
    const int code = view_->ClassifyPlacementTargets(targets, first, second, region, DefaultSnapMask);
    document->ClearSelection();
    if (code == static_cast<int>(ktSnapMode::Point))
        return document->FindItemForObject(first, true);
    // A point already standing on the crossing, not yet drawn (the second click of a quick
    // double click), is the answer as if it had been picked: a second point there would be a
    // duplicate, and solving the figure with it can drag the crossing objects' ends together.
    if (code == static_cast<int>(ktSnapMode::Intersection))
    {
        const s_point crossing = document->GetSnappedPoint(world, ktSnapMode::Intersection, first, second, region);
        if (const std::shared_ptr<ktItem> standing = file_ktDrawPointMode::ShownPointAt(*document, crossing))
            return standing;
    }

    // No suspension of the resolution around the edit: the document resolves the point on its
    // objects as it adds each incidence, and only then can it tell a duplicate.
    ktDocEditGuard bracket(document, wxGetTranslation("Add Point"));
    // The document shows a hidden point within the tolerance again instead of making one: near
    // a crossing the pick square's reach, elsewhere the size a point is drawn at.
    KRReal tolerance(0.0);
    if (code == static_cast<int>(ktSnapMode::Intersection))
        tolerance = zoom->PixelsToWorldLength(PickSize);
    else
    {
        const ktDisplayProperties fresh;
        const double pixels = fresh.GetPointSize(DisplayKind::Point) * zoom->GetZoomFactor().value;
        tolerance = zoom->PixelsToWorldLength(static_cast<int>(std::trunc(pixels)));
    }
    const std::size_t shownBefore = file_ktDrawPointMode::CountShownPoints(*document);
    std::weak_ptr<ktItem> made = document->AddPointOnObjects(world, first, second, tolerance);
    // A step only when a point now shows that did not: a new point that the document took out
    // again as a duplicate changed nothing, and undoing it would do nothing either.
    const std::shared_ptr<ktItem> point = made.lock();
    if (point && dynamic_cast<const ktPoint*>(point.get()) &&
        file_ktDrawPointMode::CountShownPoints(*document) > shownBefore)
        bracket.unchanged = 0;
    // The label goes outside the new point, away from the window's centre.
    s_point location;
    if (point && dynamic_cast<const ktPoint*>(point.get()) && point->GetLocation(location))
        view_->PlaceNewPointLabel(made, location);
    return made;
}

void ktDrawView::DrawPointMode::DrawCandidate(vnDC* dc, const KRGObject& candidate, bool noHints)
{
    (void)noHints;
    if (!view_ || !dc || !candidate || candidate->type_code() != graph_type::gpoint)
        return;
    ktZoom* zoom = view_->GetZoom();
    ktItemImage* image = view_->GetRenderers().FindClass(typeid(ktPoint));
    if (!zoom || !image)
        return;
    // A stand-in item over the free engine point, so that the candidate looks as the point it
    // would become.
    const auto temporary = std::make_shared<ktPoint>(candidate);
    image->Draw(dc, zoom, temporary);
}

void ktDrawView::DrawPointMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!view_)
        return;
    const wxPoint pixel = event.GetPosition();
    view_->ShowPointerPosition(pixel);
    ktZoom* zoom = view_->GetZoom();
    if (!zoom)
        return;
    const s_region region = zoom->PixelRegion(zoom->ScreenToWorld(pixel), PickSize);
    // Where the candidate stands for the pointer here, snapped to what it would attach to;
    // collecting clears the selection and what the point would attach to is selected again, so
    // that it shows highlighted.
    const auto placed = [&] {
        s_point world = zoom->ScreenToWorld(pixel);
        if (!view_->GetDoc())
            return world;
        std::vector<std::shared_ptr<ktItemTarget>> targets;
        if (file_ktDrawPointMode::CanPickAround(pixel))
            targets = view_->PickClosestTargets(pixel, PickSize, 2);
        if (snapEnabled_)
            view_->SelectUnderRegion(targets, region, snapMask_);
        return view_->PlacePoint(targets, world, region, true);
    };
    const auto follow = [&](const s_point& world) {
        if (auto* point = dynamic_cast<gpoint*>(candidate_.Get()))
            point->SetLocation(world);
        else
            candidate_ = KRGObject(new gpoint(world));
    };
    if (view_->GetDoc())
    {
        if (event.LeftUp())
            Finish(event);
        if (event.LeftDown())
        {
            // A press with no motion before it (the tool just taken, the pointer's arrival
            // seen by the tool before) has no candidate yet: it is made where the press is.
            if (!candidate_ && view_->GetCanvas())
                follow(placed());
            PlacePoint(event);
        }
    }
    const s_point world = placed();
    if (!view_->GetCanvas())
        return;
    follow(world);
    // Only the candidate moved, unless the selection changed under it: the canvas tells.
    view_->RefreshOverlay();
}

wxString ktDrawView::DrawPointMode::GetStatusText()
{
    return wxGetTranslation("Drawing Points");
}

void ktDrawView::DrawPointMode::DrawOverlay(vnDC* dc, ktZoom*)
{
    DrawCandidate(dc, candidate_, false);
}

const wxCursor* ktDrawView::DrawPointMode::GetCursor()
{
    return wxCROSS_CURSOR;
}
