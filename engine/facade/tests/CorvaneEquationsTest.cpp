#include "engine/facade/Corvane.h"

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Substitution.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymConics.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/ParsedExpressions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

using namespace algebra_building;
using parsed_expressions::Parsed;

namespace
{
constexpr double kHalfPi = 1.57079632679489661923;

// The expression's number with each named variable replaced by its value.
double ValueAt(SymScalar expression, std::initializer_list<std::pair<const wchar_t*, double>> values)
{
    for (const auto& [name, value] : values)
        expression = expression.Substitute(Var(name), Real(value), IntermediateVariables::Rewrite);
    expression = Evaluated(expression);
    expression.ReevaluateReals();
    return expression.CachedValue().value;
}

// The two sides of an equation node brought to one, left minus right; anything else as it is.
SymScalar OneSide(const SymScalar& equation)
{
    RValue* node = equation.Node();
    if (node && node->TypeCode() == RVType::Equal)
        return node->GetOperand1() - node->GetOperand2();
    return equation;
}

// A conic known only by its coefficients (type code 2) with a symbolic part.
class CoefficientConic : public gellipse, public SymGBasicEllipse
{
public:
    CoefficientConic(SymGeometryAlgorithms* algorithms, const SymEllipse& value)
        : gellipse(value.GetNumeric()), SymGBasicEllipse(algorithms)
    {
        SetEllipse(value);
    }
};

struct CurveEquationTest : ::testing::Test
{
    Corvane facade;

    KRGObject Point(double x, double y) { return facade.AddPoint(Real(x), Real(y), true); }
    KRGObject Add(gobject* object)
    {
        KRGObject held(object);
        EXPECT_TRUE(facade.Solver().add(object));
        object->AttachSymbolic(facade.Variables());
        return held;
    }
    KRGObject Circle(double cx, double cy, double r)
    {
        const KRGObject rim = Point(cx + r, cy), centre = Point(cx, cy);
        return Add(new SymGCircle(facade.Algorithms(), centre.Get(), rim.Get()));
    }
    void Resolve() { ASSERT_EQ(facade.ResolveConstraints(), 0); }
};

TEST_F(CurveEquationTest, ASegmentRunsFromItsStartAlongItsLine)
{
    const KRGObject start = Point(-1, 0), end = Point(2, 4);
    const KRGObject segment = facade.AddSegment(start, end, true);
    Resolve();
    for (const bool symbolic : {false, true})
    {
        SCOPED_TRACE(symbolic ? "symbolic" : "numeric");
        SymScalar x, y;
        ASSERT_TRUE(facade.CurveEquation(segment, x, y, symbolic));
        EXPECT_NEAR(ValueAt(x, {{L"t", 0}}), -1.0, 1e-9) << Text(x);
        EXPECT_NEAR(ValueAt(y, {{L"t", 0}}), 0.0, 1e-9) << Text(y);
        // The step of t is the direction (b, -a) of the line's normal (a, b): here a unit
        // normal, so t runs in lengths along (3, 4) / 5.
        EXPECT_NEAR(ValueAt(x, {{L"t", 5}}), 2.0, 1e-9) << Text(x);
        EXPECT_NEAR(ValueAt(y, {{L"t", 5}}), 4.0, 1e-9) << Text(y);
    }
}

TEST_F(CurveEquationTest, ACircleAskedNumericallyHasItsNumbersAsCoefficients)
{
    const KRGObject circle = Circle(-2, 1, 5);
    Resolve();
    SymScalar equation;
    ASSERT_TRUE(facade.ImplicitCurveEquation(circle, equation, 0, false));
    // X² + Y² + 4X − 2Y − 20, and no free variable of the figure in it.
    OrderedSymScalarList variables;
    equation.VarList(variables);
    EXPECT_EQ(variables.Count(), 2) << Text(equation);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{1.0, 2.0}, std::pair{-3.0, 0.5}})
        EXPECT_NEAR(ValueAt(equation, {{L"X", x}, {L"Y", y}}), x * x + y * y + 4 * x - 2 * y - 20, 1e-9)
            << Text(equation);

    SymScalar symbolic;
    ASSERT_TRUE(facade.ImplicitCurveEquation(circle, symbolic, 0, true));
    EXPECT_NEAR(ValueAt(symbolic, {{L"X", 3}, {L"Y", 1}}), 0.0, 1e-9) << Text(symbolic);
}

TEST_F(CurveEquationTest, ACircleRunsAroundItsCentre)
{
    const KRGObject circle = Circle(1, 2, 3);
    Resolve();
    SymScalar x, y;
    ASSERT_TRUE(facade.CurveEquation(circle, x, y, false));
    EXPECT_NEAR(ValueAt(x, {{L"t", 0}}), 4.0, 1e-9) << Text(x);
    EXPECT_NEAR(ValueAt(y, {{L"t", kHalfPi}}), 5.0, 1e-9) << Text(y);
}

TEST_F(CurveEquationTest, ALineGivesBothFormsAndStartsAtTheFootFromTheOrigin)
{
    const KRGObject line = facade.AddLine(Real(3), Real(-4), Real(-12), true);
    Resolve();
    SymScalar general, slope;
    ASSERT_TRUE(facade.ImplicitCurveEquation(line, general, 0, false));
    ASSERT_TRUE(facade.ImplicitCurveEquation(line, slope, 1, false));
    // On the line: (4, 0) and (0, -3); off it: (0, 0).
    for (const SymScalar& form : {general, slope})
    {
        SCOPED_TRACE(Text(form));
        ASSERT_EQ(form.Node()->TypeCode(), RVType::Equal);
        EXPECT_NEAR(ValueAt(OneSide(form), {{L"X", 4}, {L"Y", 0}}), 0.0, 1e-9);
        EXPECT_NEAR(ValueAt(OneSide(form), {{L"X", 0}, {L"Y", -3}}), 0.0, 1e-9);
        EXPECT_GT(std::fabs(ValueAt(OneSide(form), {{L"X", 0}, {L"Y", 0}})), 1e-3);
    }
    SymScalar x, y;
    ASSERT_TRUE(facade.CurveEquation(line, x, y, false));
    // The foot of the perpendicular from the origin: 12/25 (3, -4).
    EXPECT_NEAR(ValueAt(x, {{L"t", 0}}), 36.0 / 25, 1e-9) << Text(x);
    EXPECT_NEAR(ValueAt(y, {{L"t", 0}}), -48.0 / 25, 1e-9) << Text(y);
    const double x1 = ValueAt(x, {{L"t", 1}}), y1 = ValueAt(y, {{L"t", 1}});
    EXPECT_NEAR(3 * x1 - 4 * y1 - 12, 0.0, 1e-9);
}

TEST_F(CurveEquationTest, AConicOfCoefficientsHasNoParametricEquations)
{
    // x² + 4xy + y² = 1 in the conic's order (1, 1, 2, 0, 0, -1).
    const SymEllipse value(facade.Algorithms(), Real(1), Real(1), Real(2), Real(0), Real(0), Real(-1));
    const KRGObject conic = Add(new CoefficientConic(facade.Algorithms(), value));
    ASSERT_EQ(conic->type_code(), graph_type::gellipse);
    SymScalar x = Int(7), y = Int(8);
    EXPECT_FALSE(facade.CurveEquation(conic, x, y, true));
    EXPECT_FALSE(facade.CurveEquation(conic, x, y, false));
    EXPECT_EQ(Text(x), L"7");
    EXPECT_EQ(Text(y), L"8");
    SymScalar equation;
    ASSERT_TRUE(facade.ImplicitCurveEquation(conic, equation, 0, false));
    EXPECT_NEAR(ValueAt(OneSide(equation), {{L"X", 1}, {L"Y", 0}}), 0.0, 1e-9) << Text(equation);
    EXPECT_NEAR(ValueAt(OneSide(equation), {{L"X", 1}, {L"Y", 1}}), 5.0, 1e-9) << Text(equation);
}

TEST_F(CurveEquationTest, AnEllipseGivesBothForms)
{
    const KRGObject first = Point(-3, 0), second = Point(3, 0), on = Point(0, 4);
    const KRGObject conic = facade.AddCentralConic(first, second, on, 0, true);
    Resolve();
    SymScalar equation;
    ASSERT_TRUE(facade.ImplicitCurveEquation(conic, equation, 0, false));
    EXPECT_NEAR(ValueAt(OneSide(equation), {{L"X", 0}, {L"Y", 4}}), 0.0, 1e-6) << Text(equation);
    for (const bool symbolic : {false, true})
    {
        SCOPED_TRACE(symbolic ? "symbolic" : "numeric");
        SymScalar x, y;
        ASSERT_TRUE(facade.CurveEquation(conic, x, y, symbolic));
        // Every point of the pair lies on x²/25 + y²/16 = 1.
        for (const double t : {0.0, 0.7, 2.0})
        {
            const double px = ValueAt(x, {{L"t", t}}), py = ValueAt(y, {{L"t", t}});
            EXPECT_NEAR(px * px / 25 + py * py / 16, 1.0, 1e-9) << Text(x) << L" " << Text(y);
        }
    }
}

TEST_F(CurveEquationTest, OtherCurvesAnswerThroughTheirCurvePart)
{
    // The document hands a graph over in the engine's variable X.
    const KRGObject graph = facade.AddFunction(Parsed(L"X^2"), Var(L"X"));
    SymScalar equation;
    ASSERT_TRUE(facade.ImplicitCurveEquation(graph, equation, 0, false));
    EXPECT_NEAR(ValueAt(OneSide(equation), {{L"X", 2}, {L"Y", 4}}), 0.0, 1e-9) << Text(equation);
    SymScalar px, py;
    ASSERT_TRUE(facade.CurveEquation(graph, px, py, true));
    // A graph runs along its own variable.
    EXPECT_NEAR(ValueAt(py, {{L"X", 3}}), 9.0, 1e-9) << Text(py);

    const KRGObject point = Point(1, 1);
    SymScalar untouched = Int(5);
    EXPECT_FALSE(facade.ImplicitCurveEquation(point, untouched, 0, true));
    EXPECT_FALSE(facade.CurveEquation(point, untouched, untouched, true));
    EXPECT_FALSE(facade.ImplicitCurveEquation(KRGObject(), untouched, 0, true));
    EXPECT_EQ(Text(untouched), L"5");
}

} // namespace
