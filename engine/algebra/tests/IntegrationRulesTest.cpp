#include "engine/algebra/Integral.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace file_IntegrationRulesTest {

using namespace algebra_building;

namespace
{
SymScalar Antiderivative(const SymScalar& f, const SymScalar& x)
{
    auto* node = new IndefiniteIntegralRValue(f, x);
    SymScalar held(node);
    return Evaluated(node->Integrate(0));
}

// The antiderivative differentiated back numerically at t equals the integrand there.
void ExpectDifferentiatesBack(const SymScalar& f, SymScalar& x, const SymScalar& g, double t)
{
    const double h = 1e-5;
    SymScalar copy = g;
    SymScalar integrand = f;
    double slope = (copy.ValueAt(x, KRReal(t + h)).value - copy.ValueAt(x, KRReal(t - h)).value) / (2 * h);
    EXPECT_NEAR(slope, integrand.ValueAt(x, KRReal(t)).value, 1e-6) << "at " << t << " for " << Text(g).c_str();
}
} // namespace

TEST(IntegrationRulesTest, SimpleIntegrandsHaveTheirTextbookAntiderivatives)
{
    SymScalar x = Var(L"x");
    EXPECT_EQ(Text(Antiderivative(Int(5), x)), Text(Evaluated(Int(5) * x)));
    EXPECT_EQ(Text(Antiderivative(x, x)), Text(Evaluated(pow(x, Int(2)) / Int(2))));
    EXPECT_EQ(Text(Antiderivative(cos(Int(3)), x)), Text(Evaluated(cos(Int(3)) * x)));
    SymScalar u = Sum({Product({Int(2), x}), Int(1)});
    EXPECT_EQ(Text(Antiderivative(sin(u), x)), Text(Evaluated(-cos(u) / Int(2))));
    EXPECT_EQ(Text(Antiderivative(Pow(Int(2), x), x)), Text(Evaluated(pow(Int(2), x) / log(Int(2)))));
}

TEST(IntegrationRulesTest, NoRuleLeavesTheIntegral)
{
    SymScalar x = Var(L"x");
    for (const SymScalar& f : {sin(Pow(x, Int(2))), tanh(x), Pow(x, x), Product({x, x, sin(x)})})
    {
        auto* node = new IndefiniteIntegralRValue(f, x);
        SymScalar held(node);
        EXPECT_TRUE(node->Integrate(0).ContainsType(RVType::IndefiniteIntegral)) << Text(f).c_str();
    }
}

TEST(IntegrationRulesTest, AntiderivativesDifferentiateBackToTheIntegrand)
{
    SymScalar x = Var(L"x");
    SymScalar linear = Sum({Product({Int(3), x}), Int(-1)});
    struct Case
    {
        SymScalar integrand;
        double at;
    };
    const Case cases[] = {
        {log(x), 2.0},
        {exp(linear), 0.3},
        {tan(x), 2.0}, // the cosine is negative there
        {sinh(linear), 0.4},
        {cosh(x), 0.4},
        {asin(Product({Rational(1, 2), x})), 0.5},
        {acos(x), 0.3},
        {atan(linear), 0.7},
        {Pow(linear, Int(4)), 1.2},
        {Pow(linear, Int(-1)), 0.1}, // a negative argument of the logarithm
        {Product({x, exp(x)}), 0.8},             // by parts
        {Product({Pow(x, Int(2)), sin(x)}), 1.1}, // by parts twice
        {Product({exp(Product({Int(2), x})), sin(Product({Int(3), x}))}), 0.6},
        {Product({cos(x), exp(x)}), 0.6},
        {Product({Int(7), x, cos(x)}), 0.9},
        {Sum({x, Pow(x, Int(2)), exp(x)}), 1.3},
    };
    for (const Case& c : cases)
    {
        SymScalar g = Antiderivative(c.integrand, x);
        ASSERT_FALSE(g.ContainsType(RVType::IndefiniteIntegral)) << Text(c.integrand).c_str();
        ExpectDifferentiatesBack(c.integrand, x, g, c.at);
    }
}

TEST(IntegrationRulesTest, QuadraticPowers)
{
    SymScalar x = Var(L"x");
    auto quadratic = [&](int a, int b, int c) {
        return Sum({Product({Int(a), Pow(x, Int(2))}), Product({Int(b), x}), Int(c)});
    };
    struct Case
    {
        SymScalar integrand;
        double at;
    };
    const Case cases[] = {
        {Pow(quadratic(1, 0, 1), Int(-1)), 0.7},          // negative discriminant: arctangent
        {Pow(quadratic(1, 0, -4), Int(-1)), 0.5},         // positive: logarithms, between the roots
        {Pow(quadratic(1, 0, -4), Int(-1)), 3.0},         // and beyond them
        {Pow(quadratic(1, 2, 5), Rational(1, 2)), 0.4},   // square root
        {Pow(quadratic(1, 2, 5), Rational(-1, 2)), 0.4},  // reciprocal square root, A > 0
        {Pow(quadratic(-1, 0, 4), Rational(-1, 2)), 0.5}, // A < 0: arcsine
        {Product({x, Pow(quadratic(1, 2, 5), Rational(1, 2))}), 0.4},
        {Product({x, Pow(quadratic(1, 2, 5), Rational(-1, 2))}), 0.4},
    };
    for (const Case& c : cases)
    {
        SymScalar g = Antiderivative(c.integrand, x);
        ASSERT_FALSE(g.ContainsType(RVType::IndefiniteIntegral)) << Text(c.integrand).c_str();
        ExpectDifferentiatesBack(c.integrand, x, g, c.at);
    }
}

TEST(IntegrationRulesTest, QuadraticWithADoubleRootHasAFiniteAntiderivative)
{
    SymScalar x = Var(L"x");
    // 1/(x^2+2x+1) = 1/(x+1)^2: the logarithmic form would divide by sqrt(0).
    SymScalar f = Pow(Sum({Pow(x, Int(2)), Product({Int(2), x}), Int(1)}), Int(-1));
    SymScalar g = Antiderivative(f, x);
    EXPECT_NEAR(g.ValueAt(x, KRReal(1.0)).value, -0.5, 1e-12);
    ExpectDifferentiatesBack(f, x, g, 0.5);
    // Under the square-root rule a double root is refused, not divided by.
    SymScalar root = Pow(Sum({Pow(x, Int(2)), Product({Int(2), x}), Int(1)}), Rational(1, 2));
    auto* node = new IndefiniteIntegralRValue(root, x);
    SymScalar held(node);
    EXPECT_TRUE(node->Integrate(0).ContainsType(RVType::IndefiniteIntegral));
}

TEST(IntegrationRulesTest, DepthLimitStopsTheRecursion)
{
    SymScalar x = Var(L"x");
    auto* node = new IndefiniteIntegralRValue(x, x);
    SymScalar held(node);
    EXPECT_EQ(node->Integrate(6).Node(), node);
    // x^7 e^x needs seven integrations by parts, more than the depth allows.
    SymScalar deep = Product({Pow(x, Int(7)), exp(x)});
    auto* deepNode = new IndefiniteIntegralRValue(deep, x);
    SymScalar heldDeep(deepNode);
    EXPECT_TRUE(deepNode->Integrate(0).ContainsType(RVType::IndefiniteIntegral));
}

TEST(IntegrationRulesTest, DefiniteIntegralsThroughAntiderivatives)
{
    SymScalar x = Var(L"x");
    auto* integral = new IntegralRValue(Pow(x, Int(2)), x, Int(0), Int(3));
    SymScalar held(integral);
    EXPECT_EQ(Text(integral->EvaluateDefinite()), L"9");
    auto* trig = new IntegralRValue(cos(x), x, Int(0), Pi() / Int(2));
    SymScalar heldTrig(trig);
    EXPECT_NEAR(Evaluated(trig->EvaluateDefinite()).Node()->NumericValue().value, 1.0, 1e-12);
}

}  // namespace file_IntegrationRulesTest
