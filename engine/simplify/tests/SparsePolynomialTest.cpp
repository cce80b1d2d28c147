#include "engine/algebra/SparsePolynomial.h"

#include "engine/core/CanonicalComparison.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/simplify/IntegerPolynomials.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/TestNodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace file_SparsePolynomialTest {

using namespace algebra_building;

namespace
{
// The big-integer road's expansion turned into the lean tree and evaluated, which the
// machine-integer road, building its result in canonical order, must match node for node.
bool BigIntegerRoad(const SymScalar& e, SymScalar& expanded)
{
    IntegerPolynomialPair integers;
    if (!integers.Convert(e))
        return false;
    std::vector<SymScalar> terms;
    for (const auto& [exponents, c] : integers.First().GetTerms())
    {
        std::vector<SymScalar> factors = {SymScalar(new RVInteger(c))};
        for (std::size_t i = 0; i < exponents.size(); ++i)
            if (exponents[i] > 0)
                factors.push_back(Pow(integers.Variables()[i], Int(exponents[i])));
        terms.push_back(Product(factors));
    }
    expanded = Evaluated(Sum(terms));
    return true;
}

// True when the new road took the input.
bool ExpectSameRoads(const SymScalar& e)
{
    SCOPED_TRACE(Text(e));
    SymScalar before;
    SymScalar after;
    const bool old = BigIntegerRoad(e, before);
    const bool taken = SparsePolynomial::Expand(e, after);
    // The new road may hand an input back (an overflow), never take one the old one refused.
    EXPECT_TRUE(old || !taken);
    if (!taken || !old)
        return false;
    CanonicalComparison canonical;
    EXPECT_EQ(after.Compare(before, canonical), Order::Equal);
    EXPECT_EQ(Text(after), Text(before));
    return true;
}

class SparsePolynomialTest : public ::testing::Test
{
protected:
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar z = Var(L"z");
};

TEST_F(SparsePolynomialTest, ExpansionsMatchTheBigIntegerRoad)
{
    const SymScalar xmy = Sum({x, Product({Int(-1), y})});
    const std::vector<SymScalar> cases = {
        Pow(Sum({x, y, z}), Int(20)),
        Pow(Sum({x, Int(1)}), Int(7)),
        Pow(Sum({Product({Int(3), x}), Int(-2)}), Int(9)),
        Product({Sum({x, y}), xmy}),
        Product({Pow(xmy, Int(3)), Sum({Product({Int(-5), z}), Int(4)})}),
        Pow(Sum({Pow(x, Int(3)), Product({Int(-7), x, y}), Int(11)}), Int(5)),
        Pow(Sum({x, Int(-1)}), Int(0)),
        Pow(Sum({Var(L"x1"), Var(L"x2"), Var(L"x3"), Var(L"x4"), Var(L"x5"), Var(L"x6"), Var(L"x7"), Var(L"x8")}), Int(4)),
        // Coefficients past 64 bits: the old road answers, the new one hands it back.
        Pow(Sum({Product({Int(1000), x}), Int(-999)}), Int(12)),
        Pow(Sum({x, y}), Int(70)),
    };
    for (const SymScalar& e : cases)
        ExpectSameRoads(e);
}

TEST_F(SparsePolynomialTest, LargeCoefficientsFallBackRatherThanOverflow)
{
    SymScalar expanded;
    EXPECT_FALSE(SparsePolynomial::Expand(Pow(Sum({Product({Int(1000), x}), Int(-999)}), Int(12)), expanded));
    EXPECT_TRUE(SparsePolynomial::Expand(Pow(Sum({Product({Int(1000), x}), Int(-999)}), Int(3)), expanded));
}

TEST_F(SparsePolynomialTest, SeededRandomPolynomialsMatchTheBigIntegerRoad)
{
    std::mt19937 random(113);
    const std::vector<SymScalar> variables = {x, y, z, Var(L"w")};
    std::uniform_int_distribution<int> coefficient(-9, 9);
    std::uniform_int_distribution<int> small(0, 3);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(variables.size()) - 1);
    auto randomSum = [&]() {
        std::vector<SymScalar> terms;
        const int count = 1 + small(random);
        for (int t = 0; t < count; ++t)
        {
            std::vector<SymScalar> factors = {Int(coefficient(random))};
            for (int f = small(random); f > 0; --f)
                factors.push_back(Pow(variables[pick(random)], Int(1 + small(random))));
            terms.push_back(Product(factors));
        }
        terms.push_back(variables[pick(random)]);
        return Sum(terms);
    };
    int taken = 0;
    for (int round = 0; round < 60; ++round)
    {
        SymScalar a = randomSum();
        SymScalar b = randomSum();
        taken += ExpectSameRoads(Pow(a, Int(1 + small(random))));
        taken += ExpectSameRoads(Product({a, b}));
        taken += ExpectSameRoads(Evaluated(Product({a, Pow(b, Int(2))})));
    }
    EXPECT_GT(taken, 150);
}

namespace
{
// The walk SymScalar::Expand falls back on: each node's own expansion, then evaluation.
SymScalar GeneralRoad(const SymScalar& e)
{
    SymScalar copy = e;
    copy.MakeUnique();
    ExpandFunctional walk;
    walk.Apply(copy);
    return copy.Node() ? copy.Node()->Evaluate() : copy;
}

// True when the machine-integer road took the input; its result must then be the general
// road's, byte for byte.
bool ExpectSameAsGeneralRoad(const SymScalar& e)
{
    SCOPED_TRACE(Text(e));
    SymScalar after;
    if (!SparsePolynomial::Expand(e, after))
        return false;
    SymScalar general = GeneralRoad(e);
    EXPECT_EQ(Text(after), Text(general));
    // The handles' values too, which a sum's NumericValue adds.
    if (after.Node() && general.Node())
    {
        EXPECT_NEAR(after.Node()->NumericValue().value, general.Node()->NumericValue().value,
                    1e-9 * (1 + std::fabs(general.Node()->NumericValue().value)));
    }
    return true;
}
} // namespace

// Rational coefficients go over one common denominator, and up to sixteen variables share
// the exponent word; the inputs the big-integer road does not take are held against the
// general road instead.
TEST_F(SparsePolynomialTest, RationalCoefficientsAndManyVariablesMatchTheGeneralRoad)
{
    std::vector<SymScalar> many;
    for (int i = 1; i <= 16; ++i)
        many.push_back(Var((L"x" + std::to_wstring(i)).c_str()));
    const std::vector<SymScalar> cases = {
        Pow(Sum({Product({Rational(1, 2), x}), y}), Int(3)),
        Pow(Sum({x, y, z, Rational(1, 2)}), Int(20)),
        Pow(Sum({Product({Rational(1, 3), x}), Product({Rational(1, 5), y}), Rational(1, 7)}), Int(8)),
        Product({Sum({Product({Rational(2, 3), x}), Rational(-3, 4)}), Sum({Product({Rational(3, 2), x}), Rational(4, 3)})}),
        Sum({Product({Rational(1, 6), x, y}), Product({Rational(-5, 6), Pow(z, Int(2))}), Rational(7, 9)}),
        Pow(Sum(std::vector<SymScalar>(many.begin(), many.begin() + 9)), Int(4)),
        Pow(Sum(std::vector<SymScalar>(many.begin(), many.begin() + 12)), Int(4)),
        Pow(Sum(many), Int(3)),
    };
    for (const SymScalar& e : cases)
        EXPECT_TRUE(ExpectSameAsGeneralRoad(e));
    // Four bits per exponent with sixteen variables: a 16th power does not fit and is handed
    // back; a denominator past 64 bits is too.
    SymScalar expanded;
    EXPECT_FALSE(SparsePolynomial::Expand(Pow(Sum(many), Int(16)), expanded));
    EXPECT_FALSE(SparsePolynomial::Expand(Pow(Sum({Product({Rational(1, 3), x}), y}), Int(41)), expanded));
    // Seventeen variables take several exponent words, and match the general road too.
    many.push_back(Var(L"x17"));
    EXPECT_TRUE(ExpectSameAsGeneralRoad(Pow(Sum(many), Int(2))));
}

// Past sixteen variables, or with degrees that do not fit sixteen fields of one word, the
// exponents take several words whose fields are as wide as the largest degree needs.
TEST_F(SparsePolynomialTest, ManyVariablesTakeSeveralWordsAndMatchTheGeneralRoad)
{
    std::vector<SymScalar> many;
    for (int i = 1; i <= 150; ++i)
        many.push_back(Var((L"w" + std::to_wstring(i)).c_str()));
    auto first = [&](int n) { return Sum(std::vector<SymScalar>(many.begin(), many.begin() + n)); };
    // Term counts by hand: C(n + k - 1, k) for a sum of n to the k-th.
    struct Case
    {
        SymScalar expression;
        int terms;
    };
    const std::vector<Case> cases = {
        {Pow(first(150), Int(2)), 11325}, // C(151, 2)
        {Pow(first(20), Int(3)), 1540},   // C(22, 3)
        // 40 * 2 products, all distinct.
        {Product({first(40), Sum({many[0], Int(-1)})}), 80},
        // (w1^2 - w2^2) times 17 variables: 34 distinct products.
        {Product({Sum({many[0], many[1]}), Sum({many[0], Product({Int(-1), many[1]})}), first(17)}), 34},
        // Sixteen variables, but w1 to the 20th does not fit the four bits one word gives
        // each: 21 * 14 terms.
        {Product({Pow(Sum({many[0], many[1]}), Int(20)), Sum(std::vector<SymScalar>(many.begin() + 2, many.begin() + 16))}), 294},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Text(c.expression));
        SymScalar expanded;
        ASSERT_TRUE(SparsePolynomial::Expand(c.expression, expanded));
        EXPECT_EQ(expanded.Node()->OperandCount(), c.terms);
        EXPECT_TRUE(ExpectSameAsGeneralRoad(c.expression));
    }
    // Past the term limit the power is handed back, for the general road to refuse.
    SymScalar expanded;
    EXPECT_FALSE(SparsePolynomial::Expand(Pow(first(30), Int(4)), expanded)); // C(33, 4) = 40920
    // A coefficient past 64 bits hands the input back.
    EXPECT_FALSE(SparsePolynomial::Expand(
        Product({first(20), Rational(1, 3), SymScalar(new RVInteger(BigInteger(std::int32_t{1} << 30) * BigInteger(std::int32_t{1} << 30) * BigInteger(std::int32_t{1} << 30)))}),
        expanded));
}

TEST_F(SparsePolynomialTest, SeededPolynomialsInManyVariablesMatchTheGeneralRoad)
{
    std::mt19937 random(150);
    std::vector<SymScalar> variables;
    for (int i = 1; i <= 60; ++i)
        variables.push_back(Var((L"u" + std::to_wstring(i)).c_str()));
    std::uniform_int_distribution<int> numerator(-9, 9);
    std::uniform_int_distribution<int> denominator(1, 4);
    std::uniform_int_distribution<int> small(0, 2);
    std::uniform_int_distribution<int> terms(3, 12);
    std::uniform_int_distribution<int> pick(0, 59);
    int taken = 0;
    for (int round = 0; round < 40; ++round)
    {
        auto randomSum = [&]() {
            std::vector<SymScalar> parts;
            for (int t = terms(random); t > 0; --t)
            {
                int top = numerator(random);
                top = top == 0 ? 1 : top;
                const int bottom = denominator(random);
                std::vector<SymScalar> factors = {top % bottom == 0 ? Int(top / bottom) : Rational(top, bottom)};
                for (int f = small(random); f > 0; --f)
                    factors.push_back(Pow(variables[pick(random)], Int(1 + small(random))));
                parts.push_back(Product(factors));
            }
            parts.push_back(variables[pick(random)]);
            return Sum(parts);
        };
        SymScalar a = randomSum();
        SymScalar b = randomSum();
        taken += ExpectSameAsGeneralRoad(Pow(a, Int(1 + small(random))));
        taken += ExpectSameAsGeneralRoad(Product({a, b}));
        taken += ExpectSameAsGeneralRoad(Evaluated(Product({a, Pow(b, Int(2))})));
    }
    EXPECT_GT(taken, 80);
}

// Past 64 bits the big-integer road takes rational coefficients over a common denominator.
TEST_F(SparsePolynomialTest, RationalPowersPastMachineIntegersMatchTheGeneralRoad)
{
    const std::vector<SymScalar> cases = {
        Pow(Sum({x, Product({Rational(1, 2), y})}), Int(70)),
        Pow(Sum({Product({Rational(1, 3), x}), Product({Rational(1, 5), y}), Rational(1, 7)}), Int(12)),
        Product({Pow(Sum({x, Rational(-2, 3)}), Int(30)), Pow(Sum({y, Rational(5, 4)}), Int(30))}),
    };
    for (const SymScalar& e : cases)
    {
        SCOPED_TRACE(Text(e));
        SymScalar expanded;
        EXPECT_FALSE(SparsePolynomial::Expand(e, expanded));
        IntegerPolynomialPair integers;
        BigInteger denominator;
        EXPECT_TRUE(integers.ConvertScaled(e, denominator));
        EXPECT_EQ(Text(e.Expand()), Text(GeneralRoad(e)));
    }
}

TEST_F(SparsePolynomialTest, SeededRationalAndWidePolynomialsMatchTheGeneralRoad)
{
    std::mt19937 random(223);
    std::vector<SymScalar> variables;
    for (int i = 1; i <= 13; ++i)
        variables.push_back(Var((L"v" + std::to_wstring(i)).c_str()));
    std::uniform_int_distribution<int> numerator(-9, 9);
    std::uniform_int_distribution<int> denominator(1, 6);
    std::uniform_int_distribution<int> small(0, 2);
    std::uniform_int_distribution<int> width(1, 13);
    int taken = 0;
    for (int round = 0; round < 80; ++round)
    {
        const int used = width(random);
        std::uniform_int_distribution<int> pick(0, used - 1);
        auto randomSum = [&]() {
            std::vector<SymScalar> terms;
            const int count = 1 + small(random);
            for (int t = 0; t < count; ++t)
            {
                int top = numerator(random);
                top = top == 0 ? 1 : top;
                const int bottom = denominator(random);
                std::vector<SymScalar> factors = {top % bottom == 0 ? Int(top / bottom) : Rational(top, bottom)};
                for (int f = small(random); f > 0; --f)
                    factors.push_back(Pow(variables[pick(random)], Int(1 + small(random))));
                terms.push_back(Product(factors));
            }
            terms.push_back(variables[pick(random)]);
            return Sum(terms);
        };
        SymScalar a = randomSum();
        SymScalar b = randomSum();
        taken += ExpectSameAsGeneralRoad(Pow(a, Int(1 + small(random))));
        taken += ExpectSameAsGeneralRoad(Product({a, b}));
        taken += ExpectSameAsGeneralRoad(Evaluated(Product({a, Pow(b, Int(2))})));
    }
    EXPECT_GT(taken, 200);
}

TEST_F(SparsePolynomialTest, ExponentsPastTheSignedLimbKeepTheirValue)
{
    for (int k : {32767, 32768, 40000, 65535})
    {
        SCOPED_TRACE(k);
        const SymScalar monomial = Product({Pow(x, Int(k)), y});
        EXPECT_TRUE(ExpectSameRoads(monomial));
        SymScalar expanded;
        CanonicalComparison canonical;
        ASSERT_TRUE(SparsePolynomial::Expand(monomial, expanded));
        EXPECT_EQ(expanded.Compare(Evaluated(monomial), canonical), Order::Equal);
        // Far past the term limit: both roads hand the power to the general one, which refuses.
        IntegerPolynomialPair integers;
        EXPECT_FALSE(integers.Convert(Pow(Sum({x, y}), Int(k))));
        EXPECT_FALSE(SparsePolynomial::Expand(Pow(Sum({x, y}), Int(k)), expanded));
    }
}
} // namespace

}  // namespace file_SparsePolynomialTest
