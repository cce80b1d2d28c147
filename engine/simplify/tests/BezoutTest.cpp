#include "engine/simplify/Bezout.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/TestNodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace file_BezoutTest {

using namespace algebra_building;

namespace
{
class BezoutTest : public ::testing::Test
{
protected:
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar a = Var(L"a");
    SymScalar b = Var(L"b");

    // The terms of a list as (power, coefficient text) in list order.
    static std::vector<std::pair<int, std::wstring>> Terms(const SCoefficientList& list)
    {
        std::vector<std::pair<int, std::wstring>> terms;
        for (const PolynomialTerm& term : list.List().Terms())
            terms.emplace_back(term.power, EvaluatedText(term.coefficient));
        return terms;
    }
};

TEST_F(BezoutTest, MonomialIndicesRunByTotalDegree)
{
    EXPECT_EQ(MonomialIndex(1, 1), 4);
    EXPECT_EQ(MonomialPowers(4), std::make_pair(1, 1));
    EXPECT_EQ(MonomialPowers(0), std::make_pair(0, 0));
    const std::pair<int, int> order[] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2}, {3, 0}};
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(MonomialPowers(index), order[index]) << index;
    for (int i = 0; i <= kMaxBivariateDegree; i += 7)
    {
        for (int j = 0; i + j <= kMaxBivariateDegree; j += 11)
            ASSERT_EQ(MonomialPowers(MonomialIndex(i, j)), std::make_pair(i, j)) << i << "," << j;
    }
    EXPECT_EQ(MonomialIndex(0, kMaxBivariateDegree), 65340);
}

TEST_F(BezoutTest, CollectionTurnsBackIntoTheExpression)
{
    // Without denominators the collection is the expression itself.
    const SymScalar e = Sum({Product({Int(3), Pow(x, Int(2)), y}), Product({a, x}), Pow(y, Int(3)), b});
    const BivariatePolynomial p(e, x, y);
    EXPECT_EQ(Text(p.ToSymScalar().Expand()), Text(Evaluated(e).Expand()));
    EXPECT_EQ(p.List().Terms().size(), 4u);
    // The collection in x clears the denominator 2.
    const BivariatePolynomial half(Sum({Product({Rational(1, 2), x}), y}), x, y);
    EXPECT_EQ(Text(half.ToSymScalar()), Text(Evaluated(Sum({x, Product({Int(2), y})}))));
    // Evaluation at other values.
    EXPECT_EQ(Text(half.Evaluate(Int(3), Int(5))), L"13");
}

TEST_F(BezoutTest, AMonomialBeyondTheIndexRangeIsRefused)
{
    const SymScalar e = Sum({Product({Pow(x, Int(200)), Pow(y, Int(200))}), Int(1)});
    EXPECT_THROW(BivariatePolynomial(e, x, y), AlgebraException);
    // At the limit itself the collection is kept.
    const SymScalar edge = Product({Pow(x, Int(180)), Pow(y, Int(180))});
    EXPECT_NO_THROW(BivariatePolynomial(edge, x, y));
}

TEST_F(BezoutTest, RemovingAColumnKeepsTheFreeSignsAlternating)
{
    SignRow signs(4);
    RemoveColumn(signs, 1);
    EXPECT_EQ(signs[0], 1);
    EXPECT_EQ(signs[1], 0);
    EXPECT_EQ(signs[2], -1);
    EXPECT_EQ(signs[3], 1);
    RemoveColumn(signs, 0);
    EXPECT_EQ(signs[2], 1);
    EXPECT_EQ(signs[3], -1);
}

TEST_F(BezoutTest, UnequalDegreesStartWithTheLowerPolynomialsRows)
{
    // P = x^2 + a·x + b, Q = x - 3.
    const Polynomial p(Sum({Pow(x, Int(2)), Product({a, x}), b}), x);
    const Polynomial q(Sum({x, Int(-3)}), x);
    const BezoutMatrix m(p, q);
    ASSERT_EQ(m.Size(), 2);
    EXPECT_EQ(Terms(m.Row(0)), Terms(q));
    EXPECT_EQ(Terms(m.Row(1)), Terms(BezoutMatrix::BezoutRow(p, q.MultiplyByPower(1), 0, 2)));
    // Every row's powers are below n.
    for (int r = 0; r < 2; ++r)
        for (const PolynomialTerm& term : m.Row(r).List().Terms())
            EXPECT_LT(term.power, 2);
    // The determinant vanishes exactly when 3 is a root of P: 9 + 3a + b.
    SymScalar d = Evaluated(m.Determinant()).Expand();
    a.Node()->SetValue(KRReal(-4));
    b.Node()->SetValue(KRReal(3));
    EXPECT_NEAR(d.ValueAtMany(nullptr, nullptr, 0).value, 0.0, 1e-12);
    b.Node()->SetValue(KRReal(4));
    EXPECT_GT(std::fabs(d.ValueAtMany(nullptr, nullptr, 0).value), 0.5);
}

TEST_F(BezoutTest, EqualDegreesFillEveryRowWithBezoutRows)
{
    const Polynomial p(Sum({Pow(x, Int(2)), Product({a, x}), Int(1)}), x);
    const Polynomial q(Sum({Product({Int(2), Pow(x, Int(2))}), Product({b, x}), Int(5)}), x);
    const BezoutMatrix m(p, q);
    ASSERT_EQ(m.Size(), 2);
    for (int j = 0; j < 2; ++j)
        EXPECT_EQ(Terms(m.Row(j)), Terms(BezoutMatrix::BezoutRow(p, q, j, 2))) << j;
}

TEST_F(BezoutTest, DeterminantsOfSmallAndDegenerateMatrices)
{
    // 2x + 3 and 5x + 7: one row, 5·(2x + 3) - 2·(5x + 7) = 1.
    const BezoutMatrix one(Polynomial(Sum({Product({Int(2), x}), Int(3)}), x),
                           Polynomial(Sum({Product({Int(5), x}), Int(7)}), x));
    ASSERT_EQ(one.Size(), 1);
    EXPECT_EQ(EvaluatedText(one.Determinant()), L"1");
    // Proportional polynomials give a row without terms, and the determinant 0.
    const BezoutMatrix zero(Polynomial(Sum({Pow(x, Int(2)), Int(-1)}), x),
                            Polynomial(Sum({Product({Int(2), Pow(x, Int(2))}), Int(-2)}), x));
    EXPECT_TRUE(zero.Row(0).List().IsEmpty());
    EXPECT_EQ(EvaluatedText(zero.Determinant()), L"0");
}

TEST_F(BezoutTest, ResultantsOfPolynomialsWithKnownRoots)
{
    // Res(p, q) is the product of q over the roots of p (monic p), up to sign:
    // x^2 - 1 and x - 2 give (1 - 2)(-1 - 2) = 3; x^2 + 1 and x^2 - 4 give (-1 - 4)^2 = 25;
    // x^2 - 1 and x - 1 share the root 1 and give 0.
    struct Case
    {
        SymScalar p, q;
        double expected;
    };
    const Case cases[] = {
        {Sum({Pow(x, Int(2)), Int(-1)}), Sum({x, Int(-2)}), 3.0},
        {Sum({Pow(x, Int(2)), Int(1)}), Sum({Pow(x, Int(2)), Int(-4)}), 25.0},
        {Sum({Pow(x, Int(2)), Int(-1)}), Sum({x, Int(-1)}), 0.0},
    };
    for (const Case& c : cases)
    {
        SymScalar r = Evaluated(Polynomial::Resultant(Polynomial(c.p, x), Polynomial(c.q, x)));
        EXPECT_EQ(std::fabs(r.ValueAt(y, KRReal(0)).value), c.expected) << EvaluatedText(r);
    }
}

TEST_F(BezoutTest, EliminationBetweenACircleAndALine)
{
    // x^2 + y^2 - 1 and x - y in x: the determinant vanishes where the line meets the circle.
    const Polynomial circle(Sum({Pow(x, Int(2)), Pow(y, Int(2)), Int(-1)}), x);
    const Polynomial line(Sum({x, Product({Int(-1), y})}), x);
    SymScalar d = Evaluated(BezoutMatrix(circle, line).Determinant()).Expand();
    EXPECT_NEAR(d.ValueAt(y, KRReal(std::sqrt(0.5))).value, 0.0, 1e-12);
    EXPECT_NEAR(d.ValueAt(y, KRReal(-std::sqrt(0.5))).value, 0.0, 1e-12);
    EXPECT_GT(std::fabs(d.ValueAt(y, KRReal(0)).value), 0.5);
}

// The elimination against the cofactor expansion on seeded random pairs: signs, rational
// coefficients, symbolic parameters, degrees up to 5.
TEST_F(BezoutTest, EliminationAgreesWithTheCofactorExpansion)
{
    std::mt19937 random(113);
    std::uniform_int_distribution<int> coefficient(-6, 6);
    const SymScalar atoms[] = {y, a, b, Int(1)};
    auto polynomial = [&](int degree) {
        std::vector<SymScalar> terms;
        for (int k = 0; k <= degree; ++k)
        {
            int c = coefficient(random);
            SymScalar number = k % 3 == 2 ? Rational(c == 0 ? 1 : c, 2 + static_cast<int>(random() % 3)) : Int(c);
            terms.push_back(Product({number, atoms[random() % 4], atoms[random() % 4], Pow(x, Int(k))}));
        }
        // The leading term is never zero.
        terms.push_back(Pow(x, Int(degree)));
        return Evaluated(Sum(terms));
    };
    for (int round = 0; round < 20; ++round)
    {
        const Polynomial p(polynomial(1 + round % 5), x);
        const Polynomial q(polynomial(1 + (round / 2) % 5), x);
        const BezoutMatrix m(p.DivideOutLowestPower(), q.DivideOutLowestPower());
        SCOPED_TRACE(std::to_string(round) + ": size " + std::to_string(m.Size()));
        const SymScalar eliminated = Evaluated(m.Determinant()).Expand();
        const SymScalar cofactors = Evaluated(m.ExpandMinor(0, SignRow(m.Size()))).Expand();
        EXPECT_EQ(Text(eliminated), Text(cofactors));
    }
}

// The rows built as integer polynomials against the rows built as expressions: the same
// canonical determinant, text for text, on a table and on seeded random conic pairs (signs,
// rationals, several parameters, unequal degrees).
TEST_F(BezoutTest, IntegerRowsGiveTheDeterminantOfTheExpressionRows)
{
    const SymScalar c = Var(L"c");
    auto same = [&](const SymScalar& pe, const SymScalar& qe) {
        const Polynomial p = Polynomial(Evaluated(pe), x).DivideOutLowestPower();
        const Polynomial q = Polynomial(Evaluated(qe), x).DivideOutLowestPower();
        const BezoutMatrix m(p, q);
        const std::wstring fast = Text(Evaluated(m.Determinant()).Expand());
        const std::wstring general = Text(Evaluated(BezoutMatrix(p, q).DeterminantFromExpressionRows()).Expand());
        EXPECT_EQ(fast, general);
        EXPECT_EQ(Text(m.Determinant()), Text(BezoutMatrix(p, q).DeterminantFromExpressionRows()));
    };
    const struct
    {
        const char* name;
        SymScalar p;
        SymScalar q;
    } table[] = {
        {"ellipse and hyperbola", Sum({Product({Int(4), Pow(x, Int(2))}), Product({Int(9), Pow(y, Int(2))}), Int(-36)}),
         Sum({Pow(Sum({x, Product({Int(-1), a})}), Int(2)),
              Product({Int(-2), Pow(Sum({y, Product({Int(-1), b})}), Int(2))}), Product({x, y}), Int(-1)})},
        {"halves and thirds", Sum({Product({Rational(1, 2), Pow(x, Int(2))}), Product({Rational(1, 3), y, x}), a}),
         Sum({Product({Rational(3, 4), Pow(x, Int(2))}), Product({Rational(-1, 6), x}), b})},
        {"one rational side", Sum({Product({Rational(2, 3), Pow(x, Int(3))}), Product({a, x}), Int(1)}),
         Sum({Pow(x, Int(2)), Product({y, x}), b})},
        {"a line and a cubic", Sum({Product({a, x}), b}), Sum({Pow(x, Int(3)), Product({y, x}), Int(-1)})},
        {"a common root", Sum({Pow(x, Int(2)), Int(-1)}), Sum({Product({y, Pow(x, Int(2))}), Product({Int(-1), y})})},
        {"numbers only", Sum({Pow(x, Int(2)), Int(3)}), Sum({Product({Int(2), x}), Int(-5)})},
        {"lowest power removed", Sum({Pow(x, Int(3)), Product({a, Pow(x, Int(2))})}), Sum({Pow(x, Int(2)), Product({b, x}), c})},
        {"large coefficients", Sum({Product({Int(1000003), Pow(x, Int(2))}), Product({Int(-999999), y})}),
         Sum({Product({Int(65537), x}), Product({Int(123457), a, b})})},
        // Products past 64 bits: the machine integers give way to big ones.
        {"overflowing coefficients",
         Sum({Product({Pow(Int(2), Int(46)), Pow(x, Int(3))}), Product({Pow(Int(3), Int(29)), y, x}), Int(-7)}),
         Sum({Product({Pow(Int(5), Int(20)), Pow(x, Int(2))}), Product({Pow(Int(7), Int(17)), a}), b})},
        {"quartic and cubic", Sum({Pow(x, Int(4)), Product({y, Pow(x, Int(3))}), Product({Int(-2), x}), Pow(y, Int(2)), Int(-1)}),
         Sum({Product({Int(3), Pow(x, Int(3))}), Product({Int(-1), Pow(x, Int(2)), y}), Product({x, Pow(y, Int(3))}), a})},
    };
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.name);
        same(row.p, row.q);
    }
    std::mt19937 random(1130);
    std::uniform_int_distribution<int> coefficient(-9, 9);
    const SymScalar atoms[] = {y, a, b, c, Int(1)};
    // A general conic in x and y with parameters in its coefficients.
    auto conic = [&]() {
        std::vector<SymScalar> terms;
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; i + j <= 2; ++j)
            {
                const int n = coefficient(random);
                const SymScalar number = random() % 4 == 0 ? Rational(n == 0 ? 1 : n, 2 + static_cast<int>(random() % 5))
                                                           : Int(n);
                terms.push_back(Product({number, atoms[random() % 5], Pow(x, Int(i)), Pow(y, Int(j))}));
            }
        terms.push_back(Product({Int(1 + static_cast<int>(random() % 3)), Pow(x, Int(2))}));
        return Sum(terms);
    };
    for (int round = 0; round < 30; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        same(conic(), conic());
    }
    // Higher degrees in x, where the elimination divides by earlier pivots.
    auto curve = [&](int degree) {
        std::vector<SymScalar> terms;
        for (int k = 0; k < degree; ++k)
            terms.push_back(Product({Int(coefficient(random)), atoms[random() % 5], atoms[random() % 5], Pow(x, Int(k))}));
        terms.push_back(Pow(x, Int(degree)));
        return Sum(terms);
    };
    for (int round = 0; round < 12; ++round)
    {
        SCOPED_TRACE("degree round " + std::to_string(round));
        same(curve(2 + round % 4), curve(1 + round % 5));
    }
}

TEST_F(BezoutTest, OversizedResultantsAreRefused)
{
    // Degree 65 in x: past kMaxBezoutSize.
    const Polynomial high(Sum({Pow(x, Int(kMaxBezoutSize + 1)), Product({y, x}), Int(1)}), x);
    const Polynomial low(Sum({Pow(x, Int(2)), a}), x);
    EXPECT_THROW(BezoutMatrix(high, low).Determinant(), AlgebraException);
    // Coefficients that are not integer polynomials (sin(y)) are expanded by cofactors only
    // up to kMaxCofactorSize rows.
    const Polynomial trig(Sum({Pow(x, Int(kMaxCofactorSize + 1)), Product({sin(y), x}), Int(1)}), x);
    EXPECT_THROW(BezoutMatrix(trig, low).Determinant(), AlgebraException);
    const Polynomial small(Sum({Pow(x, Int(3)), Product({sin(y), x}), Int(1)}), x);
    const SymScalar d = Evaluated(BezoutMatrix(small, low).Determinant()).Expand();
    EXPECT_TRUE(d.Contains(y, false));
}

TEST_F(BezoutTest, TheEliminationStopsWhenCancelled)
{
    const Polynomial p(Sum({Pow(x, Int(6)), Product({a, x}), Int(1)}), x);
    const Polynomial q(Sum({Pow(x, Int(5)), Product({b, Pow(x, Int(2))}), Int(2)}), x);
    const BezoutMatrix m(p, q);
    testnodes::ScopedCancel cancel;
    EXPECT_THROW(m.Determinant(), AlgebraCancel::Exception);
}

TEST_F(BezoutTest, TheCofactorExpansionStopsWhenCancelled)
{
    const Polynomial p(Sum({Pow(x, Int(4)), Product({a, x}), Int(1)}), x);
    const Polynomial q(Sum({Pow(x, Int(4)), Product({b, Pow(x, Int(2))}), Int(2)}), x);
    const BezoutMatrix m(p, q);
    testnodes::ScopedCancel cancel;
    EXPECT_THROW(m.ExpandMinor(0, SignRow(m.Size())), AlgebraCancel::Exception);
}
} // namespace

}  // namespace file_BezoutTest
