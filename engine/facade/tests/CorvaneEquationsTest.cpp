#include "engine/facade/Corvane.h"
#include "engine/facade/EquationAnalysis.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Substitution.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymLine.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/symgeom/SymParametricCurves.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/ParsedExpressions.h"
#include "engine/facade/tests/FacadeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <utility>

namespace file_CorvaneEquationsTest {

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

struct CurveEquationTest : FacadeFixture
{
    KRGObject Circle(double cx, double cy, double r)
    {
        const KRGObject rim = Point(cx + r, cy), centre = Point(cx, cy);
        return Add(new SymGCircle(facade.Algorithms(), centre.Get(), rim.Get()));
    }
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

// ---------------------------------------------------------------------------------------
// Equation analysis and equation constraints

namespace
{
struct EquationTest : CurveEquationTest
{
    EquationAnalysis analysis{facade.Algorithms()};

    SymScalar Typed(const wchar_t* text)
    {
        const SymScalar parsed = Parsed(text);
        EXPECT_TRUE(parsed.Node()) << text;
        return Corvane::RenameXY(parsed);
    }
};

double Number(const SymScalar& s)
{
    SymScalar copy = s;
    copy.ReevaluateReals();
    return copy.CachedValue().value;
}

TEST_F(EquationTest, LinesAreReadWithTheirNormalAndConstant)
{
    struct Case
    {
        const wchar_t* text;
        bool line;
        double a, b, c;
    };
    for (const Case& c : {Case{L"3*x - 4*y = 12", true, 3, -4, -12}, Case{L"y = 5", true, 0, 1, -5},
                          Case{L"2*x + 3*y = 6", true, 2, 3, -6}, Case{L"x = 1", true, 1, 0, -1},
                          Case{L"3*x - 4*y - 12", true, 3, -4, -12}, Case{L"x*y = 0", false, 0, 0, 0},
                          Case{L"0 = 1", false, 0, 0, 0}, Case{L"y^2 = x", false, 0, 0, 0},
                          Case{L"sin(x) + y = 0", false, 0, 0, 0}, Case{L"1/x + y = 0", false, 0, 0, 0},
                          // A power beyond what a polynomial holds.
                          Case{L"x^70000 + y = 0", false, 0, 0, 0}})
    {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
        const SymScalar typed = Parsed(c.text);
        EXPECT_EQ(facade.IsLineEquation(typed), c.line);
        SymLine line;
        ASSERT_EQ(LineFromEquation(analysis, Typed(c.text), line), c.line);
        if (!c.line)
            continue;
        EXPECT_NEAR(Number(line.GetA()), c.a, 1e-12);
        EXPECT_NEAR(Number(line.GetB()), c.b, 1e-12);
        EXPECT_NEAR(Number(line.GetC()), c.c, 1e-12);
    }
}

TEST_F(EquationTest, CirclesNeedEqualSquaresAndNoCrossTerm)
{
    struct Case
    {
        const wchar_t* text;
        bool circle;
        double cx, cy, r;
    };
    for (const Case& c : {Case{L"x^2 + y^2 - 6*x + 8*y = 0", true, 3, -4, 5}, Case{L"3*x^2 + 3*y^2 = 27", true, 0, 0, 3},
                          Case{L"x^2 + y^2 - 4 = 0", true, 0, 0, 2}, Case{L"2*x^2 + 2*y^2 = 8", true, 0, 0, 2},
                          Case{L"x^2 + 4*x*y + y^2 = 1", false, 0, 0, 0}, Case{L"x^2 + 2*y^2 = 1", false, 0, 0, 0},
                          Case{L"x*y = 1", false, 0, 0, 0},
                          // A line passes the tests on the squares; its A of 0 must not divide.
                          Case{L"2*x + 3*y = 6", false, 0, 0, 0}})
    {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
        EXPECT_EQ(facade.IsCircleEquation(Parsed(c.text)), c.circle);
        SymCircle circle;
        ASSERT_EQ(CircleFromEquation(analysis, Typed(c.text), circle), c.circle);
        if (!c.circle)
            continue;
        EXPECT_NEAR(Number(circle.GetCenter().GetX()), c.cx, 1e-12);
        EXPECT_NEAR(Number(circle.GetCenter().GetY()), c.cy, 1e-12);
        EXPECT_NEAR(Number(circle.GetRadius()), c.r, 1e-12);
    }
}

TEST_F(EquationTest, ConicsAreReadInTheConicsOrder)
{
    struct Case
    {
        const wchar_t* text;
        bool conic;
        double k[6];
    };
    for (const Case& c : {Case{L"x^2 + 4*x*y + y^2 = 1", true, {1, 1, 2, 0, 0, -1}},
                          Case{L"x^2 - y^2 = 1", true, {1, -1, 0, 0, 0, -1}},
                          Case{L"x^2 + 2*y^2 - 2*x + 6*y = 3", true, {1, 2, 0, -1, 3, -3}},
                          Case{L"x^3 = y", false, {}}, Case{L"2*x + 3*y = 6", false, {}}})
    {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
        EXPECT_EQ(facade.IsConicEquation(Parsed(c.text)), c.conic);
        SymEllipse conic(facade.Algorithms());
        ASSERT_EQ(ConicFromEquation(analysis, Typed(c.text), conic), c.conic);
        if (!c.conic)
            continue;
        SymScalar k[6];
        conic.GetCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(Number(k[i]), c.k[i], 1e-12) << i;
    }
}

TEST_F(EquationTest, AnEquationAndItsDifferenceGiveTheSameCoefficients)
{
    SymScalar A1, B1, C1, D1, E1, F1, A2, B2, C2, D2, E2, F2;
    ASSERT_TRUE(QuadraticCoefficients(analysis, EquationSides(analysis, Typed(L"x^2 + a*x*y = 3*y - b")), A1, B1, C1,
                                      D1, E1, F1));
    ASSERT_TRUE(QuadraticCoefficients(analysis, EquationSides(analysis, Typed(L"x^2 + a*x*y - (3*y - b)")), A2, B2,
                                      C2, D2, E2, F2));
    for (const auto& [first, second] : {std::pair{A1, A2}, std::pair{B1, B2}, std::pair{C1, C2}, std::pair{D1, D2},
                                        std::pair{E1, E2}, std::pair{F1, F2}})
        EXPECT_EQ(Text(first), Text(second));
    EXPECT_EQ(Text(B1), L"a");
    EXPECT_NEAR(Number(E1), -3.0, 1e-12);
}

TEST_F(EquationTest, EquationsBeyondTheExpansionLimitAreNoCurves)
{
    // A line whose coefficients expand far beyond the term limit.
    const SymScalar huge = Parsed(L"(a + b + c + d + e + f + g + h + k)^12 * (x + y) = 1");
    ASSERT_TRUE(huge.Node());
    EXPECT_THROW(EquationSides(analysis, Corvane::RenameXY(huge)).Expand(), AlgebraException);
    EXPECT_FALSE(facade.IsLineEquation(huge));
    EXPECT_FALSE(facade.IsCircleEquation(huge));
    EXPECT_FALSE(facade.IsConicEquation(huge));
    bool added = true;
    const KRGObject line = facade.AddLine(Real(1), Real(0), Real(0), true);
    EXPECT_FALSE(facade.AddLineEquation(line, huge, added, false));
    EXPECT_FALSE(added);
}

TEST_F(EquationTest, ALineEquationFixesItsLine)
{
    const KRGObject line = facade.AddLine(Real(1), Real(1), Real(0), true);
    bool added = false;
    EXPECT_FALSE(facade.AddLineEquation(line, Parsed(L"x*y = 0"), added, false));
    EXPECT_FALSE(added);
    const KRGObject edge = facade.AddLineEquation(line, Parsed(L"3*x - 4*y = 12"), added, false);
    ASSERT_TRUE(edge);
    EXPECT_TRUE(added);
    EXPECT_EQ(edge->type_code(), graph_type::gline_equation);
    Resolve();
    // The line is 3x - 4y - 12 = 0, up to a factor.
    const s_line value = line->line();
    const double k = value.normal.x.value / 3;
    EXPECT_NEAR(value.normal.y.value, -4 * k, 1e-9);
    EXPECT_NEAR(value.c.value, -12 * k, 1e-9);
    EXPECT_FALSE(facade.Solver().trial_open);
}

TEST_F(EquationTest, ACircleEquationFixesItsCircle)
{
    const KRGObject circle = Circle(0, 0, 1);
    bool added = false;
    EXPECT_FALSE(facade.AddCircleEquation(circle, Parsed(L"2*x + 3*y = 6"), added));
    EXPECT_FALSE(added);
    ASSERT_TRUE(facade.AddCircleEquation(circle, Parsed(L"x^2 + y^2 - 6*x + 8*y = 0"), added));
    EXPECT_TRUE(added);
    Resolve();
    EXPECT_NEAR(circle->circle().center.x.value, 3.0, 1e-9);
    EXPECT_NEAR(circle->circle().center.y.value, -4.0, 1e-9);
    EXPECT_NEAR(circle->circle().radius.value, 5.0, 1e-9);
}

TEST_F(EquationTest, AConicEquationReplacesTheConicAtOnce)
{
    const SymEllipse unit(facade.Algorithms(), Real(1), Real(1), Real(0), Real(0), Real(0), Real(-1));
    const KRGObject conic = Add(new CoefficientConic(facade.Algorithms(), unit));
    bool added = false;
    EXPECT_FALSE(facade.AddConicEquation(conic, Parsed(L"x^3 = y"), added));
    ASSERT_TRUE(facade.AddConicEquation(conic, Parsed(L"x^2 + 4*y^2 = 4"), added));
    EXPECT_TRUE(added);
    SymScalar k[6];
    dynamic_cast<SymGBasicEllipse&>(*conic).GetEllipse().GetCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
    EXPECT_NEAR(Number(k[1]) / Number(k[0]), 4.0, 1e-12);
    EXPECT_NEAR(Number(k[5]) / Number(k[0]), -4.0, 1e-12);
}
} // namespace

namespace
{
bool Mentions(const SymScalar& expression, const wchar_t* name)
{
    return expression.Contains(Var(name), true);
}

TEST_F(EquationTest, AFunctionEquationRedefinesItsGraph)
{
    const KRGObject graph = facade.AddFunction(Parsed(L"X"), Var(L"X"), KRReal(-5), KRReal(5));
    bool added = false;
    const KRGObject edge = facade.AddFunctionEquation(graph, Parsed(L"a*x^2 + b"), Var(L"x"), added);
    ASSERT_TRUE(edge);
    EXPECT_TRUE(added);
    EXPECT_EQ(edge->type_code(), graph_type::SymFunctionEquation);
    const auto& defined = dynamic_cast<SymGFunction&>(*graph);
    EXPECT_EQ(Text(defined.GetParameter()), L"X");
    EXPECT_TRUE(Mentions(defined.GetYExpression(), L"X")) << Text(defined.GetYExpression());
    EXPECT_FALSE(Mentions(defined.GetYExpression(), L"x")) << Text(defined.GetYExpression());
    EXPECT_EQ(facade.GetDragHandleCount(graph), 2);
    Resolve();
    EXPECT_FALSE(facade.AddFunctionEquation(Point(0, 0), Parsed(L"x"), Var(L"x"), added));
    EXPECT_FALSE(added);
}

TEST_F(EquationTest, APolarGraphsEquationInTIsStoredInT)
{
    const KRGObject polar = facade.AddPolarFunction(Parsed(L"1"), Var(L"T"), KRReal(0), KRReal(6.28));
    bool added = false;
    ASSERT_TRUE(facade.AddFunctionEquation(polar, Parsed(L"1 + c*t"), Var(L"t"), added));
    EXPECT_TRUE(added);
    const auto& curve = dynamic_cast<SymGAbstractParametricCurve&>(*polar);
    EXPECT_EQ(Text(curve.GetParameter()), L"T");
    EXPECT_FALSE(Mentions(curve.GetXExpression(), L"t")) << Text(curve.GetXExpression());
    EXPECT_TRUE(Mentions(curve.GetXExpression(), L"T")) << Text(curve.GetXExpression());
}

TEST_F(EquationTest, ParametricEquationsRedefineTheirCurve)
{
    const SymScalar T = Var(L"T");
    const KRGObject curve = facade.AddDraggableParametricCurve(T, T, T, KRReal(0), KRReal(1));
    bool added = false;
    const KRGObject edge = facade.AddParametricEquations(curve, Parsed(L"r*cos(t)"), Parsed(L"r*sin(t)"), Var(L"t"), added);
    ASSERT_TRUE(edge);
    EXPECT_TRUE(added);
    EXPECT_EQ(edge->type_code(), graph_type::SymParametricEquations);
    const auto& defined = dynamic_cast<SymGAbstractParametricCurve&>(*curve);
    EXPECT_EQ(Text(defined.GetParameter()), L"T");
    EXPECT_TRUE(Mentions(defined.GetYExpression(), L"T")) << Text(defined.GetYExpression());
    EXPECT_EQ(facade.GetDragHandleCount(curve), 1);
    const KRGObject graph = facade.AddFunction(Parsed(L"X"), Var(L"X"));
    EXPECT_FALSE(facade.AddParametricEquations(graph, Parsed(L"t"), Parsed(L"t"), Var(L"t"), added));
    EXPECT_FALSE(added);
}
} // namespace

namespace
{
TEST_F(CurveEquationTest, ASegmentBetweenGivenPointsRunsAlongItsEndMinusItsStart)
{
    // Points fixed by their coordinates give the segment the line through them, whose normal
    // is the difference of the ends turned: x = -1 + 3t, y = 4t.
    const KRGObject start = Point(-1, 0), end = Point(2, 4);
    Add(new SymCoordinates(start.Get(), SymVector(Int(-1), Int(0))));
    Add(new SymCoordinates(end.Get(), SymVector(Int(2), Int(4))));
    const KRGObject segment = facade.AddSegment(start, end, true);
    Resolve();
    SymScalar x, y;
    ASSERT_TRUE(facade.CurveEquation(segment, x, y, true));
    EXPECT_EQ(Text(x), L"((-1)+(t*3))");
    EXPECT_EQ(Text(y), L"(t*4)");
}

// A conic drawn through free points, as the conic tools draw it: its exact equation vanishes
// along the curve the points define, found here by plain geometry from their positions.
TEST_F(CurveEquationTest, AConicThroughFreePointsHasItsExactEquationOnTheDrawnCurve)
{
    struct Case
    {
        const char* name;
        int kind; // 0 ellipse, 1 hyperbola (foci, a point on it); 2 parabola (focus, vertex)
        double x[3], y[3];
    };
    const Case cases[] = {
        {"ellipse", 0, {-2.5, 2.0, 0.5}, {0.5, 1.25, 3.75}},
        {"hyperbola", 1, {-2.5, 2.0, 1.5}, {0.5, 1.25, -1.0}},
        {"parabola", 2, {1.0, -0.5, 0}, {2.0, 0.25, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Corvane f;
        const auto point = [&f, &c](int i) { return f.AddPoint(Real(c.x[i]), Real(c.y[i]), true); };
        const KRGObject first = point(0), second = point(1);
        const KRGObject conic = c.kind == 2 ? f.AddParabola(first, second, true)
                                            : f.AddCentralConic(first, second, point(2), c.kind, true);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        SymScalar equation;
        ASSERT_TRUE(f.ImplicitCurveEquation(conic, equation, 0, true));
        const SymScalar side = OneSide(equation);
        const double f1x = first->point().x.value, f1y = first->point().y.value;
        const double f2x = second->point().x.value, f2y = second->point().y.value;
        // The scale of the equation: its value at the first focus, inside the curve.
        const double inside = ValueAt(side, {{L"X", f1x}, {L"Y", f1y}});
        ASSERT_GT(std::fabs(inside), 1e-6) << Text(side);
        for (const double t : {0.0, 0.9, 2.1, -1.3, 2.8})
        {
            double px = 0, py = 0;
            if (c.kind == 2)
            {
                // Focus F, vertex V: V + t^2 p u + 2 t p n for u the unit axis, p = |FV|.
                const double ux = f1x - f2x, uy = f1y - f2y, p = std::hypot(ux, uy);
                px = f2x + t * t * ux + 2 * t * p * (-uy / p);
                py = f2y + t * t * uy + 2 * t * p * (ux / p);
            }
            else
            {
                const double cx = (f1x + f2x) / 2, cy = (f1y + f2y) / 2, half = std::hypot(f2x - f1x, f2y - f1y) / 2;
                const double ux = (f2x - f1x) / (2 * half), uy = (f2y - f1y) / (2 * half);
                const double qx = c.x[2], qy = c.y[2];
                const double d1 = std::hypot(qx - f1x, qy - f1y), d2 = std::hypot(qx - f2x, qy - f2y);
                const double a = c.kind == 0 ? (d1 + d2) / 2 : std::fabs(d1 - d2) / 2;
                const double b = std::sqrt(std::fabs(a * a - half * half));
                const double along = c.kind == 0 ? a * std::cos(t) : a * std::cosh(t);
                const double across = c.kind == 0 ? b * std::sin(t) : b * std::sinh(t);
                px = cx + along * ux - across * uy;
                py = cy + along * uy + across * ux;
            }
            EXPECT_NEAR(ValueAt(side, {{L"X", px}, {L"Y", py}}) / inside, 0.0, 1e-9) << "t = " << t;
        }
    }
}
} // namespace

}  // namespace file_CorvaneEquationsTest
