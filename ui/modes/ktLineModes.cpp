#include "ui/modes/ktLineModes.h"

#include "document/display/ktPropertyMask.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktCanvas.h"

#include <wx/brush.h>
#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace file_ktLineModes
{
// Draws a stand-in item of the class over an engine object not in the document, with the
// renderer the view draws that class with; nothing without one.
template <class Item>
void DrawTemporary(ktDrawView& view, vnDC* dc, ktZoom* zoom, const KRGObject& object)
{
    ktItemImage* image = view.GetRenderers().FindClass(typeid(Item));
    if (!dc || !zoom || !image || !object)
        return;
    const auto temporary = std::make_shared<Item>(object);
    image->Draw(dc, zoom, temporary);
}

double PixelDistance(const wxPoint& a, const wxPoint& b)
{
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}
} // namespace file_ktLineModes

// --- segments ---

ktDrawView::DrawLineMode::DrawLineMode(ktDrawView* view) : DrawPointMode(view) {}

void ktDrawView::DrawLineMode::PlacePoint(wxMouseEvent& event)
{
    PlaceSegmentPoint(event);
}

void ktDrawView::DrawLineMode::PlaceSegmentPoint(wxMouseEvent& event)
{
    if (firstPoint_)
    {
        // The press after a click ends the open segment, made or not.
        Commit(event);
        firstPoint_ = KRGObject();
        if (view_)
            view_->ReleaseMouse(false);
        return;
    }
    if (!candidate_ || candidate_->type_code() != graph_type::gpoint)
        return;
    // The candidate stays where it was pressed; a fresh point follows the pointer as the free end.
    const KRGObject freeEnd(new gpoint(candidate_->point()));
    candidateSegment_ = MakeCandidate(candidate_.Get(), freeEnd.Get());
    firstPoint_ = candidate_;
    candidate_ = freeEnd;
    if (ktZoom* zoom = view_ ? view_->GetZoom() : nullptr)
        pressPosition_ = zoom->ScreenToWorld(event.GetPosition());
}

void ktDrawView::DrawLineMode::Finish(wxMouseEvent& event)
{
    if (firstPoint_ && dragging_ && Commit(event))
        firstPoint_ = KRGObject();
    dragging_ = false;
    if (view_)
        view_->ReleaseMouse(false);
}

void ktDrawView::DrawLineMode::OnUndo(wxCommandEvent& event)
{
    if (firstPoint_)
        CancelConstruction();
    else
        event.Skip();
}

void ktDrawView::DrawLineMode::OnMouseEvent(wxMouseEvent& event)
{
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    if (event.ShiftDown() && firstPoint_ && zoom)
    {
        const wxPoint anchor = zoom->WorldToScreenPixel(pressPosition_);
        LockToAxis(event, anchor.x, anchor.y);
    }
    if (event.LeftIsDown() && firstPoint_ && zoom)
    {
        const s_vector apart = zoom->ScreenToWorld(event.GetPosition()) - firstPoint_->point();
        if (zoom->WorldLengthToPixels(apart.length()) > DragThreshold)
        {
            dragging_ = true;
            view_->CaptureMouse(false);
        }
    }
    DrawPointMode::OnMouseEvent(event);
}

wxString ktDrawView::DrawLineMode::GetStatusText()
{
    return wxGetTranslation("Drawing Segments");
}

void ktDrawView::DrawLineMode::DrawOverlay(vnDC* dc, ktZoom* zoom)
{
    if (view_ && firstPoint_)
    {
        file_ktLineModes::DrawTemporary<ktLineSegment>(*view_, dc, zoom, candidateSegment_);
        DrawCandidate(dc, firstPoint_, true);
    }
    DrawPointMode::DrawOverlay(dc, zoom);
}

void ktDrawView::DrawLineMode::CancelConstruction()
{
    candidateSegment_ = KRGObject();
    firstPoint_ = KRGObject();
    dragging_ = false;
    if (!view_)
        return;
    view_->RefreshOverlay();
    view_->ReleaseMouse(false);
}

KRGObject ktDrawView::DrawLineMode::MakeCandidate(gobject* first, gobject* second)
{
    return KRGObject(new gsegment(first, second));
}

std::weak_ptr<ktItem> ktDrawView::DrawLineMode::AddObject(ktDoc& document, const std::weak_ptr<ktItem>& first,
                                                           const std::weak_ptr<ktItem>& second)
{
    return document.AddLineSegment(first, second);
}

wxString ktDrawView::DrawLineMode::GetEditName() const
{
    return wxGetTranslation("Add Line Segment");
}

bool ktDrawView::DrawLineMode::Commit(wxMouseEvent& event)
{
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (!firstPoint_ || !zoom || !document)
        return false;
    // A segment shorter than the pick square could not be picked apart from its ends.
    const s_point here = zoom->ScreenToWorld(event.GetPosition());
    if (zoom->PixelRegion(here, PickSize).contains(firstPoint_->point()))
        return false;
    bool made = false;
    {
        ktDocEditGuard bracket(document, GetEditName());
        ktDocResolveConstraints suspension(document);
        firstEndItem_ = PointAtPixel(zoom->WorldToScreenPixel(pressPosition_));
        secondEndItem_ = PointAtPixel(event.GetPosition());
        lastEndItem_ = secondEndItem_;
        lastSegment_.reset();
        const std::shared_ptr<ktItem> first = firstEndItem_.lock();
        const std::shared_ptr<ktItem> second = secondEndItem_.lock();
        if (first && second && first != second)
        {
            const std::weak_ptr<ktItem> object = AddObject(*document, first, second);
            if (!object.expired())
            {
                lastSegment_ = object;
                bracket.unchanged = 0;
                made = true;
            }
        }
    }
    // The points placed stay without a step of their own; the views show them.
    if (!made)
        document->UpdateAllViews();
    return made;
}

// --- vectors ---

wxString ktDrawView::DrawVectorMode::GetStatusText()
{
    return wxGetTranslation("Drawing Vectors");
}

void ktDrawView::DrawVectorMode::DrawOverlay(vnDC* dc, ktZoom* zoom)
{
    DrawLineMode::DrawOverlay(dc, zoom);
    if (view_ && firstPoint_)
        file_ktLineModes::DrawTemporary<ktVector>(*view_, dc, zoom, candidateSegment_);
}

KRGObject ktDrawView::DrawVectorMode::MakeCandidate(gobject* first, gobject* second)
{
    return KRGObject(new gvector(first, second));
}

std::weak_ptr<ktItem> ktDrawView::DrawVectorMode::AddObject(ktDoc& document, const std::weak_ptr<ktItem>& first,
                                                             const std::weak_ptr<ktItem>& second)
{
    lastVector_ = document.AddVector(first, second);
    return lastVector_;
}

wxString ktDrawView::DrawVectorMode::GetEditName() const
{
    return wxGetTranslation("Add Vector");
}

// --- polygons ---

void ktDrawView::DrawPolyLineMode::PlacePoint(wxMouseEvent& event)
{
    const bool wasOpen = static_cast<bool>(firstPoint_);
    PlaceSegmentPoint(event);
    if (!wasOpen || firstPoint_)
        return;
    // The press ended a segment: chain it, then close the polygon or go on from this vertex.
    if (!lastSegment_.expired())
        chain_.push_back(lastSegment_);
    if (ClosePolygon())
        chain_.clear();
    else
        PlaceSegmentPoint(event);
}

void ktDrawView::DrawPolyLineMode::Finish(wxMouseEvent& event)
{
    if (firstPoint_ && Commit(event))
    {
        firstPoint_ = KRGObject();
        chain_.push_back(lastSegment_);
        if (ClosePolygon())
            chain_.clear();
        else
            PlaceSegmentPoint(event);
    }
    dragging_ = false;
    if (view_)
        view_->ReleaseMouse(false);
}

bool ktDrawView::DrawPolyLineMode::ClosePolygon()
{
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (!document || chain_.size() < FewestSides)
        return false;
    ktDocEditGuard bracket(document, wxGetTranslation("Add Polygon"));
    ktDocResolveConstraints suspension(document);
    document->ClearSelection();
    std::vector<std::weak_ptr<ktItem>> sides;
    for (const std::weak_ptr<ktItem>& side : chain_)
        if (!side.expired())
            sides.push_back(side);
    // The document refuses a chain that is still open.
    const bool closed = !document->AddPolygon(sides).expired();
    document->ClearSelection();
    if (closed)
        bracket.unchanged = 0;
    return closed;
}

wxString ktDrawView::DrawPolyLineMode::GetStatusText()
{
    return wxGetTranslation("Drawing Polygons");
}

void ktDrawView::DrawPolyLineMode::CancelConstruction()
{
    DrawLineMode::CancelConstruction();
    chain_.clear();
}

// --- infinite lines ---

ktDrawView::DrawLineInfiniteMode::DrawLineInfiniteMode(ktDrawView* view) : view_(view) {}

void ktDrawView::DrawLineInfiniteMode::OnUndo(wxCommandEvent& event)
{
    if (state_ == WaitingForSecondClick)
        CancelConstruction();
    else
        event.Skip();
}

void ktDrawView::DrawLineInfiniteMode::DropCandidate()
{
    if (!candidateLine_)
        return;
    candidateLine_ = KRGObject();
    if (view_)
        view_->RefreshOverlay();
}

void ktDrawView::DrawLineInfiniteMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!view_)
        return;
    view_->ShowPointerPosition(event.GetPosition());
    ktZoom* zoom = view_->GetZoom();
    if (!zoom)
    {
        DropCandidate();
        return;
    }
    if (event.ShiftDown() && (state_ == Dragging || state_ == WaitingForSecondClick))
    {
        const wxPoint anchor = zoom->WorldToScreenPixel(firstPosition_);
        LockToAxis(event, anchor.x, anchor.y);
    }
    s_point world = zoom->ScreenToWorld(event.GetPosition());
    const s_region region = zoom->PixelRegion(world, DrawPointMode::PickSize);
    if (ktDoc* document = view_->GetDoc())
    {
        const std::shared_ptr<ktItem> found = document->FindPointInRegion(region).lock();
        const bool hadHover = !hoverItem_.expired();
        hoverItem_ = found;
        s_point place;
        if (found && dynamic_cast<const ktPoint*>(found.get()) && found->GetLocation(place))
        {
            world = place;
            if (!found->IsSelected())
            {
                document->ClearSelection();
                found->SetSelected(true);
                document->UpdateAllViews();
            }
        }
        else if (hadHover)
        {
            document->ClearSelection();
            document->UpdateAllViews();
        }
    }

    const wxPoint firstPixel = zoom->WorldToScreenPixel(firstPosition_);
    switch (state_)
    {
    case Idle:
        if (event.LeftDown())
        {
            firstItem_ = hoverItem_;
            firstPosition_ = world;
            state_ = Pressed;
        }
        break;
    case Pressed:
        if (file_ktLineModes::PixelDistance(event.GetPosition(), firstPixel) >= DragThreshold)
        {
            view_->CaptureMouse(false);
            state_ = Dragging;
            if (event.LeftUp())
            {
                Commit(world);
                view_->ReleaseMouse(false);
                state_ = Idle;
            }
        }
        else if (event.LeftUp())
            state_ = WaitingForSecondClick;
        break;
    case Dragging:
        if (event.LeftUp())
        {
            Commit(world);
            view_->ReleaseMouse(false);
            state_ = Idle;
        }
        break;
    case WaitingForSecondClick:
        if (event.LeftDown())
        {
            Commit(world);
            view_->ReleaseMouse(false);
            state_ = Idle;
        }
        break;
    default:
        break;
    }

    if (state_ == Idle)
    {
        DropCandidate();
        view_->RefreshOverlay();
        return;
    }
    if (!view_->GetCanvas())
        return;
    const s_line line = line_through_points(firstPosition_, world, s_line());
    // A fresh object each time: the candidate belongs to no engine that would mark it changed.
    candidateLine_ = KRGObject(new gline(line));
    view_->RefreshOverlay();
}

void ktDrawView::DrawLineInfiniteMode::Commit(const s_point& position)
{
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (state_ == Idle || !document)
        return;
    const s_line line = line_through_points(firstPosition_, position, s_line());
    const std::shared_ptr<ktItem> second = hoverItem_.lock();
    const std::shared_ptr<ktItem> first = firstItem_.lock();
    std::vector<std::shared_ptr<ktItem>> through;
    for (const std::shared_ptr<ktItem>& point : {second, first})
        if (point && dynamic_cast<const ktPoint*>(point.get()) &&
            std::find(through.begin(), through.end(), point) == through.end())
            through.push_back(point);
    ktDocEditGuard bracket(document, wxGetTranslation("Add Infinite Line"));
    ktDocResolveConstraints suspension(document);
    newLine_ = document->AddLineInfinite(line, through);
    if (newLine_.expired())
        return;
    for (const std::shared_ptr<ktItem>& point : through)
        document->AddIncidence(newLine_, point);
    bracket.unchanged = 0;
}

wxString ktDrawView::DrawLineInfiniteMode::GetStatusText()
{
    return wxGetTranslation("Drawing Infinite Lines");
}

void ktDrawView::DrawLineInfiniteMode::DrawOverlay(vnDC* dc, ktZoom* zoom)
{
    if (!view_ || !dc || !zoom)
        return;
    file_ktLineModes::DrawTemporary<ktLineInfinite>(*view_, dc, zoom, candidateLine_);
    if (const std::shared_ptr<ktItem> hover = hoverItem_.lock())
        view_->DrawHighlighted(dc, hover);
    if (state_ == Idle)
        return;
    if (const std::shared_ptr<ktItem> first = firstItem_.lock())
    {
        view_->DrawHighlighted(dc, first);
        return;
    }
    // No point under the first click: a small open square marks where the line was begun.
    constexpr int kMarker = 3;
    const wxPoint at = zoom->WorldToScreenPixel(firstPosition_);
    ktLineInfinite lineStyle{KRGObject()};
    dc->SetPen(CreateZoomedPen(lineStyle.GetDisplayProperties(), lineStyle.GetDisplayKind(), zoom));
    dc->SetBrush(*wxWHITE_BRUSH);
    dc->DrawRectangle(wxRect(at.x - kMarker, at.y - kMarker, 2 * kMarker + 1, 2 * kMarker + 1), false);
}

const wxCursor* ktDrawView::DrawLineInfiniteMode::GetCursor()
{
    return wxCROSS_CURSOR;
}

void ktDrawView::DrawLineInfiniteMode::CancelConstruction()
{
    candidateLine_ = KRGObject();
    state_ = Idle;
    if (!view_)
        return;
    view_->RefreshOverlay();
    view_->ReleaseMouse(false);
}

void RegisterLineModes(ktModeRegistry& registry)
{
    registry.Register(ktDrawView::DrawLineMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::DrawLineMode>(&view);
    });
    registry.Register(ktDrawView::DrawVectorMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::DrawVectorMode>(&view);
    });
    registry.Register(ktDrawView::DrawPolyLineMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::DrawPolyLineMode>(&view);
    });
    registry.Register(ktDrawView::DrawLineInfiniteMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::DrawLineInfiniteMode>(&view);
    });
}
