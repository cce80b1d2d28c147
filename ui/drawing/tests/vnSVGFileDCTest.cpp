#include "ui/drawing/vnSVGFileDC.h"

#include "ui/drawing/vnDC.h"

#include <wx/base64.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/pen.h>
#include <wx/utils.h>

#include <expat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace file_vnSVGFileDCTest {

namespace
{
std::string TempPath(const std::string& name)
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return (std::filesystem::temp_directory_path() /
            (std::string("plimsy-svg-") + test->name() + "-" + std::to_string(wxGetProcessId()) + "-" + name))
        .string();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Draws on a fresh SVG DC and answers the finished file's text (the file is kept at path).
std::string ExportTo(const std::string& path, const std::function<void(wxDC&)>& draw, int width = 400,
                     int height = 300, double dpi = 72)
{
    {
        vnSVGFileDC dc(wxString::FromUTF8(path), width, height, dpi);
        EXPECT_TRUE(dc.IsOk());
        draw(dc);
    }
    return ReadFile(path);
}

std::string Export(const std::function<void(wxDC&)>& draw, int width = 400, int height = 300, double dpi = 72)
{
    const std::string path = TempPath("out.svg");
    std::string text = ExportTo(path, draw, width, height, dpi);
    std::filesystem::remove(path);
    return text;
}

// What Expat makes of a file: whether it is well-formed, and the content of its text elements.
struct Parsed
{
    bool wellFormed = false;
    std::string error;
    std::vector<std::string> texts;
    std::vector<std::string> fontStyles;
    int depth = 0;
    bool inText = false;
};

Parsed Parse(const std::string& svg)
{
    Parsed parsed;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &parsed);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto& p = *static_cast<Parsed*>(data);
            if (std::string(name) == "text")
            {
                p.inText = true;
                p.texts.emplace_back();
                for (int i = 0; attributes[i]; i += 2)
                    if (std::string(attributes[i]) == "style")
                        p.fontStyles.emplace_back(attributes[i + 1]);
            }
        },
        [](void* data, const XML_Char* name) {
            if (std::string(name) == "text")
                static_cast<Parsed*>(data)->inText = false;
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int length) {
        auto& p = *static_cast<Parsed*>(data);
        if (p.inText)
            p.texts.back().append(s, length);
    });
    parsed.wellFormed = XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
    if (!parsed.wellFormed)
        parsed.error = XML_ErrorString(XML_GetErrorCode(parser)) + std::string(" at line ") +
                       std::to_string(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    return parsed;
}

// The file rendered by an SVG renderer at one pixel per user unit.
wxImage Render(const std::string& svgPath, int width, int height)
{
    const std::string png = svgPath + ".png";
    const std::string w = std::to_string(width), h = std::to_string(height);
    const char* argv[] = {"rsvg-convert", "-w", w.c_str(), "-h", h.c_str(), "-o", png.c_str(), svgPath.c_str(),
                          nullptr};
    const long rc = wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS);
    EXPECT_EQ(rc, 0) << "rsvg-convert (Debian librsvg2-bin) failed on " << svgPath;
    wxImage image;
    if (rc == 0)
        image.LoadFile(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG);
    std::filesystem::remove(png);
    return image;
}

// An opaque-enough pixel of the renderer (transparent where nothing was drawn).
bool Inked(const wxImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    const bool covered = !image.HasAlpha() || image.GetAlpha(x, y) > 100;
    return covered && image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128;
}

bool InkedNear(const wxImage& image, double x, double y, int within)
{
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int dy = -within; dy <= within; ++dy)
        for (int dx = -within; dx <= within; ++dx)
            if (Inked(image, cx + dx, cy + dy))
                return true;
    return false;
}

const std::string kDefaultStroke = "stroke:#000000; stroke-opacity:1.00; stroke-linecap:round; "
                                   "stroke-linejoin:round; stroke-width:1\" \n   transform=\"translate(0.00 0.00) "
                                   "scale(1.00 1.00)\">\n";
} // namespace

TEST(SvgFileDC, HeaderAndFooterAreWrittenExactly)
{
    const std::string path = TempPath("pic&<1>.svg");
    const std::string text = ExportTo(path, [](wxDC&) {});
    std::filesystem::remove(path);
    const std::string expected =
        "<?xml version=\"1.0\" standalone=\"no\"?>\n"
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20010904//EN\" \n"
        "\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\"> \n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" \n"
        "    width=\"14.11cm\" height=\"10.58cm\" viewBox=\"0 0 400 300 \"> \n"
        "<title>SVG Picture created as plimsy-svg-HeaderAndFooterAreWrittenExactly-" +
        std::to_string(wxGetProcessId()) +
        "-pic&amp;&lt;1&gt;.svg </title>\n"
        "<desc>Picture generated by wxSVG v0100 </desc>\n"
        "<g style=\"fill:black; stroke:black; stroke-width:1\">\n"
        "</g> \n</svg> \n";
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(Parse(text).wellFormed);
}

TEST(SvgFileDC, SizeAndResolutionAnswerTheConstructorsValues)
{
    const std::string path = TempPath("size.svg");
    {
        vnSVGFileDC dc(wxString::FromUTF8(path), 400, 300, 72);
        EXPECT_EQ(dc.GetSize(), wxSize(400, 300));
        // 400 px at 72 dpi are 141.1 mm.
        EXPECT_EQ(dc.GetSizeMM(), wxSize(141, 106));
        EXPECT_EQ(dc.GetPPI(), wxSize(72, 72));
    }
    std::filesystem::remove(path);
}

TEST(SvgFileDC, GroupsCarryTheStrokeAndFillStyle)
{
    wxDash userDashes[] = {3, 1};
    wxPen userDash(*wxBLUE, 2, wxPENSTYLE_USER_DASH);
    userDash.SetDashes(2, userDashes);
    struct Case
    {
        const char* name;
        wxPen pen;
        wxBrush brush;
        std::string expected;
    } cases[] = {
        {"red brush with alpha 128", *wxBLACK_PEN, wxBrush(wxColour(255, 0, 0, 128)),
         "fill:#FF0000; fill-opacity:0.50; stroke:#000000; stroke-opacity:1.00; "},
        {"transparent pen", wxPen(*wxGREEN, 1, wxPENSTYLE_TRANSPARENT), *wxTRANSPARENT_BRUSH,
         "fill-opacity:0.0; stroke:#00FF00; stroke-opacity:0.0; stroke-linecap"},
        {"short dash pen", wxPen(*wxRED, 1, wxPENSTYLE_SHORT_DASH), *wxWHITE_BRUSH,
         "stroke:#FF0000; stroke-linecap:round; "},
        {"user dash", userDash, *wxWHITE_BRUSH,
         "stroke:#0000FF; stroke-opacity:1.00; stroke-dasharray:6,2; stroke-linecap:round; "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string text = Export([&](wxDC& dc) {
            dc.SetPen(c.pen);
            dc.SetBrush(c.brush);
            dc.DrawLine(1, 2, 3, 4);
        });
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}

TEST(SvgFileDC, CapJoinWidthAndTransformAreWrittenInTheGroup)
{
    wxPen pen(*wxBLACK, 3);
    pen.SetCap(wxCAP_BUTT);
    pen.SetJoin(wxJOIN_MITER);
    const std::string text = Export([&](wxDC& dc) {
        dc.SetDeviceOrigin(10, 20);
        dc.SetUserScale(2, 0.5);
        dc.SetPen(pen);
        dc.DrawLine(1, 2, 3, 4);
    });
    EXPECT_NE(text.find("<g style=\"fill:#FFFFFF; fill-opacity:1.00; stroke:#000000; stroke-opacity:1.00; "
                        "stroke-linecap:butt; stroke-linejoin:miter; stroke-width:3\" \n"
                        "   transform=\"translate(10.00 20.00) scale(2.00 0.50)\">\n<path d=\"M1 2 L3 4\" /> \n"),
              std::string::npos)
        << text;
}

TEST(SvgFileDC, HatchBrushesBecomeNumberedPatterns)
{
    const std::string text = Export([](wxDC& dc) {
        dc.SetBrush(wxBrush(*wxGREEN, wxBRUSHSTYLE_BDIAGONAL_HATCH));
        dc.DrawRectangle(0, 0, 10, 10);
        dc.SetBrush(wxBrush(*wxRED, wxBRUSHSTYLE_CROSS_HATCH));
        dc.DrawRectangle(0, 0, 10, 10);
    });
    const std::string first = "</g>\n<pattern id=\"Pattern_1\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" "
                              "width=\"8\" height=\"8\">\n <g style=\"fill:none; stroke:#00FF00; "
                              "stroke-opacity:1.00; stroke-width:1\">\n  <path d=\"M0,4 l4,-4\" />\n  <path "
                              "d=\"M8,4 l-4,4\" />\n </g>\n</pattern>\n<g style=\"\nfill:url(#Pattern_1); " +
                              kDefaultStroke + " <rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" rx=\"0.00\"  /> \n";
    EXPECT_NE(text.find(first), std::string::npos) << text;
    EXPECT_NE(text.find("<pattern id=\"Pattern_2\" "), std::string::npos);
    EXPECT_NE(text.find("stroke:#FF0000; stroke-opacity:1.00; \">\n  <path stroke-linecap=\"square\" "
                        "d=\"M0.5,7.5 l0,-7 l7,0\" />\n"),
              std::string::npos);
    EXPECT_NE(text.find("<g style=\"\nfill:url(#Pattern_2); stroke:"), std::string::npos);
    EXPECT_TRUE(Parse(text).wellFormed);
}

TEST(SvgFileDC, APolylineIsOnePathPerSegmentAndUnchangedDrawingsShareAGroup)
{
    const std::string text = Export([](wxDC& dc) {
        const wxPoint points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        dc.DrawLines(4, points, 5, 6);
        dc.DrawEllipse(10, 20, 31, 11);
    });
    EXPECT_EQ(Count(text, "<path"), 3);
    EXPECT_NE(text.find("<path d=\"M5 6 L15 6\" /> \n<path d=\"M15 6 L15 16\" /> \n<path d=\"M15 16 L5 16\" /> \n"
                        "<ellipse cx=\"25\" cy=\"25\" rx=\"15\" ry=\"5\"  /> \n"),
              std::string::npos)
        << text;
    // The header's group and one group for both drawings.
    EXPECT_EQ(Count(text, "<g style"), 2);
}

TEST(SvgFileDC, PointsPolygonsAndRoundedRectanglesAreWrittenExactly)
{
    const std::string text = Export([](wxDC& dc) {
        dc.DrawPoint(3, 4);
        const wxPoint points[] = {{0, 0}, {10, 0}, {5, 8}};
        dc.DrawPolygon(3, points, 1, 2, wxWINDING_RULE);
        dc.DrawRoundedRectangle(1, 2, 30, 40, 2.5);
        // Negative sizes span from the other side, as on the screen.
        dc.DrawRectangle(31, 42, -30, -40);
        dc.DrawEllipse(41, 22, -31, -11);
    });
    EXPECT_NE(text.find("<g style = \"stroke-linecap:round;\" > \n<path d=\"M3 4 L3 4\" /> \n</g>"
                        "<polygon style=\"fill-rule:nonzero; \" \npoints=\"1,2\n11,2\n6,10\n\" /> \n"
                        " <rect x=\"1\" y=\"2\" width=\"30\" height=\"40\" rx=\"2.50\"  /> \n"
                        " <rect x=\"1\" y=\"2\" width=\"30\" height=\"40\" rx=\"0.00\"  /> \n"
                        "<ellipse cx=\"25\" cy=\"16\" rx=\"15\" ry=\"5\"  /> \n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(Parse(text).wellFormed);
}

TEST(SvgFileDC, AnArcWithUnequalRadiiIsPrecededByAComment)
{
    const std::string comment = "<!--- wxSVGFileDC::DoDrawArc Error in getting radii of circle --> \n";
    struct Case
    {
        const char* name;
        int x2, y2;
        bool commented;
        std::string path;
    } cases[] = {
        // From three o'clock to twelve: a quarter, counter-clockwise.
        {"equal radii", 100, 50, false, "<path d=\"M150 100 A50.00 50.00 0.0 0 0 100 50  \" /> \n"},
        {"end 4 pixels off", 100, 46, true, "<path d=\"M150 100 A50.00 54.00 0.0 0 0 100 46  \" /> \n"},
        {"end 3 pixels off", 100, 47, false, "<path d=\"M150 100 A50.00 53.00 0.0 0 0 100 47  \" /> \n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string text = Export([&](wxDC& dc) { dc.DrawArc(150, 100, c.x2, c.y2, 100, 100); });
        EXPECT_EQ(text.find(comment) != std::string::npos, c.commented);
        EXPECT_NE(text.find((c.commented ? comment : std::string()) + c.path), std::string::npos) << text;
        EXPECT_TRUE(Parse(text).wellFormed);
    }
    // Three quarters round from three o'clock to twelve is the large arc.
    const std::string large = Export([](wxDC& dc) { dc.DrawArc(100, 50, 150, 100, 100, 100); });
    EXPECT_NE(large.find("A50.00 50.00 0.0 1 0 150 100"), std::string::npos) << large;
}

TEST(SvgFileDC, TextIsEscapedAndStyledFromTheFont)
{
    wxFont font(wxFontInfo(12).FaceName("DejaVu Sans"));
    int height = 0;
    int descent = 0;
    const std::string text = Export([&](wxDC& dc) {
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLUE);
        int width = 0;
        dc.GetTextExtent("a<b", &width, &height, &descent);
        dc.DrawText("a<b", 10, 20);
    });
    // On the baseline, as the screen sets it: the ascent below the corner.
    const int baseline = 20 + height - descent;
    const std::string expected = " <text x=\"10\" y=\"" + std::to_string(baseline) +
                                 "\" style=\"font-family:DejaVu Sans; font-weight:normal; font-style:normal; "
                                 "font-size:12pt; fill:#0000FF; fill-opacity:1.00; stroke:#0000FF; "
                                 "stroke-opacity:1.00; stroke-width:0;\"  transform=\"rotate( -0.00 10 " +
                                 std::to_string(baseline) + " )  \" >a&lt;b</text> \n";
    EXPECT_GT(height, 0);
    EXPECT_GT(descent, 0);
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

TEST(SvgFileDC, TextOnASolidBackgroundGetsItsRectangle)
{
    int height = 0, descent = 0, width = 0;
    const std::string text = Export([&](wxDC& dc) {
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        dc.SetTextBackground(*wxRED);
        dc.GetTextExtent("x", &width, &height, &descent);
        dc.DrawText("x", 0, 0);
    });
    // The rectangle covers the text's box from its top-left corner.
    const std::string expected = " <rect x=\"0\" y=\"0\" width=\"" +
                                 std::to_string(width) + "\" height=\"" + std::to_string(height) +
                                 "\" style=\"fill:#FF0000; fill-opacity:1.00; stroke-width:1; stroke:#FF0000; "
                                 "stroke-opacity:1.00; \" transform=\"rotate( -0.00 0 " + std::to_string(height - descent) +
                                 " )  \" />\n <text ";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

TEST(SvgFileDC, FontWeightsAndStylesHaveTheirWords)
{
    struct Case
    {
        int weight;
        wxFontStyle style;
        bool underlined;
        std::string words;
    } cases[] = {
        {100, wxFONTSTYLE_NORMAL, false, "font-weight:lighter; font-style:normal; font-size"},
        {300, wxFONTSTYLE_ITALIC, false, "font-weight:lighter; font-style:italic; font-size"},
        {400, wxFONTSTYLE_SLANT, false, "font-weight:normal; font-style:oblique; font-size"},
        {500, wxFONTSTYLE_NORMAL, true, "font-weight:normal; font-style:normal; text-decoration:underline; font-size"},
        {600, wxFONTSTYLE_NORMAL, false, "font-weight:bold; font-style:normal; font-size"},
        {900, wxFONTSTYLE_NORMAL, false, "font-weight:bold; font-style:normal; font-size"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.weight);
        wxFont font(wxFontInfo(10));
        font.SetNumericWeight(c.weight);
        font.SetStyle(c.style);
        font.SetUnderlined(c.underlined);
        const std::string text = Export([&](wxDC& dc) {
            dc.SetFont(font);
            dc.DrawText("w", 0, 0);
        });
        EXPECT_NE(text.find(c.words), std::string::npos) << text;
    }
}

TEST(SvgFileDC, AwkwardTextsAndFaceNamesStillGiveWellFormedFiles)
{
    struct Case
    {
        const char* name;
        wxString text;
        wxString face;
        std::string readBack; // the text content Expat reads back
    } cases[] = {
        {"markup", "a<b>&c", "Sans", "a<b>&c"},
        {"closing tags", "</text></g></svg>", "Sans", "</text></g></svg>"},
        {"entities stay literal", "&amp; &lt; &#x41;", "Sans", "&amp; &lt; &#x41;"},
        {"CDATA end", "]]>", "Sans", "]]>"},
        {"comment", "<!-- x --> --", "Sans", "<!-- x --> --"},
        {"quotes", "\"'", "Sans", "\"'"},
        {"quote and less-than in the face name", "t", "Bad\" onload=\"x<y>&", "t"},
        {"control characters are left out", wxString::FromUTF8("a\x01\x0B\x1F" "b\tc"), "Sans", "ab\tc"},
        {"surrogate and non-characters are left out", wxString(wxUniChar(0xD800)) + "x" + wxUniChar(0xFFFE), "Sans",
         "x"},
        {"non-ASCII", wxString::FromUTF8("\xCE\xB1\xE2\x89\xA4\xF0\x9F\x98\x80"), wxString::FromUTF8("Fa\xC3\xA7" "e"),
         "\xCE\xB1\xE2\x89\xA4\xF0\x9F\x98\x80"},
        {"empty", "", "", ""},
        {"long", wxString('<', 5000), "Sans", std::string(5000, '<')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string text = Export([&](wxDC& dc) {
            dc.SetFont(wxFont(wxFontInfo(10).FaceName(c.face)));
            dc.DrawText(c.text, 5, 5);
            dc.DrawRotatedText(c.text, 50, 50, 30);
        });
        const Parsed parsed = Parse(text);
        ASSERT_TRUE(parsed.wellFormed) << parsed.error << "\n" << text.substr(0, 2000);
        ASSERT_EQ(parsed.texts.size(), 2u);
        EXPECT_EQ(parsed.texts[0], c.readBack);
        EXPECT_EQ(parsed.texts[1], c.readBack);
    }
}

// The declarations of a style attribute's value as a reader that knows CSS strings sees
// them: split at ";" outside quotes, each value with its string's escapes undone.
std::vector<std::pair<std::string, std::string>> Declarations(const std::string& style)
{
    std::vector<std::pair<std::string, std::string>> declarations;
    std::string name, value;
    bool inName = true;
    char quote = 0;
    auto finish = [&] {
        auto trim = [](std::string text) {
            const std::size_t first = text.find_first_not_of(' ');
            const std::size_t last = text.find_last_not_of(' ');
            return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
        };
        if (!trim(name).empty())
            declarations.emplace_back(trim(name), trim(value));
        name.clear();
        value.clear();
        inName = true;
    };
    for (std::size_t i = 0; i < style.size(); ++i)
    {
        const char c = style[i];
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
            else if (c == '\\')
            {
                std::size_t end = i + 1;
                while (end < style.size() && end < i + 7 && std::isxdigit(static_cast<unsigned char>(style[end])))
                    ++end;
                if (end == i + 1)
                {
                    value += style[++i];
                    continue;
                }
                const unsigned long code = std::stoul(style.substr(i + 1, end - i - 1), nullptr, 16);
                value += static_cast<char>(code);  // the tests escape only ASCII
                i = end < style.size() && style[end] == ' ' ? end : end - 1;
            }
            else
                value += c;
        }
        else if (c == '\'' || c == '"')
            quote = c;
        else if (c == ';')
            finish();
        else if (c == ':' && inName)
            inName = false;
        else
            (inName ? name : value) += c;
    }
    finish();
    return declarations;
}

// A face name comes from a document: whatever it holds, the text's style keeps its own
// declarations, a reader finds the face as the font family, and a reader that splits on
// punctuation without knowing CSS strings finds nothing more either.
TEST(SvgFileDC, TheFaceNameIsOneQuotedFamilyAndAddsNoDeclaration)
{
    struct Case
    {
        const char* name;
        wxString face;
        std::string written;  // the font-family value as it stands in the file, XML-escaped
    };
    const Case cases[] = {
        {"plain words stay as they were", "DejaVu Sans", "DejaVu Sans"},
        {"a declaration after a semicolon", "Sans; filter:url(http://x.invalid/f)",
         "'Sans\\3b  filter\\3a url\\28 http\\3a \\2f \\2f x.invalid\\2f f\\29 '"},
        {"quotes and markup", "A\"<B>&'", "'A\\22 &lt;B&gt;&amp;\\27 '"},
        {"a backslash and braces", "a\\b{c}", "'a\\5c b\\7b c\\7d '"},
        {"a comment and a rule", "x/*y*/@import", "'x\\2f \\2a y\\2a \\2f \\40 import'"},
        {"a word starting with a digit", "Font 9", "'Font 9'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxFont font(wxFontInfo(10).FaceName(c.face));
        ASSERT_TRUE(font.IsOk());
        ASSERT_EQ(font.GetFaceName(), c.face);
        const std::string text = Export([&](wxDC& dc) {
            dc.SetFont(font);
            dc.DrawText("t", 0, 0);
        });
        EXPECT_NE(text.find("style=\"font-family:" + c.written + "; font-weight:"), std::string::npos) << text;
        const Parsed parsed = Parse(text);
        ASSERT_TRUE(parsed.wellFormed) << parsed.error;
        ASSERT_EQ(parsed.fontStyles.size(), 1u);
        const auto declarations = Declarations(parsed.fontStyles[0]);
        std::vector<std::string> names;
        for (const auto& declaration : declarations)
            names.push_back(declaration.first);
        EXPECT_EQ(names, (std::vector<std::string>{"font-family", "font-weight", "font-style", "font-size", "fill",
                                                   "fill-opacity", "stroke", "stroke-opacity", "stroke-width"}));
        ASSERT_FALSE(declarations.empty());
        EXPECT_EQ(declarations[0].second, c.face.utf8_string());
        // Nothing that could open a url, a rule or a second declaration stands outside a string.
        std::string family = parsed.fontStyles[0].substr(0, parsed.fontStyles[0].find("; font-weight:"));
        EXPECT_EQ(std::count(family.begin(), family.end(), ';'), 0) << family;
        EXPECT_EQ(std::count(family.begin(), family.end(), '('), 0) << family;
        EXPECT_EQ(std::count(family.begin(), family.end(), ':'), 1) << family;
    }
}

TEST(SvgFileDC, BitmapsAreEmbeddedAsPngWithoutTemporaryFiles)
{
    const auto leftovers = [] {
        wxArrayString files;
        wxDir::GetAllFiles(wxFileName::GetTempDir(), &files, "tq_svg_temp_*", wxDIR_FILES);
        return files.size();
    };
    const std::size_t before = leftovers();
    wxImage picture(3, 2);
    picture.SetRGB(wxRect(0, 0, 3, 2), 255, 0, 0);
    picture.SetRGB(2, 1, 0, 0, 255);
    const std::string text = Export([&](wxDC& dc) { dc.DrawBitmap(wxBitmap(picture), 7, 8); });
    EXPECT_EQ(leftovers(), before);

    const std::string start = " <image x=\"7\" y=\"8\" width=\"3px\" height=\"2px\"  xlink:href=\"data:image/png;base64,";
    const std::size_t at = text.find(start);
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t dataStart = at + start.size();
    const std::size_t dataEnd = text.find('"', dataStart);
    EXPECT_EQ(text.substr(dataEnd, 46), "\"> \n<title>Image from wxSVG</title>  </image>\n");
    const wxMemoryBuffer png = wxBase64Decode(text.substr(dataStart, dataEnd - dataStart));
    wxMemoryInputStream in(png.GetData(), png.GetDataLen());
    wxImage back(in, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(back.IsOk());
    EXPECT_EQ(back.GetSize(), wxSize(3, 2));
    EXPECT_EQ(back.GetRed(0, 0), 255);
    EXPECT_EQ(back.GetBlue(2, 1), 255);
    EXPECT_EQ(back.GetRed(2, 1), 0);
    EXPECT_TRUE(Parse(text).wellFormed);
}

TEST(SvgFileDC, BlitAnswersTrueWhenItDrewAndGetPixelAnswersFalse)
{
    wxBitmap source(4, 4);
    {
        wxMemoryDC memory(source);
        memory.SetBackground(*wxGREEN_BRUSH);
        memory.Clear();
    }
    wxMemoryDC sourceDC(source);
    bool copied = false, xored = false, masked = false, pixel = true;
    const std::string text = Export([&](wxDC& dc) {
        copied = dc.Blit(1, 2, 4, 4, &sourceDC, 0, 0);
        xored = dc.Blit(1, 2, 4, 4, &sourceDC, 0, 0, wxXOR);
        masked = dc.Blit(1, 2, 4, 4, &sourceDC, 0, 0, wxCOPY, true);
        wxColour colour;
        pixel = dc.GetPixel(1, 1, &colour);
        wxIcon icon;
        icon.CopyFromBitmap(source);
        dc.DrawIcon(icon, 9, 9);
    });
    EXPECT_TRUE(copied);
    EXPECT_FALSE(xored);
    EXPECT_FALSE(masked);
    EXPECT_FALSE(pixel);
    EXPECT_EQ(Count(text, "<image x=\"1\" y=\"2\" width=\"4px\" height=\"4px\""), 1);
    EXPECT_EQ(Count(text, "<image x=\"9\" y=\"9\" width=\"4px\" height=\"4px\""), 1);
    EXPECT_EQ(Count(text, "<image "), 2);
}

TEST(SvgFileDC, AFileThatCannotBeCreatedLeavesTheDCNotOkAndWritesNothing)
{
    const std::string path = "/nonexistent-plimsy-folder/out.svg";
    {
        vnSVGFileDC dc(path, 100, 100, 72);
        EXPECT_FALSE(dc.IsOk());
        dc.DrawLine(0, 0, 10, 10);
        dc.DrawRectangle(0, 0, 10, 10);
        dc.DrawText("t", 0, 0);
        dc.DrawBitmap(wxBitmap(2, 2), 0, 0);
        EXPECT_FALSE(dc.IsOk());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SvgFileDC, AFigureDrawnThroughTheDrawingContextRendersLikeTheScreen)
{
    const std::string path = TempPath("figure.svg");
    const std::string text = ExportTo(path, [](wxDC& target) {
        vnDC dc(&target);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(0, 0, 255)));
        dc.DrawRectangle(wxRect(50, 50, 100, 50), true);
        dc.SetPen(wxPen(wxColour(255, 0, 0), 3));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawLine(200, 150, 350, 150);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawCircle(300, 250, 20);
        dc.DrawText("label", 20, 200);
    });
    ASSERT_TRUE(Parse(text).wellFormed) << Parse(text).error;
    const wxImage image = Render(path, 400, 300);
    std::filesystem::remove(path);
    ASSERT_TRUE(image.IsOk());
    // The blue rectangle at its centre.
    EXPECT_EQ(image.GetBlue(100, 75), 255);
    EXPECT_EQ(image.GetRed(100, 75), 0);
    // The red line along its length, on and around its middle row.
    for (int x = 205; x < 345; x += 10)
    {
        SCOPED_TRACE(x);
        EXPECT_GT(image.GetRed(x, 150), 200);
        EXPECT_LT(image.GetGreen(x, 150), 60);
    }
    // Outside both, nothing.
    EXPECT_FALSE(image.HasAlpha() && image.GetAlpha(100, 150) > 0);
}

TEST(SvgFileDC, EllipticArcsRunCounterClockwiseLikeTheToolkits)
{
    constexpr int width = 300, height = 220;
    const wxRect box(50, 50, 200, 120);
    const double rx = box.width / 2, ry = box.height / 2;
    const double xc = box.x + rx, yc = box.y + ry;
    struct Case
    {
        double start, end;
    } cases[] = {{30, 120}, {300, 60}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
        const auto draw = [&](wxDC& dc) {
            dc.SetPen(wxPen(*wxBLACK, 2));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawEllipticArc(box.x, box.y, box.width, box.height, c.start, c.end);
        };
        wxBitmap bitmap(width, height);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            draw(memory);
        }
        const wxImage screen = bitmap.ConvertToImage();
        const std::string path = TempPath("arc.svg");
        ExportTo(path, draw, width, height);
        const wxImage rendered = Render(path, width, height);
        std::filesystem::remove(path);
        ASSERT_TRUE(rendered.IsOk());

        double span = std::fmod(c.end - c.start, 360.0);
        if (span < 0)
            span += 360;
        // Along the ellipse, away from the ends (where the slice's radii start): both draw
        // the arc's part and neither the rest.
        for (double t = 0; t < 360; t += 3)
        {
            double from = std::fmod(t - c.start + 360, 360);
            if (from < 6 || (from > span - 6 && from < span + 6) || from > 354)
                continue;
            SCOPED_TRACE(t);
            const double a = t * std::numbers::pi / 180;
            const double x = xc + rx * std::cos(a), y = yc - ry * std::sin(a);
            const bool onArc = from < span;
            EXPECT_EQ(InkedNear(screen, x, y, 2), onArc);
            EXPECT_EQ(InkedNear(rendered, x, y, 2), onArc);
        }
    }
}

TEST(SvgFileDC, ALargeFileIsWrittenWhole)
{
    const std::string text = Export([](wxDC& dc) {
        for (int i = 0; i < 5000; ++i)
            dc.DrawLine(i, 0, i, 100);
    });
    EXPECT_GT(text.size(), 100000u);
    EXPECT_EQ(Count(text, "<path d="), 5000);
    EXPECT_EQ(text.substr(text.size() - 14), "</g> \n</svg> \n");
    EXPECT_TRUE(Parse(text).wellFormed);
}

TEST(SvgFileDC, AStreamThatFailsMakesTheDCNotOk)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    vnSVGFileDC dc("/dev/full", 100, 100, 72);
    for (int i = 0; i < 5000 && dc.IsOk(); ++i)
        dc.DrawLine(i, 0, i, 100);
    EXPECT_FALSE(dc.IsOk());
}

TEST(SvgFileDC, AnEllipticArcStrokesOnlyItsArcAndFillsItsSliceOnlyWithABrush)
{
    constexpr int width = 300, height = 220;
    const wxRect box(50, 50, 200, 120);
    struct Case
    {
        const char* name;
        wxBrush brush;
        bool filled;
    } cases[] = {{"transparent brush", *wxTRANSPARENT_BRUSH, false}, {"solid brush", wxBrush(wxColour(0, 0, 255)), true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto draw = [&](wxDC& dc) {
            dc.SetPen(wxPen(*wxBLACK, 2));
            dc.SetBrush(c.brush);
            dc.DrawEllipticArc(box.x, box.y, box.width, box.height, 0, 90);
        };
        const std::string path = TempPath("slice.svg");
        const std::string text = ExportTo(path, draw, width, height);
        EXPECT_TRUE(Parse(text).wellFormed);
        // The arc alone is stroked; the slice, when there is one, only filled.
        EXPECT_EQ(Count(text, "style=\"fill:none\""), 1);
        EXPECT_EQ(Count(text, "style=\"stroke:none\""), c.filled ? 1 : 0);
        const wxImage rendered = Render(path, width, height);
        std::filesystem::remove(path);
        ASSERT_TRUE(rendered.IsOk());
        // Half-way along the radius from the centre to the start (three o'clock): no line
        // there, as on the screen.
        EXPECT_FALSE(InkedNear(rendered, 200, 110, 1));
        // The arc itself, at 45 degrees.
        const double a = std::numbers::pi / 4;
        EXPECT_TRUE(InkedNear(rendered, 150 + 100 * std::cos(a), 110 - 60 * std::sin(a), 2));
    }
}

TEST(SvgFileDC, ArcsWhoseEndsCoincideAreWholeEllipsesAndCircles)
{
    struct Case
    {
        const char* name;
        std::function<void(wxDC&)> draw;
        const char* element;
    } cases[] = {
        {"equal angles", [](wxDC& dc) { dc.DrawEllipticArc(10, 20, 60, 40, 30, 30); },
         "<ellipse cx=\"40\" cy=\"40\" rx=\"30\" ry=\"20\""},
        {"a whole turn", [](wxDC& dc) { dc.DrawEllipticArc(10, 20, 60, 40, 30, 390); },
         "<ellipse cx=\"40\" cy=\"40\" rx=\"30\" ry=\"20\""},
        {"an arc from a point to itself", [](wxDC& dc) { dc.DrawArc(150, 100, 150, 100, 100, 100); },
         "<ellipse cx=\"100\" cy=\"100\" rx=\"50\" ry=\"50\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string text = Export(c.draw);
        EXPECT_NE(text.find(c.element), std::string::npos) << text;
        EXPECT_EQ(Count(text, "<path"), 0);
    }
}

TEST(SvgFileDC, AClippingRectangleIsCarriedIntoTheFileUntilItIsRemoved)
{
    constexpr int width = 200, height = 100;
    const auto draw = [](wxDC& dc) {
        dc.SetPen(wxPen(*wxBLACK, 3));
        dc.SetClippingRegion(20, 0, 60, 100);
        // Cut to the old rectangle: 50 to 80.
        dc.SetClippingRegion(50, 0, 100, 100);
        dc.DrawLine(0, 30, 199, 30);
        dc.DestroyClippingRegion();
        dc.DrawLine(0, 70, 199, 70);
    };
    const std::string path = TempPath("clip.svg");
    const std::string text = ExportTo(path, draw, width, height);
    EXPECT_TRUE(Parse(text).wellFormed);
    EXPECT_NE(text.find("<clipPath id=\"clip2\"><rect x=\"50\" y=\"0\" width=\"30\" height=\"100\" /></clipPath>"),
              std::string::npos)
        << text;
    EXPECT_EQ(Count(text, "clip-path=\"url(#clip2)\""), 1);
    const wxImage rendered = Render(path, width, height);
    std::filesystem::remove(path);
    ASSERT_TRUE(rendered.IsOk());
    // The clipped line only between 50 and 80; the later one everywhere.
    EXPECT_FALSE(InkedNear(rendered, 30, 30, 1));
    EXPECT_TRUE(InkedNear(rendered, 65, 30, 1));
    EXPECT_FALSE(InkedNear(rendered, 120, 30, 1));
    EXPECT_TRUE(InkedNear(rendered, 30, 70, 1));
    EXPECT_TRUE(InkedNear(rendered, 120, 70, 1));
}

}  // namespace file_vnSVGFileDCTest
