// Growing and shrinking rectangles alike on every side, with shrinking held at half of the
// smaller side.

#include "ui/drawing/vnRectInflation.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace file_vnRectInflationTest {

TEST(RectInflation, EverySideMovesByTheAmountAndShrinkingStopsAtHalfTheSmallerSide)
{
    struct Case
    {
        const char* name;
        wxRect rect;
        int d;
        wxRect expected;
    };
    const std::vector<Case> cases{
        {"grown", wxRect(10, 20, 30, 40), 2, wxRect(8, 18, 34, 44)},
        {"unchanged", wxRect(10, 20, 30, 40), 0, wxRect(10, 20, 30, 40)},
        {"shrunk", wxRect(10, 20, 30, 40), -5, wxRect(15, 25, 20, 30)},
        // Half of the smaller side is 3: both axes shrink by 3 only.
        {"shrunk past the narrow side", wxRect(0, 0, 6, 20), -5, wxRect(3, 3, 0, 14)},
        {"an odd narrow side", wxRect(0, 0, 7, 20), -9, wxRect(3, 3, 1, 14)},
        {"an empty rectangle does not shrink", wxRect(5, 5, 0, 10), -4, wxRect(5, 5, 0, 10)},
        {"held to the int range", wxRect(INT_MIN + 1, 0, INT_MAX, 10), 5, wxRect(INT_MIN, -5, INT_MAX, 20)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxRect rect = c.rect;
        InflateRectUniform(rect, c.d);
        EXPECT_EQ(rect, c.expected);
        EXPECT_EQ(InflatedRectCopy(c.rect, c.d), c.expected);
    }
}

TEST(RectInflation, TheCopyLeavesItsSourceAsItWas)
{
    const wxRect source(1, 2, 6, 20);
    wxRect kept = source;
    const wxRect copy = InflatedRectCopy(kept, -5);
    EXPECT_EQ(kept, source);
    EXPECT_EQ(copy, wxRect(4, 5, 0, 14));
}

} // namespace file_vnRectInflationTest
