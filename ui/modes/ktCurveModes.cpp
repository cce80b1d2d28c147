#include "ui/modes/ktCurveModes.h"

#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktLine.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawViewGenerators.h"

#include <wx/event.h>
#include <wx/intl.h>

#include <typeinfo>

namespace file_ktCurveModes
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

bool IsPoint(const KRGObject& object)
{
    return object && object->type_code() == graph_type::gpoint;
}

// Whether the defining point lies within the pick square around the event's pixel: a curve
// through it could not be told apart from the point.
bool OnPoint(ktZoom& zoom, const wxMouseEvent& event, const KRGObject& point)
{
    const s_point here = zoom.ScreenToWorld(event.GetPosition());
    return zoom.PixelRegion(here, ktDrawView::DrawPointMode::PickSize).contains(point->point());
}

// Captures the mouse once a held button has left the point by more than the threshold.
bool CaptureBeyond(ktDrawView& view, ktZoom& zoom, const wxMouseEvent& event, const KRGObject& point, int threshold)
{
    if (!event.LeftIsDown() || !point)
        return false;
    const s_vector apart = zoom.ScreenToWorld(event.GetPosition()) - point->point();
    if (zoom.WorldLengthToPixels(apart.length()) <= threshold)
        return false;
    view.CaptureMouse(false);
    return true;
}
// Makes an item from the points placed or found at two pixels, in one step with the name;
// points placed without an item stay, shown, without a step of their own. True when the item
// was made; `made` is then the new item.
template <class PlacePoint, class Make>
bool CommitTwoPoints(ktDoc& document, const wxString& step, PlacePoint place, const wxPoint& first,
                     const wxPoint& second, Make make, std::weak_ptr<ktItem>& made)
{
    bool done = false;
    bool placed = false;
    {
        ktDocEditGuard bracket(&document, step);
        ktDocResolveConstraints suspension(&document);
        const std::shared_ptr<ktItem> a = place(first).lock();
        const std::shared_ptr<ktItem> b = place(second).lock();
        placed = a || b;
        if (a && b && a != b)
        {
            made = make(a, b);
            if (!made.expired())
            {
                bracket.unchanged = 0;
                done = true;
            }
        }
    }
    if (placed && !done)
        document.UpdateAllViews();
    return done;
}
} // namespace file_ktCurveModes

// --- circles ---

ktDrawView::DrawCircleMode::DrawCircleMode(ktDrawView* view) : DrawPointMode(view) {}

void ktDrawView::DrawCircleMode::PlacePoint(wxMouseEvent& event)
{
    if (centre_)
    {
        // The press after a click ends the open circle, made or not.
        Commit(event);
        centre_ = KRGObject();
        if (view_)
            view_->ReleaseMouse(false);
        return;
    }
    if (!file_ktCurveModes::IsPoint(candidate_))
        return;
    // The candidate stays where it was pressed as the centre; a fresh point follows the
    // pointer as the rim.
    const KRGObject rim(new gpoint(candidate_->point()));
    centre_ = candidate_;
    candidate_ = rim;
    candidateCircle_ = CandidateCircle();
    if (ktZoom* zoom = view_ ? view_->GetZoom() : nullptr)
        pressPosition_ = zoom->ScreenToWorld(event.GetPosition());
}

void ktDrawView::DrawCircleMode::Finish(wxMouseEvent& event)
{
    if (centre_ && Commit(event))
        centre_ = KRGObject();
    dragging_ = false;
    if (view_)
        view_->ReleaseMouse(false);
}

void ktDrawView::DrawCircleMode::OnUndo(wxCommandEvent& event)
{
    if (centre_)
        CancelConstruction();
    else
        event.Skip();
}

void ktDrawView::DrawCircleMode::OnMouseEvent(wxMouseEvent& event)
{
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    if (event.ShiftDown() && centre_ && zoom)
    {
        const wxPoint anchor = zoom->WorldToScreenPixel(pressPosition_);
        LockToAxis(event, anchor.x, anchor.y);
    }
    if (zoom && centre_ && file_ktCurveModes::CaptureBeyond(*view_, *zoom, event, centre_, DragThreshold))
        dragging_ = true;
    DrawPointMode::OnMouseEvent(event);
}

wxString ktDrawView::DrawCircleMode::GetStatusText()
{
    return wxGetTranslation("Drawing Circles");
}

KRGObject ktDrawView::DrawCircleMode::CandidateCircle() const
{
    if (!centre_ || !file_ktCurveModes::IsPoint(candidate_))
        return KRGObject();
    return KRGObject(new gcircle(centre_.Get(), candidate_.Get()));
}

void ktDrawView::DrawCircleMode::DrawOverlay(vnDC* dc, ktZoom* zoom)
{
    if (view_ && centre_)
    {
        // The engine circle keeps the radius it was made with: follow the rim point.
        candidateCircle_ = CandidateCircle();
        file_ktCurveModes::DrawTemporary<ktCircle>(*view_, dc, zoom, candidateCircle_);
        DrawCandidate(dc, centre_, true);
    }
    DrawPointMode::DrawOverlay(dc, zoom);
}

void ktDrawView::DrawCircleMode::CancelConstruction()
{
    centre_ = KRGObject();
    candidateCircle_ = KRGObject();
    dragging_ = false;
    if (!view_)
        return;
    view_->RefreshOverlay();
    view_->ReleaseMouse(false);
}

bool ktDrawView::DrawCircleMode::Commit(wxMouseEvent& event)
{
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (!centre_ || !zoom || !document || file_ktCurveModes::OnPoint(*zoom, event, centre_))
        return false;
    return file_ktCurveModes::CommitTwoPoints(
        *document, wxGetTranslation("Add Circle"), [this](const wxPoint& pixel) { return PointAtPixel(pixel); },
        zoom->WorldToScreenPixel(pressPosition_), event.GetPosition(),
        [document](const std::shared_ptr<ktItem>& centre, const std::shared_ptr<ktItem>& rim) {
            return document->AddCircle(centre, rim);
        },
        lastMade_);
}

// --- regular n-gons ---

wxString ktDrawView::DrawNgonMode::GetStatusText()
{
    return wxGetTranslation("Drawing N-gons");
}

bool ktDrawView::DrawNgonMode::Commit(wxMouseEvent& event)
{
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (!centre_ || !zoom || !document || file_ktCurveModes::OnPoint(*zoom, event, centre_))
        return false;
    NgonGenerator generator;
    // The count editor waits for this step to be recorded: what the user types is its own step.
    generator.openEditor = 0;
    bool placed = false;
    {
        ktDocEditGuard bracket(document, wxGetTranslation("Add N-gon"));
        ktDocResolveConstraints suspension(document);
        generator.centre = PointAtPixel(zoom->WorldToScreenPixel(pressPosition_));
        generator.vertex = PointAtPixel(event.GetPosition());
        placed = !generator.centre.expired() || !generator.vertex.expired();
        view_->RunGenerator(generator);
        if (!generator.made.expired())
            bracket.unchanged = 0;
        centre_ = KRGObject();
    }
    lastMade_ = generator.made;
    if (!lastMade_.expired())
        view_->StartEditOnNewItem(lastMade_, nullptr, true);
    else if (placed)
        document->UpdateAllViews();
    return false;
}

// --- ellipses and hyperbolas ---

ktDrawView::DrawCentralConicMode::DrawCentralConicMode(ktDrawView* view, int hyperbola)
    : DrawPointMode(view), hyperbola_(hyperbola == 1 ? 1 : 0)
{
}

void ktDrawView::DrawCentralConicMode::PlacePoint(wxMouseEvent& event)
{
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    if (secondPoint_)
    {
        Commit(event);
        firstPoint_ = KRGObject();
        secondPoint_ = KRGObject();
        candidateSegment_ = KRGObject();
        if (view_)
        {
            view_->ReleaseMouse(false);
            view_->UpdateStatusText();
        }
        return;
    }
    if (!file_ktCurveModes::IsPoint(candidate_))
        return;
    const KRGObject next(new gpoint(candidate_->point()));
    if (!firstPoint_)
    {
        candidateSegment_ = KRGObject(new gsegment(candidate_.Get(), next.Get()));
        firstPoint_ = candidate_;
        if (zoom)
            firstPress_ = zoom->ScreenToWorld(event.GetPosition());
    }
    else
    {
        secondPoint_ = candidate_;
        candidateSegment_ = KRGObject();
        if (zoom)
            secondPress_ = zoom->ScreenToWorld(event.GetPosition());
    }
    candidate_ = next;
    if (view_)
        view_->UpdateStatusText();
}

void ktDrawView::DrawCentralConicMode::Finish(wxMouseEvent& event)
{
    if (secondPoint_ && Commit(event))
    {
        firstPoint_ = KRGObject();
        secondPoint_ = KRGObject();
    }
    if (view_)
    {
        view_->ReleaseMouse(false);
        view_->UpdateStatusText();
    }
}

void ktDrawView::DrawCentralConicMode::OnUndo(wxCommandEvent& event)
{
    if (firstPoint_ || secondPoint_)
        CancelConstruction();
    else
        event.Skip();
}

void ktDrawView::DrawCentralConicMode::OnMouseEvent(wxMouseEvent& event)
{
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    if (zoom && secondPoint_)
        file_ktCurveModes::CaptureBeyond(*view_, *zoom, event, firstPoint_, DragThreshold);
    DrawPointMode::OnMouseEvent(event);
}

wxString ktDrawView::DrawCentralConicMode::GetStatusText()
{
    // What the next click places, after the tool's name: the three clicks are told apart only
    // here.
    const wxString tool = hyperbola_ ? wxGetTranslation("Drawing Hyperbolas") : wxGetTranslation("Drawing Ellipses");
    wxString next;
    if (!firstPoint_)
        next = wxGetTranslation("click the first focus");
    else if (!secondPoint_)
        next = wxGetTranslation("click the second focus");
    else
        next = hyperbola_ ? wxGetTranslation("click a point on the hyperbola")
                          : wxGetTranslation("click a point on the ellipse");
    return tool + ": " + next;
}

void ktDrawView::DrawCentralConicMode::DrawOverlay(vnDC* dc, ktZoom* zoom)
{
    if (view_ && firstPoint_ && secondPoint_ && file_ktCurveModes::IsPoint(candidate_))
    {
        const KRGObject conic(new gcentral_conic(firstPoint_.Get(), secondPoint_.Get(), candidate_.Get(), hyperbola_));
        file_ktCurveModes::DrawTemporary<ktConic>(*view_, dc, zoom, conic);
        DrawCandidate(dc, firstPoint_, true);
        DrawCandidate(dc, secondPoint_, true);
    }
    else if (view_ && firstPoint_)
    {
        file_ktCurveModes::DrawTemporary<ktLineSegment>(*view_, dc, zoom, candidateSegment_);
        DrawCandidate(dc, firstPoint_, true);
    }
    DrawPointMode::DrawOverlay(dc, zoom);
}

void ktDrawView::DrawCentralConicMode::CancelConstruction()
{
    firstPoint_ = KRGObject();
    secondPoint_ = KRGObject();
    candidateSegment_ = KRGObject();
    if (!view_)
        return;
    view_->RefreshOverlay();
    view_->ReleaseMouse(false);
    view_->UpdateStatusText();
}

bool ktDrawView::DrawCentralConicMode::Commit(wxMouseEvent& event)
{
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (!firstPoint_ || !secondPoint_ || !zoom || !document ||
        file_ktCurveModes::OnPoint(*zoom, event, firstPoint_) || file_ktCurveModes::OnPoint(*zoom, event, secondPoint_))
        return false;
    bool made = false;
    bool placed = false;
    {
        ktDocEditGuard bracket(document, hyperbola_ ? wxGetTranslation("Add Hyperbola") : wxGetTranslation("Add Conic"));
        ktDocResolveConstraints suspension(document);
        const std::shared_ptr<ktItem> first = PointAtPixel(zoom->WorldToScreenPixel(firstPress_)).lock();
        const std::shared_ptr<ktItem> second = PointAtPixel(zoom->WorldToScreenPixel(secondPress_)).lock();
        const std::shared_ptr<ktItem> third = PointAtPixel(event.GetPosition()).lock();
        placed = first || second || third;
        if (first && second && third && first != second && second != third)
        {
            lastMade_ = document->AddEllipseOrHyperbola(first, second, third, hyperbola_);
            if (!lastMade_.expired())
            {
                bracket.unchanged = 0;
                made = true;
            }
        }
    }
    if (placed && !made)
        document->UpdateAllViews();
    return made;
}

// --- parabolas ---

ktDrawView::DrawParabolaMode::DrawParabolaMode(ktDrawView* view) : DrawPointMode(view) {}

void ktDrawView::DrawParabolaMode::PlacePoint(wxMouseEvent& event)
{
    if (firstPoint_)
    {
        Commit(event);
        firstPoint_ = KRGObject();
        if (view_)
            view_->ReleaseMouse(false);
        return;
    }
    if (!file_ktCurveModes::IsPoint(candidate_))
        return;
    const KRGObject next(new gpoint(candidate_->point()));
    firstPoint_ = candidate_;
    candidate_ = next;
    if (ktZoom* zoom = view_ ? view_->GetZoom() : nullptr)
        pressPosition_ = zoom->ScreenToWorld(event.GetPosition());
}

void ktDrawView::DrawParabolaMode::Finish(wxMouseEvent& event)
{
    if (firstPoint_ && Commit(event))
        firstPoint_ = KRGObject();
    if (view_)
        view_->ReleaseMouse(false);
}

void ktDrawView::DrawParabolaMode::OnUndo(wxCommandEvent& event)
{
    if (firstPoint_)
        CancelConstruction();
    else
        event.Skip();
}

void ktDrawView::DrawParabolaMode::OnMouseEvent(wxMouseEvent& event)
{
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    if (zoom && firstPoint_)
        file_ktCurveModes::CaptureBeyond(*view_, *zoom, event, firstPoint_, DragThreshold);
    DrawPointMode::OnMouseEvent(event);
}

wxString ktDrawView::DrawParabolaMode::GetStatusText()
{
    return wxGetTranslation("Drawing Parabolas");
}

void ktDrawView::DrawParabolaMode::DrawOverlay(vnDC* dc, ktZoom* zoom)
{
    if (view_ && firstPoint_ && file_ktCurveModes::IsPoint(candidate_))
    {
        // The pointer is the focus, the first press the vertex.
        const KRGObject parabola(new gcentral_conic(candidate_.Get(), firstPoint_.Get()));
        file_ktCurveModes::DrawTemporary<ktConic>(*view_, dc, zoom, parabola);
        DrawCandidate(dc, firstPoint_, true);
    }
    DrawPointMode::DrawOverlay(dc, zoom);
}

void ktDrawView::DrawParabolaMode::CancelConstruction()
{
    firstPoint_ = KRGObject();
    if (!view_)
        return;
    view_->RefreshOverlay();
    view_->ReleaseMouse(false);
}

bool ktDrawView::DrawParabolaMode::Commit(wxMouseEvent& event)
{
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (!firstPoint_ || !zoom || !document || file_ktCurveModes::OnPoint(*zoom, event, firstPoint_))
        return false;
    return file_ktCurveModes::CommitTwoPoints(
        *document, wxGetTranslation("Add Parabola"), [this](const wxPoint& pixel) { return PointAtPixel(pixel); },
        zoom->WorldToScreenPixel(pressPosition_), event.GetPosition(),
        [document](const std::shared_ptr<ktItem>& vertex, const std::shared_ptr<ktItem>& focus) {
            return document->AddParabola(focus, vertex);
        },
        lastMade_);
}

// --- arcs and curve approximations ---

namespace file_ktCurveModes
{
template <class Record>
void RunTraceRecord(ktDrawView* view, const std::weak_ptr<ktItem>& curve, const KRReal& startParam,
                    const KRReal& endParam, bool closed, const std::weak_ptr<ktItem>& startPointItem,
                    const std::weak_ptr<ktItem>& endPointItem)
{
    if (!view)
        return;
    Record record;
    record.curve = curve;
    record.start = startParam;
    record.end = endParam;
    record.closed = closed ? 1 : 0;
    record.startPoint = startPointItem;
    record.endPoint = endPointItem;
    record.created = 0;
    view->RunGenerator(record);
}
} // namespace file_ktCurveModes

wxString ktDrawView::DrawArcMode::GetStatusText()
{
    return wxGetTranslation("Drawing Arcs");
}

void ktDrawView::DrawArcMode::CommitTrace(const std::weak_ptr<ktItem>& curve, const KRReal& startParam,
                                          const KRReal& endParam, bool closed,
                                          const std::weak_ptr<ktItem>& startPointItem,
                                          const std::weak_ptr<ktItem>& endPointItem)
{
    file_ktCurveModes::RunTraceRecord<ArcGenerator>(view_, curve, startParam, endParam, closed, startPointItem,
                                                    endPointItem);
}

wxString ktDrawView::DrawCurveApproximationMode::GetStatusText()
{
    return wxGetTranslation("Drawing Curve Approximation");
}

void ktDrawView::DrawCurveApproximationMode::CommitTrace(const std::weak_ptr<ktItem>& curve,
                                                         const KRReal& startParam, const KRReal& endParam,
                                                         bool closed, const std::weak_ptr<ktItem>& startPointItem,
                                                         const std::weak_ptr<ktItem>& endPointItem)
{
    file_ktCurveModes::RunTraceRecord<CurveApproximationGenerator>(view_, curve, startParam, endParam, closed,
                                                                   startPointItem, endPointItem);
}

void RegisterCurveModes(ktModeRegistry& registry)
{
    using V = ktDrawView;
    registry.Register(V::DrawCircleMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<V::DrawCircleMode>(&view);
    });
    registry.Register(V::DrawNgonMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<V::DrawNgonMode>(&view);
    });
    registry.Register(V::DrawCentralConicMode::EllipseKind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<V::DrawCentralConicMode>(&view, 0);
    });
    registry.Register(V::DrawCentralConicMode::HyperbolaKind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<V::DrawCentralConicMode>(&view, 1);
    });
    registry.Register(V::DrawParabolaMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<V::DrawParabolaMode>(&view);
    });
    registry.Register(V::DrawArcMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<V::DrawArcMode>(&view);
    });
    registry.Register(V::DrawCurveApproximationMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<V::DrawCurveApproximationMode>(&view);
    });
}
