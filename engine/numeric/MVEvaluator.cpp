#include "engine/numeric/MVEvaluator.h"

#include "engine/core/KRList.h"
#include "engine/core/RValue.h"

#include <algorithm>

SymScalarMVEvaluator::SymScalarMVEvaluator(const SymScalarList& functions, const SymScalarList& variables)
{
    const int n = std::min(functions.Count(), variables.Count());
    functionCount_ = n;
    variableCount_ = n;
    jacobianSize_ = n * n;
    for (const SymScalar& variable : variables)
    {
        if (static_cast<int>(variables_.size()) == n)
            break;
        variables_.push_back(variable);
    }
    for (const SymScalar& function : functions)
    {
        if (static_cast<int>(functions_.size()) == n)
            break;
        functions_.push_back(function);
    }
    jacobian_.reserve(static_cast<std::size_t>(jacobianSize_));
    for (int i = 0; i < n; ++i)
    {
        for (int j = 0; j < n; ++j)
        {
            SymScalar derivative = functions_[i].Derivative(variables_[j]);
            RValue* node = derivative.Node();
            jacobian_.push_back(node ? node->Evaluate() : derivative);
        }
    }
}

void SymScalarMVEvaluator::Evaluate(const KRReal* x, KRReal* F, KRReal* J)
{
    // One fresh stamp for the whole point: every cached value computed before it is stale.
    for (int j = 0; j < variableCount_; ++j)
    {
        if (RValue* node = variables_[j].Node())
            node->SetValue(x[j]);
    }
    AdvanceEvaluationCounter();
    auto valueOf = [](const SymScalar& expression) {
        RValue* node = expression.Node();
        if (!node)
            return KRReal(0);
        node->RefreshIfStale();
        return node->CachedValue();
    };
    for (int i = 0; i < functionCount_; ++i)
        F[i] = valueOf(functions_[i]);
    for (int k = 0; k < jacobianSize_; ++k)
        J[k] = valueOf(jacobian_[k]);
}
