#include "ui/drawing/vnMathRendering.h"

#include "engine/core/FormulaLayout.h"
#include "engine/core/KRName.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/NumericVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/LayoutBuilding.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMath2D.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace file_vnMathRenderingTest {

namespace
{
using layout_building::Str;

wxFont DejaVu(int points)
{
    return wxFont(wxFontInfo(points).FaceName("DejaVu Sans"));
}

bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
}

// The bounding box of the dark pixels in the part of the image.
wxRect DarkBox(const wxImage& image, const wxRect& part)
{
    wxRect box;
    for (int y = part.y; y < part.GetBottom() + 1; ++y)
        for (int x = part.x; x < part.GetRight() + 1; ++x)
            if (Dark(image, x, y))
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
}

TEST(MathRenderingTest, ASubscriptedNameRendersIntoABitmap)
{
    const wxFont font = DejaVu(20);
    wxBitmap bitmap(60, 40, 24);
    RenderNameToBitmap(bitmap, KRName(L"x", L"1"), &font, *wxBLACK, wxWHITE_BRUSH);
    const wxImage image = bitmap.ConvertToImage();

    // The x fills the upper left, the smaller 1 lies lower and to its right, and the 10
    // rightmost columns stay white.
    const wxSize measured = MeasureName(KRName(L"x"), &font);
    const wxRect base = DarkBox(image, wxRect(0, 0, measured.x - 1, 40));
    const wxRect script = DarkBox(image, wxRect(measured.x - 1, 0, 60 - measured.x + 1, 40));
    ASSERT_FALSE(base.IsEmpty());
    ASSERT_FALSE(script.IsEmpty());
    EXPECT_LT(base.x, 5);
    EXPECT_LT(base.y, 20);
    EXPECT_GT(script.GetBottom(), base.GetBottom());
    EXPECT_LT(script.height, base.height + 1);
    EXPECT_TRUE(DarkBox(image, wxRect(50, 0, 10, 40)).IsEmpty());
    EXPECT_FALSE(Dark(image, 59, 0));
    EXPECT_FALSE(Dark(image, 0, 39));
}

TEST(MathRenderingTest, NothingIsRenderedForAnEmptyNameOrABitmapWithoutData)
{
    wxBitmap bitmap(20, 20, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxRED_BRUSH);
        memory.Clear();
    }
    RenderNameToBitmap(bitmap, KRName(), nullptr, *wxBLACK, wxWHITE_BRUSH);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(image.GetRed(10, 10), 255);
    EXPECT_EQ(image.GetGreen(10, 10), 0);
    wxBitmap none;
    RenderNameToBitmap(none, KRName(L"x"), nullptr, *wxBLACK, wxWHITE_BRUSH);
    RenderTextToBitmap(none, "x", nullptr, *wxBLACK, wxWHITE_BRUSH);
    EXPECT_EQ(MeasureName(KRName(), nullptr), wxSize(0, 0));
}

TEST(MathRenderingTest, TextRendersIntoABitmapOnItsBackground)
{
    const wxFont font = DejaVu(20);
    wxBitmap bitmap(80, 40, 24);
    RenderTextToBitmap(bitmap, "Ab", &font, *wxBLACK, wxWHITE_BRUSH);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_FALSE(DarkBox(image, wxRect(0, 0, 40, 40)).IsEmpty());
    EXPECT_TRUE(DarkBox(image, wxRect(60, 0, 20, 40)).IsEmpty());
}

TEST(MathRenderingTest, FormulasAreMeasuredWithoutAWindow)
{
    EXPECT_EQ(MeasureMathLayout(KRMUIObject(nullptr), nullptr), wxSize(0, 0));
    const wxFont font = DejaVu(16);
    // The same text engine measures the formula's glyphs in a bitmap of its own.
    wxBitmap pixel(1, 1, -1);
    wxMemoryDC memory(pixel);
    wxGCDCEx smooth(memory);
    smooth.SetFont(font);
    int width = 0;
    int height = 0;
    for (wchar_t glyph : std::wstring(L"abc"))
    {
        wxCoord w = 0, h = 0;
        smooth.GetTextExtent(wxString(1, glyph), &w, &h);
        width += w;
        height = std::max<int>(height, h);
    }
    EXPECT_EQ(MeasureMathLayout(Str(L"abc"), &font), wxSize(width + 1, height + 1));
    // A larger font measures larger; the default font is used without one.
    const wxFont large = DejaVu(32);
    EXPECT_GT(MeasureMathLayout(Str(L"abc"), &large).x, width + 1);
    EXPECT_GT(MeasureMathLayout(Str(L"abc"), nullptr).x, 0);
    EXPECT_EQ(MeasureName(KRName(L"abc"), &font), wxSize(width + 1, height + 1));
}

// Formulas drawn on the anti-aliased DC into a bitmap, at integer and real-valued points.
class FormulaPixelsTest : public testing::Test
{
protected:
    wxImage Paint(const std::function<void(vnDC&, const vnMathStyle&)>& draw)
    {
        wxBitmap bitmap(200, 120, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDCEx smooth(memory);
            smooth.SetUnderlyingDC(&memory);
            vnDC dc(&smooth);
            dc.clipRect = wxRect(0, 0, 200, 120);
            vnMathStyle style;
            style.font = &font_;
            style.colour = *wxBLACK;
            draw(dc, style);
        }
        return bitmap.ConvertToImage();
    }

    wxFont font_ = DejaVu(14);
};

TEST_F(FormulaPixelsTest, RealPointsDrawWhereTheirRoundedPixelsDo)
{
    MUIFactory& layouts = RequiredMUIFactory("the test's formulas");
    const KRMUIObject fraction = layouts.MakeDivide(Str(L"a+1"), layouts.MakeSqrt(Str(L"b")));
    const SymExpression value{algebra_building::Var(L"x")};
    const wxImage atPixels = Paint([&](vnDC& dc, const vnMathStyle& style) {
        dc.DrawMathObject(fraction, wxPoint(60, 40), style);
        dc.DrawExpression(value, wxPoint(150, 81), style);
    });
    const wxImage atReals = Paint([&](vnDC& dc, const vnMathStyle& style) {
        dc.DrawMathObject(fraction, wxPoint(60, 40), style);
        dc.DrawExpressionAt(value, s_point(KRReal(149.6), KRReal(80.5)), style);
    });
    ASSERT_EQ(atPixels.GetSize(), atReals.GetSize());
    EXPECT_EQ(0, std::memcmp(atPixels.GetData(), atReals.GetData(), 200 * 120 * 3));
    // Both formulas left marks about their centres, and the fraction's box holds its marks.
    EXPECT_FALSE(DarkBox(atPixels, wxRect(140, 70, 20, 20)).IsEmpty());
    const wxSize size = MeasureMathLayout(fraction, &font_);
    const wxRect box(60 - size.x / 2, 40 - size.y / 2, size.x, size.y);
    EXPECT_TRUE(box.Contains(DarkBox(atPixels, wxRect(0, 0, 120, 100))));
}

TEST_F(FormulaPixelsTest, SignsScriptsAndBracketsLeaveMarks)
{
    MUIFactory& layouts = RequiredMUIFactory("the test's formulas");
    const KRMUIObject sum = layouts.MakeSummation(Str(L"n"), Str(L"i=1"), Str(L"i"));
    const KRMUIObject brackets = layouts.MakeParentheses(layouts.MakeSuperscript(Str(L"x"), Str(L"2")));
    const wxImage image = Paint([&](vnDC& dc, const vnMathStyle& style) {
        dc.DrawMathObject(sum, wxPoint(50, 60), style);
        dc.DrawMathObject(brackets, wxPoint(150, 60), style);
    });
    EXPECT_FALSE(DarkBox(image, wxRect(0, 0, 100, 120)).IsEmpty());
    const wxRect right = DarkBox(image, wxRect(100, 0, 100, 120));
    ASSERT_FALSE(right.IsEmpty());
    // The brackets reach higher than the x alone.
    const wxSize x = MeasureMathLayout(Str(L"x"), &font_);
    EXPECT_GT(right.height, x.y / 2);
}
} // namespace

}  // namespace file_vnMathRenderingTest
