// The function builders and the one-operand function nodes: logarithm, exponential,
// trigonometric and hyperbolic functions (degree mode included), absolute value, sign,
// floor and ceiling. Their values, simplification, derivatives and texts in each syntax.

#include "engine/algebra/Functions.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/algebra/SignFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/testing/RecordingLayout.h"
#include "engine/testing/TestCodeGenerator.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace file_FunctionsTest {

using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

using namespace algebra_building;

namespace
{
double ValueOf(const SymScalar& expression)
{
    return expression.Node()->NumericValue().value;
}

constexpr double kPi = std::numbers::pi;

// A generator without hyperbolic functions, with its own sign text.
class PlainGenerator : public testcodegen::TestGenerator
{
public:
    PlainGenerator() : TestGenerator(Syntax::C) {}
    std::wstring UnaryFunctionName(UnaryRValue& node) override { return L"f_" + node.FunctionName(); }
    bool HasHyperbolic() override { return false; }
    std::wstring SignText(const std::wstring& operand) override { return L"SIGN[" + operand + L"]"; }
};
} // namespace

// ---------------------------------------------------------------------------------------
// Builders

TEST(FunctionBuildersTest, EachBuilderMakesItsNodeAndCachesTheValue)
{
    SymScalar x = Var(L"x", 0.25);
    struct Case
    {
        const char* name;
        SymScalar made;
        int code;
        double value;
    };
    const Case cases[] = {
        {"log", log(x), RVType::Log, std::log(0.25)},
        {"exp", exp(x), RVType::Exp, std::exp(0.25)},
        {"sin", sin(x), RVType::Sin, std::sin(0.25)},
        {"cos", cos(x), RVType::Cos, std::cos(0.25)},
        {"tan", tan(x), RVType::Tan, std::tan(0.25)},
        {"sinh", sinh(x), RVType::Sinh, std::sinh(0.25)},
        {"cosh", cosh(x), RVType::Cosh, std::cosh(0.25)},
        {"tanh", tanh(x), RVType::Tanh, std::tanh(0.25)},
        {"asin", asin(x), RVType::ASin, std::asin(0.25)},
        {"acos", acos(x), RVType::ACos, std::acos(0.25)},
        {"atan", atan(x), RVType::ATan, std::atan(0.25)},
        {"asinh", asinh(x), RVType::ASinh, std::asinh(0.25)},
        {"acosh of 1.25", acosh(x + SymScalar(1)), RVType::ACosh, std::acosh(1.25)},
        {"atanh", atanh(x), RVType::ATanh, std::atanh(0.25)},
        {"fabs", fabs(-x), RVType::Fabs, 0.25},
        {"floor", floor(x), RVType::Floor, 0.0},
        {"ceil", ceil(x), RVType::Ceil, 1.0},
        {"signum", signum(x), RVType::Signum, 1.0},
        {"atan2", atan2(x, SymScalar(-1)), RVType::ATan2, std::atan2(0.25, -1.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.made.Node(), nullptr);
        EXPECT_EQ(c.made.Node()->TypeCode(), c.code);
        EXPECT_NEAR(c.made.CachedValue().value, c.value, 1e-12);
        // The node computes the same number as the builder cached.
        EXPECT_NEAR(ValueOf(c.made), c.value, 1e-12);
    }
}

TEST(FunctionBuildersTest, TheDegreesFlagChangesTheCachedValue)
{
    SymScalar ninety = SymScalar(90);
    EXPECT_NEAR(sin(ninety, true).CachedValue().value, 1.0, 1e-15);
    EXPECT_NEAR(sin(ninety, false).CachedValue().value, std::sin(90.0), 1e-15);
    EXPECT_NEAR(cos(SymScalar(60), true).CachedValue().value, 0.5, 1e-15);
    EXPECT_NEAR(tan(SymScalar(45), true).CachedValue().value, 1.0, 1e-15);
    SymScalar inDegrees = sin(ninety, true);
    auto* sine = SinRValue::From(inDegrees.Node());
    ASSERT_NE(sine, nullptr);
    EXPECT_TRUE(sine->InDegrees());
    EXPECT_NEAR(ValueOf(sin(ninety, true)), 1.0, 1e-15);
}

TEST(FunctionBuildersTest, SignumCachesOneForZeroAndMinusOneBelow)
{
    EXPECT_EQ(signum(SymScalar(0)).CachedValue().value, 1.0);
    EXPECT_EQ(signum(SymScalar(-2)).CachedValue().value, -1.0);
    SymScalar minusInfinity(new RVInfiniteNumber(-1));
    minusInfinity.SetCachedValue(KRReal().SetKind(KRReal::MinusInfinity));
    EXPECT_EQ(signum(minusInfinity).CachedValue().value, -1.0);
    // The logarithm of 0 is minus infinity in the cache; the node stays symbolic.
    SymScalar logOfZero = log(SymScalar(0));
    EXPECT_EQ(logOfZero.CachedValue().kind, KRReal::MinusInfinity);
    EXPECT_EQ(logOfZero.Node()->TypeCode(), RVType::Log);
}

// ---------------------------------------------------------------------------------------
// Logarithm, exponential, hyperbolic functions

TEST(FunctionsTest, LocalSimplificationOfLogExpAndHyperbolics)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar y = Var(L"y", 0.5);
    struct Case
    {
        const char* name;
        SymScalar expression;
        std::wstring expected;
    };
    const Case cases[] = {
        {"log(1)", log(SymScalar(1)), L"0"},
        {"exp(0)", exp(SymScalar(0)), L"1"},
        {"sinh(0)", sinh(SymScalar(0)), L"0"},
        {"cosh(0)", cosh(SymScalar(0)), L"1"},
        {"exp(log(x))", exp(log(x)), L"x"},
        {"log(exp(x))", log(exp(x)), L"x"},
        {"sinh(arcsinh(x))", sinh(asinh(x)), L"x"},
        {"cosh(arccosh(x))", cosh(acosh(x)), L"x"},
        {"log(x) stays", log(x), L"log(x)"},
        {"tanh stays", tanh(-x), EvaluatedText(tanh(-x))},
        {"sinh(-x)", sinh(-x), EvaluatedText(-sinh(x))},
        {"cosh(-x)", cosh(-x), L"cosh(x)"},
        {"cosh(-2)", cosh(SymScalar(-2)), L"cosh(2)"},
        {"sinh of a sum led by a negative term", sinh(Evaluated(SymScalar(-1) * x + y)),
         EvaluatedText(-sinh(Evaluated(x - y)))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EvaluatedText(c.expression), c.expected);
    }
    EXPECT_EQ(Evaluated(tanh(-x)).Node()->TypeCode(), RVType::Tanh);
}

TEST(FunctionsTest, DerivativesFollowTheChainRule)
{
    SymScalar x = Var(L"x", 0.3);
    SymScalar y = Var(L"y", 2.0);
    SymScalar u = pow(x, SymScalar(2));
    struct Case
    {
        const char* name;
        SymScalar function;
        double (*exact)(double);
    };
    const Case cases[] = {
        {"log", log(u), [](double t) { return 2.0 / t; }},
        {"exp", exp(u), [](double t) { return 2.0 * t * std::exp(t * t); }},
        {"sin", sin(u), [](double t) { return 2.0 * t * std::cos(t * t); }},
        {"cos", cos(u), [](double t) { return -2.0 * t * std::sin(t * t); }},
        {"tan", tan(u), [](double t) { return 2.0 * t / std::pow(std::cos(t * t), 2); }},
        {"sinh", sinh(u), [](double t) { return 2.0 * t * std::cosh(t * t); }},
        {"cosh", cosh(u), [](double t) { return 2.0 * t * std::sinh(t * t); }},
        {"tanh", tanh(u), [](double t) { return 2.0 * t / std::pow(std::cosh(t * t), 2); }},
        {"abs", fabs(u - SymScalar(1)), [](double t) { return t * t < 1.0 ? -2.0 * t : 2.0 * t; }},
        {"signum", signum(u), [](double) { return 0.0; }},
        {"floor", floor(u), [](double) { return 0.0; }},
        {"ceil", ceil(u), [](double) { return 0.0; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar derivative = c.function.Derivative(x);
        for (double at : {0.3, 0.7, 1.2})
            EXPECT_NEAR(derivative.ValueAt(x, KRReal(at)).value, c.exact(at), 1e-9) << "at " << at;
        EXPECT_EQ(Text(c.function.Derivative(y)), L"0");
    }
    EXPECT_EQ(Text(sin(x).Derivative(x)), L"cos(x)");
    EXPECT_EQ(Text(fabs(x).Derivative(x)), L"signum(x)");
}

TEST(FunctionsTest, SignHints)
{
    SymScalar x = Var(L"x", -0.5);
    SymScalar p = SignedVar(L"p", KnownSign::NonNegative, 2.0);
    SymScalar angle = SignedVar(L"t", KnownSign::UnsignedAngle, 1.0);
    EXPECT_EQ(exp(x).Node()->SignHint(), KnownSign::NonNegative);
    EXPECT_EQ(cosh(x).Node()->SignHint(), KnownSign::NonNegative);
    EXPECT_EQ(fabs(x).Node()->SignHint(), KnownSign::NonNegative);
    EXPECT_EQ(sinh(p).Node()->SignHint(), KnownSign::NonNegative);
    EXPECT_EQ(sinh(x).Node()->SignHint(), KnownSign::Unknown);
    EXPECT_TRUE(sin(angle).Node()->IsKnownNonNegative());
    EXPECT_FALSE(sin(p).Node()->IsKnownNonNegative());
}

// ---------------------------------------------------------------------------------------
// Degree mode

TEST(FunctionsTest, DegreeModeSurvivesSimplificationWhenNothingIsExact)
{
    SymScalar x = Var(L"x", 30.0);
    SymScalar simplified = Evaluated(sin(x, true));
    auto* sine = SinRValue::From(simplified.Node());
    ASSERT_NE(sine, nullptr);
    EXPECT_TRUE(sine->InDegrees());
    EXPECT_NEAR(ValueOf(simplified), 0.5, 1e-12);
    // An exact value is found through the radian argument.
    EXPECT_EQ(EvaluatedText(sin(SymScalar(90), true)), L"1");
    EXPECT_EQ(EvaluatedText(cos(SymScalar(60), true)), L"1/2");
    EXPECT_EQ(EvaluatedText(sin(SymScalar(210), true)), L"(-1/2)");
    // A shorter form keeps the value: cos(x + 180 degrees) = -cos(x).
    SymScalar shifted = Evaluated(cos(x + SymScalar(180), true));
    EXPECT_NEAR(ValueOf(shifted), -std::cos(kPi / 6), 1e-12);
    // A real leaf in degree mode gives the degree value.
    EXPECT_NEAR(ValueOf(Evaluated(sin(Real(30.0), true))), 0.5, 1e-12);
    EXPECT_NEAR(ValueOf(Evaluated(sin(Real(30.0), false))), std::sin(30.0), 1e-12);
    // The tangent is not simplified and keeps its flag.
    SymScalar tangentKept = Evaluated(tan(x, true));
    auto* tangent = TanRValue::From(tangentKept.Node());
    ASSERT_NE(tangent, nullptr);
    EXPECT_TRUE(tangent->InDegrees());
}

TEST(FunctionsTest, DegreeModeDerivativeCarriesPiOver180)
{
    SymScalar x = Var(L"x", 30.0);
    struct Case
    {
        const char* name;
        SymScalar function;
        double (*exact)(double);
    };
    constexpr double k = kPi / 180.0;
    const Case cases[] = {
        {"sin", sin(x, true), [](double t) { return k * std::cos(k * t); }},
        {"cos", cos(x, true), [](double t) { return -k * std::sin(k * t); }},
        {"tan", tan(x, true), [](double t) { return k / std::pow(std::cos(k * t), 2); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar derivative = c.function.Derivative(x);
        for (double at : {10.0, 30.0, 75.0})
            EXPECT_NEAR(derivative.ValueAt(x, KRReal(at)).value, c.exact(at), 1e-12) << "at " << at;
    }
}

TEST(FunctionsTest, DegreeModePrintsItsRadianForm)
{
    SymScalar x = Var(L"x", 30.0);
    SymScalar degrees = sin(x, true);
    SymScalar radians = sin(DegreesToRadians(x), false);
    for (Syntax syntax : {Syntax::Engine, Syntax::C, Syntax::Java, Syntax::Mathematica, Syntax::Maxima, Syntax::VB})
    {
        SCOPED_TRACE(static_cast<int>(syntax));
        EXPECT_EQ(PrintIn(degrees, syntax, 0), PrintIn(radians, syntax, 0));
    }
    EXPECT_EQ(degrees.AsMathMLContent(nullptr), radians.AsMathMLContent(nullptr));
    EXPECT_EQ(PrintIn(sin(x, false), Syntax::C, 0), L"sin(x)");
}

// A radian expression shown in degrees takes degree-mode functions of 180·θ/π; written out,
// each is the radian function again, of θ itself, with no conversion factors left over. A
// degree-mode function of a plain degree value keeps its one factor pi/180. (Code spells the
// Greek letters out.)
TEST(FunctionsTest, AnAngleShownInDegreesPrintsItsRadianFunctionsWithoutConversionFactors)
{
    SymScalar theta = Var(L"\u03B8", 0.4);
    SymScalar phi = Var(L"\u03C6", 1.1);
    struct Case
    {
        const char* what;
        SymScalar radians;
        std::wstring engine;
        std::wstring c;
    };
    const Case cases[] = {
        {"sine", sin(theta), L"sin(\u03B8)", L"sin(theta)"},
        {"cosine", cos(theta), L"cos(\u03B8)", L"cos(theta)"},
        {"tangent", tan(theta), L"tan(\u03B8)", L"tan(theta)"},
        {"a product of two", Evaluated(sin(theta) * cos(phi)), L"(cos(\u03C6)*sin(\u03B8))",
         L"(cos(phi)*sin(theta))"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SymScalar shown = c.radians.RadianTrigsToDegreeTrigs();
        EXPECT_EQ(PrintIn(shown, Syntax::Engine, 0), c.engine);
        EXPECT_EQ(PrintIn(shown, Syntax::C, 0), c.c);
        EXPECT_NEAR(ValueOf(shown), ValueOf(c.radians), 1e-12);
    }
    EXPECT_EQ(PrintIn(sin(Var(L"x", 30.0), true), Syntax::Engine, 0), L"sin((x*\u03C0*1/180))");
}

TEST(FunctionsTest, DegreeModeKeepsItsValueThroughTheObjectGraphForm)
{
    SymScalar x = Var(L"x", 30.0);
    for (SymScalar function : {sin(x, true), cos(x, true), tan(x, true)})
    {
        SCOPED_TRACE(Text(function));
        SymScalar copy = function;
        ASSERT_TRUE(copy.DeepCopy());
        ASSERT_NE(copy.Node(), function.Node());
        EXPECT_EQ(copy.Node()->TypeCode(), function.Node()->TypeCode());
        EXPECT_NEAR(ValueOf(copy), ValueOf(function), 1e-12);
    }
    // A radian node is written as it is.
    SymScalar plain = sin(x);
    ASSERT_TRUE(plain.DeepCopy());
    EXPECT_EQ(Text(plain), L"sin(x)");
}

TEST(FunctionsTest, DegreeAndRadianRewrites)
{
    SymScalar x = Var(L"x", 30.0);
    SymScalar radians = sin(x, true).Node()->ToRadians();
    auto* sine = SinRValue::From(radians.Node());
    ASSERT_NE(sine, nullptr);
    EXPECT_FALSE(sine->InDegrees());
    EXPECT_NEAR(ValueOf(radians), 0.5, 1e-12);
    SymScalar t = Var(L"t", kPi / 6);
    SymScalar degrees = cos(t).Node()->ToDegrees();
    auto* cosine = CosRValue::From(degrees.Node());
    ASSERT_NE(cosine, nullptr);
    EXPECT_TRUE(cosine->InDegrees());
    EXPECT_NEAR(ValueOf(degrees), std::cos(kPi / 6), 1e-12);
    // An inverse function typed in a world of degrees is its radian value times 180/pi; the
    // rewrite to degrees keeps the value (pi/180 times the function in degrees).
    SymScalar half = Rational(1, 2);
    EXPECT_NEAR(ValueOf(asin(half).Node()->ToRadians()), 30.0, 1e-12);
    EXPECT_NEAR(ValueOf(atan(SymScalar(1)).Node()->ToDegrees()), kPi / 4.0, 1e-12);
}

// ---------------------------------------------------------------------------------------
// Absolute value, sign, floor, ceiling

TEST(SignFunctionsTest, SimplifyFromSignAndKind)
{
    SymScalar x = Var(L"x", -0.5);
    SymScalar p = SignedVar(L"p", KnownSign::NonNegative, 2.0);
    SymScalar n = SignedVar(L"n", KnownSign::Negative, -2.0);
    struct Case
    {
        const char* name;
        SymScalar expression;
        std::wstring expected;
    };
    const Case cases[] = {
        {"abs(-3)", fabs(SymScalar(-3)), L"3"},
        {"abs(x)", fabs(x), L"abs(x)"},
        {"abs of a non-negative variable", fabs(p), L"p"},
        {"abs of a negative variable", fabs(n), EvaluatedText(-n)},
        {"signum(0)", signum(SymScalar(0)), L"1"},
        {"signum(-2)", signum(SymScalar(-2)), L"(-1)"},
        {"signum(p)", signum(p), L"1"},
        {"signum(x)", signum(x), L"signum(x)"},
        {"floor(7/2)", floor(Rational(7, 2)), L"3"},
        {"floor(-7/2)", floor(Rational(-7, 2)), L"(-4)"},
        {"ceil(7/2)", ceil(Rational(7, 2)), L"4"},
        {"ceil(-7/2)", ceil(Rational(-7, 2)), L"(-3)"},
        {"floor(5)", floor(SymScalar(5)), L"5"},
        {"floor(pi)", floor(Pi()), L"3"},
        {"ceil(pi)", ceil(Pi()), L"4"},
        {"floor(x)", floor(x), L"floor(x)"},
        {"ceil(x)", ceil(x), L"ceil(x)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EvaluatedText(c.expression), c.expected);
    }
    SymScalar realFloor = Evaluated(floor(Real(-2.5)));
    ASSERT_NE(RVReal::From(realFloor.Node()), nullptr);
    EXPECT_EQ(ValueOf(realFloor), -3.0);
    SymScalar realCeil = Evaluated(ceil(Real(-2.5)));
    ASSERT_NE(RVReal::From(realCeil.Node()), nullptr);
    EXPECT_EQ(ValueOf(realCeil), -2.0);
}

TEST(SignFunctionsTest, NumericValues)
{
    SymScalar x = Var(L"x", 0.0);
    EXPECT_EQ(signum(x).ValueAt(x, KRReal(0.0)).value, 1.0);
    EXPECT_EQ(signum(x).ValueAt(x, KRReal(-0.1)).value, -1.0);
    EXPECT_EQ(signum(x).ValueAt(x, KRReal().SetKind(KRReal::Indeterminate)).value, 1.0);
    EXPECT_EQ(fabs(x).ValueAt(x, KRReal(-2.0)).value, 2.0);
    EXPECT_EQ(floor(x).ValueAt(x, KRReal(-1.5)).value, -2.0);
    EXPECT_EQ(ceil(x).ValueAt(x, KRReal(-1.5)).value, -1.0);
    EXPECT_EQ(ceil(x).ValueAt(x, KRReal().SetKind(KRReal::PlusInfinity)).kind, KRReal::PlusInfinity);
}

TEST(SignFunctionsTest, SignTexts)
{
    SymScalar a = Var(L"a", 1.0);
    SymScalar b = Var(L"b", 2.0);
    SymScalar sign = signum(a + b);
    EXPECT_EQ(PrintIn(sign, Syntax::C, 0), L"(a+b<0?-1:1)");
    EXPECT_EQ(PrintIn(sign, Syntax::Java, 0), L"(a+b<0?-1:1)");
    EXPECT_EQ(PrintIn(sign, Syntax::CSharp, 0), L"(a+b<0?-1:1)");
    EXPECT_EQ(PrintIn(sign, Syntax::VB, 0), L"sgn(" + PrintIn(a + b, Syntax::VB, 0) + L")");
    EXPECT_EQ(PrintIn(sign, Syntax::VBA, 1), L"sgn(" + PrintIn(a + b, Syntax::VBA, 1) + L")");
    EXPECT_EQ(PrintIn(sign, Syntax::Engine, kNumberFormatDefault), L"signum(" + Text(a + b) + L")");
    EXPECT_EQ(PrintIn(signum(a), Syntax::Mathematica, 0), L"Sign[a]");
    EXPECT_EQ(PrintIn(signum(a), Syntax::MuPAD, 0), L"sign(a)");
    // An operand that is itself a comparison keeps its parentheses.
    EXPECT_EQ(PrintIn(signum(signum(a)), Syntax::C, 0), L"((a<0?-1:1)<0?-1:1)");
    PlainGenerator generator;
    EXPECT_EQ(signum(a).Node()->AsCode(generator), L"SIGN[a]");
}

TEST(SignFunctionsTest, AbsoluteValueLaysOutBetweenBars)
{
    ScopedRecordingFactory recording;
    SymScalar x = Var(L"x", 1.0);
    EXPECT_EQ(Describe(fabs(x).NodeToMUI(ExpressionOutputOptions())), L"abs(str(x))");
}

// ---------------------------------------------------------------------------------------
// Names in each syntax

TEST(FunctionsTest, NamesInEachSyntax)
{
    SymScalar x = Var(L"x", 0.5);
    struct Case
    {
        const char* name;
        SymScalar expression;
        Syntax syntax;
        int argument;
        std::wstring expected;
    };
    const Case cases[] = {
        {"sin", sin(x), Syntax::Engine, kNumberFormatDefault, L"sin(x)"},
        {"sin", sin(x), Syntax::Mathematica, 0, L"Sin[x]"},
        {"sin", sin(x), Syntax::Java, 0, L"Math.sin(x)"},
        {"log", log(x), Syntax::Engine, kNumberFormatDefault, L"log(x)"},
        {"log", log(x), Syntax::Maple, 0, L"log(x)"},
        {"log", log(x), Syntax::Maxima, 0, L"log(x)"},
        {"log", log(x), Syntax::C, 0, L"log(x)"},
        {"log", log(x), Syntax::Mathematica, 0, L"Log[x]"},
        {"log", log(x), Syntax::Java, 0, L"Math.log(x)"},
        // The natural logarithm where "log" would be read as base 10.
        {"log", log(x), Syntax::MuPAD, 0, L"ln(x)"},
        {"log", log(x), Syntax::Derive, 0, L"ln(x)"},
        {"log", log(x), Syntax::NSpire, 0, L"ln(x)"},
        {"sinh", sinh(x), Syntax::VB, 0, L"Math.Sinh(x)"},
        {"abs", fabs(x), Syntax::C, 0, L"fabs(x)"},
        {"abs", fabs(x), Syntax::CSharp, 0, L"Math.Abs(x)"},
        {"abs", fabs(x), Syntax::Java, 0, L"Math.abs(x)"},
        {"abs", fabs(x), Syntax::VBA, 1, L"Abs(x)"},
        {"floor", floor(x), Syntax::VB, 0, L"Math.Floor(x)"},
        {"floor", floor(x), Syntax::VBA, 1, L"Int(x)"},
        {"ceil", ceil(x), Syntax::Mathematica, 0, L"Ceiling[x]"},
        {"ceil", ceil(x), Syntax::CSharp, 0, L"Math.Ceiling(x)"},
        {"ceil", ceil(x), Syntax::VB, 0, L"Math.Ceiling(x)"},
        {"ceil", ceil(x), Syntax::VBA, 1, L"(-Int(-(x)))"},
        {"ceil", ceil(x), Syntax::Maxima, 0, L"ceiling(x)"},
        {"ceil", ceil(x), Syntax::C, 0, L"ceil(x)"},
        {"ceil", ceil(x), Syntax::Java, 0, L"Math.ceil(x)"},
        {"arcsinh", asinh(x), Syntax::Mathematica, 0, L"ArcSinh[x]"},
        {"arccosh", acosh(x), Syntax::Mathematica, 0, L"ArcCosh[x]"},
        {"arctanh", atanh(x), Syntax::Mathematica, 0, L"ArcTanh[x]"},
        {"arcsinh", asinh(x), Syntax::Maxima, 0, L"asinh(x)"},
        {"arcsin", asin(x), Syntax::NSpire, 0, L"sin\uF005(x)"},
        {"arctan", atan(x), Syntax::VB, 0, L"Math.atan(x)"},
        {"arctan", atan(x), Syntax::VBA, 1, L"Atn(x)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " in syntax " + std::to_string(static_cast<int>(c.syntax)));
        EXPECT_EQ(PrintIn(c.expression, c.syntax, c.argument), c.expected);
    }
    EXPECT_EQ(ceil(x).AsMathMLContent(nullptr), L"<apply><ceiling/><ci>x</ci></apply>");
}

TEST(FunctionsTest, HyperbolicFunctionsPrintTheirExponentialFormWhereNeeded)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar s = sinh(x);
    auto* node = static_cast<HyperbolicRValue*>(s.Node());
    EXPECT_EQ(PrintIn(s, Syntax::VBA, 1), L"(" + PrintIn(node->Expansion(), Syntax::VBA, 1) + L")");
    EXPECT_EQ(PrintIn(s, Syntax::Java, 0), L"(" + PrintIn(node->Expansion(), Syntax::Java, 0) + L")");
    for (SymScalar function : {sinh(x), cosh(x), tanh(x)})
    {
        auto* hyperbolic = static_cast<HyperbolicRValue*>(function.Node());
        EXPECT_NEAR(ValueOf(hyperbolic->Expansion()), ValueOf(function), 1e-12);
    }
    PlainGenerator generator;
    EXPECT_EQ(s.Node()->AsCode(generator), L"(" + node->Expansion().Node()->AsCode(generator) + L")");
    testcodegen::TestGenerator withHyperbolic(Syntax::C);
    EXPECT_EQ(s.Node()->AsCode(withHyperbolic).find(L"exp"), std::wstring::npos);
}

TEST(FunctionsTest, FactoryReadsEveryFunctionBack)
{
    SymScalar x = Var(L"x", 0.5);
    for (SymScalar function : {log(x), exp(x), sinh(x), cosh(x), tanh(x), asin(x), acos(x), atan(x), asinh(x),
                               atanh(x), fabs(x), signum(x), floor(x), ceil(x), atan2(x, SymScalar(2))})
    {
        SCOPED_TRACE(Text(function));
        SymScalar copy = function;
        ASSERT_TRUE(copy.DeepCopy());
        ASSERT_NE(copy.Node(), function.Node());
        EXPECT_EQ(copy.Node()->TypeCode(), function.Node()->TypeCode());
        EXPECT_EQ(Text(copy), Text(function));
    }
}

// The same function of the same argument in degrees and in radians are two different values:
// a sum keeps both and a canonical comparison tells them apart, radians first.
TEST(FunctionsTest, DegreeAndRadianFunctionsAreNotCollected)
{
    SymScalar x = Var(L"x", 30.0);
    SymScalar difference = Evaluated(sin(x, true) - sin(x));
    EXPECT_NEAR(difference.Node()->NumericValue().value, 0.5 - std::sin(30.0), 1e-12);
    EXPECT_FALSE(difference.IsZero()) << Text(difference);
    CanonicalComparison canonical;
    EXPECT_EQ(cos(x).Compare(cos(x, true), canonical), Order::Before);
    EXPECT_EQ(cos(x, true).Compare(cos(x), canonical), Order::After);
    EXPECT_EQ(tan(x, true).Compare(tan(x, true), canonical), Order::Equal);
}

}  // namespace file_FunctionsTest
