#include <gtest/gtest.h>

#include "engine/core/AlgebraCancel.h"
#include "engine/core/BigInteger.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/CanonicalComparisonFactory.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/Variables.h"
#include "engine/testing/OrderingTestNodes.h"
#include "engine/core/KRList.h"

#include <memory>
#include <vector>

namespace file_CanonicalComparisonTest {

using namespace orderingtest;

namespace
{
Order CompareCanonically(const SymScalar& a, const SymScalar& b)
{
    CanonicalComparison canonical;
    return a.Compare(b, canonical);
}

std::vector<std::wstring> Texts(const SymScalarList& list)
{
    std::vector<std::wstring> texts;
    KRListIterator walk(list);
    for (void* data = walk.First(); data; data = walk.Next())
        texts.push_back(Text(SymScalarList::Element(data)));
    return texts;
}

// Checks that the items are strictly ordered by the comparison, each pair both ways.
void ExpectStrictOrder(const std::vector<SymScalar>& items, SymScalarComparison& comparison)
{
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ(items[i].Compare(items[i], comparison), Order::Equal) << i;
        for (std::size_t j = i + 1; j < items.size(); ++j)
        {
            EXPECT_EQ(items[i].Compare(items[j], comparison), Order::Before) << i << " before " << j;
            EXPECT_EQ(items[j].Compare(items[i], comparison), Order::After) << j << " after " << i;
        }
    }
}

SymScalar IntermediateNamed(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(std::wstring(name), definition));
}
} // namespace

TEST(CanonicalComparisonTest, KindsSortInTypeCodeOrderNumbersFirst)
{
    SymScalar x = Var(L"x");
    std::vector<SymScalar> items = {
        SymScalar(7),
        SymScalar(new RVRational(1, 3)),
        SymScalar(KRReal(0.5)),
        SymScalar(new RVPi()),
        SymScalar(new RVInfiniteNumber(1)),
        SymScalar(new RVIndeterminate()),
        Var(L"a"),
        Var(L"b"),
        IntermediateNamed(L"d", SymScalar(1)),
        Sum({x, SymScalar(1)}),
        SymScalar(new RVError(3)),
    };
    CanonicalComparison canonical;
    ExpectStrictOrder(items, canonical);
}

TEST(CanonicalComparisonTest, NumbersOfOneKindSortByValue)
{
    CanonicalComparison canonical;
    ExpectStrictOrder({SymScalar(-2), SymScalar(3), SymScalar(40)}, canonical);
    ExpectStrictOrder({SymScalar(new RVRational(-1, 2)), SymScalar(new RVRational(1, 3))}, canonical);
    ExpectStrictOrder({SymScalar(KRReal(-0.5)), SymScalar(KRReal(2.5))}, canonical);
}

TEST(CanonicalComparisonTest, PowersAndProductsSortRightAfterTheirFirstOperand)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar x2 = Power(x, SymScalar(2));
    SymScalar x3 = Power(x, SymScalar(3));
    CanonicalComparison canonical;
    ExpectStrictOrder({SymScalar(2), x, x2, x3, y}, canonical);
    ExpectStrictOrder({SymScalar(2), x, Product({x, SymScalar(2)}), y, Product({y, SymScalar(3)})}, canonical);

    EXPECT_EQ(CompareCanonically(x, x2), Order::Before);
    EXPECT_EQ(CompareCanonically(x2, x), Order::After);

    // Sorting a list gives exactly 2, x, x^2, y.
    SymScalarList list = ListOf({y, x2, SymScalar(2), x});
    list.Sort(canonical);
    EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"2", L"x", L"x^2", L"y"}));
}

TEST(CanonicalComparisonTest, EqualShapesTieBreakOnTheirOperands)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    EXPECT_EQ(CompareCanonically(Product({x, y}), Product({x, y})), Order::Equal);
    EXPECT_EQ(CompareCanonically(Sum({x, y}), Sum({x, y})), Order::Equal);
    // Lexicographic, the shorter list first on equal prefixes.
    EXPECT_EQ(CompareCanonically(Sum({x, y}), Sum({x, y, SymScalar(1)})), Order::Before);
    EXPECT_EQ(CompareCanonically(Sum({x, y, SymScalar(1)}), Sum({x, y})), Order::After);
    EXPECT_EQ(CompareCanonically(Power(x, SymScalar(2)), Power(x, SymScalar(2))), Order::Equal);
    EXPECT_EQ(CompareCanonically(Power(x, SymScalar(2)), Power(y, SymScalar(2))), Order::Before);
}

TEST(CanonicalComparisonTest, ReverseOrderPutsNumbersLast)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    ReverseCanonicalComparison reverse;
    SymScalarList factors = ListOf({x, SymScalar(2), y});
    factors.Sort(reverse);
    EXPECT_EQ(Texts(factors), (std::vector<std::wstring>{L"y", L"x", L"2"}));
    ExpectStrictOrder({y, Power(x, SymScalar(2)), x, SymScalar(new RVRational(1, 2)), SymScalar(2)}, reverse);
}

TEST(CanonicalComparisonTest, CollectOrderPutsTermsFreeOfXFirst)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar twoX2 = Product({SymScalar(2), Power(x, SymScalar(2))});
    CollectComparison collect(x);

    EXPECT_EQ(SymScalar(3).Compare(y, collect), Order::Equal);
    EXPECT_EQ(y.Compare(SymScalar(3), collect), Order::Equal);
    EXPECT_EQ(y.Compare(x, collect), Order::Before);
    EXPECT_EQ(x.Compare(y, collect), Order::After);
    EXPECT_EQ(x.Compare(twoX2, collect), Order::Before);
    EXPECT_EQ(twoX2.Compare(x, collect), Order::After);
    EXPECT_EQ(Power(x, SymScalar(3)).Compare(twoX2, collect), Order::After);

    SymScalarList terms = ListOf({twoX2, x, y, SymScalar(3)});
    terms.Sort(collect);
    std::vector<std::wstring> texts = Texts(terms);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], L"x");
    EXPECT_EQ(texts[3], L"2*x^2");

    std::unique_ptr<SymScalarComparison> copy(collect.Clone());
    EXPECT_EQ(y.Compare(x, *copy), Order::Before);
}

TEST(CanonicalComparisonTest, VariablesCompareByNameAndBeforeIntermediateVariables)
{
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    SymScalar otherA = Var(L"a", 5.0);
    SymScalar sized(new RVStringDimensionVariable(KRName(std::wstring(L"a")), KRReal(1.0), L"text"));
    EXPECT_EQ(CompareCanonically(a, b), Order::Before);
    EXPECT_EQ(CompareCanonically(b, a), Order::After);
    EXPECT_EQ(CompareCanonically(a, otherA), Order::Equal);
    EXPECT_EQ(CompareCanonically(a, sized), Order::Equal);

    SymScalar u = IntermediateNamed(L"u", SymScalar(1));
    SymScalar v = IntermediateNamed(L"v", SymScalar(1));
    EXPECT_EQ(CompareCanonically(b, u), Order::Before);
    EXPECT_EQ(CompareCanonically(u, b), Order::After);
    EXPECT_EQ(CompareCanonically(u, v), Order::Before);
    EXPECT_EQ(CompareCanonically(u, IntermediateNamed(L"u", SymScalar(2))), Order::Equal);
}

TEST(CanonicalComparisonTest, FactoryComparisonOrdersTheCoreLists)
{
    std::unique_ptr<SymScalarComparison> canonical(NewCanonicalComparison());
    ASSERT_NE(dynamic_cast<CanonicalComparison*>(canonical.get()), nullptr);
    OrderedSymScalarList ordered;
    for (SymScalar item : {Var(L"y"), Var(L"x"), SymScalar(2), Var(L"x")})
        ordered.Insert(item);
    EXPECT_EQ(Texts(ordered), (std::vector<std::wstring>{L"2", L"x", L"y"}));
}

TEST(CanonicalComparisonTest, WithoutEqualDropsEveryEqualElement)
{
    SymScalar x = Var(L"x");
    SymScalarList list = ListOf({x, Var(L"y"), Var(L"x", 3.0), SymScalar(2)});
    EXPECT_EQ(Texts(list.WithoutEqual(x)), (std::vector<std::wstring>{L"y", L"2"}));
    EXPECT_EQ(Texts(list.WithoutEqual(Var(L"z"))).size(), 4u);
    EXPECT_TRUE(SymScalarList().WithoutEqual(x).IsEmpty());
}

TEST(CanonicalComparisonTest, CompareIgnoringNumbersSkipsCoefficients)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    CanonicalComparison canonical;
    auto ignoring = [&](const SymScalar& product, const SymScalar& other) {
        return static_cast<NaryRValue*>(product.Node())->CompareIgnoringNumbers(other.Node(), canonical);
    };
    EXPECT_EQ(ignoring(Product({x, y, SymScalar(3)}), Product({x, y})), Order::Equal);
    EXPECT_EQ(ignoring(Product({x, SymScalar(2)}), x), Order::Equal);
    EXPECT_EQ(ignoring(Product({x, y}), Product({x, y, Var(L"z")})), Order::Before);
    EXPECT_EQ(ignoring(Product({x, y, Var(L"z")}), Product({x, y})), Order::After);
    EXPECT_NE(ignoring(Product({x, y}), x), Order::Equal);
}

TEST(CanonicalComparisonTest, LikeTermsAndLikeFactors)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    struct Case
    {
        SymScalar a;
        SymScalar b;
        bool like;
    };

    NumberTimesExpressionDecomposer terms;
    const Case termCases[] = {
        {Product({x, y, SymScalar(3)}), Product({x, y}), true},
        {Product({x, SymScalar(2)}), x, true},
        {x, Product({x, SymScalar(2)}), true},
        {x, Var(L"x", 1.0), true},
        {x, y, false},
        {Product({x, SymScalar(2)}), y, false},
    };
    for (const Case& c : termCases)
        EXPECT_EQ(terms.IsLike(c.a, c.b), c.like) << Text(c.a) << " ~ " << Text(c.b);

    NumericPowerDecomposer factors;
    const Case factorCases[] = {
        {Power(x, SymScalar(2)), Power(x, SymScalar(3)), true},
        {Power(x, SymScalar(2)), x, true},
        {x, Power(x, SymScalar(2)), true},
        {Power(x, y), Power(x, SymScalar(2)), false},
        {Power(x, y), Power(x, y), true},
        {Power(SymScalar(2), SymScalar(3)), SymScalar(2), false},
        {x, y, false},
        {x, x, true},
    };
    for (const Case& c : factorCases)
        EXPECT_EQ(factors.IsLike(c.a, c.b), c.like) << Text(c.a) << " ~ " << Text(c.b);

    SymScalar rest;
    EXPECT_EQ(Text(terms.Split(Product({x, y, SymScalar(3)}), rest)), L"3");
    EXPECT_EQ(Text(rest), L"x*y");
    EXPECT_EQ(Text(terms.Count(x)), L"1");
    EXPECT_EQ(Text(factors.Split(Power(x, SymScalar(4)), rest)), L"4");
    EXPECT_EQ(Text(rest), L"x");
}

TEST(CanonicalComparisonTest, CollectAdjacentMergesRunsOfLikeOperands)
{
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    SymScalar c = Var(L"c");
    SymScalar x = Var(L"x");
    NumberTimesExpressionDecomposer terms;
    struct Case
    {
        SymScalar sum;
        const wchar_t* result;
        bool changed;
    };
    const Case cases[] = {
        {Sum({a, a}), L"a*2", true},
        {Sum({x, Product({x, SymScalar(-1)})}), L"0", true},
        {Sum({a, b}), L"a+b", false},
        {Sum({a, a, b, c, Product({c, SymScalar(2)})}), L"a*2+b+c*3", true},
        {Sum({a, Product({a, SymScalar(-1)}), b}), L"b", true},
        {Sum({a}), L"a", false},
        {Sum({}), L"0", false},
    };
    for (const Case& item : cases)
    {
        bool changed = !item.changed;
        SymScalar result = static_cast<NaryRValue*>(item.sum.Node())->CollectAdjacent(terms, changed);
        EXPECT_EQ(Text(result), item.result) << Text(item.sum);
        EXPECT_EQ(changed, item.changed) << Text(item.sum);
    }

    // A product collects its like factors into powers.
    NumericPowerDecomposer factors;
    bool changed = false;
    SymScalar product = Product({x, Power(x, SymScalar(2)), Var(L"y")});
    EXPECT_EQ(Text(static_cast<NaryRValue*>(product.Node())->CollectAdjacent(factors, changed)), L"x^3*y");
    EXPECT_TRUE(changed);
}

TEST(CanonicalComparisonTest, CollectAdjacentWithNothingToMergeAnswersTheNodeItself)
{
    // No copy of the operands is made when no run merges; a run anywhere still gives a new
    // node, and the node collected is left as it was.
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");
    SymScalar c = Var(L"c");
    NumberTimesExpressionDecomposer terms;
    bool changed = true;
    SymScalar apart = Sum({a, b, c});
    EXPECT_EQ(static_cast<NaryRValue*>(apart.Node())->CollectAdjacent(terms, changed).Node(), apart.Node());
    EXPECT_FALSE(changed);
    const struct
    {
        SymScalar sum;
        const wchar_t* result;
    } runs[] = {
        {Sum({a, a, b, c}), L"a*2+b+c"},
        {Sum({a, b, b, c}), L"a+b*2+c"},
        {Sum({a, b, c, c}), L"a+b+c*2"},
    };
    for (const auto& run : runs)
    {
        const std::wstring before = Text(run.sum);
        SymScalar collected = static_cast<NaryRValue*>(run.sum.Node())->CollectAdjacent(terms, changed);
        EXPECT_TRUE(changed);
        EXPECT_NE(collected.Node(), run.sum.Node());
        EXPECT_EQ(Text(collected), run.result);
        EXPECT_EQ(Text(run.sum), before);
    }
}

TEST(CanonicalComparisonTest, CollectDecomposerSplitsMonomialsInX)
{
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    CollectDecomposer collect(x);
    struct Case
    {
        SymScalar term;
        const wchar_t* coefficient;
        std::int32_t exponent;
    };
    const Case cases[] = {
        {Product({SymScalar(5), Power(x, SymScalar(3))}), L"5", 3},
        {Product({SymScalar(5), y}), L"5*y", 0},
        {Product({y, x}), L"y", 1},
        {x, L"1", 1},
        {Power(x, SymScalar(65535)), L"1", 65535},
        {Power(x, SymScalar(70000)), L"1", 70000},
        {Product({SymScalar(3), Power(x, SymScalar(2147483647))}), L"3", 2147483647},
        {Power(y, SymScalar(2)), L"y^2", 0},
        {SymScalar(4), L"4", 0},
    };
    for (const Case& c : cases)
    {
        std::int32_t exponent = -1;
        SymScalar coefficient = collect.SplitTerm(c.term, exponent);
        EXPECT_EQ(Text(coefficient), c.coefficient) << Text(c.term);
        EXPECT_EQ(exponent, c.exponent) << Text(c.term);
    }

    // A power beyond the signed 32-bit exponent is refused, not taken for a constant term.
    std::int32_t exponent = -1;
    SymScalar beyond = Power(x, SymScalar(new RVInteger(BigInteger(std::wstring(L"2147483648")))));
    EXPECT_THROW(collect.SplitTerm(Product({SymScalar(2), beyond}), exponent), AlgebraException);

    SymScalar fiveX2 = Product({SymScalar(5), Power(x, SymScalar(2))});
    SymScalar threeX2 = Product({SymScalar(3), Power(x, SymScalar(2))});
    EXPECT_TRUE(collect.IsLike(fiveX2, threeX2));
    EXPECT_FALSE(collect.IsLike(fiveX2, Product({SymScalar(3), Power(x, SymScalar(3))})));
    EXPECT_FALSE(collect.IsLike(y, SymScalar(3)));

    SymScalar rest;
    EXPECT_EQ(Text(collect.Split(fiveX2, rest)), L"5");
    EXPECT_EQ(Text(rest), L"x^2");
    EXPECT_EQ(Text(collect.Count(threeX2)), L"3");

    // Numeric coefficients of a power of x add up.
    bool changed = false;
    SymScalar sum = Sum({y, fiveX2, threeX2});
    EXPECT_EQ(Text(static_cast<NaryRValue*>(sum.Node())->CollectAdjacent(collect, changed)), L"y+x^2*8");
    EXPECT_TRUE(changed);
}

}  // namespace file_CanonicalComparisonTest
