#include "ItemBuilding.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/items/ktItems.h"

#include <gtest/gtest.h>

namespace file_ktItemTest {

// A small figure: two points, the segment between them, and a lookup that knows them.
struct Figure : ::testing::Test
{
    KRGObject a = MakePoint(0, 0);
    KRGObject b = MakePoint(3, 4);
    std::shared_ptr<ktPoint> pointA = std::make_shared<ktPoint>(a);
    std::shared_ptr<ktPoint> pointB = std::make_shared<ktPoint>(b);
    MapLookup lookup;

    void SetUp() override
    {
        lookup.Register(pointA);
        lookup.Register(pointB);
    }
};

struct Moves : ktText
{
    Moves() : ktText(0, 0, 10, 10, KRGObject()) {}
    s_vector moved;
    s_vector resized;
    int flags = -1;
    int mask = -1;
    void MoveBy(const s_vector& displacement, int f) override
    {
        moved = displacement;
        flags = f;
    }
    void ResizeBy(const s_vector& displacement, int handleMask) override
    {
        resized = displacement;
        mask = handleMask;
    }
};

TEST_F(Figure, HiddenItemIsVisibleWithIgnoreHiddenOnlyWhileDetermined)
{
    pointA->GetDisplayProperties().SetVisible(false);
    EXPECT_FALSE(pointA->IsVisible(lookup, false));
    EXPECT_TRUE(pointA->IsVisible(lookup, true));
    Known(a, false);
    EXPECT_FALSE(pointA->IsVisible(lookup, true));
}

TEST_F(Figure, SegmentIsInvisibleWhileAnEndIsNotKnown)
{
    ktLineSegment segment(MakeSegment(a, b));
    EXPECT_TRUE(segment.IsVisible(lookup, false));
    Known(b, false);
    EXPECT_FALSE(segment.IsVisible(lookup, false));
}

TEST_F(Figure, AppliedForceIgnoresItsHiddenPoint)
{
    ktAppliedForce force;
    ktDistanceConstraint distance;
    for (ktAttachedItem* item : {static_cast<ktAttachedItem*>(&force), static_cast<ktAttachedItem*>(&distance)})
        item->SetParent(pointA, 0);
    distance.SetParent(pointB, 1);
    pointA->GetDisplayProperties().SetVisible(false);
    EXPECT_TRUE(force.IsVisible(lookup, false));
    EXPECT_FALSE(distance.IsVisible(lookup, false));
}

TEST_F(Figure, DistanceConstraintWithRemovedPointIsInvisible)
{
    ktDistanceConstraint distance;
    distance.SetParent(pointA, 0);
    distance.SetParent(pointB, 1);
    EXPECT_TRUE(distance.IsVisible(lookup, false));
    EXPECT_FALSE(distance.HasMissingParent());
    pointA.reset();
    EXPECT_TRUE(distance.HasMissingParent());
    EXPECT_FALSE(distance.IsVisible(lookup, false));
}

TEST_F(Figure, ParallelConstraintIsVisibleWhileOneOfItsLinesIs)
{
    const KRGObject c = MakePoint(1, 0);
    const KRGObject d = MakePoint(4, 4);
    const auto first = std::make_shared<ktLineSegment>(MakeSegment(a, b));
    const auto second = std::make_shared<ktLineSegment>(MakeSegment(c, d));
    lookup.Register(first);
    lookup.Register(second);
    ktParallelConstraint parallel(Known(KRGObject(new gangle(first->GetEngineObject().Get(),
                                                             second->GetEngineObject().Get(), KRReal(0.0)))));
    EXPECT_TRUE(parallel.IsGroupConstraint());
    EXPECT_TRUE(parallel.IsVisible(lookup, false));
    first->GetDisplayProperties().SetVisible(false);
    EXPECT_TRUE(parallel.IsVisible(lookup, false));
    second->GetDisplayProperties().SetVisible(false);
    EXPECT_FALSE(parallel.IsVisible(lookup, false));
}

TEST_F(Figure, IncidenceShowsOnlyWhileSelectedOrEmphasised)
{
    const auto segment = std::make_shared<ktLineSegment>(MakeSegment(a, b));
    lookup.Register(segment);
    const KRGObject c = MakePoint(1.5, 2);
    const auto pointC = std::make_shared<ktPoint>(c);
    lookup.Register(pointC);
    ktIncidence incidence(Known(KRGObject(new gincidence(c.Get(), segment->GetEngineObject().Get()))));

    EXPECT_FALSE(incidence.IsVisible(lookup, false));
    incidence.SetSelected(true);
    EXPECT_TRUE(incidence.IsVisible(lookup, false));
    incidence.SetSelected(false);
    pointC->SetSelected(true);
    EXPECT_TRUE(incidence.IsVisible(lookup, false));
    pointC->SetSelected(false);
    incidence.emphasised = true;
    EXPECT_TRUE(incidence.IsVisible(lookup, false));
}

TEST(ItemResults, ValueModeAndResultCountDecide)
{
    ktAngleMeasure real;
    real.valueMode = ktValueMode::Real;
    EXPECT_FALSE(real.HasSymbolicResult());
    EXPECT_TRUE(real.HasRealResult());
    EXPECT_FALSE(real.CanConvertToReal());

    ktAngleMeasure symbolic;
    EXPECT_TRUE(symbolic.HasSymbolicResult());
    EXPECT_FALSE(symbolic.HasRealResult());
    EXPECT_TRUE(symbolic.CanConvertToReal());

    const struct
    {
        const char* name;
        std::shared_ptr<ktItem> item;
    } noResults[] = {{"point", std::make_shared<ktPoint>()}, {"angle constraint", std::make_shared<ktAngleConstraint>()}};
    for (const auto& c : noResults)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.item->HasSymbolicResult());
        EXPECT_FALSE(c.item->HasRealResult());
    }
    ktAreaMeasure area;
    EXPECT_FALSE(area.HasSymbolicResult());
    ktExpression expression;
    EXPECT_FALSE(expression.HasRealResult());
    EXPECT_EQ(ktVelocityAccelerationMeasure().GetResultCount(), 2);
}

TEST(ItemIcons, FollowAnnotationConstraintAndMeasurement)
{
    ktAngleConstraint constraint;
    ktAngleMeasure measure;
    ktAngleMeasure realMeasure;
    realMeasure.valueMode = ktValueMode::Real;
    EXPECT_EQ(ktAngleAnnotation().GetIconName(), "art_annotation.png");
    EXPECT_EQ(constraint.GetIconName(), "art_constraint.png");
    EXPECT_EQ(measure.GetIconName(), "art_measurement_symbolic.png");
    EXPECT_EQ(realMeasure.GetIconName(), "art_measurement.png");
    EXPECT_EQ(ktPoint().GetIconName(), "");
}

TEST(ItemBase, DragAndDragResizeHandTheDifferenceOn)
{
    Moves item;
    item.Drag(s_point(1, 2), s_point(4, 6), 3);
    EXPECT_EQ(item.moved.x, KRReal(3.0));
    EXPECT_EQ(item.moved.y, KRReal(4.0));
    EXPECT_EQ(item.flags, 3);
    item.DragResize(s_point(5, 5), s_point(4, 7), 1 | 8);
    EXPECT_EQ(item.resized.x, KRReal(-1.0));
    EXPECT_EQ(item.resized.y, KRReal(2.0));
    EXPECT_EQ(item.mask, 9);
}

TEST(ItemBase, CopyDisplayPropertiesTakesTheOthersRecord)
{
    auto other = std::make_shared<ktPoint>();
    other->GetDisplayProperties().SetVisible(false);
    ktPoint item;
    item.CopyDisplayPropertiesFrom(nullptr);
    EXPECT_TRUE(item.GetDisplayProperties().GetVisible(0));
    item.CopyDisplayPropertiesFrom(other);
    EXPECT_FALSE(item.GetDisplayProperties().GetVisible(0));
}

TEST(ItemBase, EngineObjectOfAnotherTypeGivesFallbacks)
{
    const KRGObject point = MakePoint(2, 2);
    ktLineSegment segment(point);
    s_point location;
    EXPECT_FALSE(segment.GetLocation(location));
    EXPECT_FALSE(segment.GetFirstPointLocation(location));
    EXPECT_EQ(segment.GetDirection().y, KRReal(-1.0));
    ktPoint empty;
    EXPECT_FALSE(empty.GetLocation(location));
    EXPECT_EQ(empty.GetPosition().x, KRReal(0.0));
}

TEST(ItemBase, SelectionLivesInTheEngineObjectOrInTheItem)
{
    const KRGObject point = MakePoint(1, 1);
    ktPoint onEngine(point);
    onEngine.SetSelected(true);
    EXPECT_TRUE(point.IsSelected());
    EXPECT_TRUE(onEngine.IsSelected());

    const struct
    {
        const char* name;
        std::shared_ptr<ktItem> item;
    } ownFlag[] = {{"measure", std::make_shared<ktDistanceMeasure>()},
                   {"annotation", std::make_shared<ktAngleAnnotation>()},
                   {"label", std::make_shared<ktLabel>()},
                   {"text", std::make_shared<ktText>(0, 0, 10, 10, KRGObject())},
                   {"expression", std::make_shared<ktExpression>()}};
    for (const auto& c : ownFlag)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.item->IsSelected());
        c.item->SetSelected(true);
        EXPECT_TRUE(c.item->IsSelected());
    }
    ktLine withoutObject;
    withoutObject.SetSelected(true);
    EXPECT_FALSE(withoutObject.IsSelected());
}

TEST(ItemBase, SymbolicResultCountOfTheValuedFamilies)
{
    const struct
    {
        const char* name;
        std::shared_ptr<ktItem> item;
        int count;
    } cases[] = {{"angle constraint", std::make_shared<ktAngleConstraint>(), 1},
                 {"distance measure", std::make_shared<ktDistanceMeasure>(), 1},
                 {"arc distance measure", std::make_shared<ktArcDistanceMeasure>(), 1},
                 {"system-variable coordinate", std::make_shared<ktSystemVariableCoordinate>(), 1},
                 {"function equation", std::make_shared<ktPolarFunctionEquationConstraint>(), 1},
                 {"differential equation", std::make_shared<ktDifferentialEquation>(), 1},
                 {"direction annotation", std::make_shared<ktDirectionAnnotation>(), 0},
                 {"area", std::make_shared<ktAreaMeasure>(), 0},
                 {"point proportional", std::make_shared<ktPointProportional>(), 0},
                 {"pin reaction", std::make_shared<ktPinReactionMeasure>(), 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item->GetSymbolicResultCount(), c.count);
    }
}

TEST(ItemBase, IndexedResultSettingsIgnoreTheIndex)
{
    struct Settled : ktAngleMeasure
    {
        mutable int asked = 0;
        bool GetResultSettings(ktResultSettings&) const override { return ++asked > 0; }
        bool SetResultSettings(const ktResultSettings&) override { return ++asked > 0; }
    };
    Settled item;
    ktItem& asItem = item;
    ktResultSettings settings;
    EXPECT_TRUE(asItem.GetResultSettings(settings, 7));
    EXPECT_TRUE(asItem.SetResultSettings(settings, -3));
    EXPECT_EQ(item.asked, 2);
    EXPECT_FALSE(ktPoint().GetResultSettings(settings, 0));
}

}  // namespace file_ktItemTest
