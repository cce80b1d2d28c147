// The function, expression and equation edits: function graphs of the three kinds, the
// function-equation constraint and what it hands back, equation constraints and measures with
// their shared finder, and the expression and differential-equation boxes.

#include "EditingTesting.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/items/ktDifferentialEquation.h"
#include "document/items/ktEquation.h"
#include "document/items/ktExpression.h"
#include "document/items/ktFunction.h"
#include "document/items/ktFunctionEquation.h"
#include "document/model/ktDocItemSet.h"
#include "engine/facade/Corvane.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/symgeom/SymParametricCurves.h"
#include "engine/core/Builders.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace file_ktDocAddFunctionsTest {

using namespace algebra_building;

class AddFunctions : public EditingFramework
{
protected:
    void SetUp() override { document = FreshDocument(); }
    void TearDown() override
    {
        if (document)
            document->Modify(false);
    }

    std::shared_ptr<ktItem> Point(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
    std::size_t ItemCount() { return document->GetItemSet()->GetCount(); }
    static const SymGAbstractParametricCurve* CurveOf(const std::shared_ptr<ktItem>& item)
    {
        return item ? dynamic_cast<const SymGAbstractParametricCurve*>(item->GetEngineObject().Get()) : nullptr;
    }
    static void ExpectAt(const s_point& p, double x, double y)
    {
        EXPECT_DOUBLE_EQ(p.x.value, x);
        EXPECT_DOUBLE_EQ(p.y.value, y);
    }
    static ktValue ScalarValue(const SymScalar& scalar) { return ktValue(SymExpression(scalar), 0); }
    static std::wstring ScalarText(const ktValue& value)
    {
        const SymExpression expression = value.GetExpression(0);
        if (expression.IsEmpty() || expression.Object()->Kind() != SymKind::Scalar)
            return L"(no scalar)";
        return Text(expression.Object()->AsScalar());
    }
    // The unit circle about the origin.
    std::shared_ptr<ktItem> Circle()
    {
        return document->AddCircle(Point(0, 0), Point(1, 0)).lock();
    }

    ktDoc* document = nullptr;
};

TEST_F(AddFunctions, EachKindMakesItsItemOnItsEngineCurve)
{
    const SymScalar x = Var(L"x"), t = Var(L"t");
    struct Case
    {
        const char* what;
        SymScalar first, second, third;
        int kind;
        double start, end;
        int typeCode;
        int functionKind;
        // The engine curve's own range, [0, 0] for a graph without one.
        double rangeStart, rangeEnd;
    };
    const Case cases[] = {
        {"Cartesian, equal ends: unbounded", x, x * x, SymScalar(), 0, 3, 3, graph_type::SymGFunction, 0, 0, 0},
        {"Cartesian over [0, 1]: ranged", x, x * x, SymScalar(), 0, 0, 1, graph_type::SymGFunction, 0, 0, 1},
        {"polar", t, Int(2), SymScalar(), 1, 0, 6, graph_type::SymGPolarFunction, 1, 0, 6},
        {"parametric", t * Int(2), t * t, t, 2, -1, 1, graph_type::SymGDraggableParametricCurve, 2, -1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::size_t steps = StepCount(document);
        const auto item = document->AddFunction(c.first, c.second, c.third, c.kind, KRReal(c.start), KRReal(c.end))
                              .lock();
        const auto* function = dynamic_cast<const ktFunction*>(item.get());
        ASSERT_TRUE(function);
        EXPECT_EQ(function->GetFunctionKind(), c.functionKind);
        EXPECT_EQ(item->GetEngineObject()->type_code(), c.typeCode);
        EXPECT_DOUBLE_EQ(function->domainStart.value, c.start);
        EXPECT_DOUBLE_EQ(function->domainEnd.value, c.end);
        const auto* curve = CurveOf(item);
        ASSERT_TRUE(curve);
        EXPECT_DOUBLE_EQ(curve->RangeStart().value, c.rangeStart);
        EXPECT_DOUBLE_EQ(curve->RangeEnd().value, c.rangeEnd);
        EXPECT_EQ(StepCount(document), steps + 1);
        EXPECT_EQ(LastStepName(document), "Add Function");
    }
    const std::size_t items = ItemCount(), steps = StepCount(document);
    EXPECT_TRUE(document->AddFunction(x, x, SymScalar(), 3, KRReal(0.0), KRReal(1.0)).expired());
    EXPECT_TRUE(document->AddFunction(x, x, SymScalar(), -1, KRReal(0.0), KRReal(1.0)).expired());
    EXPECT_EQ(ItemCount(), items);
    EXPECT_EQ(StepCount(document), steps);
}

TEST_F(AddFunctions, APolarGraphIsInDegreesWhileTheyAreTheDefaultAngleMode)
{
    InitDefaultDisplayProperties();
    for (const int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        ktDisplayProperties::SetDefaultAngleMode(mode, DisplayKind::Math);
        document->Modify(false);
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(GetDefaultAngleMode(), mode);
        const auto item = document->AddFunction(Var(L"t"), Int(1), SymScalar(), 1, KRReal(0.0), KRReal(90.0)).lock();
        const auto* polar = item ? dynamic_cast<const SymGPolarFunction*>(item->GetEngineObject().Get()) : nullptr;
        ASSERT_TRUE(polar);
        EXPECT_EQ(polar->InDegrees(), mode == 1);
    }
    ktDisplayProperties::SetDefaultAngleMode(0, DisplayKind::Math);
    FreeDefaultDisplayProperties();
}

TEST_F(AddFunctions, ACartesianEquationConstraintShapesTheGraphAndComesBackInX)
{
    // The engine's graphs are in X; the user types x.
    const SymScalar x = Var(L"x"), X = Var(L"X");
    const auto function = document->AddFunction(X, X * X, SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock();
    ASSERT_TRUE(function);
    ktValue value = ScalarValue(x * x * x - Int(1));
    const std::size_t steps = StepCount(document);
    const auto made = document->AddFunctionEquationConstraint(function, value, 0).lock();
    ASSERT_TRUE(dynamic_cast<ktCartesianFunctionEquationConstraint*>(made.get()));
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Add Function Equation Constraint");
    // The caller's value is spelled in X, as the engine's graph is.
    const std::wstring text = ScalarText(value);
    EXPECT_NE(text.find(L'X'), std::wstring::npos) << text;
    EXPECT_EQ(text.find(L'x'), std::wstring::npos) << text;

    // The graph follows the equation: y(2) = 2^3 - 1.
    document->ResolveConstraints();
    const auto* item = dynamic_cast<const ktFunction*>(function.get());
    SymScalar y, v;
    ASSERT_TRUE(item->GetYExpression(y) && item->GetParameterVariable(v));
    EXPECT_NEAR(y.ValueAt(v, KRReal(2.0)).value, 7.0, 1e-12);

    // A second equation would be one the engine ignores: the first constraint answers.
    ktValue another = ScalarValue(x + Int(5));
    const std::size_t items = ItemCount();
    EXPECT_EQ(document->AddFunctionEquationConstraint(function, another, 0).lock(), made);
    EXPECT_EQ(ItemCount(), items);
}

TEST_F(AddFunctions, AFunctionEquationOfTheWrongShapeOrOnAnotherItemMakesNothing)
{
    const SymScalar t = Var(L"t");
    const auto parametric = document->AddFunction(t, t * t, t, 2, KRReal(0.0), KRReal(1.0)).lock();
    const auto point = Point(1, 1);
    ASSERT_TRUE(parametric);
    const std::size_t items = ItemCount(), steps = StepCount(document);
    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> item;
        ktValue value;
        int kind;
    };
    const Case cases[] = {
        {"a scalar for a parametric curve", parametric, ScalarValue(t), 2},
        {"a point is no function", point, ScalarValue(t), 0},
        {"an empty value", parametric, ktValue(), 2},
        {"an unknown kind", parametric, ScalarValue(t), 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktValue value = c.value;
        EXPECT_TRUE(document->AddFunctionEquationConstraint(c.item, value, c.kind).expired());
    }
    EXPECT_EQ(ItemCount(), items);
    EXPECT_EQ(StepCount(document), steps);

    // The pair fits: the parametric constraint, with t spelled T.
    ktValue pair(SymExpression(SymVector(t + Int(1), t * t)), 0);
    const auto made = document->AddFunctionEquationConstraint(parametric, pair, 2).lock();
    EXPECT_TRUE(dynamic_cast<ktParametricFunctionEquationConstraint*>(made.get()));
    const SymExpression back = pair.GetExpression(0);
    ASSERT_FALSE(back.IsEmpty());
    EXPECT_EQ(Text(back.Object()->AsVector().GetX()).find(L't'), std::wstring::npos);
}

TEST_F(AddFunctions, EquationConstraintsAndMeasuresShareOneFinder)
{
    const auto circle = Circle();
    ASSERT_TRUE(circle);
    const SymScalar X = Var(L"x"), Y = Var(L"y");
    const ktValue unit = ScalarValue(X * X + Y * Y - Int(4));

    // The parametric form never constrains: its bracket opens and closes, nothing is kept.
    std::size_t items = ItemCount(), steps = StepCount(document);
    EXPECT_TRUE(document->AddEquationConstraint(circle, ktEquationForm::Parametric, unit).expired());
    EXPECT_EQ(ItemCount(), items);
    EXPECT_EQ(StepCount(document), steps);

    const auto constraint = document->AddEquationConstraint(circle, ktEquationForm::Implicit, unit).lock();
    ASSERT_TRUE(dynamic_cast<ktEquationConstraint*>(constraint.get()));
    EXPECT_EQ(LastStepName(document), "Add Equation Constraint");
    // The circle takes the equation: radius 2.
    document->ResolveConstraints();
    ASSERT_TRUE(circle->GetEngineObject());
    EXPECT_NEAR(circle->GetEngineObject()->radius().value, 2.0, 1e-9);

    // Asked again, as a constraint or as a measure of the same form: the constraint.
    items = ItemCount();
    steps = StepCount(document);
    EXPECT_EQ(document->AddEquationConstraint(circle, ktEquationForm::Implicit, unit).lock(), constraint);
    EXPECT_EQ(document->AddEquationMeasure(circle, ktEquationForm::Implicit, ktValueMode::Symbolic, nullptr, nullptr,
                                           0, false)
                  .lock(),
              constraint);
    EXPECT_EQ(ItemCount(), items);

    // The parametric form is another measure.
    const auto measure = document->AddEquationMeasure(circle, ktEquationForm::Parametric, ktValueMode::Real, nullptr,
                                                      nullptr, 0, false)
                             .lock();
    const auto* equation = dynamic_cast<const ktEquationMeasure*>(measure.get());
    ASSERT_TRUE(equation);
    EXPECT_FALSE(dynamic_cast<const ktFunctionEquationMeasure*>(measure.get()));
    EXPECT_EQ(equation->GetValueMode(), ktValueMode::Real);
    EXPECT_EQ(LastStepName(document), "Add Equation Measure");
}

TEST_F(AddFunctions, AnEquationOfAnItemWithoutOneRecordsNothing)
{
    const auto point = Point(2, 2);
    const auto circle = Circle();
    std::weak_ptr<ktItem> start, end;
    const auto arc = document->AddArc(circle, KRReal(0.0), KRReal(1.0), false, start, end).lock();
    // A function item that the classifier takes for a curve, on an engine object without an
    // equation: the measure edit once recorded a step with no item in it.
    std::weak_ptr<ktItem> registered;
    document->AddItem(registered, std::make_shared<ktCartesianFunction>(
                                      document->GetEngine()->AddPoint(SymScalar(1), SymScalar(2), false), KRReal(0.0),
                                      KRReal(0.0)));
    const auto onPoint = registered.lock();
    ASSERT_TRUE(onPoint);
    const std::size_t items = ItemCount(), steps = StepCount(document);
    for (const auto& item : {point, arc, onPoint})
    {
        EXPECT_TRUE(document->AddEquationMeasure(item, ktEquationForm::Implicit, ktValueMode::Symbolic, nullptr,
                                                 nullptr, 0, false)
                        .expired());
        EXPECT_TRUE(document->AddEquationConstraint(item, ktEquationForm::Implicit,
                                                    ScalarValue(Var(L"x") - Int(1)))
                        .expired());
    }
    EXPECT_EQ(ItemCount(), items);
    EXPECT_EQ(StepCount(document), steps);
}

TEST_F(AddFunctions, ExpressionsAnnotationsAndDifferentialEquationsAreBoxesOfTheirOwn)
{
    const KRMUIObject formula = KRMUIObject(std::wstring(L"2+3"));
    const auto expression =
        document->AddExpression(s_point(10.0, 20.0), formula, ktValueMode::Real, nullptr, nullptr, 0).lock();
    auto* made = dynamic_cast<ktExpression*>(expression.get());
    ASSERT_TRUE(made);
    EXPECT_EQ(LastStepName(document), "Add Expression");
    EXPECT_EQ(made->GetValueMode(), ktValueMode::Real);
    EXPECT_NEAR(made->GetNumericValue().value, 5.0, 1e-12);

    const auto annotation = document->AddAnnotationExpression(s_point(0.0, 0.0), KRMUIObject(std::wstring(L"a"))).lock();
    EXPECT_TRUE(dynamic_cast<ktExpressionAnnotation*>(annotation.get()));
    EXPECT_FALSE(dynamic_cast<ktExpression*>(annotation.get()));
    EXPECT_EQ(LastStepName(document), "Add Annotation Expression");

    const auto equations =
        document->AddDifferentialEquation(s_point(5.0, 5.0), ktValueMode::Symbolic, nullptr, nullptr, true).lock();
    auto* box = dynamic_cast<ktDifferentialEquation*>(equations.get());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetOrder(), 0);
    ExpectAt(box->GetViewPosition(nullptr), 5, 5);
    ExpectAt(made->GetViewPosition(nullptr), 10, 20);
    EXPECT_EQ(LastStepName(document), "Add Differential Equation");
}

TEST_F(AddFunctions, AnExpressionInDegreesReadsItsTrigonometricArgumentsAsDegrees)
{
    struct Case
    {
        int angleMode;
        double expected;
    };
    for (const Case c : {Case{1, 0.5}, Case{0, std::sin(30.0)}})
    {
        SCOPED_TRACE(c.angleMode);
        const auto item = document->AddExpression(s_point(0.0, 0.0), KRMUIObject(std::wstring(L"sin(30)")),
                                                  ktValueMode::Real, nullptr, nullptr, c.angleMode)
                              .lock();
        const auto* expression = dynamic_cast<const ktExpression*>(item.get());
        ASSERT_TRUE(expression);
        EXPECT_NEAR(expression->GetNumericValue().value, c.expected, 1e-12);
    }
}

} // namespace file_ktDocAddFunctionsTest
