// Placements about the vertex of an angle: polar offsets from the bisector, the reflex side,
// the clearance of the arc, the clamp, quadrant changes and the one-line placement with its
// mirror and slide.

#include "PlacementBuilding.h"
#include "document/items/ktAngleAttachment.h"

#include <algorithm>
#include <cmath>

namespace file_ktAngleAttachmentTest {

namespace
{
using ktPlacementMode::ConstantClearance;
using ktPlacementMode::ConstantDistance;

constexpr double kPi = 3.141592653589793;
const double kRoot2 = std::sqrt(2.0);

// A label on the x axis and the y axis, each running in its positive direction.
struct AxesAngle : ::testing::Test
{
    std::shared_ptr<ktLineSegment> xLine = SegmentItem(-5, 0, 5, 0);
    std::shared_ptr<ktLineSegment> yLine = SegmentItem(0, -5, 0, 5);
    std::shared_ptr<ktLineLineAngleAttachment> placement = std::make_shared<ktLineLineAngleAttachment>();
    std::shared_ptr<BoxedItem<>> label = std::make_shared<BoxedItem<>>();

    void SetUp() override
    {
        label->SetParent(xLine, 0);
        label->SetParent(yLine, 1);
        label->SetBehavior(placement);
        label->SetPlacementMode(ConstantDistance, false);
    }
};

TEST_F(AxesAngle, TheFrameRunsAlongBothAxes)
{
    ktAngleFrame frame;
    ASSERT_TRUE(placement->BuildAngleFrame(*label, frame));
    ExpectNear(frame.vertex, 0, 0);
    EXPECT_NEAR(frame.bisectorAngle.value, kPi / 4, 1e-12);
    EXPECT_NEAR(dot_product(frame.ray1, frame.ray2).value, 0, 1e-12);
    ExpectNear(frame.ray1 + frame.ray2, 1, 1);
}

TEST_F(AxesAngle, SitsOnTheBisectorJustBeyondTheRadius)
{
    placement->radius = 10;
    const double along = 10.0001 / kRoot2;
    ExpectNear(placement->GetPosition(*label, 0), along, along);
    placement->innerAngle = false;
    ExpectNear(placement->GetPosition(*label, 0), -along, -along);
}

TEST_F(AxesAngle, ADragStoresRadiusAndOffset)
{
    placement->radius = 10;
    placement->SetPosition(*label, s_point(0, 20), 0);
    EXPECT_NEAR(placement->radius.value, 20 - 0.0001, 1e-12);
    EXPECT_NEAR(placement->angleOffset.value, kPi / 4, 1e-12);
    ExpectNear(placement->GetPosition(*label, 0), 0, 20);

    // A drop on the vertex keeps no clearance.
    placement->SetPosition(*label, s_point(0, 0), 0);
    EXPECT_EQ(placement->radius.value, 0.0);
}

TEST_F(AxesAngle, ALabelPlacedNearerTheVertexThanItsClearanceStaysWhereItWasPlaced)
{
    // Placed where it is shown, at any distance from the vertex, the label stays put: within
    // the clearance it stands at radius 0, just off the vertex, and goes no further out.
    for (const double distance : {0.00005, 0.0001 - 1e-12, 0.0001, 0.5})
    {
        SCOPED_TRACE(distance);
        placement->SetPosition(*label, s_point(distance, 0), 0);
        const s_point shown = placement->GetPosition(*label, 0);
        EXPECT_NEAR(shown.x.value, std::max(distance, 0.0001), 1e-12);
        for (int again = 0; again < 3; ++again)
            placement->SetPosition(*label, placement->GetPosition(*label, 0), 0);
        ExpectNear(placement->GetPosition(*label, 0), shown.x.value, shown.y.value);
    }
}

TEST_F(AxesAngle, ConstantClearanceClearsTheArc)
{
    label->SetPlacementMode(ConstantClearance, false);
    label->extent = s_vector(4, 2);
    placement->arcRadius = 10;
    // On the 45 degree bisector the box's inner corner meets the arc.
    const s_point at = placement->GetPosition(*label, 0);
    EXPECT_NEAR(distance(at, s_point(2, 1)).value, 10, 1e-9);
    EXPECT_NEAR(at.x.value, at.y.value, 1e-9);
    // A drag to where it sits gives the same state back.
    placement->SetPosition(*label, at, 0);
    EXPECT_NEAR(placement->radius.value, 0, 1e-9);
    EXPECT_NEAR(placement->angleOffset.value, 0, 1e-9);
}

TEST(ArcClearance, CornerAndSideCases)
{
    const struct
    {
        const char* name;
        double ex, ey, arc, direction;
        double expected;
    } cases[] = {
        {"no arc, ray along x", 4, 2, 0, 0, 2},
        {"no arc, ray along y", 4, 2, 0, kPi / 2, 1},
        {"no arc, ray along -x", 4, 2, 0, kPi, 2},
        // Side: the box grown by 10 is (12, 11) half wide; the ray along x leaves it at 12.
        {"arc, ray along x", 4, 2, 10, 0, 12},
        // Corner at 45 degrees: t/sqrt2 - 2 and t/sqrt2 - 1 span a radius of 10.
        {"arc, diagonal", 4, 2, 10, kPi / 4, (3 + std::sqrt(9 - 2 * (5 - 100))) / 2 * std::sqrt(2.0)},
        {"no box, no arc", 0, 0, 0, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ArcClearance(s_vector(c.ex, c.ey), c.arc, c.direction, 0).value, c.expected, 1e-9);
    }
}

TEST(ArcClearance, ABisectorAlongXClearsHalfTheBoxWidth)
{
    const auto rising = SegmentItem(-5, -5, 5, 5);
    const auto falling = SegmentItem(-5, 5, 5, -5);
    auto label = std::make_shared<BoxedItem<>>();
    label->SetParent(rising, 0);
    label->SetParent(falling, 1);
    label->extent = s_vector(4, 2);
    auto placement = std::make_shared<ktLineLineAngleAttachment>();
    label->SetBehavior(placement);
    label->SetPlacementMode(ConstantClearance, false);
    ExpectNear(placement->GetPosition(*label, 0), 2, 0);
}

TEST_F(AxesAngle, TheClampIsSuspendedByAGroupMove)
{
    placement->radius = -3;
    EXPECT_TRUE(placement->clampRadius);
    const double along = 0.0001 / kRoot2;
    ExpectNear(placement->GetPosition(*label, 0), along, along);
    EXPECT_EQ(placement->radius.value, 0.0);

    // A group move carries the label through the vertex.
    placement->MoveBy(*label, s_vector(-1, -1));
    EXPECT_FALSE(placement->clampRadius);
    ExpectNear(placement->GetPosition(*label, 0), -1 + along, -1 + along);
    placement->Attach(*label);
    EXPECT_TRUE(placement->clampRadius);
}

TEST(LineLineAngleAttachment, AQuadrantChangeWithKeepPlaceKeepsTheLabel)
{
    const struct
    {
        const char* name;
        double x1, y1, x2, y2;
        bool swap;
    } pairs[] = {
        {"axes", 5, 0, 0, 5, false},
        {"axes, y first", 5, 0, 0, 5, true},
        {"sixty degrees", 5, 0, 2.5, 4.330127018922193, false},
        {"sixty degrees, slanted first", 5, 0, 2.5, 4.330127018922193, true},
        {"obtuse", 5, 1, -4, 3, false},
    };
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE(pair.name);
        const auto first = SegmentItem(-pair.x1, -pair.y1, pair.x1, pair.y1);
        const auto second = SegmentItem(-pair.x2, -pair.y2, pair.x2, pair.y2);
        auto label = std::make_shared<BoxedItem<>>();
        label->SetParent(pair.swap ? second : first, 0);
        label->SetParent(pair.swap ? first : second, 1);
        label->SetPlacementMode(ConstantDistance, false);
        auto placement = std::make_shared<ktLineLineAngleAttachment>();
        label->SetBehavior(placement);
        placement->radius = 5;
        placement->angleOffset = 0.2;
        const s_point before = placement->GetPosition(*label, 0);
        for (const int index : {1, 3, 2, 0, 2, 1})
        {
            SCOPED_TRACE(index);
            ktAngleFrame frame;
            ASSERT_TRUE(placement->BuildAngleFrame(*label, frame));
            vnAngleQuadrant next;
            next.SetIndex(index);
            placement->SetQuadrant(frame, next, true);
            ExpectNear(placement->GetPosition(*label, 0), before.x.value, before.y.value);
            bool firstSide = false, secondSide = false;
            label->GetAngleSides(firstSide, secondSide);
            EXPECT_EQ(firstSide, next.firstForward);
            EXPECT_EQ(secondSide, next.secondForward);
        }
    }
}

TEST_F(AxesAngle, AQuadrantChangeWithoutKeepPlaceTurnsWithTheBisector)
{
    placement->radius = 5;
    placement->angleOffset = 0.2;
    const s_point before = placement->GetPosition(*label, 0);
    ktAngleFrame frame;
    ASSERT_TRUE(placement->BuildAngleFrame(*label, frame));
    vnAngleQuadrant opposite;
    opposite.SetIndex(3);
    placement->SetQuadrant(frame, opposite, false);
    EXPECT_EQ(placement->angleOffset.value, 0.2);
    ExpectNear(placement->GetPosition(*label, 0), -before.x.value, -before.y.value);
}

TEST_F(AxesAngle, ParallelOrMissingLinesGiveTheOriginAndStoreNothing)
{
    placement->radius = 10;
    label->SetParent(SegmentItem(-5, 2, 5, 2), 1);
    ExpectNear(placement->GetPosition(*label, 0), 0, 0);
    placement->SetPosition(*label, s_point(3, 3), 0);
    EXPECT_EQ(placement->radius.value, 10.0);

    label->SetParent(PointItem(1, 1), 1);
    ExpectNear(placement->GetPosition(*label, 0), 0, 0);
}

TEST_F(AxesAngle, NonFiniteStoredStateNeverGivesNaN)
{
    label->SetPlacementMode(ConstantClearance, false);
    label->extent = s_vector(4, 2);
    for (const int kind : {KRReal::PlusInfinity, KRReal::MinusInfinity, KRReal::Indeterminate})
    {
        SCOPED_TRACE(kind);
        placement->radius = NonFinite(kind);
        placement->angleOffset = NonFinite(kind);
        placement->arcRadius = NonFinite(kind);
        const s_point at = placement->GetPosition(*label, 0);
        EXPECT_FALSE(std::isnan(at.x.value));
        EXPECT_FALSE(std::isnan(at.y.value));
        placement->SetPosition(*label, s_point(NonFinite(kind), 2), 0);
        EXPECT_FALSE(std::isnan(placement->radius.value));
        EXPECT_FALSE(std::isnan(placement->angleOffset.value));
    }
}

TEST_F(AxesAngle, ScaleCopyAndClone)
{
    placement->radius = 3;
    placement->arcRadius = 2;
    placement->angleOffset = 0.5;
    placement->quadrant.SetIndex(2);
    placement->innerAngle = false;
    placement->ScaleBy(2);
    EXPECT_EQ(placement->radius.value, 6.0);
    EXPECT_EQ(placement->arcRadius.value, 4.0);
    EXPECT_EQ(placement->angleOffset.value, 0.5);

    auto line = std::make_shared<ktLineAngleAttachment>(0);
    line->CopyStateFrom(placement);
    EXPECT_EQ(line->radius.value, 6.0);
    EXPECT_EQ(line->angleOffset.value, 0.5);
    EXPECT_FALSE(line->quadrant.secondForward);
    // The side comes only from another one-line placement.
    EXPECT_TRUE(line->innerAngle);

    line->slide = 1.5;
    line->innerAngle = false;
    const auto clone = std::dynamic_pointer_cast<ktLineAngleAttachment>(line->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->slide.value, 1.5);
    auto other = std::make_shared<ktLineAngleAttachment>(1);
    other->CopyStateFrom(line);
    EXPECT_FALSE(other->innerAngle);
    EXPECT_EQ(other->slide.value, 1.5);
    EXPECT_EQ(other->kind, 1);
    other->ScaleBy(2);
    EXPECT_EQ(other->slide.value, 3.0);
}

// A label on one line, measured from the horizontal.
struct OneLine : ::testing::Test
{
    std::shared_ptr<BoxedItem<>> label = std::make_shared<BoxedItem<>>();
    std::shared_ptr<ktLineSegment> line;

    std::shared_ptr<ktLineAngleAttachment> On(const std::shared_ptr<ktLineSegment>& parent, int kind)
    {
        line = parent;
        label->SetParent(line, 0);
        auto placement = std::make_shared<ktLineAngleAttachment>(kind);
        label->SetBehavior(placement);
        label->SetPlacementMode(ConstantDistance, false);
        return placement;
    }
};

TEST_F(OneLine, KindOneIsMirroredForFallingLinesAndDragsBackExactly)
{
    const struct
    {
        const char* name;
        double dx, dy;
        double bisector;
        bool mirrored;
    } cases[] = {
        {"first quadrant", 1, 2, 0, false},
        {"second quadrant", -1, 2, kPi, true},
        {"third quadrant", -1, -2, kPi, false},
        {"fourth quadrant", 1, -2, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto placement = On(SegmentItem(1, 1, 1 + c.dx, 1 + c.dy), 1);
        ktAngleFrame frame;
        ASSERT_TRUE(placement->BuildAngleFrame(*label, frame));
        EXPECT_NEAR(frame.bisectorAngle.value, c.bisector, 1e-12);
        placement->radius = 2;
        placement->angleOffset = 0.3;
        const s_point at = placement->GetPosition(*label, 0);
        const double turned = c.mirrored ? c.bisector - 0.3 : c.bisector + 0.3;
        const s_vector from = at - frame.vertex;
        EXPECT_NEAR(vector_angle(from).value, NormalizeAnglePositive(turned).value, 1e-9);

        for (const s_point p : {s_point(4, 3), s_point(-2, 5), s_point(0, -3)})
        {
            placement->SetPosition(*label, p, 0);
            ExpectNear(placement->GetPosition(*label, 0), p.x.value, p.y.value);
        }
    }
}

TEST_F(OneLine, KindZeroFollowsTheBisectorWithTheHorizontal)
{
    const auto placement = On(SegmentItem(-1, -1, 1, 1), 0);
    ktAngleFrame frame;
    ASSERT_TRUE(placement->BuildAngleFrame(*label, frame));
    EXPECT_NEAR(frame.bisectorAngle.value, kPi / 8, 1e-12);
    ExpectNear(frame.ray1, 1, 0);
    placement->innerAngle = false;
    ASSERT_TRUE(placement->BuildAngleFrame(*label, frame));
    // From the line's direction counter-clockwise round to the horizontal.
    EXPECT_NEAR(frame.bisectorAngle.value, kPi / 4 + 7 * kPi / 8, 1e-12);
}

TEST_F(OneLine, TheVertexSlidesAlongTheLine)
{
    const auto placement = On(SegmentItem(-1, -1, 1, 1), 0);
    ktAngleFrame frame;
    ASSERT_TRUE(placement->BuildAngleFrame(*label, frame));
    ExpectNear(frame.vertex, 0, 0);
    placement->SlideAlongLine(*label, s_vector(2, 0));
    EXPECT_NEAR(placement->slide.value, kRoot2, 1e-12);
    ASSERT_TRUE(placement->BuildAngleFrame(*label, frame));
    ExpectNear(frame.vertex, 1, 1);
    EXPECT_NEAR(frame.line2.normal.y.value, 1, 1e-12);
    EXPECT_NEAR(signed_distance(frame.vertex, frame.line2).value, 0, 1e-12);

    // Without the line nothing slides and nothing is placed.
    label->ClearParents();
    placement->SlideAlongLine(*label, s_vector(2, 0));
    EXPECT_NEAR(placement->slide.value, kRoot2, 1e-12);
    EXPECT_FALSE(placement->BuildAngleFrame(*label, frame));
    ExpectNear(placement->GetPosition(*label, 0), 0, 0);
}
} // namespace

}  // namespace file_ktAngleAttachmentTest
