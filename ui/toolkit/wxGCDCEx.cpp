#include "ui/toolkit/wxGCDCEx.h"

#include "engine/geometry/NumericVector.h"
#include "ui/toolkit/ShapeSprites.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/thread.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(wxGCDCEx, wxDC);

namespace
{
// The axis directions an arc may pass, computed once from pi/2.
const double kHalfPi = 1.5707963267948966;
const double kAxis[] = {kHalfPi, 2 * kHalfPi, 3 * kHalfPi, 4 * kHalfPi, 5 * kHalfPi, 6 * kHalfPi, 7 * kHalfPi};

wxGCDCImplEx* ImplementationFor(wxDC* owner, wxDC& target)
{
    if (auto* window = dynamic_cast<wxWindowDC*>(&target))
        return new wxGCDCImplEx(owner, *window);
    if (auto* memory = dynamic_cast<wxMemoryDC*>(&target))
        return new wxGCDCImplEx(owner, *memory);
#if wxUSE_PRINTING_ARCHITECTURE
    if (auto* printer = dynamic_cast<wxPrinterDC*>(&target))
        return new wxGCDCImplEx(owner, *printer);
#endif
    return new wxGCDCImplEx(owner);
}

// A session's zooms, colours and widths are few; beyond this many of a kind the graphics
// objects are made afresh.
constexpr std::size_t kMostGraphicsObjects = 64;

int SaturatedIntInwxGCDCEx(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}
} // namespace

namespace file_wxGCDCEx
{
// The shared pictures' budget: the long polylines of a figure of a few dozen curves.
constexpr std::size_t kSharedSpriteBytes = 32u << 20;
} // namespace file_wxGCDCEx

wxGCDCImplEx::wxGCDCImplEx(wxDC* owner) : wxGCDCImpl(owner) {}
wxGCDCImplEx::wxGCDCImplEx(wxDC* owner, const wxWindowDC& dc) : wxGCDCImpl(owner, dc) {}
wxGCDCImplEx::wxGCDCImplEx(wxDC* owner, const wxMemoryDC& dc) : wxGCDCImpl(owner, dc) {}
#if wxUSE_PRINTING_ARCHITECTURE
wxGCDCImplEx::wxGCDCImplEx(wxDC* owner, const wxPrinterDC& dc) : wxGCDCImpl(owner, dc) {}
#endif
wxGCDCImplEx::~wxGCDCImplEx() = default;

wxGCDCEx::wxGCDCEx() : wxDC(new wxGCDCImplEx(this)) {}

wxGCDCEx::wxGCDCEx(wxDC& target) : wxDC(ImplementationFor(this, target)) {}

void wxGCDCEx::SetUnderlyingDC(wxDC* dc)
{
    if (auto* implementation = dynamic_cast<wxGCDCImplEx*>(GetImpl()))
        implementation->SetUnderlyingDC(dc);
}

wxDC* wxGCDCEx::GetUnderlyingDC() const
{
    const auto* implementation = dynamic_cast<const wxGCDCImplEx*>(GetImpl());
    return implementation ? implementation->GetUnderlyingDC() : nullptr;
}

void wxGCDCImplEx::DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc)
{
    // With the y axis up, the arc runs counter-clockwise from s to e.
    const s_vector s(KRReal(static_cast<double>(x1) - xc), KRReal(static_cast<double>(yc) - y1));
    const s_vector e(KRReal(static_cast<double>(x2) - xc), KRReal(static_cast<double>(yc) - y2));
    const double r = std::trunc(s.length().value);
    const double a = vector_angle(s).value;
    double b = vector_angle(e).value;
    if (b < a)
        b += kAxis[3];
    double minX = std::min(s.x.value, e.x.value), maxX = std::max(s.x.value, e.x.value);
    double minY = std::min(s.y.value, e.y.value), maxY = std::max(s.y.value, e.y.value);
    if (b > kAxis[0])
    {
        if (a < kAxis[0])
            maxY = r;
        if (b > kAxis[1])
        {
            if (a < kAxis[1])
                minX = -r;
            if (b > kAxis[2])
            {
                if (a < kAxis[2])
                    minY = -r;
                if (b > kAxis[3])
                {
                    maxX = r;
                    if (b > kAxis[4])
                    {
                        maxY = r;
                        if (b > kAxis[5])
                        {
                            minX = -r;
                            if (b > kAxis[6])
                                minY = -r;
                        }
                    }
                }
            }
        }
    }
    CalcBoundingBox(SaturatedIntInwxGCDCEx(xc + minX), SaturatedIntInwxGCDCEx(yc - minY));
    CalcBoundingBox(SaturatedIntInwxGCDCEx(xc + maxX), SaturatedIntInwxGCDCEx(yc - maxY));
    wxGCDCImpl::DoDrawArc(x1, y1, x2, y2, xc, yc);
}

ShapeSprites& wxGCDCImplEx::Sprites()
{
    if (wxIsMainThread())
    {
        // Never freed: its scratch DC is not to be let go after the toolkit has shut down.
        static auto* shared = new ShapeSprites(file_wxGCDCEx::kSharedSpriteBytes);
        return *shared;
    }
    if (!sprites_)
        sprites_ = std::make_unique<ShapeSprites>();
    return *sprites_;
}

bool wxGCDCImplEx::DrawFromPictures(int shape, int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                                    wxPolygonFillMode fillStyle)
{
    // Beyond this many points a shape is no small one; a polyline may be a long one.
    const int most = shape == static_cast<int>(ShapeSprites::Shape::Polyline) ? ShapeSprites::kMostStrokePoints : 256;
    wxGraphicsContext* context = GetGraphicsContext();
    if (context == nullptr || !IsOk() || GetLogicalFunction() != wxCOPY || n < 1 || n > most)
        return false;
    // Kept from shape to shape (DCs draw on the main thread only): an array of the most
    // points made afresh would be filled with zeros at every shape, most of which have two or
    // three points.
    static std::vector<wxPoint> moved;
    moved.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        const long long x = static_cast<long long>(points[i].x) + xoffset;
        const long long y = static_cast<long long>(points[i].y) + yoffset;
        if (x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX)
            return false;
        moved[static_cast<std::size_t>(i)] = wxPoint(static_cast<int>(x), static_cast<int>(y));
    }
    return Sprites().Draw(*context, static_cast<ShapeSprites::Shape>(shape), n, moved.data(), fillStyle, m_pen,
                          m_brush);
}

void wxGCDCImplEx::DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2)
{
    const wxPoint ends[] = {{x1, y1}, {x2, y2}};
    if (DrawFromPictures(static_cast<int>(ShapeSprites::Shape::Line), 2, ends, 0, 0, wxODDEVEN_RULE))
    {
        CalcBoundingBox(x1, y1);
        CalcBoundingBox(x2, y2);
        return;
    }
    wxGCDCImpl::DoDrawLine(x1, y1, x2, y2);
}

void wxGCDCImplEx::DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    CalcBoundingBox(x, y);
    CalcBoundingBox(SaturatedIntInwxGCDCEx(static_cast<double>(x) + width), SaturatedIntInwxGCDCEx(static_cast<double>(y) + height));
    const wxPoint box[] = {{x, y}, {width, height}};
    if (DrawFromPictures(static_cast<int>(ShapeSprites::Shape::Ellipse), 2, box, 0, 0, wxODDEVEN_RULE))
        return;
    wxGCDCImpl::DoDrawEllipse(x, y, width, height);
}

void wxGCDCImplEx::DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset)
{
    for (int i = 0; i < n; ++i)
        CalcBoundingBox(SaturatedIntInwxGCDCEx(static_cast<double>(points[i].x) + xoffset),
                        SaturatedIntInwxGCDCEx(static_cast<double>(points[i].y) + yoffset));
    if (DrawFromPictures(static_cast<int>(ShapeSprites::Shape::Polyline), n, points, xoffset, yoffset, wxODDEVEN_RULE))
        return;
    wxGCDCImpl::DoDrawLines(n, points, xoffset, yoffset);
}

void wxGCDCImplEx::DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                                 wxPolygonFillMode fillStyle)
{
    for (int i = 0; i < n; ++i)
        CalcBoundingBox(SaturatedIntInwxGCDCEx(static_cast<double>(points[i].x) + xoffset),
                        SaturatedIntInwxGCDCEx(static_cast<double>(points[i].y) + yoffset));
    if (DrawFromPictures(static_cast<int>(ShapeSprites::Shape::Polygon), n, points, xoffset, yoffset, fillStyle))
        return;
    wxGCDCImpl::DoDrawPolygon(n, points, xoffset, yoffset, fillStyle);
}

bool wxGCDCImplEx::SelectGraphicsFont(const wxFont& font, const wxColour& colour)
{
    wxGraphicsContext* context = GetGraphicsContext();
    if (context == nullptr || !font.IsOk() || !colour.IsOk())
        return false;
    if (graphicsFonts_.size() >= kMostGraphicsObjects)
        graphicsFonts_.clear();
    const auto key = std::make_pair(font.GetRefData(), colour.GetRGBA());
    auto [entry, added] = graphicsFonts_.try_emplace(key);
    if (added)
        entry->second = std::make_pair(font, context->CreateFont(font, colour));
    context->SetFont(entry->second.second);
    return true;
}

void wxGCDCImplEx::SetFont(const wxFont& font)
{
    if (!SelectGraphicsFont(font, m_textForegroundColour))
    {
        wxGCDCImpl::SetFont(font);
        return;
    }
    m_font = font;
}

void wxGCDCImplEx::SetTextForeground(const wxColour& colour)
{
    if (!SelectGraphicsFont(m_font, colour))
    {
        wxGCDCImpl::SetTextForeground(colour);
        return;
    }
    m_textForegroundColour = colour;
}

void wxGCDCImplEx::SetGraphicsContext(wxGraphicsContext* context)
{
    graphicsFonts_.clear();
    graphicsPens_.clear();
    graphicsBrushes_.clear();
    wxGCDCImpl::SetGraphicsContext(context);
}

void wxGCDCImplEx::SetPen(const wxPen& pen)
{
    wxGraphicsContext* context = GetGraphicsContext();
    // Dashed, stippled and transparent pens, and invalid ones, take the toolkit's road.
    if (context == nullptr || !pen.IsOk() || pen.GetStyle() != wxPENSTYLE_SOLID)
    {
        wxGCDCImpl::SetPen(pen);
        return;
    }
    if (graphicsPens_.size() >= kMostGraphicsObjects)
        graphicsPens_.clear();
    const auto key = std::make_tuple(pen.GetColour().GetRGBA(), pen.GetWidth(), static_cast<int>(pen.GetCap()),
                                     static_cast<int>(pen.GetJoin()));
    auto [entry, added] = graphicsPens_.try_emplace(key);
    if (added)
        entry->second = context->CreatePen(pen);
    m_pen = pen;
    context->SetPen(entry->second);
}

void wxGCDCImplEx::SetBrush(const wxBrush& brush)
{
    wxGraphicsContext* context = GetGraphicsContext();
    if (context == nullptr || !brush.IsOk() || brush.GetStyle() != wxBRUSHSTYLE_SOLID)
    {
        wxGCDCImpl::SetBrush(brush);
        return;
    }
    if (graphicsBrushes_.size() >= kMostGraphicsObjects)
        graphicsBrushes_.clear();
    auto [entry, added] = graphicsBrushes_.try_emplace(brush.GetColour().GetRGBA());
    if (added)
        entry->second = context->CreateBrush(brush);
    m_brush = brush;
    context->SetBrush(entry->second);
}
