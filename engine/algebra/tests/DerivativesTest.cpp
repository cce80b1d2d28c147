// Derivative nodes, delayed derivatives and evaluate-at nodes.

#include "engine/algebra/Derivatives.h"
#include "engine/algebra/Relations.h"

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymScalar.h"
#include "engine/core/VariableReplacements.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

namespace file_DerivativesTest {

using namespace algebra_building;

namespace
{
SymScalar Diff(const SymScalar& f, const SymScalar& x)
{
    return SymScalar(new DerivativeRValue(f, x));
}

SymScalar Delayed(const SymScalar& f, const SymScalar& x)
{
    return SymScalar(new DelayedEvaluationDerivativeRValue(f, x));
}
} // namespace

TEST(DerivativesTest, DiffPrintsAndEvaluatesToTheDerivative)
{
    SymScalar x = Var(L"x", 3.0);
    SymScalar node = Diff(Pow(x, Int(2)), x);
    EXPECT_EQ(Text(node), L"diff((x)^(2),x)");
    SymScalar square = Pow(x, Int(2));
    EXPECT_EQ(node.Node()->AsNSpire(0), L"d(" + square.AsNSpire() + L",x)");
    EXPECT_EQ(node.Node()->AsMaple(0), L"diff((x)^(2),x)");
    EXPECT_EQ(node.Node()->MathMLName(), L"diff");
    SymScalar evaluated = node.Node()->Evaluate();
    EXPECT_EQ(Text(evaluated), Text(Evaluated(Product({Int(2), x}))));
    EXPECT_NEAR(node.CachedValue().value, 6.0, 1e-5);
}

TEST(DerivativesTest, DifferentiatingADerivativeExchangesTheOrder)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar y = Var(L"y", 2.0);
    SymScalar f = Product({x, y, y});
    SymScalar outer = Diff(f, x);
    outer.Node()->MarkDependence(y);
    SymScalar derivative = outer.Node()->Derivative(y);
    DerivativeRValue* node = DerivativeRValue::From(derivative.Node());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Variable().Node(), x.Node());
    EXPECT_EQ(EvaluatedText(node->Expression()), EvaluatedText(f.Derivative(y)));

    SymScalar delayed = Delayed(f, x).Derivative(y);
    EXPECT_NE(DelayedEvaluationDerivativeRValue::From(delayed.Node()), nullptr);
}

TEST(DerivativesTest, MarksLeftFromAnotherVariableDoNotLeak)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar y = Var(L"y", 2.0);
    SymScalar f = Product({x, Pow(y, Int(2))});
    f.Derivative(x);
    SymScalar inY = Diff(f, y).Node()->Evaluate();
    EXPECT_EQ(Text(inY), Text(Evaluated(f.Derivative(y))));
}

TEST(DerivativesTest, DelayedDerivativesStayAndTurnSubstitutionsPending)
{
    SymScalar x = Var(L"x", 3.0);
    SymScalar f = Pow(x, Int(2));
    SymScalar delayed = Delayed(f, x);
    EXPECT_EQ(delayed.Node()->Evaluate().Node()->TypeCode(), RVType::DelayedEvaluationDerivative);

    SymScalar pending = delayed.Substitute(x, Int(2), IntermediateVariables::Keep);
    EvaluateAtRValue* at = EvaluateAtRValue::From(pending.Node());
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(Text(pending), L"diff((x)^(2),x)|x=2");
    EXPECT_EQ(at->Expression().Node(), delayed.Node());
}

// The value used to be the derivative at the variable's current value (6), not at 2.
TEST(DerivativesTest, AnEvaluateAtNodeIsWorthTheExpressionAtTheSubstitutedValue)
{
    SymScalar x = Var(L"x", 3.0);
    SymScalar pending = Delayed(Pow(x, Int(2)), x).Substitute(x, Int(2), IntermediateVariables::Keep);
    EXPECT_NEAR(pending.CachedValue().value, 4.0, 1e-5);
    AdvanceEvaluationCounter();
    pending.Node()->RefreshIfStale();
    EXPECT_NEAR(pending.Node()->CachedValue().value, 4.0, 1e-5);
    // The probe leaves nothing behind that this pass would take for x's own value.
    x.Node()->RefreshIfStale();
    EXPECT_EQ(x.Node()->CachedValue(), KRReal(3.0));

    SymScalar y = Var(L"y", 0.0);
    SymScalar shifted(new EvaluateAtRValue(x * y, SymScalar(new EqualRValue(x, y + Int(1), false, true))));
    EXPECT_NEAR(shifted.Node()->NumericValueAt(y, KRReal(2.0)).value, 6.0, 1e-12);

    SymScalar notABinding(new EvaluateAtRValue(x, Int(1)));
    EXPECT_EQ(notABinding.CachedValue(), KRReal(3.0));
}

TEST(DerivativesTest, NumericDerivativesFollowRefresh)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar node = Diff(Product({x, x, x}), x);
    EXPECT_NEAR(node.CachedValue().value, 3.0, 1e-4);
    x.SetValue(KRReal(2.0));
    AdvanceEvaluationCounter();
    node.Node()->RefreshIfStale();
    EXPECT_NEAR(node.Node()->CachedValue().value, 12.0, 1e-4);

    SymScalar kink = Diff(Pow(x, Int(-1)), x);
    x.SetValue(KRReal(0.0));
    AdvanceEvaluationCounter();
    kink.Node()->RefreshIfStale();
    EXPECT_TRUE(kink.Node()->CachedValue().IsIndeterminate());
}

TEST(DerivativesTest, TheNodesSurviveTheObjectGraph)
{
    SymScalar x = Var(L"x", 1.0);
    SymScalar pending = Delayed(Pow(x, Int(2)), x).Substitute(x, Int(2), IntermediateVariables::Keep);
    ASSERT_TRUE(pending.DeepCopy());
    EXPECT_EQ(Text(pending), L"diff((x)^(2),x)|x=2");
    EXPECT_NE(DelayedEvaluationDerivativeRValue::From(pending.Node()->GetOperand1().Node()), nullptr);
}

TEST(DerivativesTest, ADelayedDerivativeTakesOneBindingPerReplacementOfASet)
{
    SymScalar x = Var(L"x", 3.0);
    SymScalar y = Var(L"y", 1.0);
    SymScalar delayed = Delayed(Product({Pow(x, Int(2)), y}), x);
    VariableReplacements set;
    set.Add(x, Int(2));
    set.Add(y, Int(5));
    SymScalar pending = Substituted(Sum({delayed, y}), set, IntermediateVariables::Keep);
    EXPECT_EQ(Text(pending), L"(diff(((x)^(2)*y),x)|x=2|y=5+5)");
    // The bindings hold as single substitutions one after another would give them.
    SymScalar oneByOne = Sum({delayed, y})
                             .Substitute(x, Int(2), IntermediateVariables::Keep)
                             .Substitute(y, Int(5), IntermediateVariables::Keep);
    EXPECT_NEAR(pending.Node()->NumericValue().value, oneByOne.Node()->NumericValue().value, 1e-9);
}

}  // namespace file_DerivativesTest
