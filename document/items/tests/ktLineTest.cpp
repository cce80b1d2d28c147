#include "ItemBuilding.h"
#include "document/items/ktLine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace file_ktLineTest {

TEST(LineItems, SegmentsSharingBothEndsMeetAtTheFootFromTheOrigin)
{
    const KRGObject a = MakePoint(0, 2);
    const KRGObject b = MakePoint(2, 0);
    ktLineSegment first(MakeSegment(a, b));
    const struct
    {
        const char* name;
        KRGObject from, to;
    } cases[] = {{"same order", a, b}, {"opposite order", b, a}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktLineSegment second(MakeSegment(c.from, c.to));
        s_point point(9, 9);
        EXPECT_FALSE(first.GetCommonPoint(second, point));
        EXPECT_EQ(point.x, KRReal(9.0));
        ASSERT_TRUE(first.GetIntersection(second, point));
        EXPECT_NEAR(point.x.value, 1.0, 1e-12);
        EXPECT_NEAR(point.y.value, 1.0, 1e-12);
    }
}

TEST(LineItems, SegmentsSharingOneEndMeetThere)
{
    const KRGObject a = MakePoint(0, 0);
    const KRGObject b = MakePoint(2, 1);
    const KRGObject c = MakePoint(5, 7);
    ktLineSegment first(MakeSegment(a, b));
    ktVector second(MakeVector(b, c));
    s_point point;
    ASSERT_TRUE(first.GetCommonPoint(second, point));
    EXPECT_EQ(point.x, KRReal(2.0));
    ASSERT_TRUE(second.GetIntersection(first, point));
    EXPECT_EQ(point.y, KRReal(1.0));
}

TEST(LineItems, DistinctParallelsDoNotIntersect)
{
    ktLineSegment first(MakeSegment(MakePoint(0, 0), MakePoint(1, 0)));
    ktLineSegment second(MakeSegment(MakePoint(0, 1), MakePoint(1, 1)));
    s_point point;
    EXPECT_FALSE(first.GetIntersection(second, point));
}

TEST(LineItems, LocationsAndDirection)
{
    const KRGObject a = MakePoint(1, 1);
    const KRGObject b = MakePoint(3, 5);
    ktLineSegment segment(MakeSegment(a, b));
    s_point location;
    ASSERT_TRUE(segment.GetLocation(location));
    EXPECT_NEAR(location.x.value, 2.0, 1e-12);
    EXPECT_NEAR(location.y.value, 3.0, 1e-12);
    ASSERT_TRUE(segment.GetSecondPointLocation(location));
    EXPECT_EQ(location.y, KRReal(5.0));
    const s_vector direction = segment.GetDirection();
    // Along the segment, either way round.
    EXPECT_NEAR(direction.x.value * 4.0 - direction.y.value * 2.0, 0.0, 1e-12);

    // A vector's ends are read only from an engine vector, a segment's only from a segment.
    ktVector vector(MakeSegment(a, b));
    EXPECT_EQ(vector.GetFirstPointObject(), nullptr);
    ktLineSegment notSegment(MakeVector(a, b));
    EXPECT_EQ(notSegment.GetFirstPointObject(), nullptr);
    EXPECT_EQ(ktLineAxis(KRGObject(), 1).axisIdentifier, 1);
}

}  // namespace file_ktLineTest
