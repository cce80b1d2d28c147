// The inverse trigonometric and hyperbolic functions: exact values from the lookup tables,
// signs, derivatives and the closed forms printed for targets without these functions.

#include "engine/algebra/ATan2.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/testing/TestCodeGenerator.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace file_InverseFunctionsTest {

using namespace algebra_building;

namespace
{
SymScalar PiOver(int n)
{
    return Pi() / SymScalar(n);
}

SymScalar Sqrt(int n)
{
    return sqrt(SymScalar(n));
}

constexpr double kPi = std::numbers::pi;

// A generator without arcsine, arccosine and inverse hyperbolic functions.
class PlainGenerator : public testcodegen::TestGenerator
{
public:
    PlainGenerator() : TestGenerator(Syntax::C) {}
    std::wstring UnaryFunctionName(UnaryRValue& node) override { return L"f_" + node.FunctionName(); }
    bool HasArcSinArcCos() override { return false; }
    bool HasInverseHyperbolic() override { return false; }
};

class FullGenerator : public PlainGenerator
{
public:
    bool HasArcSinArcCos() override { return true; }
    bool HasInverseHyperbolic() override { return true; }
};
} // namespace

TEST(InverseFunctionsTest, ExactValues)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar infinity(new RVInfiniteNumber(1));
    SymScalar minusInfinity(new RVInfiniteNumber(-1));
    struct Case
    {
        const char* name;
        SymScalar expression;
        std::wstring expected;
    };
    const Case cases[] = {
        {"arcsin(0)", asin(SymScalar(0)), L"0"},
        {"arcsin(1)", asin(SymScalar(1)), Text(PiOver(2))},
        {"arcsin(1/2)", asin(Rational(1, 2)), Text(PiOver(6))},
        {"arcsin(-1/2)", asin(Rational(-1, 2)), Text(-PiOver(6))},
        {"arcsin(sqrt(3)/2)", asin(Sqrt(3) / SymScalar(2)), Text(PiOver(3))},
        {"arcsin(sqrt(2)/2)", asin(Sqrt(2) / SymScalar(2)), Text(PiOver(4))},
        {"arcsin(1/sqrt(2))", asin(SymScalar(1) / Sqrt(2)), Text(PiOver(4))},
        {"arccos(0)", acos(SymScalar(0)), Text(PiOver(2))},
        {"arccos(1)", acos(SymScalar(1)), L"0"},
        {"arccos(1/2)", acos(Rational(1, 2)), Text(PiOver(3))},
        {"arccos(-1/2)", acos(Rational(-1, 2)), EvaluatedText(Rational(2, 3) * Pi())},
        {"arccos(sqrt(3)/2)", acos(Sqrt(3) / SymScalar(2)), Text(PiOver(6))},
        {"arctan(0)", atan(SymScalar(0)), L"0"},
        {"arctan(1)", atan(SymScalar(1)), Text(PiOver(4))},
        {"arctan(sqrt(3))", atan(Sqrt(3)), Text(PiOver(3))},
        {"arctan(1/sqrt(3))", atan(SymScalar(1) / Sqrt(3)), Text(PiOver(6))},
        {"arctan(2 - sqrt(3))", atan(SymScalar(2) - Sqrt(3)), Text(PiOver(12))},
        {"arctan(2 + sqrt(3))", atan(SymScalar(2) + Sqrt(3)), Text((SymScalar(5) * Pi()) / SymScalar(12))},
        {"arctan(+infinity)", atan(infinity), Text(PiOver(2))},
        {"arctan(-infinity)", atan(minusInfinity), Text((-Pi()) / SymScalar(2))},
        {"arcsin(2) stays", asin(SymScalar(2)), L"arcsin(2)"},
        {"arcsin(x) stays", asin(x), L"arcsin(x)"},
        {"arccosh stays", acosh(SymScalar(1)), L"arccosh(1)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EvaluatedText(c.expression), c.expected);
    }
}

TEST(InverseFunctionsTest, ExactValuesHaveTheFunctionsValue)
{
    const double values[] = {0.0, 0.5, -0.5, 1.0, -1.0, std::sqrt(3.0) / 2, -std::sqrt(2.0) / 2};
    const SymScalar arguments[] = {SymScalar(0),         Rational(1, 2),      Rational(-1, 2),
                                   SymScalar(1),         SymScalar(-1),       Sqrt(3) / SymScalar(2),
                                   -(Sqrt(2) / SymScalar(2))};
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(values[i]);
        SymScalar argument = Evaluated(arguments[i]);
        EXPECT_NEAR(Evaluated(asin(argument)).Node()->NumericValue().value, std::asin(values[i]), 1e-12);
        EXPECT_NEAR(Evaluated(acos(argument)).Node()->NumericValue().value, std::acos(values[i]), 1e-12);
        EXPECT_NEAR(Evaluated(atan(argument)).Node()->NumericValue().value, std::atan(values[i]), 1e-12);
    }
}

TEST(InverseFunctionsTest, SignsAndLeaves)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar n = SignedVar(L"n", KnownSign::Negative, -0.5);
    EXPECT_EQ(EvaluatedText(atan(-x)), EvaluatedText(-atan(x)));
    SymScalar negative = Evaluated(asin(n));
    EXPECT_TRUE(negative.ContainsType(RVType::ASin));
    EXPECT_EQ(negative.Node()->TypeCode(), RVType::Product);
    EXPECT_NEAR(negative.Node()->NumericValue().value, std::asin(-0.5), 1e-12);
    EXPECT_NEAR(Evaluated(atan(SymScalar(-1))).Node()->NumericValue().value, -kPi / 4, 1e-12);
    EXPECT_NEAR(Evaluated(acos(n)).Node()->NumericValue().value, std::acos(-0.5), 1e-12);
    EXPECT_NEAR(Evaluated(atan(n)).Node()->NumericValue().value, std::atan(-0.5), 1e-12);
    // A real leaf gives a real leaf.
    SymScalar real = Evaluated(asin(SymScalar(new RVReal(KRReal(0.25)))));
    ASSERT_NE(RVReal::From(real.Node()), nullptr);
    EXPECT_NEAR(real.Node()->NumericValue().value, std::asin(0.25), 1e-15);
    // arcsin(2) keeps the extended-real arcsine's value.
    EXPECT_EQ(asin(SymScalar(2)).Node()->NumericValue(), asin(KRReal(2.0)));
    // The indeterminate leaf has no direction: its arctangent stays indeterminate.
    SymScalar indeterminate(new RVIndeterminate());
    SymScalar arctangent = Evaluated(atan(indeterminate));
    EXPECT_EQ(arctangent.Node()->TypeCode(), RVType::Indeterminate);
}

TEST(InverseFunctionsTest, LookupTables)
{
    SymScalar value(7);
    ATanSymScalarLookup table;
    EXPECT_TRUE(table.Find(Evaluated(Sqrt(3)), value));
    EXPECT_EQ(Text(value), Text(PiOver(3)));
    SymScalar untouched(7);
    EXPECT_FALSE(table.Find(SymScalar(5), untouched));
    EXPECT_EQ(Text(untouched), L"7");
    ACosSymScalarLookup acosTable;
    EXPECT_TRUE(acosTable.Find(Evaluated(Sqrt(3) / SymScalar(2)), value));
    EXPECT_EQ(Text(value), Text(PiOver(6)));
    ASinSymScalarLookup asinTable;
    EXPECT_TRUE(asinTable.Find(Evaluated(Sqrt(3) / SymScalar(2)), value));
    EXPECT_EQ(Text(value), Text(PiOver(3)));
    // The per-thread tables are built once.
    EXPECT_EQ(&ATanLookup(), &ATanLookup());
}

TEST(InverseFunctionsTest, Derivatives)
{
    SymScalar x = Var(L"x", 0.3);
    SymScalar y = Var(L"y", 0.3);
    struct Case
    {
        const char* name;
        SymScalar function;
        double (*exact)(double);
    };
    // The operand 2x shows the chain factor.
    SymScalar u = SymScalar(2) * x;
    const Case cases[] = {
        {"arcsin", asin(u), [](double t) { return 2.0 / std::sqrt(1 - 4 * t * t); }},
        {"arccos", acos(u), [](double t) { return -2.0 / std::sqrt(1 - 4 * t * t); }},
        {"arctan", atan(u), [](double t) { return 2.0 / (1 + 4 * t * t); }},
        {"arcsinh", asinh(u), [](double t) { return 2.0 / std::sqrt(1 + 4 * t * t); }},
        {"arccosh", acosh(u + SymScalar(2)),
         [](double t) { return 2.0 / std::sqrt((2 * t + 2) * (2 * t + 2) - 1); }},
        {"arctanh", atanh(u), [](double t) { return 2.0 / (1 - 4 * t * t); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar derivative = c.function.Derivative(x);
        for (double at : {0.1, 0.2, 0.4})
            EXPECT_NEAR(derivative.ValueAt(x, KRReal(at)).value, c.exact(at), 1e-9) << "at " << at;
        EXPECT_EQ(Text(c.function.Derivative(y)), L"0");
    }
}

TEST(InverseFunctionsTest, ClosedFormsWhereTheTargetLacksTheFunction)
{
    SymScalar x = Var(L"x", 0.3);
    for (SymScalar function : {asin(x), acos(x), asinh(x), acosh(x + SymScalar(1)), atanh(x)})
    {
        SCOPED_TRACE(Text(function));
        auto* node = static_cast<InverseFunctionRValue*>(function.Node());
        SymScalar expansion = node->Expansion();
        EXPECT_NEAR(expansion.Node()->NumericValue().value, function.Node()->NumericValue().value, 1e-12);
    }
    auto closed = [](const SymScalar& function, Syntax syntax, int argument) {
        auto* node = static_cast<InverseFunctionRValue*>(function.Node());
        return L"(" + PrintIn(node->Expansion(), syntax, argument) + L")";
    };
    EXPECT_EQ(PrintIn(asin(x), Syntax::VBA, 1), closed(asin(x), Syntax::VBA, 1));
    EXPECT_NE(PrintIn(asin(x), Syntax::VBA, 1).find(L"Atn("), std::wstring::npos);
    EXPECT_EQ(PrintIn(asin(x), Syntax::VB, 0), L"Math.Asin(x)");
    EXPECT_EQ(PrintIn(asin(x), Syntax::C, 0), L"asin(x)");
    EXPECT_EQ(PrintIn(acos(x), Syntax::Java, 0), L"Math.acos(x)");
    for (Syntax syntax : {Syntax::Java, Syntax::C, Syntax::CSharp, Syntax::VB})
    {
        SCOPED_TRACE(static_cast<int>(syntax));
        EXPECT_EQ(PrintIn(asinh(x), syntax, 0), closed(asinh(x), syntax, 0));
        EXPECT_NE(PrintIn(asinh(x), syntax, 0).find(L"og("), std::wstring::npos);
    }
    EXPECT_EQ(PrintIn(asinh(x), Syntax::Maxima, 0), L"asinh(x)");
    PlainGenerator plain;
    FullGenerator full;
    EXPECT_EQ(asin(x).Node()->AsCode(full), L"f_arcsin(x)");
    EXPECT_EQ(atanh(x).Node()->AsCode(full), L"f_arctanh(x)");
    EXPECT_EQ(asin(x).Node()->AsCode(plain), L"(" + asin(x).Node()->AsCode(plain).substr(1));
    EXPECT_NE(asin(x).Node()->AsCode(plain).find(L"f_arctan("), std::wstring::npos);
    EXPECT_NE(atanh(x).Node()->AsCode(plain).find(L"f_log("), std::wstring::npos);
}

// ---------------------------------------------------------------------------------------
// Degree mode: the rewrite to degrees keeps every value, and a node in degrees gives degrees

namespace
{
double Number(const SymScalar& s)
{
    return s.Node()->NumericValue().value;
}

SymScalar InDegrees(int code, const SymScalar& x)
{
    switch (code)
    {
    case RVType::ASin: return SymScalar(new ASinRValue(x, true));
    case RVType::ACos: return SymScalar(new ACosRValue(x, true));
    default: return SymScalar(new ATanRValue(x, true));
    }
}
} // namespace

TEST(InverseFunctionsTest, TheRewriteToDegreesKeepsTheValue)
{
    // Values by hand: arctan(4/3) = 53.1301023542 degrees, its supplement 126.8698976458.
    SymScalar x = Var(L"x", 0.3);
    SymScalar y = Var(L"y", -2.0);
    struct Case
    {
        const char* name;
        SymScalar radians;
    };
    const Case cases[] = {
        {"arcsin(x)", asin(x)},
        {"arccos(x)", acos(x)},
        {"arctan(x)", atan(x)},
        {"arctan(4/3)", atan(Rational(4, 3))},
        {"pi - arctan(4/3)", Pi() - atan(Rational(4, 3))},
        {"arccos(-1/2)", acos(Rational(-1, 2))},
        {"arctan(y, x)", atan2(y, x)},
        {"arctan(y, -x)", atan2(y, -x)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const double radians = Number(Evaluated(c.radians));
        SymScalar degreeForm = c.radians.RadianTrigsToDegreeTrigs();
        EXPECT_NEAR(Number(degreeForm), radians, 1e-12);
        EXPECT_NEAR(Number(Evaluated(degreeForm)), radians, 1e-12);
        // An angle shown in degrees: 180/pi times the value, rewritten.
        SymScalar angle = RadiansToDegrees(c.radians).RadianTrigsToDegreeTrigs();
        EXPECT_NEAR(Number(Evaluated(angle)), radians * 180.0 / kPi, 1e-9);
        // And back: the radian form of the degree form is the value again.
        EXPECT_NEAR(Number(Evaluated(DegreesToRadians(angle).DegreeTrigsToRadianTrigs())), radians, 1e-12);
    }
    EXPECT_NEAR(Number(Evaluated(RadiansToDegrees(Pi() - atan(Rational(4, 3))).RadianTrigsToDegreeTrigs())),
                126.86989764584402, 1e-9);
}

TEST(InverseFunctionsTest, DegreeModeGivesDegrees)
{
    SymScalar n = SignedVar(L"n", KnownSign::Negative, -0.5);
    struct Case
    {
        const char* name;
        SymScalar expression;
        double degrees;
        // The exact value, or empty when the node stays.
        std::wstring exact;
    };
    const Case cases[] = {
        {"arctan(1)", InDegrees(RVType::ATan, SymScalar(1)), 45.0, L"45"},
        {"arcsin(1/2)", InDegrees(RVType::ASin, Rational(1, 2)), 30.0, L"30"},
        {"arccos(-1/2)", InDegrees(RVType::ACos, Rational(-1, 2)), 120.0, L"120"},
        {"arccos(0)", InDegrees(RVType::ACos, SymScalar(0)), 90.0, L"90"},
        {"arctan(sqrt(3))", InDegrees(RVType::ATan, Sqrt(3)), 60.0, L"60"},
        {"arctan(4/3)", InDegrees(RVType::ATan, Rational(4, 3)), 53.13010235415598, L""},
        {"arcsin(n)", InDegrees(RVType::ASin, n), -30.0, L""},
        {"arctan(n)", InDegrees(RVType::ATan, n), -26.565051177077990, L""},
        {"arctan(1, 0)", SymScalar(new ATan2RValue(SymScalar(1), SymScalar(0), true)), 90.0, L"90"},
        {"arctan(-1, -1)", SymScalar(new ATan2RValue(Real(-1.0), Real(-1.0), true)), -135.0, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Number(c.expression), c.degrees, 1e-9);
        SymScalar evaluated = Evaluated(c.expression);
        EXPECT_NEAR(Number(evaluated), c.degrees, 1e-9);
        if (!c.exact.empty())
            EXPECT_EQ(Text(evaluated), c.exact);
    }
    // The quadrant correction of a two-argument arctangent stays in degrees.
    SymScalar y = Var(L"y", -1.0);
    SymScalar x = Var(L"x", -1.0);
    SymScalar simplified = SymScalar(new ATan2RValue(y, x, true)).Node()->DoSimplify();
    EXPECT_NEAR(Number(simplified), -135.0, 1e-9);
}

TEST(InverseFunctionsTest, DegreeModeLeavesTheEngineAsItsRadianEquivalent)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar w = Var(L"w", 2.0);
    struct Case
    {
        const char* name;
        SymScalar degrees;
        SymScalar radianEquivalent;
    };
    const Case cases[] = {
        {"arcsin", InDegrees(RVType::ASin, x), RadiansToDegrees(asin(x))},
        {"arccos", InDegrees(RVType::ACos, x), RadiansToDegrees(acos(x))},
        {"arctan", InDegrees(RVType::ATan, x), RadiansToDegrees(atan(x))},
        {"arctan(x, w)", SymScalar(new ATan2RValue(x, w, true)), RadiansToDegrees(atan2(x, w))},
    };
    for (Case c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Number(c.degrees), Number(c.radianEquivalent), 1e-12);
        // Printed text and content markup carry the radian value...
        EXPECT_EQ(PrintIn(c.degrees, Syntax::Engine, 0), L"(" + PrintIn(c.radianEquivalent, Syntax::Engine, 0) + L")");
        EXPECT_EQ(c.degrees.AsMathMLContent(nullptr), c.radianEquivalent.AsMathMLContent(nullptr));
        // ...and so does the object-graph form, which has no place for the flag.
        SymScalar copy = c.degrees;
        ASSERT_TRUE(copy.DeepCopy());
        EXPECT_NEAR(Number(copy), Number(c.degrees), 1e-12);
    }
    // A radian node and a degree node of one operand are different terms.
    SymScalar arctan = InDegrees(RVType::ATan, x);
    EXPECT_NEAR(Number(Evaluated(atan(x) + arctan)), std::atan(0.5) * (1.0 + 180.0 / kPi), 1e-12);
}

TEST(InverseFunctionsTest, DegreeModeDerivativeCarries180OverPi)
{
    SymScalar x = Var(L"x", 1.0);
    // d/dx arctan(x) in degrees = 180/pi / (1 + x^2): 28.6478897565 at x = 1.
    SymScalar derivative = Evaluated(InDegrees(RVType::ATan, x).Node()->Derivative(x));
    EXPECT_NEAR(Number(derivative), 90.0 / kPi, 1e-12);
    SymScalar half = Var(L"h", 0.5);
    EXPECT_NEAR(Number(Evaluated(InDegrees(RVType::ASin, half).Node()->Derivative(half))),
                180.0 / kPi / std::sqrt(0.75), 1e-12);
    SymScalar y = Var(L"y", 1.0);
    EXPECT_NEAR(Number(Evaluated(SymScalar(new ATan2RValue(y, x, true)).Node()->Derivative(y))), 90.0 / kPi, 1e-12);
}

}  // namespace file_InverseFunctionsTest
