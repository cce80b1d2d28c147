#pragma once

// An expression in one variable as a numeric function: its value at t is the expression's
// value with the variable set to t, each evaluation a probe that puts the figure's own values
// back afterwards.

#include "engine/core/SymScalar.h"
#include "engine/numeric/KRFunction.h"

class SymScalarFunction : public KRFunction
{
public:
    // Keeps a copy of the expression in which the nodes that depend on the variable are the
    // function's own, so that probing it does not disturb the figure's shared nodes.
    SymScalarFunction(const SymScalar& expression, const SymScalar& variable);

    const SymScalar& Expression() const { return expression_; }
    const SymScalar& Variable() const { return variable_; }

    KRReal Evaluate(const KRReal& x) override;
    std::unique_ptr<KRFunction> Clone() const override;

private:
    SymScalar expression_;
    SymScalar variable_;
};

// Registers the approximate differentiation that the derivative nodes use (StartEngine).
void RegisterNumericDerivatives();
