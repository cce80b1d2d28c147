// The members of ktDrawView for the scroll bars, the page rectangles and the set-up of the
// transform.

#include "document/items/ktFunction.h"
#include "document/model/ktDoc.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktViewGeometry.h"

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/event.h>

#include <algorithm>
#include <limits>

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
    // Positions and the origin are pixels, the pan is view units: the figure follows the
    // thumb pixel for pixel at every zoom.
    const s_vector viewPerPixel = zoom->PixelVectorToView(wxPoint(1, 1));
    if (orientation == wxHORIZONTAL)
        zoom->SetPanX(-(position + scrollOrigin_.x.value) * viewPerPixel.x.value);
    else
        zoom->SetPanY(-(position + scrollOrigin_.y.value) * viewPerPixel.y.value);
    OnUpdate(this, nullptr);
    document->InvalidateCurveCache();
}

namespace file_ktDrawViewGeometry
{
// An axis-parallel rectangle by its edges, in view units.
struct ViewBox
{
    double left;
    double top;
    double right;
    double bottom;

    void Include(double x, double y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    void Include(const ViewBox& other)
    {
        Include(other.left, other.top);
        Include(other.right, other.bottom);
    }
    void ScaleAboutCentre(double factor)
    {
        const double cx = (left + right) / 2;
        const double cy = (top + bottom) / 2;
        const double hw = (right - left) / 2 * factor;
        const double hh = (bottom - top) / 2 * factor;
        *this = {cx - hw, cy - hh, cx + hw, cy + hh};
    }
};
} // namespace file_ktDrawViewGeometry

void ktDrawView::UpdateScrollRange()
{
    ktZoom* zoom = GetZoom();
    ktDoc* document = GetDoc();
    if (!canvas_ || !document || !zoom || !zoom->IsResolutionKnown() || updatingScrollRange_)
        return;
    // Setting the bars may show them and so resize the canvas, which asks again.
    struct Busy
    {
        bool& flag;
        explicit Busy(bool& busy) : flag(busy) { flag = true; }
        ~Busy() { flag = false; }
    } busy(updatingScrollRange_);
    using file_ktDrawViewGeometry::ViewBox;

    // The figure, the page's corners and a margin around them...
    const wxRealRect figure = GetDrawingExtentView();
    ViewBox total{figure.x, figure.y, figure.x + figure.width, figure.y + figure.height};
    total.Include(0.0, 0.0);
    const wxSize paper = document->GetPageSetupData().GetOrientedPaperSize();
    total.Include(paper.x, paper.y);
    total.ScaleAboutCentre(1.1);
    // ...and what the window shows, less a margin, so that the bars always reach it.
    const wxSize client = canvas_->GetClientSize();
    const wxRect2DDouble shown = zoom->PixelRectToViewRect(wxRect(0, 0, client.x, client.y));
    ViewBox visible{shown.m_x, shown.m_y, shown.m_x + shown.m_width, shown.m_y + shown.m_height};
    visible.ScaleAboutCentre(0.9);
    total.Include(visible);

    // In pixels at the current zoom.
    const wxPoint position = zoom->ViewVectorToPixels(s_vector(visible.left - total.left, visible.top - total.top));
    const wxPoint thumb =
        zoom->ViewVectorToPixels(s_vector(visible.right - visible.left, visible.bottom - visible.top));
    const wxPoint range = zoom->ViewVectorToPixels(s_vector(total.right - total.left, total.bottom - total.top));
    const int positionX = std::max(0, position.x);
    const int positionY = std::max(0, position.y);
    // Rounding may put the thumb's end a pixel past the range; a figure of huge extent
    // saturates at the int range.
    const auto reach = [](int range, int start, int length) {
        return static_cast<int>(std::min<long long>(std::max<long long>(range, static_cast<long long>(start) + length),
                                                    std::numeric_limits<int>::max()));
    };
    canvas_->SetScrollbar(wxHORIZONTAL, positionX, thumb.x, reach(range.x, positionX, thumb.x), true);
    canvas_->SetScrollbar(wxVERTICAL, positionY, thumb.y, reach(range.y, positionY, thumb.y), true);

    // The origin makes the scroll handler give back today's pan at today's positions (as the
    // toolkit holds them, which it may have clamped).
    const s_vector viewPerPixel = zoom->PixelVectorToView(wxPoint(1, 1));
    const s_vector pan = zoom->GetPan();
    scrollOrigin_ = s_vector(-pan.x.value / viewPerPixel.x.value - canvas_->GetScrollPos(wxHORIZONTAL),
                             -pan.y.value / viewPerPixel.y.value - canvas_->GetScrollPos(wxVERTICAL));
    // Curves are sampled over the visible area.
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
