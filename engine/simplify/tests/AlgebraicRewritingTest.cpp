// The algebraic rewriting functionals: inert marks, fractional powers of sums, the
// combination of roots and absolute values in products, and the removal of either-or and
// if-zero choices.

#include "engine/simplify/AlgebraicRewriting.h"

#include "engine/algebra/EitherOr.h"
#include "engine/algebra/Inert.h"
#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Sum.h"
#include "engine/core/AlgebraCancel.h"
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
#include <functional>
#include <string>
#include <vector>

namespace file_AlgebraicRewritingTest {

using algebra_building::Evaluated;
using algebra_building::Int;
using algebra_building::Pow;
using algebra_building::Product;
using algebra_building::Rational;
using algebra_building::Sum;
using algebra_building::Text;

namespace
{
SymScalar Var(const wchar_t* name, double value = 1.5)
{
    return SymScalar(std::wstring(name), KRReal(value), false);
}

bool SameCanonically(const SymScalar& a, const SymScalar& b)
{
    CanonicalComparison canonical;
    return Evaluated(a).Compare(Evaluated(b), canonical) == Order::Equal;
}

// An absolute value standing in for the function node: only its code and operand matter to
// the rewriting.
class AbsoluteValue : public UnaryRValue
{
public:
    explicit AbsoluteValue(const SymScalar& x) : UnaryRValue(x) {}
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::Fabs};
    RValue* Rebuild(const SymScalar& x) override { return new AbsoluteValue(x); }
    KRReal ApplyNumeric(const KRReal& x) override { return fabs(x); }
    const Spellings& Words() const override
    {
        static const Spellings words{.engine = L"fabs"};
        return words;
    }
};

SymScalar Abs(const SymScalar& x)
{
    return SymScalar(new AbsoluteValue(x));
}

// An if-zero choice standing in for the conditional node: test, special value, general value.
class IfZero : public FixedArityRValue<3>
{
public:
    using FixedArityRValue<3>::FixedArityRValue;
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::IfZero};
    RValue* Rebuild(const SymScalar& a, const SymScalar& b, const SymScalar& c) override
    {
        return new IfZero(a, b, c);
    }
    KRReal ApplyNumeric(const KRReal&, const KRReal&, const KRReal& c) override { return c; }
};

// The rewriting walk applied to a copy made unique, then evaluated.
template <class Walk>
SymScalar Rewritten(const SymScalar& expression)
{
    SymScalar copy = expression;
    copy.MakeUnique();
    Walk walk;
    walk.Apply(copy);
    return Evaluated(copy);
}

int CountType(const SymScalar& expression, int typeCode);

// Counts nodes of one type code at every occurrence.
class TypeCounter : public RecurseFirstSymScalarFunctional
{
public:
    explicit TypeCounter(int typeCode) : typeCode_(typeCode) {}
    void Visit(SymScalar& handle) override
    {
        if (handle.Node() && handle.Node()->TypeCode() == typeCode_)
            ++count;
    }
    int count = 0;

private:
    int typeCode_;
};

int CountType(const SymScalar& expression, int typeCode)
{
    TypeCounter counter(typeCode);
    SymScalar copy = expression;
    counter.Apply(copy);
    return counter.count;
}

// Answers true once it has been asked `quietPolls` times.
class CountingCancel : public AlgebraCancel
{
public:
    explicit CountingCancel(int quietPolls) : quietPolls_(quietPolls) {}
    bool ShouldCancel() const override { return polls_.fetch_add(1, std::memory_order_relaxed) >= quietPolls_; }

private:
    int quietPolls_;
    mutable std::atomic<int> polls_{0};
};
} // namespace

// ---------------------------------------------------------------------------------------
// Inert marks

TEST(AlgebraicRewritingTest, InertMarksWrapTheAtomsAndComeOffWithTheirOwnTag)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar z = Var(L"z");
    // x^(1/2)·y + 2.5 + (x+1)^2·|z| + y^-1 + an indeterminate; the real inside |2.5·z| is part
    // of an atom and is not marked on its own.
    SymScalar expression = Evaluated(Sum({Product({Pow(x, Rational(1, 2)), y}), SymScalar(2.5),
                                          Product({Pow(Sum({x, Int(1)}), Int(2)), Abs(z)}), Pow(y, Int(-1)),
                                          Abs(Product({SymScalar(2.5), z}))}));
    SymScalar source = expression;
    std::wstring before = Text(expression);

    SymScalar marked = expression;
    int tag = marked.MakeInert();
    EXPECT_EQ(CountType(marked, RVType::Inert), 5) << Text(marked);
    EXPECT_EQ(Text(source), before);

    SymScalar other = marked;
    other.RemoveInert(tag + 1000);
    EXPECT_EQ(CountType(other, RVType::Inert), 5);

    marked.RemoveInert(tag);
    EXPECT_EQ(CountType(marked, RVType::Inert), 0);
    EXPECT_TRUE(SameCanonically(marked, source)) << Text(marked);

    // Each call takes a fresh tag.
    SymScalar again = source;
    EXPECT_NE(again.MakeInert(), tag);
}

TEST(AlgebraicRewritingTest, NestedMarksComeOffSeparately)
{
    SymScalar x = Var(L"x");
    SymScalar expression = Evaluated(Sum({Pow(x, Rational(1, 2)), SymScalar(0.5)}));
    SymScalar marked = expression;
    int outer = marked.MakeInert();
    // A second pass finds only wrappers: inert nodes are not entered.
    int inner = marked.MakeInert();
    EXPECT_EQ(CountType(marked, RVType::Inert), 2);
    marked.RemoveInert(inner);
    EXPECT_EQ(CountType(marked, RVType::Inert), 2);
    marked.RemoveInert(outer);
    EXPECT_TRUE(SameCanonically(marked, expression));
}

TEST(AlgebraicRewritingTest, AnInertWrapperReadBackHasTagZero)
{
    SymScalar x = Var(L"x", 4.0);
    SymScalar wrapper(new InertRValue(x, 17));
    EXPECT_EQ(wrapper.CachedValue(), KRReal(4.0));
    EXPECT_EQ(Text(wrapper), L"inert(x)");
    SymScalar copy = wrapper;
    ASSERT_TRUE(copy.DeepCopy());
    ASSERT_NE(InertRValue::From(copy.Node()), nullptr);
    EXPECT_EQ(InertRValue::From(copy.Node())->Tag(), 0);
    // A rebuilt wrapper keeps its tag.
    SymScalar rebuilt(InertRValue::From(wrapper.Node())->Rebuild(Var(L"y")));
    EXPECT_EQ(InertRValue::From(rebuilt.Node())->Tag(), 17);
}

// ---------------------------------------------------------------------------------------
// Either-or and if-zero

TEST(AlgebraicRewritingTest, EitherOrPicksTheSmallerFormAndTheSecondOnATie)
{
    SymScalar a = Var(L"a", 2.0);
    SymScalar b = Var(L"b", 3.0);
    SymScalar c = Var(L"c", 7.0);
    SymScalar big = Product({a, b});
    SymScalar tie(new EitherOrRValue(a, c));
    EXPECT_EQ(EitherOrRValue::From(tie.Node())->Pick().Node(), c.Node());
    SymScalar smaller(new EitherOrRValue(c, big));
    EXPECT_EQ(EitherOrRValue::From(smaller.Node())->Pick().Node(), c.Node());
    SymScalar larger(new EitherOrRValue(big, c));
    EXPECT_EQ(Text(larger), L"c");
    // The value is the first form's, whichever is shown.
    EXPECT_EQ(larger.CachedValue(), KRReal(6.0));

    SymScalar copy = larger;
    ASSERT_TRUE(copy.DeepCopy());
    ASSERT_NE(EitherOrRValue::From(copy.Node()), nullptr);

    SymScalar inSum = Sum({a, larger});
    SymScalar removed = RemoveEitherOrStep(inSum);
    EXPECT_EQ(Text(removed), L"(a+c)");
    EXPECT_EQ(Text(inSum), L"(a+c)");
    EXPECT_EQ(CountType(inSum, RVType::EitherOr), 1);
}

TEST(AlgebraicRewritingTest, IfZeroGivesWayToTheGeneralValue)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar choice(new IfZero(x, Int(0), y));
    SymScalar expression = Sum({Int(1), Product({choice, Int(2)})});
    SymScalar removed = RemoveIfZeroStep(expression);
    EXPECT_EQ(Text(removed), L"(1+(y*2))");
    EXPECT_EQ(CountType(expression, RVType::IfZero), 1);
}

// ---------------------------------------------------------------------------------------
// Fractional powers

TEST(AlgebraicRewritingTest, ImproperFractionalPowersOfSumsSplit)
{
    SymScalar a = Var(L"a", 2.0);
    SymScalar b = Var(L"b", 3.0);
    SymScalar sum = Evaluated(Sum({a, b}));
    SymScalar root = Pow(sum, Rational(1, 2));

    SymScalar split = Rewritten<ExpandFractionalPowersFunctional>(Pow(sum, Rational(3, 2)));
    EXPECT_TRUE(SameCanonically(split, Sum({Product({root, a}), Product({root, b})}))) << Text(split);

    SymScalar seven = Rewritten<ExpandFractionalPowersFunctional>(Pow(sum, Rational(7, 2)));
    EXPECT_EQ(CountType(seven, RVType::Power) > 0, true);
    EXPECT_TRUE(SameCanonically(seven, root.Node()->MultiplyExpanded(Pow(sum, Int(3)).Expand()))) << Text(seven);
    EXPECT_NEAR(seven.CachedValue().value, std::pow(5.0, 3.5), 1e-9);

    struct Left
    {
        const char* what;
        SymScalar expression;
    };
    const Left left[] = {
        {"(a+b)^(1/2)", root},
        {"(a+b)^(-3/2)", Pow(sum, Rational(-3, 2))},
        {"a^(3/2)", Pow(a, Rational(3, 2))},
        {"(a+b)^(40000/3)", Pow(sum, Rational(40000, 3))},
    };
    for (const Left& c : left)
        EXPECT_TRUE(SameCanonically(Rewritten<ExpandFractionalPowersFunctional>(c.expression), c.expression)) << c.what;
}

// ---------------------------------------------------------------------------------------
// Roots and absolute values

TEST(AlgebraicRewritingTest, EvenRootsCombineUnderOneSquareRoot)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar w = Var(L"w");
    SymScalar half = Rational(1, 2);
    struct Case
    {
        const char* what;
        SymScalar product;
        SymScalar combined;
    };
    const Case cases[] = {
        {"√x·√y·w", Product({Pow(x, half), Pow(y, half), w}), Product({Pow(Product({x, y}), half), w})},
        {"x^(1/4)·y^(1/2)", Product({Pow(x, Rational(1, 4)), Pow(y, half)}), Pow(Product({Pow(x, half), y}), half)},
        {"√x/√y", Product({Pow(x, half), Pow(y, Rational(-1, 2))}), Pow(Product({x, Pow(y, Int(-1))}), half)},
        {"√x·w stays", Product({Pow(x, half), w}), Product({Pow(x, half), w})},
        {"√(x+1)·√(x-1)", Product({Pow(Sum({x, Int(1)}), half), Pow(Sum({x, Int(-1)}), half)}),
         Pow(Sum({Pow(x, Int(2)), Int(-1)}), half)},
    };
    for (const Case& c : cases)
    {
        SymScalar result = Rewritten<CombineSqrtFunctional>(c.product);
        EXPECT_TRUE(SameCanonically(result, c.combined)) << c.what << ": " << std::string(Text(result).begin(), Text(result).end());
    }
}

TEST(AlgebraicRewritingTest, AbsoluteValuesCombineIntoOne)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar z = Var(L"z");
    struct Case
    {
        const char* what;
        SymScalar product;
        SymScalar combined;
    };
    const Case cases[] = {
        {"|x|·|y|·z", Product({Abs(x), Abs(y), z}), Product({Abs(Evaluated(Product({x, y}))), z})},
        {"|x|/|y|", Product({Abs(x), Pow(Abs(y), Int(-1))}), Abs(Evaluated(Product({x, Pow(y, Int(-1))})))},
        {"|x|·z stays", Product({Abs(x), z}), Product({Abs(x), z})},
    };
    for (const Case& c : cases)
    {
        SymScalar result = Rewritten<CombineAbsoluteValuesFunctional>(c.product);
        EXPECT_TRUE(SameCanonically(result, c.combined)) << c.what << ": " << std::string(Text(result).begin(), Text(result).end());
    }
}

TEST(AlgebraicRewritingTest, RootsOfNegativeQuantitiesCombineInPairs)
{
    SymScalar x = Var(L"x", -2.0);
    SymScalar y = Var(L"y", -3.0);
    SymScalar u = Var(L"u", -5.0);
    SymScalar p = Var(L"p", 2.0);
    SymScalar half = Rational(1, 2);
    SymScalar minusHalf = Rational(-1, 2);
    SymScalar rootX = sqrt(Evaluated(-x));
    SymScalar rootY = sqrt(Evaluated(-y));
    struct Case
    {
        const char* what;
        SymScalar product;
        SymScalar combined;
    };
    const Case cases[] = {
        // i·i = -1.
        {"√x·√y", Product({Pow(x, half), Pow(y, half)}), -(rootX * rootY)},
        // i / i = 1.
        {"√x/√y", Product({Pow(x, half), Pow(y, minusHalf)}), rootX / rootY},
        {"one root stays", Product({Pow(x, half), p}), Product({Pow(x, half), p})},
        {"three roots stay", Product({Pow(x, half), Pow(y, half), Pow(u, half)}),
         Product({Pow(x, half), Pow(y, half), Pow(u, half)})},
        {"roots of positives stay", Product({Pow(p, half), Pow(Evaluated(-x), half)}),
         Product({Pow(p, half), Pow(Evaluated(-x), half)})},
    };
    for (const Case& c : cases)
    {
        SymScalar result = Rewritten<CombineNegativeRootsFunctional>(c.product);
        EXPECT_TRUE(SameCanonically(result, c.combined)) << c.what << ": " << std::string(Text(result).begin(), Text(result).end());
    }
}

// ---------------------------------------------------------------------------------------
// Cancellation

class RewritingCancelTest : public ::testing::TestWithParam<int>
{
protected:
    void TearDown() override { ClearAlgebraCancel(); }
};

TEST_P(RewritingCancelTest, AHookThatFiresStopsEveryWalk)
{
    SymScalarList terms;
    for (int k = 0; k < 30; ++k)
        terms.Append(Product({Pow(Var((L"v" + std::to_wstring(k)).c_str()), Rational(1, 2)),
                              Pow(Var((L"w" + std::to_wstring(k)).c_str()), Rational(1, 2)), Abs(Int(k)), Abs(Int(k + 1))}));
    SymScalar expression(new SumRValue(terms));
    const std::vector<std::function<void(SymScalar&)>> walks = {
        [](SymScalar& e) { e.MakeInert(); },
        [](SymScalar& e) { e.RemoveInert(1); },
        [](SymScalar& e) { CombineSqrtFunctional walk; walk.Apply(e); },
        [](SymScalar& e) { CombineAbsoluteValuesFunctional walk; walk.Apply(e); },
        [](SymScalar& e) { CombineNegativeRootsFunctional walk; walk.Apply(e); },
        [](SymScalar& e) { ExpandFractionalPowersFunctional walk; walk.Apply(e); },
        [](SymScalar& e) { (void)RemoveEitherOrStep(e); },
        [](SymScalar& e) { (void)RemoveIfZeroStep(e); },
    };
    int index = 0;
    for (const auto& walk : walks)
    {
        SymScalar copy = expression;
        copy.MakeUnique();
        SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new CountingCancel(GetParam())));
        EXPECT_THROW(walk(copy), AlgebraCancel::Exception) << "walk " << index;
        ClearAlgebraCancel();
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(Polls, RewritingCancelTest, ::testing::Values(0, 5, 40));

}  // namespace file_AlgebraicRewritingTest
