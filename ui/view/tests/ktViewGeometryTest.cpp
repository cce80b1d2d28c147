#include "document/testing/TemporaryConfig.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/PageSetup.h"
#include "ui/view/ktSymbolTable.h"
#include "ui/view/ktViewGeometry.h"

#include <gtest/gtest.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace file_ktViewGeometryTest {

constexpr double kPi = std::numbers::pi;
const wxUniChar kDegree(0x00B0);
const wxUniChar kPiSign(0x03C0);

// Millimetres to pixels at 96 dpi, rounded as a screen pixel is.
int Px(double mm)
{
    return static_cast<int>(std::lround(mm * 96.0 / 25.4));
}

std::string Label(double step, double value, int format)
{
    return FormatTickLabel(step, value, format, kDegree, kPiSign).utf8_string();
}

TEST(ViewScrolling, ALineIsATenthOfTheThumbAndEveryEventStaysInsideTheRange)
{
    EXPECT_EQ(ScrollLineStep(25), 2);
    EXPECT_EQ(ScrollLineStep(10), 1);
    EXPECT_EQ(ScrollLineStep(9), 0);
    struct Case
    {
        const char* name;
        ktScrollKind kind;
        int position;
        int thumb;
        int range;
        int eventPosition;
        int expected;
    };
    const Case cases[] = {
        {"top", ktScrollKind::Top, 50, 25, 200, 0, 0},
        {"bottom is range - thumb", ktScrollKind::Bottom, 50, 25, 200, 0, 175},
        {"line up", ktScrollKind::LineUp, 50, 25, 200, 0, 48},
        {"line down", ktScrollKind::LineDown, 50, 25, 200, 0, 52},
        {"line down with a small thumb", ktScrollKind::LineDown, 50, 9, 200, 0, 50},
        {"page up below 0", ktScrollKind::PageUp, 10, 25, 200, 0, 0},
        {"page down past the end", ktScrollKind::PageDown, 170, 25, 200, 0, 175},
        {"thumb track", ktScrollKind::ThumbTrack, 50, 25, 200, 80, 80},
        {"thumb release past the end", ktScrollKind::ThumbRelease, 50, 25, 200, 300, 175},
        {"thumb larger than the range", ktScrollKind::Bottom, 0, 300, 200, 0, 0},
        {"no wrap at the int limit", ktScrollKind::PageDown, std::numeric_limits<int>::max() - 5, 100,
         std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max() - 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScrollTargetPosition(c.kind, c.position, c.thumb, c.range, c.eventPosition), c.expected);
    }
}

class PageRectsTest : public testing::Test
{
protected:
    PageRectsTest()
    {
        zoom.SetResolution(96, 96);
        // A pan that is not a whole number of pixels, as after a zoom.
        zoom.Pan(s_vector(3.3, 7.7));
    }
    ktZoom zoom;
};

TEST_F(PageRectsTest, ThePageIsOnePixelLargerThanThePaperAndZeroMarginsGiveThePageItself)
{
    wxRect page;
    wxRect printable;
    ASSERT_TRUE(ComputePageRects(zoom, wxSize(210, 297), wxPoint(0, 0), wxPoint(0, 0), page, printable));
    const wxPoint origin = zoom.ViewToScreenPixel(s_point(0.0, 0.0));
    EXPECT_EQ(page, wxRect(origin.x, origin.y, Px(210) + 1, Px(297) + 1));
    EXPECT_EQ(printable, page);
}

TEST_F(PageRectsTest, MarginsMoveEachEdgeOfThePrintableRectangle)
{
    wxRect page;
    wxRect printable;
    ASSERT_TRUE(ComputePageRects(zoom, wxSize(210, 297), wxPoint(10, 15), wxPoint(20, 25), page, printable));
    const wxPoint a = zoom.ViewToScreenPixel(s_point(10.0, 15.0));
    const wxPoint c = zoom.ViewToScreenPixel(s_point(190.0, 272.0));
    EXPECT_EQ(printable, wxRect(a.x, a.y, c.x - a.x + 1, c.y - a.y + 1));
    // Only the left margin: the other three edges are the page's.
    ASSERT_TRUE(ComputePageRects(zoom, wxSize(210, 297), wxPoint(10, 0), wxPoint(0, 0), page, printable));
    EXPECT_EQ(printable.GetLeft(), a.x);
    EXPECT_EQ(printable.GetTop(), page.GetTop());
    EXPECT_EQ(printable.GetRight(), page.GetRight());
    EXPECT_EQ(printable.GetBottom(), page.GetBottom());
}

TEST_F(PageRectsTest, ABadPaperFromADocumentGivesNoRectangles)
{
    const wxRect untouched(1, 2, 3, 4);
    struct Case
    {
        const char* name;
        wxSize paper;
        wxPoint topLeft;
        wxPoint bottomRight;
    };
    const Case cases[] = {{"zero width", wxSize(0, 297), {0, 0}, {0, 0}},
                          {"negative height", wxSize(210, -5), {0, 0}, {0, 0}},
                          {"negative margin", wxSize(210, 297), {-1, 0}, {0, 0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxRect page = untouched;
        wxRect printable = untouched;
        EXPECT_FALSE(ComputePageRects(zoom, c.paper, c.topLeft, c.bottomRight, page, printable));
        EXPECT_EQ(page, untouched);
        EXPECT_EQ(printable, untouched);
    }
}

TEST_F(PageRectsTest, ALandscapeSetUpOfAPortraitPaperGivesAPageWiderThanHigh)
{
    TemporaryConfig config;
    wxPageSetupDialogDataEx setup;
    setup.SetPaperId(wxPAPER_A4);
    setup.SetPaperSize(wxSize(210, 297));
    setup.SetMarginTopLeft(wxPoint(0, 0));
    setup.SetMarginBottomRight(wxPoint(0, 0));
    setup.GetPrintData().SetOrientation(wxLANDSCAPE);
    wxRect page;
    wxRect printable;
    ASSERT_TRUE(ComputePageRects(zoom, setup.GetOrientedPaperSize(), setup.GetMarginTopLeft(),
                                 setup.GetMarginBottomRight(), page, printable));
    EXPECT_GT(page.width, page.height);
    EXPECT_EQ(page.width, Px(297) + 1);
    EXPECT_EQ(page.height, Px(210) + 1);
}

TEST(TickLabels, EachUnitWritesItsOwnForm)
{
    struct Case
    {
        double step;
        double value;
        int format;
        const char* expected;
    };
    const Case cases[] = {
        // Radians up to 32nds.
        {kPi / 4, kPi / 4, 2, "π/4"},
        {kPi / 4, kPi / 2, 2, "π/2"},
        {kPi / 4, 3 * kPi / 4, 2, "3π/4"},
        {kPi / 4, kPi, 2, "π"},
        {kPi / 4, 5 * kPi / 4, 2, "5π/4"},
        {kPi / 4, -kPi / 4, 2, "-π/4"},
        {kPi / 4, 2 * kPi, 2, "2π"},
        {kPi / 32, 3 * kPi / 32, 2, "3π/32"},
        // A step above pi counts as pi.
        {2 * kPi, 4 * kPi, 2, "4π"},
        // Far ticks: the numerator beyond 32767 is still whole and reduced.
        {kPi / 4, 1e6 * kPi / 4, 2, "250000π"},
        // Sixths and thirds.
        {kPi / 6, kPi / 6, 3, "π/6"},
        {kPi / 6, kPi / 3, 3, "π/3"},
        {kPi / 6, kPi / 2, 3, "π/2"},
        {kPi / 3, 2 * kPi / 3, 3, "2π/3"},
        // Degrees.
        {kPi / 6, kPi / 6, 1, "30°"},
        {kPi / 6, kPi / 3, 1, "60°"},
        {kPi / 6, kPi / 2, 1, "90°"},
        {kPi / 6, 0.5, 1, "28.6°"},
        {kPi / 6, -kPi / 6, 1, "-30°"},
        // Decimals.
        {0.05, 0.05, 0, "0.05"},
        {0.05, 0.10, 0, "0.10"},
        {0.05, 0.15, 0, "0.15"},
        {0.5, 1.5, 0, "1.5"},
        {0.5, -1.5, 0, "-1.5"},
        {2, 4, 0, "4"},
        {2, -6, 0, "-6"},
        {200000, 200000, 0, "2e+05"},
        {200000, 2000000, 0, "2.0e+06"},
        {200000, -400000, 0, "-4e+05"},
        // Whole numbers beyond the int range stay exact and defined.
        {1, 3e9, 0, "3000000000"},
        {1, -5e12, 0, "-5000000000000"},
        // Another format value is decimal.
        {2, 4, 7, "4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.expected) + " format " + std::to_string(c.format));
        EXPECT_EQ(Label(c.step, c.value, c.format), c.expected);
    }
}

TEST(TickLabels, NonFiniteStepsAndValuesHaveNoLabel)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const int format : {0, 1, 2, 3})
    {
        SCOPED_TRACE(format);
        EXPECT_EQ(Label(nan, 1, format), "");
        EXPECT_EQ(Label(1, inf, format), "");
        EXPECT_EQ(Label(0, 1, format), "");
    }
}

TEST(TickRuns, TheRunStartsAtTheMultipleBeforeTheRegion)
{
    struct Case
    {
        const char* name;
        double step;
        double low;
        double high;
        std::int64_t first;
        std::int64_t last;
    };
    const Case cases[] = {
        {"inside", 1, 2.5, 5.5, 2, 5},
        {"across the origin", 1, -3, 2, 0, 2},
        {"on multiples", 0.5, 1, 2, 2, 4},
        {"far at high zoom", 1e-3, 1e6, 1e6 + 0.5, 1000000000, 1000000500},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ktTickIndexRange range = TickIndexRange(c.step, c.low, c.high);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
    }
    // The far ticks are exact multiples, not sums that drifted.
    const ktTickIndexRange far = TickIndexRange(1e-3, 1e6, 1e6 + 0.5);
    EXPECT_NEAR(static_cast<double>(far.first + 250) * 1e-3, 1e6 + 0.25, 1e-9);
}

TEST(TickRuns, NothingIsWalkedForBadStepsRegionsOrTooManyTicks)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        double step;
        double low;
        double high;
    };
    const Case cases[] = {
        {"zero step", 0, 0, 10},       {"negative step", -1, 0, 10},      {"NaN step", nan, 0, 10},
        {"infinite region", 1, 0, inf}, {"region behind the run", 1, -10, -5}, {"a million ticks", 1e-6, 0, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(TickIndexRange(c.step, c.low, c.high).Empty());
    }
}

TEST(GridRules, SubdivisionsKeepMinorLinesTenPixelsApart)
{
    // Steps and gap in pixels: one world unit per pixel.
    struct Case
    {
        const char* name;
        int setting;
        double step;
        int mode;
        int expected;
    };
    const Case cases[] = {
        {"decimal 60 px", 999, 60, 2, 5},
        {"decimal 100 px", 999, 100, 2, 10},
        {"decimal 20 px", 999, 20, 2, 2},
        {"decimal 19 px", 999, 19, 2, 0},
        {"thirds 25 px", 999, 25, 3, 0},
        {"thirds 30 px", 999, 30, 3, 3},
        {"thirds 60 px", 999, 60, 3, 6},
        {"radians 80 px", 999, 80, 1, 8},
        {"degrees 40 px", 999, 40, 0, 4},
        {"degrees 20 px", 999, 20, 0, 2},
        {"unknown mode", 999, 100, 7, 0},
        {"none asked", 0, 100, 2, 0},
        {"four that fit", 4, 40, 2, 4},
        {"four that do not", 4, 39, 2, 0},
        {"negative from a document", -3, 100, 2, 0},
        {"huge from a document", 1000000, 100, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseGridSubdivisions(c.setting, c.step, 10, c.mode), c.expected);
    }
    EXPECT_EQ(ChooseGridSubdivisions(999, std::numeric_limits<double>::quiet_NaN(), 10, 2), 0);
    EXPECT_EQ(ChooseGridSubdivisions(5, std::numeric_limits<double>::infinity(), 10, 2), 0);
}

TEST(GridRules, TheSpacingModeFollowsTheAxisUnits)
{
    EXPECT_EQ(SpacingModeOfUnits(0), 2);
    EXPECT_EQ(SpacingModeOfUnits(1), 0);
    EXPECT_EQ(SpacingModeOfUnits(2), 1);
    EXPECT_EQ(SpacingModeOfUnits(3), 3);
    EXPECT_EQ(SpacingModeOfUnits(-4), 2);
}

TEST(GridRules, ABackgroundShowsAsItsBlendOverWhite)
{
    EXPECT_EQ(BlendOverWhite(wxColour(10, 20, 30)), wxColour(10, 20, 30));
    // (c * 128 + 255 * 127) / 255, truncated.
    EXPECT_EQ(BlendOverWhite(wxColour(0, 100, 255, 128)), wxColour(127, 177, 255));
    EXPECT_EQ(BlendOverWhite(wxColour(200, 100, 0, 0)), wxColour(255, 255, 255));
    EXPECT_EQ(BlendOverWhite(wxColour(0, 100, 255, 128)).Alpha(), wxALPHA_OPAQUE);
}

TEST(GridRules, AGridFarFromTheOriginAtAFineStepIsNotLaidEitherSide)
{
    EXPECT_TRUE(GridFitsRegion(1, 1, -100, -100, 100, 100));
    EXPECT_FALSE(GridFitsRegion(1e-3, 1, 1e7, 0, 1e7 + 1, 1)) << "a large positive quotient";
    EXPECT_FALSE(GridFitsRegion(1e-3, 1, -1e7 - 1, 0, -1e7, 1)) << "a large negative quotient";
    EXPECT_FALSE(GridFitsRegion(1, 1e-3, 0, -1e7 - 1, 1, -1e7));
    EXPECT_FALSE(GridFitsRegion(std::numeric_limits<double>::quiet_NaN(), 1, 0, 0, 1, 1));
    EXPECT_FALSE(GridFitsRegion(0, 1, 0, 0, 1, 1));
}

TEST(SymbolTable, TheTriangleAndTheCapitalDeltaAreOneCharacter)
{
    ktSymbolTable table;
    EXPECT_FALSE(table.IsFilled());
    EXPECT_EQ(table.GetSize(), 0u);
    EXPECT_EQ(table.GetCharacter(wxXmlResource::GetXRCID("SYMBOL_TRIANGLE")), u'\u0394');
    EXPECT_EQ(table.GetCharacter(wxXmlResource::GetXRCID("SYMBOL_UC_DELTA")), u'\u0394');
    EXPECT_EQ(table.GetCharacter(wxXmlResource::GetXRCID("SYMBOL_LC_PI")), u'\u03C0');
    EXPECT_EQ(table.GetCharacter(wxXmlResource::GetXRCID("SYMBOL_DEGREES")), u'\u00B0');
    EXPECT_EQ(table.GetCharacter(wxXmlResource::GetXRCID("SYMBOL_LC_SIGMA")), u'\u03C3') << "not the final sigma";
    EXPECT_EQ(table.GetCharacter(wxXmlResource::GetXRCID("SYMBOL_NO_SUCH_SIGN")), u'\0');
}

TEST(SymbolTable, ItFillsOnceWithItsSixtyFourEntries)
{
    ktSymbolTable table;
    table.GetCharacter(wxXmlResource::GetXRCID("SYMBOL_GT"));
    EXPECT_TRUE(table.IsFilled());
    EXPECT_EQ(table.GetSize(), 64u);
    EXPECT_EQ(table.GetCharacter(wxXmlResource::GetXRCID("SYMBOL_LT")), u'<');
    EXPECT_EQ(table.GetSize(), 64u);
}

} // namespace file_ktViewGeometryTest
