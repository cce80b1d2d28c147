// The members of ktDrawView that zoom and pan the view, scale the geometry, restore a saved
// transform, and word the zoom buttons after the keys held.

#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewScaleVisitors.h"

#include <wx/intl.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <cstring>

namespace file_ktDrawViewZoom
{
// Below this an offset factor old / new is meaningless: a scale this small is no scale.
constexpr double kSmallestScale = 1e-8;
// The farthest a saved origin or zoom centre may lie, in view units (a million kilometres):
// beyond it a document's value is no drawing's, and the pixel arithmetic would overflow.
constexpr double kFarthestViewPoint = 1e12;

bool IsUsableViewPoint(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite() && std::fabs(p.x.value) <= kFarthestViewPoint &&
           std::fabs(p.y.value) <= kFarthestViewPoint;
}

// The menu commands and the handlers they run.
struct ZoomCommand
{
    const char* command;
    ktDrawView::CommandHandler handler;
};

const ZoomCommand kZoomCommands[] = {
    {"VIEW_ZOOM_IN", &ktDrawView::OnZoomInCommand},
    {"VIEW_ZOOM_OUT", &ktDrawView::OnZoomOutCommand},
    {"GEOMETRY_SCALE_UP", &ktDrawView::OnScaleGeometryUpCommand},
    {"GEOMETRY_SCALE_DOWN", &ktDrawView::OnScaleGeometryDownCommand},
    {"GEOMETRY_SCALE_FIT", &ktDrawView::OnScaleGeometryFitCommand},
    {"VIEW_BUTTON_ZOOM_IN", &ktDrawView::OnZoomInButton},
    {"VIEW_BUTTON_ZOOM_OUT", &ktDrawView::OnZoomOutButton},
};

// What a zoom button's tool tip says, by the preference.
struct ButtonWording
{
    const char* command;
    const char* zoomText;
    const char* scaleText;
};

const ButtonWording kButtonWordings[] = {
    {"VIEW_BUTTON_ZOOM_IN", "Zoom in", "Scale up"},
    {"VIEW_BUTTON_ZOOM_OUT", "Zoom out", "Scale down"},
    {"VIEW_BUTTON_ZOOM_FIT", "Zoom to fit", "Scale to fit"},
    {"VIEW_BUTTON_ZOOM_PAGE", "Zoom to page", "Scale to page"},
    {"VIEW_BUTTON_ZOOM_SELECTION", "Zoom to selection", "Scale to selection"},
};

// The tool tip of the event's tool, when the event comes from a toolbar that has the tool.
void SetToolTip(wxUpdateUIEvent& event, const wxString& text)
{
    auto* toolbar = dynamic_cast<wxToolBar*>(event.GetEventObject());
    if (!toolbar || !toolbar->FindById(event.GetId()))
        return;
    if (toolbar->GetToolShortHelp(event.GetId()) != text)
        toolbar->SetToolShortHelp(event.GetId(), text);
}

bool IsFinite(const wxRealRect& rect)
{
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

// The page's width on screen in pixels plus one; 0 when there is no page.
int PageWidth(const ktDrawView& view)
{
    wxRect page;
    wxRect printable;
    return view.GetPageRects(page, printable) ? page.width : 0;
}
} // namespace file_ktDrawViewZoom

ktDrawView::CommandHandler ktDrawView::FindZoomCommandHandler(const char* command, int* events)
{
    for (const file_ktDrawViewZoom::ZoomCommand& entry : file_ktDrawViewZoom::kZoomCommands)
        if (std::strcmp(entry.command, command) == 0)
        {
            if (events)
                *events = MenuCommand | ButtonCommand;
            return entry.handler;
        }
    return nullptr;
}

bool ktDrawView::CanZoomIn() const
{
    const int width = file_ktDrawViewZoom::PageWidth(*this);
    return width > 0 && width < kMaxPageWidthPixels;
}

bool ktDrawView::CanZoomOut() const
{
    return file_ktDrawViewZoom::PageWidth(*this) > kMinPageWidthPixels;
}

void ktDrawView::ZoomIn()
{
    ktZoom* zoom = GetZoom();
    ktDoc* document = GetDoc();
    if (!zoom || !document || !canvas_ || !CanZoomIn())
        return;
    // The transform's listener tells the frame of the new factor.
    zoom->ZoomIn();
    UpdateScrollRange();
    OnUpdate(this, nullptr);
    document->Modify(true);
}

void ktDrawView::ZoomOut()
{
    ktZoom* zoom = GetZoom();
    ktDoc* document = GetDoc();
    if (!zoom || !document || !canvas_ || !CanZoomOut())
        return;
    zoom->ZoomOut();
    UpdateScrollRange();
    OnUpdate(this, nullptr);
    document->Modify(true);
}

void ktDrawView::ZoomBy(double factor)
{
    ktZoom* zoom = GetZoom();
    // At the bound only a zoom out is taken: the control must not lock the user in.
    if (!zoom || !GetDoc() || !canvas_ || (factor > 1 && !CanZoomIn()))
        return;
    // The transform refuses a factor it cannot take (zero, negative, non-finite, beyond its
    // bounds).
    zoom->ZoomBy(factor);
    UpdateScrollRange();
    OnUpdate(this, nullptr);
}

bool ktDrawView::ZoomToRect(const wxRealRect& rect)
{
    ktZoom* zoom = GetZoom();
    if (!zoom || !canvas_ || !file_ktDrawViewZoom::IsFinite(rect) || !(rect.width > 0) || !(rect.height > 0))
        return false;
    const wxSize client = canvas_->GetClientSize();
    // Pixels per view unit along each axis, in doubles: a rectangle a few pixels wide must
    // not round to an empty one and make the factor infinite.
    constexpr int kProbe = 1 << 20;
    const s_vector probe = zoom->PixelVectorToView(wxPoint(kProbe, kProbe));
    const double pixelWidth = rect.width * kProbe / std::fabs(probe.x.value);
    const double pixelHeight = rect.height * kProbe / std::fabs(probe.y.value);
    if (!(pixelWidth >= 1) || !(pixelHeight >= 1) || client.x <= 0 || client.y <= 0)
        return false;
    const double factor = std::min(client.x / pixelWidth, client.y / pixelHeight);

    const wxRealPoint centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
    const s_point viewCentre = zoom->GetViewCentre();
    const s_vector shift(viewCentre.x.value - centre.x, viewCentre.y.value - centre.y);
    const double zoomBefore = zoom->GetZoomFactor().value;
    bool zoomed = false;
    {
        ktZoom::ChangeBatch batch(zoom, zoom_change::Pan | zoom_change::Zoom);
        zoom->Pan(shift);
        zoom->ZoomBy(factor);
        // The transform refuses a zoom beyond its own bounds; a factor of 1 is no refusal.
        const bool taken = factor == 1.0 || zoom->GetZoomFactor().value != zoomBefore;
        zoomed = taken && file_ktDrawViewZoom::PageWidth(*this) <= kMaxPageWidthPixels;
        if (!zoomed)
        {
            // Both steps taken back in reverse, about the same centre pixel.
            if (taken)
                zoom->ZoomBy(1.0 / factor);
            zoom->Pan(-shift);
        }
    }
    UpdateScrollRange();
    OnUpdate(this, nullptr);
    return zoomed;
}

void ktDrawView::ScaleGeometry(bool up)
{
    ktZoom* zoom = GetZoom();
    ktDoc* document = GetDoc();
    if (!zoom || !document || !canvas_)
        return;
    if (!(up ? zoom->CanScaleModelUp() : zoom->CanScaleModelDown()))
        return;
    ktDocEditGuard bracket(document, wxGetTranslation(up ? "Scale Geometry Up" : "Scale Geometry Down"));
    const wxPoint centre = zoom->GetClientCentre();
    const s_point viewPoint = zoom->ScreenToView(centre);
    const s_point worldPoint = zoom->ScreenToWorld(centre);
    {
        ktZoom::ChangeBatch batch(zoom, zoom_change::ModelScale | zoom_change::Pan);
        const double oldScale = zoom->GetModelScaleX();
        if (up)
            zoom->ScaleModelUp();
        else
            zoom->ScaleModelDown();
        const double newScale = zoom->GetModelScaleX();
        AdjustAttachedItemsForScale(oldScale, newScale);
        zoom->ShiftModel(viewPoint - zoom->WorldToView(worldPoint));
    }
    document->Modify(true);
    bracket.unchanged = 0;
    UpdateScrollRange();
    OnUpdate(this, nullptr);
}

void ktDrawView::ScaleGeometryToFit()
{
    ktDoc* document = GetDoc();
    if (!GetZoom() || !document || !canvas_)
        return;
    ktDocEditGuard bracket(document, wxGetTranslation("Scale Geometry To Fit"));
    wxRealRect extent = GetDrawingExtentView();
    if (!(extent.width > 0) || !(extent.height > 0))
        return;
    extent.ScaleAboutCentre(1.1);
    if (!FitGeometryToRect(extent))
        return;
    document->Modify(true);
    bracket.unchanged = 0;
    UpdateScrollRange();
    OnUpdate(this, nullptr);
}

void ktDrawView::ScaleGeometryToScreenRect(const wxRect& rect)
{
    ktZoom* zoom = GetZoom();
    ktDoc* document = GetDoc();
    if (!zoom || !document || !canvas_ || rect.width <= 0 || rect.height <= 0)
        return;
    const s_point a = zoom->ScreenToView(rect.GetTopLeft());
    const s_point b = zoom->ScreenToView(wxPoint(rect.x + rect.width - 1, rect.y + rect.height - 1));
    if (!FitGeometryToRect(wxRealRect(wxRealPoint(a.x.value, a.y.value), wxRealPoint(b.x.value, b.y.value))))
        return;
    // The scale is saved with the document; the calling mode's bracket records the step.
    document->Modify(true);
    UpdateScrollRange();
    OnUpdate(this, nullptr);
}

bool ktDrawView::FitGeometryToRect(const wxRealRect& rect)
{
    ktZoom* zoom = GetZoom();
    if (!zoom || !canvas_ || !file_ktDrawViewZoom::IsFinite(rect) || !(rect.width > 0) || !(rect.height > 0))
        return false;
    const wxRect client = canvas_->GetClientRect();
    if (client.width <= 0 || client.height <= 0)
        return false;
    const s_point a = zoom->ScreenToView(client.GetTopLeft());
    const s_point b = zoom->ScreenToView(wxPoint(client.x + client.width - 1, client.y + client.height - 1));
    const wxRealRect window(wxRealPoint(a.x.value, a.y.value), wxRealPoint(b.x.value, b.y.value));
    const double ratio = std::min(window.width / rect.width, window.height / rect.height);
    const wxRealPoint rectCentre = rect.GetCentre();
    const s_point world = zoom->ViewToWorld(s_point(rectCentre.x, rectCentre.y));
    const double newScale = zoom->GetModelScaleX() * ratio;
    if (!std::isfinite(ratio) || !(ratio > 0) || !ktZoom::IsValidScale(newScale, newScale))
        return false;
    {
        ktZoom::ChangeBatch batch(zoom, zoom_change::ModelScale | zoom_change::Pan);
        zoom->SetModelScale(newScale, newScale);
        const wxRealPoint windowCentre = window.GetCentre();
        zoom->ShiftModel(s_point(windowCentre.x, windowCentre.y) - zoom->WorldToView(world));
    }
    AdjustAttachedItemsForScale(1.0, ratio);
    return true;
}

void ktDrawView::SetGeometryOrigin(const s_point& origin, bool apply)
{
    ktZoom* zoom = GetZoom();
    ktDoc* document = GetDoc();
    if (!zoom || !document || !file_ktDrawViewZoom::IsUsableViewPoint(origin))
        return;
    zoom->KeepOriginAt(origin);
    if (!apply)
        return;
    document->Modify(true);
    UpdateScrollRange();
    OnUpdate(this, nullptr);
}

void ktDrawView::SetGeometryScale(double scaleX, double scaleY, bool apply)
{
    ktZoom* zoom = GetZoom();
    ktDoc* document = GetDoc();
    if (!zoom || !document || !zoom->SetModelScale(scaleX, scaleY) || !apply)
        return;
    document->Modify(true);
    UpdateScrollRange();
    OnUpdate(this, nullptr);
}

void ktDrawView::SetZoom(double factor, const s_point& centre, bool apply)
{
    ktZoom* zoom = GetZoom();
    ktDoc* document = GetDoc();
    // The transform refuses a factor out of its bounds.
    if (!zoom || !document || !file_ktDrawViewZoom::IsUsableViewPoint(centre) || !std::isfinite(factor) ||
        !(factor >= ktZoom::kMinZoom) || !(factor <= ktZoom::kMaxZoom))
        return;
    zoom->SetZoom(factor, centre);
    if (!apply)
        return;
    document->Modify(true);
    UpdateScrollRange();
    OnUpdate(this, nullptr);
}

void ktDrawView::AdjustAttachedItemsForScale(double oldScale, double newScale)
{
    using file_ktDrawViewZoom::kSmallestScale;
    ktDoc* document = GetDoc();
    // Both guarded: an old scale of 0 would multiply every offset by 0 and drop the labels
    // onto their parents.
    if (!document || !std::isfinite(oldScale) || !std::isfinite(newScale) || std::fabs(oldScale) < kSmallestScale ||
        std::fabs(newScale) < kSmallestScale)
        return;
    AdjustAttachedItemsForScaleVisitor visitor{KRReal(oldScale / newScale)};
    document->VisitItems(visitor, ktDoc::VisitOrder::Storage);
}

void ktDrawView::OnUpdateZoomButton(wxUpdateUIEvent& event)
{
    event.Enable(true);
    for (const file_ktDrawViewZoom::ButtonWording& wording : file_ktDrawViewZoom::kButtonWordings)
        if (wxXmlResource::GetXRCID(wording.command) == event.GetId())
        {
            file_ktDrawViewZoom::SetToolTip(
                event, wxGetTranslation(PrefersGeometryMove() ? wording.scaleText : wording.zoomText));
            return;
        }
}

void ktDrawView::OnUpdateMoveOrPan(wxUpdateUIEvent& event)
{
    const int kind = GetModeKind();
    event.Check(kind == DragGeometryKind || kind == PanViewKind);
    event.Enable(true);
    file_ktDrawViewZoom::SetToolTip(event,
                                    wxGetTranslation(PrefersGeometryMove() ? "Move geometry" : "Pan by dragging"));
}

void ktDrawView::OnZoomInCommand(wxCommandEvent&)
{
    ZoomIn();
}

void ktDrawView::OnZoomOutCommand(wxCommandEvent&)
{
    ZoomOut();
}

void ktDrawView::OnScaleGeometryUpCommand(wxCommandEvent&)
{
    ScaleGeometry(true);
}

void ktDrawView::OnScaleGeometryDownCommand(wxCommandEvent&)
{
    ScaleGeometry(false);
}

void ktDrawView::OnScaleGeometryFitCommand(wxCommandEvent&)
{
    ScaleGeometryToFit();
}

void ktDrawView::OnZoomInButton(wxCommandEvent&)
{
    if (PrefersGeometryMove())
        ScaleGeometry(true);
    else
        ZoomIn();
}

void ktDrawView::OnZoomOutButton(wxCommandEvent&)
{
    if (PrefersGeometryMove())
        ScaleGeometry(false);
    else
        ZoomOut();
}
