#include "engine/numeric/SymScalarFunction.h"

#include "engine/algebra/Derivatives.h"

SymScalarFunction::SymScalarFunction(const SymScalar& expression, const SymScalar& variable)
    : expression_(expression.Substitute(variable, variable, IntermediateVariables::Rewrite)), variable_(variable)
{
}

KRReal SymScalarFunction::Evaluate(const KRReal& x)
{
    return expression_.ValueAt(variable_, x);
}

std::unique_ptr<KRFunction> SymScalarFunction::Clone() const
{
    return std::make_unique<SymScalarFunction>(expression_, variable_);
}

namespace
{
class ChordLimitDifferentiator : public ApproximateDifferentiator
{
public:
    KRReal FirstDerivative(const SymScalar& expression, const SymScalar& variable, const KRReal& at) override
    {
        SymScalarFunction function(expression, variable);
        KRApproximateDerivative derivative(function, 1);
        return derivative.Evaluate(at);
    }
};
} // namespace

void RegisterNumericDerivatives()
{
    static ChordLimitDifferentiator differentiator;
    RegisterApproximateDifferentiator(&differentiator);
}
