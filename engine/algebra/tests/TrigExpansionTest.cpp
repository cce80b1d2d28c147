// The expansion of sines and cosines of sums and integer multiples.

#include "engine/algebra/Functions.h"
#include "engine/algebra/TrigExpansion.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace file_TrigExpansionTest {

using namespace algebra_building;

namespace
{
double ValueOf(const SymScalar& expression)
{
    return expression.Node()->NumericValue().value;
}
} // namespace

TEST(TrigExpansionTest, MultiplesAndSumsKeepTheirValue)
{
    SymScalar a = Var(L"a", 0.3);
    SymScalar b = Var(L"b", 0.7);
    SymScalar c = Var(L"c", -1.1);
    for (int n = 1; n <= 8; ++n)
    {
        SCOPED_TRACE(n);
        SymScalar multiple = Evaluated(SymScalar(n) * a);
        for (SymScalar function : {sin(multiple), cos(multiple)})
        {
            SymScalar expanded = function.TrigExpand();
            EXPECT_NEAR(ValueOf(expanded), ValueOf(function), 1e-12);
            // Up to six the expansion holds the functions of a alone; beyond, of the multiple.
            bool ofMultiple = Text(expanded).find(L"(a*") != std::wstring::npos;
            EXPECT_EQ(ofMultiple, n > 6) << Text(expanded);
        }
    }
    SymScalar sum = Evaluated(a + b + c);
    for (SymScalar function : {sin(sum), cos(sum), sin(Evaluated(SymScalar(-3) * a)), cos(Evaluated(a - b))})
    {
        SCOPED_TRACE(Text(function));
        SymScalar expanded = function.TrigExpand();
        EXPECT_NEAR(ValueOf(expanded), ValueOf(function), 1e-12);
    }
}

TEST(TrigExpansionTest, ShapesOfTheExpansion)
{
    SymScalar a = Var(L"a", 0.3);
    SymScalar b = Var(L"b", 0.7);
    SinTrigExpander sine;
    CosTrigExpander cosine;
    EXPECT_EQ(Text(sine.Multiple(a, 2)), Text(SymScalar(2) * sin(a) * cos(a)));
    EXPECT_EQ(Text(cosine.Multiple(a, 2)), Text(SymScalar(2) * pow(cos(a), SymScalar(2)) - SymScalar(1)));
    EXPECT_EQ(Text(sine.Multiple(a, 7)), Text(sin(a * SymScalar(7))));
    EXPECT_EQ(Text(sine.Sum(a, b)), Text(sin(a) * cos(b) + cos(a) * sin(b)));
    EXPECT_EQ(Text(cosine.Sum(a, b)), Text(cos(a) * cos(b) - sin(a) * sin(b)));
    EXPECT_EQ(Text(sin(a).TrigExpand()), L"sin(a)");
    // The walk leaves the original graph alone.
    SymScalar original = sin(Evaluated(a + b));
    std::wstring before = Text(original);
    original.TrigExpand();
    EXPECT_EQ(Text(original), before);
}

TEST(TrigExpansionTest, DegreeModeIsExpandedInDegrees)
{
    SymScalar a = Var(L"a", 30.0);
    SymScalar b = Var(L"b", 15.0);
    SymScalar function = sin(Evaluated(a + b), true);
    SymScalar expanded = function.TrigExpand();
    EXPECT_NEAR(ValueOf(expanded), std::sin(45.0 * M_PI / 180.0), 1e-12);
    EXPECT_EQ(Text(expanded), EvaluatedText(sin(a, true) * cos(b, true) + cos(a, true) * sin(b, true)));
}

}  // namespace file_TrigExpansionTest
