#include "ui/drawing/vnScreenTextOutliner.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace file_vnScreenTextOutlinerTest
{
wxFont DejaVu(int points)
{
    return wxFont(wxFontInfo(points).FaceName("DejaVu Sans"));
}

struct Box
{
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::max();
    double right = -std::numeric_limits<double>::max();
    double bottom = -std::numeric_limits<double>::max();
};

// The box of every point of the outline, controls included.
Box BoxOf(const std::vector<wxTextOutliner::Step>& steps)
{
    Box box;
    for (const wxTextOutliner::Step& step : steps)
    {
        const int points = step.kind == wxTextOutliner::Step::curve ? 3 : step.kind == wxTextOutliner::Step::close ? 0 : 1;
        for (int p = 0; p < points; ++p)
        {
            box.left = std::min(box.left, step.x[p]);
            box.right = std::max(box.right, step.x[p]);
            box.top = std::min(box.top, step.y[p]);
            box.bottom = std::max(box.bottom, step.y[p]);
        }
    }
    return box;
}

// An outliner beside a memory DC of the screen, and the units a point spans there.
class ScreenTextOutliner : public testing::Test
{
protected:
    ScreenTextOutliner() : bitmap(1, 1, 32), screen(bitmap), units(screen.GetPPI().y / 72.0) {}

    vnScreenTextOutliner outliner;
    wxBitmap bitmap;
    wxMemoryDC screen;
    double units;
};

// Measured as a memory DC of the screen measures it, at the screen's pixels per point; the
// outline stands inside that extent, its ink from near the left edge to near the right one
// and on the baseline (a capital's foot on the line the descent stands below).
TEST_F(ScreenTextOutliner, MeasuresAsTheScreenAndOutlinesInsideTheMeasuredBox)
{
    const wxFont font = DejaVu(20);
    wxCoord expectedWidth = 0, expectedHeight = 0, expectedDescent = 0;
    screen.GetTextExtent("HIH", &expectedWidth, &expectedHeight, &expectedDescent, nullptr, &font);
    int width = 0, height = 0, descent = 0;
    ASSERT_TRUE(outliner.Measure(font, "HIH", units, width, height, descent));
    EXPECT_EQ(width, expectedWidth);
    EXPECT_EQ(height, expectedHeight);
    EXPECT_EQ(descent, expectedDescent);

    const std::vector<wxTextOutliner::Step> steps = outliner.Outline(font, "HIH", units);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().kind, wxTextOutliner::Step::move);
    const Box box = BoxOf(steps);
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.left, width * 0.15);
    EXPECT_LE(box.right, width);
    EXPECT_GE(box.right, width * 0.85);
    EXPECT_GE(box.top, 0);
    // Capitals stand on the baseline.
    EXPECT_NEAR(box.bottom, height - descent, 1.5);
}

// Twice the units a point spans give twice the extent and the outline twice as large; a text
// with nothing to fill (a space) has no outline; an invalid font measures nothing.
TEST_F(ScreenTextOutliner, ScalesWithTheUnitsAPointSpans)
{
    const wxFont font = DejaVu(12);
    int width = 0, height = 0, descent = 0;
    ASSERT_TRUE(outliner.Measure(font, "width+1234", units, width, height, descent));
    int width2 = 0, height2 = 0, descent2 = 0;
    ASSERT_TRUE(outliner.Measure(font, "width+1234", 2 * units, width2, height2, descent2));
    EXPECT_NEAR(width2, 2 * width, 3);
    EXPECT_NEAR(height2, 2 * height, 3);
    const Box once = BoxOf(outliner.Outline(font, "width+1234", units));
    const Box twice = BoxOf(outliner.Outline(font, "width+1234", 2 * units));
    EXPECT_NEAR(twice.right - twice.left, 2 * (once.right - once.left), 3);

    EXPECT_TRUE(outliner.Outline(font, " ", units).empty());
    EXPECT_TRUE(outliner.Outline(font, "", units).empty());
    EXPECT_FALSE(outliner.Measure(wxFont(), "x", units, width, height, descent));
    EXPECT_FALSE(outliner.Measure(font, "x", 0, width, height, descent));
}
} // namespace file_vnScreenTextOutlinerTest
