// The EPS writer's document, state and primitives; text and font metrics are in
// wxPostScriptDCExText.cpp.

#include "ui/toolkit/wxPostScriptDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/generic/prntdlgg.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/paper.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

wxIMPLEMENT_CLASS(wxPostScriptDCImplEx, wxDCImpl);
wxIMPLEMENT_DYNAMIC_CLASS(wxPostScriptDCEx, wxDC);

namespace
{
// Paper sizes are multiplied, and printer scales divided, by this factor; nothing changes it.
constexpr float kScaleFactor = 1.0f;

// The procedures every file defines before its drawing.
constexpr const char* kProlog =
    "/conicto {\n"
    "  /conic_end_y exch def\n"
    "  /conic_end_x exch def\n"
    "  /conic_control_y exch def\n"
    "  /conic_control_x exch def\n"
    "  currentpoint\n"
    "  /conic_p0_y exch def\n"
    "  /conic_p0_x exch def\n"
    "  /conic_p1_x conic_p0_x conic_control_x conic_p0_x sub 2 3 div mul add def\n"
    "  /conic_p1_y conic_p0_y conic_control_y conic_p0_y sub 2 3 div mul add def\n"
    "  /conic_p2_x conic_p1_x conic_end_x conic_p0_x sub 1 3 div mul add def\n"
    "  /conic_p2_y conic_p1_y conic_end_y conic_p0_y sub 1 3 div mul add def\n"
    "  conic_p1_x conic_p1_y conic_p2_x conic_p2_y conic_end_x conic_end_y curveto\n"
    "} bind def\n"
    "/ellipsedict 8 dict def\n"
    "ellipsedict /mtrx matrix put\n"
    "/ellipse {\n"
    "  ellipsedict begin\n"
    "  /endangle exch def\n"
    "  /startangle exch def\n"
    "  /yrad exch def\n"
    "  /xrad exch def\n"
    "  /y exch def\n"
    "  /x exch def\n"
    "  /savematrix mtrx currentmatrix def\n"
    "  x y translate\n"
    "  xrad yrad scale\n"
    "  0 0 1 startangle endangle arc\n"
    "  savematrix setmatrix\n"
    "  end\n"
    "} def\n"
    "/ellipticarcdict 8 dict def\n"
    "ellipticarcdict /mtrx matrix put\n"
    "/ellipticarc {\n"
    "  ellipticarcdict begin\n"
    "  /do_fill exch def\n"
    "  /endangle exch def\n"
    "  /startangle exch def\n"
    "  /yrad exch def\n"
    "  /xrad exch def\n"
    "  /y exch def\n"
    "  /x exch def\n"
    "  /savematrix mtrx currentmatrix def\n"
    "  x y translate\n"
    "  xrad yrad scale\n"
    "  do_fill { 0 0 moveto } if\n"
    "  0 0 1 startangle endangle arc\n"
    "  savematrix setmatrix\n"
    "  do_fill { fill } { stroke } ifelse\n"
    "  end\n"
    "} def\n"
    // Interpreters without colour images print them in grey.
    "/colorimage where { pop } {\n"
    "  /colortogray {\n"
    "    /rgbdata exch store\n"
    "    rgbdata length 3 idiv\n"
    "    /npixels exch store\n"
    "    /rgbindx 0 store\n"
    "    0 1 npixels 1 sub {\n"
    "      grays exch\n"
    "      rgbdata rgbindx get 20 mul\n"
    "      rgbdata rgbindx 1 add get 32 mul\n"
    "      rgbdata rgbindx 2 add get 12 mul\n"
    "      add add 64 idiv\n"
    "      put\n"
    "      /rgbindx rgbindx 3 add store\n"
    "    } for\n"
    "    grays 0 npixels getinterval\n"
    "  } bind def\n"
    "  /mergeprocs {\n"
    "    dup length\n"
    "    3 -1 roll\n"
    "    dup length\n"
    "    dup 5 1 roll\n"
    "    3 -1 roll add\n"
    "    array cvx\n"
    "    dup 3 -1 roll 0 exch putinterval\n"
    "    dup 4 2 roll putinterval\n"
    "  } bind def\n"
    "  /colorimage {\n"
    "    pop pop\n"
    "    {colortogray} mergeprocs\n"
    "    image\n"
    "  } bind def\n"
    "} ifelse\n"
    "/reencodeISO {\n"
    "  dup dup findfont dup length dict begin\n"
    "    { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
    "    /Encoding ISOLatin1Encoding def\n"
    "    currentdict\n"
    "  end\n"
    "  definefont\n"
    "} def\n"
    "/ISOLatin1Encoding [\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/space /exclam /quotedbl /numbersign /dollar /percent /ampersand /quoteright\n"
    "/parenleft /parenright /asterisk /plus /comma /minus /period /slash\n"
    "/zero /one /two /three /four /five /six /seven\n"
    "/eight /nine /colon /semicolon /less /equal /greater /question\n"
    "/at /A /B /C /D /E /F /G\n"
    "/H /I /J /K /L /M /N /O\n"
    "/P /Q /R /S /T /U /V /W\n"
    "/X /Y /Z /bracketleft /backslash /bracketright /asciicircum /underscore\n"
    "/quoteleft /a /b /c /d /e /f /g\n"
    "/h /i /j /k /l /m /n /o\n"
    "/p /q /r /s /t /u /v /w\n"
    "/x /y /z /braceleft /bar /braceright /asciitilde /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/dotlessi /grave /acute /circumflex /tilde /macron /breve /dotaccent\n"
    "/dieresis /.notdef /ring /cedilla /.notdef /hungarumlaut /ogonek /caron\n"
    "/space /exclamdown /cent /sterling /currency /yen /brokenbar /section\n"
    "/dieresis /copyright /ordfeminine /guillemotleft /logicalnot /hyphen /registered /macron\n"
    "/degree /plusminus /twosuperior /threesuperior /acute /mu /paragraph /periodcentered\n"
    "/cedilla /onesuperior /ordmasculine /guillemotright /onequarter /onehalf /threequarters /questiondown\n"
    "/Agrave /Aacute /Acircumflex /Atilde /Adieresis /Aring /AE /Ccedilla\n"
    "/Egrave /Eacute /Ecircumflex /Edieresis /Igrave /Iacute /Icircumflex /Idieresis\n"
    "/Eth /Ntilde /Ograve /Oacute /Ocircumflex /Otilde /Odieresis /multiply\n"
    "/Oslash /Ugrave /Uacute /Ucircumflex /Udieresis /Yacute /Thorn /germandbls\n"
    "/agrave /aacute /acircumflex /atilde /adieresis /aring /ae /ccedilla\n"
    "/egrave /eacute /ecircumflex /edieresis /igrave /iacute /icircumflex /idieresis\n"
    "/eth /ntilde /ograve /oacute /ocircumflex /otilde /odieresis /divide\n"
    "/oslash /ugrave /uacute /ucircumflex /udieresis /yacute /thorn /ydieresis\n"
    "] def\n"
    "/DrawSplineSection {\n"
    "  /y3 exch def\n"
    "  /x3 exch def\n"
    "  /y2 exch def\n"
    "  /x2 exch def\n"
    "  /y1 exch def\n"
    "  /x1 exch def\n"
    "  /xa x1 x2 x1 sub 0.666667 mul add def\n"
    "  /ya y1 y2 y1 sub 0.666667 mul add def\n"
    "  /xb x3 x2 x3 sub 0.666667 mul add def\n"
    "  /yb y3 y2 y3 sub 0.666667 mul add def\n"
    "  x1 y1 lineto\n"
    "  xa ya xb yb x3 y3 curveto\n"
    "} def\n";

constexpr const char* kShortProcedures =
    "\n"
    "/bdef {bind def} bind def\n"
    "/xdef {exch def} bdef\n"
    "/rndpos { transform round exch round exch itransform } bdef\n"
    "/rndmvto { rndpos moveto } bdef\n"
    "/rndlnto { rndpos lineto } bdef\n"
    "/sf {exch dup /fs xdef dup neg matrix scale makefont setfont} bdef\n"
    "/f1 {findfont dup /cf xdef sf} bdef\n"
    "/sh {rndmvto show} bdef\n"
    "\n";

const char* PaperName(wxPaperSize paper)
{
    switch (paper)
    {
    case wxPAPER_LETTER: return "Letter";
    case wxPAPER_LEGAL: return "Legal";
    case wxPAPER_TABLOID: return "Tabloid";
    case wxPAPER_LEDGER: return "Ledger";
    case wxPAPER_STATEMENT: return "Statement";
    case wxPAPER_EXECUTIVE: return "Executive";
    case wxPAPER_A3: return "A3";
    case wxPAPER_A5: return "A5";
    case wxPAPER_B4: return "B4";
    case wxPAPER_B5: return "B5";
    case wxPAPER_FOLIO: return "Folio";
    case wxPAPER_QUARTO: return "Quaro";
    case wxPAPER_10X14: return "10x14";
    default: return "A4";
    }
}

// The paper of the print data, A4 when the database does not know it; null without even A4.
const wxPrintPaperType* PaperOf(const wxPrintData& data)
{
    if (!wxThePrintPaperDatabase)
        return nullptr;
    const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId());
    return paper ? paper : wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4);
}

// The filled part of a shape with the brush, then its outline with the pen, each only when it
// shows. path(true) writes the path to fill, path(false) the one to stroke.
template <class Path>
void FillThenStroke(wxPostScriptDCImplEx& dc, Path path, const char* fill = "fill\n", const char* stroke = "stroke\n")
{
    if (dc.GetBrush().GetStyle() != wxBRUSHSTYLE_TRANSPARENT)
    {
        dc.SetBrush(dc.GetBrush());
        path(true);
        dc.Emit(fill);
    }
    if (dc.GetPen().GetStyle() != wxPENSTYLE_TRANSPARENT)
    {
        dc.SetPen(dc.GetPen());
        path(false);
        dc.Emit(stroke);
    }
}

// The longest header comment line DSC readers accept.
constexpr std::size_t kMaxCommentLine = 255;

// A title as one line of printable ISO-8859-1 characters, at most what a header comment line
// holds after "%%Title: ": a line break, tab or form feed becomes a blank, any other control
// character, and anything ISO-8859-1 cannot hold, becomes "?". A title is outside text (a
// document's or a file's name); a line break in it would start live PostScript.
std::string TitleLine(const wxString& text)
{
    constexpr std::size_t kMaxTitle = kMaxCommentLine - 9;
    std::string bytes;
    bytes.reserve(std::min<std::size_t>(text.length(), kMaxTitle));
    for (wxUniChar c : text)
    {
        if (bytes.size() == kMaxTitle)
            break;
        const wxUint32 value = c.GetValue();
        if (value == '\n' || value == '\r' || value == '\t' || value == '\f' || value == '\v')
            bytes.push_back(' ');
        else if ((value >= 0x20 && value < 0x7F) || (value >= 0xA0 && value <= 0xFF))
            bytes.push_back(static_cast<char>(value));
        else
            bytes.push_back('?');
    }
    return bytes;
}

// The draw view hands its export's bounding box to StartDoc as a second line of the title.
// Only that form is kept, rewritten from its four integers; anything else after a line break
// stays part of the one title line. False when the text is not that form.
bool BoundingBoxLine(const wxString& text, std::string& line)
{
    static const wxString kKey = "%%BoundingBox: ";
    if (!text.StartsWith(kKey))
        return false;
    const std::string numbers = text.Mid(kKey.length()).utf8_string();
    const char* at = numbers.data();
    const char* const end = at + numbers.size();
    line = "%%BoundingBox:";
    for (int index = 0; index < 4; ++index)
    {
        if (index > 0)
        {
            if (at == end || *at != ' ')
                return false;
            ++at;
        }
        long value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || next == at)
            return false;
        line += ' ';
        line += std::to_string(value);
        at = next;
    }
    if (at != end && *at == '\r')
        ++at;
    return at == end;
}

// "%f" of the C library in the "C" locale, and its other precisions.
void AppendFixed(std::string& out, double value, int precision)
{
    char buffer[400];
    if (!std::isfinite(value))
        value = 0;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    out.append(buffer, result.ec == std::errc() ? result.ptr : buffer);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and state

wxPostScriptDCEx::wxPostScriptDCEx() : wxDC(new wxPostScriptDCImplEx(this)) {}

wxPostScriptDCEx::wxPostScriptDCEx(const wxPrintData& data) : wxDC(new wxPostScriptDCImplEx(this, data)) {}

wxPostScriptDCImplEx::wxPostScriptDCImplEx(wxDC* owner) : wxDCImpl(owner)
{
    Init();
}

wxPostScriptDCImplEx::wxPostScriptDCImplEx(wxDC* owner, const wxPrintData& data) : wxDCImpl(owner), printData_(data)
{
    Init();
}

wxPostScriptDCImplEx::~wxPostScriptDCImplEx()
{
    // A document left open is closed, so no handle outlives the DC.
    if (file_)
        std::fclose(file_);
}

void wxPostScriptDCImplEx::Init()
{
    m_ok = true;
    m_colour = printData_.GetColour();
    file_ = nullptr;
    currentRed_ = currentGreen_ = currentBlue_ = 0;
    pageNumber_ = 0;
    clipping_ = false;
    underlinePosition_ = underlineThickness_ = 0;
    SetAxisOrientation(true, false);
    BuildSymbolMap();
}

double wxPostScriptDCImplEx::DeviceX(double x) const
{
    return (std::trunc(x) - m_logicalOriginX) * m_logicalScaleX * m_userScaleX * m_scaleX * m_signX + m_deviceOriginX;
}

double wxPostScriptDCImplEx::DeviceY(double y) const
{
    return (std::trunc(y) - m_logicalOriginY) * m_logicalScaleY * m_userScaleY * m_scaleY * m_signY + m_deviceOriginY;
}

double wxPostScriptDCImplEx::DeviceXRel(double n) const
{
    return std::trunc(n) * m_logicalScaleX * m_userScaleX * m_scaleX;
}

double wxPostScriptDCImplEx::DeviceYRel(double n) const
{
    return std::trunc(n) * m_logicalScaleY * m_userScaleY * m_scaleY;
}

void wxPostScriptDCImplEx::DoGetSize(int* width, int* height) const
{
    wxSize size(595, 842);
    if (const wxPrintPaperType* paper = PaperOf(printData_))
        size = paper->GetSizeDeviceUnits();
    if (printData_.GetOrientation() == wxLANDSCAPE)
        size = wxSize(size.y, size.x);
    if (width)
        *width = static_cast<int>(size.x * kScaleFactor);
    if (height)
        *height = static_cast<int>(size.y * kScaleFactor);
}

void wxPostScriptDCImplEx::DoGetSizeMM(int* width, int* height) const
{
    wxSize size(210, 297);
    if (const wxPrintPaperType* paper = PaperOf(printData_))
        size = wxSize(paper->GetWidth() / 10, paper->GetHeight() / 10);
    if (printData_.GetOrientation() == wxLANDSCAPE)
        size = wxSize(size.y, size.x);
    if (width)
        *width = size.x;
    if (height)
        *height = size.y;
}

wxSize wxPostScriptDCImplEx::GetPPI() const
{
    const int ppi = static_cast<int>(72 * kScaleFactor);
    return wxSize(ppi, ppi);
}

double wxPostScriptDCImplEx::PageHeight() const
{
    int height = 0;
    DoGetSize(nullptr, &height);
    return height;
}

void wxPostScriptDCImplEx::SetDeviceOrigin(wxCoord x, wxCoord y)
{
    m_deviceOriginX = x;
    m_deviceOriginY = static_cast<wxCoord>(PageHeight()) - y;
}

void wxPostScriptDCImplEx::DoGetDeviceOrigin(wxCoord* x, wxCoord* y) const
{
    if (x)
        *x = m_deviceOriginX;
    if (y)
        *y = static_cast<wxCoord>(PageHeight()) - m_deviceOriginY;
}

void wxPostScriptDCImplEx::SetAxisOrientation(bool xLeftRight, bool yBottomUp)
{
    m_signX = xLeftRight ? 1 : -1;
    m_signY = yBottomUp ? 1 : -1;
}

// ---------------------------------------------------------------------------------------------
// Output

void wxPostScriptDCImplEx::Emit(std::string_view bytes)
{
    if (file_ && !bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
}

void wxPostScriptDCImplEx::EmitChar(char byte)
{
    if (file_)
        std::fputc(static_cast<unsigned char>(byte), file_);
}

void wxPostScriptDCImplEx::EmitFormatted(std::string_view format, std::initializer_list<Argument> arguments)
{
    if (!file_)
        return;
    std::string out;
    out.reserve(format.size() + 16 * arguments.size());
    auto next = arguments.begin();
    auto number = [&]() -> double {
        wxASSERT_MSG(next != arguments.end(), "too few arguments for the format");
        if (next == arguments.end())
            return 0;
        const Argument& a = *next++;
        if (const double* d = std::get_if<double>(&a))
            return *d;
        if (const long long* i = std::get_if<long long>(&a))
            return static_cast<double>(*i);
        return 0;
    };
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != '%' || i + 1 == format.size())
        {
            out.push_back(format[i]);
            continue;
        }
        const std::string_view rest = format.substr(i + 1);
        if (rest.starts_with("%"))
        {
            out.push_back('%');
            i += 1;
        }
        else if (rest.starts_with("f"))
        {
            AppendFixed(out, number(), 6);
            i += 1;
        }
        else if (rest.starts_with(".8f"))
        {
            AppendFixed(out, number(), 8);
            i += 3;
        }
        else if (rest.starts_with("d"))
        {
            char buffer[32];
            long long value = 0;
            if (next != arguments.end())
            {
                const Argument& a = *next++;
                if (const long long* v = std::get_if<long long>(&a))
                    value = *v;
                else if (const double* d = std::get_if<double>(&a))
                    value = static_cast<long long>(*d);
            }
            out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
            i += 1;
        }
        else if (rest.starts_with("s"))
        {
            if (next != arguments.end())
                if (const std::string_view* s = std::get_if<std::string_view>(&*next++))
                    out.append(*s);
            i += 1;
        }
        else
            out.push_back('%');
    }
    Emit(out);
}

// ---------------------------------------------------------------------------------------------
// Document and pages

bool wxPostScriptDCImplEx::StartDoc(const wxString& title)
{
    if (file_)
    {
        std::fclose(file_);
        file_ = nullptr;
    }
    wxString name = printData_.GetFilename();
    if (name.empty())
    {
        name = wxFileName::CreateTempFileName("ps");
        printData_.SetFilename(name);
    }
    file_ = std::fopen(name.fn_str(), "w");
    if (!file_)
    {
        wxLogError(_("Cannot open file for PostScript printing!"));
        m_ok = false;
        return false;
    }
    m_ok = true;
    clipping_ = false;

    Emit("%!PS-Adobe-3.0 EPSF-3.0\n");
    // The title's first line, and the bounding box when one follows it as its only other line;
    // any other text after a break joins the title line.
    const std::size_t lineBreak = title.find('\n');
    std::string boundingBox;
    const bool hasBox = lineBreak != wxString::npos && BoundingBoxLine(title.Mid(lineBreak + 1), boundingBox);
    Emit("%%Title: ");
    Emit(TitleLine(hasBox ? title.Left(lineBreak) : title));
    Emit("\n");
    if (hasBox)
    {
        Emit(boundingBox);
        Emit("\n");
    }
    Emit("%%Creator: wxWidgets PostScript renderer\n");
    const std::time_t now = std::time(nullptr);
    char date[64] = "";
    if (const char* text = std::ctime(&now))
        std::snprintf(date, sizeof date, "%.24s", text);
    Emit("%%CreationDate: ");
    Emit(date);
    Emit("\n");
    Emit(printData_.GetOrientation() == wxLANDSCAPE ? "%%Orientation: Landscape\n" : "%%Orientation: Portrait\n");
    Emit("%%DocumentPaperSizes: ");
    Emit(PaperName(printData_.GetPaperId()));
    Emit("\n");
    Emit("%%EndComments\n\n");
    Emit("%%BeginProlog\n");
    Emit(kProlog);
    Emit("%%EndProlog\n");

    SetBrush(*wxBLACK_BRUSH);
    SetPen(*wxBLACK_PEN);
    SetBackground(*wxWHITE_BRUSH);
    SetTextForeground(*wxBLACK);
    SetDeviceOrigin(0, 0);
    pageNumber_ = 1;
    Emit(kShortProcedures);
    return true;
}

void wxPostScriptDCImplEx::EndDoc()
{
    if (!file_)
        return;
    if (clipping_)
    {
        Emit("grestore\n");
        clipping_ = false;
    }
    // A full disk or a failing device must not pass for a written picture.
    const bool failed = std::ferror(file_) != 0;
    if (std::fclose(file_) != 0 || failed)
        wxLogError(_("Cannot write the PostScript file \"%s\"."), printData_.GetFilename());
    file_ = nullptr;
}

void wxPostScriptDCImplEx::StartPage()
{
    if (!Writing())
        return;
    EmitFormatted("%%%%Page: %d\n", {static_cast<long long>(pageNumber_++)});
    double scaleX = 1, scaleY = 1;
    long long translateX = 0, translateY = 0;
    if (auto* native = dynamic_cast<wxPostScriptPrintNativeData*>(printData_.GetNativeData()))
    {
        scaleX = native->GetPrinterScaleX();
        scaleY = native->GetPrinterScaleY();
        translateX = native->GetPrinterTranslateX();
        translateY = native->GetPrinterTranslateY();
    }
    if (printData_.GetOrientation() == wxLANDSCAPE)
    {
        Emit("90 rotate\n");
        translateY -= static_cast<long long>(PageHeight());
    }
    EmitFormatted("%.8f %.8f scale\n", {scaleX / kScaleFactor, scaleY / kScaleFactor});
    EmitFormatted("%d %d translate\n", {translateX, translateY});
}

void wxPostScriptDCImplEx::EndPage()
{
    if (Writing())
        Emit("showpage\n");
}

// ---------------------------------------------------------------------------------------------
// Pens, brushes, colours

void wxPostScriptDCImplEx::EmitColour(const wxColour& colour)
{
    if (!colour.IsOk())
        return;
    unsigned char red = colour.Red(), green = colour.Green(), blue = colour.Blue();
    if (!m_colour && !(red == 255 && green == 255 && blue == 255))
        red = green = blue = 0;
    if (!colourUnknown_ && red == currentRed_ && green == currentGreen_ && blue == currentBlue_)
        return;
    colourUnknown_ = false;
    if (Writing())
        EmitFormatted("%.8f %.8f %.8f setrgbcolor\n", {red / 255.0, green / 255.0, blue / 255.0});
    currentRed_ = red;
    currentGreen_ = green;
    currentBlue_ = blue;
}

void wxPostScriptDCImplEx::SetPen(const wxPen& pen)
{
    if (!pen.IsOk())
        return;
    const wxPenStyle previous = previousPenStyle_;
    m_pen = pen;
    previousPenStyle_ = pen.GetStyle();
    if (Writing())
    {
        EmitFormatted("%f setlinewidth\n", {LogicalToDeviceXRel(1000 * pen.GetWidth()) / 1000.0});
        const wxPenStyle style = pen.GetStyle();
        if (style == wxPENSTYLE_USER_DASH)
        {
            wxDash* dashes = nullptr;
            const int count = pen.GetDashes(&dashes);
            Emit("[");
            for (int i = 0; i < count && dashes; ++i)
                EmitFormatted("%d ", {static_cast<long long>(static_cast<signed char>(dashes[i]))});
            Emit("] 0 setdash\n");
        }
        else if (style != previous)
        {
            switch (style)
            {
            case wxPENSTYLE_DOT: Emit("[2 5] 2"); break;
            case wxPENSTYLE_LONG_DASH: Emit("[4 8] 2"); break;
            case wxPENSTYLE_SHORT_DASH: Emit("[4 4] 2"); break;
            case wxPENSTYLE_DOT_DASH: Emit("[6 6 2 6] 4"); break;
            default: Emit("[] 0"); break;
            }
            Emit(" setdash\n");
        }
    }
    EmitColour(pen.GetColour());
}

void wxPostScriptDCImplEx::SetBrush(const wxBrush& brush)
{
    if (!brush.IsOk())
        return;
    m_brush = brush;
    EmitColour(brush.GetColour());
}

void wxPostScriptDCImplEx::SetBackground(const wxBrush& brush)
{
    m_backgroundBrush = brush;
}

// ---------------------------------------------------------------------------------------------
// Clipping

void wxPostScriptDCImplEx::DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    DestroyClippingRegion();
    wxDCImpl::DoSetClippingRegion(x, y, width, height);
    // Only a written "gsave" is ever matched by a "grestore".
    if (!Writing())
        return;
    clipping_ = true;
    Emit("gsave\n");
    Emit(" newpath\n");
    EmitFormatted("%f %f moveto\n", {DeviceX(x), DeviceY(y)});
    EmitFormatted("%f %f lineto\n", {DeviceX(x + width), DeviceY(y)});
    EmitFormatted("%f %f lineto\n", {DeviceX(x + width), DeviceY(y + height)});
    EmitFormatted("%f %f lineto\n", {DeviceX(x), DeviceY(y + height)});
    Emit("closepath clip newpath\n");
}

void wxPostScriptDCImplEx::DestroyClippingRegion()
{
    if (clipping_ && Writing())
    {
        Emit("grestore\n");
        // "grestore" brought back the colour, dash and font of the "gsave": what the caches
        // say was written no longer holds.
        colourUnknown_ = true;
        previousPenStyle_ = wxPENSTYLE_INVALID;
        if (m_font.IsOk())
            EmitFontSelection();
    }
    clipping_ = false;
    wxDCImpl::DestroyClippingRegion();
}

// ---------------------------------------------------------------------------------------------
// Primitives

void wxPostScriptDCImplEx::DoDrawPoint(wxCoord x, wxCoord y)
{
    if (!Writing() || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT)
        return;
    SetPen(m_pen);
    Emit("newpath\n");
    EmitFormatted("%f %f moveto\n", {DeviceX(x), DeviceY(y)});
    EmitFormatted("%f %f lineto\n", {DeviceX(x + 1), DeviceY(y)});
    Emit("stroke\n");
    CalcBoundingBox(x, y);
}

void wxPostScriptDCImplEx::DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2)
{
    if (!Writing() || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT)
        return;
    SetPen(m_pen);
    Emit("newpath\n");
    EmitFormatted("%f %f moveto\n", {DeviceX(x1), DeviceY(y1)});
    EmitFormatted("%f %f lineto\n", {DeviceX(x2), DeviceY(y2)});
    Emit("stroke\n");
    CalcBoundingBox(x1, y1);
    CalcBoundingBox(x2, y2);
}

void wxPostScriptDCImplEx::DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset)
{
    if (!Writing() || n < 1 || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT)
        return;
    SetPen(m_pen);
    for (int i = 0; i < n; ++i)
        CalcBoundingBox(points[i].x + xoffset, points[i].y + yoffset);
    Emit("newpath\n");
    EmitFormatted("%f %f moveto\n", {DeviceX(points[0].x + xoffset), DeviceY(points[0].y + yoffset)});
    for (int i = 1; i < n; ++i)
        EmitFormatted("%f %f lineto\n", {DeviceX(points[i].x + xoffset), DeviceY(points[i].y + yoffset)});
    Emit("stroke\n");
}

void wxPostScriptDCImplEx::DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                                         wxPolygonFillMode fillStyle)
{
    if (!Writing() || n < 1)
        return;
    auto path = [&] {
        Emit("newpath\n");
        EmitFormatted("%f %f moveto\n", {DeviceX(points[0].x + xoffset), DeviceY(points[0].y + yoffset)});
        for (int i = 1; i < n; ++i)
            EmitFormatted("%f %f lineto\n", {DeviceX(points[i].x + xoffset), DeviceY(points[i].y + yoffset)});
        for (int i = 0; i < n; ++i)
            CalcBoundingBox(points[i].x + xoffset, points[i].y + yoffset);
    };
    FillThenStroke(*this, [&](bool) { path(); }, fillStyle == wxODDEVEN_RULE ? "eofill\n" : "fill\n", "closepath\nstroke\n");
}

void wxPostScriptDCImplEx::DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    if (!Writing())
        return;
    auto path = [&] {
        Emit("newpath\n");
        EmitFormatted("%f %f moveto\n", {DeviceX(x), DeviceY(y)});
        EmitFormatted("%f %f lineto\n", {DeviceX(x + width), DeviceY(y)});
        EmitFormatted("%f %f lineto\n", {DeviceX(x + width), DeviceY(y + height)});
        EmitFormatted("%f %f lineto\n", {DeviceX(x), DeviceY(y + height)});
        Emit("closepath\n");
        CalcBoundingBox(x, y);
        CalcBoundingBox(x + width, y + height);
    };
    FillThenStroke(*this, [&](bool) { path(); });
}

void wxPostScriptDCImplEx::DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height,
                                                  double radius)
{
    if (!Writing())
        return;
    // A negative radius is a share of the smaller side.
    const double r = radius < 0 ? std::trunc(-radius * std::min(width, height)) : radius;
    auto path = [&] {
        Emit("newpath\n");
        EmitFormatted("%f %f %f 90 180 arc\n", {DeviceX(x + r), DeviceY(y + r), DeviceXRel(r)});
        EmitFormatted("%f %f lineto\n", {DeviceX(x), DeviceY(y + height - r)});
        EmitFormatted("%f %f %f 180 270 arc\n", {DeviceX(x + r), DeviceY(y + height - r), DeviceXRel(r)});
        EmitFormatted("%f %f lineto\n", {DeviceX(x + width - r), DeviceY(y + height)});
        EmitFormatted("%f %f %f 270 0 arc\n", {DeviceX(x + width - r), DeviceY(y + height - r), DeviceXRel(r)});
        EmitFormatted("%f %f lineto\n", {DeviceX(x + width), DeviceY(y + r)});
        EmitFormatted("%f %f %f 0 90 arc\n", {DeviceX(x + width - r), DeviceY(y + r), DeviceXRel(r)});
        EmitFormatted("%f %f lineto\n", {DeviceX(x + r), DeviceY(y)});
        Emit("closepath\n");
        CalcBoundingBox(x, y);
        CalcBoundingBox(x + width, y + height);
    };
    FillThenStroke(*this, [&](bool) { path(); });
}

void wxPostScriptDCImplEx::DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    if (!Writing())
        return;
    auto path = [&] {
        Emit("newpath\n");
        EmitFormatted("%f %f %f %f 0 360 ellipse\n", {DeviceX(x + width / 2), DeviceY(y + height / 2),
                                                       DeviceXRel(width / 2), DeviceYRel(height / 2)});
        CalcBoundingBox(x - width, y - height);
        CalcBoundingBox(x + width, y + height);
    };
    FillThenStroke(*this, [&](bool) { path(); });
}

void wxPostScriptDCImplEx::DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double start, double end)
{
    if (!Writing())
        return;
    auto reduce = [](double angle) {
        if (std::abs(angle) >= 360)
            angle -= 360 * std::trunc(angle / 360);
        if (angle < 0)
            angle += 360;
        return angle;
    };
    start = reduce(start);
    end = reduce(end);
    if (start == end)
    {
        DoDrawEllipse(x, y, w, h);
        return;
    }
    auto arc = [&](const char* fill) {
        Emit("newpath\n");
        EmitFormatted("%f %f %f %f %f %f %s ellipticarc\n",
                      {DeviceX(x + w / 2), DeviceY(y + h / 2), DeviceXRel(w / 2), DeviceYRel(h / 2), start, end,
                       std::string_view(fill)});
        CalcBoundingBox(x, y);
        CalcBoundingBox(x + w, y + h);
    };
    FillThenStroke(*this, [&](bool filling) { arc(filling ? "true" : "false"); }, "", "");
}

void wxPostScriptDCImplEx::DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc)
{
    if (!Writing())
        return;
    const double dx = x1 - xc, dy = y1 - yc;
    const double r = std::trunc(std::sqrt(dx * dx + dy * dy));
    double alpha1 = 0, alpha2 = 0;
    if (x1 == x2 && y1 == y2)
    {
        alpha1 = 0;
        alpha2 = 360;
    }
    else if (r != 0)
    {
        // Screen y runs down, so the angles are negated; straight above or below is exact.
        auto angle = [&](wxCoord x, wxCoord y) {
            if (x == xc)
                return y < yc ? 90.0 : -90.0;
            return -std::atan2(double(y - yc), double(x - xc)) * 57.29577951308;
        };
        alpha1 = angle(x1, y1);
        alpha2 = angle(x2, y2);
        auto bring = [](double a) {
            while (a <= 0)
                a += 360;
            while (a > 360)
                a -= 360;
            return a;
        };
        alpha1 = bring(alpha1);
        alpha2 = bring(alpha2);
    }
    auto path = [&] {
        Emit("newpath\n");
        EmitFormatted("%f %f %f %f %f %f ellipse\n",
                      {DeviceX(xc), DeviceY(yc), DeviceXRel(r), DeviceYRel(r), alpha1, alpha2});
        EmitFormatted("%f %f lineto\n", {DeviceX(xc), DeviceY(yc)});
        Emit("closepath\n");
        CalcBoundingBox(static_cast<wxCoord>(xc - r), static_cast<wxCoord>(yc - r));
        CalcBoundingBox(static_cast<wxCoord>(xc + r), static_cast<wxCoord>(yc + r));
    };
    FillThenStroke(*this, [&](bool) { path(); });
}

// ---------------------------------------------------------------------------------------------
// Pictures

void wxPostScriptDCImplEx::DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y)
{
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    DoDrawBitmap(bitmap, x, y, false);
}

void wxPostScriptDCImplEx::DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool)
{
    if (!Writing() || !bitmap.IsOk())
        return;
    const wxImage image = bitmap.ConvertToImage();
    const int w = image.GetWidth(), h = image.GetHeight();
    if (w <= 0 || h <= 0)
        return;
    EmitFormatted("/origstate save def\n"
                  "20 dict begin\n"
                  "/pix %d string def\n"
                  "/grays %d string def\n"
                  "/npixels 0 def\n"
                  "/rgbindx 0 def\n"
                  "%f %f translate\n"
                  "%f %f scale\n"
                  "%d %d 8\n"
                  "[%d 0 0 %d 0 %d]\n"
                  "{currentfile pix readhexstring pop}\n"
                  "false 3 colorimage\n",
                  {static_cast<long long>(w), static_cast<long long>(w), DeviceX(x), DeviceY(y + bitmap.GetHeight()),
                   DeviceXRel(w), DeviceYRel(h), static_cast<long long>(w), static_cast<long long>(h),
                   static_cast<long long>(w), static_cast<long long>(-h), static_cast<long long>(h)});
    static constexpr char kHex[] = "0123456789ABCDEF";
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    std::string row(static_cast<std::size_t>(w) * 6 + 1, '\n');
    for (int j = 0; j < h; ++j)
    {
        for (int i = 0; i < w; ++i)
        {
            const std::size_t pixel = static_cast<std::size_t>(j) * w + i;
            // Composited over white: a transparent pixel prints as paper.
            const double a = alpha ? alpha[pixel] / 255.0 : 1.0;
            for (int c = 0; c < 3; ++c)
            {
                const int value = static_cast<int>(rgb[pixel * 3 + c] * a + (1 - a) * 255);
                row[static_cast<std::size_t>(i) * 6 + c * 2] = kHex[(value >> 4) & 15];
                row[static_cast<std::size_t>(i) * 6 + c * 2 + 1] = kHex[value & 15];
            }
        }
        Emit(row);
    }
    Emit("end\n");
    Emit("origstate restore\n");
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

bool wxPostScriptDCImplEx::DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source,
                                  wxCoord xsrc, wxCoord ysrc, wxRasterOperationMode rop, bool, wxCoord, wxCoord)
{
    if (!source || width <= 0 || height <= 0)
        return false;
    wxBitmap bitmap(width, height);
    {
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, width, height, source, xsrc, ysrc, rop);
    }
    DoDrawBitmap(bitmap, xdest, ydest, false);
    return true;
}
