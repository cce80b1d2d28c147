#include "ItemBuilding.h"
#include "document/items/ktAttachedItemBehavior.h"
#include "document/items/ktItems.h"

#include <gtest/gtest.h>

namespace file_ktAttachedItemTest {

// Attachment point 0 sits at parent 0 plus the offset, doubled in the clearance mode; point 1
// at parent 0 plus the offset in every mode, so a mode switch that keeps point 0 moves it.
struct OffsetBehavior : ktAttachedItemBehavior
{
    s_vector offset{1.0, 0.0};
    int clones = 0;

    std::shared_ptr<ktAttachedItemBehavior> Clone() const override { return std::make_shared<OffsetBehavior>(*this); }
    static s_point Base(const ktAttachedItem& item)
    {
        const auto parent = item.GetParent(0).lock();
        return parent ? parent->GetPosition() : s_point(0.0, 0.0);
    }
    static KRReal Factor(const ktAttachedItem& item, int index)
    {
        return index == 0 && item.GetPlacementMode() == ktPlacementMode::ConstantClearance ? KRReal(2.0)
                                                                                            : KRReal(1.0);
    }
    s_point GetPosition(const ktAttachedItem& item, int index) const override
    {
        return Base(item) + offset * Factor(item, index);
    }
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override
    {
        const s_vector d = point - Base(item);
        const double factor = Factor(item, index).value;
        offset = s_vector(d.x.value / factor, d.y.value / factor);
    }
    void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other) override
    {
        if (const auto* same = dynamic_cast<const OffsetBehavior*>(other.get()))
            offset = same->offset;
    }
};

struct Attached : ::testing::Test
{
    KRGObject a = MakePoint(10, 0);
    KRGObject b = MakePoint(0, 10);
    std::shared_ptr<ktPoint> pointA = std::make_shared<ktPoint>(a);
    std::shared_ptr<ktPoint> pointB = std::make_shared<ktPoint>(b);
    std::shared_ptr<OffsetBehavior> behavior = std::make_shared<OffsetBehavior>();
    ktDistanceMeasure measure;

    void SetUp() override
    {
        measure.SetParent(pointA, 0);
        measure.SetParent(pointB, 1);
        measure.SetBehavior(behavior);
    }
};

void ExpectAt(const s_point& p, double x, double y)
{
    EXPECT_NEAR(p.x.value, x, 1e-12);
    EXPECT_NEAR(p.y.value, y, 1e-12);
}

TEST_F(Attached, KeepsItsParentsBehaviourAndMode)
{
    EXPECT_EQ(measure.GetParentCount(), 2);
    EXPECT_EQ(measure.GetParent(1).lock(), pointB);
    EXPECT_TRUE(measure.GetParent(-1).expired());
    EXPECT_TRUE(measure.GetParent(2).expired());
    EXPECT_EQ(measure.LockParent(1), pointB);
    EXPECT_EQ(measure.LockParent(-1), nullptr);
    EXPECT_EQ(measure.LockParent(2), nullptr);
    EXPECT_EQ(measure.GetBehavior(), behavior);
    EXPECT_EQ(measure.GetPlacementMode(), ktPlacementMode::ConstantClearance);
    measure.SetParent(pointA, -1);
    measure.SetParent(pointA, 4);
    EXPECT_EQ(measure.GetParentCount(), 5);
    EXPECT_TRUE(measure.GetParent(3).expired());
    EXPECT_TRUE(measure.HasMissingParent());
    measure.ClearParents();
    EXPECT_EQ(measure.GetParentCount(), 0);
}

TEST_F(Attached, PlacementModeSwitchWithKeepPlaceLeavesPointZero)
{
    ExpectAt(measure.GetAttachmentPoint(0), 12, 0);
    measure.SetPlacementMode(ktPlacementMode::ConstantDistance, true);
    EXPECT_EQ(measure.GetPlacementMode(), ktPlacementMode::ConstantDistance);
    ExpectAt(measure.GetAttachmentPoint(0), 12, 0);
    ExpectAt(measure.GetAttachmentPoint(1), 12, 0);

    measure.SetPlacementMode(ktPlacementMode::ConstantClearance, false);
    ExpectAt(measure.GetAttachmentPoint(0), 14, 0);

    ktDistanceMeasure bare;
    bare.SetPlacementMode(ktPlacementMode::ConstantDistance, true);
    EXPECT_EQ(bare.GetPlacementMode(), ktPlacementMode::ConstantClearance);
    ExpectAt(bare.GetAttachmentPoint(0), 0, 0);
}

TEST_F(Attached, AttachmentPointForModeLeavesTheItemUnchanged)
{
    s_point point;
    measure.GetAttachmentPointForMode(point, ktPlacementMode::ConstantDistance, 1);
    ExpectAt(point, 12, 0);
    EXPECT_EQ(measure.GetBehavior(), behavior);
    EXPECT_EQ(measure.GetPlacementMode(), ktPlacementMode::ConstantClearance);
    EXPECT_EQ(behavior->offset.x, KRReal(1.0));
    ExpectAt(measure.GetAttachmentPoint(1), 11, 0);
    measure.GetAttachmentPointForMode(point, ktPlacementMode::ConstantClearance, 1);
    ExpectAt(point, 11, 0);
}

TEST_F(Attached, DoesNotMoveByItselfWhileAParentIsDraggedAlong)
{
    pointA->SetSelected(true);
    measure.MoveBy(s_vector(5, 5), 2);
    EXPECT_EQ(behavior->offset.x, KRReal(1.0));
    measure.MoveBy(s_vector(2, 0), 1);
    ExpectAt(measure.GetAttachmentPoint(0), 14, 0);
    pointA->SetSelected(false);
    measure.Drag(s_point(0, 0), s_point(0, 2), 2);
    ExpectAt(measure.GetAttachmentPoint(0), 14, 2);
}

TEST_F(Attached, ACopyKeepsTheParentsWithItsOwnCloneOfTheBehaviour)
{
    ktLabel label;
    label.SetParent(pointA, 0);
    label.SetBehavior(behavior);
    ktLabel copy(label);
    EXPECT_EQ(copy.GetParent(0).lock(), pointA);
    ASSERT_NE(copy.GetBehavior(), nullptr);
    EXPECT_NE(copy.GetBehavior(), behavior);
    ExpectAt(copy.GetAttachmentPoint(1), 11, 0);
}

TEST_F(Attached, CopiesPlacementOnlyBetweenItemsOfTheSameParents)
{
    auto same = std::make_shared<ktDistanceMeasure>();
    same->SetParent(pointA, 0);
    same->SetParent(pointB, 1);
    auto sameBehavior = std::make_shared<OffsetBehavior>();
    sameBehavior->offset = s_vector(0, 3);
    same->SetBehavior(sameBehavior);
    same->GetDisplayProperties().SetVisible(false);

    auto other = std::make_shared<ktDistanceMeasure>();
    other->SetParent(pointA, 1);
    other->SetParent(pointB, 0);
    other->SetBehavior(sameBehavior->Clone());
    other->GetDisplayProperties().SetVisible(false);
    EXPECT_FALSE(measure.HasSameParents(*other));
    measure.CopyDisplayPropertiesFrom(other);
    EXPECT_FALSE(measure.GetDisplayProperties().GetVisible(4));
    EXPECT_EQ(behavior->offset.y, KRReal(0.0));

    EXPECT_TRUE(measure.HasSameParents(*same));
    measure.CopyDisplayPropertiesFrom(same);
    EXPECT_EQ(behavior->offset.y, KRReal(3.0));
    EXPECT_FALSE(ktDistanceMeasure().HasSameParents(ktDistanceMeasure()));
}

TEST_F(Attached, FirstParentEngineObject)
{
    EXPECT_EQ(measure.GetFirstParentEngineObject().Get(), a.Get());
    EXPECT_TRUE(measure.IsFirstParentEngineObject(a));
    EXPECT_FALSE(measure.IsFirstParentEngineObject(b));
    EXPECT_FALSE(measure.IsFirstParentEngineObject(KRGObject()));
    pointA.reset();
    EXPECT_FALSE(measure.GetFirstParentEngineObject());
    EXPECT_FALSE(measure.IsFirstParentEngineObject(a));
    bool first = false, second = false;
    measure.GetAngleSides(first, second);
    EXPECT_TRUE(first && second);
}

}  // namespace file_ktAttachedItemTest
