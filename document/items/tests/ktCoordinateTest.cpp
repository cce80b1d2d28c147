// The coordinate items: the real coordinates of the parent point (and of a parent that is no
// point), the constraint's target point from the engine edge or from the user and its refusal
// of other objects, the point queries, the property masks, and the exact coordinates from the
// real facade through the measurement's worker.

#include "ValuedItemTesting.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_ktCoordinateTest {

using namespace algebra_building;

struct Coordinate : ValuedItems
{
    ktMeasurementArguments Arguments() { return ValuedItems::Arguments(L"P"); }
    std::shared_ptr<ktCoordinateMeasure> Measure(const std::weak_ptr<ktItem>& parent,
                                                 ktValueMode mode = ktValueMode::Real)
    {
        return std::make_shared<ktCoordinateMeasure>(Arguments(), std::initializer_list<std::weak_ptr<ktItem>>{parent},
                                                     mode);
    }
};

// The numbers of the two coordinates of a point value; (-1, -1) without a point.
std::pair<double, double> Coordinates(const ktValue& value)
{
    return TwoComponents(value, SymKind::Point);
}

std::wstring PointText(const SymScalar& x, const SymScalar& y)
{
    return SymExpression(SymPoint(x, y)).AsString(15);
}

TEST_F(Coordinate, TheRealValueIsThePositionOfThePointOrTheOrigin)
{
    auto point = PointItem(3, -2);
    auto segment = SegmentItem(1, 1, 4, 5);
    auto gone = PointItem(7, 7);
    struct Case
    {
        const char* what;
        std::weak_ptr<ktItem> parent;
        double x, y;
    };
    const Case cases[] = {
        {"a point", point, 3.0, -2.0},
        {"a parent that is no point", segment, 0.0, 0.0},
        {"a parent that is gone", gone, 0.0, 0.0},
        {"no parent", std::weak_ptr<ktItem>(), 0.0, 0.0},
    };
    gone.reset();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto measure = Measure(c.parent);
        const ktResult value = ValueOf(*measure);
        EXPECT_EQ(value.status, ktResultStatus::Complete);
        EXPECT_EQ(Coordinates(value.currentValue), std::make_pair(c.x, c.y));
        // The numeric value is no use for a point: it stays 0.
        EXPECT_EQ(measure->GetNumericValue(), KRReal(0.0));
        EXPECT_EQ(value.name.AsString(), measure->GetName().AsString());
        EXPECT_EQ(Coordinates(ktValue(measure->GetSymbolicResult(0), 0)), std::make_pair(c.x, c.y));
    }
    // The point moves; the label's value follows it.
    const auto measure = Measure(point);
    MovePointItem(*point, -1, 4);
    EXPECT_EQ(Coordinates(ValueOf(*measure).currentValue), std::make_pair(-1.0, 4.0));
    ExpectNear(measure->GetAttachmentPoint(0), -1, 4);
}

TEST_F(Coordinate, AConstraintTakesTheEdgesPointUnlessGivenOneAndRefusesOtherObjects)
{
    auto point = PointItem(1, 2);
    const KRGObject enginePoint = point->GetEngineObject();
    const KRGObject edge(new SymCoordinates(enginePoint.Get(), SymVector(Int(1), Var(L"a"))));

    ktCoordinateConstraint fromEngine(edge, point);
    EXPECT_EQ(fromEngine.GetEngineObject(), edge);
    EXPECT_EQ(Text(ValueOf(fromEngine).currentValue), PointText(Int(1), Var(L"a")));
    EXPECT_EQ(fromEngine.GetValueText(), PointText(Int(1), Var(L"a")));
    EXPECT_EQ(ValueOf(fromEngine).status, ktResultStatus::Complete);
    EXPECT_EQ(fromEngine.GetConstraintKind(), ktConstraintKind::Valued);

    const ktValue given(SymExpression(SymPoint(Int(4), Int(5))), 0);
    ktCoordinateConstraint withValue(edge, point, given);
    EXPECT_EQ(withValue.GetEngineObject(), edge);
    EXPECT_EQ(Text(ValueOf(withValue).currentValue), PointText(Int(4), Int(5)));

    // Handles from a file or an edit: one of another type is refused with false, and the
    // constraint keeps its edge and value (the document files the item by the answer).
    const KRGObject other = MakePoint(4, 4);
    const KRGObject others[] = {KRGObject(), enginePoint,
                                KRGObject(new SymDistance(enginePoint.Get(), other.Get(), Int(3), true)),
                                KRGObject(new gcoordinates(enginePoint.Get(), KRReal(1.0), KRReal(2.0)))};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(fromEngine.SetEngineObject(others[i]));
        EXPECT_EQ(fromEngine.GetEngineObject(), edge);
        EXPECT_EQ(Text(ValueOf(fromEngine).currentValue), PointText(Int(1), Var(L"a")));
    }
    // A numeric edge of the type is taken; it carries no target point, so the value stays.
    EXPECT_TRUE(fromEngine.SetEngineObject(others[3]));
    EXPECT_EQ(fromEngine.GetEngineObject(), others[3]);
    EXPECT_EQ(Text(ValueOf(fromEngine).currentValue), PointText(Int(1), Var(L"a")));

    ktCoordinateConstraint refused(enginePoint, point);
    EXPECT_FALSE(refused.GetEngineObject());
    EXPECT_FALSE(ValueOf(refused).currentValue.HasExpression());
}

TEST_F(Coordinate, ThePointQueriesNameTheParentPoint)
{
    auto point = PointItem(0, 0);
    auto segment = SegmentItem(0, 0, 1, 0);
    point->displayProperties.SetPointSize(5);
    ktCoordinateAnnotation onPoint(point, KRMUIObject());
    ktCoordinateAnnotation onSegment(segment, KRMUIObject());
    ktCoordinateAnnotation orphan;

    EXPECT_EQ(onPoint.GetPointItem(), point);
    EXPECT_TRUE(onPoint.IsOnPoint(point->GetEngineObject()));
    EXPECT_FALSE(onPoint.IsOnPoint(segment->GetEngineObject()));
    EXPECT_EQ(onPoint.GetPointSize(), KRReal(5.0));
    EXPECT_EQ(onPoint.GetFirstParentEngineObject(), point->GetEngineObject());

    EXPECT_EQ(onSegment.GetPointItem(), nullptr);
    EXPECT_FALSE(onSegment.IsOnPoint(segment->GetEngineObject()));
    EXPECT_EQ(onSegment.GetPointSize(), KRReal(0.0));
    EXPECT_EQ(orphan.GetPointItem(), nullptr);
    EXPECT_EQ(orphan.GetPointSize(), KRReal(0.0));
    EXPECT_FALSE(orphan.GetFirstParentEngineObject());
}

TEST_F(Coordinate, TheAnnotationOffersNeitherTheNumberFormatNorTheLineProperties)
{
    auto point = PointItem(0, 0);
    ktCoordinateAnnotation annotation(point, KRMUIObject(std::wstring(L"P")));
    EXPECT_EQ(annotation.GetLabelText(), "P");
    EXPECT_EQ(ValueOf(annotation).status, ktResultStatus::None);
    EXPECT_EQ(annotation.GetSymbolicResultCount(), 0);

    ktPropertyMask added = 0, permitted = 0;
    annotation.GetApplicableProperties(added, permitted);
    EXPECT_EQ(added & DisplayFlag::NumberFormatGroup, 0u);
    EXPECT_EQ(permitted & DisplayFlag::LineGroup, 0u);

    const auto measure = Measure(point);
    measure->GetApplicableProperties(added, permitted);
    EXPECT_EQ(added & DisplayFlag::NumberFormatGroup, DisplayFlag::NumberFormatGroup);
    EXPECT_EQ(permitted & DisplayFlag::LineGroup, 0u);
    EXPECT_EQ(measure->GetSymbolicResultCount(), 1);
}

// The real facade measures the point; the measurement's worker refines the answer.
TEST_F(Coordinate, TheExactCoordinatesComeFromTheFacadeThroughTheWorker)
{
    ControllableRefinement refine;
    refine.BlockAt(-1);
    Corvane facade;
    const KRGObject enginePoint = facade.AddPoint(Real(2), Real(-3), true);
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    auto point = std::make_shared<ktPoint>(enginePoint);

    const auto measure = Measure(point, ktValueMode::Symbolic);
    ktValue exact;
    bool success = false;
    measure->ComputeExpression(exact, &facade, success);
    ASSERT_TRUE(success);
    EXPECT_EQ(Coordinates(exact), std::make_pair(2.0, -3.0)) << Text(exact);

    ASSERT_TRUE(measure->Evaluate(&facade));
    ASSERT_TRUE(handler->WaitForAnswers(1));
    EXPECT_EQ(ValueOf(*measure).status, ktResultStatus::Complete);
    EXPECT_EQ(Text(ValueOf(*measure).firstValue), Text(exact));

    // Without its point, or without an engine, there is nothing to measure.
    measure->ComputeExpression(exact, nullptr, success);
    EXPECT_FALSE(success);
    EXPECT_FALSE(exact.HasExpression());
    point.reset();
    measure->ComputeExpression(exact, &facade, success);
    EXPECT_FALSE(success);
}

}  // namespace file_ktCoordinateTest
