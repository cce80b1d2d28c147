#pragma once

// A device context that writes what is drawn on it as an SVG 1.0 file: the picture export
// draws the figure with the ordinary drawing code (vnDC over this DC) and the file is
// complete when the DC is destroyed.
//
// How the file is shaped: a header opens the first group; every pen or brush change makes
// the next drawing close the open group and open a new one that carries the whole stroke
// and fill style, so groups are flat siblings and the elements carry geometry only. Colours
// keep their alpha as opacity, hatch brushes become 8 x 8 pattern tiles written right before
// the group that fills with them, user dashes become dash arrays scaled by the pen width,
// and bitmaps are embedded as base64 PNG data encoded in memory (nothing is left on disk).
// Coordinates are written as given (logical units); the group's transform carries the DC's
// origin and scale. The text is specified to the character: readers and tests compare it.
//
// Trust: texts, font names and the file name come from documents and the user. Whatever they
// hold, the file stays well-formed XML: "&", "<", ">" (and '"' inside attributes) are written
// as entities, and characters that XML 1.0 cannot carry at all (control characters other
// than tab, line feed and carriage return, surrogates, U+FFFE and U+FFFF) are left out.
//
// Failure: a file that cannot be created leaves IsOk false and nothing is written, not even
// on destruction. A stream error later (seen when a 64 KiB block of text is handed to the
// stream) makes IsOk false; the line, arc, text and image operations then write nothing.
//
// Text is measured on a screen DC, so a display is needed. Main thread only.

#include <wx/dc.h>

#include <memory>
#include <string>

class wxFileOutputStream;
class wxScreenDC;

class vnSVGFileDCImpl : public wxDCImpl
{
public:
    vnSVGFileDCImpl(wxDC* owner, const wxString& fileName, int width, int height, double dpi);
    ~vnSVGFileDCImpl() override;

    bool IsOk() const override { return ok; }
    bool CanDrawBitmap() const override { return true; }
    bool CanGetTextExtent() const override { return true; }
    // Unknown for a vector file.
    int GetDepth() const override { return -1; }
    void DoGetSize(int* w, int* h) const override;
    void DoGetSizeMM(int* w, int* h) const override;
    wxSize GetPPI() const override;

    // An invalid font, pen or brush is ignored: the DC keeps the one it has.
    void SetFont(const wxFont& font) override;
    void SetPen(const wxPen& pen) override;
    void SetBrush(const wxBrush& brush) override;
    void SetBackground(const wxBrush& brush) override;
    void SetBackgroundMode(int mode) override { m_backgroundMode = mode; }
    void SetPalette(const wxPalette&) override {}
    void SetLogicalFunction(wxRasterOperationMode function) override { m_logicalFunction = function; }

    wxCoord GetCharHeight() const override;
    wxCoord GetCharWidth() const override;
    void DoGetTextExtent(const wxString& text, wxCoord* x, wxCoord* y, wxCoord* descent = nullptr,
                         wxCoord* externalLeading = nullptr, const wxFont* font = nullptr) const override;

    // A file has no pixels to read back or clear. A clipping rectangle becomes a clip path
    // that every group drawn while it holds refers to.
    bool DoGetPixel(wxCoord x, wxCoord y, wxColour* colour) const override;
    void Clear() override {}
    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override;
    void DestroyClippingRegion() override;
    void DoSetDeviceClippingRegion(const wxRegion&) override {}
    bool DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) override { return false; }
    void DoCrossHair(wxCoord, wxCoord) override {}

    void DoDrawPoint(wxCoord x, wxCoord y) override;
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override;
    void DoDrawLines(int n, const wxPoint points[], wxCoord dx, wxCoord dy) override;
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override;
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double radius) override;
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override;
    // Counter-clockwise on screen from the start point to the end point; the whole circle
    // when the two points coincide.
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override;
    // Counter-clockwise on screen from start to end (degrees), as the toolkit draws it: the
    // slice filled with the brush, only the arc stroked with the pen; equal angles (or a
    // whole turn) give the whole ellipse.
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double start, double end) override;
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord dx, wxCoord dy,
                       wxPolygonFillMode fillRule = wxODDEVEN_RULE) override;
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override;
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override;
    // The mask flag is ignored: the PNG carries the bitmap's transparency.
    void DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask = false) override;
    void DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y) override;
    // Only a plain copy without a mask: the source area is embedded as an image. Answers
    // whether it was written.
    bool DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source, wxCoord xsrc,
                wxCoord ysrc, wxRasterOperationMode rop = wxCOPY, bool useMask = false,
                wxCoord xsrcMask = wxDefaultCoord, wxCoord ysrcMask = wxDefaultCoord) override;

private:
    // Writes the UTF-8 text, through a block buffer; ok follows the stream as of the last
    // block handed to it (false without a stream).
    void Write(const std::string& text);
    void Flush() override;
    static constexpr std::size_t kWriteBlock = 1 << 16;
    // Closes the open group and opens one with the current pen and brush.
    void NewGraphics();
    void CheckGraphics()
    {
        if (graphicsChanged)
            NewGraphics();
    }
    // The image element; answers whether it was written.
    bool WriteBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y);

    wxString fileName;
    std::unique_ptr<wxFileOutputStream> output;
    std::string pending;
    bool ok = false;
    bool graphicsChanged = true;
    int patternCount = 0;
    int clipCount = 0;
    // The clip path the groups refer to; 0 while nothing is clipped.
    int clipId = 0;
    wxRect clipRect;
    int width = 0;
    int height = 0;
    double dpi = 72;
    // Measures text; made on first use.
    mutable std::unique_ptr<wxScreenDC> screen;
    wxScreenDC& Screen() const;
};

// The export's front class: a DC that owns a vnSVGFileDCImpl writing the file.
class vnSVGFileDC : public wxDC
{
public:
    vnSVGFileDC(const wxString& fileName, int width = 320, int height = 240, double dpi = 72);
};

// The formatting the file is made of (UTF-8 texts), shared with the tests.
namespace vnSvg
{
// "%.2f" with a full stop, whatever the process locale.
std::string SvgNumber(double value);
// "#RRGGBB"; opacity = alpha / 255, exactly 1 for an opaque colour.
std::string SvgColour(const wxColour& colour, double& opacity);
std::string SvgPenStyle(const wxColour& colour, int style);
std::string SvgBrushStyle(const wxColour& colour, int style);
// The text's UTF-8 with "&", "<" and ">" (and '"' when quotes is set) as entities and the
// characters XML 1.0 cannot carry left out.
std::string SvgEscape(const wxString& text, bool quotes);
// A font face as the value of a style's font-family, escaped for XML: a name of plain words
// (ASCII letters, digits, "-" and "_", each word starting with a letter) as it is, any other
// as one quoted CSS string in which quotes, backslashes, controls and the punctuation that
// ends or starts a declaration (";", ":", "(", ")", braces, "/", "*", "@") are hexadecimal
// escapes. A face name is outside text: it comes from a document.
std::string CssFontFamily(const wxString& face);
} // namespace vnSvg
