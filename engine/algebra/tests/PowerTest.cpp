// Powers and square roots: evaluation, numeric value, derivative, sign, expansion,
// numerator and denominator, cancellation, text in each syntax, content markup and layout.

#include "engine/algebra/Functions.h"
#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Sum.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/RecordingLayout.h"
#include "engine/testing/TestCodeGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace file_PowerTest {

using namespace algebra_building;
using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

namespace
{
// An absolute value standing in for the function node: only its code and operand matter to
// the power.
class AbsoluteValue : public UnaryRValue
{
public:
    explicit AbsoluteValue(const SymScalar& x) : UnaryRValue(x) {}
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::Fabs};
    RValue* Rebuild(const SymScalar& x) override { return new AbsoluteValue(x); }
    KRReal ApplyNumeric(const KRReal& x) override { return fabs(x); }
    const Spellings& Words() const override
    {
        static const Spellings words{.engine = L"fabs", .mathml = L"abs"};
        return words;
    }
};

SymScalar Abs(const SymScalar& x)
{
    return SymScalar(new AbsoluteValue(x));
}

// A generator that shows which operand texts it was handed for a power.
class PowerSpellingGenerator : public testcodegen::TestGenerator
{
public:
    PowerSpellingGenerator() : TestGenerator(Syntax::Java) {}
    std::wstring PowerCall(const std::wstring& base, const std::wstring& exponent) override
    {
        return L"P[" + base + L"|" + exponent + L"]";
    }
};
} // namespace

// ---------------------------------------------------------------------------------------
// Evaluation

TEST(PowerTest, EvaluationAppliesTheFirstRuleThatFits)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    SymScalar p = SignedVar(L"p", KnownSign::NonNegative, 5.0);
    struct Case
    {
        const char* name;
        SymScalar power;
        std::wstring expected;
    };
    const Case cases[] = {
        {"zero squared", Pow(Int(0), Int(2)), L"0"},
        {"zero to the zero is zero, not one", Pow(Int(0), Int(0)), L"0"},
        {"zero to an exponent of unknown sign stays", Pow(Int(0), y), L"(0)^(y)"},
        {"x to the zero", Pow(x, Int(0)), L"1"},
        {"one to the x", Pow(Int(1), x), L"1"},
        {"x to the one", Pow(x, Int(1)), L"x"},
        {"two numbers", Pow(Int(2), Int(10)), L"1024"},
        {"a rational base", Pow(Rational(2, 3), Int(2)), L"4/9"},
        {"an integer outer exponent multiplies", Pow(Pow(x, Rational(1, 2)), Int(2)), L"x"},
        {"a non-negative inner base multiplies", Pow(Pow(p, Int(2)), Rational(1, 2)), L"p"},
        {"an inner exponent -1 multiplies", Pow(Pow(x, Int(-1)), Rational(1, 2)), L"(x)^((-1/2))"},
        {"an odd inner exponent and a root stay", Pow(Pow(x, Int(3)), Rational(1, 3)), L"((x)^(3))^(1/3)"},
        {"an even inner exponent takes the absolute value", Pow(Pow(x, Int(2)), Rational(1, 2)), L"abs(x)"},
        {"an even inner exponent and a cube root", Pow(Pow(x, Int(4)), Rational(1, 3)), L"(abs(x))^(4/3)"},
        {"a product to an integer, factor by factor", Pow(Product({x, y}), Int(2)),
         Text(Evaluated(Product({Pow(x, Int(2)), Pow(y, Int(2))})))},
        {"a product with a negative number stays", Pow(Product({x, Int(-2)}), Rational(1, 2)),
         L"((x*(-2)))^(1/2)"},
        {"a product of unknown signs stays", Pow(Product({x, y}), Rational(1, 2)), L"((y*x))^(1/2)"},
        {"the known non-negative factors come out", Pow(Product({p, y}), Rational(1, 2)),
         Text(Evaluated(Product({Pow(p, Rational(1, 2)), Pow(y, Rational(1, 2))})))},
        {"an absolute value to an even power", Pow(Abs(x), Int(4)), L"(x)^(4)"},
        {"an absolute value to an odd power stays", Pow(Abs(x), Int(3)), L"(fabs(x))^(3)"},
        {"anything else stays", Pow(x, y), L"(x)^(y)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EvaluatedText(c.power), c.expected);
    }
}

TEST(PowerTest, TheBuildersMakePowersForRootsAndReciprocals)
{
    SymScalar x = Var(L"x", 4.0);
    SymScalar y = Var(L"y", 2.0);
    SymScalar square = pow(x, Int(2));
    ASSERT_NE(PowerRValue::From(square.Node()), nullptr);
    EXPECT_DOUBLE_EQ(square.CachedValue().value, 16.0);
    SymScalar root = sqrt(x);
    PowerRValue* power = PowerRValue::From(root.Node());
    ASSERT_NE(power, nullptr);
    EXPECT_TRUE(power->Exponent().Node()->IsOneHalf());
    EXPECT_DOUBLE_EQ(root.CachedValue().value, 2.0);
    EXPECT_EQ(EvaluatedText(x / y), L"((y)^((-1))*x)");
    EXPECT_DOUBLE_EQ((x / y).CachedValue().value, 2.0);
}

TEST(PowerTest, ZeroToANegativePowerHasTheSameValueEvaluatedOrNot)
{
    // 1/0 approaches an infinity of either sign, so it is indeterminate; an even power of zero
    // is approached from above on both sides, so its reciprocal is +infinity.
    struct Case
    {
        const char* name;
        SymScalar exponent;
        bool plusInfinity;
    };
    const Case cases[] = {
        {"-1", Int(-1), false},
        {"-3", Int(-3), false},
        {"-1/2", Rational(-1, 2), false},
        {"-2", Int(-2), true},
        {"-4", Int(-4), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar power = Pow(Int(0), c.exponent);
        SymScalar evaluated = Evaluated(power);
        KRReal read = power.CachedValue();
        KRReal value = evaluated.CachedValue();
        EXPECT_EQ(read.kind, value.kind) << Text(evaluated);
        if (c.plusInfinity)
        {
            RVInfiniteNumber* infinity = RVInfiniteNumber::From(evaluated.Node());
            ASSERT_NE(infinity, nullptr) << Text(evaluated);
            EXPECT_TRUE(infinity->IsPlus());
            EXPECT_EQ(read.kind, KRReal::PlusInfinity);
        }
        else
        {
            EXPECT_NE(RVIndeterminate::From(evaluated.Node()), nullptr) << Text(evaluated);
            EXPECT_TRUE(read.IsIndeterminate());
        }
    }
}

TEST(PowerTest, ANumberFactorIsTakenOutOfARootAsTheNumbersEvaluateIt)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar four(new RVReal(KRReal(4.0)));
    SymScalar result = Evaluated(Pow(Product({x, four}), Rational(1, 2)));
    SymScalar expected = Evaluated(Product({SymScalar(new RVReal(KRReal(2.0))), Pow(x, Rational(1, 2))}));
    EXPECT_EQ(Text(result), Text(expected));

    // The exact root of the integer stays a root: (2x)^(1/2) is 2^(1/2) x^(1/2); a negative
    // number is not taken out.
    EXPECT_EQ(EvaluatedText(Pow(Product({x, Int(2)}), Rational(1, 2))), L"((x)^(1/2)*(2)^(1/2))");
    EXPECT_EQ(EvaluatedText(Pow(Product({x, Int(-2)}), Rational(1, 2))), L"((x*(-2)))^(1/2)");
}

TEST(PowerTest, ASquareUnderAnEvenRootOfUnknownSignIsNotTheBase)
{
    // The square root of x^2 is |x|, never x: without the sign the power must not collapse.
    SymScalar x = Var(L"x", -2.0);
    SymScalar result = Evaluated(Pow(Pow(x, Int(2)), Rational(1, 2)));
    EXPECT_NE(Text(result), L"x");
    EXPECT_DOUBLE_EQ(result.Node()->NumericValue().value, 2.0);
}

TEST(PowerTest, ProductsCollectLikeFactorsIntoPowers)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    EXPECT_EQ(EvaluatedText(Product({x, Pow(x, Int(2))})), L"(x)^(3)");
    EXPECT_EQ(EvaluatedText(Product({Pow(x, Rational(1, 2)), Pow(x, Rational(1, 2))})), L"x");
    EXPECT_EQ(EvaluatedText(x / x), L"1");
    EXPECT_EQ(EvaluatedText(Product({Pow(x, y), Pow(x, y)})), EvaluatedText(Pow(Pow(x, y), Int(2))));
}

// ---------------------------------------------------------------------------------------
// Numeric value

TEST(PowerTest, NumericValueIsPowAndSqrtOfTheOperands)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar cube = Pow(x, Int(3));
    EXPECT_DOUBLE_EQ(cube.CachedValue().value, 8.0);
    EXPECT_DOUBLE_EQ(cube.ValueAt(x, KRReal(3.0)).value, 27.0);
    SymScalar root(new SqrtRValue(Int(9)));
    EXPECT_DOUBLE_EQ(root.CachedValue().value, 3.0);
    EXPECT_TRUE(SymScalar(new SqrtRValue(Int(-1))).CachedValue().IsIndeterminate());
}

// ---------------------------------------------------------------------------------------
// Derivatives

TEST(PowerTest, DerivativeIsTheExponentTimesALowerPower)
{
    SymScalar x = Var(L"x", 1.5);
    SymScalar y = Var(L"y", 0.5);
    EXPECT_EQ(EvaluatedText(Pow(x, Int(3)).Derivative(x)), EvaluatedText(Product({Int(3), Pow(x, Int(2))})));
    EXPECT_EQ(EvaluatedText(Pow(x, Int(3)).Derivative(y)), L"0");
    EXPECT_EQ(EvaluatedText(Pow(Int(2), y).Derivative(x)), L"0");

    // d/dx (x^2 + y)^(1/2) = x / (x^2 + y)^(1/2)
    SymScalar root = Pow(Sum({Pow(x, Int(2)), y}), Rational(1, 2));
    SymScalar derivative = root.Derivative(x);
    for (double at : {0.5, 1.5, 3.0})
    {
        SCOPED_TRACE(at);
        EXPECT_NEAR(derivative.ValueAt(x, KRReal(at)).value, at / std::sqrt(at * at + 0.5), 1e-12);
    }
}

// d(b^e) = b^(e-1) · (b·e'·log b + b'·e), checked against difference quotients.
TEST(PowerTest, DerivativeOfAVariableExponentUsesTheLogarithm)
{
    SymScalar x = Var(L"x", 1.5);
    struct Case
    {
        const char* name;
        SymScalar power;
        double (*exact)(double);
    };
    const Case cases[] = {
        {"a constant base", Pow(Int(2), x), [](double at) { return std::log(2.0) * std::pow(2.0, at); }},
        {"both depend", Pow(x, x), [](double at) { return std::pow(at, at) * (std::log(at) + 1.0); }},
        {"a sum exponent", Pow(Int(3), Sum({x, Int(1)})),
         [](double at) { return std::log(3.0) * std::pow(3.0, at + 1.0); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar derivative = c.power.Derivative(x);
        for (double at : {0.5, 1.5, 2.0})
            EXPECT_NEAR(derivative.ValueAt(x, KRReal(at)).value, c.exact(at), 1e-9) << "at " << at;
    }
    // The base's term is left out when only the exponent holds the variable.
    EXPECT_TRUE(Pow(Int(2), x).Derivative(x).ContainsType(RVType::Log));
}

TEST(PowerTest, ExpCombineMultipliesTheExponentIntoAnExponential)
{
    SymScalar x = Var(L"x", 0.5);
    SymScalar y = Var(L"y", 2.0);
    SymScalar combined = Pow(exp(x), y).Node()->ExpCombine();
    ASSERT_NE(ExpRValue::From(combined.Node()), nullptr);
    EXPECT_EQ(Text(combined), Text(Evaluated(exp(x * y))));
    SymScalar other = Pow(x, y);
    EXPECT_EQ(other.Node()->ExpCombine().Node(), other.Node());
}

TEST(PowerTest, SqrtNodeDerivativeAndEvaluation)
{
    SymScalar x = Var(L"x", 4.0);
    SymScalar root(new SqrtRValue(Sum({x, Int(0)})));
    SymScalar evaluated = Evaluated(root);
    ASSERT_NE(SqrtRValue::From(evaluated.Node()), nullptr) << Text(evaluated);
    EXPECT_EQ(Text(evaluated.Node()->GetOperand1()), L"x");
    SymScalar derivative = SymScalar(new SqrtRValue(x)).Derivative(x);
    EXPECT_NEAR(derivative.ValueAt(x, KRReal(4.0)).value, 0.25, 1e-12);
    EXPECT_EQ(EvaluatedText(SymScalar(new SqrtRValue(Int(2))).Derivative(x)), L"0");
}

TEST(PowerTest, FormalDerivativeAndDegreeOfPolynomialPowers)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    SymScalar square = Pow(Sum({Pow(x, Int(2)), Int(1)}), Int(3));
    EXPECT_EQ(square.Node()->DegreeIn(x), 6);
    EXPECT_EQ(square.Node()->DegreeIn(y), 0);
    EXPECT_EQ(Pow(x, Rational(1, 2)).Node()->DegreeIn(x), 0);
    EXPECT_EQ(Pow(x, Int(-1)).Node()->DegreeIn(x), 0);
    SymScalar root = Pow(x, Rational(1, 2));
    EXPECT_EQ(root.Node()->DegreeIn(root), 1);

    // Degrees past 16 bits are counted in full, through sums, products and powers.
    SymScalar big = Sum({Pow(x, Int(70000)), x});
    EXPECT_EQ(big.Node()->DegreeIn(x), 70000);
    EXPECT_EQ(Product({Pow(x, Int(70000)), Pow(x, Int(70000))}).Node()->DegreeIn(x), 140000);
    EXPECT_EQ(Pow(Sum({Pow(x, Int(300)), y}), Int(300)).Node()->DegreeIn(x), 90000);
    // Beyond what a signed 32-bit degree holds, the degree is refused.
    SymScalar huge = Pow(Sum({Pow(x, Int(65536)), y}), Int(65536));
    EXPECT_THROW(huge.Node()->DegreeIn(x), AlgebraException);
    EXPECT_EQ(huge.Node()->DegreeIn(Var(L"z")), 0);

    // d/dx (x^2 + 1)^3 = 3 (x^2 + 1)^2 2x
    SymScalar formal = square.Node()->FormalDerivative(x);
    EXPECT_NEAR(formal.ValueAt(x, KRReal(2.0)).value, 3 * 25 * 4, 1e-9);
    EXPECT_EQ(EvaluatedText(root.Node()->FormalDerivative(x)), L"0");
    EXPECT_EQ(EvaluatedText(root.Node()->FormalDerivative(root)), L"1");
}

// ---------------------------------------------------------------------------------------
// Predicates and sign

TEST(PowerTest, PredicatesReadTheExponent)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    SymScalar sum = Sum({x, y});
    struct Case
    {
        const char* name;
        SymScalar power;
        bool polynomial;
        bool rational;
        bool evenRoot;
        bool canExpand;
    };
    const Case cases[] = {
        {"x^3", Pow(x, Int(3)), true, true, false, false},
        {"x^-2", Pow(x, Int(-2)), false, true, false, false},
        {"x^(1/2)", Pow(x, Rational(1, 2)), false, false, true, false},
        {"x^(-3/4)", Pow(x, Rational(-3, 4)), false, false, true, false},
        {"x^(1/3)", Pow(x, Rational(1, 3)), false, false, false, false},
        {"x^y", Pow(x, y), false, false, false, false},
        {"(x+y)^2", Pow(sum, Int(2)), true, true, false, true},
        {"(x+y)^0", Pow(sum, Int(0)), false, true, false, true},
        {"(x+y)^65535", Pow(sum, Int(65535)), true, true, false, true},
        {"(x+y)^65536", Pow(sum, Int(65536)), true, true, false, false},
        {"(x+y)^-1", Pow(sum, Int(-1)), false, true, false, false},
        {"(x*y)^2", Pow(Product({x, y}), Int(2)), true, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RValue* node = c.power.Node();
        EXPECT_EQ(node->IsPolynomialOperator(), c.polynomial);
        EXPECT_EQ(node->IsRationalOperator(), c.rational);
        EXPECT_EQ(node->IsEvenRoot(), c.evenRoot);
        EXPECT_EQ(node->CanExpand(), c.canExpand);
        EXPECT_EQ(node->IsExpanded(), !c.canExpand);
    }
    EXPECT_TRUE(Pow(x, Int(3)).Node()->IsPowerOf(x));
    EXPECT_FALSE(Pow(x, Int(3)).Node()->IsPowerOf(y));
    EXPECT_FALSE(Pow(x, Int(-3)).Node()->IsPowerOf(x));
    EXPECT_FALSE(Pow(x, Rational(1, 2)).Node()->IsPowerOf(x));
}

TEST(PowerTest, NumericExponentSplitsOffNumbersOnly)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    SymScalar base;
    SymScalar power = Pow(x, Rational(1, 2));
    EXPECT_EQ(Text(power.Node()->SplitNumericExponent(base)), L"1/2");
    EXPECT_EQ(Text(base), L"x");
    EXPECT_EQ(Text(power.Node()->NumericExponent()), L"1/2");
    SymScalar symbolic = Pow(x, y);
    EXPECT_EQ(Text(symbolic.Node()->SplitNumericExponent(base)), L"1");
    EXPECT_EQ(base.Node(), symbolic.Node());
    EXPECT_EQ(Text(symbolic.Node()->NumericExponent()), L"1");
}

TEST(PowerTest, SignFollowsTheBaseAndTheExponent)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar negative = SignedVar(L"n", KnownSign::Negative, -2.0);
    SymScalar positive = SignedVar(L"p", KnownSign::NonNegative, 2.0);
    struct Case
    {
        const char* name;
        SymScalar power;
        KnownSign expected;
    };
    const Case cases[] = {
        {"x^2", Pow(x, Int(2)), KnownSign::NonNegative},
        {"x^-2", Pow(x, Int(-2)), KnownSign::NonNegative},
        {"x^3", Pow(x, Int(3)), KnownSign::Unknown},
        {"n^3", Pow(negative, Int(3)), KnownSign::Negative},
        {"n^-1", Pow(negative, Int(-1)), KnownSign::Negative},
        {"n^2", Pow(negative, Int(2)), KnownSign::NonNegative},
        {"x^(1/2)", Pow(x, Rational(1, 2)), KnownSign::NonNegative},
        {"x^(1/3)", Pow(x, Rational(1, 3)), KnownSign::Unknown},
        {"n^(1/3)", Pow(negative, Rational(1, 3)), KnownSign::Unknown},
        {"p^(1/3)", Pow(positive, Rational(1, 3)), KnownSign::NonNegative},
        {"p^x", Pow(positive, x), KnownSign::NonNegative},
        {"x^x", Pow(x, x), KnownSign::Unknown},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.power.Node()->SignHint(), c.expected);
    }
}

// ---------------------------------------------------------------------------------------
// Expansion

TEST(PowerTest, ExpandMultipliesOutSumsAndRaisesProductsFactorByFactor)
{
    SymScalar a = Var(L"a", 2.0);
    SymScalar b = Var(L"b", 3.0);
    SymScalar cube = Pow(Sum({a, b}), Int(3));
    SymScalar expanded = cube.Node()->Expand();
    SumRValue* terms = SumRValue::From(expanded.Node());
    ASSERT_NE(terms, nullptr) << Text(expanded);
    EXPECT_EQ(terms->OperandCount(), 4);
    SymScalar expected = Evaluated(Sum({Pow(a, Int(3)), Product({Int(3), Pow(a, Int(2)), b}),
                                        Product({Int(3), a, Pow(b, Int(2))}), Pow(b, Int(3))}));
    EXPECT_EQ(Text(expanded), Text(expected));
    EXPECT_DOUBLE_EQ(expanded.ValueAt(a, KRReal(2.0)).value, 125.0);

    EXPECT_EQ(Text(Pow(Sum({a, b}), Int(1)).Node()->Expand()), Text(Sum({a, b})));
    SymScalar product = Pow(Product({a, b}), Int(3)).Node()->Expand();
    EXPECT_EQ(EvaluatedText(product), EvaluatedText(Product({Pow(a, Int(3)), Pow(b, Int(3))})));
}

TEST(PowerTest, ExpandLeavesWhatItCannotMultiplyOut)
{
    SymScalar a = Var(L"a", 2.0);
    SymScalar b = Var(L"b", 3.0);
    for (const SymScalar& power : {Pow(Sum({a, b}), Int(65536)), Pow(Sum({a, b}), Int(-2)),
                                   Pow(Sum({a, b}), Rational(1, 2)), Pow(a, Int(5))})
    {
        SCOPED_TRACE(Text(power));
        EXPECT_EQ(power.Node()->Expand().Node(), power.Node());
    }
}

// (a+b)^n has at least n+1 terms, known before multiplying: a large exponent fails at once
// instead of multiplying thousands of times on the way to the limit.
TEST(PowerTest, AnExpansionBoundToPassTheLimitFailsBeforeMultiplying)
{
    SymScalar a = Var(L"a", 2.0);
    SymScalar b = Var(L"b", 3.0);
    EXPECT_THROW(Pow(Sum({a, b}), Int(65535)).Node()->Expand(), AlgebraException);
    EXPECT_THROW(Pow(Sum({a, b}), Int(20000)).Node()->Expand(), AlgebraException);
    EXPECT_EQ(Pow(Sum({a, b}), Int(300)).Node()->Expand().Node()->OperandCount(), 301);
}

TEST(PowerTest, ExpandOfAZerothPowerIsOne)
{
    // Only an unevaluated power holds the exponent 0; its expansion keeps its value.
    SymScalar a = Var(L"a", 2.0);
    SymScalar b = Var(L"b", 3.0);
    EXPECT_EQ(Text(Pow(Sum({a, b}), Int(0)).Node()->Expand()), L"1");
    SymScalar product = Pow(Product({a, b}), Int(0)).Node()->Expand();
    EXPECT_EQ(EvaluatedText(product), L"1");
}

// Ten variables to the 6th make C(15, 9) = 5005 terms, within the limit; to the 8th,
// C(17, 9) = 24310, past it.
TEST(PowerTest, ExpandRefusesAnExpansionTooLargeToHold)
{
    SymScalar sum = Sum({Var(L"a"), Var(L"b"), Var(L"c"), Var(L"d"), Var(L"e"), Var(L"f"), Var(L"g"),
                         Var(L"h"), Var(L"i"), Var(L"j")});
    EXPECT_EQ(Pow(Evaluated(sum), Int(6)).Node()->Expand().Node()->OperandCount(), 5005);
    SymScalar power = Pow(Evaluated(sum), Int(8));
    EXPECT_THROW(power.Node()->Expand(), AlgebraException);
}

TEST(PowerTest, ExpandNumeratorDenominatorExpandsBothParts)
{
    SymScalar a = Var(L"a", 2.0);
    SymScalar b = Var(L"b", 3.0);
    SymScalar c = Var(L"c", 5.0);
    // ((a+b)/c)^2 = (a^2 + 2ab + b^2) / c^2
    SymScalar power = Pow(Evaluated(Sum({a, b}) / c), Int(2));
    SymScalar result = power.Node()->ExpandNumeratorDenominator();
    SymScalar numerator;
    SymScalar denominator;
    Evaluated(result).Node()->SplitFraction(numerator, denominator, false);
    EXPECT_EQ(Text(numerator), Text(Pow(Sum({a, b}), Int(2)).Node()->Expand()));
    EXPECT_EQ(Text(denominator), L"(c)^(2)");
    EXPECT_DOUBLE_EQ(Evaluated(result).Node()->NumericValue().value, 1.0);
}

// ---------------------------------------------------------------------------------------
// Numerator and denominator

TEST(PowerTest, SplitFractionRaisesBothPartsAndSwapsThemForANegativeExponent)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    SymScalar quotient = Evaluated(x / y);
    struct Case
    {
        const char* name;
        SymScalar power;
        std::wstring numerator;
        std::wstring denominator;
    };
    const Case cases[] = {
        {"(x/y)^2", Pow(quotient, Int(2)), L"(x)^(2)", L"(y)^(2)"},
        {"(x/y)^-1", Pow(quotient, Int(-1)), L"y", L"x"},
        {"(x/y)^(-1/2)", Pow(quotient, Rational(-1, 2)), L"(y)^(1/2)", L"(x)^(1/2)"},
        {"x^-2", Pow(x, Int(-2)), L"1", L"(x)^(2)"},
        {"x^(1/2)", Pow(x, Rational(1, 2)), L"(x)^(1/2)", L"1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar numerator;
        SymScalar denominator;
        c.power.Node()->SplitFraction(numerator, denominator, false);
        EXPECT_EQ(Text(numerator), c.numerator);
        EXPECT_EQ(Text(denominator), c.denominator);
    }
}

TEST(PowerTest, NormalizeCancelsTheNumeratorAgainstTheDenominator)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    // (x^2 / x)^2, as a stored graph may hold it: x^4 / x^2 = x^2.
    SymScalar power = Pow(Product({Pow(x, Int(2)), Pow(x, Int(-1))}), Int(2));
    EXPECT_EQ(Text(power.Normalize()), L"(x)^(2)");
    EXPECT_EQ(Text(Pow(x, Int(-2)).Normalize()), Text(Evaluated(Pow(x, Int(-2)))));
    SymScalar quotient = Pow(Evaluated(x / y), Int(3));
    EXPECT_EQ(Text(quotient.Normalize()), Text(Evaluated(Pow(x, Int(3)) / Pow(y, Int(3)))));
}

// ---------------------------------------------------------------------------------------
// Cancellation

TEST(PowerTest, CancelsCopiesOfAPolynomialBaseOneAtATime)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    SymScalar other = Pow(x, Int(5));
    SymScalar common;
    SymScalar rest = Pow(x, Int(3)).Node()->CancelCommonFactor(other, common, 0);
    EXPECT_EQ(Text(rest), L"1");
    EXPECT_EQ(Text(other), L"(x)^(2)");
    EXPECT_EQ(Text(common), L"(x)^(3)");

    other = x;
    rest = Pow(x, Int(3)).Node()->CancelCommonFactor(other, common, 0);
    EXPECT_EQ(Text(rest), L"(x)^(2)");
    EXPECT_EQ(Text(other), L"1");
    EXPECT_EQ(Text(common), L"x");

    other = y;
    SymScalar cube = Pow(x, Int(3));
    rest = cube.Node()->CancelCommonFactor(other, common, 0);
    EXPECT_EQ(Text(rest), L"(x)^(3)");
    EXPECT_EQ(Text(other), L"y");
    EXPECT_EQ(Text(common), L"1");
}

TEST(PowerTest, CancelsPowersOfOnePositiveBaseByTheirExponents)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar other = Pow(x, Rational(5, 2));
    SymScalar common;
    SymScalar rest = Pow(x, Rational(1, 2)).Node()->CancelCommonFactor(other, common, 0);
    EXPECT_EQ(Text(rest), L"1");
    EXPECT_EQ(Text(other), L"(x)^(2)");
    EXPECT_EQ(Text(common), L"(x)^(1/2)");

    other = Pow(x, Rational(1, 2));
    rest = Pow(x, Rational(5, 2)).Node()->CancelCommonFactor(other, common, 0);
    EXPECT_EQ(Text(rest), L"(x)^(2)");
    EXPECT_EQ(Text(other), L"1");
    EXPECT_EQ(Text(common), L"(x)^(1/2)");

    // Exponents a fraction apart share nothing the rule can take out.
    other = Pow(x, Rational(1, 3));
    SymScalar half = Pow(x, Rational(1, 2));
    rest = half.Node()->CancelCommonFactor(other, common, 0);
    EXPECT_EQ(rest.Node(), half.Node());
    EXPECT_EQ(Text(common), L"1");

    // A base that may be negative is left alone.
    SymScalar negative = Var(L"n", -2.0);
    other = Pow(negative, Rational(5, 2));
    SymScalar root = Pow(negative, Rational(1, 2));
    rest = root.Node()->CancelCommonFactor(other, common, 0);
    EXPECT_EQ(rest.Node(), root.Node());
    EXPECT_EQ(Text(common), L"1");
}

TEST(PowerTest, CancelsTheBasesOfEqualExponents)
{
    SymScalar other = Pow(Int(4), Rational(1, 2));
    SymScalar common;
    SymScalar rest = Pow(Int(6), Rational(1, 2)).Node()->CancelCommonFactor(other, common, 0);
    EXPECT_EQ(Text(rest), L"(3)^(1/2)");
    EXPECT_EQ(Text(other), L"(2)^(1/2)");
    EXPECT_EQ(Text(common), L"(2)^(1/2)");

    // Integer exponents need no sign; bases with nothing in common leave the common part 1.
    SymScalar x = Var(L"x", -2.0);
    SymScalar y = Var(L"y", -3.0);
    other = Pow(y, Int(-3));
    rest = Pow(x, Int(-3)).Node()->CancelCommonFactor(other, common, 0);
    EXPECT_EQ(Text(rest), L"(x)^((-3))");
    EXPECT_EQ(Text(other), L"(y)^((-3))");
    EXPECT_EQ(Text(common), L"1");

    // A flag with a non-zero low byte keeps to the base rule.
    other = Pow(Int(4), Rational(1, 2));
    SymScalar six = Pow(Int(6), Rational(1, 2));
    rest = six.Node()->CancelCommonFactor(other, common, 1);
    EXPECT_EQ(rest.Node(), six.Node());
    EXPECT_EQ(Text(common), L"1");

    // A root of bases that may be negative is left alone.
    other = Pow(y, Rational(1, 2));
    SymScalar root = Pow(x, Rational(1, 2));
    rest = root.Node()->CancelCommonFactor(other, common, 0);
    EXPECT_EQ(rest.Node(), root.Node());
    EXPECT_EQ(Text(common), L"1");
}

// ---------------------------------------------------------------------------------------
// Text, markup and layout

TEST(PowerTest, TextInEachSyntax)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar square = Pow(x, Int(2));
    RValue* node = square.Node();
    EXPECT_EQ(node->AsString(kNumberFormatDefault), L"(x)^(2)");
    EXPECT_EQ(node->AsC(), L"pow(x,2.0)");
    EXPECT_EQ(node->AsJava(0), L"Math.pow(x,2)");
    EXPECT_EQ(node->AsJava(1), L"safePow(x,2)");
    EXPECT_EQ(node->AsCSharp(), L"Math.Pow(x,2.0)");
    EXPECT_EQ(node->AsVB(0), L"(x)^(2.0)");
    EXPECT_EQ(node->AsMathematica(0), L"(x)^(2)");
    EXPECT_EQ(node->AsMaple(0), L"(x)^(2)");
    EXPECT_EQ(node->AsMaxima(0), L"(x)^(2)");

    // The parentheses stand whatever the operands are; the flag reaches nested powers.
    SymScalar nested = Pow(Pow(x, Int(2)), Rational(1, 2));
    EXPECT_EQ(nested.Node()->AsString(kNumberFormatDefault), L"((x)^(2))^(1/2)");
    EXPECT_EQ(nested.Node()->AsJava(1), L"safePow(safePow(x,2),0.5)");

    PowerSpellingGenerator generator;
    EXPECT_EQ(nested.Node()->AsCode(generator), L"P[P[x|2.0]|0.5]");
}

TEST(PowerTest, SqrtNodePrintsAsTheHalfPower)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar root(new SqrtRValue(x));
    EXPECT_EQ(root.Node()->AsString(kNumberFormatDefault), L"(x)^(1/2)");
    EXPECT_EQ(root.Node()->AsC(), L"pow(x,0.5)");
    EXPECT_EQ(root.Node()->AsJava(1), L"safePow(x,0.5)");
    EXPECT_EQ(root.Node()->AsMathMLContent(nullptr), L"<apply><root/><ci>x</ci></apply>");
}

TEST(PowerTest, ContentMarkupShowsReciprocalsAsQuotientsAndHalvesAsRoots)
{
    SymScalar x = Var(L"x", 2.0);
    struct Case
    {
        const char* name;
        SymScalar power;
        std::wstring expected;
    };
    const Case cases[] = {
        {"x^2", Pow(x, Int(2)), L"<apply><power/><ci>x</ci><cn type = 'integer'>2</cn></apply>"},
        {"x^-1", Pow(x, Int(-1)), L"<apply><divide/><cn type = 'integer'>1</cn><ci>x</ci></apply>"},
        {"x^-2", Pow(x, Int(-2)),
         L"<apply><divide/><cn type = 'integer'>1</cn><apply><power/><ci>x</ci><cn type = 'integer'>2</cn></apply></apply>"},
        {"x^(1/2)", Pow(x, Rational(1, 2)), L"<apply><root/><ci>x</ci></apply>"},
        {"x^(-1/2)", Pow(x, Rational(-1, 2)),
         L"<apply><divide/><cn type = 'integer'>1</cn><apply><root/><ci>x</ci></apply></apply>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.power.Node()->AsMathMLContent(nullptr), c.expected);
    }
}

TEST(PowerTest, LayoutShowsFractionsRootsAndSuperscripts)
{
    ScopedRecordingFactory layouts;
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    struct Case
    {
        const char* name;
        SymScalar power;
        std::wstring expected;
    };
    const Case cases[] = {
        {"x^2", Pow(x, Int(2)), L"sup(str(x),str(2))"},
        {"x^-1", Pow(x, Int(-1)), L"div(str(1),str(x))"},
        {"x^-2", Pow(x, Int(-2)), L"div(str(1),sup(str(x),str(2)))"},
        {"x^(1/2)", Pow(x, Rational(1, 2)), L"sqrt(str(x))"},
        {"(x+1)^2", Pow(Sum({x, Int(1)}), Int(2)), L"sup(str((x+1)),str(2))"},
        {"(x^2)^y", Pow(Pow(x, Int(2)), y), L"sup(paren(sup(str(x),str(2))),str(y))"},
        {"sqrt node", SymScalar(new SqrtRValue(x)), L"sqrt(str(x))"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(c.power.NodeToMUI(ExpressionOutputOptions())), c.expected);
    }
}

// ---------------------------------------------------------------------------------------
// Stored graphs

TEST(PowerTest, PowersAndRootsSurviveTheObjectGraphForm)
{
    SymScalar x = Var(L"x", 2.0);
    for (SymScalar expression : {Pow(x, Rational(1, 3)), SymScalar(new SqrtRValue(x))})
    {
        SymScalar copy = expression;
        ASSERT_TRUE(copy.DeepCopy());
        EXPECT_NE(copy.Node(), expression.Node());
        EXPECT_EQ(copy.Node()->TypeCode(), expression.Node()->TypeCode());
        EXPECT_EQ(Text(copy), Text(expression));
    }
}

}  // namespace file_PowerTest
