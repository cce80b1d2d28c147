// Typed values reaching valued items on a real document: one named step when the value's text
// changed and none when it did not, the figure solved to the new value (worked out here from
// the points), values that use result names refused, counts and shapes checked, the angle's
// sides, the degree variable's range, outputs renamed with the expressions that use them, and
// the results collected by name.

#include "EditingTesting.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/items/ktAngle.h"
#include "document/items/ktCircle.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktExpression.h"
#include "document/items/ktFunction.h"
#include "document/items/ktFunctionEquation.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktTransform.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocVisitors.h"
#include "document/model/ktVariableContainer.h"
#include "document/testing/DisplayDoubles.h"
#include "engine/core/Builders.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/SymExpression.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GraphFlags.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace file_ktDocSetItemValuesTest {

using algebra_building::Int;
using algebra_building::Real;
using algebra_building::Var;

constexpr double kPi = std::numbers::pi;

ktValue Scalar(const SymScalar& value)
{
    return ktValue(SymExpression(value), 0);
}
ktValue Scalar(double value)
{
    return Scalar(Real(value));
}
ktValue Text(const wchar_t* text)
{
    return ktValue(std::wstring(text), 0);
}
ktValue PointValue(double x, double y)
{
    return ktValue(SymExpression(SymPoint(Real(x), Real(y))), 0);
}
ktValue VectorValue(double x, double y)
{
    return ktValue(SymExpression(SymVector(Real(x), Real(y))), 0);
}
vnAngleQuadrant Quadrant(int index)
{
    vnAngleQuadrant quadrant;
    quadrant.firstForward = (index & 1) != 0;
    quadrant.secondForward = (index & 2) != 0;
    return quadrant;
}
s_point At(const std::shared_ptr<ktItem>& item)
{
    return item->GetEngineObject().GetPoint();
}
double Distance(const s_point& p, const s_point& q)
{
    return std::hypot(p.x.value - q.x.value, p.y.value - q.y.value);
}
double NumberOf(const SymExpression& expression)
{
    return expression.IsEmpty() ? std::nan("") : expression.Object()->AsScalar().CachedValue().value;
}
std::wstring NameOf(const std::shared_ptr<ktItem>& item)
{
    const auto* result = dynamic_cast<const ktItemSymbolicResult*>(item.get());
    return result ? result->GetNameString().ToStdWstring() : std::wstring();
}

// Points A (0, 0), B (4, 0), C (0, 3) with the segments AB and AC, the vector from T (1, 2) to
// H (4, 6), the circle about A through R (1, 0), and the N-gon of 5 sides about K (10, 0)
// through L (11, 0), all solved.
struct Figure
{
    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b, c, ab, ac, tail, head, vector, rim, circle, centre, corner, ngon;

    std::shared_ptr<ktItem> Point(double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)).lock(); }

    explicit Figure(ktDoc* on) : document(on)
    {
        a = Point(0, 0);
        b = Point(4, 0);
        c = Point(0, 3);
        ab = document->AddLineSegment(a, b).lock();
        ac = document->AddLineSegment(a, c).lock();
        tail = Point(1, 2);
        head = Point(4, 6);
        vector = document->AddVector(tail, head).lock();
        rim = Point(1, 0);
        std::weak_ptr<ktItem> added;
        document->AddItem(added, std::make_shared<ktCircle>(document->GetEngine()->AddCircle(
                                     a->GetEngineObject(), rim->GetEngineObject(), true)));
        circle = added.lock();
        centre = Point(10, 0);
        corner = Point(11, 0);
        ngon = document->AddNgon(centre, corner, 5).lock();
        document->ResolveConstraints();
    }
};

using Make = std::function<std::shared_ptr<ktItem>(Figure&)>;

struct ValueCase
{
    const char* what;
    const char* undoName;
    Make make;
    // The value shown now, typed again.
    ktValue same;
    ktValue changed;
    // The solved figure holds the new value.
    std::function<void(Figure&, const std::shared_ptr<ktItem>&)> holds;
};

std::vector<ValueCase> ValueCases()
{
    return {
        {"distance", "Set Distance Constraint Value",
         [](Figure& f) { return f.document->AddDistanceConstraint(f.a, f.b, Scalar(Int(4))).lock(); }, Text(L"4"),
         Text(L"3"), [](Figure& f, const auto&) { EXPECT_NEAR(Distance(At(f.a), At(f.b)), 3, 1e-9); }},
        {"circle radius", "Set Circle Radius Constraint Value",
         [](Figure& f) { return f.document->AddCircleRadiusConstraint(f.circle, Scalar(Int(1))).lock(); },
         Text(L"1"), Text(L"5/2"),
         [](Figure& f, const auto&) { EXPECT_NEAR(Distance(At(f.a), At(f.rim)), 2.5, 1e-9); }},
        {"coordinates", "Set Coordinate Constraint Value",
         [](Figure& f) {
             return f.document->AddCoordinateConstraint(f.c, ktValue(SymExpression(SymPoint(Int(0), Int(3))), 0))
                 .lock();
         },
         ktValue(SymExpression(SymPoint(Int(0), Int(3))), 0), ktValue(SymExpression(SymPoint(Int(2), Int(5))), 0),
         [](Figure& f, const auto&) {
             EXPECT_NEAR(At(f.c).x.value, 2, 1e-9);
             EXPECT_NEAR(At(f.c).y.value, 5, 1e-9);
         }},
        {"coefficients", "Set Coefficient Value",
         [](Figure& f) {
             return f.document
                 ->AddCoefficientConstraint(f.vector, ktValue(SymExpression(SymVector(Int(3), Int(4))), 0))
                 .lock();
         },
         ktValue(SymExpression(SymVector(Int(3), Int(4))), 0), ktValue(SymExpression(SymVector(Int(-2), Int(1))), 0),
         [](Figure& f, const auto&) {
             EXPECT_NEAR(At(f.head).x.value - At(f.tail).x.value, -2, 1e-9);
             EXPECT_NEAR(At(f.head).y.value - At(f.tail).y.value, 1, 1e-9);
         }},
        {"direction", "Set Direction Constraint Value",
         [](Figure& f) {
             return f.document->AddDirectionConstraint(f.ab, ktDirectionKind::Direction, Scalar(Int(0))).lock();
         },
         Text(L"0"), Scalar(Pi() / Int(4)),
         [](Figure& f, const auto&) {
             // The line AB runs at 45 degrees, either way along it.
             const double angle = std::atan2(At(f.b).y.value - At(f.a).y.value, At(f.b).x.value - At(f.a).x.value);
             EXPECT_NEAR(std::sin(2 * (angle - kPi / 4)), 0, 1e-9);
         }},
        {"angle", "Set Angle Constraint Value",
         [](Figure& f) {
             return f.document->AddAngleConstraint(Quadrant(3), f.ab, f.ac, Scalar(Pi() / Int(2))).lock();
         },
         Scalar(Pi() / Int(2)), Scalar(Pi() / Int(3)),
         [](Figure& f, const auto&) {
             // 60 degrees or its supplement between AB and AC.
             const s_point a = At(f.a), b = At(f.b), c = At(f.c);
             const double cosine = ((b.x.value - a.x.value) * (c.x.value - a.x.value) +
                                    (b.y.value - a.y.value) * (c.y.value - a.y.value)) /
                                   (Distance(a, b) * Distance(a, c));
             EXPECT_NEAR(std::abs(cosine), 0.5, 1e-9);
         }},
        {"N-gon", "Set N-gon Value", [](Figure& f) { return f.ngon; }, Text(L"5"), Text(L"6"),
         [](Figure& f, const std::shared_ptr<ktItem>& item) {
             const auto* ngon = dynamic_cast<const ktNgon*>(item.get());
             ASSERT_NE(ngon, nullptr);
             EXPECT_EQ(ngon->GetCountValue().value, 6);
             // A new count keeps the centre and the first corner where they were.
             EXPECT_NEAR(Distance(At(f.centre), s_point(10.0, 0.0)), 0, 1e-9);
             EXPECT_NEAR(Distance(At(f.corner), s_point(11.0, 0.0)), 0, 1e-9);
         }},
    };
}

class ItemValueEdits : public EditingFramework
{
};

TEST_F(ItemValueEdits, AValueThatReadsTheSameRecordsNothingAndANewOneIsOneNamedStep)
{
    for (const ValueCase& c : ValueCases())
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const std::shared_ptr<ktItem> item = c.make(figure);
        ASSERT_NE(item, nullptr);
        document->ResolveConstraints();
        const std::size_t steps = StepCount(document);

        EXPECT_TRUE(document->SetItemValue(item, c.same, -1, false));
        EXPECT_EQ(StepCount(document), steps);

        EXPECT_TRUE(document->SetItemValue(item, c.changed, -1, false));
        EXPECT_EQ(StepCount(document), steps + 1);
        EXPECT_EQ(LastStepName(document), c.undoName);
        EXPECT_EQ(document->GetEditDepth(), 0);
        EXPECT_TRUE(item->GetEngineObject());
        c.holds(figure, item);
        document->Modify(false);
    }
}

TEST_F(ItemValueEdits, EqualNumbersWrittenDifferentlyCountAsAChange)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto distance = document->AddDistanceConstraint(figure.a, figure.b, Scalar(Int(1) / Int(2))).lock();
    const std::size_t steps = StepCount(document);
    // 0.5 is a decimal, 1/2 a fraction: their texts differ.
    EXPECT_TRUE(document->SetItemValue(distance, Scalar(0.5), -1, false));
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_NEAR(Distance(At(figure.a), At(figure.b)), 0.5, 1e-9);
    document->Modify(false);
}

// The N-gon as the tool makes it, with a count variable of 5, given 6 sides by the number
// typed for it: the centre and the first corner stay, so the new N-gon has the same size and
// centre, and it has six corners on its circumcircle.
TEST_F(ItemValueEdits, ANumberTypedForTheCountVariableKeepsTheCentreAndTheFirstCorner)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const auto centre = document->AddPoint(s_point(2.0, 1.0), KRReal(0.0)).lock();
    const auto corner = document->AddPoint(s_point(4.5, 1.0), KRReal(0.0)).lock();
    const auto ngon = document->AddNgon(centre, corner, SymScalar(KRName(L"n"), KRReal(5.0), false)).lock();
    ASSERT_NE(ngon, nullptr);
    document->ResolveConstraints();
    EXPECT_TRUE(document->SetItemValue(ngon, Text(L"6"), -1, false));
    EXPECT_EQ(dynamic_cast<const ktNgon*>(ngon.get())->GetCountValue().value, 6);
    EXPECT_NEAR(Distance(At(centre), s_point(2.0, 1.0)), 0, 1e-9);
    EXPECT_NEAR(Distance(At(corner), s_point(4.5, 1.0)), 0, 1e-9);
    // Six points on the circumcircle, sixty degrees apart: the first corner and five more.
    std::vector<double> angles;
    for (const std::shared_ptr<ktItem>& item : document->GetItemSet()->GetItems())
    {
        if (!dynamic_cast<const ktPoint*>(item.get()) || item == centre || !item->GetEngineObject())
            continue;
        EXPECT_NEAR(Distance(At(item), s_point(2.0, 1.0)), 2.5, 1e-9);
        const double angle = std::atan2(At(item).y.value - 1.0, At(item).x.value - 2.0) * 3 / kPi;
        EXPECT_NEAR(angle, std::round(angle), 1e-9);
        angles.push_back(std::round(angle));
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<double>{-2, -1, 0, 1, 2, 3}));
    document->Modify(false);
}

TEST_F(ItemValueEdits, AValueOfTheWrongShapeOrAnEmptyOneChangesNothing)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto distance = document->AddDistanceConstraint(figure.a, figure.b, Scalar(Int(4))).lock();
    const auto coordinates = document->AddCoordinateConstraint(figure.c, PointValue(0, 3)).lock();
    const std::size_t steps = StepCount(document);
    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> item;
        ktValue value;
        bool handled;
    };
    const Case cases[] = {
        {"a coordinate constraint given a scalar", coordinates, Scalar(7), true},
        {"a distance given a vector", distance, VectorValue(1, 2), true},
        {"an empty value", distance, ktValue(), false},
        {"a text that does not parse", distance, Text(L"3+*"), false},
        {"a point, which has no value", figure.a, Scalar(1), false},
        {"an N-gon of no sides", figure.ngon, Scalar(Int(0)), true},
        {"an N-gon of more sides than the engine makes", figure.ngon, Scalar(Int(1001)), true},
        {"an N-gon given a vector", figure.ngon, VectorValue(1, 2), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(document->SetItemValue(c.item, c.value, -1, false), c.handled);
        EXPECT_EQ(StepCount(document), steps);
        EXPECT_EQ(document->GetEditDepth(), 0);
    }
    EXPECT_NEAR(At(figure.c).x.value, 0, 1e-9);
    EXPECT_NEAR(At(figure.c).y.value, 3, 1e-9);
    EXPECT_NEAR(Distance(At(figure.a), At(figure.b)), 4, 1e-9);
    EXPECT_EQ(dynamic_cast<const ktNgon*>(figure.ngon.get())->GetCountValue().value, 5);
    document->Modify(false);
}

TEST_F(ItemValueEdits, AConstraintMayUseNoResultNameAndAnExpressionNoCompoundOne)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto distance = document->AddDistanceConstraint(figure.a, figure.b, Scalar(Int(4))).lock();
    const auto measured =
        document->AddDistanceMeasure(figure.a, figure.c, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    const auto coordinate =
        document->AddCoordinateMeasure(figure.tail, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    const auto expression =
        document->AddExpression(s_point(0, 0), KRMUIObject(std::wstring(L"2")), ktValueMode::Symbolic, nullptr,
                                nullptr, 0)
            .lock();
    ASSERT_NE(measured, nullptr);
    ASSERT_NE(coordinate, nullptr);
    ASSERT_NE(expression, nullptr);
    const std::wstring m = NameOf(measured), p = NameOf(coordinate), e = NameOf(expression);
    ASSERT_FALSE(m.empty());
    ASSERT_FALSE(p.empty());
    ASSERT_FALSE(e.empty());
    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> item;
        std::wstring text;
        bool accepted;
    };
    const Case cases[] = {
        {"a constraint using a measurement", distance, m + L"+1", false},
        {"a constraint using an expression", distance, L"2*" + e, false},
        {"a constraint using a document variable", distance, L"q", true},
        {"an expression using a measurement", expression, m + L"/2", true},
        {"an expression using a coordinate measurement", expression, p + L"+1", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(document->SetItemValue(c.item, ktValue(c.text, 0), -1, false), c.accepted);
    }
    const auto* typed = dynamic_cast<const ktExpression*>(expression.get());
    EXPECT_EQ(typed->GetEnteredExpression().AsString(15), ktValue(m + L"/2", 0).GetExpression(0).AsString(15));
    document->Modify(false);
}

TEST_F(ItemValueEdits, ResultsAreCollectedByKindAndFoundByName)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto single =
        document->AddDistanceMeasure(figure.a, figure.b, ktValueMode::Real, nullptr, nullptr, false).lock();
    const auto coordinate =
        document->AddCoordinateMeasure(figure.c, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    const auto coefficient =
        document->AddCoefficientMeasure(figure.vector, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    const auto equation = document
                              ->AddEquationMeasure(figure.circle, ktEquationForm::Implicit, ktValueMode::Symbolic,
                                                   nullptr, nullptr, 0, false)
                              .lock();
    const auto expression =
        document->AddExpression(s_point(0, 0), KRMUIObject(std::wstring(L"7")), ktValueMode::Symbolic, nullptr,
                                nullptr, 0)
            .lock();
    for (const std::shared_ptr<ktItem>& item : {single, coordinate, coefficient, equation, expression})
        ASSERT_FALSE(NameOf(item).empty());

    ktResultMap measurements, expressions;
    document->GetScalarResults(measurements, expressions);
    EXPECT_EQ(measurements.size(), 1u);
    EXPECT_EQ(measurements.count(NameOf(single)), 1u);
    EXPECT_EQ(expressions.count(NameOf(expression)), 1u);

    document->CollectReferableResults(measurements, expressions, true);
    EXPECT_EQ(measurements.size(), 3u);
    for (const std::shared_ptr<ktItem>& item : {coordinate, coefficient, equation})
        EXPECT_EQ(measurements.count(NameOf(item)), 1u);
    EXPECT_TRUE(expressions.empty());

    document->CollectReferableResults(measurements, expressions, false);
    EXPECT_EQ(measurements.size(), 4u);
    EXPECT_EQ(expressions.size(), 1u);

    // The measured distance AB is 4; the expression's own result is found by its name only.
    document->UpdateSymbolicResults(true);
    ktResult found;
    ASSERT_TRUE(document->FindMeasurementResult(NameOf(single), found));
    EXPECT_NEAR(NumberOf(found.currentValue.GetExpression(0)), 4, 1e-9);
    EXPECT_FALSE(document->FindMeasurementResult(NameOf(expression), found));
    EXPECT_TRUE(document->FindExpressionResult(NameOf(expression), found));
    EXPECT_FALSE(document->FindExpressionResult(L"nowhere", found));
    EXPECT_TRUE(document->GetResultByName(NameOf(expression), found));
    document->Modify(false);
}

TEST_F(ItemValueEdits, InDegreesADirectionFromAnAngleGivesANewVariableAFullTurn)
{
    FixedDisplayDepth depth(24);
    InitDefaultDisplayProperties();
    ktDisplayProperties::SetDefaultAngleMode(1, DisplayKind::Math);
    struct Case
    {
        const char* what;
        ktDirectionKind kind;
        bool fullTurn;
    };
    const Case cases[] = {{"made from an angle", ktDirectionKind::Direction, true},
                          {"made from a slope", ktDirectionKind::Slope, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const auto direction = document->AddDirectionConstraint(figure.ab, c.kind, Scalar(Int(0))).lock();
        ASSERT_NE(direction, nullptr);
        // The editor's text in degrees: the variable stands for degrees.
        EXPECT_TRUE(document->SetItemValue(direction, ktValue(std::wstring(L"w"), 1), -1, false));
        ktVariable variable;
        ASSERT_TRUE(document->GetVariableContainer().GetVariable(L"w", variable));
        EXPECT_EQ(variable.minimum == KRReal(0.0) && variable.maximum == KRReal(360.0), c.fullTurn);
        document->Modify(false);
    }
    ktDisplayProperties::SetDefaultAngleMode(0, DisplayKind::Math);
    FreeDefaultDisplayProperties();
}

TEST_F(ItemValueEdits, AnNgonCountTypedAsANewVariableKeepsTheCountItHad)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const std::size_t steps = StepCount(document);
    EXPECT_TRUE(document->SetItemValue(figure.ngon, Text(L"n"), -1, false));
    EXPECT_EQ(StepCount(document), steps + 1);
    ktVariable variable;
    ASSERT_TRUE(document->GetVariableContainer().GetVariable(L"n", variable));
    EXPECT_EQ(variable.value.CachedValue().value, 5);
    EXPECT_EQ(dynamic_cast<const ktNgon*>(figure.ngon.get())->GetCountValue().value, 5);
    document->Modify(false);
}

TEST_F(ItemValueEdits, AnAngleTurnsToFreeSidesAndNotToSidesAnotherAngleTakes)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto angle = document->AddAngleConstraint(Quadrant(3), figure.ab, figure.ac, Scalar(Pi() / Int(2))).lock();
    ASSERT_NE(angle, nullptr);
    const auto other = document
                           ->AddAngleMeasure(Quadrant(0), figure.ab, figure.ac, ktValueMode::Real, nullptr, nullptr,
                                             false)
                           .lock();
    ASSERT_NE(other, nullptr);
    document->ResolveConstraints();
    const std::size_t steps = StepCount(document);
    const KRGObject edge = angle->GetEngineObject();

    // Quadrant 0 is the measurement's.
    EXPECT_FALSE(document->SetAngleConstraintSides(angle, false, false, false));
    EXPECT_EQ(StepCount(document), steps);
    EXPECT_EQ(angle->GetEngineObject().Get(), edge.Get());

    EXPECT_TRUE(document->SetAngleConstraintSides(angle, true, false, false));
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Set Angle Constraint Value");
    bool first = false, second = true;
    dynamic_cast<ktAngleConstraint*>(angle.get())->GetAngleSides(first, second);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_NE(angle->GetEngineObject().Get(), edge.Get());
    // Still a right angle at A.
    const s_point a = At(figure.a), b = At(figure.b), c = At(figure.c);
    EXPECT_NEAR((b.x.value - a.x.value) * (c.x.value - a.x.value) + (b.y.value - a.y.value) * (c.y.value - a.y.value),
                0, 1e-9);
    document->Modify(false);
}

TEST_F(ItemValueEdits, ATypedTextIsTheWholeValueOfTheItem)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto distance = document->AddDistanceConstraint(figure.a, figure.b, Scalar(Int(4))).lock();
    const std::size_t steps = StepCount(document);
    document->SetItemText(distance, L"6", false);
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_NEAR(Distance(At(figure.a), At(figure.b)), 6, 1e-9);
    document->Modify(false);
}

TEST_F(ItemValueEdits, ConstraintsSetAsideComeBack)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto distance = document->AddDistanceConstraint(figure.a, figure.b, Scalar(Int(4))).lock();
    const auto radius = document->AddCircleRadiusConstraint(figure.circle, Scalar(Int(2))).lock();
    document->SuspendObject(distance);
    document->SuspendObject(radius);
    ASSERT_TRUE(document->IsObjectSuspended(distance));
    document->EnableDisabledConstraints();
    for (const auto& item : {distance, radius})
    {
        EXPECT_FALSE(document->IsObjectSuspended(item));
        EXPECT_FALSE(item->GetEngineObject()->is_deleted());
    }
    document->ResolveConstraints();
    EXPECT_NEAR(Distance(At(figure.a), At(figure.b)), 4, 1e-9);
    EXPECT_NEAR(Distance(At(figure.a), At(figure.rim)), 2, 1e-9);
    document->Modify(false);
}

TEST_F(ItemValueEdits, AGraphsEquationIsReplacedAndTheGraphFollowsIt)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const SymScalar x = Var(L"x"), X = Var(L"X");
    const auto function = document->AddFunction(X, X * X, SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock();
    ASSERT_NE(function, nullptr);
    ktValue cubic = Scalar(x * x * x - Int(1));
    const auto constraint = document->AddFunctionEquationConstraint(function, cubic, 0).lock();
    ASSERT_NE(constraint, nullptr);
    document->ResolveConstraints();
    const auto* graph = dynamic_cast<const ktFunction*>(function.get());
    auto yAt = [&](double at) {
        SymScalar y, v;
        EXPECT_TRUE(graph->GetYExpression(y) && graph->GetParameterVariable(v));
        return y.ValueAt(v, KRReal(at)).value;
    };
    EXPECT_NEAR(yAt(2), 7, 1e-12);
    const std::size_t steps = StepCount(document);

    // The value as shown, in X: nothing to do.
    EXPECT_TRUE(document->SetItemValue(constraint, cubic, -1, false));
    EXPECT_EQ(StepCount(document), steps);

    // y = x^2 + 1: y(2) = 5.
    EXPECT_TRUE(document->SetItemValue(constraint, Text(L"x^2+1"), -1, false));
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Set Function Equation Constraint Value");
    EXPECT_NEAR(yAt(2), 5, 1e-12);

    // Through the function dialog: y = x + 4, so y(2) = 6.
    EXPECT_TRUE(document->SetFunctionCurveValues(function, X, X + Int(4), "0", "0", false));
    EXPECT_NEAR(yAt(2), 6, 1e-12);
    document->Modify(false);
}

TEST_F(ItemValueEdits, ACirclesEquationIsReplacedOnlyByAnotherCircle)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const SymScalar X = Var(L"x"), Y = Var(L"y");
    const auto constraint =
        document->AddEquationConstraint(figure.circle, ktEquationForm::Implicit, Scalar(X * X + Y * Y - Int(4))).lock();
    ASSERT_NE(constraint, nullptr);
    document->ResolveConstraints();
    EXPECT_NEAR(figure.circle->GetEngineObject()->radius().value, 2, 1e-9);
    const std::size_t steps = StepCount(document);

    // A line's equation is no circle's: refused, the circle as it was.
    document->SetItemValue(constraint, Scalar(X + Y - Int(1)), -1, false);
    EXPECT_EQ(StepCount(document), steps);
    EXPECT_NEAR(figure.circle->GetEngineObject()->radius().value, 2, 1e-9);

    // (x - 1)^2 + y^2 = 9: radius 3 about (1, 0).
    EXPECT_TRUE(document->SetItemValue(constraint, Scalar((X - Int(1)) * (X - Int(1)) + Y * Y - Int(9)), -1, false));
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Set Equation Constraint Value");
    document->ResolveConstraints();
    EXPECT_NEAR(figure.circle->GetEngineObject()->radius().value, 3, 1e-9);
    EXPECT_NEAR(At(figure.a).x.value, 1, 1e-9);
    EXPECT_NEAR(At(figure.a).y.value, 0, 1e-9);
    document->Modify(false);
}

// --- renaming outputs ---

TEST_F(ItemValueEdits, ARenamedMeasurementIsRenamedInTheExpressionsThatUseIt)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto measured =
        document->AddDistanceMeasure(figure.a, figure.b, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_TRUE(document->RenameOutput(measured, L"d", 1, false));
    // One expression uses the name, one a longer name that begins with it as well, one the new
    // name before anything carries it.
    auto expression = [&](const wchar_t* formula) {
        return document
            ->AddExpression(s_point(0, 0), KRMUIObject(std::wstring(formula)), ktValueMode::Symbolic, nullptr,
                            nullptr, 0)
            .lock();
    };
    auto entered = [](const std::shared_ptr<ktItem>& item) {
        return dynamic_cast<const ktExpression*>(item.get())->GetEnteredExpression().AsString(15);
    };
    auto parsed = [](const wchar_t* text) { return ktValue(std::wstring(text), 0).GetExpression(0).AsString(15); };
    const auto uses = expression(L"2*d");
    const auto longer = expression(L"dd+d");
    const auto waiting = expression(L"len+1");
    ASSERT_NE(entered(longer), L"");
    document->UpdateSymbolicResults(true);

    EXPECT_TRUE(document->RenameOutput(measured, L"len", 1, false));
    EXPECT_EQ(NameOf(measured), L"len");
    EXPECT_EQ(entered(uses), parsed(L"2*len"));
    EXPECT_EQ(entered(longer), parsed(L"dd+len"));
    // The waiting expression now reads the measured 4 under its name: 4 + 1.
    document->UpdateSymbolicResults(false);
    const SymExpression value =
        dynamic_cast<ktExpression*>(waiting.get())->GetGenerator().GetEvaluation().GetInput().GetExpression(0);
    EXPECT_NEAR(NumberOf(value), 5, 1e-9);

    // The same name again does nothing.
    document->Modify(false);
    EXPECT_TRUE(document->RenameOutput(measured, L"len", 1, false));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(entered(uses), parsed(L"2*len"));
}

TEST_F(ItemValueEdits, ALabelTakesNoNameInUseAndKeepsItsOwn)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const KRGObject a = figure.a->GetEngineObject();
    const KRGObject b = figure.b->GetEngineObject();
    ASSERT_TRUE(document->AddDistanceConstraint(figure.a, figure.b, Scalar(Var(L"q", 4.0))).lock());
    const std::wstring own = a->name.AsString();
    struct Case
    {
        const char* what;
        std::wstring name;
        bool renamed;
    };
    const Case cases[] = {
        {"its own name", own, true},
        {"another point's name", b->name.AsString(), false},
        {"a variable's name", L"q", false},
        {"a free name", L"Apex", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(document->RenameOutput(figure.a, c.name, 1, false), c.renamed);
    }
    EXPECT_EQ(a->name.AsString(), L"Apex");
    document->Modify(false);
}

} // namespace file_ktDocSetItemValuesTest
