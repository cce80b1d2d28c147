#include "ui/testing/LoggingDC.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/font.h>
#include <wx/icon.h>
#include <wx/pen.h>
#include <wx/region.h>

#include <stdexcept>

namespace
{
constexpr int kCharWidth = 7;
constexpr int kCharHeight = 13;
constexpr int kDescent = 3;

wxString Colour(const wxColour& colour)
{
    return colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX) : wxString("none");
}

class LoggingDCImpl : public wxDCImpl
{
public:
    LoggingDCImpl(wxDC* owner, const wxSize& pixelsPerInch) : wxDCImpl(owner), ppi(pixelsPerInch) { m_ok = true; }

    std::vector<wxString> calls;
    bool logging = true;
    wxSize ppi;
    int charWidth = kCharWidth;
    // A logged call starting with it throws; empty, none does.
    wxString throwOn;

    bool CanDrawBitmap() const override { return true; }
    bool CanGetTextExtent() const override { return true; }
    void DoGetSize(int* width, int* height) const override
    {
        if (width)
            *width = 1000;
        if (height)
            *height = 1000;
    }
    void DoGetSizeMM(int* width, int* height) const override
    {
        if (width)
            *width = 265;
        if (height)
            *height = 265;
    }
    int GetDepth() const override { return 24; }
    wxSize GetPPI() const override { return ppi; }

    bool StartDoc(const wxString& message) override
    {
        LogFormatted("StartDoc(%s)", message);
        return true;
    }
    void EndDoc() override { Log("EndDoc()"); }
    void StartPage() override { Log("StartPage()"); }
    void EndPage() override { Log("EndPage()"); }

    void SetFont(const wxFont& font) override
    {
        m_font = font;
        LogFormatted("SetFont(%d)", font.IsOk() ? font.GetPointSize() : -1);
    }
    void SetPen(const wxPen& pen) override
    {
        m_pen = pen;
        if (!logging)
            return;
        if (pen.IsOk())
            LogFormatted("SetPen(%s, %d, %d)", Colour(pen.GetColour()), pen.GetWidth(),
                                 static_cast<int>(pen.GetStyle()));
        else
            Log("SetPen(null)");
    }
    void SetBrush(const wxBrush& brush) override
    {
        m_brush = brush;
        if (!logging)
            return;
        if (brush.IsOk())
            LogFormatted("SetBrush(%s, %d)", Colour(brush.GetColour()), static_cast<int>(brush.GetStyle()));
        else
            Log("SetBrush(null)");
    }
    void SetBackground(const wxBrush& brush) override
    {
        m_backgroundBrush = brush;
        Log("SetBackground()");
    }
    void SetBackgroundMode(int mode) override
    {
        m_backgroundMode = mode;
        LogFormatted("SetBackgroundMode(%d)", mode);
    }
    void SetPalette(const wxPalette&) override { Log("SetPalette()"); }
    void SetTextForeground(const wxColour& colour) override
    {
        wxDCImpl::SetTextForeground(colour);
        LogFormatted("SetTextForeground(%s)", Colour(colour));
    }
    void SetTextBackground(const wxColour& colour) override
    {
        wxDCImpl::SetTextBackground(colour);
        LogFormatted("SetTextBackground(%s)", Colour(colour));
    }
    void SetLogicalFunction(wxRasterOperationMode function) override
    {
        m_logicalFunction = function;
        LogFormatted("SetLogicalFunction(%d)", static_cast<int>(function));
    }
    void SetMapMode(wxMappingMode mode) override
    {
        wxDCImpl::SetMapMode(mode);
        LogFormatted("SetMapMode(%d)", static_cast<int>(mode));
    }
    void SetUserScale(double x, double y) override
    {
        wxDCImpl::SetUserScale(x, y);
        LogFormatted("SetUserScale(%g, %g)", x, y);
    }
    void SetLogicalScale(double x, double y) override
    {
        wxDCImpl::SetLogicalScale(x, y);
        LogFormatted("SetLogicalScale(%g, %g)", x, y);
    }
    void SetLogicalOrigin(wxCoord x, wxCoord y) override
    {
        wxDCImpl::SetLogicalOrigin(x, y);
        LogFormatted("SetLogicalOrigin(%d, %d)", x, y);
    }
    void SetDeviceOrigin(wxCoord x, wxCoord y) override
    {
        wxDCImpl::SetDeviceOrigin(x, y);
        LogFormatted("SetDeviceOrigin(%d, %d)", x, y);
    }
    void SetAxisOrientation(bool xLeftRight, bool yBottomUp) override
    {
        wxDCImpl::SetAxisOrientation(xLeftRight, yBottomUp);
        LogFormatted("SetAxisOrientation(%d, %d)", xLeftRight, yBottomUp);
    }

    wxCoord GetCharHeight() const override { return kCharHeight; }
    wxCoord GetCharWidth() const override { return charWidth; }
    void DoGetTextExtent(const wxString& text, wxCoord* x, wxCoord* y, wxCoord* descent, wxCoord* externalLeading,
                         const wxFont*) const override
    {
        if (x)
            *x = charWidth * static_cast<wxCoord>(text.length());
        if (y)
            *y = kCharHeight;
        if (descent)
            *descent = kDescent;
        if (externalLeading)
            *externalLeading = 0;
    }

    void Clear() override { Log("Clear()"); }
    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override
    {
        wxDCImpl::DoSetClippingRegion(x, y, w, h);
        LogFormatted("SetClippingRegion(%d, %d, %d, %d)", x, y, w, h);
    }
    void DoSetDeviceClippingRegion(const wxRegion& region) override
    {
        const wxRect box = region.GetBox();
        LogFormatted("SetDeviceClippingRegion(%d, %d, %d, %d)", box.x, box.y, box.width, box.height);
    }
    void DestroyClippingRegion() override
    {
        wxDCImpl::DestroyClippingRegion();
        Log("DestroyClippingRegion()");
    }

    bool DoFloodFill(wxCoord x, wxCoord y, const wxColour&, wxFloodFillStyle) override
    {
        LogFormatted("FloodFill(%d, %d)", x, y);
        return true;
    }
    bool DoGetPixel(wxCoord, wxCoord, wxColour*) const override { return false; }
    void DoDrawPoint(wxCoord x, wxCoord y) override { LogFormatted("DrawPoint(%d, %d)", x, y); }
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override
    {
        LogFormatted("DrawLine(%d, %d, %d, %d)", x1, y1, x2, y2);
    }
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override
    {
        LogFormatted("DrawArc(%d, %d, %d, %d, %d, %d)", x1, y1, x2, y2, xc, yc);
    }
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea) override
    {
        LogFormatted("DrawEllipticArc(%d, %d, %d, %d, %g, %g)", x, y, w, h, sa, ea);
    }
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override
    {
        LogFormatted("DrawRectangle(%d, %d, %d, %d)", x, y, width, height);
    }
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height, double radius) override
    {
        LogFormatted("DrawRoundedRectangle(%d, %d, %d, %d, %g)", x, y, width, height, radius);
    }
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override
    {
        LogFormatted("DrawEllipse(%d, %d, %d, %d)", x, y, width, height);
    }
    void DoCrossHair(wxCoord x, wxCoord y) override { LogFormatted("CrossHair(%d, %d)", x, y); }
    void DoDrawIcon(const wxIcon&, wxCoord x, wxCoord y) override { LogFormatted("DrawIcon(%d, %d)", x, y); }
    void DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask) override
    {
        LogFormatted("DrawBitmap(%d, %d, %d, %d, %d)", x, y, bitmap.IsOk() ? bitmap.GetWidth() : 0,
                             bitmap.IsOk() ? bitmap.GetHeight() : 0, useMask);
    }
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override
    {
        LogFormatted("DrawText(%s, %d, %d)", text, x, y);
    }
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override
    {
        LogFormatted("DrawRotatedText(%s, %d, %d, %g)", text, x, y, angle);
    }
    bool DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC*, wxCoord xsrc, wxCoord ysrc,
                wxRasterOperationMode rop, bool useMask, wxCoord, wxCoord) override
    {
        LogFormatted("Blit(%d, %d, %d, %d, %d, %d, %d, %d)", xdest, ydest, width, height, xsrc, ysrc,
                             static_cast<int>(rop), useMask);
        return true;
    }
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override
    {
        if (logging) // the point list is formatted before LogFormatted could skip it
            LogFormatted("DrawLines(%s, %d, %d)", Points(n, points), xoffset, yoffset);
    }
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fillStyle) override
    {
        if (logging)
            LogFormatted("DrawPolygon(%s, %d, %d, %d)", Points(n, points), xoffset, yoffset,
                         static_cast<int>(fillStyle));
    }

private:
    void Log(const wxString& call)
    {
        if (logging)
            Keep(call);
    }
    // Formats only while logging: benchmarks draw through this DC with the log off.
    template <class... Args>
    void LogFormatted(const wxString& format, Args... args)
    {
        if (logging)
            Keep(wxString::Format(format, args...));
    }
    void Keep(const wxString& call)
    {
        calls.push_back(call);
        if (!throwOn.empty() && call.StartsWith(throwOn))
            throw std::runtime_error(("drawing failed at " + call).utf8_string());
    }

    static wxString Points(int n, const wxPoint points[])
    {
        wxString text = "[";
        for (int i = 0; i < n; ++i)
            text += wxString::Format(i ? " %d %d" : "%d %d", points[i].x, points[i].y);
        return text + "]";
    }
};

LoggingDCImpl& ImplOf(wxDC& dc)
{
    return *static_cast<LoggingDCImpl*>(dc.GetImpl());
}

const LoggingDCImpl& ImplOf(const wxDC& dc)
{
    return *static_cast<const LoggingDCImpl*>(dc.GetImpl());
}
} // namespace

LoggingDC::LoggingDC() : LoggingDC(wxSize(96, 96)) {}

LoggingDC::LoggingDC(const wxSize& pixelsPerInch) : wxDC(new LoggingDCImpl(this, pixelsPerInch)) {}

const std::vector<wxString>& LoggingDC::Calls() const
{
    return ImplOf(*this).calls;
}

std::vector<wxString> LoggingDC::CallsStartingWith(const wxString& prefix) const
{
    std::vector<wxString> matching;
    for (const wxString& call : Calls())
        if (call.StartsWith(prefix))
            matching.push_back(call);
    return matching;
}

void LoggingDC::ClearCalls()
{
    ImplOf(*this).calls.clear();
}

void LoggingDC::SetCharWidth(int width)
{
    ImplOf(*this).charWidth = width;
}

void LoggingDC::SetLogging(bool on)
{
    ImplOf(*this).logging = on;
}

void LoggingDC::ThrowOn(const wxString& prefix)
{
    ImplOf(*this).throwOn = prefix;
}
