#pragma once

// n functions of n variables whose values and Jacobian can be asked for at a point: what the
// Newton iteration solves. The symbolic implementation forms its derivatives once and then
// only evaluates.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"

#include <vector>

class SymScalarList;

class MVEvaluator
{
public:
    virtual ~MVEvaluator() = default;

    // F (n values) and the row-major Jacobian J (n·n values) at the point x (n values).
    virtual void Evaluate(const KRReal* x, KRReal* F, KRReal* J) = 0;
    // The number of variables.
    virtual int Dimension() const = 0;
    // The number of functions; equal to Dimension.
    virtual int EquationCount() const = 0;
};

// Evaluation writes the point into the variable nodes themselves (they hold the last point
// afterwards), so an evaluator and every expression sharing its variables belong to one
// thread.
class SymScalarMVEvaluator : public MVEvaluator
{
public:
    // n is the shorter list's length; extra functions or variables are ignored.
    SymScalarMVEvaluator(const SymScalarList& functions, const SymScalarList& variables);

    void Evaluate(const KRReal* x, KRReal* F, KRReal* J) override;
    int Dimension() const override { return variableCount_; }
    int EquationCount() const override { return functionCount_; }

    // Entry i·n + j: the evaluated derivative of function i with respect to variable j.
    const SymScalar& JacobianEntry(int i, int j) const { return jacobian_[i * variableCount_ + j]; }

private:
    int functionCount_ = 0;
    int variableCount_ = 0;
    int jacobianSize_ = 0;
    std::vector<SymScalar> variables_;
    std::vector<SymScalar> functions_;
    std::vector<SymScalar> jacobian_;
};
