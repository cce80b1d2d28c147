// Expansion and combination of sums and products: distribution within the term limit,
// common denominators, normal forms, integer contents and denominators, and the
// combination walks.

#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Sum.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

namespace file_ExpansionTest {

using algebra_building::Evaluated;
using algebra_building::Int;
using algebra_building::Pow;
using algebra_building::Product;
using algebra_building::Rational;
using algebra_building::Sum;
using algebra_building::Text;

namespace
{
SymScalar Var(const wchar_t* name, double value = 1.0)
{
    return SymScalar(std::wstring(name), KRReal(value), false);
}

bool SameCanonically(const SymScalar& a, const SymScalar& b)
{
    CanonicalComparison canonical;
    return Evaluated(a).Compare(Evaluated(b), canonical) == Order::Equal;
}

SymScalar SumOfVariables(const wchar_t* stem, int count)
{
    SymScalarList terms;
    for (int k = 0; k < count; ++k)
        terms.Append(Var((std::wstring(stem) + std::to_wstring(k)).c_str()));
    return SymScalar(new SumRValue(terms));
}

// Splits a node's result into numerator and denominator (flag clear).
void Parts(const SymScalar& fraction, SymScalar& numerator, SymScalar& denominator)
{
    ASSERT_NE(fraction.Node(), nullptr);
    fraction.Node()->SplitFraction(numerator, denominator, false);
}

// Answers true once it has been asked `quietPolls` times.
class CountingCancel : public AlgebraCancel
{
public:
    explicit CountingCancel(int quietPolls) : quietPolls_(quietPolls) {}
    bool ShouldCancel() const override { return polls_.fetch_add(1, std::memory_order_relaxed) >= quietPolls_; }
    int Polls() const { return polls_.load(); }

private:
    int quietPolls_;
    mutable std::atomic<int> polls_{0};
};

// Doubles every integer it sees.
class Doubling : public IntegerFunctor
{
public:
    bool Apply(BigInteger& value) override
    {
        ++seen;
        value = value * BigInteger(std::int16_t(2));
        return true;
    }
    int seen = 0;
};
} // namespace

// ---------------------------------------------------------------------------------------
// Expansion

TEST(ExpansionTest, AProductOfTwoSumsExpandsToOneCanonicalSumOfFourProducts)
{
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    SymScalar c = Var(L"c");
    SymScalar d = Var(L"d");
    SymScalar expanded = Product({Sum({a, b}), Sum({c, d})}).Expand();
    ASSERT_NE(SumRValue::From(expanded.Node()), nullptr);
    ASSERT_EQ(expanded.Node()->OperandCount(), 4);
    EXPECT_TRUE(expanded.Node()->IsSorted());
    for (int k = 1; k <= 4; ++k)
    {
        SymScalar term = k == 1 ? expanded.Node()->GetOperand1()
                       : k == 2 ? expanded.Node()->GetOperand2()
                       : k == 3 ? expanded.Node()->GetOperand3()
                                : expanded.Node()->GetOperand4();
        EXPECT_EQ(term.Node()->TypeCode(), RVType::Product) << k;
    }
    EXPECT_TRUE(SameCanonically(expanded, Sum({a * c, a * d, b * c, b * d})));
}

// A factor that is not a sum distributes over n terms making n products: n = 20000 is the
// limit itself.
TEST(ExpansionTest, DistributingOverTheLimitSucceedsAndOnePastItThrows)
{
    SymScalar z = Var(L"z");
    SymScalar at = SumOfVariables(L"a", 20000).Node()->MultiplyExpanded(z);
    EXPECT_EQ(at.Node()->OperandCount(), 20000);
    EXPECT_THROW(SumOfVariables(L"b", 20001).Node()->MultiplyExpanded(z), AlgebraException);
}

namespace
{
// (1 + x + ... + x^(p-1)) and (1 + x)(1 + y + ... + y^(q-1)) expanded: p * 2q products that
// collect to q(p + 1) terms.
void CollectingFactors(int p, int q, SymScalar& first, SymScalar& second)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalarList powersOfX;
    for (int i = 0; i < p; ++i)
        powersOfX.Append(i == 0 ? Int(1) : Pow(x, Int(i)));
    SymScalarList withY;
    for (int j = 0; j < q; ++j)
    {
        SymScalar powerOfY = j == 0 ? Int(1) : Pow(y, Int(j));
        withY.Append(powerOfY);
        withY.Append(Product({x, powerOfY}));
    }
    first = Evaluated(SymScalar(new SumRValue(powersOfX)));
    second = Evaluated(SymScalar(new SumRValue(withY)));
}
} // namespace

// Past the limit the products are collected as they are made, so the limit counts the
// result's terms: (x + 1)^141 (x - 1)^141 makes 142 * 142 products and has 142 terms.
TEST(ExpansionTest, ProductsAreCountedByTheirResult)
{
    SymScalar x = Var(L"x");
    SymScalar plus = Pow(Sum({x, Int(1)}), Int(141)).Expand();
    SymScalar minus = Pow(Sum({x, Int(-1)}), Int(141)).Expand();
    SymScalar squares = Pow(Sum({Pow(x, Int(2)), Int(-1)}), Int(141)).Expand();
    SymScalar product = plus.Node()->MultiplyExpanded(minus);
    EXPECT_EQ(product.Node()->OperandCount(), 142);
    EXPECT_EQ(Text(product), Text(squares));
    SymScalar viaExpand = Product({Pow(Sum({x, Int(1)}), Int(141)), Pow(Sum({x, Int(-1)}), Int(141))}).Expand();
    EXPECT_EQ(Text(viaExpand), Text(squares));

    struct Case
    {
        int p;
        int q;
        bool fits;
    };
    // 199 * 200 products make 20000 terms; 112 * 354 make 20001.
    for (const Case& c : {Case{199, 100, true}, Case{112, 177, false}})
    {
        SCOPED_TRACE(c.p);
        SymScalar first;
        SymScalar second;
        CollectingFactors(c.p, c.q, first, second);
        if (c.fits)
        {
            EXPECT_EQ(first.Node()->MultiplyExpanded(second).Node()->OperandCount(), 20000);
            EXPECT_EQ(Product({first, second}).Expand().Node()->OperandCount(), 20000);
            continue;
        }
        try
        {
            first.Node()->MultiplyExpanded(second);
            ADD_FAILURE() << "20001 terms were not refused";
        }
        catch (const AlgebraException& refused)
        {
            EXPECT_NE(std::string(refused.what()).find("more than 20000 terms"), std::string::npos) << refused.what();
        }
        EXPECT_THROW(Product({first, second}).Expand(), AlgebraException);
    }
}

TEST(ExpansionTest, PowerTermCountIsTheMultisetCount)
{
    struct Case
    {
        std::int64_t terms;
        std::int64_t exponent;
        std::int64_t count;
    };
    const Case cases[] = {
        {1, 1000, 1},     {2, 0, 1},         {2, 2000, 2001},       {3, 20, 231},
        {8, 4, 330},      {5, 20, 10626},    {5, 40, 135751},       {20000, 1, 20000},
        {60000, 60000, kMaxPowerTermCount},  {65535, 2, 2147450880},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.terms) + " terms to " + std::to_string(c.exponent));
        EXPECT_EQ(PowerTermCount(c.terms, c.exponent), c.count);
    }
}

// (a + b + c + d + e)^20 has C(24, 4) = 10626 terms, under the limit, although the step
// before the last distributes 8855 terms over 5; the 40th power's 135751 terms are refused
// before any multiplication. The general road alone (sin(t) keeps the integer road out; as
// the one term without a variable of its own it leaves the count exact) on ten terms: the
// 6th power has 5005 terms though its last step distributes 2002 over 10; the 8th, 24310.
TEST(ExpansionTest, PowersAreCountedBeforeTheyAreExpanded)
{
    SymScalar five = SumOfVariables(L"a", 5);
    EXPECT_EQ(Pow(five, Int(20)).Expand().Node()->OperandCount(), 10626);
    EXPECT_THROW(Pow(five, Int(40)).Expand(), AlgebraException);
    SymScalarList ten;
    for (int k = 0; k < 9; ++k)
        ten.Append(Var((L"a" + std::to_wstring(k)).c_str()));
    ten.Append(sin(Var(L"t")));
    SymScalar withSine = Evaluated(SymScalar(new SumRValue(ten)));
    EXPECT_EQ(Evaluated(Pow(withSine, Int(6))).Node()->Expand().Node()->OperandCount(), 5005);
    EXPECT_EQ(Pow(withSine, Int(6)).Expand().Node()->OperandCount(), 5005);
    EXPECT_THROW(Evaluated(Pow(withSine, Int(8))).Node()->Expand(), AlgebraException);
    // Terms that may collect are only bounded by the count: 1 + x + x^2 to the 3rd has 7
    // terms, not C(5, 2) = 10.
    SymScalar x = Var(L"x");
    SymScalar collecting = Evaluated(Pow(Sum({Int(1), x, Pow(x, Int(2))}), Int(3)));
    EXPECT_EQ(collecting.Node()->Expand().Node()->OperandCount(), 7);
}

TEST(ExpansionTest, NumeratorAndDenominatorOfAProductExpandApart)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    // (x+1)^2 / (x+y)^2 as a product with a reciprocal power.
    SymScalar fraction =
        Evaluated(Product({Pow(Sum({x, Int(1)}), Int(2)), Pow(Sum({x, y}), Int(-2))}));
    SymScalar expanded = Evaluated(fraction.Node()->ExpandNumeratorDenominator());
    SymScalar numerator;
    SymScalar denominator;
    Parts(expanded, numerator, denominator);
    EXPECT_TRUE(SameCanonically(numerator, Sum({x * x, Int(2) * x, Int(1)}))) << Text(numerator);
    EXPECT_TRUE(SameCanonically(denominator, Sum({x * x, Int(2) * x * y, y * y}))) << Text(denominator);
}

// ---------------------------------------------------------------------------------------
// Common denominators

TEST(ExpansionTest, TogetherBringsFractionsOverOneDenominator)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    struct Case
    {
        const char* what;
        SymScalar sum;
        SymScalar numerator;
        SymScalar denominator;
    };
    const Case cases[] = {
        {"1/x + 1/y", Sum({Pow(x, Int(-1)), Pow(y, Int(-1))}), Sum({x, y}), x * y},
        // Held unevaluated, so that the sum does not collect the two terms first.
        {"1/x + 1/x", Sum({Pow(x, Int(-1)), Pow(x, Int(-1))}), Int(2), x},
        {"x/y + 1", Sum({x * Pow(y, Int(-1)), Int(1)}), Sum({x, y}), y},
        {"1/(x*y) + 1/x", Sum({Pow(x * y, Int(-1)), Pow(x, Int(-1))}), Sum({y, Int(1)}), x * y},
        {"1/(x+1) + 1/(x+2)", Sum({Pow(Sum({x, Int(1)}), Int(-1)), Pow(Sum({x, Int(2)}), Int(-1))}),
         Sum({Int(2) * x, Int(3)}), Sum({x, Int(1)}) * Sum({x, Int(2)})},
        {"x + y", Sum({x, y}), Sum({x, y}), Int(1)},
    };
    for (const Case& c : cases)
    {
        SymScalar numerator;
        SymScalar denominator;
        c.sum.Node()->SplitFraction(numerator, denominator, true);
        EXPECT_TRUE(SameCanonically(numerator, c.numerator)) << c.what << ": " << Text(numerator).size();
        EXPECT_TRUE(SameCanonically(denominator, c.denominator)) << c.what;

        SymScalar together = c.sum.Node()->Together();
        SymScalar n;
        SymScalar d;
        Parts(Evaluated(together), n, d);
        EXPECT_TRUE(SameCanonically(n, c.numerator)) << c.what;
        EXPECT_TRUE(SameCanonically(d, c.denominator)) << c.what;
    }
}

// Denominators that share factors with the ones before them and denominators that do not,
// in turn: the common denominator is their least common multiple and the value is kept.
TEST(ExpansionTest, TogetherOverDenominatorsThatShareFactorsKeepsTheValue)
{
    SymScalar x = Var(L"x");
    auto linear = [&](int k) { return Sum({x, Int(k)}); };
    SymScalar sum = Sum({Pow(linear(1), Int(-1)), Pow(linear(2), Int(-1)), Pow(Product({linear(1), linear(3)}), Int(-1)),
                         Pow(linear(4), Int(-1)), Pow(Product({linear(2), linear(4)}), Int(-1)), Pow(linear(5), Int(-1))});
    SymScalar numerator;
    SymScalar denominator;
    sum.Node()->SplitFraction(numerator, denominator, true);
    EXPECT_TRUE(SameCanonically(denominator, Product({linear(1), linear(2), linear(3), linear(4), linear(5)})))
        << Text(denominator).size();
    EXPECT_TRUE(numerator.Node()->IsExpanded());
    for (double at : {0.5, 2.0, 7.25})
    {
        KRReal expected = sum.ValueAt(x, KRReal(at));
        double got = numerator.ValueAt(x, KRReal(at)).value / denominator.ValueAt(x, KRReal(at)).value;
        EXPECT_NEAR(got, expected.value, 1e-12) << at;
    }
}

TEST(ExpansionTest, WithoutTheTogetherFlagASumIsItsOwnNumerator)
{
    SymScalar x = Var(L"x");
    SymScalar sum = Sum({Pow(x, Int(-1)), Int(1)});
    SymScalar numerator;
    SymScalar denominator;
    sum.Node()->SplitFraction(numerator, denominator, false);
    EXPECT_EQ(numerator.Node(), sum.Node());
    EXPECT_TRUE(denominator.IsOne());
}

TEST(ExpansionTest, NormalizeCancelsAndEvaluatesTheQuotient)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    // x*y / (x*2): the x cancels, the 2 stays below.
    SymScalar product = Product({x, y, Pow(Product({x, Int(2)}), Int(-1))});
    SymScalar normal = Evaluated(product.Node()->Normalize());
    EXPECT_TRUE(SameCanonically(normal, y * Rational(1, 2))) << Text(normal);

    // A sum normalizes through its common denominator.
    SymScalar sum = Sum({Pow(x, Int(-1)), Pow(x, Int(-1))});
    SymScalar together = Evaluated(sum.Node()->Normalize());
    EXPECT_TRUE(SameCanonically(together, Int(2) * Pow(x, Int(-1)))) << Text(together);
}

TEST(ExpansionTest, ACommonDenominatorPastTheTermLimitThrows)
{
    // (a0 + ... + a199)/b + (c0 + ... + c199)/d: the numerator a·d + c·b has 400 terms, so it
    // fits. (e0 + ... + e149)/b + 1/(g0 + ... + g149) needs e·g, 22500 products: the
    // expansion of the numerator fails.
    SymScalar b = Var(L"b");
    SymScalar d = Var(L"d");
    SymScalar fits = Sum({SumOfVariables(L"a", 200) * Pow(b, Int(-1)), SumOfVariables(L"c", 200) * Pow(d, Int(-1))});
    SymScalar numerator;
    SymScalar denominator;
    fits.Node()->SplitFraction(numerator, denominator, true);
    EXPECT_EQ(numerator.Node()->OperandCount(), 400);

    SymScalar tooLarge = Sum({SumOfVariables(L"e", 150) * Pow(b, Int(-1)), Pow(SumOfVariables(L"g", 150), Int(-1))});
    EXPECT_THROW(tooLarge.Node()->SplitFraction(numerator, denominator, true), AlgebraException);
}

// ---------------------------------------------------------------------------------------
// Integer contents and denominators

TEST(ExpansionTest, IntegerContentIsTheGcdOfTheTermsStoppingAtOne)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    struct Case
    {
        const char* what;
        SymScalar expression;
        int content;
    };
    const Case cases[] = {
        {"4x + 6y", Evaluated(Sum({Int(4) * x, Int(6) * y})), 2},
        {"4x + 6y + 1", Evaluated(Sum({Int(4) * x, Int(6) * y, Int(1)})), 1},
        {"12x + 18y + 30", Evaluated(Sum({Int(12) * x, Int(18) * y, Int(30)})), 6},
        // The first term's content is not above 1: it is the answer, the rest unread.
        {"-4x + 6y", Sum({Evaluated(Int(-4) * x), Evaluated(Int(6) * y)}), -4},
        {"0 + 6y", Sum({Int(0), Evaluated(Int(6) * y)}), 0},
        {"x/2 + 4y", Sum({Evaluated(x * Rational(1, 2)), Evaluated(Int(4) * y)}), 1},
        {"6x", Evaluated(Int(6) * x), 6},
        {"x*y", Evaluated(x * y), 1},
    };
    for (const Case& c : cases)
    {
        BigInteger content(std::int16_t(99));
        c.expression.Node()->IntegerContent(content);
        EXPECT_EQ(content, BigInteger(std::int32_t(c.content))) << c.what;
    }
}

TEST(ExpansionTest, DenominatorLcmIsTheLcmOfTheTermsDenominators)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    struct Case
    {
        const char* what;
        SymScalar expression;
        int lcm;
    };
    const Case cases[] = {
        {"x/4 + y/6", Evaluated(Sum({x * Rational(1, 4), y * Rational(1, 6)})), 12},
        {"x/4 + y/6 + 1/10", Evaluated(Sum({x * Rational(1, 4), y * Rational(1, 6), Rational(1, 10)})), 60},
        {"3x/4", Evaluated(x * Rational(3, 4)), 4},
        {"2x + y", Evaluated(Sum({Int(2) * x, y})), 1},
    };
    for (const Case& c : cases)
    {
        BigInteger lcm(std::int16_t(99));
        c.expression.Node()->DenominatorLcm(lcm);
        EXPECT_EQ(lcm, BigInteger(std::int32_t(c.lcm))) << c.what;
    }
}

TEST(ExpansionTest, ScaleIntegersReplacesEachIntegerCoefficientWithoutTouchingSharedLeaves)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar y = Var(L"y", 1.0);
    SymScalar three = Int(3);
    SymScalar product = Product({x, three});
    SymScalar sum = Sum({product, Product({y, Rational(1, 2)}), Product({x, y})});
    Doubling doubling;
    sum.Node()->ScaleIntegers(doubling);
    EXPECT_TRUE(SameCanonically(sum, Sum({Int(6) * x, y * Rational(1, 2), x * y}))) << Text(sum);
    // The 3 was put back as a new leaf; the old one is unchanged.
    EXPECT_EQ(Text(three), L"3");
    // The integer coefficient and the implicit 1 of x*y were offered; the rational was not.
    EXPECT_EQ(doubling.seen, 2);
    EXPECT_EQ(product.Node()->NumericValue(), KRReal(6.0));
}

// ---------------------------------------------------------------------------------------
// Combination walks

// With no sine, cosine or exponential, combination only expands the terms.
TEST(ExpansionTest, CombiningASumExpandsItsTermsOnAPrivateCopy)
{
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    SymScalar c = Var(L"c");
    SymScalar inner = Product({Sum({a, b}), c});
    SymScalar sum = Evaluated(Sum({inner, Int(1)}));
    std::wstring before = Text(sum);
    for (bool trig : {true, false})
    {
        SymScalar combined = trig ? sum.Node()->TrigCombine() : sum.Node()->ExpCombine();
        EXPECT_TRUE(SameCanonically(combined, Sum({a * c, b * c, Int(1)}))) << Text(combined);
        EXPECT_EQ(Text(sum), before);
    }
}

// ---------------------------------------------------------------------------------------
// Cancellation

class ExpansionCancelTest : public ::testing::TestWithParam<int>
{
protected:
    void TearDown() override { ClearAlgebraCancel(); }
};

// Each walk polls the hook; once it answers, the walk stops with the cancel exception,
// whatever point it has reached.
TEST_P(ExpansionCancelTest, AHookThatFiresStopsEveryWalk)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar fractions;
    for (int k = 1; k <= 6; ++k)
        fractions = fractions + Pow(Sum({x, Int(k) * y}), Int(-1));
    SymScalar product = Product({SumOfVariables(L"a", 8), SumOfVariables(L"b", 8), SumOfVariables(L"c", 8)});
    using Walk = void (*)(const SymScalar&, const SymScalar&);
    const Walk walks[] = {
        [](const SymScalar&, const SymScalar& p) { (void)p.Expand(); },
        [](const SymScalar&, const SymScalar& p) { (void)p.Node()->Expand(); },
        [](const SymScalar& f, const SymScalar&) { (void)f.Node()->Together(); },
        [](const SymScalar&, const SymScalar& p) { (void)Sum({p, Int(1)}).Node()->TrigCombine(); },
        [](const SymScalar&, const SymScalar& p) { (void)Sum({p, Int(1)}).Node()->ExpCombine(); },
    };
    int index = 0;
    for (Walk walk : walks)
    {
        auto* hook = new CountingCancel(GetParam());
        SetAlgebraCancel(RefCountHandle<AlgebraCancel>(hook));
        EXPECT_THROW(walk(fractions, product), AlgebraCancel::Exception) << "walk " << index;
        EXPECT_GT(hook->Polls(), GetParam()) << "walk " << index;
        ClearAlgebraCancel();
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(Polls, ExpansionCancelTest, ::testing::Values(0, 3, 20));

// ---------------------------------------------------------------------------------------
// Exponentials

namespace
{
// An exponential standing in for the function node: only its code, operand and rebuild
// matter to the combination.
class Exponential : public UnaryRValue
{
public:
    explicit Exponential(const SymScalar& x) : UnaryRValue(x) {}
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::Exp};
    RValue* Rebuild(const SymScalar& x) override { return new Exponential(x); }
    KRReal ApplyNumeric(const KRReal& x) override { return KRReal(std::exp(x.value)); }
    const Spellings& Words() const override
    {
        static const Spellings words{.engine = L"exp"};
        return words;
    }
};

SymScalar Exp(const SymScalar& x)
{
    return SymScalar(new Exponential(x));
}
} // namespace

TEST(ExpansionTest, ExponentialFactorsCombineIntoOne)
{
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    SymScalar c = Var(L"c");
    SymScalar x = Var(L"x");
    struct Case
    {
        const char* what;
        SymScalar product;
        SymScalar combined;
    };
    const Case cases[] = {
        {"exp(a)·exp(b)", Product({Exp(a), Exp(b)}), Exp(Evaluated(a + b))},
        {"exp(a)·exp(b)·3", Product({Exp(a), Exp(b), Int(3)}), Product({Exp(Evaluated(a + b)), Int(3)})},
        {"x·exp(a)·exp(b)·exp(c)", Product({x, Exp(a), Exp(b), Exp(c)}), Product({x, Exp(Evaluated(a + b + c))})},
        // The other factor is multiplied out with the combined exponential.
        {"exp(a)·(x+1)·exp(b)", Product({Exp(a), Sum({x, Int(1)}), Exp(b)}),
         Sum({Product({x, Exp(Evaluated(a + b))}), Exp(Evaluated(a + b))})},
        {"exp(a)·x stays", Product({Exp(a), x}), Product({Exp(a), x})},
    };
    for (const Case& c : cases)
    {
        SymScalar result = c.product.Node()->ExpCombine();
        EXPECT_TRUE(SameCanonically(result, c.combined)) << c.what;
    }
    // A sum combines each term.
    SymScalar sum = Sum({Product({Exp(a), Exp(b)}), x});
    EXPECT_TRUE(SameCanonically(sum.Node()->ExpCombine(), Sum({Exp(Evaluated(a + b)), x})));
}

}  // namespace file_ExpansionTest
