#include "ui/rendering/ktResizeableBoxImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktBoxWindows.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/PenAndBrushKeeper.h"
#include "ui/rendering/ktItemLock.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/EllipsizeText.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>

namespace file_ktResizeableBoxImage
{
// A 1-pixel gap would let the pin touch the top-left handle, which reaches 3 pixels out.
constexpr int kPinGap = 3;
} // namespace file_ktResizeableBoxImage

int BoxTargetEdgeMask(int targetId)
{
    using namespace ktBoxTargetId;
    switch (targetId)
    {
    case Rectangle:
        return ktBoxEdge::All;
    case LeftHandle:
    case RightHandle:
    case TopHandle:
    case TopLeftHandle:
    case TopRightHandle:
    case BottomHandle:
    case BottomLeftHandle:
    case BottomRightHandle:
        return targetId - Rectangle;
    default:
        return 0;
    }
}

bool GetBoxPixelRect(ktResizeableBox& box, const ktZoom& zoom, wxRect& pixels)
{
    const wxRealRect view = box.GetRect(zoom);
    if (!std::isfinite(view.x) || !std::isfinite(view.y) || !std::isfinite(view.width) ||
        !std::isfinite(view.height) || !(view.width > 0) || !(view.height > 0))
        return false;
    const wxPoint a = zoom.ViewToScreenPixel(s_point(view.x, view.y));
    const wxPoint b = zoom.ViewToScreenPixel(s_point(view.x + view.width, view.y + view.height));
    pixels = wxRect(a, b);
    return true;
}

void DrawBoxPin(vnDC& dc, const wxBitmap& pin, const wxPoint& corner)
{
    const int w = pin.IsOk() ? pin.GetWidth() : 0;
    const int h = pin.IsOk() ? pin.GetHeight() : 0;
    using file_ktResizeableBoxImage::kPinGap;
    dc.DrawBitmap(pin, wxPoint(corner.x - w - kPinGap, corner.y - h - kPinGap), true);
}

bool StartBoxContent(vnDC* dc, ktZoom* zoom, ktResizeableBox& box, wxRect& pixels, double& zoomFactor)
{
    if (!dc || !dc->GetDC() || !zoom || !GetBoxPixelRect(box, *zoom, pixels))
        return false;
    zoomFactor = GetUsableZoomFactor(zoom);
    dc->recorder.SetCurrentTarget(ktBoxTargetId::Rectangle);
    return true;
}

int DrawBoxTitle(wxDC& target, const wxRect& pixels, const wxString& text, wxFont font, const wxColour& colour,
                 unsigned char alpha, double zoomFactor, const wxColour* background)
{
    font.SetPointSize(ScaleToZoom(font.GetPointSize(), zoomFactor));
    target.SetFont(font);
    const wxString title = EllipsizeText(text, &target, pixels.width);
    wxCoord tw = 0;
    wxCoord th = 0;
    target.GetTextExtent(title, &tw, &th);
    const int margin = th / 10;
    const int band = th + 2 * margin;
    if (background)
    {
        const wxBrush panel = target.GetBrush();
        target.SetBrush(wxBrush(ColourWithAlpha(*background, alpha), wxBRUSHSTYLE_SOLID));
        target.DrawRectangle(pixels);
        target.SetBrush(panel);
    }
    if (pixels.width >= tw && pixels.height >= band)
    {
        target.SetTextForeground(ColourWithAlpha(colour, alpha));
        target.DrawText(title, pixels.x + (pixels.width - tw) / 2, pixels.y + margin);
    }
    return band;
}

ktResizeableBoxImage::ktResizeableBoxImage(ktDisplayKind kind) : kind_(kind) {}

void ktResizeableBoxImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !dc->GetDC() || !zoom)
        return;
    const ktItemLock<ktResizeableBox> box(item);
    if (!box)
        return;
    wxRect pixels;
    if (!GetBoxPixelRect(*box.Get(), *zoom, pixels))
        return;
    DrawContent(dc, zoom, item);
    PenAndBrushKeeper keeper(*dc);
    if (box->IsSelected() && box->showHandles)
        DrawSelection(*dc, *box.Get(), pixels);
}

void ktResizeableBoxImage::DrawSelection(vnDC& dc, ktResizeableBox& box, const wxRect& pixels)
{
    using namespace ktBoxTargetId;
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxBLACK_PEN);

    const int left = pixels.x;
    const int top = pixels.y;
    const int right = pixels.x + pixels.width - 1;
    const int bottom = pixels.y + pixels.height - 1;
    dc.recorder.SetCurrentTarget(Rectangle);
    dc.DrawLine(left, top, right, top);
    dc.DrawLine(right, top, right, bottom);
    dc.DrawLine(right, bottom, left, bottom);
    dc.DrawLine(left, bottom, left, top);

    // The handles sit on the corners A and B of the rectangle and the middles between them.
    const int midX = (left + right) / 2;
    const int midY = (top + bottom) / 2;
    struct Handle
    {
        int x, y, id;
    };
    const Handle handles[] = {
        {midX, top, TopHandle},       {right, top, TopRightHandle},     {right, midY, RightHandle},
        {right, bottom, BottomRightHandle}, {midX, bottom, BottomHandle}, {left, bottom, BottomLeftHandle},
        {left, midY, LeftHandle},     {left, top, TopLeftHandle},
    };
    constexpr int half = kHandleSide / 2;
    for (const Handle& handle : handles)
    {
        dc.recorder.SetCurrentTarget(handle.id);
        dc.DrawRectangle(wxRect(handle.x - half, handle.y - half, kHandleSide, kHandleSide), true);
    }

    dc.recorder.SetCurrentTarget(Pin);
    const bool pinned = box.GetDisplayProperties().GetPinned(kind_);
    DrawBoxPin(dc, pins_.Get(pinned ? ktPinPicture::Pinned : ktPinPicture::Free), wxPoint(left, top));
}

void ktResizeableBoxImage::DrawContent(vnDC* /*dc*/, ktZoom* /*zoom*/, const std::weak_ptr<ktItem>& /*item*/) {}

bool ktResizeableBoxImage::GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width,
                                        wxColour* colour)
{
    const ktItemLock<ktResizeableBox> box(item);
    if (!box)
        return false;
    const int highlightKind = box->selectionIndex;
    if (!box->IsSelected() && highlightKind == -1)
        return false;
    if (targetId != ktBoxTargetId::Rectangle && box->edgeFlags != BoxTargetEdgeMask(targetId))
        return false;
    return HighlightOfKind(highlightKind != -1 ? highlightKind : DisplayKind::Selection, width, colour);
}

std::shared_ptr<ktItemTarget> ktResizeableBoxImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                              const wxRect& /*targetRect*/, int targetId)
{
    if (targetId == ktBoxTargetId::Pin)
        return std::make_shared<ktResizeableBoxPinTarget>(item);
    return nullptr;
}

bool ktResizeableBoxItemTarget::IsSelected() const
{
    const ktItemLock<ktResizeableBox> box(item);
    return box && box->edgeFlags == BoxTargetEdgeMask(targetId);
}

void ktResizeableBoxItemTarget::SetSelected(bool selected)
{
    const ktItemLock<ktResizeableBox> box(item);
    if (box)
        box->edgeFlags = selected ? BoxTargetEdgeMask(targetId) : 0;
}
