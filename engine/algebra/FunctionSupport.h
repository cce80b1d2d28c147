#pragma once

// Small steps the function nodes share: evaluating a handle, its node's local simplification,
// its derivative, and which printer a node is printed by.

#include "engine/core/Printer.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"

namespace function_support
{
// The whole expression evaluated; an empty handle stays empty.
inline SymScalar Evaluated(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->Evaluate() : expression;
}

// Only the top node simplified: its operands are taken as evaluated already.
inline SymScalar NodeEvaluated(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->EvaluateNode() : expression;
}

inline SymScalar DerivativeOf(const SymScalar& operand, const SymScalar& variable)
{
    return operand.Node() ? operand.Node()->Derivative(variable) : SymScalar(0);
}

// A code printer reports C as its target, so it is asked for first.
inline CodePrinter* AsCodePrinter(Printer& printer)
{
    return dynamic_cast<CodePrinter*>(&printer);
}

inline bool IsZeroScalar(const SymScalar& x)
{
    return x.Node() && x.Node()->IsZero();
}

inline bool IsOneScalar(const SymScalar& x)
{
    return x.Node() && x.Node()->IsOne();
}

inline bool KnownNegative(const SymScalar& x)
{
    return x.Node() && x.Node()->IsKnownNegative();
}

inline bool KnownNonNegative(const SymScalar& x)
{
    return x.Node() && x.Node()->IsKnownNonNegative();
}

inline bool LeadingSignNegative(const SymScalar& x)
{
    return x.Node() && x.Node()->LeadingSign() < 0;
}
} // namespace function_support
