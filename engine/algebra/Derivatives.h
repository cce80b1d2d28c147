#pragma once

// The nodes that stand for derivatives inside expressions: d/dx of an expression, performed
// when it is evaluated; its delayed variant, performed only by the simplifier's derivative
// step, into which a substitution becomes pending; and the evaluate-at node that holds such a
// pending substitution. Their numbers are approximate derivatives from the numeric layer,
// which stands above the algebra and registers itself at start-up.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

// The numeric first derivative of an expression in a variable at a point.
class ApproximateDifferentiator
{
public:
    virtual ~ApproximateDifferentiator() = default;
    // An estimate, or the indeterminate value when none settles.
    virtual KRReal FirstDerivative(const SymScalar& expression, const SymScalar& variable, const KRReal& at) = 0;
};

// Registers the process-wide differentiator (null unregisters); the caller keeps it alive.
// While none is registered the derivative nodes are indeterminate in value.
void RegisterApproximateDifferentiator(ApproximateDifferentiator* differentiator);

class DerivativeRValue : public NodeOf<DerivativeRValue, RVType::Derivative, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    const SymScalar& Expression() const { return First(); }
    const SymScalar& Variable() const { return Second(); }

    // "diff(" expression "," variable ")"; NSpire "d(" ... ")"; elsewhere the engine text.
    void Print(Printer& printer) override;
    // "diff"
    const Spellings& Words() const override;
    // "diff" as a "csymbol": the element "diff" takes a function, not an expression and its
    // variable, so the reader applies the name as typed text does.
    std::wstring MathMLOperator() const override;
    // A node of the same class over the expression's derivative: the order of
    // differentiation is exchanged.
    SymScalar Derivative(const SymScalar& variable) override;
    // The expression differentiated in the variable, evaluated.
    SymScalar EvaluateNode() override;
    RValue* Rebuild(const SymScalar& expression, const SymScalar& variable) override;
    // The approximate derivative of the expression at `at`, the variable's value.
    KRReal ApplyNumeric(const KRReal& expression, const KRReal& at) override;
};

class DelayedEvaluationDerivativeRValue
    : public NodeOf<DelayedEvaluationDerivativeRValue, RVType::DelayedEvaluationDerivative, DerivativeRValue>
{
public:
    using NodeOf::NodeOf;

    // Not entered: the pending form, an evaluate-at node of this and variable = replacement.
    SymScalar Substitute(const SymScalar& variable, const SymScalar& replacement,
                         IntermediateVariables intermediates) override;
    // Stays as it is; the simplifier's derivative step performs it.
    SymScalar EvaluateNode() override;
    RValue* Rebuild(const SymScalar& expression, const SymScalar& variable) override;
};

class EvaluateAtRValue : public NodeOf<EvaluateAtRValue, RVType::EvaluateAt, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    const SymScalar& Expression() const { return First(); }
    // An equation variable = value.
    const SymScalar& Condition() const { return Second(); }

    // expression "|" condition; elsewhere the engine text.
    void Print(Printer& printer) override;
    // The expression's value with the condition's variable set to the condition's value (the
    // expression's own value when the condition is not such an equation).
    KRReal NumericValue() override;
    void Refresh() override;
    KRReal NumericValueAt(const SymScalar& variable, const KRReal& value) override;
    SymScalar Derivative(const SymScalar& variable) override;
    RValue* Rebuild(const SymScalar& expression, const SymScalar& condition) override;
    KRReal ApplyNumeric(const KRReal& expression, const KRReal& condition) override;

private:
    // The variable and the value of the condition; false when it is not variable = value.
    bool Binding(SymScalar& variable, SymScalar& value);
};
