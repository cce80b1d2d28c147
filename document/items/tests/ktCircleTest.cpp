// The circle item's geometry: centre, radius point, location, frame, label anchor and the
// test of its defining points.

#include "PlacementBuilding.h"

namespace file_ktCircleTest {

namespace
{
struct CircleItem : ::testing::Test
{
    KRGObject centre = MakePoint(1, 1);
    KRGObject rim = MakePoint(3, 1);
    KRGObject engineCircle = Known(KRGObject(new gcircle(centre.Get(), rim.Get())));
    ktCircle circle{engineCircle};
};

TEST_F(CircleItem, AnswersItsGeometry)
{
    EXPECT_EQ(circle.GetCenterPoint(), centre.Get());
    EXPECT_EQ(circle.GetRadiusPoint(), rim.Get());
    ExpectNear(circle.GetCenterLocation(), 1, 1);
    ExpectNear(circle.GetRadiusPointLocation(), 3, 1);
    s_point location;
    ASSERT_TRUE(circle.GetLocation(location));
    ExpectNear(location, -1, 1);
    s_point origin;
    s_vector first, second;
    ASSERT_TRUE(circle.GetEllipseFrame(origin, first, second));
    ExpectNear(origin, 1, 1);
    ExpectNear(first, 2, 0);
    ExpectNear(second, 0, 2);
    EXPECT_EQ(circle.GetSecondCategory(), ktItemCategory::LineOrCurve);
    EXPECT_EQ(circle.GetDisplayKind(), 30);
}

TEST_F(CircleItem, TheLabelAnchorIsTheStoredPositionElseTheLocation)
{
    s_point anchor;
    ASSERT_TRUE(circle.GetLabelAnchor(anchor));
    ExpectNear(anchor, -1, 1);
    circle.storedPosition = s_point(4, 4);
    circle.hasStoredPosition = true;
    ASSERT_TRUE(circle.GetLabelAnchor(anchor));
    ExpectNear(anchor, 4, 4);
}

TEST_F(CircleItem, ADegenerateCircleHasZeroAxes)
{
    static_cast<gpoint*>(rim.Get())->SetLocation(s_point(1, 1));
    s_point origin, location;
    s_vector first(9, 9), second(9, 9);
    ASSERT_TRUE(circle.GetEllipseFrame(origin, first, second));
    ExpectNear(first, 0, 0);
    ExpectNear(second, 0, 0);
    ASSERT_TRUE(circle.GetLocation(location));
    ExpectNear(location, 1, 1);
}

TEST_F(CircleItem, IsDefinedByItsCentreAndRadiusPointInThatOrder)
{
    const KRGObject segment = MakeSegment(centre, rim);
    const struct
    {
        const char* name;
        const gobject* a;
        const gobject* b;
        bool expected;
    } cases[] = {
        {"centre, radius point", centre.Get(), rim.Get(), true},
        {"swapped", rim.Get(), centre.Get(), false},
        {"not a point", segment.Get(), rim.Get(), false},
        {"null", nullptr, rim.Get(), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(circle.IsDefinedBy(c.a, c.b), c.expected);
    }
}

TEST(CircleItemWithoutCircle, AnswersNoGeometry)
{
    const KRGObject point = MakePoint(2, 2);
    for (const ktCircle& circle : {ktCircle(), ktCircle(point)})
    {
        EXPECT_EQ(circle.GetCenterPoint(), nullptr);
        EXPECT_EQ(circle.GetRadiusPoint(), nullptr);
        ExpectNear(circle.GetCenterLocation(), 0, 0);
        ExpectNear(circle.GetRadiusPointLocation(), 0, 0);
        s_point location(5, 5), origin(5, 5);
        s_vector first, second;
        EXPECT_FALSE(circle.GetLocation(location));
        EXPECT_FALSE(circle.GetEllipseFrame(origin, first, second));
        ExpectNear(location, 5, 5);
        EXPECT_FALSE(circle.GetLabelAnchor(location));
        EXPECT_FALSE(circle.IsDefinedBy(point.Get(), point.Get()));
    }
}
} // namespace

}  // namespace file_ktCircleTest
