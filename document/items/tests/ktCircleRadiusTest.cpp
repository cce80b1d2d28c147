// The circle-radius items: their ends and numeric radius on the circle item, the
// constraint's value from the engine edge or from the user, the exact radius from the real
// facade through the measurement's worker, and the answers each kind gives.

#include "ValuedItemTesting.h"
#include "engine/facade/Corvane.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_ktCircleRadiusTest {

using namespace algebra_building;

struct CircleRadius : ValuedItems
{
    ktMeasurementArguments Arguments() { return ValuedItems::Arguments(L"r"); }
    // The engine circle keeps its two points.
    static std::shared_ptr<ktCircle> CircleItem(double cx, double cy, double px, double py)
    {
        return std::make_shared<ktCircle>(Known(KRGObject(new gcircle(MakePoint(cx, cy).Get(), MakePoint(px, py).Get()))));
    }
};

TEST_F(CircleRadius, TheNumericRadiusRunsFromTheCentreToTheRadiusPoint)
{
    auto circle = CircleItem(1, 1, 4, 5);
    auto point = PointItem(2, 2);
    auto bare = std::make_shared<ktCircle>();
    auto onPoint = std::make_shared<ktCircle>(MakePoint(3, 3));
    auto gone = CircleItem(1, 1, 4, 5);
    struct Case
    {
        const char* what;
        std::weak_ptr<ktItem> parent;
        double radius;
    };
    const Case cases[] = {
        {"a circle", circle, 5.0},
        {"a circle without engine object", bare, 0.0},
        {"a circle whose engine object keeps no centre or rim point", onPoint, 0.0},
        {"a parent that is no circle", point, 0.0},
        {"a parent that is gone", gone, 0.0},
    };
    gone.reset();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktCircleRadiusMeasure measure(Arguments(), {c.parent}, ktValueMode::Real);
        ASSERT_NE(measure.GetCenterRadiusAttachment(), nullptr);
        EXPECT_DOUBLE_EQ(measure.GetNumericValue().value, c.radius);
        const ktResult value = ValueOf(measure);
        EXPECT_EQ(value.status, ktResultStatus::Complete);
        EXPECT_EQ(Number(value.currentValue), c.radius);
    }
    ktCircleRadiusMeasure measure(Arguments(), {circle}, ktValueMode::Real);
    ExpectNear(measure.GetEndLocation(0), 1, 1);
    ExpectNear(measure.GetEndLocation(1), 4, 5);
    ExpectNear(measure.GetEndLocation(2), 0, 0);
    // A label placed by another strategy has no radius line.
    measure.SetBehavior(nullptr);
    EXPECT_EQ(measure.GetCenterRadiusAttachment(), nullptr);
    ExpectNear(measure.GetEndLocation(1), 0, 0);
}

TEST_F(CircleRadius, AConstraintTakesTheEngineValueUnlessGivenOneAndRefusesOtherObjects)
{
    const KRGObject centre = MakePoint(0, 0), rim = MakePoint(3, 0);
    const KRGObject engineCircle = Known(KRGObject(new gcircle(centre.Get(), rim.Get())));
    auto circle = std::make_shared<ktCircle>(engineCircle);
    const KRGObject edge(new SymRadius(engineCircle.Get(), Int(3)));

    ktCircleRadiusConstraint fromEngine(edge, circle);
    EXPECT_EQ(fromEngine.GetEngineObject(), edge);
    EXPECT_EQ(Text(ValueOf(fromEngine).currentValue), L"3");
    EXPECT_EQ(ValueOf(fromEngine).status, ktResultStatus::Complete);
    EXPECT_EQ(fromEngine.GetValueText(), "3");
    EXPECT_EQ(fromEngine.GetConstraintKind(), ktConstraintKind::Valued);
    EXPECT_TRUE(fromEngine.IsValuedConstraint());

    ktCircleRadiusConstraint given(edge, circle, ktValue(SymExpression(Var(L"a") * Int(2)), 0));
    EXPECT_EQ(given.GetEngineObject(), edge);
    EXPECT_EQ(Text(ValueOf(given).currentValue), Text(ktValue(SymExpression(Var(L"a") * Int(2)), 0)));

    // Handles from a file or an edit: one of another type is refused, and the constraint
    // keeps its edge and value.
    const KRGObject others[] = {KRGObject(), centre, engineCircle,
                                KRGObject(new SymDistance(centre.Get(), rim.Get(), Int(3), true))};
    for (const KRGObject& other : others)
    {
        SCOPED_TRACE(other ? other->type_code() : -1);
        EXPECT_FALSE(fromEngine.SetEngineObject(other));
        EXPECT_EQ(fromEngine.GetEngineObject(), edge);
        EXPECT_EQ(Text(ValueOf(fromEngine).currentValue), L"3");
    }
    ktCircleRadiusConstraint refused(centre, circle);
    EXPECT_FALSE(refused.GetEngineObject());
    EXPECT_EQ(ValueOf(refused).currentValue.HasExpression(), false);

    // The unlocked mark and the selection live on the constraint and its edge.
    fromEngine.SetConstraintFlag(true);
    EXPECT_TRUE(fromEngine.GetConstraintFlag());
    fromEngine.SetSelected(true);
    EXPECT_TRUE(edge.IsSelected());
}

TEST_F(CircleRadius, TheSecondResultOfEveryKindIsEmpty)
{
    auto circle = CircleItem(0, 0, 2, 0);
    const KRGObject edge(new SymRadius(circle->GetEngineObject().Get(), Int(2)));
    ktCircleRadiusMeasure measure(Arguments(), {circle}, ktValueMode::Real);
    ktCircleRadiusConstraint constraint(edge, circle);
    ktCircleRadiusAnnotation annotation(circle, KRMUIObject());
    const std::pair<const char*, ktCircleRadius*> items[] = {
        {"measure", &measure}, {"constraint", &constraint}, {"annotation", &annotation}};
    for (const auto& [what, item] : items)
    {
        SCOPED_TRACE(what);
        EXPECT_TRUE(item->GetSymbolicResult(1).IsEmpty());
        EXPECT_TRUE(item->GetSymbolicResult(-1).IsEmpty());
        ktResult second;
        item->GetResult(second, 1);
        EXPECT_EQ(second.status, ktResultStatus::None);
        EXPECT_FALSE(second.currentValue.HasExpression());
    }
    EXPECT_EQ(measure.GetSymbolicResult(0).AsString(15), L"2");
    EXPECT_EQ(constraint.GetSymbolicResult(0).AsString(15), L"2");
    ktResult first;
    measure.GetResult(first, 0);
    EXPECT_EQ(Text(first.currentValue), L"2");
}

TEST_F(CircleRadius, TheAnnotationShowsItsTextAndOffersNoNumberFormat)
{
    auto circle = CircleItem(0, 0, 2, 0);
    ktCircleRadiusAnnotation annotation(circle, KRMUIObject(std::wstring(L"radius")));
    EXPECT_EQ(annotation.GetLabelText(), "radius");
    EXPECT_EQ(annotation.GetParent(0).lock(), circle);
    EXPECT_EQ(ValueOf(annotation).status, ktResultStatus::None);
    annotation.SetText(KRMUIObject());
    EXPECT_EQ(annotation.GetLabelText(), "");
    annotation.SetSelected(true);
    EXPECT_TRUE(annotation.IsSelected());

    ktCircleRadiusMeasure measure(Arguments(), {circle}, ktValueMode::Symbolic);
    ktPropertyMask added = 0, permitted = 0;
    measure.GetApplicableProperties(added, permitted);
    EXPECT_EQ(added, DisplayFlag::HideSymbol | DisplayFlag::DecimalDigits | DisplayFlag::PrecisionType);
    annotation.GetApplicableProperties(added, permitted);
    EXPECT_EQ(added, DisplayFlag::HideSymbol);
    EXPECT_EQ(measure.GetValueMode(), ktValueMode::Symbolic);
    EXPECT_EQ(annotation.GetValueMode(), ktValueMode::Symbolic);
}

// The real facade measures the circle; the measurement's worker refines the answer.
TEST_F(CircleRadius, TheExactRadiusComesFromTheFacadeThroughTheWorker)
{
    ControllableRefinement refine;
    refine.BlockAt(-1);
    Corvane facade;
    const KRGObject centre = facade.AddPoint(Real(0), Real(0), true);
    const KRGObject rim = facade.AddPoint(Real(3), Real(4), true);
    const KRGObject engineCircle = facade.AddCircle(centre, rim, true);
    ASSERT_TRUE(engineCircle);
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    auto circle = std::make_shared<ktCircle>(engineCircle);

    ktCircleRadiusMeasure measure(Arguments(), {circle}, ktValueMode::Symbolic);
    ktValue exact;
    bool success = false;
    measure.ComputeExpression(exact, &facade, success);
    ASSERT_TRUE(success);
    EXPECT_NEAR(Number(exact), 5.0, 1e-9) << Text(exact);

    ASSERT_TRUE(measure.Evaluate(&facade));
    ASSERT_TRUE(handler->WaitForAnswers(1));
    EXPECT_EQ(ValueOf(measure).status, ktResultStatus::Complete);
    EXPECT_EQ(Text(ValueOf(measure).firstValue), Text(exact));

    // Without its circle, or without an engine, there is nothing to measure.
    ktCircleRadiusMeasure orphan(Arguments(), {std::weak_ptr<ktItem>()}, ktValueMode::Symbolic);
    orphan.ComputeExpression(exact, &facade, success);
    EXPECT_FALSE(success);
    EXPECT_FALSE(exact.HasExpression());
    measure.ComputeExpression(exact, nullptr, success);
    EXPECT_FALSE(success);
    circle.reset();
    measure.ComputeExpression(exact, &facade, success);
    EXPECT_FALSE(success);
}

}  // namespace file_ktCircleRadiusTest
