// Products and powers of sines and cosines rewritten as sums.

#include "engine/algebra/Functions.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace file_TrigCombineTest {

using namespace algebra_building;

namespace
{
// The combined form must keep the value at a few points.
void ExpectSameValues(const SymScalar& before, const SymScalar& after, const SymScalar& t)
{
    for (double x : {0.3, 1.1, -2.4})
    {
        KRReal a = SymScalar(before).ValueAt(t, KRReal(x));
        KRReal b = SymScalar(after).ValueAt(t, KRReal(x));
        EXPECT_NEAR(a.value, b.value, 1e-12) << "at " << x;
    }
}

SymScalar Combined(const SymScalar& expression)
{
    return expression.Node()->TrigCombine();
}
} // namespace

TEST(TrigCombineTest, ProductsOfSinesAndCosinesBecomeSums)
{
    SymScalar a = Var(L"a", 0.4);
    SymScalar b = Var(L"b", 0.9);
    SymScalar product = Evaluated(sin(a) * cos(b));
    SymScalar combined = Combined(product);
    EXPECT_EQ(Text(combined), EvaluatedText(sin(a + b) / SymScalar(2) + sin(a - b) / SymScalar(2)));
    ExpectSameValues(product, combined, a);

    // A further number ends up in the coefficient of both terms.
    SymScalar tripled = Combined(Evaluated(sin(a) * cos(b) * SymScalar(3)));
    EXPECT_EQ(Text(tripled), EvaluatedText(sin(a + b) * Rational(3, 2) + sin(a - b) * Rational(3, 2)));

    for (const SymScalar& pair : {Evaluated(sin(a) * sin(b)), Evaluated(cos(a) * cos(b)), Evaluated(cos(a) * sin(b))})
    {
        SCOPED_TRACE(Text(pair));
        SymScalar sum = Combined(pair);
        EXPECT_EQ(sum.Node()->TypeCode(), RVType::Sum);
        ExpectSameValues(pair, sum, a);
        ExpectSameValues(pair, sum, b);
    }
}

TEST(TrigCombineTest, AProductWithOneSineStaysAsItIs)
{
    SymScalar a = Var(L"a", 0.4);
    SymScalar product = Evaluated(sin(a) * a * SymScalar(2));
    EXPECT_EQ(Combined(product).Node(), product.Node());
}

TEST(TrigCombineTest, PowersOfSinesAndCosinesBecomeMultipleAngles)
{
    SymScalar t = Var(L"t", 0.7);
    SymScalar square = Pow(sin(t), Int(2));
    SymScalar combined = Combined(square);
    EXPECT_EQ(Text(combined), EvaluatedText(Rational(1, 2) - cos(SymScalar(2) * t) / SymScalar(2)));
    ExpectSameValues(square, combined, t);

    SymScalar cube = Pow(cos(t), Int(3));
    SymScalar cubeCombined = Combined(cube);
    ExpectSameValues(cube, cubeCombined, t);
    EXPECT_FALSE(cubeCombined.ContainsType(RVType::Power));

    SymScalar tenth = Pow(sin(t), Int(10));
    EXPECT_EQ(Combined(tenth).Node(), tenth.Node());

    SymScalar inverse = Pow(cos(t), Int(-2));
    SymScalar inverseCombined = Combined(inverse);
    ExpectSameValues(inverse, inverseCombined, t);
    EXPECT_EQ(inverseCombined.Node()->TypeCode(), RVType::Power);
}

// Degree-mode functions keep their meaning: the value is unchanged.
TEST(TrigCombineTest, DegreeModeKeepsTheValue)
{
    SymScalar t = Var(L"t", 30.0);
    SymScalar u = Var(L"u", 45.0);
    SymScalar square = Pow(sin(t, true), Int(2));
    ExpectSameValues(square, Combined(square), t);
    SymScalar mixed = Evaluated(sin(t, true) * cos(u));
    ExpectSameValues(mixed, Combined(mixed), t);
    SymScalar both = Evaluated(sin(t, true) * cos(u, true));
    ExpectSameValues(both, Combined(both), u);
}

}  // namespace file_TrigCombineTest
