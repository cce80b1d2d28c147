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

namespace file_ktLineTest {

TEST(LineItems, ClassifyPointAgainstTheEnds)
{
    ktLineSegment longSegment(MakeSegment(MakePoint(0, 0), MakePoint(10, 0)));
    ktLineSegment shortSegment(MakeSegment(MakePoint(0, 0), MakePoint(0.5, 0)));
    const struct
    {
        const char* name;
        const ktLineSegment& segment;
        double x;
        int expected;
    } cases[] = {
        {"at the first point", longSegment, 0.2, ktLinePointClass::AtFirst},
        {"between", longSegment, 5, ktLinePointClass::Between},
        {"before the first", longSegment, -3, ktLinePointClass::BeforeFirst},
        {"beyond the second", longSegment, 12, ktLinePointClass::BeyondSecond},
        {"near both ends: the second wins", shortSegment, 0.25, ktLinePointClass::AtSecond},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.segment.ClassifyPoint(s_point(c.x, 0), KRReal(0.5)), c.expected);
    }
    ktLineInfinite line(Known(KRGObject(new gline(s_line(0, 1, 0)))));
    EXPECT_EQ(line.ClassifyPoint(s_point(-100, 0), KRReal(0.5)), ktLinePointClass::Between);
}

TEST(LineItems, EndPointTestsOfSegmentsAndVectors)
{
    const KRGObject a = MakePoint(0, 0);
    const KRGObject b = MakePoint(1, 0);
    const KRGObject c = MakePoint(2, 0);
    const KRGObject segment = MakeSegment(a, b);
    ktLineSegment ab(segment);
    ktVector vector(MakeVector(a, b));
    EXPECT_TRUE(ab.HasEndPoints(a, b));
    EXPECT_TRUE(ab.HasEndPoints(b, a));
    EXPECT_FALSE(ab.HasEndPoints(a, c));
    EXPECT_TRUE(vector.HasEndPoints(b, a));
    // Only engine points count as ends.
    EXPECT_FALSE(ab.HasEndPoints(a, segment));
    // A segment item on a vector's engine object has no segment ends, and the reverse.
    ktLineSegment onVector(MakeVector(a, b));
    EXPECT_FALSE(onVector.HasEndPoints(a, b));
    ktVector onSegment(MakeSegment(a, b));
    EXPECT_FALSE(onSegment.HasEndPoints(a, b));

    ktLineSegment ba(MakeSegment(b, a));
    EXPECT_TRUE(ab.HasSameEndPointsAs(ba));
    EXPECT_FALSE(ab.HasSameEndPointsAs(vector));
    ktLineSegment ac(MakeSegment(a, c));
    EXPECT_FALSE(ab.HasSameEndPointsAs(ac));
}

TEST(LineItems, InfiniteLinesAreEquivalentOnlyWithTheSameOrientation)
{
    const auto make = [](double a, double b, double c) {
        return std::make_shared<ktLineInfinite>(Known(KRGObject(new gline(s_line(a, b, c)))));
    };
    const auto line = make(0, 1, -2);
    const struct
    {
        const char* name;
        std::shared_ptr<ktLineInfinite> other;
        bool equivalent;
    } cases[] = {
        {"same line", make(0, 1, -2), true},
        {"opposite normal", make(0, -1, 2), false},
        {"parallel", make(0, 1, -3), false},
        {"crossing", make(1, 0, -2), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(line->IsEquivalentTo(c.other), c.equivalent);
    }
    EXPECT_FALSE(line->IsEquivalentTo(line));
}

TEST(LineItems, AnInfiniteLineAnchorsItsLabelOnlyWherePlaced)
{
    ktLineInfinite line(Known(KRGObject(new gline(s_line(0, 1, -2)))));
    s_point anchor(7, 7);
    EXPECT_FALSE(line.GetLabelAnchor(anchor));
    EXPECT_EQ(anchor.x, KRReal(7.0));
    line.storedPosition = s_point(3, 2);
    line.hasStoredPosition = true;
    ASSERT_TRUE(line.GetLabelAnchor(anchor));
    EXPECT_EQ(anchor.x, KRReal(3.0));
    EXPECT_EQ(anchor.y, KRReal(2.0));
}

TEST(LineItems, PropertyMasks)
{
    ktPropertyMask added = 0;
    ktPropertyMask permitted = 0;
    ktLineSegment segment(MakeSegment(MakePoint(0, 0), MakePoint(1, 0)));
    segment.GetApplicableProperties(added, permitted);
    EXPECT_FALSE(permitted & DisplayFlag::ShowArrowheads);
    EXPECT_TRUE(permitted & DisplayFlag::ArrowPlacement);
    ktLineInfinite line(Known(KRGObject(new gline(s_line(0, 1, 0)))));
    line.GetApplicableProperties(added, permitted);
    EXPECT_FALSE(permitted & DisplayFlag::ArrowPlacement);
    EXPECT_TRUE(permitted & DisplayFlag::ShowArrowheads);
    ktLineAxis axis(Known(KRGObject(new gline(s_line(0, 1, 0)))), 0);
    axis.GetApplicableProperties(added, permitted);
    EXPECT_FALSE(permitted & (DisplayFlag::ShowArrowheads | DisplayFlag::Visible));
    EXPECT_EQ(added & (DisplayFlag::AxisUnits | DisplayFlag::AxisLabels),
              DisplayFlag::AxisUnits | DisplayFlag::AxisLabels);
}

} // namespace file_ktLineTest
