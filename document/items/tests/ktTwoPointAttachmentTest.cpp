// Placements beside two base points: frames, offsets, clearance, the clamp, the base points of
// points and lines, and the choice of placement for two parents.

#include "PlacementBuilding.h"
#include "document/items/ktTwoPointAttachment.h"

#include <cmath>

namespace file_ktTwoPointAttachmentTest {

namespace
{
using ktPlacementMode::ConstantClearance;
using ktPlacementMode::ConstantDistance;

// A label on two point parents with a two-point placement.
struct TwoPoints : ::testing::Test
{
    std::shared_ptr<ktPoint> a = PointItem(0, 0);
    std::shared_ptr<ktPoint> b = PointItem(10, 0);
    std::shared_ptr<ktTwoPointAttachment> placement = std::make_shared<ktTwoPointAttachment>();
    std::shared_ptr<BoxedItem<>> label = std::make_shared<BoxedItem<>>();

    void SetUp() override
    {
        label->SetParent(a, 0);
        label->SetParent(b, 1);
        label->SetBehavior(placement);
        label->SetPlacementMode(ConstantDistance, false);
    }
};

TEST_F(TwoPoints, SitsBesideTheSegmentOnItsSide)
{
    placement->alongOffset = 2;
    placement->normalOffset = 3;
    ExpectNear(placement->GetPosition(*label, 0), 7, 3);
    placement->leftSide = false;
    ExpectNear(placement->GetPosition(*label, 0), 7, -3);
}

TEST_F(TwoPoints, ADragAcrossTheBaseLineFlipsTheSide)
{
    placement->alongOffset = 2;
    placement->normalOffset = 3;
    placement->SetPosition(*label, s_point(5, -4), 0);
    EXPECT_FALSE(placement->leftSide);
    EXPECT_NEAR(placement->normalOffset.value, 4, 1e-12);
    EXPECT_NEAR(placement->alongOffset.value, 0, 1e-12);
    ExpectNear(placement->GetPosition(*label, 0), 5, -4);
}

TEST_F(TwoPoints, ConstantClearanceKeepsTheBoxClearOfTheSegment)
{
    const struct
    {
        const char* name;
        double bx, by;
        double ex, ey;
        double gap;
        double px, py;
    } cases[] = {
        // Half extent (1, 2) across a vertical segment: clearance 1, plus the gap 1.
        {"vertical, narrow box", 0, 6, 2, 4, 1, -4, 4},
        // Half extent (2, 1): clearance 1 over a horizontal segment, 2 over a vertical one.
        {"horizontal, wide box", 10, 0, 4, 2, 0.5, 6, 3.5},
        {"vertical, wide box", 0, 6, 4, 2, 0.5, -4.5, 4},
        {"no box", 10, 0, 0, 0, 0, 6, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MovePointItem(*b, c.bx, c.by);
        label->extent = s_vector(c.ex, c.ey);
        label->SetPlacementMode(ConstantClearance, false);
        placement->gap = c.gap;
        placement->normalOffset = 2;
        placement->alongOffset = 1;
        placement->leftSide = true;
        const s_point at = placement->GetPosition(*label, 0);
        ExpectNear(at, c.px, c.py);
        // A drag to where it sits gives the same state back.
        placement->SetPosition(*label, at, 0);
        EXPECT_NEAR(placement->normalOffset.value, 2, 1e-9);
        EXPECT_NEAR(placement->alongOffset.value, 1, 1e-9);
        // Other attachment points keep no clearance.
        ExpectNear(placement->GetPosition(*label, 1), c.bx / 2 + (c.by == 0 ? 1 : -2), c.by / 2 + (c.by == 0 ? 2 : 1));
    }
}

TEST_F(TwoPoints, TheClampPutsALabelDraggedIntoItsClearanceBackAtTheClearance)
{
    label->extent = s_vector(4, 2);
    label->SetPlacementMode(ConstantClearance, false);
    placement->clampNormal = true;
    placement->SetPosition(*label, s_point(3, 0.25), 0);
    EXPECT_NEAR(placement->normalOffset.value, -0.75, 1e-12);
    ExpectNear(placement->GetPosition(*label, 0), 3, 1);
    EXPECT_EQ(placement->normalOffset.value, 0.0);

    // Without the clamp the label stays where it was dropped.
    placement->clampNormal = false;
    placement->SetPosition(*label, s_point(3, 0.25), 0);
    ExpectNear(placement->GetPosition(*label, 0), 3, 0.25);
}

TEST_F(TwoPoints, AGroupMoveSuspendsTheClampUntilTheItemIsAttached)
{
    placement->clampNormal = true;
    placement->normalOffset = 1;
    placement->MoveBy(*label, s_vector(0, -3));
    EXPECT_FALSE(placement->clampNormal);
    EXPECT_TRUE(placement->savedClamp);
    ExpectNear(placement->GetPosition(*label, 0), 5, -2);
    placement->Attach(*label);
    EXPECT_TRUE(placement->clampNormal);
}

TEST_F(TwoPoints, CoincidentPointsRunAlongX)
{
    MovePointItem(*b, 0, 0);
    placement->alongOffset = 2;
    placement->normalOffset = 3;
    ExpectNear(placement->GetPosition(*label, 0), 2, 3);
    ktTwoPointFrame frame;
    ASSERT_TRUE(placement->BuildFrame(*label, frame));
    ExpectNear(frame.direction, 1, 0);
}

TEST_F(TwoPoints, NonFiniteStoredStateNeverGivesNaN)
{
    for (const int kind : {KRReal::PlusInfinity, KRReal::MinusInfinity, KRReal::Indeterminate})
    {
        SCOPED_TRACE(kind);
        placement->normalOffset = NonFinite(kind);
        placement->alongOffset = NonFinite(kind);
        placement->clampNormal = true;
        const s_point at = placement->GetPosition(*label, 0);
        EXPECT_FALSE(std::isnan(at.x.value));
        EXPECT_FALSE(std::isnan(at.y.value));
        placement->SetPosition(*label, s_point(NonFinite(kind), 1), 0);
        EXPECT_FALSE(std::isnan(placement->normalOffset.value));
        EXPECT_FALSE(std::isnan(placement->alongOffset.value));
    }
}

TEST_F(TwoPoints, AMissingParentPlacesAtTheOriginAndADragStoresNothing)
{
    placement->normalOffset = 3;
    b.reset();
    ExpectNear(placement->GetPosition(*label, 0), 0, 0);
    placement->SetPosition(*label, s_point(5, -4), 0);
    EXPECT_TRUE(placement->leftSide);
    EXPECT_EQ(placement->normalOffset.value, 3.0);
}

TEST_F(TwoPoints, ScaleCopyAndClone)
{
    placement->leftSide = false;
    placement->normalOffset = 3;
    placement->alongOffset = -1;
    placement->gap = 0.5;
    placement->clampNormal = true;
    placement->ScaleBy(2);
    EXPECT_EQ(placement->normalOffset.value, 6.0);
    EXPECT_EQ(placement->alongOffset.value, -2.0);
    EXPECT_EQ(placement->gap.value, 1.0);

    auto copy = std::make_shared<ktLineLineAttachment>();
    copy->CopyStateFrom(placement);
    EXPECT_FALSE(copy->leftSide);
    EXPECT_EQ(copy->normalOffset.value, 6.0);
    EXPECT_EQ(copy->alongOffset.value, -2.0);
    EXPECT_EQ(copy->gap.value, 0.0);
    EXPECT_FALSE(copy->clampNormal);

    const auto clone = std::dynamic_pointer_cast<ktLineLineAttachment>(copy->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->normalOffset.value, 6.0);
}

TEST(PointLineAttachment, RunsFromThePointToItsFootOnTheLine)
{
    for (const bool lineFirst : {false, true})
    {
        SCOPED_TRACE(lineFirst ? "line first" : "point first");
        const auto point = PointItem(3, 4);
        const auto line = SegmentItem(-5, 0, 5, 0);
        auto label = std::make_shared<BoxedItem<>>();
        label->SetParent(lineFirst ? std::shared_ptr<ktItem>(line) : point, 0);
        label->SetParent(lineFirst ? std::shared_ptr<ktItem>(point) : line, 1);
        label->SetPlacementMode(ConstantDistance, false);
        auto placement = std::make_shared<ktPointLineAttachment>();
        label->SetBehavior(placement);

        s_point foot;
        ASSERT_TRUE(placement->GetBasePoint(*label, foot, lineFirst ? 0 : 1));
        ExpectNear(foot, 3, 0);
        ktTwoPointFrame frame;
        ASSERT_TRUE(placement->BuildFrame(*label, frame));
        ExpectNear(frame.origin, 3, 2);
        ExpectNear(frame.direction, 0, lineFirst ? 1 : -1);

        // On the line both base points coincide.
        MovePointItem(*point, 1, 0);
        ASSERT_TRUE(placement->BuildFrame(*label, frame));
        ExpectNear(frame.origin, 1, 0);
        ExpectNear(frame.direction, 1, 0);
    }
}

TEST(LineLineAttachment, ParallelLinesShareOneCommonPerpendicular)
{
    const auto first = SegmentItem(0, 0, 4, 0);
    const auto second = SegmentItem(6, 3, 10, 3);
    auto label = std::make_shared<BoxedItem<>>();
    label->SetParent(first, 0);
    label->SetParent(second, 1);
    auto placement = std::make_shared<ktLineLineAttachment>();
    label->SetBehavior(placement);

    s_point p0, p1;
    ASSERT_TRUE(placement->GetBasePoint(*label, p0, 0));
    ASSERT_TRUE(placement->GetBasePoint(*label, p1, 1));
    ExpectNear(p0, 5, 0);
    ExpectNear(p1, 5, 3);

    // A point where a line belongs fails the frame.
    label->SetParent(PointItem(1, 1), 1);
    EXPECT_FALSE(placement->GetBasePoint(*label, p0, 0));
    ExpectNear(placement->GetPosition(*label, 0), 0, 0);
}

TEST(CreateTwoPointAttachment, ChoosesThePlacementForTheParents)
{
    const std::shared_ptr<ktItem> point = PointItem(0, 0);
    const std::shared_ptr<ktItem> line = SegmentItem(0, 0, 1, 0);
    const std::shared_ptr<ktItem> circle = std::make_shared<ktCircle>();
    std::weak_ptr<ktItem> gone;
    {
        const std::shared_ptr<ktItem> brief = PointItem(0, 0);
        gone = brief;
    }
    const struct
    {
        const char* name;
        std::weak_ptr<ktItem> first, second;
        const char* expected;
    } cases[] = {
        {"two points", point, point, "two points"},
        {"point and line", point, line, "point and line"},
        {"line and point", line, point, "point and line"},
        {"two lines", line, line, "two lines"},
        {"point and circle", point, circle, nullptr},
        {"gone", gone, point, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto made = CreateTwoPointAttachment(c.first, c.second);
        if (!c.expected)
        {
            EXPECT_FALSE(made);
            continue;
        }
        ASSERT_TRUE(made);
        const std::string kind = dynamic_cast<ktLineLineAttachment*>(made.get())    ? "two lines"
                                 : dynamic_cast<ktPointLineAttachment*>(made.get()) ? "point and line"
                                                                                    : "two points";
        EXPECT_EQ(kind, c.expected);
    }
}
} // namespace

}  // namespace file_ktTwoPointAttachmentTest
