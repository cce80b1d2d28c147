// An expression as a numeric function, and its approximate derivative.

#include "engine/numeric/SymScalarFunction.h"

#include "engine/core/Builders.h"
#include "engine/core/RValue.h"

#include <gtest/gtest.h>

namespace file_SymScalarFunctionTest {

TEST(SymScalarFunctionTest, EvaluatesTheExpressionAtTheArgumentAndPutsTheValueBack)
{
    SymScalar x(L"x", KRReal(3.0), false);
    SymScalar y(L"y", KRReal(2.0), false);
    SymScalar f = x * x + y;
    SymScalarFunction function(f, x);
    EXPECT_EQ(function.Evaluate(KRReal(4.0)), KRReal(18.0));
    std::unique_ptr<KRFunction> copy = function.Clone();
    EXPECT_EQ(copy->Evaluate(KRReal(1.0)), KRReal(3.0));

    AdvanceEvaluationCounter();
    f.Node()->RefreshIfStale();
    EXPECT_EQ(f.Node()->CachedValue(), KRReal(11.0));

    KRApproximateDerivative derivative(function, 1);
    EXPECT_NEAR(derivative.Evaluate(KRReal(1.5)).value, 3.0, 1e-5);
}

TEST(SymScalarFunctionTest, ANonVariableGivesTheValueAtNoPoint)
{
    SymScalar x(L"x", KRReal(3.0), false);
    SymScalarFunction function(x * x, SymScalar(2));
    EXPECT_EQ(function.Evaluate(KRReal(4.0)), KRReal(0.0));
}

}  // namespace file_SymScalarFunctionTest
