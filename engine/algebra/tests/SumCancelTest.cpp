// A sum cancelling what it shares with another expression: sum against sum by the polynomial
// greatest common divisor, against products and powers through them, against anything else
// by the common factor of its terms.

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <string>

namespace file_SumCancelTest {

using namespace algebra_building;

namespace
{
struct Cancelled
{
    std::wstring reduced;
    std::wstring other;
    std::wstring common;
};

Cancelled Cancel(const SymScalar& sum, const SymScalar& other)
{
    SymScalar mine = sum;
    SymScalar theirs = other;
    SymScalar common;
    SymScalar reduced = mine.Node()->CancelCommonFactor(theirs, common, 0);
    return {EvaluatedText(reduced), EvaluatedText(theirs), EvaluatedText(common)};
}
} // namespace

TEST(SumCancelTest, CancelsWhatTwoExpressionsShare)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 3.0);
    SymScalar root = Pow(y, Rational(1, 2));
    auto linear = [&](const SymScalar& v, int a, int b) { return Evaluated(Sum({Product({Int(a), v}), Int(b)})); };
    SymScalar squares = Evaluated(Sum({Pow(x, Int(2)), Int(-1)}));
    SymScalar square = Evaluated(Sum({Pow(x, Int(2)), Product({Int(2), x}), Int(1)}));
    struct Case
    {
        const char* what;
        SymScalar sum;
        SymScalar other;
        SymScalar reduced;
        SymScalar otherReduced;
        SymScalar common;
    };
    const Case cases[] = {
        {"x^2-1 against x+1", squares, linear(x, 1, 1), linear(x, 1, -1), Int(1), linear(x, 1, 1)},
        {"x^2-1 against x^2+2x+1", squares, square, linear(x, 1, -1), linear(x, 1, 1), linear(x, 1, 1)},
        {"x+1 against y+1: nothing shared", linear(x, 1, 1), linear(y, 1, 1), linear(x, 1, 1), linear(y, 1, 1), Int(1)},
        {"2x+2 against 4y+4: the terms' common factor", linear(x, 2, 2), linear(y, 4, 4), linear(x, 1, 1),
         linear(y, 2, 2), Int(2)},
        {"2x+2 against 4", linear(x, 2, 2), Int(4), linear(x, 1, 1), Int(2), Int(2)},
        {"x^2-1 against the product x(x+1)", squares, Evaluated(Product({x, linear(x, 1, 1)})), linear(x, 1, -1), x,
         linear(x, 1, 1)},
        {"roots stay what they are", Evaluated(Sum({Product({root, x}), root})), linear(x, 1, 1), root, Int(1),
         linear(x, 1, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Cancelled got = Cancel(c.sum, c.other);
        EXPECT_EQ(got.reduced, EvaluatedText(c.reduced));
        EXPECT_EQ(got.other, EvaluatedText(c.otherReduced));
        EXPECT_EQ(got.common, EvaluatedText(c.common));
    }
}

TEST(SumCancelTest, GcdOfTwoSumsIsTheirPolynomialGcd)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar a = Evaluated(Sum({Pow(x, Int(2)), Int(-1)}));
    SymScalar b = Evaluated(Sum({Pow(x, Int(2)), Product({Int(-2), x}), Int(1)}));
    EXPECT_EQ(Text(gcd(a, b)), EvaluatedText(Sum({x, Int(-1)})));
    // The inputs are left as they were.
    EXPECT_EQ(Text(a), EvaluatedText(Sum({Pow(x, Int(2)), Int(-1)})));
}

}  // namespace file_SumCancelTest
