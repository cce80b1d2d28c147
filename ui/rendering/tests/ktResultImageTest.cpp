#include "RenderingFixture.h"

#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktItems.h"
#include "engine/core/KRName.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktResultImage.h"
#include "ui/rendering/ktValueBufferSet.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/fontenum.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace file_ktResultImageTest {

using rendering_testing::RendererTest;

// The logging device measures 7 pixels a character and 13 high.
constexpr int kCharWidth = 7;
constexpr int kLineHeight = 13;

ktResult Result(const wchar_t* name, const wchar_t* value, int status)
{
    ktResult result = value ? ktResult(ktValue(std::wstring(value), 0), status) : ktResult(status);
    if (name)
        result.name = KRName(std::wstring(name));
    return result;
}

ktResult Hidden(ktResult result)
{
    result.settings.diagram = false;
    return result;
}

struct LoggedLine
{
    LoggedLine() : dc(&target) { dc.BeginRecording(1); }

    std::vector<wxString> Texts() const { return target.CallsStartingWith("DrawText("); }
    bool Drew(const wxString& text) const
    {
        for (const wxString& call : Texts())
            if (call.StartsWith("DrawText(" + text + ","))
                return true;
        return false;
    }

    LoggingDC target;
    vnDC dc;
};

TEST_F(RendererTest, TheResultLineShowsWhatItsSettingsAndStatusSay)
{
    const struct
    {
        const char* name;
        ktResult result;
        int flags;
        bool nameDrawn;
        bool equalsDrawn;
        const char* valueText; // a status or message text, or "5" for the formula, or null for none
        int valueWidth;        // -1: any positive width
    } cases[] = {
        {"complete, with name", Result(L"d", L"5", ktResultStatus::Complete), 1, true, true, "5", -1},
        {"no status", Result(L"d", L"5", ktResultStatus::None), 1, true, true, "(Stopped)", 9 * kCharWidth},
        {"pending", Result(L"d", nullptr, ktResultStatus::Pending), 1, true, true, "(Calculating...)",
         16 * kCharWidth},
        {"partial without text shows the value", Result(L"d", L"5", ktResultStatus::Partial), 1, true, true, "5", -1},
        {"flag 1 clear: value only", Result(L"d", L"5", ktResultStatus::Complete), 0, false, false, "5", -1},
        {"hidden: the name alone", Hidden(Result(L"d", L"5", ktResultStatus::Complete)), 1, true, false, nullptr, 0},
        {"hidden, flag 0x10 keeps the equals sign", Hidden(Result(L"d", L"5", ktResultStatus::Complete)), 0x11, true,
         true, nullptr, 0},
        {"hidden, flag 0x20 drops the name part", Hidden(Result(L"d", L"5", ktResultStatus::Complete)), 0x31, false,
         false, nullptr, 0},
        {"hidden without name", Hidden(Result(nullptr, L"5", ktResultStatus::Complete)), 0x11, false, false, nullptr,
         0},
        {"hidden without name, flag 0x40", Hidden(Result(nullptr, L"5", ktResultStatus::Complete)), 0x51, false, true,
         nullptr, 0},
        {"shown, without name, flag 0x40", Result(nullptr, L"5", ktResultStatus::Complete), 0x41, false, true, "5",
         -1},
        {"flag 0x20 never draws the name", Result(L"d", L"5", ktResultStatus::Complete), 0x21, false, false, "5", -1},
    };
    ktResultImage image;
    for (auto c : cases)
    {
        SCOPED_TRACE(c.name);
        vnMathStyle style;
        const wxPoint at(40, 30);
        LoggedLine line;
        const wxRect measured = image.MeasureResult(&line.dc, c.result, at, style, c.flags);
        EXPECT_TRUE(line.target.CallsStartingWith("DrawText(").empty());
        const wxRect rect = image.DrawResult(&line.dc, c.result, at, style, c.flags);
        EXPECT_EQ(rect, measured);
        EXPECT_EQ(image.GetResultSize(&line.dc, c.result, style, c.flags), rect.GetSize());
        EXPECT_EQ(line.Drew("="), c.equalsDrawn);
        if (c.valueText)
        {
            EXPECT_TRUE(line.Drew(c.valueText));
        }
        const bool anything = c.nameDrawn || c.equalsDrawn || c.valueText;
        EXPECT_EQ(rect.IsEmpty(), !anything);
        if (!anything)
        {
            EXPECT_TRUE(line.Texts().empty());
            EXPECT_EQ(rect.GetSize(), wxSize(0, 0));
            continue;
        }
        // The point is the line's top-left corner.
        EXPECT_EQ(rect.GetTopLeft(), at);
        if (!c.nameDrawn && !c.equalsDrawn && c.valueWidth > 0)
        {
            EXPECT_EQ(rect.width, c.valueWidth);
            EXPECT_EQ(rect.height, kLineHeight);
        }
        if (c.nameDrawn && !c.equalsDrawn && !c.valueText)
        {
            // The name's formula alone.
            EXPECT_FALSE(line.Texts().empty());
        }
    }
}

TEST_F(RendererTest, AMessageTextShowsWhateverTheStatus)
{
    ktResultImage image;
    for (const int status : {ktResultStatus::None, ktResultStatus::Pending, ktResultStatus::Partial,
                             ktResultStatus::Complete})
    {
        SCOPED_TRACE(status);
        ktResult result = Result(nullptr, L"5", status);
        result.text = wxS("circular");
        vnMathStyle style;
        LoggedLine line;
        const wxRect rect = image.DrawResult(&line.dc, result, wxPoint(0, 0), style, 0);
        EXPECT_EQ(line.Texts(), std::vector<wxString>{"DrawText(circular, 0, 0)"});
        EXPECT_EQ(rect, wxRect(0, 0, 8 * kCharWidth, kLineHeight));
    }
}

TEST_F(RendererTest, TheOutputSettingDecidesUnderFlag8)
{
    ktResult result = Result(nullptr, nullptr, ktResultStatus::None);
    result.settings.tooBig = true;
    result.settings.outputIfTooBig = true;
    ktResultImage image;
    vnMathStyle style;
    LoggedLine line;
    EXPECT_TRUE(image.MeasureResult(&line.dc, result, wxPoint(0, 0), style, 0).IsEmpty());
    EXPECT_EQ(image.MeasureResult(&line.dc, result, wxPoint(0, 0), style, 8).GetSize(),
              wxSize(9 * kCharWidth, kLineHeight));
}

TEST_F(RendererTest, Flag2CentresTheLineBothWays)
{
    ktResultImage image;
    const ktResult result = Result(L"d", L"5", ktResultStatus::None);
    for (const wxPoint at : {wxPoint(100, 50), wxPoint(-30, 7)})
    {
        vnMathStyle style;
        LoggedLine line;
        const wxRect corner = image.MeasureResult(&line.dc, result, at, style, 1);
        const wxRect centred = image.DrawResult(&line.dc, result, at, style, 3);
        EXPECT_EQ(centred.GetSize(), corner.GetSize());
        EXPECT_EQ(centred.x, at.x - corner.width / 2);
        EXPECT_EQ(centred.y, at.y - corner.height / 2);
    }
}

TEST_F(RendererTest, TheWholeLineIsOneHitRectangleForTheCurrentTarget)
{
    ktResultImage image;
    // A status text lower than the name formula leaves gaps above and below it.
    const ktResult result = Result(L"d", nullptr, ktResultStatus::None);
    vnMathStyle style;
    LoggedLine line;
    const wxRect rect = image.DrawResult(&line.dc, result, wxPoint(10, 10), style, 1);
    line.dc.EndRecording();
    const wxRect value(rect.GetRight() + 1 - 9 * kCharWidth, 0, 9 * kCharWidth, 0);
    // Between the equals sign and the value stands the space: nothing was drawn there.
    const wxRect gap(value.x - 2, rect.y + rect.height / 2, 1, 1);
    EXPECT_TRUE(line.dc.recorder.HitTest(gap, 1));
    EXPECT_TRUE(line.dc.recorder.GetTargetBounds(1).Contains(rect));
    EXPECT_EQ(line.dc.recorder.GetTargetIds(), std::set<int>{1});
}

TEST_F(RendererTest, TheRealPointIsRoundedHalfAwayFromZero)
{
    ktResultImage image;
    const ktResult result = Result(nullptr, nullptr, ktResultStatus::None);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* name;
        double x, y;
        bool drawn;
        wxPoint at;
    } cases[] = {
        {"halves", 10.5, -10.5, true, {11, -11}},
        {"below halves", 10.49, -10.49, true, {10, -10}},
        {"zero", 0.0, -0.2, true, {0, 0}},
        {"not a number", nan, 5.0, false, {}},
        {"beyond the pixel range", 1e12, 5.0, false, {}},
        {"infinite", 5.0, std::numeric_limits<double>::infinity(), false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        vnMathStyle style;
        LoggedLine line;
        const wxRect rect = image.DrawResultAt(&line.dc, result, s_point(c.x, c.y), style, 0);
        if (!c.drawn)
        {
            EXPECT_EQ(rect, wxRect());
            EXPECT_TRUE(line.Texts().empty());
            continue;
        }
        EXPECT_EQ(rect.GetTopLeft(), c.at);
    }
    vnMathStyle style;
    EXPECT_EQ(image.DrawResultAt(nullptr, result, s_point(1, 1), style, 0), wxRect());
    EXPECT_EQ(image.DrawResult(nullptr, result, wxPoint(1, 1), style, 1), wxRect());
    EXPECT_EQ(image.GetResultSize(nullptr, result, style, 1), wxSize(0, 0));
}

TEST_F(RendererTest, TheStyleTakesTheResultsIntermediateSetting)
{
    ktResultImage image;
    for (const bool intermediate : {true, false})
    {
        ktResult result = Result(L"d", L"5", ktResultStatus::Complete);
        result.settings.intermediate = intermediate;
        vnMathStyle style;
        style.showIntermediateVariables = !intermediate;
        LoggedLine line;
        image.DrawResult(&line.dc, result, wxPoint(0, 0), style, 1);
        EXPECT_EQ(style.showIntermediateVariables, intermediate);
    }
}

// A line measured once and drawn later makes the same calls, rectangle and hit shapes as one
// drawn in one go, for every kind of line; a line beyond the pixels or without a context draws
// nothing.
TEST_F(RendererTest, AMeasuredLineDrawsAsTheLineDrawnInOneGo)
{
    const struct
    {
        const char* name;
        ktResult result;
        int flags;
        int mode;
    } cases[] = {
        {"formula, centred with name", Result(L"d", L"a+1/b", ktResultStatus::Complete), 3, 0},
        {"number, centred with name", Result(L"d", L"1/3", ktResultStatus::Complete), 3, vnMathStyle::kNumericMode},
        {"value only, anchored", Result(L"d", L"5", ktResultStatus::Complete), 0, 0},
        {"pending", Result(L"d", nullptr, ktResultStatus::Pending), 1, 0},
        {"hidden, keeping the relation", Hidden(Result(L"d", L"5", ktResultStatus::Complete)), 0x13, 0},
    };
    ktResultImage image;
    const s_point at(60.4, 30.6);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        vnMathStyle style;
        style.mode = c.mode;
        LoggedLine whole;
        const wxRect expected = image.DrawResultAt(&whole.dc, c.result, at, style, c.flags);
        whole.dc.EndRecording();

        LoggedLine measuredFirst;
        const ktMeasuredResult measured = image.MeasureResultLine(&measuredFirst.dc, c.result, style, c.flags);
        EXPECT_EQ(measured.GetSize(), image.GetResultSize(&measuredFirst.dc, c.result, style, c.flags));
        measuredFirst.target.ClearCalls();
        const wxRect rect = image.DrawMeasuredResultAt(&measuredFirst.dc, c.result, measured, at, style, c.flags);
        measuredFirst.dc.EndRecording();
        EXPECT_EQ(rect, expected);
        EXPECT_EQ(measuredFirst.target.CallsStartingWith("Draw"), whole.target.CallsStartingWith("Draw"));
        EXPECT_EQ(measuredFirst.dc.recorder.GetTargetBounds(1), whole.dc.recorder.GetTargetBounds(1));
    }
    vnMathStyle style;
    const ktResult result = Result(L"d", L"5", ktResultStatus::Complete);
    LoggedLine line;
    const ktMeasuredResult measured = image.MeasureResultLine(&line.dc, result, style, 1);
    EXPECT_EQ(image.DrawMeasuredResultAt(&line.dc, result, measured, s_point(1e12, 0), style, 1), wxRect());
    EXPECT_EQ(image.DrawMeasuredResultAt(nullptr, result, measured, s_point(1, 1), style, 1), wxRect());
    EXPECT_EQ(image.MeasureResultLine(nullptr, result, style, 1).GetSize(), wxSize(0, 0));
    EXPECT_TRUE(line.Texts().empty());
}

// A measurement's line drawn for real: every dark pixel lies inside the rectangle answered.
TEST_F(RendererTest, ARenderedLineStaysInsideItsRectangle)
{
    wxBitmap bitmap(200, 60, 24);
    wxRect rect;
    wxRect icon;
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx smooth(memory);
        vnDC dc(&smooth);
        vnMathStyle style;
        style.SetFont(std::make_shared<wxFont>(wxFontInfo(14).Family(wxFONTFAMILY_SWISS)));
        style.colour = *wxBLACK;
        ktResultImage image;
        rect = image.DrawResult(&dc, Result(L"d", L"5", ktResultStatus::Complete), wxPoint(20, 20), style, 1);
        // The same line with its state icon, for the eye.
        SetShowMarkup(true);
        ktAngleMeasure measure;
        measure.valueMode = ktValueMode::Real;
        icon = rect;
        struct Plain : ktItemImage
        {
            void Draw(vnDC*, ktZoom*, const std::weak_ptr<ktItem>&) override {}
        } renderer;
        renderer.LayOutStateIcon(&dc, measure, icon);
    }
    ASSERT_FALSE(rect.IsEmpty());
    EXPECT_EQ(rect.GetTopLeft(), wxPoint(20, 20));
    EXPECT_EQ(icon.width, rect.width + rendering_testing::kIconSide + 2);
    const wxImage picture = bitmap.ConvertToImage();
    // Asked for, the picture is kept for a person to look at.
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        const wxString saved = wxFileName(folder, "plimsy_result_line.png").GetFullPath();
        picture.SaveFile(saved, wxBITMAP_TYPE_PNG);
        std::printf("result line picture: %s\n", static_cast<const char*>(saved.utf8_str()));
    }
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
        {
            const int r = picture.GetRed(x, y);
            const int g = picture.GetGreen(x, y);
            const int b = picture.GetBlue(x, y);
            // Dark and grey: glyph ink, not the coloured icon.
            const bool dark = r + g + b < 300 && std::abs(r - g) < 30 && std::abs(g - b) < 30;
            if (!dark)
                continue;
            if (rect.Contains(x, y))
                ++inside;
            else
                ++outside;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

// What a paint of result lines looks like, kept as a picture: real- and symbolic-mode
// measurements in several colours with their state icons, on a white and on a tinted ground,
// as the second paint of a view draws them (formulas from the image cache, icons after their
// first read). The picture was drawn when every numeric value went through a bitmap of its own
// and every icon was read at each call; drawing numbers directly may move an anti-aliased edge
// pixel blended over a tinted ground by one level in 255, nothing more.
TEST_F(RendererTest, PaintedResultLinesMatchTheirReferencePicture)
{
    if (!wxFontEnumerator::IsValidFacename("DejaVu Sans"))
        GTEST_SKIP() << "the reference picture was drawn in DejaVu Sans";
    constexpr int kWidth = 420;
    constexpr int kHeight = 176;
    const wxColour tint(225, 235, 200);
    struct Line
    {
        ktAngleMeasure measure;
        ktResult result;
        wxColour colour;
        wxPoint at;
    };
    std::vector<std::unique_ptr<Line>> lines;
    const wchar_t* values[] = {L"sqrt(7)+7", L"1/3", L"a^2+b/(c+1)", L"-12.5"};
    const wxColour colours[] = {wxColour(0, 0, 160), *wxBLACK, wxColour(200, 30, 30), wxColour(0, 120, 60)};
    for (int i = 0; i < 8; ++i)
    {
        auto line = std::make_unique<Line>();
        line->measure.valueMode = i % 2 ? ktValueMode::Real : ktValueMode::Symbolic;
        line->result = Result(L"d", values[i % 4], ktResultStatus::Complete);
        line->result.name = KRName(L"d", std::to_wstring(i + 1));
        line->colour = colours[i / 2];
        line->at = wxPoint(10 + (i % 2) * 210, 8 + (i / 2) * 42);
        lines.push_back(std::move(line));
    }
    SetShowMarkup(true);
    struct Plain : ktItemImage
    {
        void Draw(vnDC*, ktZoom*, const std::weak_ptr<ktItem>&) override {}
    } renderer;
    const wxFont font(wxFontInfo(10).FaceName("DejaVu Sans"));
    auto buffers = std::make_shared<ktValueBufferSet>();
    wxBitmap bitmap(kWidth, kHeight, 24);
    for (int paint = 0; paint < 2; ++paint)
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        memory.SetBrush(wxBrush(tint));
        memory.SetPen(*wxTRANSPARENT_PEN);
        memory.DrawRectangle(0, kHeight / 2, kWidth, kHeight - kHeight / 2);
        wxGCDCEx smooth(memory);
        smooth.SetUnderlyingDC(&memory);
        vnDC dc(&smooth);
        dc.SetValueBuffers(buffers);
        dc.BeginRecording(0);
        int part = 0;
        for (const auto& line : lines)
        {
            dc.recorder.SetCurrentTarget(part++);
            vnMathStyle style;
            style.font = &font;
            style.colour = line->colour;
            style.mode = line->measure.valueMode == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;
            wxRect rect = renderer.resultImage.DrawResult(&dc, line->result, line->at, style, 1);
            renderer.LayOutStateIcon(&dc, line->measure, rect);
        }
        dc.EndRecording();
    }
    const wxImage picture = bitmap.ConvertToImage();
    const wxString referencePath = PLIMSY_TEST_DATA "/data/result_lines.png";
    wxImage reference;
    if (!wxFileExists(referencePath) || !reference.LoadFile(referencePath, wxBITMAP_TYPE_PNG))
    {
        const wxString drawn = wxFileName::GetTempDir() + "/plimsy_result_lines.png";
        picture.SaveFile(drawn, wxBITMAP_TYPE_PNG);
        FAIL() << "no reference picture; this paint is in " << drawn.utf8_str().data();
    }
    ASSERT_EQ(reference.GetSize(), picture.GetSize());
    int inked = 0;
    int largest = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const int channels[][2] = {{picture.GetRed(x, y), reference.GetRed(x, y)},
                                       {picture.GetGreen(x, y), reference.GetGreen(x, y)},
                                       {picture.GetBlue(x, y), reference.GetBlue(x, y)}};
            for (const auto& c : channels)
                largest = std::max(largest, std::abs(c[0] - c[1]));
            const wxColour ground = y < kHeight / 2 ? *wxWHITE : tint;
            if (wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)) != ground)
                ++inked;
        }
    EXPECT_LE(largest, 1);
    EXPECT_GT(inked, 2000) << "the lines and icons were drawn";
}

} // namespace file_ktResultImageTest
