// Even powers of sines and cosines into the other function, the tangent half-angle
// substitution, the expansion of sines and cosines in either mode, and the recursive
// combinations.

#include "engine/algebra/Functions.h"
#include "engine/algebra/TrigExpansion.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/simplify/TrigRewriting.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace file_TrigRewritingTest {

using namespace algebra_building;

namespace
{
double ValueOf(const SymScalar& expression)
{
    return expression.Node()->NumericValue().value;
}

SymScalar RemovedSquares(const SymScalar& expression, int typeCode)
{
    SymScalar copy = expression;
    copy.MakeUnique();
    SinSquaredRemovalFunctional removal(typeCode);
    removal.Apply(copy);
    return copy;
}

template <class Walk>
SymScalar Walked(const SymScalar& expression)
{
    SymScalar copy = expression;
    copy.MakeUnique();
    Walk walk;
    walk.Apply(copy);
    return Evaluated(copy);
}
} // namespace

TEST(TrigRewritingTest, EvenPowersTurnIntoTheOtherFunction)
{
    SymScalar x = Var(L"x", 0.4);
    SymScalar two = Int(2);
    struct Case
    {
        const char* name;
        SymScalar input;
        int typeCode;
        SymScalar expected;
    };
    const Case cases[] = {
        {"sin^5", Pow(sin(x), Int(5)), RVType::Sin, pow(Int(1) - pow(cos(x), two), two) * sin(x)},
        {"sin^-2", Pow(sin(x), Int(-2)), RVType::Sin, pow(Int(1) - pow(cos(x), two), Int(-1))},
        {"sin^1 left", Pow(sin(x), Int(1)), RVType::Sin, sin(x)},
        {"sin^-1 left", Pow(sin(x), Int(-1)), RVType::Sin, pow(sin(x), Int(-1))},
        {"cos^2", Pow(cos(x), two), RVType::Cos, Int(1) - pow(sin(x), two)},
        {"sinh^3", Pow(sinh(x), Int(3)), RVType::Sinh, (Int(-1) + pow(cosh(x), two)) * sinh(x)},
        {"cosh^2", Pow(cosh(x), two), RVType::Cosh, Int(1) + pow(sinh(x), two)},
        {"other function left", Pow(cos(x), Int(4)), RVType::Sin, Pow(cos(x), Int(4))},
        {"fractional exponent left", Pow(sin(x), Rational(5, 2)), RVType::Sin, Pow(sin(x), Rational(5, 2))},
        // Reached through a sum, but not inside the argument of another function.
        {"under a sum", Sum({x, Pow(sin(x), two)}), RVType::Sin, x + Int(1) - pow(cos(x), two)},
        {"inside a function", sin(Pow(sin(x), two)), RVType::Sin, sin(Pow(sin(x), two))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar removed = RemovedSquares(c.input, c.typeCode);
        // The walk evaluates what it builds; the parents it leaves are evaluated by the step
        // that runs it.
        EXPECT_EQ(EvaluatedText(removed), EvaluatedText(c.expected));
        EXPECT_NEAR(ValueOf(removed), ValueOf(c.input), 1e-12);
    }
    // A power left alone stays the very node it was.
    SymScalar first = Pow(sin(x), Int(1));
    EXPECT_EQ(RemovedSquares(first, RVType::Sin).Node()->TypeCode(), RVType::Power);
}

// A degree-mode sine squared is rewritten with a degree-mode cosine: sin² + cos² still
// expands to 1.
TEST(TrigRewritingTest, RemovalKeepsTheModeOfTheFunction)
{
    SymScalar x = Var(L"x", 30.0);
    SymScalar two = Int(2);
    SymScalar identity = Sum({Pow(sin(x, true), two), Pow(cos(x, true), two)});
    SymScalar removed = RemovedSquares(identity, RVType::Sin).Expand();
    EXPECT_EQ(Text(removed), L"1");
    SymScalar power = RemovedSquares(Pow(sin(x, true), Int(3)), RVType::Sin);
    EXPECT_NEAR(ValueOf(power), std::pow(0.5, 3), 1e-12);
}

TEST(TrigRewritingTest, TanHalfAngleSubstitutionOfOneAngle)
{
    SymScalar theta = Var(L"theta", 0.7);
    SymScalar phi = Var(L"phi", 0.2);
    SymScalar u = Evaluated(theta + phi);
    for (SymScalar function : {sin(u), cos(u), sinh(u), cosh(u), sin(u, true), cos(u, true)})
    {
        SCOPED_TRACE(Text(function));
        SymScalar substituted = function.TanHalfAngleSubstitution(theta);
        EXPECT_NEAR(ValueOf(substituted), ValueOf(function), 1e-12);
        bool hyperbolic = function.Node()->TypeCode() == RVType::Sinh || function.Node()->TypeCode() == RVType::Cosh;
        EXPECT_TRUE(substituted.ContainsType(hyperbolic ? RVType::Tanh : RVType::Tan)) << Text(substituted);
        EXPECT_FALSE(substituted.ContainsType(function.Node()->TypeCode())) << Text(substituted);
    }
    EXPECT_EQ(Text(sin(phi).TanHalfAngleSubstitution(theta)), L"sin(phi)");
    EXPECT_EQ(Text(sin(theta).TanHalfAngleSubstitution(theta)),
              EvaluatedText(Int(2) * tan(theta / Int(2)) / (Int(1) + pow(tan(theta / Int(2)), Int(2)))));
    // The walk leaves the original graph alone.
    SymScalar original = Evaluated(sin(u) + cos(phi));
    std::wstring before = Text(original);
    original.TanHalfAngleSubstitution(theta);
    EXPECT_EQ(Text(original), before);
}

TEST(TrigRewritingTest, ExpansionShapes)
{
    SymScalar x = Var(L"x", 0.3);
    SymScalar a = Var(L"a", 0.1);
    SymScalar b = Var(L"b", 0.5);
    SymScalar c = Var(L"c", -0.9);
    SymScalar three = Int(3);
    EXPECT_EQ(Text(sin(Evaluated(three * x)).TrigExpand()),
              EvaluatedText(three * sin(x) - Int(4) * pow(sin(x), three)));
    EXPECT_EQ(Text(sin(Evaluated(Int(7) * x)).TrigExpand()), L"sin((x*7))");
    EXPECT_EQ(Text(cos(Evaluated(Int(2) * x)).TrigExpand()), EvaluatedText(Int(2) * pow(cos(x), Int(2)) - Int(1)));
    // sin(-3x) is the expansion with n = 3 of -x.
    EXPECT_EQ(Text(sin(Evaluated(Int(-3) * x)).TrigExpand()),
              EvaluatedText(three * sin(-x) - Int(4) * pow(sin(-x), three)));
    SymScalar ab = Evaluated(a + b);
    SymScalar expected = cos(ab).TrigExpand() * cos(c) - sin(ab).TrigExpand() * sin(c);
    EXPECT_EQ(Text(cos(Evaluated(a + b + c)).TrigExpand()), EvaluatedText(expected));
    EXPECT_EQ(Text(cos(ab).TrigExpand()), EvaluatedText(cos(a) * cos(b) - sin(a) * sin(b)));
}

// Degree-mode functions expand into degree-mode functions of the same parts: the integer
// multiple is still seen.
TEST(TrigRewritingTest, ExpansionKeepsDegreeMode)
{
    SymScalar x = Var(L"x", 20.0);
    SymScalar three = Int(3);
    SymScalar function = sin(Evaluated(three * x), true);
    SymScalar expanded = function.TrigExpand();
    EXPECT_EQ(Text(expanded), EvaluatedText(three * sin(x, true) - Int(4) * pow(sin(x, true), three)));
    EXPECT_NEAR(ValueOf(expanded), std::sin(60.0 * M_PI / 180.0), 1e-12);
    SymScalar y = Var(L"y", 25.0);
    SymScalar sum = cos(Evaluated(x + y), true).TrigExpand();
    EXPECT_EQ(Text(sum), EvaluatedText(cos(x, true) * cos(y, true) - sin(x, true) * sin(y, true)));
}

TEST(TrigRewritingTest, RecursiveCombinationsReachFunctionArguments)
{
    SymScalar x = Var(L"x", 0.3);
    SymScalar inner = Evaluated(Int(2) * sin(x) * cos(x));
    SymScalar combined = Walked<RecursiveTrigCombineFunctional>(sin(inner));
    EXPECT_EQ(Text(combined), EvaluatedText(sin(sin(Evaluated(Int(2) * x)))));
    SymScalar exps = Evaluated(exp(x) * exp(Int(2) * x));
    SymScalar expCombined = Walked<RecursiveExpCombineFunctional>(sin(exps));
    EXPECT_EQ(Text(expCombined), EvaluatedText(sin(exp(Evaluated(Int(3) * x)))));
    EXPECT_NEAR(ValueOf(expCombined), ValueOf(sin(exps)), 1e-12);
}

}  // namespace file_TrigRewritingTest
