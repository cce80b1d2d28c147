#include "engine/geometry/NumericRegion.h"
#include "ui/toolkit/RealGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cmath>
#include <limits>

namespace file_RealGeometryTest {

namespace
{
constexpr double kPi = 3.141592653589793;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

wxRealPolygon Polygon(std::initializer_list<wxRealPoint> points)
{
    wxRealPolygon polygon;
    for (const wxRealPoint& p : points)
        polygon.AddPoint(p);
    return polygon;
}

TEST(RealGeometryTest, PolygonsContainByEvenOddCrossingsWithTheEdgeNudge)
{
    wxRealPolygon square = Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    square.Close();
    EXPECT_TRUE(square.IsClosed());
    struct Case
    {
        const char* name;
        wxRealPoint point;
        bool inside;
    };
    const Case cases[] = {
        {"middle", {0.5, 0.5}, true},   {"right edge", {1, 0.5}, true},     {"left edge", {0, 0.5}, false},
        {"beyond", {1.5, 0.5}, false},  {"NaN", {kNaN, 0.5}, false},       {"infinite", {0.5, kInfinity}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(square.Contains(c.point), c.inside);
    }
    const wxRealPolygon triangle = Polygon({{0, 0}, {6, 0}, {0, 3}, {0, 0}});
    EXPECT_TRUE(triangle.Contains({2, 1}));
    EXPECT_FALSE(triangle.Contains({4, 2}));
    EXPECT_FALSE(Polygon({{0, 0}, {kInfinity, 0}, {0, 3}, {0, 0}}).Contains({0.5, 0.5}));
}

TEST(RealGeometryTest, SmallPolygonsCloseToNothingAndHaveAnEmptyBox)
{
    wxRealPolygon one = Polygon({{3, 4}});
    one.Close();
    EXPECT_EQ(one.GetCount(), 1u);
    EXPECT_EQ(one.GetBoundingBox(), wxRealRect(0, 0, 0, 0));
    EXPECT_FALSE(one.Contains({3, 4}));
    EXPECT_FALSE(wxRealPolygon().Contains({0, 0}));

    wxRealPolygon closed = Polygon({{0, 0}, {4, 0}, {4, 2}, {0, 0}});
    closed.Close();
    EXPECT_EQ(closed.GetCount(), 4u);
    EXPECT_EQ(closed.GetBoundingBox(), wxRealRect(0, 0, 4, 2));
}

TEST(RealGeometryTest, RealRectanglesKeepTheirRightAndBottomEdgesOutside)
{
    const wxRealRect rect(0, 0, 10, 10);
    EXPECT_FALSE(rect.Contains(10, 5));
    EXPECT_FALSE(rect.Contains(5, 10));
    EXPECT_TRUE(rect.Contains(0, 0));
    EXPECT_FALSE(rect.Contains(kNaN, 0));
    EXPECT_EQ(wxRealRect(wxRealPoint(5, 1), wxRealPoint(2, 7)), wxRealRect(2, 1, 3, 6));

    wxRealRect grown = rect;
    grown.Include(-2, 15);
    EXPECT_EQ(grown, wxRealRect(-2, 0, 12, 15));
    grown.Include(kInfinity, 0);
    EXPECT_EQ(grown, wxRealRect(-2, 0, 12, 15));
    EXPECT_EQ(rect.Union(wxRealRect(20, -5, 1, 1)), wxRealRect(0, -5, 21, 15));

    EXPECT_EQ(wxRealRect(1, 1, 3, 3).GetCentre(), wxRealPoint(2, 2));
    EXPECT_TRUE(std::isnan(wxRealRect(kNaN, 0, 1, 1).GetCentre().x));
    EXPECT_EQ(wxRealRect(1e300, 0, 1e300, 0).GetCentre().x, std::trunc((2 * 1e300 + 1e300) / 2));

    wxRealRect scaled(0, 0, 10, 4);
    scaled.ScaleAboutCentre(2);
    EXPECT_EQ(scaled, wxRealRect(-5, -2, 20, 8));
    EXPECT_TRUE(wxRealRect(0, 0, 10, 10).EqualsOnGrid(wxRealRect(3, 4, 12, 19), 10));
    EXPECT_FALSE(wxRealRect(0, 0, 10, 10).EqualsOnGrid(wxRealRect(10, 0, 10, 10), 10));
    EXPECT_FALSE(wxRealRect(kNaN, 0, 10, 10).EqualsOnGrid(wxRealRect(kNaN, 0, 10, 10), 10));
}

TEST(RealGeometryTest, PixelRectanglesGrowShrinkAndScale)
{
    EXPECT_EQ(RectFromPointsWithMargin(0, 0, 9, 3, -10), wxRect(2, 2, 6, 0));
    EXPECT_EQ(RectFromPointsWithMargin(9, 3, 0, 0, 2), wxRect(-2, -2, 14, 8));
    EXPECT_EQ(CircleBoundsWithMargin(10, 20, 5, 1), wxRect(4, 14, 12, 12));
    EXPECT_EQ(CircleBoundsWithMargin(10, 20, 5, -9), wxRect(10, 20, 0, 0));

    wxRect rect(0, 0, 0, 0);
    RectIncludePoint(rect, 5, 7);
    EXPECT_EQ(rect, wxRect(5, 7, 1, 1));
    RectIncludePoint(rect, 2, 9);
    EXPECT_EQ(rect, wxRect(2, 7, 4, 3));
    RectIncludeRect(rect, wxRect(10, 0, 0, 5));
    EXPECT_EQ(rect, wxRect(2, 7, 4, 3));
    RectIncludeRect(rect, wxRect(10, 0, 2, 2));
    EXPECT_EQ(rect, wxRect(2, 0, 10, 10));
    EXPECT_TRUE(RectContainsRect(rect, wxRect(2, 0, 10, 10)));
    EXPECT_FALSE(RectContainsRect(rect, wxRect(2, 0, 11, 10)));

    EXPECT_EQ(RectDiagonal(wxRect(0, 0, 3, 4)), 5);
    EXPECT_EQ(RectCentre(wxRect(0, 0, 4, 5)), wxPoint(1, 2));
    EXPECT_TRUE(InXRange(wxRect(3, 0, 2, 1), 4));
    EXPECT_FALSE(InXRange(wxRect(3, 0, 2, 1), 5));
    const s_region region = RectToRegion(wxRect(1, 2, 3, 4));
    EXPECT_EQ(region.left.value, 1);
    EXPECT_EQ(region.right.value, 3);
    EXPECT_EQ(region.bottom.value, 2);
    EXPECT_EQ(region.top.value, 5);
}

TEST(RealGeometryTest, ScalingSaturatesAndANaNGivesTheEmptyRectangle)
{
    struct Case
    {
        const char* name;
        double sx, sy;
        wxRect scaled, aboutCentre;
    };
    const Case cases[] = {
        {"doubling", 2, 2, wxRect(20, 40, 60, 80), wxRect(-5, 0, 60, 80)},
        {"beyond the int range", 1e300, 1, wxRect(INT_MAX, 20, INT_MAX, 40), wxRect(INT_MIN, 20, INT_MAX, 40)},
        {"infinite", -kInfinity, 1, wxRect(INT_MIN, 20, INT_MIN, 40), wxRect(INT_MAX, 20, INT_MIN, 40)},
        {"NaN", kNaN, 1, wxRect(), wxRect()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxRect rect(10, 20, 30, 40);
        RectScale(rect, c.sx, c.sy);
        EXPECT_EQ(rect, c.scaled);
        rect = wxRect(10, 20, 30, 40);
        RectScaleAboutCentre(rect, c.sx, c.sy);
        EXPECT_EQ(rect, c.aboutCentre);
    }
}

TEST(RealGeometryTest, AnglesGrowCounterClockwiseOnTheScreen)
{
    double angle = 0;
    ASSERT_TRUE(PointAngle(101, 99, 100, 100, angle));
    EXPECT_DOUBLE_EQ(angle, kPi / 4);
    EXPECT_FALSE(PointAngle(100, 100, 100, 100, angle));
    const double from = 350 * kPi / 180, to = 10 * kPi / 180;
    EXPECT_TRUE(AngleOnArc(0, from, to));
    EXPECT_FALSE(AngleOnArc(kPi, from, to));
    EXPECT_FALSE(AngleOnArc(kNaN, from, to));
    EXPECT_TRUE(PointOnArc(150, 100, 100, 100, from, to));
    EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3, 4), 5);

    int x1 = 0, x2 = 0;
    ASSERT_TRUE(CircleMeetsHorizontalLine(0, 0, 5, 3, x1, x2));
    EXPECT_EQ(x1, 4);
    EXPECT_EQ(x2, -4);
    EXPECT_FALSE(CircleMeetsHorizontalLine(0, 0, 5, 6, x1, x2));
    EXPECT_FALSE(CircleMeetsHorizontalLine(0, 0, kNaN, 0, x1, x2));
    int y1 = 0, y2 = 0;
    ASSERT_TRUE(CircleMeetsVerticalLine(10, 10, 5, 13, y1, y2));
    EXPECT_EQ(y1, 14);
    EXPECT_EQ(y2, 6);
}

TEST(RealGeometryTest, PickRectanglesMeetSegmentsDiscsCirclesAndArcs)
{
    const wxRect pick(10, 10, 5, 5);
    struct Case
    {
        const char* name;
        bool answer, expected;
    };
    const Case cases[] = {
        {"segment through", SegmentIntersectsRect(pick, 0, 12, 30, 12), true},
        {"segment end inside", SegmentIntersectsRect(pick, 12, 12, 100, 100), true},
        {"segment beside", SegmentIntersectsRect(pick, 0, 0, 30, 0), false},
        {"segment across a corner's outside", SegmentIntersectsRect(pick, 0, 14, 9, 30), false},
        {"disc covering", DiscIntersectsRect(pick, 12, 12, 100), true},
        {"disc beside a column", DiscIntersectsRect(pick, 12, 0, 11), true},
        {"disc short of a corner", DiscIntersectsRect(pick, 0, 0, 14), false},
        {"disc reaching a corner", DiscIntersectsRect(pick, 0, 0, 15), true},
        {"circle through", CircleIntersectsRect(pick, 0, 12, 12), true},
        {"circle around", CircleIntersectsRect(pick, 12, 12, 100), false},
        {"lower half through the top row", ArcIntersectsRect(pick, {0, 0}, {20, 0}, {10, 0}), true},
        {"upper half turned away", ArcIntersectsRect(pick, {20, 0}, {0, 0}, {10, 0}), false},
        {"arc end on the centre", ArcIntersectsRect(pick, {10, 0}, {20, 0}, {10, 0}), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.answer, c.expected);
    }
}

// The integer test that decides most picks answers as the kernel's region test does, also
// for segments through a corner, along a side, of one pixel and far beyond the pick.
TEST(RealGeometryTest, SegmentPicksAnswerAsTheKernelRegionTest)
{
    std::uint64_t state = 12345;
    auto next = [&state](int limit) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(limit)) - limit / 2;
    };
    int hits = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const int spread = i % 2 ? 40 : 4000;
        const wxRect pick(next(20), next(20), 1 + (next(10) + 5), 1 + (next(10) + 5));
        const int x1 = next(spread), y1 = next(spread), x2 = next(spread), y2 = next(spread);
        const bool kernel = RectToRegion(pick).intersects_segment(
            s_point(KRReal(static_cast<double>(x1)), KRReal(static_cast<double>(y1))),
            s_point(KRReal(static_cast<double>(x2)), KRReal(static_cast<double>(y2))));
        const bool answer = SegmentIntersectsRect(pick, x1, y1, x2, y2);
        hits += answer;
        ASSERT_EQ(answer, kernel) << "pick (" << pick.x << ", " << pick.y << ", " << pick.width << ", "
                                  << pick.height << "), segment (" << x1 << ", " << y1 << ")-(" << x2 << ", "
                                  << y2 << ")";
    }
    EXPECT_GT(hits, 1000);
    // Beyond 2^30 the kernel decides.
    EXPECT_TRUE(SegmentIntersectsRect(wxRect(0, 0, 5, 5), INT_MIN, 2, INT_MAX, 2));
    EXPECT_FALSE(SegmentIntersectsRect(wxRect(0, 0, 5, 5), INT_MIN, 6, INT_MAX, 7));
}

TEST(RealGeometryTest, ArcBoundsReachTheAxisExtremesOnTheArc)
{
    // From about 348.5 to 11.5 degrees (the ends lie 50.01 pixels from the centre): the arc
    // covers angle 0, so the bounds reach cx + r although both ends lie left of it.
    const wxRect across = ArcBounds(wxPoint(149, 110), wxPoint(149, 90), wxPoint(100, 100));
    EXPECT_EQ(across, wxRect(149, 90, 2, 21));
    const wxRect upper = ArcBounds(wxPoint(150, 100), wxPoint(50, 100), wxPoint(100, 100));
    EXPECT_EQ(upper, wxRect(50, 50, 101, 51));
    EXPECT_EQ(ArcBounds(wxPoint(100, 100), wxPoint(50, 100), wxPoint(100, 100)), wxRect(50, 100, 51, 1));
}

TEST(RealGeometryTest, EllipticFormsAgreeWithTheCircularOnesForACircle)
{
    const wxPoint centre(100, 100);
    const wxRect circle = CircleBoundsWithMargin(100, 100, 50, 0);
    const wxPoint ends[][2] = {{{150, 100}, {50, 100}}, {{50, 100}, {150, 100}}, {{135, 65}, {100, 150}}};
    const wxRect picks[] = {wxRect(95, 45, 10, 10), wxRect(95, 145, 10, 10), wxRect(0, 0, 10, 10),
                            wxRect(140, 60, 3, 3)};
    for (const auto& end : ends)
    {
        EXPECT_EQ(EllipticArcBounds(end[0], end[1], circle), ArcBounds(end[0], end[1], centre));
        for (const wxRect& pick : picks)
            EXPECT_EQ(EllipticArcIntersectsRect(pick, end[0], end[1], circle), ArcIntersectsRect(pick, end[0], end[1], centre));
    }
    // A flat ellipse: the upper half of 100 x 50 about (100, 100) reaches y = 75.
    const wxRect flat(50, 75, 100, 50);
    const wxRect bounds = EllipticArcBounds(wxPoint(150, 100), wxPoint(50, 100), flat);
    EXPECT_EQ(bounds, wxRect(50, 75, 101, 26));
    EXPECT_TRUE(EllipticArcIntersectsRect(wxRect(95, 73, 10, 4), wxPoint(150, 100), wxPoint(50, 100), flat));
    EXPECT_FALSE(EllipticArcIntersectsRect(wxRect(95, 60, 10, 10), wxPoint(150, 100), wxPoint(50, 100), flat));
    EXPECT_EQ(EllipticArcBounds(wxPoint(150, 100), wxPoint(50, 100), wxRect(50, 100, 100, 0)), wxRect(0, 0, 0, 0));
}
} // namespace

}  // namespace file_RealGeometryTest
