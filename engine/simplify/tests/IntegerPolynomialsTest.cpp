#include "engine/simplify/IntegerPolynomials.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/PolynomialOperations.h"
#include "engine/simplify/Polynomial.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/TestNodes.h"

#include <gtest/gtest.h>

#include <random>

namespace file_IntegerPolynomialsTest {

using namespace algebra_building;

namespace
{
class IntegerPolynomialsTest : public ::testing::Test
{
protected:
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar z = Var(L"z");

    static SymScalar Expanded(const SymScalar& s) { return Evaluated(s).Expand(); }

    static bool SameUpToSign(const SymScalar& a, const SymScalar& b)
    {
        CanonicalComparison canonical;
        const SymScalar ea = Expanded(a);
        return ea.Compare(Expanded(b), canonical) == Order::Equal ||
               Expanded(Product({Int(-1), a})).Compare(Expanded(b), canonical) == Order::Equal;
    }

    // The general road's answer, for comparison.
    static SymScalar GeneralGcd(const SymScalar& a, const SymScalar& b, const SymScalar& v)
    {
        return Polynomial::Gcd(Polynomial(a, v), Polynomial(b, v)).ToExpression();
    }
};

TEST_F(IntegerPolynomialsTest, GreatestCommonDivisorsOfIntegerPolynomials)
{
    struct Case
    {
        SymScalar a;
        SymScalar b;
        SymScalar expected;
    };
    const SymScalar xp1 = Sum({x, Int(1)});
    const SymScalar xpy = Sum({x, y});
    const std::vector<Case> cases = {
        {Product({Pow(xp1, Int(3)), Sum({x, Int(-2)})}), Product({xp1, Sum({x, Int(3)})}), xp1},
        {Product({Pow(xpy, Int(2)), Sum({x, Product({Int(-1), y})})}), Product({xpy, Sum({x, Product({Int(2), y})})}), xpy},
        {Product({Int(6), xp1}), Product({Int(4), xp1}), Product({Int(2), xp1})},
        {Sum({x, Int(1)}), Sum({x, Int(2)}), Int(1)},
        {Product({Int(3), x, y, z}), Product({Int(6), Pow(y, Int(2)), z}), Product({Int(3), y, z})},
    };
    for (const Case& c : cases)
    {
        IntegerPolynomialPair pair;
        ASSERT_TRUE(pair.Convert(Expanded(c.a), Expanded(c.b))) << Text(c.a);
        std::optional<IntegerPolynomial> g = IntegerPolynomial::Gcd(pair.First(), pair.Second());
        ASSERT_TRUE(g.has_value()) << Text(c.a);
        EXPECT_TRUE(SameUpToSign(pair.ToExpression(*g), c.expected)) << Text(pair.ToExpression(*g));
        // Through the kernel's entry, the same divisor as the general road, sign included.
        const SymScalar fast = PolynomialGCD(Expanded(c.a), Expanded(c.b));
        const SymScalar v = BestCommonVariable(Expanded(c.a), Expanded(c.b));
        EXPECT_EQ(Text(Expanded(fast)), Text(Expanded(GeneralGcd(Expanded(c.a), Expanded(c.b), v)))) << Text(c.a);
    }
}

TEST_F(IntegerPolynomialsTest, AgreesWithTheGeneralRoadOnRandomProducts)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> coefficient(-4, 4);
    auto polynomial = [&](int terms) {
        std::vector<SymScalar> sum;
        for (int i = 0; i < terms; ++i)
            sum.push_back(Product({Int(coefficient(random)), Pow(x, Int(random() % 3)), Pow(y, Int(random() % 3))}));
        sum.push_back(Int(1 + random() % 3));
        return Evaluated(Sum(sum));
    };
    int answered = 0;
    for (int round = 0; round < 25; ++round)
    {
        const SymScalar f = polynomial(3);
        const SymScalar a = Expanded(Product({f, polynomial(2)}));
        const SymScalar b = Expanded(Product({f, polynomial(2)}));
        IntegerPolynomialPair pair;
        ASSERT_TRUE(pair.Convert(a, b));
        std::optional<IntegerPolynomial> g = IntegerPolynomial::Gcd(pair.First(), pair.Second());
        if (!g)
            continue; // the heuristic may give up; the general road answers then
        ++answered;
        const SymScalar v = BestCommonVariable(a, b);
        EXPECT_TRUE(SameUpToSign(pair.ToExpression(*g), GeneralGcd(a, b, v))) << round << ": " << Text(a) << " | "
                                                                             << Text(b);
        // The divisor divides both exactly.
        EXPECT_TRUE(pair.First().ExactQuotient(*g).has_value());
        EXPECT_TRUE(pair.Second().ExactQuotient(*g).has_value());
    }
    // Giving up is the exception: on small products the heuristic answers nearly always.
    EXPECT_GE(answered, 20);
}

// Powers on the integer road (the binomial formula for two terms; for more, the first term
// split off and the binomial sum over powers of the rest) against the general road's
// repeated distribution, on seeded random bases with signs and several variables, whose
// terms may meet.
TEST_F(IntegerPolynomialsTest, PowersAgreeWithTheGeneralRoad)
{
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> coefficient(-5, 5);
    const SymScalar w = Var(L"w");
    const std::vector<SymScalar> variables = {x, y, z, w};
    for (int round = 0; round < 30; ++round)
    {
        std::vector<SymScalar> terms;
        const int count = 2 + round % 3;
        for (int i = 0; i < count; ++i)
        {
            int c = coefficient(random);
            terms.push_back(Product({Int(c == 0 ? 1 : c), Pow(variables[random() % 4], Int(1 + random() % 3)),
                                     Pow(variables[random() % 4], Int(random() % 2))}));
        }
        const SymScalar base = Evaluated(Sum(terms));
        const int n = count == 2 ? 5 + static_cast<int>(random() % 40) : 2 + static_cast<int>(random() % 6);
        const SymScalar power = Pow(base, Int(n));
        SCOPED_TRACE(Text(power));
        IntegerPolynomialPair pair;
        if (!pair.Convert(power))
            continue;
        const SymScalar general = Evaluated(power).Node()->Expand();
        EXPECT_EQ(Text(pair.ToExpression(pair.First())), Text(Evaluated(general)));
    }
}

TEST_F(IntegerPolynomialsTest, ExactQuotientsAndRemainders)
{
    const SymScalar a = Expanded(Product({Sum({x, y}), Sum({x, Int(-3)})}));
    IntegerPolynomialPair pair;
    ASSERT_TRUE(pair.Convert(a, Sum({x, y})));
    std::optional<IntegerPolynomial> q = pair.First().ExactQuotient(pair.Second());
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(Text(pair.ToExpression(*q)), EvaluatedText(Sum({x, Int(-3)})));
    ASSERT_TRUE(pair.Convert(a, Sum({x, Int(5)})));
    EXPECT_FALSE(pair.First().ExactQuotient(pair.Second()).has_value());
    // Through the kernel: an inexact quotient still takes the general road and says so.
    EXPECT_EQ(Text(PolynomialQuotient(a, Sum({x, y}))), EvaluatedText(Sum({x, Int(-3)})));
}

TEST_F(IntegerPolynomialsTest, OnlyIntegerPolynomialsInPlainVariablesAreTaken)
{
    SymScalar assigned = Var(L"w");
    assigned.Node()->AssignExpression(Sum({x, Int(1)}));
    std::vector<SymScalar> refused = {
        Sum({Product({Rational(1, 2), x}), Int(1)}),
        Sum({sin(x), Int(1)}),
        Sum({assigned, Int(1)}),
        // An exponent beyond one limb.
        Pow(x, Int(70000)),
        Int(7),
    };
    // More variables than the dense exponent vectors are meant for.
    std::vector<SymScalar> many;
    for (int i = 0; i < 9; ++i)
        many.push_back(Var((L"v" + std::to_wstring(i)).c_str()));
    refused.push_back(Sum(many));
    for (const SymScalar& s : refused)
    {
        IntegerPolynomialPair pair;
        EXPECT_FALSE(pair.Convert(s, Int(3))) << Text(s).c_str();
    }
}

TEST_F(IntegerPolynomialsTest, TheHeuristicStopsWhenCancelled)
{
    const SymScalar a = Expanded(Pow(Sum({x, y, Int(1)}), Int(6)));
    const SymScalar b = Expanded(Pow(Sum({x, Int(-1), y}), Int(5)));
    IntegerPolynomialPair pair;
    ASSERT_TRUE(pair.Convert(a, b));
    testnodes::ScopedCancel cancel;
    EXPECT_THROW(IntegerPolynomial::Gcd(pair.First(), pair.Second()), AlgebraCancel::Exception);
}
} // namespace

}  // namespace file_IntegerPolynomialsTest
