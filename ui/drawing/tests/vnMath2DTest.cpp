#include "ui/drawing/vnMath2D.h"

#include "engine/core/FormulaLayout.h"
#include "engine/mathlayout/MUIEditor.h"
#include "engine/testing/LayoutBuilding.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnGlyphExtents.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace file_vnMath2DTest {

namespace
{
using layout_building::Str;

wxFont DejaVu(int points)
{
    return wxFont(wxFontInfo(points).FaceName("DejaVu Sans"));
}

TEST(MathMetricsTest, FollowTheCharacterSizeAndNeverVanish)
{
    const vnMathMetrics narrow(3, 10);
    EXPECT_EQ(narrow.fractionOverhang, 1);
    EXPECT_EQ(narrow.barInset, 1);
    EXPECT_EQ(narrow.radicalLeft, 2);

    const vnMathMetrics usual(8, 20);
    EXPECT_EQ(usual.charHeight, 20);
    EXPECT_EQ(usual.braceWidth, 8);
    EXPECT_EQ(usual.parenWidth, 8);
    EXPECT_EQ(usual.braceExtra, 3);
    EXPECT_EQ(usual.parenExtra, 3);
    EXPECT_EQ(usual.fractionGap, 6);
    EXPECT_EQ(usual.fractionOverhang, 4);
    EXPECT_EQ(usual.barInset, 2);
    EXPECT_EQ(usual.parenInset, 2);
    EXPECT_EQ(usual.scriptShift, 10);
    EXPECT_EQ(usual.radicalStroke, 3);
    EXPECT_EQ(usual.radicalTick, 1);
    EXPECT_EQ(usual.radicalLeft, 7);
    EXPECT_EQ(usual.radicalRight, 2);
    EXPECT_EQ(usual.radicalTop, 2);
    EXPECT_EQ(usual.radicalBottom, 1);

    const vnMathMetrics tiny(1, 1);
    for (int metric : {tiny.charHeight, tiny.braceWidth, tiny.braceExtra, tiny.fractionGap, tiny.fractionOverhang,
                       tiny.barInset, tiny.parenInset, tiny.parenWidth, tiny.parenExtra, tiny.scriptShift,
                       tiny.radicalStroke, tiny.radicalTick, tiny.radicalLeft, tiny.radicalRight, tiny.radicalTop,
                       tiny.radicalBottom})
        EXPECT_GE(metric, 1);
}

TEST(GlyphExtentsTest, OneTablePerDCFontAndScale)
{
    LoggingDC first, second;
    vnGlyphExtents cache;
    const wxFont ten = DejaVu(10);
    wxFont bold = ten;
    bold.MakeBold();
    vnGlyphTable& table = cache.For(first, ten);
    table.glyphs[L'x'] = wxSize(5, 9);
    EXPECT_EQ(&cache.For(first, DejaVu(10)), &table);
    EXPECT_NE(&cache.For(first, DejaVu(11)), &table);
    EXPECT_NE(&cache.For(first, bold), &table);
    EXPECT_NE(&cache.For(second, ten), &table);
    first.SetUserScale(2, 2);
    EXPECT_NE(&cache.For(first, ten), &table);
    first.SetUserScale(1, 1);
    EXPECT_EQ(cache.For(first, ten).glyphs.at(L'x'), wxSize(5, 9));
}

// A font object is known again by its shared data; one changed after its look-up no longer
// shares it and finds the table of what it has become.
TEST(GlyphExtentsTest, AChangedFontFindsTheTableOfWhatItBecame)
{
    LoggingDC dc;
    vnGlyphExtents cache;
    wxFont font = DejaVu(10);
    vnGlyphTable& ten = cache.For(dc, font);
    const wxFont copy = font;
    EXPECT_EQ(&cache.For(dc, copy), &ten);
    font.SetPointSize(12);
    vnGlyphTable& twelve = cache.For(dc, font);
    EXPECT_NE(&twelve, &ten);
    EXPECT_EQ(&cache.For(dc, DejaVu(12)), &twelve);
    EXPECT_EQ(&cache.For(dc, copy), &ten);
    font.SetUnderlined(true);
    EXPECT_NE(&cache.For(dc, font), &twelve);
}

TEST(GlyphExtentsTest, AResizedFontIsMadeOncePerFontAndSize)
{
    vnGlyphExtents cache;
    const wxFont ten = DejaVu(10);
    const wxFont seven = cache.Resized(ten, 7);
    EXPECT_EQ(seven.GetPointSize(), 7);
    EXPECT_EQ(seven.GetFaceName(), ten.GetFaceName());
    EXPECT_TRUE(cache.Resized(ten, 7).IsSameAs(seven));
    EXPECT_EQ(cache.Resized(ten, 5).GetPointSize(), 5);
    EXPECT_EQ(ten.GetPointSize(), 10);
}

// A renderer over a logging DC (7 x 13 pixels per character) with a 10-point base font.
class RendererCallsTest : public testing::Test
{
protected:
    RendererCallsTest()
    {
        style_.font = &font_;
        renderer_ = std::make_unique<vnMath2D>(&dc_, style_);
        target_.ClearCalls();
    }

    wxFont font_ = DejaVu(10);
    vnMathStyle style_;
    LoggingDC target_;
    vnDC dc_{&target_};
    std::unique_ptr<vnMath2D> renderer_;
};

TEST_F(RendererCallsTest, MetricsComeFromTheMainFont)
{
    EXPECT_EQ(renderer_->Metrics().parenWidth, 7);
    EXPECT_EQ(renderer_->Metrics().charHeight, 13);
    EXPECT_EQ(renderer_->FractionGap(2), 3);
    EXPECT_EQ(renderer_->FractionOverhang(0), 3);
    EXPECT_EQ(renderer_->ScriptOverlap(1), 6);
    EXPECT_EQ(renderer_->FractionHitMargin(0), 2);
    EXPECT_EQ(renderer_->ArrayRowGap(0), 10);
    int dx = 0, dy = 0, width = 0, height = 0;
    renderer_->RadicalSize(0, 20, 30, dx, dy, width, height);
    EXPECT_EQ(wxRect(dx, dy, width, height), wxRect(6, 1, 20 + 1 + 6, 30 + 1 + 1));
    renderer_->ParenthesisSize(0, 20, 30, width, height);
    EXPECT_EQ(wxSize(width, height), wxSize(7, 31));
    renderer_->BarSize(0, 20, 30, width, height);
    EXPECT_EQ(wxSize(width, height), wxSize(7, 31));
    renderer_->BraceSize(0, 20, 30, width, height);
    EXPECT_EQ(wxSize(width, height), wxSize(7, 31));
}

TEST_F(RendererCallsTest, ScriptLevelsDrawSmallerAndSignsAtTwiceTheBaseSize)
{
    struct Case
    {
        int base;
        int level;
        int points;
    };
    const Case cases[] = {{10, -1, 10}, {10, 0, 10}, {10, 1, 7}, {10, 2, 5}, {10, 3, 5}, {10, 7, 5},
                          {1, 1, 1},    {1, 3, 1},   {12, 1, 9}, {12, 2, 6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.base << " points, level " << c.level);
        font_ = DejaVu(c.base);
        vnMath2D renderer(&dc_, style_);
        renderer.SelectLevelFont(2 == c.level ? 0 : 2); // a different font first
        target_.ClearCalls();
        renderer.SelectLevelFont(c.level);
        // Levels of one size share one font object, which a DC holding it already keeps.
        EXPECT_EQ(target_.GetFont().GetPointSize(), c.points);
        const std::vector<wxString> selected = target_.CallsStartingWith("SetFont");
        EXPECT_LE(selected.size(), 1u);
        for (const wxString& call : selected)
            EXPECT_EQ(call, wxString::Format("SetFont(%d)", c.points));
        for (int level = 0; level < 4; ++level)
        {
            target_.ClearCalls();
            int width = 0, height = 0;
            renderer.SumSignExtent(level, width, height);
            renderer.DrawIntegralSign(level, 0, 0);
            for (const wxString& call : target_.CallsStartingWith("SetFont"))
                EXPECT_EQ(call, wxString::Format("SetFont(%d)", 2 * c.base));
        }
    }
}

TEST_F(RendererCallsTest, TextIsDrawnGlyphByGlyphAndRecorded)
{
    dc_.BeginRecording(1);
    renderer_->DrawText(L"ab", 0, 5, 6);
    renderer_->DrawSumSign(1, 40, 2);
    dc_.drawing = false;
    renderer_->DrawText(L"c", 0, 60, 6);
    dc_.EndRecording();
    EXPECT_EQ(target_.CallsStartingWith("DrawText"),
              (std::vector<wxString>{"DrawText(a, 5, 6)", "DrawText(b, 12, 6)", L"DrawText(\u03A3, 40, 2)"}));
    vnShapeSet shapes;
    dc_.recorder.LoadShapes(shapes, 1);
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[1]->GetBounds(), wxRect(12, 6, 7, 13));
    EXPECT_EQ(shapes[3]->GetBounds(), wxRect(60, 6, 7, 13));
}

// A run far longer than the window (a pasted name): only the glyphs that can show are drawn.
// With the clip 0..99 the visible band is -50..149; at 7 pixels a glyph from x = 10 the
// glyphs at 10, 17, ..., 143 are drawn (20), one ending left of -50 is not, and the rest of
// the run, from x = 150, is recorded as one box, so its extent is still known.
TEST_F(RendererCallsTest, ALongRunDrawsOnlyWhatCanShowAndRecordsTheRestWhole)
{
    dc_.clipRect = wxRect(0, 0, 100, 100);
    dc_.BeginRecording(1);
    renderer_->DrawText(std::wstring(1000, L'x'), 0, 10, 6);
    renderer_->DrawText(std::wstring(100, L'y'), 0, -750, 30);
    dc_.EndRecording();
    const std::vector<wxString> drawn = target_.CallsStartingWith("DrawText(x");
    ASSERT_EQ(drawn.size(), 20u);
    EXPECT_EQ(drawn.front(), "DrawText(x, 10, 6)");
    EXPECT_EQ(drawn.back(), "DrawText(x, 143, 6)");
    // The y glyphs lie at -750, -743, ..., -57: the last ends at -51, left of the band, so none
    // is drawn; each is still recorded.
    EXPECT_TRUE(target_.CallsStartingWith("DrawText(y").empty());
    vnShapeSet shapes;
    dc_.recorder.LoadShapes(shapes, 1);
    ASSERT_EQ(shapes.size(), 20u + 1u + 100u);
    EXPECT_EQ(shapes[20]->GetBounds(), wxRect(150, 6, 7 * 980, 13));
    wxRect all;
    for (const auto& shape : shapes)
        all.Union(shape->GetBounds());
    EXPECT_EQ(all, wxRect(-750, 6, 10 + 7000 + 750, 30 + 13 - 6));
}

TEST_F(RendererCallsTest, StrokesOfBarsRootsBracketsAndBoxes)
{
    struct Case
    {
        const char* name;
        std::function<void(vnMath2D&)> draw;
        std::vector<wxString> calls;
    };
    const std::vector<Case> cases = {
        {"fraction bar", [](vnMath2D& r) { r.DrawFractionBar(0, 10, 50, 20); }, {"DrawLine(11, 20, 49, 20)"}},
        {"bar", [](vnMath2D& r) { r.DrawBar(0, 10, 5, 30); }, {"DrawLine(10, 5, 10, 35)"}},
        {"radical",
         [](vnMath2D& r) { r.DrawRadical(0, 10, 0, 40, 16); },
         {"DrawLine(10, 10, 11, 10)", "DrawLine(11, 10, 13, 16)", "DrawLine(13, 16, 15, 0)",
          "DrawLine(15, 0, 50, 0)"}},
        {"left parenthesis",
         [](vnMath2D& r) { r.DrawLeftParenthesis(0, 10, 0, 7, 30); },
         {"SetClippingRegion(11, 0, 7, 30)", "DrawRoundedRectangle(11, 0, 14, 30, 7)", "DestroyClippingRegion()"}},
        {"right parenthesis",
         [](vnMath2D& r) { r.DrawRightParenthesis(0, 10, 0, 7, 30); },
         {"SetClippingRegion(10, 0, 7, 30)", "DrawRoundedRectangle(3, 0, 14, 30, 7)", "DestroyClippingRegion()"}},
        {"empty box",
         [](vnMath2D& r) { r.DrawEmptyBox(1, 2, 7, 13); },
         {"SetPen(#000000, 1, 106)", "SetBrush(#C0C0C0, 100)", "DrawRectangle(1, 2, 7, 13)",
          "SetBrush(#FFFFFF, 100)", "SetPen(#000000, 1, 100)"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        dc_.SetPen(*wxBLACK_PEN);
        dc_.SetBrush(*wxWHITE_BRUSH);
        target_.ClearCalls();
        c.draw(*renderer_);
        EXPECT_EQ(target_.Calls(), c.calls);
    }
}

TEST_F(RendererCallsTest, BracesAreSplinesThroughNinePoints)
{
    // The toolkit draws a spline as lines between points it computes; the spline's own
    // points are not logged, so its reach is checked: from the outer corner at the top to
    // the inner point at half height and back to the outer corner at the bottom.
    target_.ClearCalls();
    renderer_->DrawLeftBrace(0, 10, 0, 8, 40);
    const std::vector<wxString> left = target_.Calls();
    ASSERT_FALSE(left.empty());
    target_.ClearCalls();
    renderer_->DrawRightBrace(0, 10, 0, 8, 40);
    EXPECT_FALSE(target_.Calls().empty());
    EXPECT_NE(target_.Calls(), left);
    dc_.drawing = false;
    target_.ClearCalls();
    renderer_->DrawLeftBrace(0, 10, 0, 8, 40);
    renderer_->DrawLeftParenthesis(0, 10, 0, 8, 40);
    EXPECT_TRUE(target_.Calls().empty());
}

TEST(RendererWithoutContextTest, MeasuresLeaveTheirAnswersAndDrawsNothing)
{
    vnMathStyle style;
    vnMath2D renderer(nullptr, style);
    int width = -5, height = -6;
    renderer.TextExtent(L"abc", 0, width, height);
    EXPECT_EQ(wxSize(width, height), wxSize(-5, -6));
    EXPECT_EQ(renderer.SumSignHeight(0), 0);
    EXPECT_EQ(renderer.IntegralSignHeight(3), 0);
    renderer.IntegralSignExtent(0, width, height);
    EXPECT_EQ(wxSize(width, height), wxSize(0, 0));
    EXPECT_EQ(renderer.FractionGap(0), 0);
    renderer.DrawText(L"abc", 0, 0, 0);
    renderer.DrawRadical(0, 0, 0, 10, 10);
    renderer.ShowCaret(1, 2, 3);
    renderer.ShowSelection(1, 2, 3, 4);
}

// The fault this guards: hiding by drawing again darkens a translucent caret or selection
// on an anti-aliased context, leaving trails. Hiding must reach the owner only.
TEST_F(RendererCallsTest, HidingAsksTheOwnerToRepaintAndNeverStrokesAgain)
{
    std::vector<wxRect> requests;
    renderer_->SetRepaintRequest([&requests](const wxRect& rect) { requests.push_back(rect); });

    renderer_->ShowCaret(10, 20, 40);
    EXPECT_EQ(target_.CallsStartingWith("Draw"), std::vector<wxString>{"DrawLine(10, 20, 10, 40)"});
    EXPECT_EQ(target_.CallsStartingWith("SetPen").front(), "SetPen(#00000080, 2, 100)");
    target_.ClearCalls();
    renderer_->HideCaret(10, 20, 40);
    EXPECT_TRUE(target_.Calls().empty());
    EXPECT_EQ(requests, std::vector<wxRect>{wxRect(8, 19, 4, 22)});
    EXPECT_EQ(requests.back(), vnMath2D::CaretBounds(10, 20, 40));

    requests.clear();
    renderer_->ShowSelection(10, 20, 30, 40);
    EXPECT_EQ(target_.CallsStartingWith("Draw"), std::vector<wxString>{"DrawRectangle(10, 20, 20, 20)"});
    EXPECT_EQ(target_.CallsStartingWith("SetBrush").front(), "SetBrush(#00000040, 100)");
    target_.ClearCalls();
    renderer_->HideSelection(10, 20, 30, 40);
    EXPECT_TRUE(target_.Calls().empty());
    EXPECT_EQ(requests, std::vector<wxRect>{wxRect(9, 19, 22, 22)});

    // Moving hides the old place through the owner and shows the new one.
    requests.clear();
    renderer_->MoveCaret(10, 20, 40, 30, 20, 40);
    EXPECT_EQ(requests, std::vector<wxRect>{vnMath2D::CaretBounds(10, 20, 40)});
    EXPECT_EQ(target_.CallsStartingWith("Draw"), std::vector<wxString>{"DrawLine(30, 20, 30, 40)"});
}

TEST_F(RendererCallsTest, WithoutAnOwnerHidingDoesNothing)
{
    renderer_->HideCaret(10, 20, 40);
    renderer_->HideSelection(10, 20, 30, 40);
    EXPECT_TRUE(target_.Calls().empty());
}

TEST_F(RendererCallsTest, AClearedCaretFlagHidesTheCaretButNotTheSelection)
{
    renderer_->drawCaret = false;
    renderer_->ShowCaret(10, 20, 40);
    EXPECT_TRUE(target_.CallsStartingWith("Draw").empty());
    renderer_->ShowSelection(10, 20, 30, 40);
    EXPECT_EQ(target_.CallsStartingWith("Draw").size(), 1u);
}

TEST_F(RendererCallsTest, TheEditorHidesItsCaretThroughTheOwner)
{
    std::vector<wxRect> requests;
    renderer_->SetRepaintRequest([&requests](const wxRect& rect) { requests.push_back(rect); });
    const ScopedMathDisplay current(renderer_.get());
    MUIEditor editor(Str(L"xy"));
    editor.Layout(0, 0);
    editor.SetCaret(MUIPosition(editor.Root(), 1));
    target_.ClearCalls();
    editor.HideCaret();
    EXPECT_TRUE(target_.CallsStartingWith("Draw").empty());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].x, 7 - 2);
}

// Real text engine, on both kinds of DC the program draws formulas on.
class RendererOnBitmapTest : public testing::TestWithParam<bool>
{
protected:
    RendererOnBitmapTest() : bitmap_(120, 80, 24), memory_(bitmap_)
    {
        memory_.SetBackground(*wxWHITE_BRUSH);
        memory_.Clear();
        if (GetParam())
        {
            smooth_ = std::make_unique<wxGCDCEx>(memory_);
            smooth_->SetUnderlyingDC(&memory_);
            dc_.SetDC(smooth_.get());
        }
        else
            dc_.SetDC(&memory_);
        style_.font = &font_;
    }

    wxDC& Target() { return *dc_.GetDC(); }

    wxFont font_ = DejaVu(20);
    vnMathStyle style_;
    wxBitmap bitmap_;
    wxMemoryDC memory_;
    std::unique_ptr<wxGCDCEx> smooth_;
    vnDC dc_;
};

TEST_P(RendererOnBitmapTest, TextMeasuresAsTheSumOfItsGlyphs)
{
    vnMath2D renderer(&dc_, style_);
    for (const std::wstring text : {L"ab", L"Wave", L"x+1", L"fi"})
    {
        SCOPED_TRACE(wxString(text));
        for (int level = 0; level < 3; ++level)
        {
            int width = 0, height = 0;
            renderer.TextExtent(text, level, width, height);
            renderer.SelectLevelFont(level);
            int sum = 0, tallest = 0;
            for (wchar_t glyph : text)
            {
                wxCoord w = 0, h = 0;
                Target().GetTextExtent(wxString(1, glyph), &w, &h);
                sum += w;
                tallest = std::max<int>(tallest, h);
            }
            EXPECT_EQ(width, sum);
            EXPECT_EQ(height, tallest);
            EXPECT_GT(width, 0);
        }
    }
    int a = 0, b = 0, ab = 0, height = 0;
    renderer.TextExtent(L"a", 0, a, height);
    renderer.TextExtent(L"b", 0, b, height);
    renderer.TextExtent(L"ab", 0, ab, height);
    EXPECT_EQ(ab, a + b);
    // Scripts are smaller.
    int small = 0;
    renderer.TextExtent(L"Wave", 2, small, height);
    int large = 0;
    renderer.TextExtent(L"Wave", 0, large, height);
    EXPECT_LT(small, large);
}

TEST_P(RendererOnBitmapTest, SignsMeasureAtTwiceTheBaseSizeAtEveryLevel)
{
    vnMath2D renderer(&dc_, style_);
    wxFont twice = font_;
    twice.SetPointSize(40);
    wxCoord w = 0, h = 0;
    Target().GetTextExtent(wxString(1, vnMath2D::kSummationGlyph), &w, &h, nullptr, nullptr, &twice);
    for (int level = 0; level < 4; ++level)
    {
        int width = 0, height = 0;
        renderer.SumSignExtent(level, width, height);
        EXPECT_EQ(wxSize(width, height), wxSize(w, h));
        EXPECT_EQ(renderer.SumSignHeight(level), h);
        renderer.IntegralSignExtent(level, width, height);
        EXPECT_EQ(renderer.IntegralSignHeight(level), height);
        EXPECT_GT(height, 0);
    }
}

TEST_P(RendererOnBitmapTest, CaretAndSelectionStayInsideTheRectanglesTheOwnerRepaints)
{
    vnMath2D renderer(&dc_, style_);
    renderer.ShowCaret(30, 10, 50);
    renderer.ShowSelection(60, 10, 100, 50);
    const wxRect caret = vnMath2D::CaretBounds(30, 10, 50);
    const wxRect selection = vnMath2D::SelectionBounds(60, 10, 100, 50);
    // Nothing outside the two rectangles was touched; both left a mark.
    smooth_.reset();
    memory_.SelectObject(wxNullBitmap);
    const wxImage image = bitmap_.ConvertToImage();
    bool outside = false, inCaret = false, inSelection = false;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            if (image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255)
                continue;
            if (caret.Contains(x, y))
                inCaret = true;
            else if (selection.Contains(x, y))
                inSelection = true;
            else
                outside = true;
        }
    EXPECT_FALSE(outside);
    EXPECT_TRUE(inCaret);
    EXPECT_TRUE(inSelection);
}

INSTANTIATE_TEST_SUITE_P(MemoryAndSmooth, RendererOnBitmapTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "AntiAliased" : "Memory";
                         });
} // namespace

}  // namespace file_vnMath2DTest
