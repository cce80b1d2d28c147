// The members of wxPostScriptDCImplEx that select fonts, draw and measure text, and read the
// font metric files.

#include "ui/toolkit/wxPostScriptDCEx.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// What a text font's widths were read for.
struct FontKey
{
    wxFontFamily family = wxFONTFAMILY_DEFAULT;
    int pointSize = 12;
    bool italic = false;
    bool bold = false;
    bool operator==(const FontKey&) const = default;
};

FontKey KeyOf(const wxFont& font)
{
    FontKey key;
    if (!font.IsOk())
        return key;
    key.family = font.GetFamily();
    key.pointSize = font.GetPointSize();
    key.italic = font.GetStyle() == wxFONTSTYLE_ITALIC;
    key.bold = font.GetWeight() == wxFONTWEIGHT_BOLD;
    return key;
}

enum class FamilyGroup
{
    roman,
    script,
    modern,
    other
};

FamilyGroup GroupOf(wxFontFamily family)
{
    switch (family)
    {
    case wxFONTFAMILY_ROMAN: return FamilyGroup::roman;
    case wxFONTFAMILY_SCRIPT: return FamilyGroup::script;
    case wxFONTFAMILY_MODERN:
    case wxFONTFAMILY_TELETYPE: return FamilyGroup::modern;
    default: return FamilyGroup::other;
    }
}

// Index: 0 regular, 1 bold, 2 italic, 3 bold italic.
int Variant(const FontKey& key)
{
    return (key.bold ? 1 : 0) + (key.italic ? 2 : 0);
}

const char* PostScriptName(const FontKey& key)
{
    static constexpr const char* kNames[4][4] = {
        {"/Times-Roman", "/Times-Bold", "/Times-Italic", "/Times-BoldItalic"},
        {"/ZapfChancery-MediumItalic", "/ZapfChancery-MediumItalic", "/ZapfChancery-MediumItalic",
         "/ZapfChancery-MediumItalic"},
        {"/Courier", "/Courier-Bold", "/Courier-Oblique", "/Courier-BoldOblique"},
        {"/Helvetica", "/Helvetica-Bold", "/Helvetica-Oblique", "/Helvetica-BoldOblique"},
    };
    return kNames[static_cast<int>(GroupOf(key.family))][Variant(key)];
}

const char* MetricFileName(const FontKey& key)
{
    static constexpr const char* kFiles[4][4] = {
        {"TimesRo.afm", "TimesBo.afm", "TimesO.afm", "TimesBoO.afm"},
        {"Zapf.afm", "Zapf.afm", "Zapf.afm", "Zapf.afm"},
        {"Cour.afm", "CourBo.afm", "CourO.afm", "CourBoO.afm"},
        {"Helv.afm", "HelvBo.afm", "HelvO.afm", "HelvBoO.afm"},
    };
    return kFiles[static_cast<int>(GroupOf(key.family))][Variant(key)];
}

// The process-wide metric tables.
struct MetricTables
{
    wxFontMetricLoader* loader = nullptr;
    std::unique_ptr<wxFontMetricFolder> programFolder;

    wxPostScriptDCImplEx::WidthTable text{};
    bool textRead = false;
    FontKey textKey;
    // The text font's underline metrics in thousandths, as read.
    double underlinePosition = 0;
    double underlineThickness = 0;

    wxPostScriptDCImplEx::WidthTable symbol{};
    bool symbolRead = false;

    std::int32_t descender = wxPostScriptDCImplEx::kUndefinedWidth;
};

MetricTables& Tables()
{
    static MetricTables tables;
    return tables;
}

wxFontMetricLoader& Loader()
{
    MetricTables& tables = Tables();
    if (tables.loader)
        return *tables.loader;
    if (!tables.programFolder)
        tables.programFolder = std::make_unique<wxFontMetricFolder>(wxFontMetricFolder::DefaultFolder());
    return *tables.programFolder;
}

// SymbolFontMap: characters printed in the Symbol font, with their codes there.
std::unordered_map<wxUint32, unsigned char>& SymbolFontMap()
{
    static std::unordered_map<wxUint32, unsigned char> map;
    return map;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The line's words, at most max of them.
int Words(std::string_view line, std::string_view* words, int max)
{
    int count = 0;
    std::size_t i = 0;
    while (count < max)
    {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        if (i == line.size())
            break;
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        words[count++] = line.substr(start, i - start);
    }
    return count;
}

// A decimal integer at the start of the word (as the C library's "%d" reads it).
bool ReadInteger(std::string_view word, long long& value)
{
    const char* begin = word.data();
    if (!word.empty() && word[0] == '+')
        ++begin;
    return std::from_chars(begin, word.data() + word.size(), value).ec == std::errc();
}

bool ReadDouble(std::string_view word, double& value)
{
    const char* begin = word.data();
    if (!word.empty() && word[0] == '+')
        ++begin;
    const auto result = std::from_chars(begin, word.data() + word.size(), value);
    return result.ec == std::errc() && std::isfinite(value);
}

bool FitsInt32(long long value)
{
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// One line of a metric file; what does not parse changes nothing.
void ReadMetricLine(std::string_view line, wxPostScriptDCImplEx::WidthTable& widths, std::int32_t& descender,
                    double& underlinePosition, double& underlineThickness)
{
    std::string_view words[5];
    if (line.empty())
        return;
    if (line[0] == 'C' && line.starts_with("C "))
    {
        // "C code ; WX width": the two separating words may be any words. Most lines of a
        // font's metrics are unencoded glyphs (code -1), so the code is read first.
        long long code = 0, width = 0;
        if (Words(line, words, 2) != 2 || !ReadInteger(words[1], code) || code < 0 || code > 255)
            return;
        if (Words(line, words, 5) == 5 && ReadInteger(words[4], width) && FitsInt32(width))
            widths[static_cast<std::size_t>(code)] = static_cast<std::int32_t>(width);
    }
    else if (line[0] != 'D' && line[0] != 'U')
        return;
    else if (line.starts_with("Descender"))
    {
        long long value = 0;
        if (Words(line, words, 2) == 2 && ReadInteger(words[1], value) && FitsInt32(value))
            descender = static_cast<std::int32_t>(value);
    }
    else if (line.starts_with("UnderlinePosition") || line.starts_with("UnderlineThickness"))
    {
        double value = 0;
        if (Words(line, words, 2) == 2 && ReadDouble(words[1], value))
            (line.starts_with("UnderlinePosition") ? underlinePosition : underlineThickness) = value;
    }
    // Every other line, the encoding scheme included, carries nothing the writer uses.
}

// Hands every line of the file to read, without its line feed and cut at 255 characters (the
// rest of a longer line is dropped). Reads in blocks: a text font is read again at every change
// of font, so this runs hundreds of times in one export.
template <class Read>
void ForEachLine(std::FILE* file, Read read)
{
    constexpr std::size_t kLongest = 255;
    constexpr std::size_t kBlock = 1 << 16;
    const std::unique_ptr<char[]> block(new char[kBlock]);
    std::string line;
    line.reserve(kLongest);
    bool open = false; // a line has begun and not yet ended
    for (std::size_t got; (got = std::fread(block.get(), 1, kBlock, file)) > 0;)
    {
        const char* at = block.get();
        const char* end = at + got;
        while (at < end)
        {
            const char* feed = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            const char* stop = feed ? feed : end;
            if (feed && !open)
            {
                // The whole line lies in the block: no copy.
                read(std::string_view(at, std::min(static_cast<std::size_t>(stop - at), kLongest)));
                at = feed + 1;
                continue;
            }
            line.append(at, std::min(static_cast<std::size_t>(stop - at), kLongest - line.size()));
            open = true;
            if (!feed)
                break;
            read(std::string_view(line));
            line.clear();
            open = false;
            at = feed + 1;
        }
    }
    if (open)
        read(std::string_view(line));
}

wxCoord ToCoord(double value)
{
    if (!(value > -1e9))
        return -1000000000;
    if (value > 1e9)
        return 1000000000;
    return static_cast<wxCoord>(value);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Metric files

std::FILE* wxFontMetricFolder::OpenMetricFile(const wxString& name)
{
    return std::fopen(wxFileName(folder_, name).GetFullPath().fn_str(), "r");
}

wxString wxFontMetricFolder::DefaultFolder()
{
    const wxString beside = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    const wxString local = wxFileName(beside, "afm").GetFullPath();
    if (wxFileName::DirExists(local))
        return local;
    return wxFileName(wxStandardPaths::Get().GetDataDir(), "afm").GetFullPath();
}

wxFontMetricLoader* wxPostScriptDCImplEx::SetFontMetricLoader(wxFontMetricLoader* loader)
{
    MetricTables& tables = Tables();
    wxFontMetricLoader* previous = tables.loader;
    tables.loader = loader;
    tables.textRead = false;
    tables.symbolRead = false;
    tables.descender = kUndefinedWidth;
    tables.underlinePosition = tables.underlineThickness = 0;
    return previous;
}

void wxPostScriptDCImplEx::LoadFontMetrics(const wxFont& font, WidthTable& widths, bool symbol) const
{
    MetricTables& tables = Tables();
    const FontKey key = KeyOf(font);
    widths.fill(kUndefinedWidth);
    double position = 0, thickness = 0;
    std::FILE* file = Loader().OpenMetricFile(symbol ? "Symbol.afm" : MetricFileName(key));
    if (!file)
    {
        widths.fill(500);
        tables.descender = -150;
    }
    else
    {
        ForEachLine(file, [&](std::string_view line) {
            ReadMetricLine(line, widths, tables.descender, position, thickness);
        });
        std::fclose(file);
    }
    if (!symbol)
    {
        // The umlauts and the sharp s measure as their base letters.
        static constexpr std::pair<int, int> kCopies[] = {{196, 'A'}, {228, 'a'}, {214, 'O'}, {246, 'o'},
                                                          {220, 'U'}, {252, 'u'}, {223, 251}};
        for (const auto& [to, from] : kCopies)
            widths[to] = widths[from];
        tables.underlinePosition = position;
        tables.underlineThickness = thickness;
    }
    underlinePosition_ = DeviceYRel(std::trunc(key.pointSize * position)) / 1000;
    underlineThickness_ = DeviceYRel(std::trunc(key.pointSize * thickness)) / 1000;
}

// ---------------------------------------------------------------------------------------------
// SymbolFontMap

void wxPostScriptDCImplEx::BuildSymbolMap()
{
    auto& map = SymbolFontMap();
    if (!map.empty())
        return;
    // Alpha to omega in the Symbol font's Latin order; the final sigma has no place there.
    static constexpr char kGreek[] = "abgdezhqiklmnxoprstufcyw";
    wxUint32 small = 0x03B1, capital = 0x0391;
    for (const char* letter = kGreek; *letter; ++letter, ++small, ++capital)
    {
        if (small == 0x03C2)
            ++small;
        if (capital == 0x03A2)
            ++capital;
        map[small] = static_cast<unsigned char>(*letter);
        map[capital] = static_cast<unsigned char>(*letter - 'a' + 'A');
    }
    static constexpr std::pair<wxUint32, unsigned char> kSigns[] = {
        {0x21D2, 222}, {0x00DE, 222}, {0x221E, 165}, {0x00B7, 183}, {0x002D, 45},  {0x00B0, 176}, {0x00B1, 177},
        {0x003C, 60},  {0x003E, 62},  {0x2248, 64},  {0x2260, 185}, {0x2264, 163}, {0x2265, 179}, {0x00D0, 208}};
    for (const auto& [character, code] : kSigns)
        map[character] = code;
}

bool wxPostScriptDCImplEx::IsSymbolCharacter(wxUniChar character)
{
    BuildSymbolMap();
    return SymbolFontMap().count(character.GetValue()) != 0;
}

unsigned char wxPostScriptDCImplEx::SymbolCode(wxUniChar character)
{
    BuildSymbolMap();
    const auto found = SymbolFontMap().find(character.GetValue());
    return found == SymbolFontMap().end() ? 32 : found->second;
}

bool wxPostScriptDCImplEx::HasSymbolCharacters(const wxString& text)
{
    return std::any_of(text.begin(), text.end(), [](wxUniChar c) { return IsSymbolCharacter(c); });
}

// ---------------------------------------------------------------------------------------------
// Fonts and measuring

int wxPostScriptDCImplEx::PointSize() const
{
    return m_font.IsOk() ? m_font.GetPointSize() : 12;
}

void wxPostScriptDCImplEx::SetTextUnitsPerPoint(double units)
{
    if (units > 0 && units < 1e6)
        textUnitsPerPoint_ = units;
}

double wxPostScriptDCImplEx::TextSize() const
{
    return PointSize() * textUnitsPerPoint_;
}

double wxPostScriptDCImplEx::DeviceTextSize() const
{
    return TextSize() * m_logicalScaleY * m_userScaleY * m_scaleY;
}

wxCoord wxPostScriptDCImplEx::GetCharHeight() const
{
    if (int w = 0, h = 0, d = 0; outliner_ && m_font.IsOk() && outliner_->Measure(m_font, "Mg", textUnitsPerPoint_, w, h, d))
        return h;
    return ToCoord(TextSize());
}

wxCoord wxPostScriptDCImplEx::GetCharWidth() const
{
    return GetCharHeight() * 72 / 120;
}

void wxPostScriptDCImplEx::SetFont(const wxFont& font)
{
    if (!font.IsOk())
        return;
    m_font = font;
    if (Writing())
        EmitFontSelection();
}

void wxPostScriptDCImplEx::EmitFontSelection()
{
    // Outlined text needs no font.
    if (outliner_)
        return;
    const char* name = PostScriptName(KeyOf(m_font));
    EmitFormatted("%s reencodeISO def\n", {std::string_view(name)});
    EmitFormatted("%s findfont\n", {std::string_view(name)});
    EmitFormatted("%f scalefont setfont\n", {DeviceTextSize()});
}

void wxPostScriptDCImplEx::EmitSymbolFontSelection()
{
    Emit("/Symbol findfont\n");
    EmitFormatted("%f scalefont setfont\n", {DeviceTextSize()});
}

namespace
{
// The sum of the widths of the text's characters, in thousandths of the point size, and the
// same for every prefix when prefixes is given.
long long WidthSum(const wxString& text, const wxPostScriptDCImplEx::WidthTable& textWidths,
                   const wxPostScriptDCImplEx::WidthTable& symbolWidths, wxArrayInt* prefixes, double textSize)
{
    auto width = [](const wxPostScriptDCImplEx::WidthTable& table, int code) -> long long {
        if (table[code] != wxPostScriptDCImplEx::kUndefinedWidth)
            return table[code];
        // A character without a width counts as a space.
        return table[32] != wxPostScriptDCImplEx::kUndefinedWidth ? table[32] : 0;
    };
    long long sum = 0;
    for (wxUniChar c : text)
    {
        if (wxPostScriptDCImplEx::IsSymbolCharacter(c))
            sum += width(symbolWidths, wxPostScriptDCImplEx::SymbolCode(c));
        else
            // What ISO-8859-1 cannot hold is printed, and so measured, as "?".
            sum += width(textWidths, c.GetValue() <= 0xFF ? static_cast<int>(c.GetValue()) : '?');
        if (prefixes)
            prefixes->Add(ToCoord(static_cast<double>(sum) * textSize / 1000));
    }
    return sum;
}
} // namespace

void wxPostScriptDCImplEx::DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent,
                                           wxCoord* externalLeading, const wxFont* font) const
{
    MetricTables& tables = Tables();
    const wxFont& used = font && font->IsOk() ? *font : m_font;
    if (int w = 0, h = 0, d = 0; outliner_ && outliner_->Measure(used, text, textUnitsPerPoint_, w, h, d))
    {
        if (externalLeading)
            *externalLeading = 0;
        if (width)
            *width = w;
        if (height)
            *height = h;
        if (descent)
            *descent = d;
        return;
    }
    const FontKey key = KeyOf(used);
    if (!tables.symbolRead)
    {
        LoadFontMetrics(used, tables.symbol, true);
        tables.symbolRead = true;
    }
    if (!tables.textRead || !(tables.textKey == key))
    {
        LoadFontMetrics(used, tables.text, false);
        tables.textRead = true;
        tables.textKey = key;
    }
    else
    {
        underlinePosition_ = DeviceYRel(std::trunc(key.pointSize * tables.underlinePosition)) / 1000;
        underlineThickness_ = DeviceYRel(std::trunc(key.pointSize * tables.underlineThickness)) / 1000;
    }
    if (externalLeading)
        *externalLeading = 0;
    if (text.empty())
    {
        if (width)
            *width = 0;
        if (height)
            *height = 0;
        if (descent)
            *descent = 0;
        return;
    }
    const double s = key.pointSize * textUnitsPerPoint_;
    const long long sum = WidthSum(text, tables.text, tables.symbol, nullptr, s);
    if (width)
        *width = ToCoord(static_cast<double>(sum) * s / 1000);
    if (height)
        *height = ToCoord(s);
    if (descent)
        *descent = tables.descender == kUndefinedWidth ? 0 : ToCoord(-tables.descender / 1000.0 * s);
}

bool wxPostScriptDCImplEx::DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const
{
    widths.Empty();
    if (text.empty())
        return true;
    if (outliner_)
    {
        // The outliner's text engine may join or kern neighbours: each prefix as it measures.
        for (std::size_t end = 1; end <= text.length(); ++end)
        {
            wxCoord width = 0;
            DoGetTextExtent(text.substr(0, end), &width, nullptr);
            widths.Add(width);
        }
        return true;
    }
    // Loads the tables for the current font.
    wxCoord ignored = 0;
    DoGetTextExtent(wxString(' '), &ignored, nullptr);
    MetricTables& tables = Tables();
    WidthSum(text, tables.text, tables.symbol, &widths, KeyOf(m_font).pointSize * textUnitsPerPoint_);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Drawing text

void wxPostScriptDCImplEx::EmitTextBytes(const wxString& text, bool symbols)
{
    std::string bytes;
    bytes.reserve(text.length() + 8);
    auto escaped = [&bytes](unsigned char byte) {
        if (byte == '(' || byte == ')' || byte == '\\')
        {
            bytes.push_back('\\');
            bytes.push_back(static_cast<char>(byte));
        }
        else if (byte >= 128 || byte < 32 || byte == 127)
        {
            // Three digits always, so a digit that follows is never read into the escape.
            const char octal[4] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                                   static_cast<char>('0' + (byte & 7))};
            bytes.append(octal, 4);
        }
        else
            bytes.push_back(static_cast<char>(byte));
    };
    for (wxUniChar c : text)
    {
        if (symbols && IsSymbolCharacter(c))
        {
            const unsigned char code = SymbolCode(c);
            if (code == '(' || code == ')' || code == '\\')
                bytes.push_back('\\');
            bytes.push_back(static_cast<char>(code));
        }
        else
            escaped(c.GetValue() <= 0xFF ? static_cast<unsigned char>(c.GetValue()) : '?');
    }
    Emit(bytes);
}

void wxPostScriptDCImplEx::EmitUnderline(wxCoord x, wxCoord y, wxCoord width, int pointSize)
{
    if (!m_font.IsOk() || !m_font.GetUnderlined())
        return;
    const double u = y + pointSize - std::trunc(underlinePosition_);
    Emit("gsave\n");
    EmitFormatted("%f %f moveto\n", {DeviceX(x), DeviceY(u)});
    EmitFormatted("%f setlinewidth\n", {underlineThickness_});
    EmitFormatted("%f %f lineto\n", {DeviceX(x + width), DeviceY(u)});
    Emit("stroke\n");
    Emit("grestore\n");
}

void wxPostScriptDCImplEx::ExtendBoxForText(const wxString& text, wxCoord x, wxCoord y, int pointSize)
{
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + static_cast<wxCoord>(text.length()) * pointSize * 2 / 3, y);
}

void wxPostScriptDCImplEx::DoDrawText(const wxString& text, wxCoord x, wxCoord y)
{
    if (!Writing())
        return;
    // Without a font the interpreter would have none to show the text in.
    if (!m_font.IsOk())
        SetFont(*wxNORMAL_FONT);
    if (m_textForegroundColour.IsOk())
        currentRed_ = static_cast<unsigned char>(m_textForegroundColour.Red() - 1);
    if (outliner_)
        DrawOutlinedText(text, x, y, 0);
    else if (HasSymbolCharacters(text))
        DrawTextWithSymbols(text, x, y);
    else
        DrawPlainText(text, x, y);
}

wxCoord wxPostScriptDCImplEx::BeginText(const wxString& text, wxCoord y, wxCoord& width)
{
    EmitColour(m_textForegroundColour);
    wxCoord height = 0, descent = 0;
    DoGetTextExtent(text, &width, &height, &descent);
    return y + GetCharHeight() - descent;
}

void wxPostScriptDCImplEx::EndText(const wxString& text, wxCoord x, wxCoord y, wxCoord width)
{
    EmitUnderline(x, y, width, GetCharHeight());
    ExtendBoxForText(text, x, y, GetCharHeight());
}

void wxPostScriptDCImplEx::DrawPlainText(const wxString& text, wxCoord x, wxCoord y)
{
    if (!Writing())
        return;
    wxCoord width = 0;
    const wxCoord baseline = BeginText(text, y, width);
    EmitFormatted("%f %f moveto\n", {DeviceX(x), DeviceY(baseline)});
    Emit("(");
    EmitTextBytes(text, false);
    Emit(") show\n");
    EndText(text, x, y, width);
}

void wxPostScriptDCImplEx::DrawTextWithSymbols(const wxString& text, wxCoord x, wxCoord y)
{
    if (!Writing())
        return;
    wxCoord width = 0;
    const wxCoord baseline = BeginText(text, y, width);
    const std::size_t length = text.length();
    bool symbolRun = false;
    for (std::size_t start = 0; start < length;)
    {
        symbolRun = IsSymbolCharacter(text[start]);
        std::size_t end = start + 1;
        while (end < length && IsSymbolCharacter(text[end]) == symbolRun)
            ++end;
        wxCoord before = 0;
        DoGetTextExtent(text.substr(0, start), &before, nullptr);
        if (symbolRun)
            EmitSymbolFontSelection();
        else
            EmitFontSelection();
        EmitFormatted("%f %f moveto\n", {DeviceX(x + before), DeviceY(baseline)});
        Emit("(");
        EmitTextBytes(text.substr(start, end - start), true);
        Emit(") show\n");
        start = end;
    }
    // The next text assumes the current font is selected.
    if (symbolRun)
        EmitFontSelection();
    EndText(text, x, y, width);
}

void wxPostScriptDCImplEx::DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle)
{
    if (angle == 0)
    {
        DoDrawText(text, x, y);
        return;
    }
    if (!Writing())
        return;
    if (!m_font.IsOk())
        m_font = *wxNORMAL_FONT;
    if (outliner_)
    {
        DrawOutlinedText(text, x, y, angle);
        return;
    }
    EmitFontSelection();
    EmitColour(m_textForegroundColour);
    EmitFormatted("%d %d moveto\n", {static_cast<long long>(LogicalToDeviceX(x)),
                                     static_cast<long long>(LogicalToDeviceY(y))});
    EmitFormatted("%.8f rotate\n", {angle});
    Emit("(");
    EmitTextBytes(text, false);
    Emit(") show\n");
    EmitFormatted("%.8f rotate\n", {-angle});
    const int s = GetCharHeight();
    if (m_font.GetUnderlined())
    {
        wxCoord width = 0;
        DoGetTextExtent(text, &width, nullptr);
        const wxCoord u = y + s - static_cast<wxCoord>(underlinePosition_);
        Emit("gsave\n");
        EmitFormatted("%d %d moveto\n", {static_cast<long long>(LogicalToDeviceX(x)),
                                         static_cast<long long>(LogicalToDeviceY(u))});
        EmitFormatted("%f setlinewidth\n", {underlineThickness_});
        EmitFormatted("%d %d lineto\n", {static_cast<long long>(LogicalToDeviceX(x + width)),
                                         static_cast<long long>(LogicalToDeviceY(u))});
        Emit("stroke\n");
        Emit("grestore\n");
    }
    ExtendBoxForText(text, x, y, s);
}

void wxPostScriptDCImplEx::DrawOutlinedText(const wxString& text, wxCoord x, wxCoord y, double angle)
{
    if (!Writing() || !outliner_)
        return;
    if (m_textForegroundColour.IsOk())
        currentRed_ = static_cast<unsigned char>(m_textForegroundColour.Red() - 1);
    EmitColour(m_textForegroundColour);
    const std::vector<wxTextOutliner::Step> steps = outliner_->Outline(m_font, text, textUnitsPerPoint_);
    // The text's own axes (x along the baseline, y down) turned by the angle, then scaled as
    // every logical length is.
    const double radians = angle * std::acos(-1.0) / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double toDeviceX = m_logicalScaleX * m_userScaleX * m_scaleX * m_signX;
    const double toDeviceY = m_logicalScaleY * m_userScaleY * m_scaleY * m_signY;
    const double originX = DeviceX(x);
    const double originY = DeviceY(y);
    const auto deviceX = [&](double u, double v) { return originX + (u * c + v * s) * toDeviceX; };
    const auto deviceY = [&](double u, double v) { return originY + (v * c - u * s) * toDeviceY; };
    if (!steps.empty())
    {
        Emit("newpath\n");
        for (const wxTextOutliner::Step& step : steps)
            switch (step.kind)
            {
            case wxTextOutliner::Step::move:
                EmitFormatted("%f %f moveto\n", {deviceX(step.x[0], step.y[0]), deviceY(step.x[0], step.y[0])});
                break;
            case wxTextOutliner::Step::line:
                EmitFormatted("%f %f lineto\n", {deviceX(step.x[0], step.y[0]), deviceY(step.x[0], step.y[0])});
                break;
            case wxTextOutliner::Step::curve:
                EmitFormatted("%f %f %f %f %f %f curveto\n",
                              {deviceX(step.x[0], step.y[0]), deviceY(step.x[0], step.y[0]),
                               deviceX(step.x[1], step.y[1]), deviceY(step.x[1], step.y[1]),
                               deviceX(step.x[2], step.y[2]), deviceY(step.x[2], step.y[2])});
                break;
            case wxTextOutliner::Step::close:
                Emit("closepath\n");
                break;
            }
        Emit("fill\n");
    }
    wxCoord width = 0, height = 0;
    DoGetTextExtent(text, &width, &height);
    if (angle == 0)
        EmitUnderline(x, y, width, GetCharHeight());
    // The corners of the turned box.
    const double w = width;
    const double h = height;
    for (const auto& [u, v] : {std::pair<double, double>{0, 0}, {w, 0}, {0, h}, {w, h}})
        CalcBoundingBox(ToCoord(x + u * c + v * s), ToCoord(y + v * c - u * s));
}
