// The members of ktDrawView for the scroll bars, the page rectangles and the set-up of the
// transform.

#include "document/items/ktFunction.h"
#include "document/model/ktDoc.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktViewGeometry.h"

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/event.h>

namespace file_ktDrawViewGeometry
{
bool KindOfScrollEvent(wxEventType type, ktScrollKind& kind)
{
    static const std::pair<wxEventType, ktScrollKind> kinds[] = {
        {wxEVT_SCROLLWIN_TOP, ktScrollKind::Top},
        {wxEVT_SCROLLWIN_BOTTOM, ktScrollKind::Bottom},
        {wxEVT_SCROLLWIN_LINEUP, ktScrollKind::LineUp},
        {wxEVT_SCROLLWIN_LINEDOWN, ktScrollKind::LineDown},
        {wxEVT_SCROLLWIN_PAGEUP, ktScrollKind::PageUp},
        {wxEVT_SCROLLWIN_PAGEDOWN, ktScrollKind::PageDown},
        {wxEVT_SCROLLWIN_THUMBTRACK, ktScrollKind::ThumbTrack},
        {wxEVT_SCROLLWIN_THUMBRELEASE, ktScrollKind::ThumbRelease},
    };
    for (const auto& [eventType, scrollKind] : kinds)
        if (eventType == type)
        {
            kind = scrollKind;
            return true;
        }
    return false;
}
} // namespace file_ktDrawViewGeometry

void ktDrawView::OnScrollWin(wxScrollWinEvent& event)
{
    ktZoom* zoom = GetZoom();
    ktDoc* document = GetDoc();
    ktScrollKind kind;
    // The toolkit's own scrolling never runs: the bars stand for the pan, not for a
    // scrolled window.
    if (!zoom || !document || !canvas_ || !file_ktDrawViewGeometry::KindOfScrollEvent(event.GetEventType(), kind))
        return;
    const int orientation = event.GetOrientation();
    const int position = ScrollTargetPosition(kind, canvas_->GetScrollPos(orientation),
                                              canvas_->GetScrollThumb(orientation),
                                              canvas_->GetScrollRange(orientation), event.GetPosition());
    canvas_->SetScrollPos(orientation, position, true);
    if (orientation == wxHORIZONTAL)
        zoom->SetPanX(-(position + scrollOrigin_.x.value));
    else
        zoom->SetPanY(-(position + scrollOrigin_.y.value));
    OnUpdate(this, nullptr);
    document->InvalidateCurveCache();
}

bool ktDrawView::GetPageRects(wxRect& page, wxRect& printable) const
{
    const ktDoc* document = GetDoc();
    const ktZoom* zoom = GetZoom();
    if (!document || !zoom)
        return false;
    const wxPageSetupDialogDataEx& setup = document->GetPageSetupData();
    return ComputePageRects(*zoom, setup.GetOrientedPaperSize(), setup.GetMarginTopLeft(),
                            setup.GetMarginBottomRight(), page, printable);
}

wxRect ktDrawView::GetPaintRect(bool page) const
{
    if (page)
    {
        wxRect paper;
        wxRect printable;
        return GetPageRects(paper, printable) ? paper : wxRect();
    }
    return canvas_ ? canvas_->GetRect() : wxRect();
}

wxSize ktDrawView::GetCanvasClientSize() const
{
    return canvas_ ? canvas_->GetClientSize() : wxSize(0, 0);
}

void ktDrawView::CentreWorldOrigin()
{
    ktZoom* zoom = GetZoom();
    if (!zoom || !canvas_)
        return;
    const wxRect client = canvas_->GetClientRect();
    const wxPoint centre((2 * client.x + client.width - 1) / 2, (2 * client.y + client.height - 1) / 2);
    zoom->Pan(zoom->ScreenToView(centre) - zoom->WorldToView(s_point(0.0, 0.0)));
}

void ktDrawView::PreparePrintTransform(int dpiX, int dpiY)
{
    if (!ownZoom_)
        return;
    const ktZoom* current = GetZoom();
    if (!current)
        return;
    const s_point origin = current->GetOriginInView();
    const double scaleX = current->GetModelScaleX();
    const double scaleY = current->GetModelScaleY();
    ownZoom_->SetResolution(dpiX, dpiY);
    ownZoom_->SetModelScale(scaleX, scaleY);
    ownZoom_->KeepOriginAt(origin);
    useOwnZoom_ = true;
}

void ktDrawView::InitZoomResolution()
{
    ktZoom* zoom = GetZoom();
    if (!zoom || zoom->IsResolutionKnown())
        return;
    // A context of the screen without a window: its resolution is the display's.
    wxMemoryDC screen;
    wxGCDC context(screen);
    // The transform reports the new zoom factor to its handler, which tells the frame.
    zoom->SetResolutionFromDC(context);
}

void ktDrawView::PublishXRanges()
{
    const ktZoom* zoom = GetZoom();
    if (!zoom || !GetDoc() || !canvas_)
        return;
    const wxSize client = canvas_->GetClientSize();
    const s_region visible = zoom->PixelRectToWorldRegion(wxRect(0, 0, client.x, client.y));
    SetVisibleXRange(KRRealRange(visible.left, visible.right));
    wxRect page;
    wxRect printable;
    if (GetPageRects(page, printable))
    {
        const s_region paper = zoom->PixelRectToWorldRegion(page);
        SetPageXRange(KRRealRange(paper.left, paper.right));
    }
}

void SetVisibleXRange(const KRRealRange& range)
{
    ktCurveViewValues values = ktFunction::GetViewValues();
    values.defaultDomain = range;
    ktFunction::SetViewValues(values);
}

void SetPageXRange(const KRRealRange& range)
{
    ktCurveViewValues values = ktFunction::GetViewValues();
    values.secondRange = range;
    ktFunction::SetViewValues(values);
}
