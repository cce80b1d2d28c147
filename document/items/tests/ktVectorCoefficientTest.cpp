// The vector-coefficient items: the real components of the parent vector (and of a parent
// that is no vector), the exact components from the real facade in both value modes, the
// constraint's vector from the edge or the user and its refusal of other objects, the
// annotation without value, the vector queries and the property masks.

#include "ValuedItemTesting.h"
#include "document/items/ktAngleAttachment.h"
#include "document/items/ktVectorCoefficient.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_ktVectorCoefficientTest {

using namespace algebra_building;

// A vector item on its own engine vector between two engine points.
std::shared_ptr<ktVector> VectorItem(double x1, double y1, double x2, double y2)
{
    return std::make_shared<ktVector>(MakeVector(MakePoint(x1, y1), MakePoint(x2, y2)));
}

// The numbers of a two-component value that is a vector; (-1, -1) otherwise.
std::pair<double, double> Components(const ktValue& value)
{
    return TwoComponents(value, SymKind::Vector);
}

std::wstring VectorText(const SymScalar& x, const SymScalar& y)
{
    return SymExpression(SymVector(x, y)).AsString(15);
}

struct Coefficients : ValuedItems
{
    std::shared_ptr<ktVectorCoefficientMeasure> Measure(const std::weak_ptr<ktItem>& vector,
                                                        ktValueMode mode = ktValueMode::Real)
    {
        return std::make_shared<ktVectorCoefficientMeasure>(Arguments(L"V"), vector, mode);
    }
};

TEST_F(Coefficients, TheRealValueIsTheHeadMinusTheTailOrZero)
{
    auto vector = VectorItem(1, 2, 4, 6);
    auto segment = SegmentItem(1, 1, 4, 5);
    auto gone = VectorItem(0, 0, 1, 1);
    struct Case
    {
        const char* what;
        std::weak_ptr<ktItem> parent;
        double x, y;
    };
    const Case cases[] = {
        {"the vector (1, 2)->(4, 6)", vector, 3.0, 4.0},
        {"a parent that is no vector", segment, 0.0, 0.0},
        {"a parent that is gone", gone, 0.0, 0.0},
        {"no parent", std::weak_ptr<ktItem>(), 0.0, 0.0},
    };
    gone.reset();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto measure = Measure(c.parent);
        ktResult result;
        measure->GetResult(result, 0);
        EXPECT_EQ(result.status, ktResultStatus::Complete);
        EXPECT_EQ(Components(result.currentValue), std::make_pair(c.x, c.y));
        EXPECT_EQ(result.name.AsString(), measure->GetName().AsString());
        ktResult coefficient;
        measure->GetCoefficientResult(coefficient);
        EXPECT_EQ(Components(coefficient.currentValue), std::make_pair(c.x, c.y));
        EXPECT_EQ(Components(ktValue(measure->GetSymbolicResult(0), 0)), std::make_pair(c.x, c.y));
        // Only index 0 (or below) has a result.
        measure->GetResult(result, 1);
        EXPECT_EQ(result.status, ktResultStatus::None);
        EXPECT_FALSE(result.currentValue.HasExpression());
        EXPECT_FALSE(measure->IsPending());
    }
}

TEST_F(Coefficients, TheExactComponentsComeFromTheFacadeInBothModes)
{
    ControllableRefinement refine;
    refine.BlockAt(-1);
    Corvane facade;
    const KRGObject tail = facade.AddPoint(Real(1), Real(2), true);
    const KRGObject head = facade.AddPoint(Real(4), Real(6), true);
    const KRGObject engineVector = facade.AddVector(tail, head, true);
    ASSERT_TRUE(engineVector);
    ASSERT_EQ(facade.ResolveConstraints(), 0);
    auto vector = std::make_shared<ktVector>(engineVector);

    const auto symbolic = Measure(vector, ktValueMode::Symbolic);
    ktValue exact;
    bool success = false;
    symbolic->ComputeExpression(exact, &facade, success);
    ASSERT_TRUE(success);
    EXPECT_NEAR(Components(exact).first, 3.0, 1e-12) << Text(exact);
    EXPECT_NEAR(Components(exact).second, 4.0, 1e-12);
    EXPECT_TRUE(symbolic->IsPending());
    ASSERT_TRUE(symbolic->Evaluate(&facade));
    ASSERT_TRUE(handler->WaitForAnswers(1));
    EXPECT_EQ(ValueOf(*symbolic).status, ktResultStatus::Complete);
    EXPECT_EQ(Text(ValueOf(*symbolic).firstValue), Text(exact));

    // Real mode: the number at once; asked to compute now, the exact expression as a
    // complete result under the measure's name.
    const auto real = Measure(vector, ktValueMode::Real);
    ktResult now;
    real->GetExactResult(now, &facade, nullptr, true);
    EXPECT_EQ(now.status, ktResultStatus::Complete);
    EXPECT_EQ(Text(now.currentValue), Text(exact));
    EXPECT_EQ(now.name.AsString(), real->GetName().AsString());
    real->GetExactResult(now, &facade, nullptr, false);
    EXPECT_EQ(Components(now.currentValue), std::make_pair(3.0, 4.0));
    EXPECT_FALSE(real->IsPending());

    // Without an engine, or with a parent that is no engine vector, nothing is measured.
    symbolic->ComputeExpression(exact, nullptr, success);
    EXPECT_FALSE(success);
    auto point = std::make_shared<ktPoint>(tail);
    Measure(point, ktValueMode::Symbolic)->ComputeExpression(exact, &facade, success);
    EXPECT_FALSE(success);
    EXPECT_FALSE(exact.HasExpression());
}

TEST_F(Coefficients, AConstraintTakesTheEdgesVectorUnlessGivenOneAndRefusesOtherObjects)
{
    auto vector = VectorItem(0, 0, 2, 1);
    const KRGObject engineVector = vector->GetEngineObject();
    const KRGObject a = MakePoint(0, 0), b = MakePoint(2, 1);
    const KRGObject edge(new SymVectorDifference(a.Get(), b.Get(), SymVector(Int(2), Var(L"k"))));

    ktVectorCoefficientConstraint fromEngine(edge, vector);
    EXPECT_EQ(fromEngine.GetEngineObject(), edge);
    EXPECT_EQ(Text(ValueOf(fromEngine).currentValue), VectorText(Int(2), Var(L"k")));
    EXPECT_EQ(fromEngine.GetValueText(), VectorText(Int(2), Var(L"k")));
    EXPECT_EQ(ValueOf(fromEngine).status, ktResultStatus::Complete);
    ktResult coefficient;
    fromEngine.GetCoefficientResult(coefficient);
    EXPECT_EQ(Text(coefficient.currentValue), VectorText(Int(2), Var(L"k")));
    EXPECT_EQ(fromEngine.GetConstraintKind(), ktConstraintKind::Valued);
    EXPECT_EQ(fromEngine.GetSymbolicResultCount(), 1);
    EXPECT_FALSE(fromEngine.GetConstraintFlag());
    fromEngine.SetConstraintFlag(true);
    EXPECT_TRUE(fromEngine.GetConstraintFlag());

    const ktValue given(SymExpression(SymVector(Int(5), Int(6))), 0);
    ktVectorCoefficientConstraint withValue(edge, vector, given);
    EXPECT_EQ(Text(ValueOf(withValue).currentValue), VectorText(Int(5), Int(6)));

    // Handles of another type are refused with false (the document files the item by the
    // answer), and the constraint keeps its edge and value.
    const KRGObject others[] = {KRGObject(), engineVector,
                                KRGObject(new SymCoordinates(a.Get(), SymVector(Int(1), Int(1)))),
                                KRGObject(new SymDistance(a.Get(), b.Get(), Int(3), true))};
    for (std::size_t i = 0; i < std::size(others); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(fromEngine.SetEngineObject(others[i]));
        EXPECT_EQ(fromEngine.GetEngineObject(), edge);
        EXPECT_EQ(Text(ValueOf(fromEngine).currentValue), VectorText(Int(2), Var(L"k")));
    }
    // A numeric edge of the type is taken; it carries no vector, so the value stays.
    const KRGObject numeric(new gvector_difference(a.Get(), b.Get(), KRReal(1.0), KRReal(2.0)));
    EXPECT_TRUE(fromEngine.SetEngineObject(numeric));
    EXPECT_EQ(fromEngine.GetEngineObject(), numeric);
    EXPECT_EQ(Text(ValueOf(fromEngine).currentValue), VectorText(Int(2), Var(L"k")));

    ktVectorCoefficientConstraint refused(engineVector, vector);
    EXPECT_FALSE(refused.GetEngineObject());
    EXPECT_FALSE(ValueOf(refused).currentValue.HasExpression());
}

TEST_F(Coefficients, TheAnnotationHasNoValueAndOffersNeitherTheNumberFormatNorTheLineProperties)
{
    auto vector = VectorItem(0, 0, 1, 0);
    ktVectorCoefficientAnnotation annotation(vector, KRMUIObject(std::wstring(L"v")));
    EXPECT_EQ(ValueOf(annotation).status, ktResultStatus::None);
    EXPECT_FALSE(ValueOf(annotation).currentValue.HasExpression());
    EXPECT_EQ(annotation.GetSymbolicResultCount(), 0);
    EXPECT_TRUE(annotation.GetSymbolicResult(0).IsEmpty());
    EXPECT_EQ(annotation.GetValueText(), wxString());
    EXPECT_FALSE(annotation.GetEngineObject());
    EXPECT_TRUE(annotation.GetText());

    ktPropertyMask added = 0, permitted = 0;
    annotation.GetApplicableProperties(added, permitted);
    EXPECT_EQ(added & DisplayFlag::NumberFormatGroup, 0u);
    EXPECT_EQ(permitted & DisplayFlag::LineGroup, 0u);

    const auto measure = Measure(vector);
    measure->GetApplicableProperties(added, permitted);
    EXPECT_EQ(added & DisplayFlag::NumberFormatGroup, DisplayFlag::NumberFormatGroup);
    EXPECT_EQ(permitted & DisplayFlag::LineGroup, 0u);
    EXPECT_EQ(measure->GetSymbolicResultCount(), 1);
    EXPECT_FALSE(measure->IsMarkedMeasure());
}

TEST_F(Coefficients, TheVectorQueriesNameTheParentVector)
{
    auto vector = VectorItem(0, 0, 1, 0);
    auto segment = SegmentItem(0, 0, 1, 0);
    ktVectorCoefficientAnnotation onVector(vector, KRMUIObject());
    ktVectorCoefficientAnnotation onSegment(segment, KRMUIObject());
    ktVectorCoefficientAnnotation orphan;

    EXPECT_EQ(onVector.GetVector(), vector);
    EXPECT_EQ(onVector.GetVectorObject(), vector->GetEngineObject());
    EXPECT_TRUE(onVector.IsOnVector(vector->GetEngineObject()));
    EXPECT_FALSE(onVector.IsOnVector(segment->GetEngineObject()));
    EXPECT_FALSE(onVector.IsOnVector(KRGObject()));
    // The label rides on an arc at the vector.
    EXPECT_TRUE(dynamic_cast<ktLineAngleAttachment*>(onVector.GetBehavior().get()));

    EXPECT_EQ(onSegment.GetVector(), nullptr);
    EXPECT_FALSE(onSegment.IsOnVector(segment->GetEngineObject()));
    EXPECT_EQ(orphan.GetVector(), nullptr);
    EXPECT_FALSE(orphan.GetVectorObject());
}

TEST_F(Coefficients, SelectionIsTheItemsOwnExceptForTheConstraintsEdge)
{
    auto vector = VectorItem(0, 0, 1, 0);
    const auto measure = Measure(vector);
    measure->SetSelected(true);
    EXPECT_TRUE(measure->IsSelected());
    EXPECT_FALSE(vector->IsSelected());

    const KRGObject edge(new SymVectorDifference(MakePoint(0, 0).Get(), MakePoint(1, 0).Get(),
                                                 SymVector(Int(1), Int(0))));
    ktVectorCoefficientConstraint constraint(edge, vector);
    constraint.SetSelected(true);
    EXPECT_TRUE(edge.IsSelected());
    EXPECT_TRUE(constraint.IsSelected());
}

}  // namespace file_ktVectorCoefficientTest
