#pragma once

// The device context the draw view exports Encapsulated PostScript through. The view draws on
// it exactly as on the screen; every toolkit drawing call becomes a fixed piece of PostScript
// text: a header, a prolog of procedures, state changes (colour, line width, dash, font) and
// one sequence per primitive. Lines end in a line feed. Every number is written without the
// process locale ("%f" as six decimals, "%.8f" as eight, always with a full stop).
//
// Coordinates: device units are PostScript points with y up. The writer applies the user and
// logical scales itself (DeviceX and its companions); the toolkit's stored scale stays 1, so
// the toolkit's own integer conversions apply origins and signs only, and line widths keep
// their logical values whatever the user scale. Text is measured and set in the logical units
// of the drawing: a font of s points spans s times the text units per point (1 unless the
// drawing's logical unit is a screen pixel, SetTextUnitsPerPoint) and is set at that size
// under the user and logical scales, so that every glyph advances by what the font's metrics
// give at the size it is shown.
//
// Colour: pen, brush and text share one cache of the colour last written; a colour equal to it
// writes nothing. Text always writes its colour.
//
// Text is written as ISO-8859-1: a character outside it prints and measures as "?". Greek
// letters and a few mathematical signs go out in the Symbol font (SymbolFontMap). Widths come
// from font metric (AFM) files ("Helv.afm" and its companions, "Symbol.afm"), read through a
// wxFontMetricLoader: the "afm" folder beside the executable, else in the installed data
// folder. The metric files are outside bytes: damaged lines are skipped, lines are cut at 255
// characters, codes outside 0-255 are ignored; without a file every character is half the
// point size wide. With a text outliner (SetTextOutliner) none of this applies: text of any
// character is measured through the outliner and written as its filled glyph outlines.
//
// The title StartDoc writes into the header is outside text (a document's or a file's name): it
// becomes one comment line of printable ISO-8859-1 characters, cut at 255 bytes with its key.
// Only a second line of the draw view's form, "%%BoundingBox: " and four integers, is kept as
// the header's bounding box.
//
// The metric tables are process-wide (the Symbol file is read once per process, a text font
// again whenever its family, size, style or weight change) and, like every DC, main thread only.

#include <wx/cmndata.h>
#include <wx/dc.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Opens the named metric files ("Helv.afm", "Symbol.afm").
class wxFontMetricLoader
{
public:
    virtual ~wxFontMetricLoader() = default;
    // The file opened for reading, or null when it is missing; the caller closes it.
    virtual std::FILE* OpenMetricFile(const wxString& name) = 0;
};

// Metric files from one folder.
class wxFontMetricFolder : public wxFontMetricLoader
{
public:
    explicit wxFontMetricFolder(const wxString& folder) : folder_(folder) {}
    std::FILE* OpenMetricFile(const wxString& name) override;
    const wxString& GetFolder() const { return folder_; }

    // The program's folder: "afm" beside the executable when it exists, else "afm" in the
    // installed data folder.
    static wxString DefaultFolder();

private:
    wxString folder_;
};

// Text as the outlines of the font a screen shows it in, measured as the screen measures it.
// A PostScript reader has the base-35 fonts, whose widths are not the screen font's: a figure
// laid out on the screen and written in them has every run short or long of where its
// neighbours stand. With an outliner the writer measures through it and fills each text's
// glyph outlines, so each run advances by the metrics of the glyphs actually written and
// stands where the screen and the SVG export have it, in any reader. Implemented above the
// toolkit, where the text engine is known.
class wxTextOutliner
{
public:
    virtual ~wxTextOutliner() = default;

    // One step of an outline; a curve's three points are its two controls and its end.
    struct Step
    {
        enum Kind
        {
            move,
            line,
            curve,
            close
        } kind = move;
        double x[3] = {0, 0, 0};
        double y[3] = {0, 0, 0};
    };

    // The text's extent in the font, in logical units of which a point of text spans
    // unitsPerPoint: its width, its line height and the part of the height below the
    // baseline. False when it cannot measure (the writer then measures itself).
    virtual bool Measure(const wxFont& font, const wxString& text, double unitsPerPoint, int& width, int& height,
                         int& descent) = 0;
    // The glyphs' outlines of the text laid out with its top-left corner at the origin, y
    // down, in the same units; empty when there is nothing to fill.
    virtual std::vector<Step> Outline(const wxFont& font, const wxString& text, double unitsPerPoint) = 0;
};

class wxPostScriptDCImplEx : public wxDCImpl
{
public:
    // Widths in thousandths of the point size, per code; kUndefinedWidth where none is known.
    using WidthTable = std::array<std::int32_t, 256>;
    static constexpr std::int32_t kUndefinedWidth = INT32_MIN;

    explicit wxPostScriptDCImplEx(wxDC* owner);
    wxPostScriptDCImplEx(wxDC* owner, const wxPrintData& data);
    ~wxPostScriptDCImplEx() override;

    const wxPrintData& GetPrintData() const { return printData_; }

    // The logical units a point of text spans: the screen's pixels per point when the view
    // draws in screen pixels; 1 (the default) when logical units are points. Values that are
    // not positive and finite are not taken.
    void SetTextUnitsPerPoint(double units);
    double GetTextUnitsPerPoint() const { return textUnitsPerPoint_; }
    void SetPrintData(const wxPrintData& data) { printData_ = data; }
    // Text measured and drawn through the outliner (not owned; it outlives the writing), or
    // null (the default) for the named PostScript fonts and their metric files.
    void SetTextOutliner(wxTextOutliner* outliner) { outliner_ = outliner; }

    // Where the metric files come from; null restores the program's folder. The previous
    // loader is returned (not owned). A new loader drops every metric table read so far.
    static wxFontMetricLoader* SetFontMetricLoader(wxFontMetricLoader* loader);

    bool CanDrawBitmap() const override { return true; }
    bool CanGetTextExtent() const override { return true; }
    void DoGetSize(int* width, int* height) const override;
    void DoGetSizeMM(int* width, int* height) const override;
    int GetDepth() const override { return 24; }
    wxSize GetPPI() const override;

    bool StartDoc(const wxString& title) override;
    void EndDoc() override;
    void StartPage() override;
    void EndPage() override;

    void SetFont(const wxFont& font) override;
    void SetPen(const wxPen& pen) override;
    void SetBrush(const wxBrush& brush) override;
    void SetBackground(const wxBrush& brush) override;
    void SetBackgroundMode(int) override {}
    void SetPalette(const wxPalette&) override {}
    void SetLogicalFunction(wxRasterOperationMode) override {}
    void Clear() override {}

    wxCoord GetCharHeight() const override;
    wxCoord GetCharWidth() const override;
    void DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent = nullptr,
                         wxCoord* externalLeading = nullptr, const wxFont* font = nullptr) const override;
    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override;

    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoSetDeviceClippingRegion(const wxRegion&) override {}
    void DestroyClippingRegion() override;

    void SetDeviceOrigin(wxCoord x, wxCoord y) override;
    void DoGetDeviceOrigin(wxCoord* x, wxCoord* y) const override;
    // The stored scale stays 1: the writer applies user and logical scales itself.
    void ComputeScaleAndOrigin() override {}
    void SetAxisOrientation(bool xLeftRight, bool yBottomUp) override;

    bool DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) override { return false; }
    bool DoGetPixel(wxCoord, wxCoord, wxColour*) const override { return false; }
    void DoCrossHair(wxCoord, wxCoord) override {}

    void DoDrawPoint(wxCoord x, wxCoord y) override;
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override;
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override;
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double start, double end) override;
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height, double radius) override;
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override;
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fillStyle = wxODDEVEN_RULE) override;
    void DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y) override;
    void DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask = false) override;
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override;
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override;
    bool DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source, wxCoord xsrc,
                wxCoord ysrc, wxRasterOperationMode rop = wxCOPY, bool useMask = false, wxCoord xsrcMask = -1,
                wxCoord ysrcMask = -1) override;

    // Logical to device coordinates, applying user and logical scales; the argument is
    // truncated to an integer first.
    double DeviceX(double x) const;
    double DeviceY(double y) const;
    double DeviceXRel(double n) const;
    double DeviceYRel(double n) const;

    // The two ways of drawing a text: in the current font alone, or cut into runs of the
    // current font and of the Symbol font.
    void DrawPlainText(const wxString& text, wxCoord x, wxCoord y);
    void DrawTextWithSymbols(const wxString& text, wxCoord x, wxCoord y);

    // Reads the metric file of the font (or "Symbol.afm" when symbol is set) into widths, and
    // the descender and the underline metrics with it.
    void LoadFontMetrics(const wxFont& font, WidthTable& widths, bool symbol) const;

    // Queries of SymbolFontMap: the Symbol-font code of a character, 32 when it has none.
    static bool HasSymbolCharacters(const wxString& text);
    static bool IsSymbolCharacter(wxUniChar character);
    static unsigned char SymbolCode(wxUniChar character);

    // One argument of EmitFormatted: "%f" and "%.8f" take a double, "%d" an integer, "%s" a text.
    using Argument = std::variant<double, long long, std::string_view>;

    void Emit(std::string_view bytes);
    void EmitChar(char byte);
    // Writes the format with "%f", "%.8f", "%d", "%s" and "%%" replaced, numbers locale-free.
    void EmitFormatted(std::string_view format, std::initializer_list<Argument> arguments = {});

private:
    void Init();
    bool Writing() const { return IsOk() && file_ != nullptr; }
    // The colour rule shared by pen, brush and text.
    void EmitColour(const wxColour& colour);
    // "/Helvetica reencodeISO def" and the lines that select the current font.
    void EmitFontSelection();
    void EmitSymbolFontSelection();
    // The text between "(" and ")": escaped, ISO-8859-1, "?" for what it cannot hold; with
    // symbols, characters of SymbolFontMap as their Symbol codes.
    void EmitTextBytes(const wxString& text, bool symbols);
    // The text colour written and the text measured: the baseline's y and the text's width.
    wxCoord BeginText(const wxString& text, wxCoord y, wxCoord& width);
    // Underline and bounding box of a drawn text.
    void EndText(const wxString& text, wxCoord x, wxCoord y, wxCoord width);
    void EmitUnderline(wxCoord x, wxCoord y, wxCoord width, int pointSize);
    // The text filled as the outliner's outlines, turned by the angle (degrees, anticlockwise)
    // about its top-left corner.
    void DrawOutlinedText(const wxString& text, wxCoord x, wxCoord y, double angle);
    void ExtendBoxForText(const wxString& text, wxCoord x, wxCoord y, int pointSize);
    int PointSize() const;
    // The current font's size in logical units, and the same under the user and logical scales.
    double TextSize() const;
    double DeviceTextSize() const;
    double PageHeight() const;
    static void BuildSymbolMap();

    std::FILE* file_ = nullptr;
    unsigned char currentRed_ = 0;
    unsigned char currentGreen_ = 0;
    unsigned char currentBlue_ = 0;
    int pageNumber_ = 0;
    bool clipping_ = false;
    // After a "grestore" the written colour is not known until the next one is written.
    bool colourUnknown_ = false;
    mutable double underlinePosition_ = 0;
    mutable double underlineThickness_ = 0;
    wxPrintData printData_;
    wxPenStyle previousPenStyle_ = wxPENSTYLE_INVALID;
    double textUnitsPerPoint_ = 1.0;
    wxTextOutliner* outliner_ = nullptr;

    wxDECLARE_CLASS(wxPostScriptDCImplEx);
    wxDECLARE_NO_COPY_CLASS(wxPostScriptDCImplEx);
};

class wxPostScriptDCEx : public wxDC
{
public:
    wxPostScriptDCEx();
    explicit wxPostScriptDCEx(const wxPrintData& data);

    wxPostScriptDCImplEx* GetImplEx() const { return static_cast<wxPostScriptDCImplEx*>(m_pimpl); }

private:
    wxDECLARE_DYNAMIC_CLASS(wxPostScriptDCEx);
    wxDECLARE_NO_COPY_CLASS(wxPostScriptDCEx);
};
