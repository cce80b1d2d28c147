// Axis-parallel regions: construction, containment, overlap, the segment, line and circle
// tests, and the clipping of segments and lines.

#include "engine/geometry/NumericRegion.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <limits>

namespace file_NumericRegionTest {

using namespace numeric_expect;

namespace {

const s_region kUnitSquare(KRReal(0), KRReal(0), KRReal(1), KRReal(1));

::testing::AssertionResult Bounds(const s_region& r, double left, double bottom, double right, double top)
{
    if (Near(r.left, left) && Near(r.bottom, bottom) && Near(r.right, right) && Near(r.top, top))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got [" << r.left.value << ", " << r.right.value << "] x ["
                                         << r.bottom.value << ", " << r.top.value << "]";
}

TEST(NumericRegionTest, Construction)
{
    const s_region unset;
    EXPECT_EQ(unset.set, 0);
    EXPECT_TRUE(Bounds(unset, 0, 0, 0, 0));

    const s_region corners(s_point(3, 1), s_point(0, 5));
    EXPECT_EQ(corners.set, 1);
    EXPECT_TRUE(Bounds(corners, 0, 1, 3, 5));
    EXPECT_TRUE(Near(corners.GetTopLeft(), 0, 5));
    EXPECT_TRUE(Near(corners.GetTopRight(), 3, 5));
    EXPECT_TRUE(Near(corners.GetBottomRight(), 3, 1));
    EXPECT_TRUE(Near(corners.GetBottomLeft(), 0, 1));
    EXPECT_TRUE(Near(corners.x_range().lower, 0));
    EXPECT_TRUE(Near(corners.x_range().upper, 3));
    EXPECT_TRUE(Near(corners.y_range().lower, 1));
    EXPECT_TRUE(Near(corners.y_range().upper, 5));

    const s_region ranges(KRRealRange(KRReal(-1), KRReal(2)), KRRealRange(KRReal(3), KRReal(4)));
    EXPECT_EQ(ranges.set, 1);
    EXPECT_TRUE(Bounds(ranges, -1, 3, 2, 4));

    // Four bounds are stored as given; reversed ones contain nothing.
    const s_region reversed(KRReal(2), KRReal(0), KRReal(1), KRReal(1));
    EXPECT_TRUE(Bounds(reversed, 2, 0, 1, 1));
    EXPECT_FALSE(reversed.contains(s_point(1.5, 0.5)));
}

TEST(NumericRegionTest, ExtendAndMinimumExtent)
{
    s_region r;
    r.extend(s_point(2, 3));
    EXPECT_EQ(r.set, 1);
    EXPECT_TRUE(Bounds(r, 2, 3, 2, 3));
    r.extend(s_point(0, 5));
    EXPECT_TRUE(Bounds(r, 0, 3, 2, 5));

    s_region flat(KRReal(4), KRReal(1), KRReal(4), KRReal(1 + 1e-9));
    flat.ensure_extent();
    EXPECT_TRUE(Bounds(flat, 4, 1, 4.1, 1.1));

    s_region wide(KRReal(0), KRReal(0), KRReal(1), KRReal(1));
    wide.ensure_extent();
    EXPECT_TRUE(Bounds(wide, 0, 0, 1, 1));
}

TEST(NumericRegionTest, ContainsAndOutcode)
{
    const s_region r(KRReal(0), KRReal(1), KRReal(3), KRReal(5));
    EXPECT_TRUE(r.contains(s_point(0, 1)));
    EXPECT_TRUE(r.contains(s_point(3, 5)));
    EXPECT_TRUE(r.contains(s_point(1.5, 5)));
    EXPECT_FALSE(r.contains(s_point(3 + 1e-13, 1)));
    EXPECT_EQ(outcode(KRReal(3 + 1e-13), KRReal(1), r), 0);
    // The two comparison flavours: "greater than right" reads only the value, for which plus
    // infinity is 1; "less than left" is kind-aware, minus infinity lying below every value.
    EXPECT_TRUE(r.contains(s_point(PlusInf(), 2)));
    EXPECT_FALSE(r.contains(s_point(MinusInf(), 2)));
    EXPECT_FALSE(r.contains(s_point(2, MinusInf())));

    const struct {
        double x, y;
        int code;
    } codes[] = {
        {-1, 10, 9}, {1, 3, 0}, {4, 3, 4}, {1, 0, 2}, {1, 6, 1}, {5, -5, 6}, {-1e-11, 3, 8},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(outcode(KRReal(c.x), KRReal(c.y), r), c.code);
    }
}

TEST(NumericRegionTest, RegionsIntersect)
{
    const struct {
        const char* name;
        s_region other;
        bool meets;
    } cases[] = {
        {"overlapping", {KRReal(0.5), KRReal(0.5), KRReal(2), KRReal(2)}, true},
        {"sharing an edge", {KRReal(1), KRReal(0), KRReal(2), KRReal(1)}, true},
        {"1e-11 to the right", {KRReal(1 + 1e-11), KRReal(0), KRReal(2), KRReal(1)}, false},
        {"1e-11 above", {KRReal(0), KRReal(1 + 1e-11), KRReal(1), KRReal(2)}, false},
        {"1e-11 below", {KRReal(0), KRReal(-2), KRReal(1), KRReal(-1e-11)}, false},
        {"1e-11 to the left", {KRReal(-2), KRReal(0), KRReal(-1e-11), KRReal(1)}, false},
        {"inside", {KRReal(0.2), KRReal(0.2), KRReal(0.3), KRReal(0.3)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kUnitSquare.intersects(c.other), c.meets);
        EXPECT_EQ(c.other.intersects(kUnitSquare), c.meets);
    }
}

TEST(NumericRegionTest, SegmentIntersection)
{
    const struct {
        const char* name;
        s_point a, b, c, d;
        int meeting;
    } cases[] = {
        {"crossing diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 1},
        {"end of the second on the first", {0, 0}, {2, 0}, {1, 0}, {1, 5}, 2},
        {"the first ends on the second", {1, 0}, {1, 5}, {0, 0}, {2, 0}, 1},
        {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, 2},
        {"collinear, the first inside the second", {1, 0}, {2, 0}, {0, 0}, {3, 0}, 1},
        {"parallel disjoint", {0, 0}, {2, 0}, {0, 1}, {2, 1}, 0},
        {"apart", {0, 0}, {1, 1}, {3, 0}, {2, 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(segment_intersection(c.a, c.b, c.c, c.d), c.meeting);
    }
}

TEST(NumericRegionTest, SegmentAgainstRegion)
{
    EXPECT_TRUE(kUnitSquare.intersects_segment(s_point(-1, 0.5), s_point(2, 0.5)));
    EXPECT_TRUE(kUnitSquare.intersects_segment(s_point(0.5, 0.5), s_point(9, 9)));
    EXPECT_TRUE(kUnitSquare.intersects_segment(s_point(-0.5, 0), s_point(0.5, 1.5)));
    EXPECT_FALSE(kUnitSquare.intersects_segment(s_point(-1, 1.5), s_point(0.5, 3)));
    EXPECT_FALSE(kUnitSquare.intersects_segment(s_point(1.2, 2), s_point(2, 1.2)));
}

TEST(NumericRegionTest, LineAgainstRegion)
{
    EXPECT_TRUE(kUnitSquare.intersects_line(s_line(1, 0, -1)));
    EXPECT_FALSE(kUnitSquare.intersects_line(s_line(1, 0, -1.5)));
    EXPECT_TRUE(kUnitSquare.intersects_line(s_line(1, 0, -0.5)));
    EXPECT_TRUE(kUnitSquare.intersects_line(s_line(0, 1, 0)));
    EXPECT_TRUE(kUnitSquare.intersects_line(s_line(1, 1, -2)));
    EXPECT_FALSE(kUnitSquare.intersects_line(s_line(1, 1, -2.1)));
}

TEST(NumericRegionTest, CircleAgainstRegion)
{
    const struct {
        const char* name;
        s_circle circle;
        bool meets;
    } cases[] = {
        {"small circle inside", {0.5, 0.5, 0.1}, true},
        {"huge circle around the rectangle, centre inside", {0.5, 0.5, 10}, false},
        {"huge circle around the rectangle, centre outside", {2, 0.5, 10}, false},
        {"outside, reaching a side between two corners", {1.5, 0.5, 0.6}, true},
        {"near a corner, reaching no side", {2, 2, 1.2}, false},
        {"crossing a corner", {1.5, 1.5, 0.8}, true},
        {"far away", {5, 5, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kUnitSquare.intersects_circle(c.circle), c.meets);
    }
}

TEST(NumericRegionTest, ClipSegment)
{
    bool flag = false;
    s_point_pair clipped = clip_segment(s_point_pair(s_point(-1, 0.5), s_point(2, 0.5)), kUnitSquare, flag);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(Near(clipped.first, 0, 0.5));
    EXPECT_TRUE(Near(clipped.second, 1, 0.5));

    clipped = clip_segment(s_point_pair(s_point(-1, -1), s_point(3, 3)), kUnitSquare, flag);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(Near(clipped.first, 0, 0));
    EXPECT_TRUE(Near(clipped.second, 1, 1));

    clipped = clip_segment(s_point_pair(s_point(0.5, 2), s_point(0.25, 0.5)), kUnitSquare, flag);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(Near(clipped.first, 0.5 - 0.25 / 1.5, 1));
    EXPECT_TRUE(Near(clipped.second, 0.25, 0.5));

    flag = true;
    clip_segment(s_point_pair(s_point(-1, 2), s_point(2, 2)), kUnitSquare, flag);
    EXPECT_FALSE(flag);
    // Crossing the corner areas without entering.
    flag = true;
    clip_segment(s_point_pair(s_point(-1, 0.5), s_point(0.5, 2)), kUnitSquare, flag);
    EXPECT_FALSE(flag);
}

TEST(NumericRegionTest, ClipSegmentRefusesNonFiniteEnds)
{
    const double huge = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        s_point_pair segment;
    } cases[] = {
        {"plus infinity", {s_point(PlusInf(), 0.5), s_point(0.5, 0.5)}},
        {"minus infinity", {s_point(0.5, 0.5), s_point(0.5, MinusInf())}},
        {"indeterminate", {s_point(0.5, Ind()), s_point(0.5, 0.5)}},
        {"a finite kind holding an infinite double", {s_point(0.5, 0.5), s_point(huge, 0.5)}},
        {"a finite kind holding NaN", {s_point(nan, 0.5), s_point(0.5, 0.5)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool flag = true;
        const s_point_pair result = clip_segment(c.segment, kUnitSquare, flag);
        EXPECT_FALSE(flag);
        EXPECT_TRUE(Same(result.first.x, c.segment.first.x) || std::isnan(c.segment.first.x.value));
        EXPECT_TRUE(Same(result.second.x, c.segment.second.x));
        EXPECT_TRUE(Same(result.first.y, c.segment.first.y));
        EXPECT_TRUE(Same(result.second.y, c.segment.second.y));
    }
}

TEST(NumericRegionTest, ClipLine)
{
    bool flag = false;
    s_point_pair clipped = kUnitSquare.clip_line(s_line(0, 1, -0.5), flag);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(Near(clipped.first, 0, 0.5));
    EXPECT_TRUE(Near(clipped.second, 1, 0.5));

    clipped = kUnitSquare.clip_line(s_line(1, 0, -0.5), flag);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(Near(clipped.first, 0.5, 1));
    EXPECT_TRUE(Near(clipped.second, 0.5, 0));

    kUnitSquare.clip_line(s_line(1, 0, -3), flag);
    EXPECT_FALSE(flag);

    // A zero normal gives non-finite ends, which the segment clipping refuses.
    flag = true;
    kUnitSquare.clip_line(s_line(0, 0, 1), flag);
    EXPECT_FALSE(flag);
    flag = true;
    kUnitSquare.clip_line(s_line(0, 0, 0), flag);
    EXPECT_FALSE(flag);
}

} // namespace

}  // namespace file_NumericRegionTest
