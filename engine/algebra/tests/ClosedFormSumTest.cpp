#include "engine/algebra/ClosedFormSum.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/RecordingLayout.h"
#include "engine/testing/TestCodeGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>
#include <algorithm>
#include <cstdint>

namespace file_ClosedFormSumTest {

using namespace algebra_building;
using recording_layout::Describe;
using recording_layout::ScopedRecordingFactory;

namespace
{
SymScalar SumOver(const SymScalar& f, const SymScalar& k, const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new UnevaluatedSumRValue(f, k, a, b));
}

SymScalar ClosedForm(const SymScalar& f, const SymScalar& k, const SymScalar& a, const SymScalar& b)
{
    auto* node = new UnevaluatedSumRValue(f, k, a, b);
    SymScalar held(node);
    return node->EvaluateClosedForm();
}

double ValueWith(SymScalar s, const SymScalar& n, double at)
{
    return s.ValueAt(n, KRReal(at)).value;
}

double NumericOf(SymScalar s)
{
    s.Node()->Refresh();
    return s.Node()->NumericValue().value;
}
} // namespace

TEST(ClosedFormSumTest, PrintsInEverySyntax)
{
    SymScalar k = Var(L"k");
    SymScalar n = Var(L"n");
    SymScalar sum = SumOver(sin(k), k, Int(1), n);
    EXPECT_EQ(Text(sum), L"sum(sin(k),k=1,n)");
    EXPECT_EQ(sum.Node()->AsMathematica(1), L"Sum[Sin[k],{k,1,n}]");
    EXPECT_EQ(sum.Node()->AsMaple(1), L"sum(sin(k),k=1..n)");
    EXPECT_EQ(sum.Node()->AsMuPAD(1), L"sum(sin(k),k,1,n)");
    EXPECT_EQ(sum.Node()->MathMLName(), L"sum");
    ScopedRecordingFactory recording;
    std::wstring layout = Describe(SumOver(k, k, Int(1), n).NodeToMUI(ExpressionOutputOptions()));
    EXPECT_EQ(layout, L"sum(str(n),str(k=1),str((k)))");
}

TEST(ClosedFormSumTest, ShortSumsAreWrittenOutAndLongerOnesUseTheAntidifference)
{
    SymScalar k = Var(L"k");
    EXPECT_EQ(Text(ClosedForm(k, k, Int(1), Int(10))), L"55");
    EXPECT_EQ(Text(ClosedForm(k, k, Int(1), Int(16))), L"136");
    EXPECT_EQ(Text(ClosedForm(Pow(k, Int(2)), k, Int(1), Int(100))), L"338350");
    // Empty ranges.
    EXPECT_EQ(Text(ClosedForm(k, k, Int(1), Int(0))), L"0");
    EXPECT_EQ(Text(ClosedForm(k, k, Int(5), Int(1))), L"0");
}

TEST(ClosedFormSumTest, SymbolicUpperLimits)
{
    SymScalar k = Var(L"k");
    SymScalar n = Var(L"n");
    SymScalar c = Var(L"c", 3.0);
    struct Case
    {
        SymScalar summand;
        int lower;
        double (*expected)(double n);
    };
    const Case cases[] = {
        {k, 1, [](double m) { return m * (m + 1) / 2; }},
        {Pow(k, Int(2)), 0, [](double m) { return m * (m + 1) * (2 * m + 1) / 6; }},
        {Pow(k, Int(3)), 1, [](double m) { return m * m * (m + 1) * (m + 1) / 4; }},
        {Pow(Int(2), k), 0, [](double m) { return std::pow(2.0, m + 1) - 1; }},
        {Product({Int(3), k}), 1, [](double m) { return 3 * m * (m + 1) / 2; }},
        {Sum({k, Int(1)}), 1, [](double m) { return m * (m + 1) / 2 + m; }},
    };
    for (const Case& c : cases)
    {
        SymScalar closed = ClosedForm(c.summand, k, Int(c.lower), n);
        ASSERT_FALSE(closed.ContainsType(RVType::UnevaluatedSum)) << Text(c.summand).c_str();
        for (double at : {20.0, 31.0})
            EXPECT_NEAR(ValueWith(closed, n, at), c.expected(at), 1e-6 * c.expected(at)) << Text(closed).c_str();
    }
    SymScalar constant = ClosedForm(c, k, Var(L"a"), n);
    EXPECT_FALSE(constant.ContainsType(RVType::UnevaluatedSum));
}

TEST(ClosedFormSumTest, PowerOfTwoHasItsTextbookForm)
{
    SymScalar k = Var(L"k");
    SymScalar n = Var(L"n");
    EXPECT_EQ(Text(ClosedForm(Pow(Int(2), k), k, Int(0), n)),
              Text(Evaluated(pow(Int(2), n + Int(1)) - Int(1))));
}

TEST(ClosedFormSumTest, TranscendentalSummandsAgreeWithAddingTheTerms)
{
    SymScalar k = Var(L"k");
    SymScalar n = Var(L"n");
    SymScalar u = Sum({Product({Rational(1, 3), k}), Rational(1, 2)});
    for (const SymScalar& f : {exp(u), sin(u), cos(u), sinh(u), cosh(u), sin(k), cos(Product({Int(2), k}))})
    {
        SymScalar closed = ClosedForm(f, k, Int(1), n);
        ASSERT_FALSE(closed.ContainsType(RVType::UnevaluatedSum)) << Text(f).c_str();
        SymScalar direct = SumOver(f, k, Int(1), Int(20));
        EXPECT_NEAR(ValueWith(closed, n, 20.0), NumericOf(direct), 1e-8) << Text(f).c_str();
    }
}

TEST(ClosedFormSumTest, TrigStepOfAWholeTurnFallsBackToTheConstantForm)
{
    SymScalar k = Var(L"k");
    SymScalar n = Var(L"n");
    // sin(2 pi k + 1) is sin(1) at every integer k; the closed form would divide by sin(2 pi).
    SymScalar f = sin(Sum({Product({Int(2), Pi(), k}), Int(1)}));
    SymScalar closed = ClosedForm(f, k, Int(1), n);
    ASSERT_FALSE(closed.ContainsType(RVType::UnevaluatedSum));
    EXPECT_NEAR(ValueWith(closed, n, 30.0), 30 * std::sin(1.0), 1e-9);
    // A step of half a turn alternates: no closed form, but no division by zero either.
    SymScalar alternating = cos(Product({Pi(), k}));
    EXPECT_TRUE(ClosedForm(alternating, k, Int(1), n).ContainsType(RVType::UnevaluatedSum));
}

TEST(ClosedFormSumTest, NoRuleKeepsTheSum)
{
    SymScalar k = Var(L"k");
    SymScalar n = Var(L"n");
    for (const SymScalar& f : {Product({k, Pow(Int(2), k)}), log(k), tan(k), Pow(k, Var(L"p"))})
    {
        auto* node = new UnevaluatedSumRValue(f, k, Int(1), n);
        SymScalar held(node);
        EXPECT_EQ(node->EvaluateClosedForm().Node(), node) << Text(f).c_str();
    }
}

TEST(ClosedFormSumTest, DerivativeAndExpansion)
{
    SymScalar k = Var(L"k");
    SymScalar x = Var(L"x");
    SymScalar n = Var(L"n");
    SymScalar sum = SumOver(Product({x, k}), k, Int(1), n);
    SymScalar derivative = Evaluated(sum.Node()->Derivative(x));
    EXPECT_EQ(Text(derivative), L"sum(k,k=1,n)");
    SymScalar split = SumOver(Sum({k, Int(1)}), k, Int(1), n);
    EXPECT_TRUE(split.Node()->CanExpand());
    EXPECT_FALSE(split.Node()->IsExpanded());
    EXPECT_FALSE(split.Node()->Expand().ContainsType(RVType::UnevaluatedSum));
}

TEST(ClosedFormSumTest, NumericValueAddsTheTerms)
{
    SymScalar k = Var(L"k");
    EXPECT_EQ(NumericOf(SumOver(k, k, Int(1), Int(16))), 136.0);
    EXPECT_EQ(NumericOf(SumOver(k, k, Int(1), Int(0))), 0.0);
    EXPECT_EQ(NumericOf(SumOver(k, k, Real(0.5), Real(2.5))), 0.5 + 1.5 + 2.5);
}

TEST(ClosedFormSumTest, NumericValueOfAnEndlessSumIsIndeterminateInsteadOfHanging)
{
    SymScalar k = Var(L"k");
    const double huge = 1e300;
    for (double upper : {std::numeric_limits<double>::infinity(), huge, 1e7})
    {
        SymScalar b = Var(L"b", upper);
        if (std::isinf(upper))
            b.Node()->SetValue(KRReal().SetKind(KRReal::PlusInfinity));
        SymScalar sum = SumOver(Pow(k, Int(-2)), k, Int(1), b);
        sum.Node()->Refresh();
        EXPECT_TRUE(sum.Node()->NumericValue().IsIndeterminate()) << upper;
    }
}

namespace
{
class CancelAfter : public AlgebraCancel
{
public:
    explicit CancelAfter(int polls) : left_(polls) {}
    bool ShouldCancel() const override { return --left_ < 0; }

private:
    mutable int left_;
};
} // namespace

TEST(ClosedFormSumTest, NumericValuePollsTheCancelHook)
{
    SymScalar k = Var(L"k");
    SymScalar sum = SumOver(k, k, Int(1), Int(500000));
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new CancelAfter(3)));
    sum.Node()->Refresh();
    KRReal value = sum.Node()->NumericValue();
    ClearAlgebraCancel();
    EXPECT_TRUE(value.IsIndeterminate());
}

TEST(ClosedFormSumTest, HighPowerSumsAreExact)
{
    SymScalar k = Var(L"k");
    SymScalar n = Var(L"n");
    SymScalar closed = ClosedForm(Pow(k, Int(20)), k, Int(1), n);
    ASSERT_FALSE(closed.ContainsType(RVType::UnevaluatedSum)) << Text(closed).substr(0, 300).c_str();
    SymScalar atTwenty = Evaluated(closed.Substitute(n, Int(20), IntermediateVariables::Rewrite));
    auto* written = new UnevaluatedSumRValue(Pow(k, Int(20)), k, Int(1), Int(20));
    SymScalar held(written);
    EXPECT_EQ(Text(atTwenty), Text(written->ExpandTerms(20)));
}

namespace
{
class SumGenerator : public testcodegen::TestGenerator
{
public:
    SumGenerator() : TestGenerator(Syntax::C) {}
    std::wstring SumText(UnevaluatedSumRValue& node) override
    {
        return L"SUM[" + node.Upper().Node()->AsString(4) + L"]";
    }
};
} // namespace

TEST(ClosedFormSumTest, CodeOutputGoesThroughTheGenerator)
{
    SymScalar k = Var(L"k");
    SumGenerator generator;
    EXPECT_EQ(SumOver(k, k, Int(1), Var(L"n")).Node()->AsCode(generator), L"SUM[n]");
}

TEST(ClosedFormSumTest, NumericValueWhereAddingOneNoLongerMovesTheIndex)
{
    SymScalar k = Var(L"k");
    SymScalar a = Var(L"a", 9007199254740992.0);
    SymScalar b = Var(L"b", 9007199254740994.0);
    SymScalar sum = SumOver(k, k, a, b);
    sum.Node()->Refresh();
    EXPECT_TRUE(sum.Node()->NumericValue().IsIndeterminate());
}

namespace
{
// The Bernoulli polynomial as the old road built it: the explicit double sum of powers of
// (k + j), expanded afterwards.
SymScalar BernoulliByDoubleSum(const SymScalar& k, int m)
{
    SymScalar result(0);
    for (int i = 0; i <= m; ++i)
    {
        BigInteger top(static_cast<std::int32_t>(i));
        for (int j = 0; j <= i; ++j)
        {
            SymScalar coefficient(new RVInteger(top.Binomial(static_cast<std::uint16_t>(j))));
            SymScalar sign(j % 2 == 0 ? 1 : -1);
            result = result + ((coefficient * sign) * Pow(Sum({k, Int(j)}), Int(m))) / SymScalar(i + 1);
        }
    }
    return Evaluated(result).Expand();
}
} // namespace

TEST(ClosedFormSumTest, BernoulliPolynomialsFromBernoulliNumbersMatchTheDoubleSum)
{
    SymScalar k = Var(L"k");
    auto* node = new UnevaluatedSumRValue(k, k, Int(1), Var(L"n"));
    SymScalar held(node);
    for (int m = 1; m <= 12; ++m)
    {
        SCOPED_TRACE(m);
        EXPECT_EQ(Text(node->BernoulliPolynomial(m).Expand()), Text(BernoulliByDoubleSum(k, m)));
    }
    EXPECT_EQ(Text(node->BernoulliPolynomial(3)), L"((k*1/2)+((k)^(2)*(-3/2))+(k)^(3))");
}

TEST(ClosedFormSumTest, PowerSumValuesDoNotCancel)
{
    // Exact sums of k^m for k = 1..n, rounded to doubles. The closed form is a polynomial in
    // n + 1 whose coefficients alternate in sign; where its largest term outweighs its value
    // by more than about 10^4 (m = 50 at n = 3: 10^10, m = 100 at n = 3: 10^40) no
    // evaluation in doubles can be right: the small whole n are the next test's.
    struct Case
    {
        int m;
        double n;
        double expected;
    };
    const Case cases[] = {
        {1, 3, 6},
        {1, 1e6, 500000500000},
        {2, 16, 1496},
        {2, 1e6, 3.3333383333350003e+17},
        {5, 3, 276},
        {5, 1e6, 1.6666716666708333e+35},
        {10, 3, 60074},
        {10, 16, 2206044295976},
        {10, 1e6, 9.0909590909924246e+64},
        {20, 3, 3487832978},
        {20, 16, 1.6487446159419986e+24},
        {20, 1000, 4.8120714276214346e+61},
        {20, 1e6, 4.7619547620714287e+124},
        {50, 16, 1.6727758007100865e+60},
        {50, 1000, 2.0112009640596644e+151},
        {100, 16, 2.5863195925285132e+120},
        {100, 100, 1.5721140663705489e+200},
    };
    SymScalar k = Var(L"k");
    SymScalar n = Var(L"n");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m) + " at " + std::to_string(c.n));
        SymScalar closed = ClosedForm(Pow(k, Int(c.m)), k, Int(1), n);
        ASSERT_FALSE(closed.ContainsType(RVType::UnevaluatedSum));
        EXPECT_NEAR(ValueWith(closed, n, c.n) / c.expected, 1.0, 1e-12);
    }
}

namespace
{
// 1^m + ... + n^m in base 2^32, by repeated multiplication and addition only, then rounded to
// a double from its top 96 bits.
double ExactPowerSum(int m, int n)
{
    std::vector<std::uint32_t> total;
    for (int k = 1; k <= n; ++k)
    {
        std::vector<std::uint32_t> power{1};
        for (int i = 0; i < m; ++i)
        {
            std::uint64_t carry = 0;
            for (std::uint32_t& limb : power)
            {
                const std::uint64_t product = std::uint64_t{limb} * static_cast<std::uint64_t>(k) + carry;
                limb = static_cast<std::uint32_t>(product);
                carry = product >> 32;
            }
            if (carry)
                power.push_back(static_cast<std::uint32_t>(carry));
        }
        total.resize(std::max(total.size(), power.size()), 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < total.size(); ++i)
        {
            const std::uint64_t sum = std::uint64_t{total[i]} + (i < power.size() ? power[i] : 0) + carry;
            total[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        if (carry)
            total.push_back(static_cast<std::uint32_t>(carry));
    }
    double value = 0.0;
    const std::size_t top = total.size();
    const std::size_t from = top > 3 ? top - 3 : 0;
    for (std::size_t i = top; i-- > from;)
        value = value * 4294967296.0 + total[i];
    return std::ldexp(value, static_cast<int>(32 * from));
}
} // namespace

TEST(ClosedFormSumTest, PowerSumValuesAreRightAtEverySmallWholeN)
{
    // The closed form's terms outweigh its value by up to 10^40 at small n (m = 100 at n = 3),
    // so its value there is only right when nothing is lost to the cancellation.
    SymScalar k = Var(L"k");
    SymScalar n = Var(L"n");
    for (int m = 1; m <= 200; ++m)
    {
        SymScalar closed = ClosedForm(Pow(k, Int(m)), k, Int(1), n);
        ASSERT_FALSE(closed.ContainsType(RVType::UnevaluatedSum)) << m;
        for (int at = 1; at <= 30; ++at)
        {
            const double expected = ExactPowerSum(m, at);
            EXPECT_NEAR(ValueWith(closed, n, at) / expected, 1.0, 1e-12) << "m = " << m << ", n = " << at;
        }
    }
}

TEST(ClosedFormSumTest, CancellingValuesOfOtherPolynomialsAreExactToo)
{
    // (n + 1)^40 - n^40 - 40 n^39 expanded cancels its leading terms at every n; the value is
    // the rest of the binomial sum.
    SymScalar n = Var(L"n");
    SymScalar expanded = Evaluated(Pow(Sum({n, Int(1)}), Int(40)).Expand() - Pow(n, Int(40)) - Product({Int(40), Pow(n, Int(39))}));
    SymScalar bySteps = Evaluated(Sum({Pow(Sum({n, Int(1)}), Int(40)), Product({Int(-1), Pow(n, Int(40))}), Product({Int(-40), Pow(n, Int(39))})}));
    for (int at : {2, 7, 1000})
    {
        double expected = 0.0;
        for (int j = 0; j <= 38; ++j)
            expected += std::exp(std::lgamma(41.0) - std::lgamma(j + 1.0) - std::lgamma(41.0 - j)) * std::pow(double(at), j);
        EXPECT_NEAR(ValueWith(expanded, n, at) / expected, 1.0, 1e-12) << at;
        EXPECT_NEAR(ValueWith(bySteps, n, at) / expected, 1.0, 1e-12) << at;
    }
    // Away from whole numbers the values are the doubles' own.
    EXPECT_NEAR(ValueWith(expanded, n, 0.5) / ValueWith(bySteps, n, 0.5), 1.0, 1e-9);
}

TEST(ClosedFormSumTest, PowerSumPollsTheCancelHook)
{
    SymScalar k = Var(L"k");
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new CancelAfter(5)));
    EXPECT_THROW(ClosedForm(Pow(k, Int(200)), k, Int(1), Var(L"n")), AlgebraCancel::Exception);
    ClearAlgebraCancel();
}

}  // namespace file_ClosedFormSumTest
