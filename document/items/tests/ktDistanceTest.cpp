// The distance items: the ends and numeric distance the placement gives for points and lines,
// the parents' test, the constraint's value and its refusal of other objects, the copy of
// display properties, and the exact distance from the real facade through the worker.

#include "ValuedItemTesting.h"
#include "document/items/ktTwoPointAttachment.h"
#include "engine/facade/Corvane.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_ktDistanceTest {

using namespace algebra_building;

struct Distance : ValuedItems
{
    ktMeasurementArguments Arguments() { return ValuedItems::Arguments(L"d"); }
    std::shared_ptr<ktDistanceMeasure> Measure(const std::shared_ptr<ktItem>& first,
                                               const std::shared_ptr<ktItem>& second,
                                               ktValueMode mode = ktValueMode::Real)
    {
        return std::make_shared<ktDistanceMeasure>(Arguments(), std::initializer_list<std::weak_ptr<ktItem>>{first, second},
                                                   mode);
    }
};

TEST_F(Distance, TheNumericDistanceIsTheOneTheLabelShows)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> first, second;
        double distance;
        s_point end0, end1;
    };
    const Case cases[] = {
        {"two points", PointItem(0, 0), PointItem(3, 4), 5.0, {0, 0}, {3, 4}},
        {"a point and a line", PointItem(3, 4), SegmentItem(-5, 0, 5, 0), 4.0, {3, 4}, {3, 0}},
        {"a line and a point", SegmentItem(-5, 0, 5, 0), PointItem(3, 4), 4.0, {3, 0}, {3, 4}},
        {"two parallel lines", SegmentItem(0, 0, 4, 0), SegmentItem(6, 3, 10, 3), 3.0, {5, 0}, {5, 3}},
        {"the same point twice", PointItem(2, 2), nullptr, 0.0, {2, 2}, {2, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto measure = Measure(c.first, c.second ? c.second : c.first);
        ExpectNear(measure->GetEndLocation(0), c.end0.x.value, c.end0.y.value);
        ExpectNear(measure->GetEndLocation(1), c.end1.x.value, c.end1.y.value);
        EXPECT_NEAR(measure->GetNumericValue().value, c.distance, 1e-9);
        EXPECT_NEAR(Number(ValueOf(*measure).currentValue), c.distance, 1e-9);
    }

    // A second parent that is gone: its end is the origin, and the engine is not asked.
    auto a = PointItem(3, 4);
    auto b = PointItem(6, 8);
    const auto measure = Measure(a, b);
    b.reset();
    ExpectNear(measure->GetEndLocation(1), 0, 0);
    EXPECT_NEAR(measure->GetNumericValue().value, 5.0, 1e-9);
    Corvane facade;
    ktValue exact(SymExpression(Int(1)), 0);
    bool success = true;
    measure->ComputeExpression(exact, &facade, success);
    EXPECT_FALSE(success);
    EXPECT_FALSE(exact.HasExpression());
}

TEST_F(Distance, IsBetweenItsParentsObjectsInEitherOrder)
{
    const auto a = PointItem(0, 0);
    const auto b = PointItem(1, 0);
    const auto c = PointItem(2, 0);
    const auto bare = std::make_shared<ktPoint>();
    const KRGObject A = a->GetEngineObject(), B = b->GetEngineObject(), C = c->GetEngineObject();
    const auto measure = Measure(a, b);
    const auto withBare = Measure(a, bare);
    struct Case
    {
        const char* what;
        const ktDistance* item;
        KRGObject x, y;
        bool between;
    };
    const Case cases[] = {
        {"its parents", measure.get(), A, B, true},
        {"another object", measure.get(), A, C, false},
        {"the same object twice", measure.get(), A, A, false},
        {"a parent without engine object", withBare.get(), A, KRGObject(), false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(k.item->IsBetween(k.x, k.y), k.between);
        EXPECT_EQ(k.item->IsBetween(k.y, k.x), k.between);
    }
    EXPECT_EQ(measure->GetParentEngineObject(1), B);
    EXPECT_FALSE(measure->GetParentEngineObject(2));
}

TEST_F(Distance, AConstraintBetweenTwoLinesIsNotValuedThoughItsKindIs)
{
    const auto p = PointItem(0, 5);
    const auto q = PointItem(3, 1);
    const auto first = SegmentItem(0, 0, 4, 0);
    const auto second = SegmentItem(0, 3, 4, 3);
    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> x, y;
        bool valued;
    };
    const Case cases[] = {
        {"two points", p, q, true},
        {"a point and a line", p, first, true},
        {"a line and a point", first, p, true},
        {"two lines", first, second, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const KRGObject edge(new SymDistance(c.x->GetEngineObject().Get(), c.y->GetEngineObject().Get(), Int(3), true));
        ktDistanceConstraint constraint(edge, c.x, c.y);
        EXPECT_EQ(constraint.GetConstraintKind(), ktConstraintKind::Valued);
        EXPECT_EQ(constraint.IsValuedConstraint(), c.valued);
        EXPECT_EQ(Text(ValueOf(constraint).currentValue), L"3");
    }
}

TEST_F(Distance, AConstraintKeepsItsValueAndRefusesObjectsOfAnotherType)
{
    const auto a = PointItem(0, 0);
    const auto b = PointItem(4, 0);
    const KRGObject edge(new SymDistance(a->GetEngineObject().Get(), b->GetEngineObject().Get(), Int(4), true));
    const ktValue given(SymExpression(Var(L"s")), 0);
    ktDistanceConstraint constraint(edge, a, b, given);
    EXPECT_EQ(Text(ValueOf(constraint).currentValue), L"s");
    EXPECT_EQ(ValueOf(constraint).status, ktResultStatus::Complete);
    EXPECT_EQ(constraint.GetValueText(), "s");

    const KRGObject radius(new SymRadius(a->GetEngineObject().Get(), Int(1)));
    for (const KRGObject& other : {KRGObject(), a->GetEngineObject(), radius})
    {
        SCOPED_TRACE(other ? other->type_code() : -1);
        EXPECT_FALSE(constraint.SetEngineObject(other));
        EXPECT_EQ(constraint.GetEngineObject(), edge);
        EXPECT_EQ(Text(constraint.GetEffectiveValue()), L"s");
    }
    // Setting its edge again takes the engine's value.
    EXPECT_TRUE(constraint.SetEngineObject(edge));
    EXPECT_EQ(Text(ValueOf(constraint).currentValue), L"4");

    // An object of another type put in its place (as a damaged file could) shows no value,
    // while the stored one stays.
    constraint.engineObject = radius;
    EXPECT_FALSE(ValueOf(constraint).currentValue.HasExpression());
    EXPECT_TRUE(constraint.GetValueText().empty());
    EXPECT_EQ(Text(constraint.value), L"4");
    EXPECT_TRUE(constraint.IsValuedConstraint());
}

TEST_F(Distance, CopyingDisplayPropertiesCopiesThePlacementOnlyBetweenTheSamePoints)
{
    const auto a = PointItem(0, 0);
    const auto b = PointItem(10, 0);
    const auto c = PointItem(0, 10);
    const auto source = Measure(a, b);
    source->SetPlacementMode(ktPlacementMode::ConstantDistance, false);
    source->DragAttachment(s_point(3, -4), 0);
    source->GetDisplayProperties().SetVisible(false);
    const s_point placed = source->GetAttachmentPoint(0);

    struct Case
    {
        const char* what;
        std::shared_ptr<ktDistanceMeasure> target;
        bool copiesPlacement;
    };
    const Case cases[] = {
        {"the same two points", Measure(a, b), true},
        {"other points", Measure(a, c), false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        k.target->SetPlacementMode(ktPlacementMode::ConstantDistance, false);
        const s_point before = k.target->GetAttachmentPoint(0);
        k.target->CopyDisplayPropertiesFrom(source);
        EXPECT_FALSE(k.target->GetDisplayProperties().GetVisible(DisplayKind::Calculation));
        const s_point after = k.target->GetAttachmentPoint(0);
        if (k.copiesPlacement)
            ExpectNear(after, placed.x.value, placed.y.value);
        else
            ExpectNear(after, before.x.value, before.y.value);
    }
}

TEST_F(Distance, TheClampAndGapReachTheTwoPointPlacementOnly)
{
    const auto measure = Measure(PointItem(0, 0), PointItem(1, 0));
    auto* placement = dynamic_cast<ktTwoPointAttachment*>(measure->GetBehavior().get());
    ASSERT_NE(placement, nullptr);
    measure->SetClampNormal(true);
    measure->SetClearanceGap(2.5);
    EXPECT_TRUE(placement->clampNormal);
    EXPECT_EQ(placement->gap.value, 2.5);

    // A pair the two-point family does not place has no placement to set.
    const auto unplaced = Measure(PointItem(0, 0), std::make_shared<ktCircle>());
    EXPECT_EQ(unplaced->GetBehavior(), nullptr);
    unplaced->SetClampNormal(true);
    unplaced->SetClearanceGap(1.0);
    ExpectNear(unplaced->GetEndLocation(0), 0, 0);
}

TEST_F(Distance, TheAnnotationHasTextButNoValueOrNumberFormat)
{
    const auto a = PointItem(0, 0);
    const auto b = PointItem(1, 0);
    ktDistanceAnnotation annotation(a, b, KRMUIObject(std::wstring(L"gap")));
    EXPECT_EQ(annotation.GetParent(1).lock(), b);
    EXPECT_EQ(annotation.GetText()->ToLinearText(), L"gap");
    EXPECT_EQ(ValueOf(annotation).status, ktResultStatus::None);
    ktPropertyMask added = 0, permitted = 0;
    annotation.GetApplicableProperties(added, permitted);
    EXPECT_EQ(added, DisplayFlag::HideSymbol);
    Measure(a, b)->GetApplicableProperties(added, permitted);
    EXPECT_EQ(added, DisplayFlag::HideSymbol | DisplayFlag::NumberFormatGroup);
}

TEST_F(Distance, TheExactDistanceComesFromTheFacadeThroughTheWorker)
{
    ControllableRefinement refine;
    refine.BlockAt(-1);
    Corvane facade;
    const auto a = std::make_shared<ktPoint>(facade.AddPoint(Real(1), Real(1), true));
    const auto b = std::make_shared<ktPoint>(facade.AddPoint(Real(4), Real(5), true));
    ASSERT_EQ(facade.ResolveConstraints(), 0);

    const auto measure = Measure(a, b, ktValueMode::Symbolic);
    ktValue exact;
    bool success = false;
    measure->ComputeExpression(exact, &facade, success);
    ASSERT_TRUE(success);
    EXPECT_NEAR(Number(exact), 5.0, 1e-9) << Text(exact);

    ASSERT_TRUE(measure->Evaluate(&facade));
    ASSERT_TRUE(handler->WaitForAnswers(1));
    EXPECT_EQ(ValueOf(*measure).status, ktResultStatus::Complete);
    EXPECT_EQ(Text(ValueOf(*measure).firstValue), Text(exact));
    EXPECT_EQ(measure->GetSymbolicResult(0).AsString(15), Text(ValueOf(*measure).currentValue));
}

}  // namespace file_ktDistanceTest
