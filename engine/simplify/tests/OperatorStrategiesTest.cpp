// The strategies that carry out deferred operations, the equation and collection strategies,
// and the finishing and extended pipelines.

#include "engine/simplify/OperatorStrategies.h"

#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/Derivatives.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/SolveRequests.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/TypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace file_OperatorStrategiesTest {

using namespace algebra_building;

namespace
{
SymScalar Equation(const SymScalar& left, const SymScalar& right)
{
    return SymScalar(new EqualRValue(left, right, false, true));
}

SymScalar MorphedBy(ExpressionMorpher& strategy, const SymScalar& in)
{
    SymScalar out;
    strategy.Morph(out, in);
    return out;
}

double ValueOf(SymScalar s)
{
    s.Node()->Refresh();
    return s.Node()->NumericValue().value;
}

// Throws the too-large error on every node it is asked about.
class ThrowingMorpher : public ExpressionMorpher
{
public:
    void Morph(SymScalar&, const SymScalar&) override { throw AlgebraException("too large"); }
};

class CancelAtOnce : public AlgebraCancel
{
public:
    bool ShouldCancel() const override { return true; }
};
} // namespace

TEST(OperatorStrategiesTest, SimplifyEquationDropsConstantFactors)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar y = Var(L"y", 2.0);
    EXPECT_EQ(Text(MorphedBy(*std::make_unique<SimplifyEquationMorpher>(), Equation(Evaluated(Int(2) * x * y), Int(0)))),
              L"(y*x)=0");
    // A sum's common factor is taken out first.
    SimplifyEquationMorpher equations;
    EXPECT_EQ(Text(MorphedBy(equations, Equation(Evaluated(Int(4) * x + Int(6) * y), Int(0)))), L"((x*2)+(y*3))=0");
    struct Case
    {
        const char* name;
        SymScalar in;
    };
    const Case copies[] = {
        {"right side not zero", Equation(Evaluated(x + Int(1)), Int(2))},
        {"left side not a product", Equation(Evaluated(x + y), Int(0))},
        {"not an equation", Evaluated(Int(2) * x)},
    };
    for (const Case& c : copies)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(MorphedBy(equations, c.in)), Text(c.in));
    }
    EXPECT_TRUE(equations.IsApplicable(Equation(x, Int(0))));
    EXPECT_FALSE(equations.IsApplicable(x));
}

TEST(OperatorStrategiesTest, EvaluateAtSubstitutesItsBinding)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar y = Var(L"y", 2.0);
    SymScalar at(new EvaluateAtRValue(x * y, Equation(x, y + Int(1))));
    DoEvaluateAtMorpher evaluateAt;
    ASSERT_TRUE(evaluateAt.IsApplicable(at));
    SymScalar out = MorphedBy(evaluateAt, at);
    EXPECT_FALSE(out.ContainsType(RVType::EvaluateAt));
    EXPECT_NEAR(ValueOf(out), 6.0, 1e-12);
    // A condition that is no binding leaves the node.
    SymScalar unbound(new EvaluateAtRValue(x * y, Evaluated(x * y)));
    EXPECT_EQ(MorphedBy(evaluateAt, unbound).Node(), unbound.Node());
    SymScalar other = Evaluated(x + y);
    EXPECT_FALSE(evaluateAt.IsApplicable(other));
    EXPECT_EQ(MorphedBy(evaluateAt, other).Node(), other.Node());
}

TEST(OperatorStrategiesTest, IntegralsAndSumsAreCarriedOut)
{
    SymScalar x = Var(L"x", 3.0);
    SymScalar k = Var(L"k");
    DoIntegralMorpher integrals;
    SymScalar definite(new IntegralRValue(x, x, Int(0), Int(1)));
    SymScalar indefinite(new IndefiniteIntegralRValue(x, x));
    SymScalar sum(new UnevaluatedSumRValue(k, k, Int(1), Int(10)));
    EXPECT_EQ(Text(MorphedBy(integrals, definite)), L"1/2");
    SymScalar antiderivative = MorphedBy(integrals, indefinite);
    EXPECT_FALSE(antiderivative.ContainsType(RVType::IndefiniteIntegral)) << Text(antiderivative).c_str();
    EXPECT_NEAR(ValueOf(antiderivative), 4.5, 1e-12);
    EXPECT_EQ(Text(MorphedBy(integrals, sum)), L"55");
    // The integrand's sines and cosines are combined before the integration.
    SymScalar trig(new IntegralRValue(Evaluated(Int(2) * sin(x) * cos(x)), x, Int(0), Pi()));
    SymScalar trigOut = MorphedBy(integrals, trig);
    EXPECT_FALSE(trigOut.ContainsType(RVType::Integral)) << Text(trigOut).c_str();
    EXPECT_NEAR(ValueOf(trigOut), 0.0, 1e-12);

    SymScalar other = Evaluated(x + Int(1));
    EXPECT_FALSE(integrals.IsApplicable(other));
    EXPECT_EQ(MorphedBy(integrals, other).Node(), other.Node());
}

TEST(OperatorStrategiesTest, DelayedDerivativeIsPerformed)
{
    SymScalar x = Var(L"x", 3.0);
    SymScalar delayed(new DelayedEvaluationDerivativeRValue(Pow(x, Int(2)), x));
    // Its own evaluation keeps it pending.
    EXPECT_TRUE(Evaluated(delayed).ContainsType(RVType::DelayedEvaluationDerivative));
    DoDerivativeMorpher derivatives;
    SymScalar out = MorphedBy(derivatives, delayed);
    EXPECT_EQ(Text(out), L"(x*2)");
    EXPECT_EQ(MorphedBy(derivatives, x).Node(), x.Node());
}

TEST(OperatorStrategiesTest, SolveTakesTheSolutionNearestTheStoredHint)
{
    SymScalar x = Var(L"x", 0.0);
    SymScalar equation = Equation(Evaluated(Pow(x, Int(2)) - Int(4)), Int(0));
    PerformSolveMorpher solve;
    SymScalar negative(new SolveRValue(equation, x, KRReal(-3.0)), KRReal(0.0));
    SymScalar positive(new SolveRValue(equation, x, KRReal(3.0)), KRReal(0.0));
    EXPECT_EQ(Text(MorphedBy(solve, negative)), EvaluatedText(Int(-2)));
    EXPECT_EQ(Text(MorphedBy(solve, positive)), L"2");
    EXPECT_EQ(MorphedBy(solve, x).Node(), x.Node());
}

TEST(OperatorStrategiesTest, SumsAreExpandedIntoClosedForm)
{
    SymScalar k = Var(L"k");
    SymScalar n = Var(L"n", 4.0);
    SymScalar sum(new UnevaluatedSumRValue(Pow(k + Int(1), Int(2)), k, Int(1), n));
    EvaluateSumsMorpher sums;
    SymScalar out = MorphedBy(sums, sum);
    EXPECT_FALSE(out.ContainsType(RVType::UnevaluatedSum)) << Text(out).c_str();
    EXPECT_NEAR(ValueOf(out), 4.0 + 9.0 + 16.0 + 25.0, 1e-9);
    EXPECT_EQ(MorphedBy(sums, n).Node(), n.Node());
}

TEST(OperatorStrategiesTest, BivariateCollectionKeepsTheValue)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar y = Var(L"y", 5.0);
    BivariatePolynomialMorpher collect(x, y);
    // Only x: a copy.
    SymScalar onlyX = Evaluated(x * x + x);
    EXPECT_EQ(MorphedBy(collect, onlyX).Node(), onlyX.Node());
    // Not an equation: the cleared denominator is divided back.
    SymScalar half = Evaluated(x / Int(2) + y);
    SymScalar collected = MorphedBy(collect, half);
    EXPECT_NEAR(ValueOf(collected), 6.0, 1e-12) << Text(collected).c_str();
    SymScalar product = Evaluated((x + y) * (x - y) / Int(3));
    EXPECT_NEAR(ValueOf(MorphedBy(collect, product)), -7.0, 1e-12);
    // An equation with zero right side may keep the multiple.
    SymScalar equation = MorphedBy(collect, Equation(half, Int(0)));
    ASSERT_TRUE(EqualRValue::From(equation.Node()));
    EXPECT_EQ(Text(equation), L"(x+(y*2))=0");
}

TEST(OperatorStrategiesTest, ExtendedSimplifyCarriesOutDeferredOperations)
{
    SymScalar x = Var(L"x", 3.0);
    SymScalar t = Var(L"t");
    SymScalar input = Sum({x, SymScalar(new IntegralRValue(t, t, Int(0), Int(1))),
                           SymScalar(new DelayedEvaluationDerivativeRValue(Pow(x, Int(2)), x))});
    SymScalar out = MorphedBy(*std::make_unique<ExtendedSimplify>(), input);
    EXPECT_FALSE(out.ContainsType(RVType::Integral)) << Text(out).c_str();
    EXPECT_FALSE(out.ContainsType(RVType::DelayedEvaluationDerivative)) << Text(out).c_str();
    EXPECT_NEAR(ValueOf(out), 3.0 + 0.5 + 6.0, 1e-12);
    // X/2 + Y stays equal to itself through the collection in X and Y.
    SymScalar bigX = Var(L"X", 2.0);
    SymScalar bigY = Var(L"Y", 5.0);
    SymScalar half = MorphedBy(*std::make_unique<ExtendedSimplify>(), Evaluated(bigX / Int(2) + bigY));
    EXPECT_NEAR(ValueOf(half), 6.0, 1e-12) << Text(half).c_str();
}

TEST(OperatorStrategiesTest, FinishSimplificationRunsDeferredSimplificationsAndTrig)
{
    SymScalar x = Var(L"x", 0.4);
    SymScalar in = Evaluated(Pow(sin(x), Int(2)) + Pow(cos(x), Int(2)));
    EXPECT_EQ(Text(MorphedBy(*std::make_unique<FinishSimplification>(), in)), L"1");
}

// A step run outside TryMorph keeps its input when the algebra gives up; a cancel passes.
TEST(OperatorStrategiesTest, ApplyEverywhereKeepsItsInputOnATooLargeExpression)
{
    SymScalar x = Var(L"x", 0.4);
    SymScalar in = Evaluated(sin(x) + x);
    SymScalar t = in;
    ThrowingMorpher throwing;
    EXPECT_NO_THROW(ApplyEverywhere(throwing, t));
    EXPECT_EQ(t.Node(), in.Node());

    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new CancelAtOnce()));
    NullMorpher null;
    EXPECT_THROW(ApplyEverywhere(null, t), AlgebraCancel::Exception);
    ClearAlgebraCancel();
    EXPECT_EQ(Text(t), Text(in));
}

// The collection in X and Y gives up past its largest degree; the pipeline keeps going with
// the expression as it was.
TEST(OperatorStrategiesTest, ExtendedSimplifyKeepsAnExpressionTooLargeToCollect)
{
    SymScalar bigX = Var(L"X", 1.01);
    SymScalar bigY = Var(L"Y", 0.5);
    SymScalar in = Evaluated(Pow(bigX, Int(400)) * bigY + bigX);
    SymScalar throwing;
    BivariatePolynomialMorpher collect(bigX, bigY);
    EXPECT_THROW(collect.Morph(throwing, in), AlgebraException);
    SymScalar out;
    EXPECT_NO_THROW(ExtendedSimplify().Morph(out, in));
    EXPECT_NEAR(ValueOf(out), ValueOf(in), 1e-9);
}

}  // namespace file_OperatorStrategiesTest
