// The placements at an offset from one parent: point, point-body, point-offset and curve
// attachments on real engine points and conics.

#include "ItemBuilding.h"
#include "document/items/ktItems.h"
#include "document/items/ktPointAttachment.h"
#include "engine/solver/ConicVertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include "engine/testing/DynamicType.h"

namespace file_ktPointAttachmentTest {

void ExpectAt(const s_point& p, double x, double y)
{
    EXPECT_NEAR(p.x.value, x, 1e-9);
    EXPECT_NEAR(p.y.value, y, 1e-9);
}

// The circle of radius 3 about (1, 1), as an engine conic.
KRGObject MakeCircleConic()
{
    return Known(KRGObject(new gellipse(s_ellipse(s_point(1, 1), s_point(4, 1), s_point(1, 4), kind_ellipse))));
}

struct Placement
{
    const char* name;
    std::function<std::shared_ptr<ktAttachedItemBehavior>()> make;
};

const Placement kPlacements[] = {
    {"point", [] { return std::make_shared<ktPointAttachment>(); }},
    {"point body", [] { return std::make_shared<ktPointBodyAttachment>(); }},
    {"point offset", [] { return std::make_shared<ktPointOffsetAttachment>(); }},
    {"curve", [] { return std::make_shared<ktCurveAttachment>(); }},
};

// An attached item on a point and one on a conic, each with its own behaviour.
struct Attachments : ::testing::Test
{
    KRGObject point = MakePoint(2, 5);
    std::shared_ptr<ktPoint> pointItem = std::make_shared<ktPoint>(point);
    KRGObject conic = MakeCircleConic();
    std::shared_ptr<ktConic> conicItem = std::make_shared<ktConic>(conic);

    // A label whose parent 0 suits the behaviour: the conic for a curve attachment.
    std::shared_ptr<ktLabel> Attach(const std::shared_ptr<ktAttachedItemBehavior>& behavior)
    {
        auto item = std::make_shared<ktLabel>();
        if (dynamic_cast<ktCurveAttachment*>(behavior.get()))
            item->SetParent(conicItem, 0);
        else
            item->SetParent(pointItem, 0);
        item->SetBehavior(behavior);
        return item;
    }
    void MovePoint(double x, double y) { static_cast<gpoint*>(point.Get())->SetLocation(s_point(x, y)); }
};

s_vector OffsetOf(const ktAttachedItemBehavior& behavior)
{
    if (const auto* b = dynamic_cast<const ktPointAttachment*>(&behavior))
        return b->offset;
    if (const auto* b = dynamic_cast<const ktPointBodyAttachment*>(&behavior))
        return b->offset;
    if (const auto* b = dynamic_cast<const ktPointOffsetAttachment*>(&behavior))
        return b->offset;
    return dynamic_cast<const ktCurveAttachment&>(behavior).offset;
}

void SetOffsetOf(ktAttachedItemBehavior& behavior, const s_vector& offset)
{
    if (auto* b = dynamic_cast<ktPointAttachment*>(&behavior))
        b->offset = offset;
    else if (auto* b = dynamic_cast<ktPointBodyAttachment*>(&behavior))
        b->offset = offset;
    else if (auto* b = dynamic_cast<ktPointOffsetAttachment*>(&behavior))
        b->offset = offset;
    else
        dynamic_cast<ktCurveAttachment&>(behavior).offset = offset;
}

TEST_F(Attachments, APositionSetIsThePositionGotWhileTheParentsStay)
{
    for (const auto& c : kPlacements)
    {
        SCOPED_TRACE(c.name);
        auto item = Attach(c.make());
        item->DragAttachment(s_point(7, -3), 0);
        ExpectAt(item->GetAttachmentPoint(0), 7, -3);
        ExpectAt(point->point(), 2, 5);
        // A drag moves attachment point 0 by the vector.
        item->MoveBy(s_vector(1, 2), 1);
        ExpectAt(item->GetAttachmentPoint(0), 8, -1);
    }
}

TEST_F(Attachments, PointPlacementsFollowTheirParentAndTheOffsetPlacementStays)
{
    const struct
    {
        const char* name;
        std::shared_ptr<ktAttachedItemBehavior> behavior;
        double x, y;
    } cases[] = {{"point", std::make_shared<ktPointAttachment>(), 9, -1},
                 {"point body", std::make_shared<ktPointBodyAttachment>(), 9, -1},
                 {"point offset", std::make_shared<ktPointOffsetAttachment>(), 4, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MovePoint(2, 5);
        auto item = Attach(c.behavior);
        item->DragAttachment(s_point(4, 1), 0);
        MovePoint(7, 3);
        ExpectAt(item->GetAttachmentPoint(0), c.x, c.y);
        ExpectAt(item->GetAttachmentPoint(3), c.x, c.y);
    }
}

TEST_F(Attachments, ACurvePlacementFollowsItsCurve)
{
    auto behavior = std::make_shared<ktCurveAttachment>();
    auto item = Attach(behavior);
    behavior->offset = s_vector(0, 1);
    ExpectAt(item->GetAttachmentPoint(0), 4, 2);
    static_cast<gellipse*>(conic.Get())->set_conic(
        s_ellipse(s_point(-1, 1), s_point(2, 1), s_point(-1, 4), kind_ellipse));
    ExpectAt(item->GetAttachmentPoint(0), 2, 2);
}

TEST_F(Attachments, ACurvePlacementDraggedOffItsCurveSlidesAlongItAndKeepsTheRestAsOffset)
{
    auto behavior = std::make_shared<ktCurveAttachment>();
    auto item = Attach(behavior);
    item->DragAttachment(s_point(1, 6), 0);
    ExpectAt(conic->point_at_parameter(behavior->parameter), 1, 4);
    EXPECT_NEAR(behavior->parameter.value, M_PI / 2, 1e-9);
    ExpectAt(behavior->offset, 0, 2);
    ExpectAt(item->GetAttachmentPoint(0), 1, 6);

    // A drop on the curve leaves no offset.
    item->DragAttachment(s_point(-2, 1), 0);
    ExpectAt(behavior->offset, 0, 0);
    EXPECT_NEAR(std::cos(behavior->parameter.value), -1.0, 1e-9);
}

TEST_F(Attachments, ScaleByMultipliesTheOffsetAndLeavesTheParameter)
{
    for (const auto& c : kPlacements)
    {
        SCOPED_TRACE(c.name);
        auto behavior = c.make();
        SetOffsetOf(*behavior, s_vector(3, -1));
        if (auto* curve = dynamic_cast<ktCurveAttachment*>(behavior.get()))
            curve->parameter = KRReal(0.25);
        behavior->ScaleBy(KRReal(2.0));
        ExpectAt(OffsetOf(*behavior), 6, -2);
        if (auto* curve = dynamic_cast<ktCurveAttachment*>(behavior.get()))
        {
            EXPECT_EQ(curve->parameter, KRReal(0.25));
        }
    }
}

TEST_F(Attachments, WithoutAUsableParentTheItemSitsAtTheOriginAndADragStoresNothing)
{
    using MakeParent = std::function<std::shared_ptr<ktItem>()>;
    const MakeParent point = [] { return std::make_shared<ktPoint>(MakePoint(1, 1)); };
    const MakeParent conicItem = [] { return std::make_shared<ktConic>(MakeCircleConic()); };
    const struct
    {
        const char* name;
        int placement;
        MakeParent parent;
        bool deleted;
    } cases[] = {
        {"point, parent deleted", 0, point, true},
        {"point body, parent deleted", 1, point, true},
        {"point offset, parent deleted", 2, point, true},
        {"curve, parent deleted", 3, conicItem, true},
        {"point, parent without location", 0, [] { return std::make_shared<ktPoint>(); }, false},
        {"point, parent of another class", 0, [] { return std::make_shared<ktCircleRadiusAnnotation>(); }, false},
        {"curve, parent without engine object", 3, [] { return std::make_shared<ktConic>(); }, false},
        {"curve, parent of another class", 3, point, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto behavior = kPlacements[c.placement].make();
        SetOffsetOf(*behavior, s_vector(3, 4));
        std::shared_ptr<ktItem> parent = c.parent();
        ktLabel item;
        item.SetParent(parent, 0);
        item.SetBehavior(behavior);
        if (c.deleted)
            parent.reset();
        ExpectAt(item.GetAttachmentPoint(0), 0, 0);
        item.DragAttachment(s_point(10, 10), 0);
        item.MoveBy(s_vector(5, 5), 1);
        ExpectAt(OffsetOf(*behavior), 3, 4);
        ExpectAt(item.GetAttachmentPoint(0), 0, 0);
    }
}

TEST_F(Attachments, CopyStateFromTakesOnlyTheSameClassOrADerivedOne)
{
    auto curveSource = std::make_shared<ktCurveAttachment>();
    curveSource->offset = s_vector(5, 6);
    curveSource->parameter = KRReal(1.5);
    const struct
    {
        const char* name;
        std::function<std::shared_ptr<ktAttachedItemBehavior>()> target;
        std::function<std::shared_ptr<ktAttachedItemBehavior>()> source;
        bool copies;
    } cases[] = {
        {"point from point", kPlacements[0].make, kPlacements[0].make, true},
        {"point from body", kPlacements[0].make, kPlacements[1].make, false},
        {"body from body", kPlacements[1].make, kPlacements[1].make, true},
        {"body from point", kPlacements[1].make, kPlacements[0].make, false},
        {"offset from offset", kPlacements[2].make, kPlacements[2].make, true},
        {"offset from point", kPlacements[2].make, kPlacements[0].make, false},
        {"curve from curve", kPlacements[3].make, kPlacements[3].make, true},
        {"curve from point", kPlacements[3].make, kPlacements[0].make, false},
        {"point from curve", kPlacements[0].make, kPlacements[3].make, false},
        {"point from nothing", kPlacements[0].make, [] { return std::shared_ptr<ktAttachedItemBehavior>(); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto target = c.target();
        auto source = c.source();
        SetOffsetOf(*target, s_vector(1, 2));
        if (source)
            SetOffsetOf(*source, s_vector(5, 6));
        target->CopyStateFrom(source);
        ExpectAt(OffsetOf(*target), c.copies ? 5 : 1, c.copies ? 6 : 2);
    }
    ktCurveAttachment curve;
    curve.CopyStateFrom(curveSource);
    EXPECT_EQ(curve.parameter, KRReal(1.5));
}

TEST_F(Attachments, ACloneCarriesTheWholeStateAndIsIndependent)
{
    for (const auto& c : kPlacements)
    {
        SCOPED_TRACE(c.name);
        auto behavior = c.make();
        SetOffsetOf(*behavior, s_vector(3, -1));
        if (auto* curve = dynamic_cast<ktCurveAttachment*>(behavior.get()))
            curve->parameter = KRReal(0.75);
        auto clone = behavior->Clone();
        ASSERT_NE(clone, behavior);
        EXPECT_EQ(DynamicType(clone), DynamicType(behavior));
        behavior->ScaleBy(KRReal(10.0));
        ExpectAt(OffsetOf(*clone), 3, -1);
        if (auto* curve = dynamic_cast<ktCurveAttachment*>(clone.get()))
        {
            EXPECT_EQ(curve->parameter, KRReal(0.75));
        }
    }
}

TEST_F(Attachments, NonFiniteStoredStateTravelsWithoutExceptions)
{
    KRReal infinite;
    infinite.SetKind(KRReal::PlusInfinity);
    KRReal indeterminate;
    indeterminate.SetKind(KRReal::Indeterminate);
    for (const auto& c : kPlacements)
    {
        SCOPED_TRACE(c.name);
        auto behavior = c.make();
        auto item = Attach(behavior);
        SetOffsetOf(*behavior, s_vector(infinite, indeterminate));
        if (auto* curve = dynamic_cast<ktCurveAttachment*>(behavior.get()))
            curve->parameter = indeterminate;
        s_point p;
        EXPECT_NO_THROW(p = item->GetAttachmentPoint(0));
        EXPECT_TRUE(p.y.IsIndeterminate());
        EXPECT_NO_THROW(behavior->ScaleBy(infinite));
        EXPECT_NO_THROW(item->DragAttachment(s_point(indeterminate, 1), 0));
        EXPECT_NO_THROW(item->MoveBy(s_vector(infinite, 0), 1));
    }
}

}  // namespace file_ktPointAttachmentTest
