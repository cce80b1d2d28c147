// The simplification of sine and cosine: exact values at rational multiples of pi, quarter
// turn shifts, the sign of the argument and the functions of inverse functions.

#include "engine/algebra/Functions.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <string>

namespace file_TrigExactValuesTest {

using namespace algebra_building;

namespace
{
// num/den · pi, evaluated.
SymScalar MultipleOfPi(int num, int den)
{
    return Evaluated(Rational(num, den) * Pi());
}

constexpr double kPi = std::numbers::pi;
} // namespace

// Every row of both tables: the exact value has the function's value and no sine or cosine
// left in it.
TEST(TrigExactValuesTest, EveryTableRowIsExact)
{
    for (int den : {1, 2, 3, 4, 5, 6, 8, 10, 12})
        for (int num = 0; num < 2 * den; ++num)
        {
            if (std::gcd(num, den) != 1 && !(num == 0 && den == 1))
                continue;
            SCOPED_TRACE(std::to_string(num) + "/" + std::to_string(den));
            SymScalar angle = MultipleOfPi(num, den);
            double radians = kPi * num / den;
            SymScalar sine = Evaluated(sin(angle));
            SymScalar cosine = Evaluated(cos(angle));
            EXPECT_FALSE(sine.ContainsType(RVType::Sin) || sine.ContainsType(RVType::Cos)) << Text(sine);
            EXPECT_FALSE(cosine.ContainsType(RVType::Sin) || cosine.ContainsType(RVType::Cos)) << Text(cosine);
            EXPECT_NEAR(sine.Node()->NumericValue().value, std::sin(radians), 1e-12);
            EXPECT_NEAR(cosine.Node()->NumericValue().value, std::cos(radians), 1e-12);
        }
}

TEST(TrigExactValuesTest, SimpleValuesAreNumbers)
{
    struct Case
    {
        const char* name;
        SymScalar expression;
        std::wstring expected;
    };
    const Case cases[] = {
        {"sin(0)", sin(SymScalar(0)), L"0"},
        {"cos(0)", cos(SymScalar(0)), L"1"},
        {"sin(pi)", sin(Pi()), L"0"},
        {"sin(5 pi)", sin(SymScalar(5) * Pi()), L"0"},
        {"cos(pi)", cos(Pi()), L"(-1)"},
        {"cos(pi/2)", cos(Pi() / SymScalar(2)), L"0"},
        {"sin(-pi/6)", sin(-Pi() / SymScalar(6)), L"(-1/2)"},
        {"cos(2 pi/3)", cos(SymScalar(2) * Pi() / SymScalar(3)), L"(-1/2)"},
        {"sin(3 pi/2)", sin(Rational(3, 2) * Pi()), L"(-1)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EvaluatedText(c.expression), c.expected);
    }
    EXPECT_NE(RVRational::From(Evaluated(sin(-Pi() / SymScalar(6))).Node()), nullptr);
}

TEST(TrigExactValuesTest, OtherMultiplesOfPiAreReducedAndStay)
{
    SymScalar sevenths = Evaluated(sin(Pi() / SymScalar(7)));
    ASSERT_NE(SinRValue::From(sevenths.Node()), nullptr);
    EXPECT_EQ(EvaluatedText(sin(-Pi() / SymScalar(7))), Text(sin(MultipleOfPi(13, 7))));
    EXPECT_EQ(EvaluatedText(sin(Rational(15, 7) * Pi())), Text(sin(MultipleOfPi(1, 7))));
    EXPECT_NEAR(Evaluated(sin(-Pi() / SymScalar(7))).Node()->NumericValue().value, std::sin(-kPi / 7), 1e-12);
    EXPECT_EQ(EvaluatedText(cos(Rational(1, 9) * Pi())), Text(cos(MultipleOfPi(1, 9))));
}

TEST(TrigExactValuesTest, QuarterTurnShiftsAndSigns)
{
    SymScalar x = Var(L"x", 0.4);
    struct Case
    {
        const char* name;
        SymScalar expression;
        SymScalar expected;
    };
    const Case cases[] = {
        {"sin(x + pi)", sin(x + Pi()), -sin(x)},
        {"cos(x + pi)", cos(x + Pi()), -cos(x)},
        {"cos(x + pi/2)", cos(x + Pi() / SymScalar(2)), -sin(x)},
        {"sin(x + pi/2)", sin(x + Pi() / SymScalar(2)), cos(x)},
        {"sin(x + 3 pi/2)", sin(x + Rational(3, 2) * Pi()), -cos(x)},
        {"cos(x + 3 pi/2)", cos(x + Rational(3, 2) * Pi()), sin(x)},
        {"cos(x + 2 pi)", cos(x + SymScalar(2) * Pi()), cos(x)},
        {"sin(-x)", sin(-x), -sin(x)},
        {"cos(-x)", cos(-x), cos(x)},
        {"sin(-x - 1)", sin(-x - SymScalar(1)), -sin(x + SymScalar(1))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar simplified = Evaluated(c.expression);
        EXPECT_EQ(Text(simplified), EvaluatedText(c.expected));
        EXPECT_NEAR(simplified.Node()->NumericValue().value, c.expression.Node()->NumericValue().value, 1e-12);
    }
}

TEST(TrigExactValuesTest, FunctionsOfInverseFunctions)
{
    SymScalar y = Var(L"y", 0.3);
    EXPECT_EQ(EvaluatedText(sin(asin(y))), L"y");
    EXPECT_EQ(EvaluatedText(cos(acos(y))), L"y");
    // Not evaluated further.
    EXPECT_EQ(EvaluatedText(cos(asin(y))), Text(sqrt(SymScalar(1) - pow(y, SymScalar(2)))));
    EXPECT_EQ(EvaluatedText(sin(acos(y))), EvaluatedText(sqrt(SymScalar(1) - pow(y, SymScalar(2)))));
    EXPECT_EQ(EvaluatedText(sin(atan(y))), EvaluatedText(y / sqrt(SymScalar(1) + pow(y, SymScalar(2)))));
    EXPECT_EQ(EvaluatedText(cos(atan(y))), EvaluatedText(SymScalar(1) / sqrt(SymScalar(1) + pow(y, SymScalar(2)))));
    for (SymScalar expression : {cos(asin(y)), sin(acos(y)), sin(atan(y)), cos(atan(y))})
        EXPECT_NEAR(Evaluated(expression).Node()->NumericValue().value, expression.Node()->NumericValue().value,
                    1e-12);
}

TEST(TrigExactValuesTest, RealLeavesAndSymbolicArguments)
{
    SymScalar real(new RVReal(KRReal(0.5)));
    SymScalar sine = Evaluated(sin(real));
    ASSERT_NE(RVReal::From(sine.Node()), nullptr);
    EXPECT_NEAR(sine.Node()->NumericValue().value, std::sin(0.5), 1e-15);
    SymScalar x = Var(L"x", 0.4);
    EXPECT_EQ(EvaluatedText(sin(x)), L"sin(x)");
    EXPECT_EQ(EvaluatedText(tan(x + Pi())), Text(Evaluated(tan(x + Pi()))));
    EXPECT_NE(TanRValue::From(Evaluated(tan(x + Pi())).Node()), nullptr);
}

}  // namespace file_TrigExactValuesTest
