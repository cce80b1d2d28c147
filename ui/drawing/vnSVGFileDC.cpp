#include "ui/drawing/vnSVGFileDC.h"

#include <wx/base64.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace
{
// printf of integers and ready-made texts only: the process locale never reaches a number.
template <typename... Args>
std::string Format(const char* format, Args... args)
{
    char buffer[256];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    if (n < 0)
        return std::string();
    if (static_cast<std::size_t>(n) < sizeof buffer)
        return std::string(buffer, n);
    std::string text(n, '\0');
    std::snprintf(text.data(), n + 1, format, args...);
    return text;
}

// XML 1.0's Char production.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsHatch(int style)
{
    return style >= wxBRUSHSTYLE_FIRST_HATCH && style <= wxBRUSHSTYLE_LAST_HATCH;
}

struct HatchTile
{
    int style;
    const char* closing;
    const char* paths;
};

constexpr HatchTile kHatchTiles[] = {
    {wxBDIAGONAL_HATCH, "stroke-width:1\">\n", "  <path d=\"M0,4 l4,-4\" />\n  <path d=\"M8,4 l-4,4\" />\n"},
    {wxCROSSDIAG_HATCH, "\">\n", "  <path stroke-linecap=\"square\" d=\"M0,4 l4,-4 l4,4 l-4,4 l-4,-4\" />\n"},
    {wxFDIAGONAL_HATCH, "stroke-width:1\">\n", "  <path d=\"M4,0 l4,4\" />\n  <path d=\"M4,8 l-4,-4\" />\n"},
    {wxCROSS_HATCH, "\">\n", "  <path stroke-linecap=\"square\" d=\"M0.5,7.5 l0,-7 l7,0\" />\n"},
    {wxHORIZONTAL_HATCH, "stroke-width:1\">\n", "  <path d=\"M0,0.5 l8,0\" />\n"},
    {wxVERTICAL_HATCH, "stroke-width:1\">\n", "  <path d=\"M0.5,0 l0,8\" />\n"},
};

// wx 3.2's numeric weights: up to 300 is light, from 600 on bold.
const char* WeightWord(int weight)
{
    if (weight <= 300)
        return "lighter";
    if (weight >= 600)
        return "bold";
    return "normal";
}

const char* StyleWord(int style)
{
    switch (style)
    {
    case wxFONTSTYLE_NORMAL:
        return "normal";
    case wxFONTSTYLE_ITALIC:
        return "italic";
    case wxFONTSTYLE_SLANT:
        return "oblique";
    default:
        return "style error";
    }
}

// A box given with a negative width or height spans the same pixels from its other side: the
// file's rectangles and ellipses take no negative sizes (a renderer leaves them out).
void Normalise(wxCoord& x, wxCoord& y, wxCoord& w, wxCoord& h)
{
    if (w < 0)
    {
        x += w;
        w = -w;
    }
    if (h < 0)
    {
        y += h;
        h = -h;
    }
}

int RoundHalfAway(double value)
{
    return static_cast<int>(std::lround(value));
}
} // namespace

namespace vnSvg
{
std::string SvgNumber(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (result.ec != std::errc())
        return "0.00";
    return std::string(buffer, result.ptr);
}

std::string SvgColour(const wxColour& colour, double& opacity)
{
    if (!colour.IsOk())
    {
        opacity = 1;
        return "#000000";
    }
    opacity = colour.Alpha() == 255 ? 1.0 : colour.Alpha() / 255.0;
    return Format("#%02X%02X%02X", colour.Red(), colour.Green(), colour.Blue());
}

std::string SvgPenStyle(const wxColour& colour, int style)
{
    double opacity = 1;
    std::string text = "stroke:" + SvgColour(colour, opacity) + "; ";
    if (style == wxPENSTYLE_SOLID)
        text += "stroke-opacity:" + SvgNumber(opacity) + "; ";
    else if (style == wxPENSTYLE_TRANSPARENT)
        text += "stroke-opacity:0.0; ";
    return text;
}

std::string SvgBrushStyle(const wxColour& colour, int style)
{
    double opacity = 1;
    if (style == wxBRUSHSTYLE_SOLID)
    {
        std::string text = "fill:" + SvgColour(colour, opacity) + "; ";
        return text + "fill-opacity:" + SvgNumber(opacity) + "; ";
    }
    if (style == wxBRUSHSTYLE_TRANSPARENT)
        return "fill:" + SvgColour(colour, opacity) + "; " + "fill-opacity:0.0; ";
    return std::string();
}

std::string SvgEscape(const wxString& text, bool quotes)
{
    // Only characters XML can carry reach the conversion, so it cannot fail.
    wxString out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUniChar c = *it;
        switch (c.GetValue())
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += quotes ? "&quot;" : "\"";
            break;
        default:
            if (IsXmlChar(c.GetValue()))
                out += c;
        }
    }
    return out.utf8_string();
}

std::string CssFontFamily(const wxString& face)
{
    // A name of plain words stays as it is, as it always was written.
    bool plain = !face.empty();
    bool wordStart = true;
    for (wxUniChar c : face)
    {
        const wxUint32 v = c.GetValue();
        const bool letter = (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z');
        const bool digit = v >= '0' && v <= '9';
        if (v == ' ')
            wordStart = true;
        else if ((wordStart && !letter) || (!letter && !digit && v != '-' && v != '_'))
            plain = false;
        else
            wordStart = false;
        if (!plain)
            break;
    }
    if (plain && !wordStart)
        return SvgEscape(face, true);
    // Anything else is one quoted string. Whatever could end the string or the declaration, or
    // look like the start of another to a reader that splits on punctuation, is a hexadecimal
    // escape; other characters stand for themselves and are escaped for XML.
    wxString quoted = "'";
    for (wxUniChar c : face)
    {
        const wxUint32 v = c.GetValue();
        if (v == 0)
            continue;
        if (v < 0x20 || v == 0x7F || v == '\\' || v == '\'' || v == '"' || v == ';' || v == ':' || v == '(' ||
            v == ')' || v == '{' || v == '}' || v == '/' || v == '*' || v == '@')
            quoted += wxString::Format("\\%x ", static_cast<unsigned>(v));
        else
            quoted += c;
    }
    quoted += "'";
    return SvgEscape(quoted, true);
}
} // namespace vnSvg

using namespace vnSvg;

vnSVGFileDCImpl::vnSVGFileDCImpl(wxDC* owner, const wxString& fileName_, int width_, int height_, double dpi_)
    : wxDCImpl(owner), width(width_), height(height_), dpi(dpi_)
{
    m_mm_to_pix_x = m_mm_to_pix_y = dpi / 25.4;
    m_backgroundBrush = *wxTRANSPARENT_BRUSH;
    m_textForegroundColour = *wxBLACK;
    m_textBackgroundColour = *wxWHITE;
    m_pen = *wxBLACK_PEN;
    m_font = *wxNORMAL_FONT;
    m_brush = *wxWHITE_BRUSH;

    {
        // The caller reports the failure through IsOk, in its own words.
        wxLogNull quiet;
        auto stream = std::make_unique<wxFileOutputStream>(fileName_);
        if (stream->IsOk())
            output = std::move(stream);
    }
    ok = output != nullptr;
    if (!ok)
        return;
    fileName = fileName_;
    graphicsChanged = true;
    patternCount = 0;

    std::string header = "<?xml version=\"1.0\" standalone=\"no\"?>\n";
    header += "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20010904//EN\" \n";
    header += "\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\"> \n";
    header += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" \n";
    header += "    width=\"" + SvgNumber(width / dpi * 2.54) + "cm\" height=\"" + SvgNumber(height / dpi * 2.54) +
              "cm\" viewBox=\"0 0 " + Format("%d %d", width, height) + " \"> \n";
    header += "<title>SVG Picture created as " + SvgEscape(wxFileName(fileName).GetFullName(), false) +
              " </title>\n";
    header += "<desc>Picture generated by wxSVG v0100 </desc>\n";
    header += "<g style=\"fill:black; stroke:black; stroke-width:1\">\n";
    Write(header);
}

vnSVGFileDCImpl::~vnSVGFileDCImpl()
{
    if (output)
    {
        Write("</g> \n</svg> \n");
        Flush();
    }
}

void vnSVGFileDCImpl::Write(const std::string& text)
{
    if (!output)
    {
        ok = false;
        return;
    }
    // One system call per element would cost more than writing the element: the text is
    // gathered and handed to the stream in blocks.
    pending += text;
    if (pending.size() >= kWriteBlock)
        Flush();
}

void vnSVGFileDCImpl::Flush()
{
    if (!output)
        return;
    if (!pending.empty() && output->IsOk())
        output->Write(pending.data(), pending.size());
    pending.clear();
    ok = output->IsOk();
}

void vnSVGFileDCImpl::NewGraphics()
{
    std::string text = "</g>\n";
    const int brushStyle = m_brush.GetStyle();
    if (IsHatch(brushStyle))
    {
        const int n = ++patternCount;
        text += Format("<pattern id=\"Pattern_%d\" ", n);
        text += "patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"8\" height=\"8\">\n";
        text += " <g style=\"fill:none; " + SvgPenStyle(m_brush.GetColour(), wxPENSTYLE_SOLID);
        for (const HatchTile& tile : kHatchTiles)
            if (tile.style == brushStyle)
                text += std::string(tile.closing) + tile.paths;
        text += " </g>\n</pattern>\n<g style=\"";
        text += Format("\nfill:url(#Pattern_%d); ", n);
    }
    else
        text += "<g style=\"";
    text += SvgBrushStyle(m_brush.GetColour(), brushStyle);

    if (m_pen.GetStyle() == wxPENSTYLE_USER_DASH)
    {
        double opacity = 1;
        text += "stroke:" + SvgColour(m_pen.GetColour(), opacity) + "; ";
        text += "stroke-opacity:" + SvgNumber(opacity) + "; ";
        text += "stroke-dasharray:";
        wxDash* dashes = nullptr;
        const int count = m_pen.GetDashes(&dashes);
        for (int i = 0; i < count && dashes; ++i)
            text += (i ? "," : "") + Format("%d", m_pen.GetWidth() * static_cast<signed char>(dashes[i]));
        text += "; ";
    }
    else
        text += SvgPenStyle(m_pen.GetColour(), m_pen.GetStyle());

    switch (m_pen.GetCap())
    {
    case wxCAP_PROJECTING:
        text += "stroke-linecap:square; ";
        break;
    case wxCAP_BUTT:
        text += "stroke-linecap:butt; ";
        break;
    default:
        text += "stroke-linecap:round; ";
    }
    switch (m_pen.GetJoin())
    {
    case wxJOIN_BEVEL:
        text += "stroke-linejoin:bevel; ";
        break;
    case wxJOIN_MITER:
        text += "stroke-linejoin:miter; ";
        break;
    default:
        text += "stroke-linejoin:round; ";
    }
    text += Format("stroke-width:%d\" \n   transform=\"translate(%s %s) scale(%s %s)\"", m_pen.GetWidth(),
                   SvgNumber(m_deviceOriginX + m_logicalOriginX).c_str(),
                   SvgNumber(m_deviceOriginY + m_logicalOriginY).c_str(), SvgNumber(m_scaleX).c_str(),
                   SvgNumber(m_scaleY).c_str());
    if (clipId > 0)
        text += Format(" clip-path=\"url(#clip%d)\"", clipId);
    text += ">";
    text += "\n";
    Write(text);
    graphicsChanged = false;
}

void vnSVGFileDCImpl::DoGetSize(int* w, int* h) const
{
    if (w)
        *w = width;
    if (h)
        *h = height;
}

void vnSVGFileDCImpl::DoGetSizeMM(int* w, int* h) const
{
    if (w)
        *w = RoundHalfAway(width / m_mm_to_pix_x);
    if (h)
        *h = RoundHalfAway(height / m_mm_to_pix_y);
}

wxSize vnSVGFileDCImpl::GetPPI() const
{
    return wxSize(RoundHalfAway(dpi), RoundHalfAway(dpi));
}

void vnSVGFileDCImpl::SetFont(const wxFont& font)
{
    if (font.IsOk())
        m_font = font;
}

void vnSVGFileDCImpl::SetPen(const wxPen& pen)
{
    if (!pen.IsOk())
        return;
    m_pen = pen;
    graphicsChanged = true;
}

void vnSVGFileDCImpl::SetBrush(const wxBrush& brush)
{
    if (!brush.IsOk())
        return;
    m_brush = brush;
    graphicsChanged = true;
}

void vnSVGFileDCImpl::SetBackground(const wxBrush& brush)
{
    if (brush.IsOk())
        m_backgroundBrush = brush;
}

wxScreenDC& vnSVGFileDCImpl::Screen() const
{
    if (!screen)
        screen = std::make_unique<wxScreenDC>();
    return *screen;
}

wxCoord vnSVGFileDCImpl::GetCharHeight() const
{
    Screen().SetFont(m_font);
    return Screen().GetCharHeight();
}

wxCoord vnSVGFileDCImpl::GetCharWidth() const
{
    Screen().SetFont(m_font);
    return Screen().GetCharWidth();
}

void vnSVGFileDCImpl::DoGetTextExtent(const wxString& text, wxCoord* x, wxCoord* y, wxCoord* descent,
                                      wxCoord* externalLeading, const wxFont* font) const
{
    Screen().SetFont(font && font->IsOk() ? *font : m_font);
    Screen().GetTextExtent(text, x, y, descent, externalLeading);
}

bool vnSVGFileDCImpl::DoGetPixel(wxCoord, wxCoord, wxColour*) const
{
    return false;
}

void vnSVGFileDCImpl::DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h)
{
    // Keeps the clipping box that GetClippingBox answers: the new rectangle cut to the old.
    wxDCImpl::DoSetClippingRegion(x, y, w, h);
    Normalise(x, y, w, h);
    wxRect rect(x, y, w, h);
    if (clipId > 0)
    {
        rect = rect.Intersect(clipRect);
        rect.width = std::max(0, rect.width);
        rect.height = std::max(0, rect.height);
    }
    clipRect = rect;
    clipId = ++clipCount;
    if (ok)
        Write(Format("<clipPath id=\"clip%d\"><rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" /></clipPath>\n", clipId,
                     rect.x, rect.y, rect.width, rect.height));
    graphicsChanged = true;
}

void vnSVGFileDCImpl::DestroyClippingRegion()
{
    wxDCImpl::DestroyClippingRegion();
    if (clipId > 0)
        graphicsChanged = true;
    clipId = 0;
}

void vnSVGFileDCImpl::DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2)
{
    CheckGraphics();
    if (ok)
        Write(Format("<path d=\"M%d %d L%d %d\" /> \n", x1, y1, x2, y2));
    CalcBoundingBox(x1, y1);
    CalcBoundingBox(x2, y2);
}

void vnSVGFileDCImpl::DoDrawLines(int n, const wxPoint points[], wxCoord dx, wxCoord dy)
{
    for (int i = 1; i < n; ++i)
        DoDrawLine(points[i - 1].x + dx, points[i - 1].y + dy, points[i].x + dx, points[i].y + dy);
}

void vnSVGFileDCImpl::DoDrawPoint(wxCoord x, wxCoord y)
{
    CheckGraphics();
    Write("<g style = \"stroke-linecap:round;\" > \n");
    DoDrawLine(x, y, x, y);
    Write("</g>");
}

void vnSVGFileDCImpl::DoDrawRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h)
{
    DoDrawRoundedRectangle(x, y, w, h, 0);
}

void vnSVGFileDCImpl::DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double radius)
{
    CheckGraphics();
    Normalise(x, y, w, h);
    Write(Format(" <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" rx=\"%s\" ", x, y, w, h,
                 SvgNumber(radius).c_str()) +
          " /> \n");
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

void vnSVGFileDCImpl::DoDrawEllipse(wxCoord x, wxCoord y, wxCoord w, wxCoord h)
{
    CheckGraphics();
    Normalise(x, y, w, h);
    Write(Format("<ellipse cx=\"%d\" cy=\"%d\" rx=\"%d\" ry=\"%d\" ", x + w / 2, y + h / 2, w / 2, h / 2) +
          " /> \n");
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

void vnSVGFileDCImpl::DoDrawPolygon(int n, const wxPoint points[], wxCoord dx, wxCoord dy,
                                    wxPolygonFillMode fillRule)
{
    CheckGraphics();
    std::string text = "<polygon style=\"";
    text += fillRule == wxODDEVEN_RULE ? "fill-rule:evenodd; " : "fill-rule:nonzero; ";
    text += "\" \npoints=\"";
    for (int i = 0; i < n; ++i)
    {
        text += Format("%d,%d\n", points[i].x + dx, points[i].y + dy);
        CalcBoundingBox(points[i].x + dx, points[i].y + dy);
    }
    text += "\" /> \n";
    Write(text);
}

void vnSVGFileDCImpl::DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc)
{
    if (x1 == x2 && y1 == y2)
    {
        // An arc from a point back to itself: the toolkit draws the whole circle, which one
        // path arc cannot.
        const double r = std::hypot(double(x1) - xc, double(y1) - yc);
        const int ri = static_cast<int>(std::lround(r));
        DoDrawEllipse(xc - ri, yc - ri, 2 * ri, 2 * ri);
        return;
    }
    CheckGraphics();
    // Doubles, so that far-off coordinates cannot overflow the squares.
    const double r1 = std::hypot(double(x1) - xc, double(y1) - yc);
    const double r2 = std::hypot(double(x2) - xc, double(y2) - yc);
    if (std::abs(r2 - r1) > 3)
        Write("<!--- wxSVGFileDC::DoDrawArc Error in getting radii of circle --> \n");

    constexpr double pi = std::numbers::pi;
    double theta1 = std::atan2(double(yc) - y1, double(x1) - xc);
    double theta2 = std::atan2(double(yc) - y2, double(x2) - xc);
    if (theta1 < 0)
        theta1 += 2 * pi;
    if (theta2 < 0)
        theta2 += 2 * pi;
    if (theta2 < theta1)
        theta2 += 2 * pi;
    const int large = std::abs(theta2 - theta1) > pi ? 1 : 0;
    if (ok)
        Write(Format("<path d=\"M%d %d A%s %s 0.0 %d %d %d %d ", x1, y1, SvgNumber(r1).c_str(),
                     SvgNumber(r2).c_str(), large, 0, x2, y2) +
              " \" /> \n");
    CalcBoundingBox(x1, y1);
    CalcBoundingBox(x2, y2);
}

void vnSVGFileDCImpl::DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double start, double end)
{
    CheckGraphics();
    const int rx = w / 2, ry = h / 2;
    const int xc = x + rx, yc = y + ry;
    constexpr double toRadians = std::numbers::pi / 180;
    const double xs = xc + rx * std::cos(start * toRadians), ys = yc - ry * std::sin(start * toRadians);
    const double xe = xc + rx * std::cos(end * toRadians), ye = yc - ry * std::sin(end * toRadians);
    // The toolkit's arc runs counter-clockwise on screen from start to end: in the file's
    // y-down coordinates that is the negative-angle direction (sweep 0), and it is the
    // large arc when it spans more than half a turn.
    double span = std::fmod(end - start, 360.0);
    if (span < 0)
        span += 360;
    if (span == 0)
    {
        // Equal angles, or a whole turn: the toolkit draws the whole ellipse.
        DoDrawEllipse(x, y, w, h);
        return;
    }
    const int large = span > 180 ? 1 : 0;
    const int sweep = 0;
    const std::string arc =
        Format("M%d %d A%d %d 0.0 %d %d  %d %d", int(xs), int(ys), rx, ry, large, sweep, int(xe), int(ye));
    // As on the screen: the brush fills the slice, the pen draws the arc alone, never the
    // slice's two radii.
    if (ok && m_brush.IsOk() && m_brush.GetStyle() != wxBRUSHSTYLE_TRANSPARENT)
        Write("<path d=\"" + arc + Format(" L %d %d z", xc, yc) + "\" style=\"stroke:none\" /> \n");
    if (ok)
        Write("<path d=\"" + arc + "\" style=\"fill:none\" /> \n");
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

void vnSVGFileDCImpl::DoDrawText(const wxString& text, wxCoord x, wxCoord y)
{
    DoDrawRotatedText(text, x, y, 0);
}

void vnSVGFileDCImpl::DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle)
{
    CheckGraphics();
    wxCoord w = 0, h = 0, descent = 0;
    DoGetTextExtent(text, &w, &h, &descent);

    const double a = angle * std::numbers::pi / 180;
    const double sinA = std::sin(a), cosA = std::cos(a);
    // The box's corners before the baseline shift, for the bounding box.
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + int(w * cosA), y - int(w * sinA));
    CalcBoundingBox(x + int(h * sinA), y + int(h * cosA));
    CalcBoundingBox(x + int(w * cosA + h * sinA), y + int(h * cosA - w * sinA));
    // SVG sets text on its baseline, which the screen puts the ascent (the height less the
    // descent) below the top-left corner.
    x += int((h - descent) * sinA);
    y += int((h - descent) * cosA);

    const std::string rotation = Format("rotate( %s %d %d )  ", SvgNumber(-angle).c_str(), x, y);
    if (m_backgroundMode == wxBRUSHSTYLE_SOLID)
        Write(Format(" <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" ", x, y + descent - h, w, h) + "style=\"" +
              SvgBrushStyle(m_textBackgroundColour, wxBRUSHSTYLE_SOLID) + "stroke-width:1; " +
              SvgPenStyle(m_textBackgroundColour, wxPENSTYLE_SOLID) + "\" transform=\"" + rotation + "\" />\n");

    std::string element = Format(" <text x=\"%d\" y=\"%d\" ", x, y);
    const wxString face = m_font.GetFaceName();
    if (!face.empty())
        element += "style=\"font-family:" + CssFontFamily(face) + "; ";
    else
        element += "style=\" ";
    element += std::string("font-weight:") + WeightWord(m_font.GetNumericWeight()) + "; ";
    element += std::string("font-style:") + StyleWord(m_font.GetStyle()) + "; ";
    if (m_font.GetUnderlined())
        element += "text-decoration:underline; ";
    element += Format("font-size:%dpt; ", m_font.GetPointSize());
    element += SvgBrushStyle(m_textForegroundColour, wxBRUSHSTYLE_SOLID);
    element += SvgPenStyle(m_textForegroundColour, wxPENSTYLE_SOLID);
    element += "stroke-width:0;\"  transform=\"" + rotation + "\" >";
    element += SvgEscape(text, false);
    element += "</text> \n";
    if (ok)
        Write(element);
}

bool vnSVGFileDCImpl::WriteBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y)
{
    CheckGraphics();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // Encoded in memory: a picture export must leave nothing behind in the temporary folder.
    wxMemoryOutputStream png;
    bool saved = false;
    if (bitmap.IsOk())
    {
        const wxImage image = bitmap.ConvertToImage();
        saved = image.IsOk() && image.SaveFile(png, wxBITMAP_TYPE_PNG);
    }
    bool written = false;
    if (ok && saved)
    {
        const wxStreamBuffer* buffer = png.GetOutputStreamBuffer();
        const wxString base64 = wxBase64Encode(buffer->GetBufferStart(), png.GetLength());
        Write(Format(" <image x=\"%d\" y=\"%d\" width=\"%dpx\" height=\"%dpx\" ", x, y, bitmap.GetWidth(),
                     bitmap.GetHeight()) +
              " xlink:href=\"data:image/png;base64," + base64.ToStdString() + "\"> \n" +
              "<title>Image from wxSVG</title>  </image>\n");
        written = ok;
        CalcBoundingBox(x, y);
        CalcBoundingBox(x + bitmap.GetWidth(), y + bitmap.GetHeight());
    }
    ok = output && output->IsOk() && saved;
    return written;
}

void vnSVGFileDCImpl::DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool)
{
    WriteBitmap(bitmap, x, y);
}

void vnSVGFileDCImpl::DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y)
{
    if (!icon.IsOk())
        return;
    wxBitmap bitmap(icon.GetWidth(), icon.GetHeight());
    {
        wxMemoryDC memory(bitmap);
        memory.DrawIcon(icon, 0, 0);
    }
    WriteBitmap(bitmap, x, y);
}

bool vnSVGFileDCImpl::DoBlit(wxCoord xdest, wxCoord ydest, wxCoord w, wxCoord h, wxDC* source, wxCoord xsrc,
                             wxCoord ysrc, wxRasterOperationMode rop, bool useMask, wxCoord, wxCoord)
{
    if (rop != wxCOPY || useMask || !source || w <= 0 || h <= 0)
        return false;
    wxBitmap bitmap(w, h);
    {
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, w, h, source, xsrc, ysrc);
    }
    return WriteBitmap(bitmap, xdest, ydest);
}

vnSVGFileDC::vnSVGFileDC(const wxString& fileName, int width, int height, double dpi)
    : wxDC(new vnSVGFileDCImpl(this, fileName, width, height, dpi))
{
}
