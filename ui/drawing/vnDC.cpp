#include "ui/drawing/vnDC.h"

#include "engine/geometry/NumericRegion.h"
#include "ui/drawing/vnGlyphExtents.h"
#include "ui/drawing/vnGlyphPainter.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <cassert>
#include <cmath>

namespace
{
constexpr double kPiInvnDC = 3.141592653589793;
const wxRect kUnsetClipRect(-100, -100, 100000, 100000);
constexpr int kVisibleMargin = 50;

int Sum(int a, long long b)
{
    return TruncatedPixel(static_cast<double>(a) + static_cast<double>(b));
}

// Half away from zero, into the int range.
int RoundedPixel(double value)
{
    return TruncatedPixel(std::round(value));
}
} // namespace

vnDC::~vnDC()
{
    clipStack.clear();
    envelopeBuffers.reset();
    valueBuffers.reset();
    ownedDC.reset();
}

void vnDC::SetDC(wxDC* target)
{
    if (ownedDC && ownedDC.get() != target)
        ownedDC.reset();
    dc = target;
    // A shared cache may hold what an earlier DC at this address measured.
    if (glyphExtents)
        glyphExtents->ForgetDevices();
}

void vnDC::SetOwnedDC(std::shared_ptr<wxDC> target)
{
    ownedDC = std::move(target);
    SetDC(ownedDC.get());
}

bool vnDC::HasDC() const
{
    assert(dc && "the drawing context has no device context yet");
    return dc != nullptr;
}

int vnDC::PenWidth() const
{
    const wxPen& pen = dc->GetPen();
    return pen.IsOk() ? pen.GetWidth() : -1;
}

// The style wxTRANSPARENT (106); an invalid brush has no style and counts as solid.
bool vnDC::BrushIsTransparent() const
{
    const wxBrush& brush = dc->GetBrush();
    return brush.IsOk() && brush.GetStyle() == wxBRUSHSTYLE_TRANSPARENT;
}

// ---- forwarded to the DC ----

void vnDC::DrawLabel(const wxString& text, const wxBitmap& bitmap, const wxRect& rect, int alignment, int indexAccel,
                     wxRect* rectBounding)
{
    if (drawing && HasDC())
        dc->DrawLabel(text, bitmap, rect, alignment, indexAccel, rectBounding);
}

void vnDC::Clear()
{
    if (drawing && HasDC())
        dc->Clear();
}

bool vnDC::StartDoc(const wxString& message)
{
    return HasDC() && dc->StartDoc(message);
}

void vnDC::EndDoc()
{
    if (HasDC())
        dc->EndDoc();
}

void vnDC::StartPage()
{
    if (HasDC())
        dc->StartPage();
}

void vnDC::EndPage()
{
    if (HasDC())
        dc->EndPage();
}

void vnDC::SetFont(const wxFont& font)
{
    if (HasDC())
        dc->SetFont(font);
}

void vnDC::SetPen(const wxPen& pen)
{
    if (HasDC())
        dc->SetPen(pen);
}

void vnDC::SetBrush(const wxBrush& brush)
{
    if (HasDC())
        dc->SetBrush(brush);
}

void vnDC::SetBackground(const wxBrush& brush)
{
    if (HasDC())
        dc->SetBackground(brush);
}

void vnDC::SetBackgroundMode(int mode)
{
    if (HasDC())
        dc->SetBackgroundMode(mode);
}

void vnDC::SetPalette(const wxPalette& palette)
{
    if (HasDC())
        dc->SetPalette(palette);
}

void vnDC::DestroyClippingRegion()
{
    clipStack.clear();
    if (HasDC())
        dc->DestroyClippingRegion();
}

int vnDC::GetCharHeight() const
{
    return HasDC() ? dc->GetCharHeight() : 0;
}

int vnDC::GetCharWidth() const
{
    return HasDC() ? dc->GetCharWidth() : 0;
}

void vnDC::GetMultiLineTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* lineHeight,
                                  const wxFont* font) const
{
    if (HasDC())
    {
        dc->GetMultiLineTextExtent(text, width, height, lineHeight, font);
        return;
    }
    for (wxCoord* out : {width, height, lineHeight})
        if (out)
            *out = 0;
}

bool vnDC::CanDrawBitmap() const
{
    return HasDC() && dc->CanDrawBitmap();
}

bool vnDC::CanGetTextExtent() const
{
    return HasDC() && dc->CanGetTextExtent();
}

int vnDC::GetDepth() const
{
    return HasDC() ? dc->GetDepth() : 0;
}

wxSize vnDC::GetPPI() const
{
    return HasDC() ? dc->GetPPI() : wxSize(0, 0);
}

bool vnDC::IsOk() const
{
    return dc && dc->GetImpl() && dc->GetImpl()->IsOk();
}

void vnDC::SetTextForeground(const wxColour& colour)
{
    if (HasDC())
        dc->SetTextForeground(colour);
}

void vnDC::SetTextBackground(const wxColour& colour)
{
    if (HasDC())
        dc->SetTextBackground(colour);
}

void vnDC::SetMapMode(wxMappingMode mode)
{
    if (HasDC())
        dc->SetMapMode(mode);
}

void vnDC::GetUserScale(double* x, double* y) const
{
    if (HasDC())
    {
        dc->GetUserScale(x, y);
        return;
    }
    for (double* out : {x, y})
        if (out)
            *out = 0;
}

void vnDC::SetUserScale(double x, double y)
{
    if (HasDC())
        dc->SetUserScale(x, y);
}

void vnDC::GetLogicalScale(double* x, double* y) const
{
    if (HasDC())
    {
        dc->GetLogicalScale(x, y);
        return;
    }
    for (double* out : {x, y})
        if (out)
            *out = 0;
}

void vnDC::SetLogicalScale(double x, double y)
{
    if (HasDC())
        dc->SetLogicalScale(x, y);
}

void vnDC::SetLogicalOrigin(int x, int y)
{
    if (HasDC())
        dc->SetLogicalOrigin(x, y);
}

void vnDC::SetDeviceOrigin(int x, int y)
{
    if (HasDC())
        dc->SetDeviceOrigin(x, y);
}

void vnDC::SetAxisOrientation(bool xLeftRight, bool yBottomUp)
{
    if (HasDC())
        dc->SetAxisOrientation(xLeftRight, yBottomUp);
}

void vnDC::SetLogicalFunction(wxRasterOperationMode function)
{
    if (HasDC())
        dc->SetLogicalFunction(function);
}

void vnDC::CalcBoundingBox(int x, int y)
{
    if (HasDC())
        dc->CalcBoundingBox(x, y);
}

// ---- pixel primitives ----

void vnDC::DrawLine(const wxPoint& p1, const wxPoint& p2)
{
    DrawLine(p1.x, p1.y, p2.x, p2.y);
}

void vnDC::DrawLine(int x1, int y1, int x2, int y2)
{
    if (!HasDC())
        return;
    if (drawing)
        dc->DrawLine(x1, y1, x2, y2);
    recorder.AddSegment(x1, y1, x2, y2, PenWidth());
}

void vnDC::DrawLines(int n, const wxPoint points[], int dx, int dy)
{
    if (n < 2 || !points || !HasDC())
        return;
    if (drawing)
        dc->DrawLines(n, points, dx, dy);
    recorder.AddPolyLine(n, points, dx, dy, PenWidth());
}

void vnDC::DrawLineList(const wxPointList* points, int dx, int dy)
{
    const std::vector<wxPoint> list = PointsOf(points);
    DrawLines(static_cast<int>(list.size()), list.data(), dx, dy);
}

void vnDC::DrawPolygon(int n, const wxPoint points[], int dx, int dy, bool solid, wxPolygonFillMode fillRule)
{
    if (!HasDC())
        return;
    if (!points)
        n = 0;
    // The toolkit asserts on a polygon of fewer than two points; it would show nothing.
    if (drawing && n >= 2)
        dc->DrawPolygon(n, points, dx, dy, fillRule);
    if (solid)
        recorder.AddSolidPolygon(n, points, dx, dy, PenWidth());
    else
        recorder.AddPolygon(n, points, dx, dy, PenWidth());
}

void vnDC::DrawPolygonList(const wxPointList* points, int dx, int dy, bool solid, wxPolygonFillMode fillRule)
{
    const std::vector<wxPoint> list = PointsOf(points);
    DrawPolygon(static_cast<int>(list.size()), list.data(), dx, dy, solid, fillRule);
}

void vnDC::DrawRectangle(const wxRect& rect, bool record)
{
    if (!HasDC())
        return;
    wxRect normal = rect;
    if (normal.width < 0)
    {
        normal.x = Sum(normal.x, normal.width);
        normal.width = TruncatedPixel(-static_cast<double>(normal.width));
    }
    if (normal.height < 0)
    {
        normal.y = Sum(normal.y, normal.height);
        normal.height = TruncatedPixel(-static_cast<double>(normal.height));
    }
    if (drawing)
        dc->DrawRectangle(normal);
    if (record)
        RecordRect(normal.x, normal.y, normal.width, normal.height);
}

void vnDC::DrawRoundedRectangle(const wxRect& rect, double radius)
{
    if (drawing && HasDC())
        dc->DrawRoundedRectangle(rect, radius);
}

void vnDC::DrawCircle(const wxPoint& centre, int radius)
{
    DrawCircle(centre.x, centre.y, radius);
}

void vnDC::DrawCircle(int x, int y, int radius)
{
    if (!HasDC())
        return;
    if (drawing)
        dc->DrawEllipse(Sum(x, -static_cast<long long>(radius)), Sum(y, -static_cast<long long>(radius)),
                         TruncatedPixel(2.0 * radius), TruncatedPixel(2.0 * radius));
    RecordCircle(x, y, radius, PenWidth());
}

void vnDC::DrawEllipse(const wxPoint& topLeft, const wxSize& size)
{
    if (drawing && HasDC())
        dc->DrawEllipse(topLeft, size);
}

void vnDC::DrawArc(int x1, int y1, int x2, int y2, int xc, int yc)
{
    if (!HasDC())
        return;
    if (drawing)
        dc->DrawArc(x1, y1, x2, y2, xc, yc);
    RecordArc(x1, y1, x2, y2, xc, yc, PenWidth());
}

void vnDC::DrawEllipticArc(const wxPoint& topLeft, const wxSize& size, double start, double end, bool record)
{
    if (!HasDC())
        return;
    // The toolkit divides by the size: an ellipse without extent would show nothing anyway.
    if (drawing && size.x != 0 && size.y != 0)
        dc->DrawEllipticArc(topLeft, size, start, end);
    if (record)
        RecordEllipticArc(wxRect(topLeft, size), start, end, PenWidth());
}

void vnDC::DrawText(const wxString& text, int x, int y)
{
    if (!HasDC())
        return;
    std::shared_ptr<const vnGlyphShape> shape;
    const wxSize extent = MeasureText(text, shape);
    if (drawing)
        PaintText(text, x, y, shape.get());
    recorder.AddRect(wxRect(x, y, extent.x, extent.y));
}

wxSize vnDC::MeasureText(const wxString& text, std::shared_ptr<const vnGlyphShape>& shape)
{
    wxSize extent;
    if (paintGlyphs && vnGlyphPainter::MeasureText(*dc, text, extent, shape))
        return extent;
    shape.reset();
    wxCoord width = 0, height = 0;
    dc->GetTextExtent(text, &width, &height);
    return wxSize(width, height);
}

void vnDC::PaintText(const wxString& text, int x, int y, const vnGlyphShape* shape)
{
    if (!shape || !vnGlyphPainter::DrawText(*dc, *shape, x, y))
        dc->DrawText(text, x, y);
}

void vnDC::DrawBitmap(const wxBitmap& bitmap, const wxPoint& topLeft, bool useMask)
{
    if (!HasDC())
        return;
    const bool hasData = bitmap.IsOk();
    // The toolkit refuses a bitmap without data; it draws as nothing.
    if (drawing && hasData)
        dc->DrawBitmap(bitmap, topLeft, useMask);
    recorder.AddRect(wxRect(topLeft.x, topLeft.y, hasData ? bitmap.GetWidth() : 0, hasData ? bitmap.GetHeight() : 0));
}

void vnDC::DrawBitmap(const wxBitmap& bitmap, const wxPoint& topLeft, bool useMask, wxGraphicsBitmap& converted)
{
    if (!HasDC())
        return;
    // Only the anti-aliased contexts draw a bitmap as their graphics context's DrawBitmap; the
    // others (a plain memory or window DC among them, whatever graphics context they hold)
    // draw it their own way. The language's cast: the toolkit's casts the pointer to the
    // class before they check.
    const bool smooth = dynamic_cast<wxGCDC*>(dc) != nullptr || dynamic_cast<wxGCDCEx*>(dc) != nullptr;
    wxGraphicsContext* graphics = smooth ? dc->GetGraphicsContext() : nullptr;
    // A monochrome bitmap takes the text colours, which the toolkit applies itself.
    if (!graphics || !bitmap.IsOk() || bitmap.GetDepth() == 1)
    {
        DrawBitmap(bitmap, topLeft, useMask);
        return;
    }
    const int width = bitmap.GetScaledWidth();
    const int height = bitmap.GetScaledHeight();
    if (drawing)
    {
        // As the toolkit's own DrawBitmap on this context does, with the conversion kept.
        if (converted.IsNull() || converted.GetRenderer() != graphics->GetRenderer())
        {
            wxBitmap source = bitmap;
            if (!useMask && source.GetMask())
                source.SetMask(nullptr);
            converted = graphics->CreateBitmap(source);
        }
        graphics->DrawBitmap(converted, topLeft.x, topLeft.y, width, height);
        dc->CalcBoundingBox(topLeft.x, topLeft.y);
        dc->CalcBoundingBox(topLeft.x + width, topLeft.y + height);
    }
    recorder.AddRect(wxRect(topLeft.x, topLeft.y, bitmap.GetWidth(), bitmap.GetHeight()));
}

bool vnDC::Blit(int xdest, int ydest, int width, int height, wxDC* source, int xsrc, int ysrc,
                wxRasterOperationMode rop, bool useMask, int xsrcMask, int ysrcMask)
{
    if (!HasDC())
        return false;
    recorder.AddRect(wxRect(xdest, ydest, width, height));
    if (!drawing)
        return true;
    // The toolkit asserts on a missing source: nothing to copy, and nothing copied.
    if (!source)
        return false;
    return dc->Blit(xdest, ydest, width, height, source, xsrc, ysrc, rop, useMask, xsrcMask, ysrcMask);
}

// ---- recording ----

void vnDC::RecordRect(int x, int y, int width, int height)
{
    recorder.AddRect(wxRect(x, y, width, height));
}

void vnDC::RecordCircle(int x, int y, int radius, int penWidth)
{
    if (!HasDC())
        return;
    if (BrushIsTransparent())
        recorder.AddCircle(x, y, radius, penWidth);
    else
        recorder.AddSolidCircle(x, y, radius, penWidth);
}

void vnDC::RecordEllipse(const wxRect& box, int)
{
    if (!HasDC())
        return;
    const int x = static_cast<int>((2LL * box.x + box.width - 1) / 2);
    const int y = static_cast<int>((2LL * box.y + box.height - 1) / 2);
    RecordCircle(x, y, box.width / 2, PenWidth());
}

void vnDC::RecordArc(int x1, int y1, int x2, int y2, int xc, int yc, int penWidth)
{
    if (HasDC() && BrushIsTransparent())
        recorder.AddArc(x1, y1, x2, y2, xc, yc, penWidth);
}

void vnDC::RecordEllipticArc(const wxRect& box, double start, double end, int penWidth)
{
    if (!HasDC() || !BrushIsTransparent())
        return;
    // The ends at the angles' parameters on the ellipse (as the toolkit draws the arc),
    // counter-clockwise on the screen: y grows downwards, hence the minus.
    const double cx = box.x + box.width * 0.5;
    const double cy = box.y + box.height * 0.5;
    const double a = box.width * 0.5;
    const double b = box.height * 0.5;
    auto at = [&](double degrees) {
        const double t = degrees * kPiInvnDC / 180;
        return wxPoint(RoundedPixel(cx + a * std::cos(t)), RoundedPixel(cy - b * std::sin(t)));
    };
    const wxPoint from = at(start);
    const wxPoint to = at(end);
    recorder.AddEllipticalArc(box.x, box.y, box.width, box.height, from.x, from.y, to.x, to.y, start, end, penWidth);
}

// ---- clipping ----

wxRect vnDC::GetClipRect() const
{
    return clipRect.width == 0 ? kUnsetClipRect : clipRect;
}

wxRect vnDC::GetVisibleRect() const
{
    return RectInflated(GetClipRect(), kVisibleMargin);
}

void vnDC::GetVisibleRegion(s_region& out) const
{
    out = RectToRegion(GetVisibleRect());
}

void vnDC::PushClippingRect(const wxRect& rect)
{
    if (!HasDC())
        return;
    dc->SetClippingRegion(rect);
    clipStack.push_back(rect);
}

void vnDC::PushClippingRect(int x, int y, int width, int height)
{
    PushClippingRect(wxRect(x, y, width, height));
}

void vnDC::PopClippingRect()
{
    if (clipStack.empty() || !HasDC())
        return;
    clipStack.pop_back();
    dc->DestroyClippingRegion();
    for (const wxRect& rect : clipStack)
        dc->SetClippingRegion(rect);
}

// ---- recording brackets ----

void vnDC::BeginRecording(int targetId)
{
    if (recordDepth == 0)
        recorder.Begin(targetId);
    ++recordDepth;
}

int vnDC::EndRecording()
{
    if (recordDepth <= 0)
        return recordDepth;
    if (--recordDepth == 0)
        recorder.End();
    return recordDepth;
}
