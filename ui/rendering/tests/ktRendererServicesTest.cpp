#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktItems.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnGlyphExtents.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <gtest/gtest.h>

#include <limits>

namespace file_ktRendererServicesTest {

using rendering_testing::RendererTest;

ktZoom ZoomedBy(double factor)
{
    ktZoom zoom;
    zoom.SetZoomAndPan(KRReal(factor), s_vector(0, 0));
    return zoom;
}

// A point whose own properties give a 10-point font, a 3-pixel line and a text colour.
std::shared_ptr<ktPoint> StyledPoint(int pointSize, int lineWidth)
{
    auto point = std::make_shared<ktPoint>();
    point->GetDisplayProperties().SetTextFont(wxFontInfo(pointSize).Family(wxFONTFAMILY_SWISS));
    point->GetDisplayProperties().SetLineWidth(lineWidth);
    point->GetDisplayProperties().SetTextColour(wxColour(10, 20, 30));
    return point;
}

TEST_F(RendererTest, FontsAndPensScaleWithTheZoomTruncatedAndNeverBelowOne)
{
    const struct
    {
        const char* name;
        double factor;
        int pointSize;
        int lineWidth;
        int zoomedPointSize;
        int zoomedWidth;
        int strokeWidth;
    } cases[] = {
        {"factor 2.7", 2.7, 10, 3, 27, 8, 2},
        {"factor 1", 1.0, 10, 3, 10, 3, 1},
        {"factor 0.5", 0.5, 10, 3, 5, 1, 1},
        {"factor 0.5, smallest sizes", 0.5, 1, 1, 1, 1, 1},
        {"factor 0.05", 0.05, 10, 3, 1, 1, 1},
        {"factor 3.99", 3.99, 10, 1, 39, 3, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ktZoom zoom = ZoomedBy(c.factor);
        ASSERT_NEAR(zoom.GetZoomFactor().value, c.factor, 1e-9);
        const auto point = StyledPoint(c.pointSize, c.lineWidth);
        EXPECT_EQ(GetZoomedTextFont(*point, &zoom).GetPointSize(), c.zoomedPointSize);
        EXPECT_EQ(CreateZoomedPen(point->GetDisplayProperties(), point->GetDisplayKind(), &zoom).GetWidth(),
                  c.zoomedWidth);
        const vnMathStyle style = MakeItemMathStyle(*point, &zoom);
        ASSERT_NE(style.font, nullptr);
        EXPECT_EQ(style.font->GetPointSize(), c.zoomedPointSize);
        EXPECT_EQ(style.penWidth, c.strokeWidth);
        EXPECT_EQ(style.mode, 0);
        EXPECT_EQ(style.colour, wxColour(10, 20, 30));
    }
}

TEST_F(RendererTest, WithoutAZoomSizesStayAsTheyAre)
{
    const auto point = StyledPoint(10, 3);
    EXPECT_EQ(GetZoomedTextFont(*point, nullptr).GetPointSize(), 10);
    EXPECT_EQ(CreateZoomedPen(point->GetDisplayProperties(), point->GetDisplayKind(), nullptr).GetWidth(), 3);
    EXPECT_EQ(MakeItemMathStyle(*point, nullptr).penWidth, 1);
}

TEST_F(RendererTest, SizesNeverComeFromAnUndefinedConversion)
{
    EXPECT_EQ(ScaleToZoom(10, std::numeric_limits<double>::quiet_NaN()), 1);
    EXPECT_EQ(ScaleToZoom(-5, 2.0), 1);
    EXPECT_EQ(ScaleToZoom(std::numeric_limits<int>::max(), 1e4), std::numeric_limits<int>::max());
}

TEST_F(RendererTest, FormulasUseTheNumberKindsFormatUnlessTheItemSetsItsOwn)
{
    ktDisplayProperties::SetDefaultDecimalDigits(4, DisplayKind::Math);
    ktDisplayProperties::SetDefaultPrecisionType(1, DisplayKind::Math);
    // The point kind's own defaults do not count: numbers follow the number kind.
    ktDisplayProperties::SetDefaultDecimalDigits(2, DisplayKind::Point);
    ktDisplayProperties::SetDefaultPrecisionType(0, DisplayKind::Point);
    const auto point = StyledPoint(10, 1);
    EXPECT_EQ(MakeItemMathStyle(*point, nullptr).numberFormat, 4 | 0x20);
    // Digits set on the item itself do.
    point->GetDisplayProperties().SetDecimalDigits(9);
    EXPECT_EQ(MakeItemMathStyle(*point, nullptr).numberFormat, 9 | 0x20);
}

TEST_F(RendererTest, TextMeasuresNeedAContextAndLeaveItsFontAlone)
{
    const auto point = StyledPoint(10, 1);
    const ktZoom zoom = ZoomedBy(2.0);
    EXPECT_EQ(GetItemTextHeight(nullptr, &zoom, *point), 0);
    EXPECT_EQ(GetItemCharWidth(nullptr, &zoom, *point), 0);

    wxBitmap target(50, 50);
    wxMemoryDC memory(target);
    const wxFont original(wxFontInfo(31).Family(wxFONTFAMILY_ROMAN));
    memory.SetFont(original);
    vnDC dc(&memory);
    const int small = GetItemTextHeight(&dc, nullptr, *point);
    const int large = GetItemTextHeight(&dc, &zoom, *point);
    EXPECT_GT(small, 0);
    EXPECT_GT(large, small + small / 2);
    const int narrow = GetItemCharWidth(&dc, nullptr, *point);
    const int wide = GetItemCharWidth(&dc, &zoom, *point);
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow);
    EXPECT_EQ(memory.GetFont(), original);

    // Already holding the item's font, the context answers without a switch.
    memory.SetFont(GetZoomedTextFont(*point, &zoom));
    EXPECT_EQ(GetItemCharWidth(&dc, &zoom, *point), wide);
}

// A line of text is measured once per context and font, a single character into the entries
// that the formulas' glyphs share; a line break and other fonts are measured afresh.
TEST_F(RendererTest, ALineOfTextIsMeasuredOncePerContextAndFont)
{
    wxBitmap target(50, 50);
    wxMemoryDC memory(target);
    const wxFont font(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    const wxFont other(wxFontInfo(20).Family(wxFONTFAMILY_ROMAN));
    memory.SetFont(font);
    vnDC dc(&memory);
    const auto extent = [&memory](const wxString& text) {
        wxCoord width = 0;
        wxCoord height = 0;
        memory.GetMultiLineTextExtent(text, &width, &height);
        return wxSize(width, height);
    };
    const wxSize equals = extent("=");
    ASSERT_GT(equals.x, 0);
    EXPECT_EQ(MeasureTextInFont(dc, "=", &font), equals);
    // What the table keeps is what the next measure answers.
    dc.GlyphExtents().For(memory, font).glyphs[L'='] = wxSize(99, 98);
    EXPECT_EQ(MeasureTextInFont(dc, "=", &font), wxSize(99, 98));
    EXPECT_EQ(MeasureTextInFont(dc, "=", nullptr), wxSize(99, 98)) << "in the context's own font";
    EXPECT_EQ(MeasureTextInFont(dc, "Ag", &font), extent("Ag"));
    dc.GlyphExtents().For(memory, font).texts["Ag"] = wxSize(97, 96);
    EXPECT_EQ(MeasureTextInFont(dc, "Ag", &font), wxSize(97, 96));
    EXPECT_EQ(MeasureTextInFont(dc, "==", &font), extent("=="));
    EXPECT_EQ(MeasureTextInFont(dc, "\n", &font), extent("\n"));
    memory.SetFont(other);
    EXPECT_EQ(MeasureTextInFont(dc, "=", &other), extent("="));
    EXPECT_EQ(MeasureTextInFont(dc, "=", &font), wxSize(99, 98));
    EXPECT_TRUE(memory.GetFont().IsSameAs(other)) << "the context keeps its font";
}

// The zoomed font of one font and size is one font object, which the glyph tables and the
// contexts know again; another size, or a font the item changed, is a font of its own.
TEST_F(RendererTest, AZoomedFontIsMadeOncePerFontAndSize)
{
    const auto first = StyledPoint(10, 1);
    const auto second = StyledPoint(10, 1);
    second->GetDisplayProperties().SetTextFont(first->GetDisplayProperties().GetTextFont(DisplayKind::Point));
    const ktZoom doubled = ZoomedBy(2.0);
    const ktZoom tripled = ZoomedBy(3.0);
    const wxFont font = GetZoomedTextFont(*first, &doubled);
    EXPECT_EQ(font.GetPointSize(), 20);
    EXPECT_TRUE(GetZoomedTextFont(*first, &doubled).IsSameAs(font));
    EXPECT_TRUE(GetZoomedTextFont(*second, &doubled).IsSameAs(font)) << "the same font object";
    EXPECT_EQ(GetZoomedTextFont(*first, &tripled).GetPointSize(), 30);
    first->GetDisplayProperties().SetTextFont(wxFontInfo(10).Family(wxFONTFAMILY_ROMAN).Bold());
    const wxFont changed = GetZoomedTextFont(*first, &doubled);
    EXPECT_FALSE(changed.IsSameAs(font));
    EXPECT_EQ(changed.GetPointSize(), 20);
    EXPECT_EQ(changed.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL) << "the font handed out before is left as it was";
    // At factor 1 the item's own font is handed out.
    const wxFont own = second->GetDisplayProperties().GetTextFont(DisplayKind::Point);
    EXPECT_TRUE(GetZoomedTextFont(*second, nullptr).IsSameAs(own));
}

TEST_F(RendererTest, TheMarkupSwitchStartsOffAndHoldsItsValue)
{
    EXPECT_FALSE(ShowMarkup());
    SetShowMarkup(true);
    EXPECT_TRUE(ShowMarkup());
    SetShowMarkup(false);
    EXPECT_FALSE(ShowMarkup());
}

} // namespace file_ktRendererServicesTest
