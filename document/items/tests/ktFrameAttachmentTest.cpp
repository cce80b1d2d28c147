// Placements in a moving frame: coordinates in a circle's frame, a proportional point's label,
// and the spring, damper and actuator composite with one placement per element type.

#include "PlacementBuilding.h"
#include "document/items/ktAngleAttachment.h"
#include "document/items/ktFrameAttachment.h"
#include "document/items/ktSpringDamperActuatorAttachment.h"
#include "document/items/ktTwoPointAttachment.h"

#include <cmath>

namespace file_ktFrameAttachmentTest {

namespace
{
using ktPlacementMode::ConstantClearance;
using ktPlacementMode::ConstantDistance;

constexpr double kPi = 3.141592653589793;

// A label on the circle about (1, 1) through (3, 1).
struct CircleFrame : ::testing::Test
{
    KRGObject centre = MakePoint(1, 1);
    KRGObject rim = MakePoint(3, 1);
    std::shared_ptr<ktCircle> circle = std::make_shared<ktCircle>(Known(KRGObject(new gcircle(centre.Get(), rim.Get()))));
    std::shared_ptr<ktCircleCenterRadiusAttachment> placement = std::make_shared<ktCircleCenterRadiusAttachment>();
    std::shared_ptr<ktLabel> label = std::make_shared<ktLabel>();

    void SetUp() override
    {
        label->SetParent(circle, 0);
        label->SetBehavior(placement);
    }
    void MoveRim(double x, double y) { static_cast<gpoint*>(rim.Get())->SetLocation(s_point(x, y)); }
};

TEST_F(CircleFrame, FollowsTheCircleAndHalvesOnReset)
{
    placement->u = 0.5;
    ExpectNear(placement->GetPosition(*label, 0), 2, 1);
    MoveRim(5, 1);
    ExpectNear(placement->GetPosition(*label, 0), 3, 1);
    MoveRim(3, 1);
    placement->Reset();
    ExpectNear(placement->GetPosition(*label, 0), 1.5, 1);
}

TEST_F(CircleFrame, ADragStoresFrameCoordinates)
{
    placement->SetPosition(*label, s_point(1, 5), 0);
    EXPECT_NEAR(placement->u.value, 0, 1e-12);
    EXPECT_NEAR(placement->v.value, 2, 1e-12);
    ExpectNear(placement->GetPosition(*label, 0), 1, 5);

    // A degenerate circle has no axes to measure along.
    MoveRim(1, 1);
    placement->SetPosition(*label, s_point(4, 5), 0);
    EXPECT_EQ(placement->u.value, 0.0);
    EXPECT_EQ(placement->v.value, 0.0);
}

TEST_F(CircleFrame, BasePointsAreTheCentreAndTheRadiusPoint)
{
    s_point p;
    ASSERT_TRUE(placement->GetBasePoint(*label, p, 0));
    ExpectNear(p, 1, 1);
    ASSERT_TRUE(placement->GetBasePoint(*label, p, 1));
    ExpectNear(p, 3, 1);
    EXPECT_FALSE(placement->GetBasePoint(*label, p, 2));
    label->SetParent(PointItem(0, 0), 0);
    EXPECT_FALSE(placement->GetBasePoint(*label, p, 0));
}

TEST_F(CircleFrame, AParentWithoutAFrameGivesTheOriginAndStoresNothing)
{
    placement->u = 0.5;
    label->SetParent(PointItem(7, 7), 0);
    ExpectNear(placement->GetPosition(*label, 0), 0, 0);
    placement->SetPosition(*label, s_point(1, 5), 0);
    EXPECT_EQ(placement->u.value, 0.5);

    auto copy = std::make_shared<ktThreePointAttachment>();
    copy->CopyStateFrom(placement);
    EXPECT_EQ(copy->u.value, 0.5);
    copy->CopyStateFrom(std::make_shared<ktTwoPointAttachment>());
    EXPECT_EQ(copy->u.value, 0.5);
    // The coordinates are relative: scaling leaves them.
    copy->ScaleBy(3);
    EXPECT_EQ(copy->u.value, 0.5);
}

// A proportional point at (2, 3).
class ProportionalAt : public ktPointProportional
{
public:
    bool GetLocation(s_point& location) const override
    {
        location = s_point(2, 3);
        return true;
    }
};

TEST(PointProportionalAttachment, TakesTheDefaultDistanceOnceAndTurnsWithTheFrame)
{
    auto item = std::make_shared<ProportionalAt>();
    auto placement = std::make_shared<ktPointProportionalAttachment>();
    item->SetBehavior(placement);
    placement->currentFrame = {s_point(0, 0), s_point(0, 1), s_point(0, 0), s_point(1, 0)};
    placement->defaultDistance = 5;
    ExpectNear(placement->GetPosition(*item, 0), 7, 3);
    EXPECT_EQ(placement->distance.value, 5.0);
    EXPECT_FALSE(placement->useDefault);

    const struct
    {
        const char* name;
        double q1y;
        double expectedAngle;
    } frames[] = {
        {"counter-clockwise frame", 1, kPi / 2},
        {"clockwise frame", -1, -kPi / 2},
    };
    for (const auto& f : frames)
    {
        SCOPED_TRACE(f.name);
        placement->currentFrame.q1 = s_point(0, f.q1y);
        placement->SetPosition(*item, s_point(2, 7), 0);
        EXPECT_NEAR(placement->distance.value, 4, 1e-12);
        EXPECT_NEAR(placement->angle.value, f.expectedAngle, 1e-12);
        ExpectNear(placement->GetPosition(*item, 0), 2, 7);
    }
    placement->ScaleBy(2);
    EXPECT_NEAR(placement->distance.value, 8, 1e-12);

    // Any other item is not placed.
    auto other = std::make_shared<ktLabel>();
    ExpectNear(placement->GetPosition(*other, 0), 0, 0);
    placement->SetPosition(*other, s_point(9, 9), 0);
    EXPECT_NEAR(placement->distance.value, 8, 1e-12);
}

// A linear spring-damper-actuator between (0, 0) and (10, 0) whose labels have a box.
struct LinearElement : ::testing::Test
{
    std::shared_ptr<ktPoint> a = PointItem(0, 0);
    std::shared_ptr<ktPoint> b = PointItem(10, 0);
    std::shared_ptr<BoxedItem<ktSpringDamperActuatorLinear>> item =
        std::make_shared<BoxedItem<ktSpringDamperActuatorLinear>>();
    std::shared_ptr<ktSpringDamperActuatorLinearAttachment> placement =
        std::make_shared<ktSpringDamperActuatorLinearAttachment>();

    void SetUp() override
    {
        item->SetParent(a, 0);
        item->SetParent(b, 1);
        item->SetBehavior(placement);
        item->SetPlacementMode(ConstantDistance, false);
    }
    ktTwoPointAttachment& Sub(int code) { return dynamic_cast<ktTwoPointAttachment&>(*placement->GetSubBehavior(code)); }
};

TEST_F(LinearElement, EachElementTypeKeepsItsOwnPlace)
{
    item->typeCode = 2;
    placement->SetPosition(*item, s_point(3, 4), 0);
    EXPECT_NEAR(Sub(2).normalOffset.value, 4, 1e-12);
    EXPECT_EQ(Sub(1).normalOffset.value, 0.0);
    EXPECT_EQ(Sub(3).normalOffset.value, 0.0);
    ExpectNear(placement->GetPosition(*item, 0), 3, 4);

    item->typeCode = 3;
    ExpectNear(placement->GetPosition(*item, 0), 5, 0);
    placement->MoveBy(*item, s_vector(0, -2));
    ExpectNear(placement->GetPosition(*item, 0), 5, -2);
    item->typeCode = 2;
    ExpectNear(placement->GetPosition(*item, 0), 3, 4);

    placement->ScaleBy(2);
    EXPECT_NEAR(Sub(2).normalOffset.value, 8, 1e-12);
    EXPECT_NEAR(Sub(3).normalOffset.value, 4, 1e-12);
}

TEST_F(LinearElement, UnknownTypesAndOtherItemsSitAtTheOrigin)
{
    for (const int code : {-1, 0, 4})
    {
        SCOPED_TRACE(code);
        item->typeCode = code;
        ExpectNear(placement->GetPosition(*item, 0), 0, 0);
        placement->SetPosition(*item, s_point(3, 4), 0);
    }
    for (const int code : {1, 2, 3})
        EXPECT_EQ(Sub(code).normalOffset.value, 0.0);

    auto label = std::make_shared<ktLabel>();
    label->SetParent(a, 0);
    label->SetParent(b, 1);
    ExpectNear(placement->GetPosition(*label, 0), 0, 0);
}

TEST_F(LinearElement, AskingForAnotherModeLeavesTheItemsPlacement)
{
    item->extent = s_vector(4, 2);
    item->SetPlacementMode(ConstantClearance, false);
    item->typeCode = 1;
    placement->SetPosition(*item, s_point(3, 4), 0);
    const double offset = Sub(1).normalOffset.value;

    s_point there;
    item->GetAttachmentPointForMode(there, ConstantDistance, 0);
    ExpectNear(there, 3, 4);
    EXPECT_EQ(Sub(1).normalOffset.value, offset);
    ExpectNear(item->GetAttachmentPoint(0), 3, 4);
}

TEST_F(LinearElement, CopiesStateTypeByType)
{
    item->typeCode = 3;
    placement->SetPosition(*item, s_point(3, -4), 0);
    auto other = std::make_shared<ktSpringDamperActuatorLinearAttachment>();
    other->CopyStateFrom(placement);
    const auto& copied = dynamic_cast<const ktTwoPointAttachment&>(*other->GetSubBehavior(3));
    EXPECT_FALSE(copied.leftSide);
    EXPECT_NEAR(copied.normalOffset.value, 4, 1e-12);
    EXPECT_EQ(dynamic_cast<const ktTwoPointAttachment&>(*other->GetSubBehavior(1)).normalOffset.value, 0.0);

    // The clone is deep.
    const auto clone = std::dynamic_pointer_cast<ktSpringDamperActuatorLinearAttachment>(placement->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetSubBehavior(3), placement->GetSubBehavior(3));
    EXPECT_NEAR(dynamic_cast<const ktTwoPointAttachment&>(*clone->GetSubBehavior(3)).normalOffset.value, 4, 1e-12);
}

TEST(RotationalElement, PlacesEachTypeInTheGivenQuadrant)
{
    vnAngleQuadrant quadrant;
    quadrant.SetIndex(3);
    ktSpringDamperActuatorRotationalAttachment placement(quadrant);
    for (const int code : {1, 2, 3})
    {
        SCOPED_TRACE(code);
        const auto* sub = dynamic_cast<const ktLineLineAngleAttachment*>(placement.GetSubBehavior(code));
        ASSERT_TRUE(sub);
        EXPECT_FALSE(sub->quadrant.firstForward);
        EXPECT_FALSE(sub->quadrant.secondForward);
    }
    EXPECT_EQ(placement.GetSubBehavior(4), nullptr);
    EXPECT_TRUE(ktSpringDamperActuatorAttachment().subBehaviors.empty());
}
} // namespace

}  // namespace file_ktFrameAttachmentTest
