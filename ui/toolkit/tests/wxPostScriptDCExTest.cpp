#include "ui/toolkit/wxPostScriptDCEx.h"

#include "ui/testing/UITesting.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace file_wxPostScriptDCExTest {

namespace
{
const std::string kProceduresEnd = "/sh {rndmvto show} bdef\n\n";

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::size_t Count(const std::string& text, const std::string& piece)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// Metric files from a folder, counted per name.
class CountingLoader : public wxFontMetricLoader
{
public:
    explicit CountingLoader(const wxString& folder) : folder_(folder) {}
    std::FILE* OpenMetricFile(const wxString& name) override
    {
        ++reads[name.ToStdString()];
        return folder_.OpenMetricFile(name);
    }
    std::map<std::string, int> reads;

private:
    wxFontMetricFolder folder_;
};

// One EPS document per test, written to a temporary folder, with metric files from the test's
// fixtures (or from a folder that does not exist).
class PostScriptTest : public testing::Test
{
protected:
    PostScriptTest()
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("plimsy-eps-" + std::to_string(wxGetProcessId()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        UseMetrics(PLIMSY_TEST_DATA "/eps/afm");
    }
    ~PostScriptTest() override
    {
        wxPostScriptDCImplEx::SetFontMetricLoader(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void UseMetrics(const std::string& folder)
    {
        loader_ = std::make_unique<CountingLoader>(wxString::FromUTF8(folder));
        wxPostScriptDCImplEx::SetFontMetricLoader(loader_.get());
    }

    std::filesystem::path File() const { return folder_ / "out.eps"; }

    // A DC writing to File(), its document started.
    std::unique_ptr<wxPostScriptDCEx> Start(const wxString& title = "Test")
    {
        wxPrintData data;
        data.SetFilename(wxString::FromUTF8(File().string()));
        auto dc = std::make_unique<wxPostScriptDCEx>(data);
        EXPECT_TRUE(dc->StartDoc(title));
        return dc;
    }

    // What the drawing wrote after the prolog and the short procedures.
    std::string Finish(wxPostScriptDCEx& dc)
    {
        dc.EndDoc();
        const std::string text = ReadBytes(File());
        const std::size_t at = text.find(kProceduresEnd);
        EXPECT_NE(at, std::string::npos);
        return at == std::string::npos ? text : text.substr(at + kProceduresEnd.size());
    }

    std::filesystem::path folder_;
    std::unique_ptr<CountingLoader> loader_;
};

TEST_F(PostScriptTest, AFreshA4DocumentWritesHeaderPrologAndTheBlackPen)
{
    auto dc = Start("Exported\n%%BoundingBox: 0 0 100 50");
    dc->EndDoc();
    const std::string text = ReadBytes(File());
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[0], "%!PS-Adobe-3.0 EPSF-3.0");
    EXPECT_EQ(lines[1], "%%Title: Exported");
    EXPECT_EQ(lines[2], "%%BoundingBox: 0 0 100 50");
    EXPECT_EQ(lines[3], "%%Creator: wxWidgets PostScript renderer");
    EXPECT_TRUE(lines[4].starts_with("%%CreationDate: "));
    EXPECT_EQ(lines[4].size(), std::string("%%CreationDate: ").size() + 24);
    EXPECT_EQ(lines[5], "%%Orientation: Portrait");
    EXPECT_EQ(lines[6], "%%DocumentPaperSizes: A4");
    EXPECT_EQ(lines[7], "%%EndComments");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "%%BeginProlog");
    EXPECT_EQ(lines[10], "/conicto {");

    const std::size_t prologEnd = text.find("%%EndProlog\n");
    ASSERT_NE(prologEnd, std::string::npos);
    for (const char* procedure : {"/ellipse {", "/ellipticarc {", "/colorimage where", "/reencodeISO {",
                                  "/ISOLatin1Encoding [", "/DrawSplineSection {"})
    {
        SCOPED_TRACE(procedure);
        const std::size_t at = text.find(procedure);
        EXPECT_LT(at, prologEnd);
    }
    EXPECT_EQ(text.substr(prologEnd), "%%EndProlog\n"
                                      "1.000000 setlinewidth\n"
                                      "[] 0 setdash\n"
                                      "\n"
                                      "/bdef {bind def} bind def\n"
                                      "/xdef {exch def} bdef\n"
                                      "/rndpos { transform round exch round exch itransform } bdef\n"
                                      "/rndmvto { rndpos moveto } bdef\n"
                                      "/rndlnto { rndpos lineto } bdef\n"
                                      "/sf {exch dup /fs xdef dup neg matrix scale makefont setfont} bdef\n"
                                      "/f1 {findfont dup /cf xdef sf} bdef\n"
                                      "/sh {rndmvto show} bdef\n"
                                      "\n");
    EXPECT_EQ(Count(text, "setrgbcolor"), 0u);
    EXPECT_EQ(Count(text, "\r"), 0u);
}


// A title is outside text: whatever it holds, the header keeps its lines, and the title is one
// line of printable characters. Only the draw view's bounding-box line may follow it.
TEST_F(PostScriptTest, TheTitleIsOneLineOfPrintableCharacters)
{
    struct Case
    {
        const char* name;
        wxString title;
        std::string titleLine;
        std::string boxLine;  // empty: the header has none
    };
    const Case cases[] = {
        {"a line break starts no PostScript", "x\n/Helvetica findfont 40 scalefont setfont (owned) show",
         "%%Title: x /Helvetica findfont 40 scalefont setfont (owned) show", ""},
        {"a carriage return and a form feed are breaks too", "a\rshowpage\fb", "%%Title: a showpage b", ""},
        {"other controls and characters beyond Latin-1", wxString("c\x01\x1b\x7f") + wxUniChar(0x85) + wxUniChar(0x20AC) +
                                                            wxUniChar(0xE9),
         "%%Title: c?????\xe9", ""},
        {"a box line with more after it is no box line", "t\n%%BoundingBox: 0 0 1 1\nshowpage",
         "%%Title: t %%BoundingBox: 0 0 1 1 showpage", ""},
        {"a box line of other than four integers is no box line", "t\n%%BoundingBox: 0 0 1 x",
         "%%Title: t %%BoundingBox: 0 0 1 x", ""},
        {"the draw view's box line is kept", "Exported\n%%BoundingBox: -5 0 100 50", "%%Title: Exported",
         "%%BoundingBox: -5 0 100 50"},
        {"a long title is cut to one comment line", wxString(1000, 'w'), "%%Title: " + std::string(246, 'w'), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto dc = Start(c.title);
        dc->EndDoc();
        const std::vector<std::string> lines = Lines(ReadBytes(File()));
        ASSERT_GT(lines.size(), 4u);
        EXPECT_EQ(lines[0], "%!PS-Adobe-3.0 EPSF-3.0");
        EXPECT_EQ(lines[1], c.titleLine);
        EXPECT_LE(lines[1].size(), 255u);
        const std::size_t creator = c.boxLine.empty() ? 2 : 3;
        if (!c.boxLine.empty())
        {
            EXPECT_EQ(lines[2], c.boxLine);
        }
        EXPECT_EQ(lines[creator], "%%Creator: wxWidgets PostScript renderer");
        EXPECT_TRUE(lines[creator + 1].starts_with("%%CreationDate: "));
    }
}
TEST_F(PostScriptTest, PaperNamesAndLandscape)
{
    struct Case
    {
        wxPaperSize paper;
        wxPrintOrientation orientation;
        const char* name;
        const char* orientationLine;
    };
    const Case cases[] = {{wxPAPER_LETTER, wxPORTRAIT, "Letter", "Portrait"},
                          {wxPAPER_QUARTO, wxPORTRAIT, "Quaro", "Portrait"},
                          {wxPAPER_10X14, wxLANDSCAPE, "10x14", "Landscape"},
                          {wxPAPER_A6, wxPORTRAIT, "A4", "Portrait"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxPrintData data;
        data.SetFilename(wxString::FromUTF8(File().string()));
        data.SetPaperId(c.paper);
        data.SetOrientation(c.orientation);
        wxPostScriptDCEx dc(data);
        ASSERT_TRUE(dc.StartDoc("t"));
        dc.EndDoc();
        const std::vector<std::string> lines = Lines(ReadBytes(File()));
        EXPECT_EQ(lines[4], std::string("%%Orientation: ") + c.orientationLine);
        EXPECT_EQ(lines[5], std::string("%%DocumentPaperSizes: ") + c.name);
    }
    wxPrintData data;
    data.SetOrientation(wxLANDSCAPE);
    wxPostScriptDCEx dc(data);
    wxCoord width = 0, height = 0;
    dc.GetSize(&width, &height);
    EXPECT_EQ(wxSize(width, height), wxSize(841, 595));
    dc.GetSizeMM(&width, &height);
    EXPECT_EQ(wxSize(width, height), wxSize(297, 210));
}

TEST_F(PostScriptTest, TheSamePenTwiceWritesItsWidthTwiceAndItsDashOnce)
{
    auto dc = Start();
    const wxPen pen(*wxRED, 3, wxPENSTYLE_SHORT_DASH);
    dc->SetPen(pen);
    dc->SetPen(pen);
    EXPECT_EQ(Finish(*dc), "3.000000 setlinewidth\n"
                           "[4 4] 2 setdash\n"
                           "1.00000000 0.00000000 0.00000000 setrgbcolor\n"
                           "3.000000 setlinewidth\n");
}

TEST_F(PostScriptTest, DashPatterns)
{
    struct Case
    {
        wxPenStyle style;
        const char* dash;
    };
    const Case cases[] = {{wxPENSTYLE_DOT, "[2 5] 2 setdash\n"},
                          {wxPENSTYLE_LONG_DASH, "[4 8] 2 setdash\n"},
                          {wxPENSTYLE_DOT_DASH, "[6 6 2 6] 4 setdash\n"},
                          {wxPENSTYLE_SOLID, "[] 0 setdash\n"}};
    auto dc = Start();
    std::string expected;
    for (const Case& c : cases)
    {
        dc->SetPen(wxPen(*wxBLACK, 1, c.style));
        expected += std::string("1.000000 setlinewidth\n") + c.dash;
    }
    wxPen user(*wxBLACK, 2, wxPENSTYLE_USER_DASH);
    const wxDash dashes[] = {3, 1, 2};
    user.SetDashes(3, dashes);
    dc->SetPen(user);
    dc->SetPen(user);
    expected += "2.000000 setlinewidth\n[3 1 2 ] 0 setdash\n";
    expected += "2.000000 setlinewidth\n[3 1 2 ] 0 setdash\n";
    EXPECT_EQ(Finish(*dc), expected);
}

TEST_F(PostScriptTest, RectanglesFillAndStrokeOnlyWhatIsVisible)
{
    auto dc = Start();
    dc->SetPen(*wxBLACK_PEN);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawRectangle(10, 20, 30, 40);
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(wxColour(0, 0, 255)));
    dc->DrawRectangle(0, 0, 1, 2);
    const std::string path = "newpath\n"
                             "10.000000 821.000000 moveto\n"
                             "40.000000 821.000000 lineto\n"
                             "40.000000 781.000000 lineto\n"
                             "10.000000 781.000000 lineto\n"
                             "closepath\n";
    EXPECT_EQ(Finish(*dc), "1.000000 setlinewidth\n"
                           "1.000000 setlinewidth\n" +
                               path +
                               "stroke\n"
                               "1.000000 setlinewidth\n"
                               "[] 0 setdash\n"
                               "0.00000000 0.00000000 1.00000000 setrgbcolor\n"
                               "newpath\n"
                               "0.000000 841.000000 moveto\n"
                               "1.000000 841.000000 lineto\n"
                               "1.000000 839.000000 lineto\n"
                               "0.000000 839.000000 lineto\n"
                               "closepath\n"
                               "fill\n");
}

// Text is placed in logical units and so is set at its logical size under the scale: each
// glyph advances by what the font's metrics give at the size it is shown.
TEST_F(PostScriptTest, AUserScaleMovesCoordinatesAndScalesTextButKeepsWidths)
{
    auto dc = Start();
    dc->SetUserScale(2, 2);
    dc->SetPen(wxPen(*wxBLACK, 3));
    dc->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    dc->DrawLine(1, 2, 3, 4);
    EXPECT_EQ(Finish(*dc), "3.000000 setlinewidth\n"
                           "/Helvetica reencodeISO def\n"
                           "/Helvetica findfont\n"
                           "20.000000 scalefont setfont\n"
                           "3.000000 setlinewidth\n"
                           "newpath\n"
                           "2.000000 837.000000 moveto\n"
                           "6.000000 833.000000 lineto\n"
                           "stroke\n");
}

// A drawing in screen pixels: a font of 12 points spans 16 pixels at 96 pixels an inch, is
// measured so and set at 16 units under the user scale; the text's width is its metrics' sum.
TEST_F(PostScriptTest, TextUnitsPerPointScaleMeasuresAndTheSetSize)
{
    auto dc = Start();
    dc->GetImplEx()->SetTextUnitsPerPoint(96.0 / 72.0);
    dc->SetUserScale(0.5, 0.5);
    dc->SetFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    wxCoord width = 0, height = 0;
    dc->GetTextExtent("AA", &width, &height);
    EXPECT_EQ(height, 16);
    // Two capital A of 600 thousandths each (the fixture's metrics) at 16 units.
    EXPECT_EQ(width, static_cast<wxCoord>(std::lround(2 * 600 * 16 / 1000.0)));
    dc->GetImplEx()->SetTextUnitsPerPoint(0);
    EXPECT_DOUBLE_EQ(dc->GetImplEx()->GetTextUnitsPerPoint(), 96.0 / 72.0);
    dc->DrawText("AA", 0, 0);
    const std::string written = Finish(*dc);
    EXPECT_NE(written.find("8.000000 scalefont setfont"), std::string::npos) << written;
}

TEST_F(PostScriptTest, FontNamesFollowFamilyStyleAndWeight)
{
    struct Case
    {
        wxFontFamily family;
        bool bold, italic;
        const char* name;
    };
    const Case cases[] = {{wxFONTFAMILY_ROMAN, false, false, "/Times-Roman"},
                          {wxFONTFAMILY_ROMAN, true, true, "/Times-BoldItalic"},
                          {wxFONTFAMILY_TELETYPE, false, true, "/Courier-Oblique"},
                          {wxFONTFAMILY_MODERN, true, false, "/Courier-Bold"},
                          {wxFONTFAMILY_SWISS, true, true, "/Helvetica-BoldOblique"},
                          {wxFONTFAMILY_DEFAULT, false, false, "/Helvetica"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto dc = Start();
        dc->SetFont(wxFontInfo(12).Family(c.family).Bold(c.bold).Italic(c.italic));
        EXPECT_EQ(Finish(*dc), std::string(c.name) + " reencodeISO def\n" + c.name +
                                   " findfont\n12.000000 scalefont setfont\n");
    }
}

TEST_F(PostScriptTest, TextAlwaysWritesItsColour)
{
    auto dc = Start();
    dc->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    dc->SetPen(wxPen(wxColour(255, 0, 0)));
    dc->SetTextForeground(wxColour(255, 0, 0));
    dc->DrawText("ab", 0, 0);
    dc->SetBrush(wxBrush(wxColour(255, 0, 0)));
    const std::string body = Finish(*dc);
    EXPECT_EQ(Count(body, "1.00000000 0.00000000 0.00000000 setrgbcolor\n"), 2u);
    // The fixture's descender is -200: descent 2, so the baseline is 10 - 2 below the top.
    EXPECT_NE(body.find("1.00000000 0.00000000 0.00000000 setrgbcolor\n"
                        "0.000000 833.000000 moveto\n"
                        "(ab) show\n"),
              std::string::npos)
        << body;
}

TEST_F(PostScriptTest, TextBytesAreLatin1WithEscapesAndSymbolRuns)
{
    struct Case
    {
        const char* name;
        wxString text;
        std::string shown;
    };
    const Case cases[] = {
        {"parentheses and backslash", wxString::FromUTF8("f(x)\\y"), "(f\\(x\\)\\\\y) show\n"},
        {"e acute", wxString::FromUTF8("caf\xC3\xA9"), "(caf\\351) show\n"},
        {"euro outside Latin-1", wxString::FromUTF8("5 \xE2\x82\xAC"), "(5 ?) show\n"},
        {"chinese", wxString::FromUTF8("\xE4\xB8\xAD\xE6\x96\x87"), "(?" "?) show\n"},
        {"control byte then digit", wxString::FromUTF8("\x04" "5"), "(\\0045) show\n"},
        {"greek alpha", wxString::FromUTF8("\xCE\xB1"), "(a) show\n"},
        {"less or equal", wxString::FromUTF8("\xE2\x89\xA4"), std::string("(\xA3) show\n")},
        {"euro in a symbol text", wxString::FromUTF8("\xCE\xB1\xE2\x82\xAC"), "(?) show\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto dc = Start();
        dc->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
        dc->DrawText(c.text, 0, 0);
        const std::string body = Finish(*dc);
        EXPECT_NE(body.find(c.shown), std::string::npos) << body;
    }
}

TEST_F(PostScriptTest, AMinusSplitsATextIntoThreeRuns)
{
    auto dc = Start();
    dc->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    dc->DrawText("a-b", 0, 0);
    const std::string select = "/Helvetica reencodeISO def\n/Helvetica findfont\n10.000000 scalefont setfont\n";
    // Widths from the fixtures: "a" 500, the Symbol minus 550, at 10 points.
    EXPECT_EQ(Finish(*dc), select + "0.00000000 0.00000000 0.00000000 setrgbcolor\n" + select +
                               "0.000000 833.000000 moveto\n"
                               "(a) show\n"
                               "/Symbol findfont\n"
                               "10.000000 scalefont setfont\n"
                               "5.000000 833.000000 moveto\n"
                               "(-) show\n" +
                               select +
                               "10.000000 833.000000 moveto\n"
                               "(b) show\n");
}

TEST_F(PostScriptTest, ATextEndingInSymbolsSelectsTheCurrentFontAgain)
{
    auto dc = Start();
    dc->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    dc->DrawText(wxString::FromUTF8("x\xCE\xB1"), 0, 0);
    dc->DrawText("y", 0, 20);
    const std::string body = Finish(*dc);
    const std::size_t symbol = body.find("/Symbol findfont");
    const std::size_t reselect = body.find("/Helvetica findfont", symbol);
    const std::size_t y = body.find("(y) show");
    ASSERT_NE(symbol, std::string::npos);
    EXPECT_LT(reselect, y) << body;
}

TEST_F(PostScriptTest, ExtentsComeFromTheMetricFiles)
{
    wxPostScriptDCEx dc;
    dc.SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    wxCoord width = 0, height = 0, descent = 0, leading = 7;
    struct Case
    {
        const char* name;
        wxString text;
        wxCoord width;
    };
    const Case cases[] = {
        {"letters", "ab", 10},                                       // 500 + 520
        {"undefined width counts as space", "z", 2},                 // 250
        {"umlaut as its base letter", wxString::FromUTF8("\xC3\xBC"), 5}, // u 540
        {"sharp s from 251", wxString::FromUTF8("\xC3\x9F"), 5},          // 530
        {"outside Latin-1 as ?", wxString::FromUTF8("\xE2\x82\xAC"), 4},  // 400
        {"symbol from the Symbol widths", wxString::FromUTF8("\xCE\xB1"), 6},
        {"empty", "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        dc.GetTextExtent(c.text, &width, &height, &descent, &leading);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(leading, 0);
        if (!c.text.empty())
        {
            EXPECT_EQ(height, 10);
            EXPECT_EQ(descent, 2);
        }
    }
    wxArrayInt partial;
    ASSERT_TRUE(dc.GetPartialTextExtents("aab", partial));
    ASSERT_EQ(partial.size(), 3u);
    EXPECT_EQ(partial[0], 5);
    EXPECT_EQ(partial[1], 10);
    EXPECT_EQ(partial[2], 15);
}

TEST_F(PostScriptTest, WithoutMetricFilesEveryCharacterIsHalfThePointSize)
{
    UseMetrics((folder_ / "no such folder").string());
    wxPostScriptDCEx dc;
    dc.SetFont(wxFontInfo(10).Family(wxFONTFAMILY_ROMAN));
    wxCoord width = 0, height = 0, descent = 0;
    dc.GetTextExtent(wxString::FromUTF8("ab\xCE\xB1\xE2\x82\xAC"), &width, &height, &descent);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 10);
    EXPECT_EQ(descent, 1);
}

TEST_F(PostScriptTest, SymbolMetricsAreReadOnceAndTextMetricsPerFontKey)
{
    wxPostScriptDCEx dc;
    wxCoord width = 0, height = 0;
    const wxFont ten = wxFontInfo(10).Family(wxFONTFAMILY_SWISS);
    const wxFont twelve = wxFontInfo(12).Family(wxFONTFAMILY_SWISS);
    dc.SetFont(ten);
    dc.GetTextExtent("a", &width, &height);
    dc.GetTextExtent("b", &width, &height);
    dc.SetFont(twelve);
    dc.GetTextExtent("a", &width, &height);
    dc.GetTextExtent("a", &width, &height, nullptr, nullptr, &ten);
    wxPostScriptDCEx other;
    other.SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold());
    other.GetTextExtent("a", &width, &height);
    EXPECT_EQ(loader_->reads["Symbol.afm"], 1);
    EXPECT_EQ(loader_->reads["Helv.afm"], 3);
    EXPECT_EQ(loader_->reads["HelvBo.afm"], 1);
}

TEST_F(PostScriptTest, DamagedMetricFilesOnlyLoseTheirBadLines)
{
    const std::filesystem::path afm = folder_ / "afm";
    std::filesystem::create_directories(afm);
    std::ofstream(afm / "Helv.afm", std::ios::binary)
        << "StartFontMetrics 2.0\n"
           "Descender\n"
           "Descender abc\n"
           "Descender 99999999999999999999\n"
           "UnderlinePosition nan\n"
           "C 32 ; WX 250 ; N space\n"
           "C 300 ; WX 777 ; N outside\n"
           "C -5 ; WX 777 ; N outside\n"
           "C 65 ; WX\n"
           "C 66 , XX 640\n"
           "C 67 ; WX 99999999999999999999\n"
           "C 68 ; WX 700 ; N D "
        << std::string(300, 'x')
        << " C 69 ; WX 123\n"
           "C 70 ; WX 710\n"
        << std::string("\0\1\2 C 71 ; WX 720\n", 18) << "C 72 ; WX 730";
    UseMetrics(afm.string());
    wxPostScriptDCEx dc;
    dc.SetFont(wxFontInfo(100).Family(wxFONTFAMILY_SWISS));
    struct Case
    {
        const char* text;
        wxCoord width;
    };
    const Case cases[] = {{"A", 25}, {"B", 64}, {"C", 25}, {"D", 70}, {"E", 25}, {"F", 71}, {"G", 25}, {"H", 73}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        wxCoord width = 0, height = 0, descent = -1;
        dc.GetTextExtent(c.text, &width, &height, &descent);
        EXPECT_EQ(width, c.width);
        // No valid descender here: the missing Symbol file's default stays.
        EXPECT_EQ(descent, 15);
    }
}

TEST_F(PostScriptTest, TheShippedMetricsLieBesideTheExecutable)
{
    wxPostScriptDCImplEx::SetFontMetricLoader(nullptr);
    wxFontMetricFolder folder(wxFontMetricFolder::DefaultFolder());
    for (const char* name : {"Helv.afm", "HelvBo.afm", "HelvO.afm", "HelvBoO.afm", "TimesRo.afm", "TimesBo.afm",
                             "TimesO.afm", "TimesBoO.afm", "Cour.afm", "CourBo.afm", "CourO.afm", "CourBoO.afm",
                             "Zapf.afm", "Symbol.afm"})
    {
        SCOPED_TRACE(name);
        std::FILE* file = folder.OpenMetricFile(name);
        EXPECT_NE(file, nullptr);
        if (file)
            std::fclose(file);
    }
    wxPostScriptDCEx dc;
    dc.SetFont(wxFontInfo(100).Family(wxFONTFAMILY_TELETYPE));
    wxCoord width = 0, height = 0;
    dc.GetTextExtent("iW", &width, &height);
    EXPECT_EQ(width, 120); // a monospaced font: 600 thousandths each
}

TEST_F(PostScriptTest, BitmapsAreHexadecimalColourOverWhite)
{
    wxImage image(3, 1);
    image.SetAlpha();
    const unsigned char pixels[3][4] = {{10, 20, 30, 0}, {255, 0, 16, 255}, {0, 0, 0, 128}};
    for (int i = 0; i < 3; ++i)
    {
        image.SetRGB(i, 0, pixels[i][0], pixels[i][1], pixels[i][2]);
        image.SetAlpha(i, 0, pixels[i][3]);
    }
    auto dc = Start();
    dc->DrawBitmap(wxBitmap(image), 5, 6);
    EXPECT_EQ(Finish(*dc), "/origstate save def\n"
                           "20 dict begin\n"
                           "/pix 3 string def\n"
                           "/grays 3 string def\n"
                           "/npixels 0 def\n"
                           "/rgbindx 0 def\n"
                           "5.000000 834.000000 translate\n"
                           "3.000000 1.000000 scale\n"
                           "3 1 8\n"
                           "[3 0 0 -1 0 1]\n"
                           "{currentfile pix readhexstring pop}\n"
                           "false 3 colorimage\n"
                           "FFFFFFFF00107F7F7F\n"
                           "end\n"
                           "origstate restore\n");
}

TEST_F(PostScriptTest, ArcsAndEllipses)
{
    auto dc = Start();
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->SetPen(*wxBLACK_PEN);
    dc->DrawArc(10, 0, 10, 0, 0, 0);
    dc->DrawArc(10, 0, 0, -10, 0, 0);
    dc->DrawEllipticArc(0, 0, 20, 10, 30, 390);
    dc->DrawEllipticArc(0, 0, 20, 10, -90, 720);
    dc->DrawRoundedRectangle(0, 0, 20, 10, -0.25);
    EXPECT_EQ(Finish(*dc), "1.000000 setlinewidth\n"
                           "1.000000 setlinewidth\n"
                           "newpath\n"
                           "0.000000 841.000000 10.000000 10.000000 0.000000 360.000000 ellipse\n"
                           "0.000000 841.000000 lineto\n"
                           "closepath\n"
                           "stroke\n"
                           "1.000000 setlinewidth\n"
                           "newpath\n"
                           "0.000000 841.000000 10.000000 10.000000 360.000000 90.000000 ellipse\n"
                           "0.000000 841.000000 lineto\n"
                           "closepath\n"
                           "stroke\n"
                           "1.000000 setlinewidth\n"
                           "newpath\n"
                           "10.000000 836.000000 10.000000 5.000000 0 360 ellipse\n"
                           "stroke\n"
                           "1.000000 setlinewidth\n"
                           "newpath\n"
                           "10.000000 836.000000 10.000000 5.000000 270.000000 0.000000 false ellipticarc\n"
                           "1.000000 setlinewidth\n"
                           "newpath\n"
                           "2.000000 839.000000 2.000000 90 180 arc\n"
                           "0.000000 833.000000 lineto\n"
                           "2.000000 833.000000 2.000000 180 270 arc\n"
                           "18.000000 831.000000 lineto\n"
                           "18.000000 833.000000 2.000000 270 0 arc\n"
                           "20.000000 839.000000 lineto\n"
                           "18.000000 839.000000 2.000000 0 90 arc\n"
                           "2.000000 841.000000 lineto\n"
                           "closepath\n"
                           "stroke\n");
}

TEST_F(PostScriptTest, PointsPolylinesAndPolygons)
{
    auto dc = Start();
    dc->SetBrush(wxBrush(wxColour(0, 0, 0)));
    dc->SetPen(*wxTRANSPARENT_PEN);
    const wxPoint points[] = {{0, 0}, {10, 0}, {0, 10}};
    dc->DrawPolygon(3, points, 1, 2, wxWINDING_RULE);
    dc->SetPen(*wxBLACK_PEN);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawLines(2, points);
    dc->DrawPoint(4, 5);
    EXPECT_EQ(Finish(*dc), "1.000000 setlinewidth\n"
                           "[] 0 setdash\n"
                           "newpath\n"
                           "1.000000 839.000000 moveto\n"
                           "11.000000 839.000000 lineto\n"
                           "1.000000 829.000000 lineto\n"
                           "fill\n"
                           "1.000000 setlinewidth\n"
                           "[] 0 setdash\n"
                           "1.000000 setlinewidth\n"
                           "newpath\n"
                           "0.000000 841.000000 moveto\n"
                           "10.000000 841.000000 lineto\n"
                           "stroke\n"
                           "1.000000 setlinewidth\n"
                           "newpath\n"
                           "4.000000 836.000000 moveto\n"
                           "5.000000 836.000000 lineto\n"
                           "stroke\n");
}

TEST_F(PostScriptTest, ClippingIsSavedAndRestoredAndTheStateWrittenAgain)
{
    auto dc = Start();
    dc->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    dc->SetClippingRegion(1, 2, 3, 4);
    dc->SetPen(wxPen(*wxRED));
    dc->DestroyClippingRegion();
    dc->SetPen(wxPen(*wxRED));
    const std::string select = "/Helvetica reencodeISO def\n/Helvetica findfont\n10.000000 scalefont setfont\n";
    EXPECT_EQ(Finish(*dc), select +
                               "gsave\n"
                               " newpath\n"
                               "1.000000 839.000000 moveto\n"
                               "4.000000 839.000000 lineto\n"
                               "4.000000 835.000000 lineto\n"
                               "1.000000 835.000000 lineto\n"
                               "closepath clip newpath\n"
                               "1.000000 setlinewidth\n"
                               "1.00000000 0.00000000 0.00000000 setrgbcolor\n"
                               "grestore\n" +
                               select +
                               "1.000000 setlinewidth\n"
                               "[] 0 setdash\n"
                               "1.00000000 0.00000000 0.00000000 setrgbcolor\n");

    // A clipping region still open at the end is closed with the document.
    auto again = Start();
    again->SetClippingRegion(0, 0, 5, 5);
    EXPECT_EQ(Count(Finish(*again), "grestore\n"), 1u);
}

TEST_F(PostScriptTest, RotatedTextAndPages)
{
    auto dc = Start();
    dc->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    dc->DrawRotatedText("(x)", 3, 4, 90);
    dc->StartPage();
    dc->EndPage();
    const std::string select = "/Helvetica reencodeISO def\n/Helvetica findfont\n10.000000 scalefont setfont\n";
    EXPECT_EQ(Finish(*dc), select + select +
                               "3 837 moveto\n"
                               "90.00000000 rotate\n"
                               "(\\(x\\)) show\n"
                               "-90.00000000 rotate\n"
                               "%%Page: 1\n"
                               "1.00000000 1.00000000 scale\n"
                               "0 0 translate\n"
                               "showpage\n");
}

// An outliner that measures every character 7 units wide in a line of 12, 3 of them below the
// baseline, and outlines every text as one small shape 4 units across and down.
class SquareOutliner : public wxTextOutliner
{
public:
    bool Measure(const wxFont&, const wxString& text, double unitsPerPoint, int& width, int& height,
                 int& descent) override
    {
        lastUnits = unitsPerPoint;
        width = 7 * static_cast<int>(text.length());
        height = 12;
        descent = 3;
        return true;
    }
    std::vector<Step> Outline(const wxFont&, const wxString&, double) override
    {
        Step move{Step::move, {0, 0, 0}, {0, 0, 0}};
        Step line{Step::line, {4, 0, 0}, {0, 0, 0}};
        Step curve{Step::curve, {4, 2, 0}, {2, 4, 4}};
        Step close{Step::close, {0, 0, 0}, {0, 0, 0}};
        return {move, line, curve, close};
    }
    double lastUnits = 0;
};

// With an outliner the text is measured through it and filled as its outline, scaled and
// turned as the DC's coordinates are; no font is named and no metric file read.
TEST_F(PostScriptTest, AnOutlinerMeasuresTheTextAndItsOutlineIsFilled)
{
    SquareOutliner outliner;
    auto dc = Start();
    dc->GetImplEx()->SetTextOutliner(&outliner);
    dc->GetImplEx()->SetTextUnitsPerPoint(96.0 / 72.0);
    dc->SetUserScale(2, 2);
    dc->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    dc->SetTextForeground(wxColour(255, 0, 0));
    wxCoord width = 0, height = 0, descent = 0;
    dc->GetTextExtent("abc", &width, &height, &descent);
    EXPECT_EQ(width, 21);
    EXPECT_EQ(height, 12);
    EXPECT_EQ(descent, 3);
    EXPECT_DOUBLE_EQ(outliner.lastUnits, 96.0 / 72.0);
    wxArrayInt partial;
    ASSERT_TRUE(dc->GetPartialTextExtents("abc", partial));
    ASSERT_EQ(partial.size(), 3u);
    EXPECT_EQ(partial[0], 7);
    EXPECT_EQ(partial[2], 21);
    EXPECT_EQ(dc->GetCharHeight(), 12);
    // At (10, 20) under the user scale 2: the text's corner at (20, 841 - 40) on the page,
    // its own y down the page's y up.
    dc->DrawText("abc", 10, 20);
    // Turned a quarter anticlockwise: along the text is up the page, down the text is right.
    dc->DrawRotatedText("abc", 10, 20, 90);
    const std::string colour = "1.00000000 0.00000000 0.00000000 setrgbcolor\n";
    EXPECT_EQ(Finish(*dc), colour +
                               "newpath\n"
                               "20.000000 801.000000 moveto\n"
                               "28.000000 801.000000 lineto\n"
                               "28.000000 797.000000 24.000000 793.000000 20.000000 793.000000 curveto\n"
                               "closepath\n"
                               "fill\n" +
                               colour +
                               "newpath\n"
                               "20.000000 801.000000 moveto\n"
                               "20.000000 809.000000 lineto\n"
                               "24.000000 809.000000 28.000000 805.000000 28.000000 801.000000 curveto\n"
                               "closepath\n"
                               "fill\n");
    EXPECT_TRUE(loader_->reads.empty());
}

TEST_F(PostScriptTest, AFileThatCannotBeOpenedIsReportedAndNothingIsWritten)
{
    CapturedLog log;
    wxPrintData data;
    data.SetFilename(wxString::FromUTF8((folder_ / "missing" / "out.eps").string()));
    wxPostScriptDCEx dc(data);
    EXPECT_FALSE(dc.StartDoc("t"));
    EXPECT_FALSE(dc.IsOk());
    EXPECT_TRUE(log.Contains("Cannot open file for PostScript printing!"));
    dc.DrawLine(0, 0, 1, 1);
    dc.EndDoc();
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

TEST_F(PostScriptTest, NumbersIgnoreTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "the German locale is not installed";
    auto dc = Start();
    dc->SetPen(wxPen(*wxBLACK, 2));
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(Finish(*dc), "2.000000 setlinewidth\n");
}


TEST_F(PostScriptTest, GhostscriptRendersALineAndALabel)
{
    // The draw view's export passes the bounding box with the title, as here.
    auto dc = Start("Rendered\n%%BoundingBox: 0 742 200 842");
    wxPostScriptDCImplEx::SetFontMetricLoader(nullptr);
    dc->SetPen(wxPen(*wxBLACK, 2));
    dc->DrawLine(10, 10, 90, 90);
    dc->SetFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    dc->SetTextForeground(*wxBLACK);
    dc->DrawText(wxString::FromUTF8("Label \xCE\xB1 \xC3\xA9"), 110, 40);
    // Every procedure of the prolog runs once, away from the checked places.
    dc->SetPen(wxPen(wxColour(200, 200, 255)));
    dc->SetBrush(wxBrush(wxColour(220, 220, 255)));
    dc->SetClippingRegion(100, 60, 100, 40);
    dc->DrawEllipse(110, 62, 20, 10);
    dc->DrawEllipticArc(135, 62, 20, 10, 0, 120);
    dc->DrawArc(180, 70, 170, 65, 170, 70);
    dc->DrawRoundedRectangle(160, 80, 30, 15, 4);
    wxImage picture(4, 3);
    picture.SetRGB(wxRect(0, 0, 4, 3), 230, 230, 250);
    dc->DrawBitmap(wxBitmap(picture), 112, 85);
    dc->SetTextForeground(wxColour(200, 200, 255));
    dc->DrawRotatedText("r", 125, 90, 30);
    dc->DestroyClippingRegion();
    dc->EndDoc();

    const std::filesystem::path png = folder_ / "out.png";
    const std::string output = "-sOutputFile=" + png.string();
    const std::string input = File().string();
    // Any PostScript error ends ghostscript with a failure.
    const char* argv[] = {PLIMSY_GHOSTSCRIPT, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
                          "-dEPSCrop", "-r72", output.c_str(), input.c_str(), nullptr};
    const long status = wxExecute(const_cast<char**>(argv), wxEXEC_SYNC);
    ASSERT_EQ(status, 0);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(png.string()), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(image.GetSize(), wxSize(200, 100));
    auto dark = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100)
                    ++count;
        return count;
    };
    // The diagonal passes through (50, 50).
    EXPECT_GT(dark(47, 47, 53, 53), 4);
    // The label lies from x 110 over the 12-point line below y 40.
    EXPECT_GT(dark(110, 40, 200, 55), 30);
    // Nothing dark elsewhere.
    EXPECT_EQ(dark(0, 60, 40, 100), 0);
    EXPECT_EQ(dark(110, 70, 200, 100), 0);
    EXPECT_EQ(dark(100, 60, 200, 100), 0);
}

} // namespace

}  // namespace file_wxPostScriptDCExTest
