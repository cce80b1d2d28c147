// Polynomials with expression coefficients, and the polynomial operations on expressions.

#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PolynomialOperations.h"
#include "engine/core/TypeCodes.h"
#include "engine/simplify/AlgebraicRewriting.h"
#include "engine/simplify/Polynomial.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace file_PolynomialTest {

using namespace algebra_building;

class PolynomialTest : public ::testing::Test
{
protected:
    SymScalar x = Var(L"x", 3.0);
    SymScalar y = Var(L"y", 5.0);

    // a*x^2 + b*x + c, evaluated.
    SymScalar Quadratic(int a, int b, int c)
    {
        return Evaluated(Sum({Product({Int(a), Pow(x, Int(2))}), Product({Int(b), x}), Int(c)}));
    }
    SymScalar Linear(int a, int b) { return Evaluated(Sum({Product({Int(a), x}), Int(b)})); }
    // The product expanded and evaluated, so that two factorisations compare by text.
    static std::wstring ExpandedText(const SymScalar& s) { return Text(s.Expand()); }
};

// Equal up to a constant factor: the quotient is a number.
::testing::AssertionResult ProportionalTo(const SymScalar& a, const SymScalar& b)
{
    SymScalar q = PolynomialQuotient(a, b);
    if (q.Node() && q.Node()->IsNumber() && !q.IsZero())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(a) << " is not a constant times " << Text(b);
}

// ---------------------------------------------------------------------------------------
// The Polynomial class

TEST_F(PolynomialTest, CollectionClearsRationalCoefficientsIntoTheFactor)
{
    SymScalar e = Evaluated(Sum({Product({Rational(1, 2), x}), Rational(1, 3)}));
    Polynomial p(e, x);
    EXPECT_EQ(p.Degree(), 1);
    EXPECT_EQ(Text(p.List().Coefficient(1)), L"3");
    EXPECT_EQ(Text(p.List().Coefficient(0)), L"2");
    EXPECT_EQ(Text(p.Factor()), L"1/6");
    EXPECT_EQ(Text(p.Coefficient(1)), L"1/2");
    EXPECT_EQ(Text(p.ToExpression()), Text(e));
    EXPECT_EQ(Text(p.TakeFactor()), L"1/6");
    EXPECT_TRUE(p.Factor().IsOne());
}

TEST_F(PolynomialTest, CoefficientsMayHoldOtherVariables)
{
    // x^2*y + x*y + 2*x + y^2
    SymScalar e = Evaluated(Sum({Product({Pow(x, Int(2)), y}), Product({x, y}), Product({Int(2), x}), Pow(y, Int(2))}));
    Polynomial p(e, x);
    EXPECT_EQ(p.Degree(), 2);
    EXPECT_EQ(Text(p.Coefficient(2)), L"y");
    EXPECT_EQ(Text(p.Coefficient(1)), L"(2+y)");
    EXPECT_EQ(Text(p.Coefficient(0)), L"(y)^(2)");
    EXPECT_EQ(Text(p.Coefficient(5)), L"0");
}

TEST_F(PolynomialTest, AddTermKeepsPowersStrictlyDecreasing)
{
    CoefficientList list;
    list.AddTerm(Int(1), 1);
    list.AddTerm(Int(2), 3);
    list.AddTerm(Int(5), 0);
    list.AddTerm(Int(4), 1);
    ASSERT_EQ(list.Terms().size(), 3u);
    EXPECT_EQ(list.Terms()[0].power, 3);
    EXPECT_EQ(list.Terms()[1].power, 1);
    EXPECT_EQ(list.Terms()[2].power, 0);
    EXPECT_EQ(EvaluatedText(list.Coefficient(1)), L"5");
    EXPECT_EQ(Text(list.LeadingCoefficient()), L"2");
    list.RemoveZeros();
    EXPECT_EQ(list.Degree(), 3);
}

TEST_F(PolynomialTest, CopiesShareUntilAnOperationTakesAPrivateList)
{
    Polynomial p(Quadratic(1, 0, -1), x);
    Polynomial shifted = p.MultiplyByPower(2);
    EXPECT_EQ(p.Degree(), 2);
    EXPECT_EQ(shifted.Degree(), 4);
    Polynomial lowered = shifted.DivideOutLowestPower();
    EXPECT_EQ(lowered.Degree(), 2);
    EXPECT_EQ(Text(lowered.ToExpression()), Text(p.ToExpression()));
}

TEST_F(PolynomialTest, DivideReportsWhetherARemainderWasLeft)
{
    struct Case
    {
        const char* what;
        SymScalar a;
        SymScalar b;
        std::wstring quotient;
        bool notExact;
    };
    const Case cases[] = {
        {"x^2-1 by x-1", Quadratic(1, 0, -1), Linear(1, -1), L"(1+x)", false},
        {"x^2+1 by x-1", Quadratic(1, 0, 1), Linear(1, -1), L"(1+x)", true},
        {"x^2-1 by 2", Quadratic(1, 0, -1), Int(2), L"((-1/2)+((x)^(2)*1/2))", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool notExact = !c.notExact;
        Polynomial q = Polynomial::Divide(Polynomial(c.a, x), Polynomial(c.b, x), notExact);
        EXPECT_EQ(Text(q.ToExpression()), c.quotient);
        EXPECT_EQ(notExact, c.notExact);
    }
}

// x*y + 1 by (y + 1)*x: the leading coefficients y and y + 1 do not divide, and the leading
// term left over used to be divided again and again.
TEST_F(PolynomialTest, DivisionStopsOnALeadingTermThatDoesNotCancel)
{
    SymScalar a = Evaluated(Sum({Product({x, y}), Int(1)}));
    SymScalar b = Evaluated(Product({Sum({y, Int(1)}), x}));
    bool notExact = false;
    Polynomial::Divide(Polynomial(a, x), Polynomial(b, x), notExact);
    EXPECT_TRUE(notExact);
    bool byZero = false;
    Polynomial q = Polynomial::Divide(Polynomial(a, x), Polynomial(x), byZero);
    EXPECT_TRUE(byZero);
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(PolynomialTest, ProductAndDifference)
{
    Polynomial a(Linear(1, 1), x);
    Polynomial b(Linear(1, -1), x);
    EXPECT_EQ(Text(Polynomial::Product(a, b).ToExpression()), Text(Quadratic(1, 0, -1)));
    SymScalar half = Evaluated(Sum({Product({Rational(1, 2), x}), Int(1)}));
    SymScalar third = Evaluated(Product({Rational(1, 3), x}));
    Polynomial d = Polynomial::Difference(Polynomial(half, x), Polynomial(third, x));
    EXPECT_EQ(Text(d.ToExpression()), EvaluatedText(Sum({Product({Rational(1, 6), x}), Int(1)})));
}

TEST_F(PolynomialTest, PseudoDivisionLeavesThePseudoRemainder)
{
    // 2x^2 + 1 = pseudo-divided by 2x + 1: 4(2x^2 + 1) = (4x - 2)(2x + 1) + 6.
    Polynomial remainder(x);
    Polynomial q = Polynomial::PseudoDivide(Polynomial(Quadratic(2, 0, 1), x), Polynomial(Linear(2, 1), x), remainder);
    EXPECT_EQ(Text(remainder.ToExpression()), L"6");
    EXPECT_EQ(Text(q.ToExpression()), Text(Linear(4, -2)));
}

TEST_F(PolynomialTest, GcdIsPrimitiveTimesTheContentsGcdWithANonNegativeLead)
{
    Polynomial g = Polynomial::Gcd(Polynomial(Quadratic(1, 0, -1), x), Polynomial(Quadratic(1, -2, 1), x));
    EXPECT_EQ(Text(g.ToExpression()), L"((-1)+x)");
    Polynomial h = Polynomial::Gcd(Polynomial(Quadratic(-2, 0, 2), x), Polynomial(Linear(-4, 4), x));
    EXPECT_EQ(Text(h.ToExpression()), Text(Linear(2, -2)));
    Polynomial one = Polynomial::Gcd(Polynomial(Quadratic(1, 0, 1), x), Polynomial(Linear(1, -1), x));
    EXPECT_EQ(Text(one.ToExpression()), L"1");
}

TEST_F(PolynomialTest, ContentLeavesThePrimitivePart)
{
    Polynomial p(Quadratic(6, 4, 2), x);
    EXPECT_EQ(Text(p.Content()), L"2");
    EXPECT_EQ(Text(p.ToExpression()), Text(Quadratic(3, 2, 1)));
    Polynomial zero(x);
    EXPECT_EQ(Text(zero.Content()), L"0");
}

TEST_F(PolynomialTest, RootsOfDegreeOneAndTwo)
{
    SymScalarList roots;
    EXPECT_TRUE(Polynomial(Linear(2, -6), x).Roots(roots));
    ASSERT_EQ(roots.Count(), 1);
    EXPECT_EQ(EvaluatedText(roots.CopyAt(0)), L"3");

    SymScalarList two;
    EXPECT_TRUE(Polynomial(Quadratic(1, -5, 6), x).Roots(two));
    ASSERT_EQ(two.Count(), 2);
    EXPECT_EQ(EvaluatedText(two.CopyAt(0)), L"3"); // the + root first
    EXPECT_EQ(EvaluatedText(two.CopyAt(1)), L"2");

    SymScalarList none;
    SymScalar cubic = Evaluated(Sum({Pow(x, Int(3)), Int(-1)}));
    EXPECT_FALSE(Polynomial(cubic, x).Roots(none));
    EXPECT_FALSE(Polynomial(x).Roots(none));
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(PolynomialTest, SolveWorksInAPowerOfTheVariable)
{
    SymScalar quartic = Evaluated(Sum({Pow(x, Int(4)), Product({Int(-5), Pow(x, Int(2))}), Int(4)}));
    Polynomial p(quartic, x);
    EXPECT_EQ(p.List().PowerGcd(), 2);
    SymScalarList roots;
    EXPECT_TRUE(p.Solve(roots));
    ASSERT_EQ(roots.Count(), 4);
    const double expected[] = {2.0, -2.0, 1.0, -1.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(roots.CopyAt(i).Node()->Evaluate().CachedValue().value, expected[i], 1e-12) << i;

    // y^2 - 9y + 8 in y = x^3: each root's cube root alone, no negation.
    SymScalar sextic = Evaluated(Sum({Pow(x, Int(6)), Product({Int(-9), Pow(x, Int(3))}), Int(8)}));
    SymScalarList cubeRoots;
    EXPECT_TRUE(Polynomial(sextic, x).Solve(cubeRoots));
    ASSERT_EQ(cubeRoots.Count(), 2);
    EXPECT_NEAR(cubeRoots.CopyAt(0).Node()->Evaluate().CachedValue().value, 2.0, 1e-12);

    SymScalarList nothing;
    EXPECT_FALSE(Polynomial(Evaluated(Sum({Pow(x, Int(9)), x, Int(1)})), x).Solve(nothing));
    EXPECT_EQ(nothing.Count(), 0);
}

// Powers past 16 bits used to be cut: x^65537 - 2 became x - 2 and its root 2.
TEST_F(PolynomialTest, PowersThatDoNotFitSixteenBitsAreRefused)
{
    SymScalar huge = Evaluated(Sum({Pow(x, Int(65537)), Int(-2)}));
    EXPECT_THROW(Polynomial(huge, x), AlgebraException);
    EXPECT_THROW(PolynomialGCD(huge, Linear(1, -2)), AlgebraException);
    SymScalar top = Evaluated(Sum({Pow(x, Int(65535)), Int(-2)}));
    Polynomial p(top, x);
    EXPECT_EQ(p.Degree(), 65535);
    EXPECT_THROW(p.MultiplyByPower(1), AlgebraException);
    EXPECT_EQ(p.Degree(), 65535);
    CoefficientList list;
    EXPECT_THROW(list.AddTerm(Int(1), 65536), AlgebraException);
    EXPECT_THROW(list.AddTerm(Int(1), -1), AlgebraException);
    EXPECT_GT(PolynomialDegree(huge, x), 65535);
    EXPECT_EQ(PolynomialDegree(top, x), 65535);
}

// ---------------------------------------------------------------------------------------
// Polynomial operations on expressions

TEST_F(PolynomialTest, CommonVariables)
{
    SymScalar a = Evaluated(Sum({Product({Pow(x, Int(2)), y}), y}));
    SymScalar b = Evaluated(Product({x, Pow(y, Int(3))}));
    EXPECT_EQ(Text(BestCommonVariable(a, b)), L"x");
    EXPECT_EQ(Text(FirstCommonPolyVariable(a, b)), L"x");
    SymScalar z = Var(L"z");
    EXPECT_EQ(FirstCommonPolyVariable(x, z).Node()->TypeCode(), RVType::Error);
    EXPECT_EQ(BestCommonVariable(x, z).Node()->TypeCode(), RVType::Error);
}

TEST_F(PolynomialTest, QuotientOfExpressions)
{
    EXPECT_EQ(Text(PolynomialQuotient(Quadratic(1, 0, -1), Linear(1, -1))), L"(1+x)");
    EXPECT_EQ(Text(PolynomialQuotient(Pow(x, Int(2)), Int(2))), EvaluatedText(Product({Pow(x, Int(2)), Rational(1, 2)})));
    // x^2 - y^2 by x + y.
    SymScalar squares = Evaluated(Sum({Pow(x, Int(2)), Product({Int(-1), Pow(y, Int(2))})}));
    EXPECT_EQ(ExpandedText(PolynomialQuotient(squares, Evaluated(Sum({x, y})))),
              EvaluatedText(Sum({x, Product({Int(-1), y})})));
    // Nothing shared: the plain quotient, where the division would recurse for ever.
    EXPECT_EQ(Text(PolynomialQuotient(x, y)), EvaluatedText(Product({x, Pow(y, Int(-1))})));
}

TEST_F(PolynomialTest, GcdOfExpressions)
{
    EXPECT_TRUE(ProportionalTo(PolynomialGCD(Quadratic(1, 0, -1), Quadratic(1, 2, 1)), Linear(1, 1)));
    EXPECT_EQ(Text(PolynomialGCD(x, y)), L"1");
    SymScalar undetermined = Evaluated(Sum({x, SymScalar(new RVIndeterminate())}));
    EXPECT_EQ(Text(PolynomialGCD(undetermined, x)), L"1");
    // (x + y)(x - y) and (x + y)^2 share x + y.
    SymScalar squares = Evaluated(Sum({Pow(x, Int(2)), Product({Int(-1), Pow(y, Int(2))})}));
    SymScalar square = Evaluated(Sum({Pow(x, Int(2)), Product({Int(2), x, y}), Pow(y, Int(2))}));
    EXPECT_TRUE(ProportionalTo(PolynomialGCD(squares, square), Evaluated(Sum({x, y}))));
}

TEST_F(PolynomialTest, SplitContent)
{
    SymScalar e = Quadratic(4, 6, 2);
    SymScalar content = e.SplitContent(x);
    EXPECT_EQ(Text(content), L"2");
    EXPECT_EQ(Text(e), Text(Quadratic(2, 3, 1)));
    // x*y + y in x: content y.
    SymScalar f = Evaluated(Sum({Product({x, y}), y}));
    EXPECT_EQ(Text(f.SplitContent(x)), L"y");
    EXPECT_EQ(Text(f), L"(1+x)");
}

TEST_F(PolynomialTest, SquareFreeFactor)
{
    SymScalar cubic = Evaluated(Sum({Pow(x, Int(3)), Product({Int(-1), Pow(x, Int(2))})}));
    SymScalar factored = cubic.SquareFreeFactor(x);
    EXPECT_EQ(EvaluatedText(factored), EvaluatedText(Product({Linear(1, -1), Pow(x, Int(2))})));
    // (x + 1)^3 (x - 2)
    SymScalar f = Evaluated(Product({Pow(Linear(1, 1), Int(3)), Linear(1, -2)})).Expand();
    SymScalar g = f.SquareFreeFactor(x);
    EXPECT_EQ(EvaluatedText(g), EvaluatedText(Product({Pow(Linear(1, 1), Int(3)), Linear(1, -2)})));
    EXPECT_EQ(ExpandedText(g), Text(f));
    SymScalar product = Evaluated(Product({x, y}));
    EXPECT_EQ(product.SquareFreeFactor(x).Node(), product.Node());
    EXPECT_EQ(Text(Quadratic(1, 0, 1).SquareFreeFactor(x)), Text(Quadratic(1, 0, 1)));
}

TEST_F(PolynomialTest, FactorOutCommonFactor)
{
    SymScalar e = Evaluated(Sum({Product({Int(2), x}), Product({Int(2), y})}));
    EXPECT_EQ(Text(e.FactorOutCommonFactor()), EvaluatedText(Product({Int(2), Sum({x, y})})));
    SymScalar f = Evaluated(Sum({Product({x, y}), Product({Pow(x, Int(2)), y})}));
    EXPECT_EQ(Text(f.FactorOutCommonFactor()), EvaluatedText(Product({x, y, Linear(1, 1)})));
    SymScalar plain = Linear(1, 1);
    EXPECT_EQ(Text(plain.FactorOutCommonFactor()), Text(plain));
    EXPECT_EQ(x.FactorOutCommonFactor().Node(), x.Node());
}

TEST_F(PolynomialTest, FactorLite)
{
    SymScalar fractions = Evaluated(Sum({Pow(x, Int(-1)), Pow(y, Int(-1))}));
    EXPECT_EQ(Text(fractions.FactorLite(false, false)),
              EvaluatedText(Product({Sum({x, y}), Pow(Product({x, y}), Int(-1))})));
    EXPECT_EQ(Text(Linear(2, 2).FactorLite(true, false)), EvaluatedText(Product({Linear(1, 1), Int(2)})));
    SymScalar product = Evaluated(Product({x, y}));
    EXPECT_EQ(product.FactorLite(true, false).Node(), product.Node());
    EXPECT_EQ(product.FactorLite(false, false).Node(), product.Node());
    // Atoms that are no polynomial keep their shape: sqrt(y)*x^2 + 2*sqrt(y)*x + sqrt(y).
    SymScalar root = Pow(y, Rational(1, 2));
    SymScalar withRoot = Evaluated(Sum({Product({root, Pow(x, Int(2))}), Product({Int(2), root, x}), root}));
    SymScalar factored = withRoot.FactorLite(true, false);
    EXPECT_EQ(Text(factored), EvaluatedText(Product({Pow(Linear(1, 1), Int(2)), root})));
}

TEST_F(PolynomialTest, FactorLiteFunctionalBringsSumsOverOneDenominator)
{
    SymScalar fractions = Evaluated(Sum({Pow(x, Int(-1)), Pow(y, Int(-1))}));
    SymScalar inside = Evaluated(Pow(fractions, Int(3)));
    inside.MakeUnique();
    FactorLiteFunctional walk;
    walk.Apply(inside);
    EXPECT_EQ(EvaluatedText(inside), EvaluatedText(Pow(fractions.FactorLite(false, false), Int(3))));
}

// Lets the given number of polls pass, then asks for the stop.
class CancelAfter : public AlgebraCancel
{
public:
    explicit CancelAfter(int quietPolls) : quietPolls_(quietPolls) {}
    bool ShouldCancel() const override { return polls_.fetch_add(1, std::memory_order_relaxed) >= quietPolls_; }
    int Polls() const { return polls_.load(); }

private:
    int quietPolls_;
    mutable std::atomic<int> polls_{0};
};

TEST_F(PolynomialTest, LongGcdsStopWhenTheCancelHookFires)
{
    // (x + 1)^20 (x - 2) and (x + 1)^12 (x + 3): a remainder sequence of several steps.
    SymScalar a = Evaluated(Product({Pow(Linear(1, 1), Int(20)), Linear(1, -2)})).Expand();
    SymScalar b = Evaluated(Product({Pow(Linear(1, 1), Int(12)), Linear(1, 3)})).Expand();
    EXPECT_EQ(PolynomialDegree(PolynomialGCD(a, b), x), 12);
    auto* hook = new CancelAfter(50);
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(hook));
    EXPECT_THROW(PolynomialGCD(a, b), AlgebraCancel::Exception);
    ClearAlgebraCancel();
}

}  // namespace file_PolynomialTest
