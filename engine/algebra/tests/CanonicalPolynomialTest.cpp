#include "engine/algebra/CanonicalPolynomial.h"

#include "engine/core/CanonicalComparison.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace file_CanonicalPolynomialTest {

using namespace algebra_building;

namespace
{
using Monomials = std::map<std::vector<int>, int>;

// The lean tree of the polynomial (coefficient first, variables in the given order),
// evaluated: the road the builder must agree with node for node.
SymScalar EvaluatedRoad(const std::vector<SymScalar>& variables, const Monomials& terms)
{
    std::vector<SymScalar> sum;
    for (const auto& [exponents, c] : terms)
    {
        std::vector<SymScalar> factors = {Int(c)};
        for (std::size_t i = 0; i < variables.size(); ++i)
            if (exponents[i] > 0)
                factors.push_back(exponents[i] == 1 ? variables[i] : Pow(variables[i], Int(exponents[i])));
        sum.push_back(Product(factors));
    }
    return Evaluated(Sum(sum));
}

SymScalar Built(const std::vector<SymScalar>& variables, const Monomials& terms)
{
    CanonicalPolynomial built(variables);
    for (const auto& [exponents, c] : terms)
        built.Add(exponents.data(), std::int64_t{c});
    return built.Build();
}

void ExpectSameAsEvaluation(const std::vector<SymScalar>& variables, const Monomials& terms)
{
    const SymScalar expected = EvaluatedRoad(variables, terms);
    const SymScalar built = Built(variables, terms);
    SCOPED_TRACE(Text(expected));
    EXPECT_EQ(Text(built), Text(expected));
    CanonicalComparison canonical;
    EXPECT_EQ(built.Compare(expected, canonical), Order::Equal);
}
} // namespace

TEST(CanonicalPolynomialTest, SmallPolynomialsMatchEvaluation)
{
    const std::vector<SymScalar> xy = {Var(L"y"), Var(L"x")};
    const std::vector<Monomials> cases = {
        {},
        {{{0, 0}, 7}},
        {{{0, 1}, 1}},
        {{{0, 1}, -1}},
        {{{3, 0}, 1}},
        {{{2, 1}, -1}},
        {{{1, 1}, 1}, {{0, 0}, -4}},
        {{{2, 0}, 1}, {{1, 1}, 2}, {{0, 2}, 1}, {{1, 0}, -3}, {{0, 1}, 5}, {{0, 0}, 1}},
        // Exponents past 16 bits.
        {{{70000, 0}, 1}, {{0, 65536}, -2}, {{1, 1}, 3}},
    };
    for (const Monomials& terms : cases)
        ExpectSameAsEvaluation(xy, terms);
}

// Names whose canonical order differs from the order given, and a prefix order that the
// exponents alone would get wrong (x before x*y before x^2).
TEST(CanonicalPolynomialTest, SeededRandomPolynomialsMatchEvaluation)
{
    const std::vector<SymScalar> variables = {Var(L"x10"), Var(L"b"), Var(L"x2"), Var(L"a"), Var(L"len")};
    std::mt19937 random(113);
    std::uniform_int_distribution<int> exponent(0, 3);
    std::uniform_int_distribution<int> coefficient(-6, 6);
    std::uniform_int_distribution<int> count(1, 25);
    for (int round = 0; round < 120; ++round)
    {
        Monomials terms;
        for (int t = count(random); t > 0; --t)
        {
            std::vector<int> e(variables.size());
            for (int& k : e)
                k = exponent(random) > 1 ? exponent(random) : 0;
            const int c = coefficient(random);
            if (c != 0)
                terms[e] = c;
        }
        ExpectSameAsEvaluation(variables, terms);
    }
}

TEST(CanonicalPolynomialTest, LargeCoefficientsKeepTheirValue)
{
    const std::vector<SymScalar> x = {Var(L"x")};
    const std::vector<int> one = {1};
    const std::vector<int> zero = {0};
    CanonicalPolynomial built(x);
    built.Add(one.data(), std::int64_t{-9000000000000000000});
    built.Add(zero.data(), std::int64_t{4294967296});
    EXPECT_EQ(Text(built.Build()), L"(4294967296+(x*(-9000000000000000000)))");
}

}  // namespace file_CanonicalPolynomialTest
