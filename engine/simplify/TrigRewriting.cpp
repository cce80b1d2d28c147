// The trigonometric rewriting functionals, and SymScalar::TanHalfAngleSubstitution, which
// lives here because it needs them.

#include "engine/simplify/TrigRewriting.h"

#include "engine/algebra/Functions.h"
#include "engine/algebra/Power.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/TypeCodes.h"

#include <cstdlib>

namespace
{
SymScalar EvaluatedInTrigRewriting(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->Evaluate() : expression;
}

bool InDegrees(RValue* node)
{
    auto* trig = dynamic_cast<TrigonometricRValue*>(node);
    return trig && trig->InDegrees();
}

// The argument of a one-operand function node.
SymScalar ArgumentOf(RValue* node)
{
    return node->GetOperand1();
}

// The exponent of a power as a small signed integer, when it is one.
bool SmallIntegerExponent(PowerRValue& power, int& n)
{
    RVInteger* integer = RVInteger::From(power.Exponent().Node());
    if (!integer || !integer->FitsInSmallInteger())
        return false;
    n = integer->Value().LowLimbValue();
    return true;
}

// f(x)^2 written with the other function of the pair, in f's mode.
SymScalar SquareByOtherFunction(int typeCode, const SymScalar& x, bool degrees)
{
    SymScalar two(2);
    switch (typeCode)
    {
    case RVType::Sin:
        return SymScalar(1) - pow(cos(x, degrees), two);
    case RVType::Cos:
        return SymScalar(1) - pow(sin(x, degrees), two);
    case RVType::Sinh:
        return SymScalar(-1) + pow(cosh(x), two);
    default:
        return SymScalar(1) + pow(sinh(x), two);
    }
}
} // namespace

void SinSquaredRemovalFunctional::Visit(SymScalar& handle)
{
    PowerRValue* power = PowerRValue::From(handle.Node());
    if (!power)
        return;
    SymScalar base = power->Base();
    int n = 0;
    if (!base.Node() || base.Node()->TypeCode() != typeCode_ || !SmallIntegerExponent(*power, n))
        return;
    int m = std::abs(n);
    int k = m / 2;
    if (k == 0)
        return;
    SymScalar p = SquareByOtherFunction(typeCode_, ArgumentOf(base.Node()), InDegrees(base.Node()));
    if (k > 1)
        p = pow(p, SymScalar(k));
    if (m % 2 == 1)
        p = p * base;
    if (n < 0)
        p = pow(p, SymScalar(-1));
    handle = EvaluatedInTrigRewriting(p);
}

void SpecificAngleTanHalfAngleSubstitutionFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    int type = node->TypeCode();
    if (type != RVType::Sin && type != RVType::Cos && type != RVType::Sinh && type != RVType::Cosh)
        return;
    SymScalar u = ArgumentOf(node);
    if (!u.Contains(angle_, false))
        return;
    bool circular = type == RVType::Sin || type == RVType::Cos;
    SymScalar half = u / SymScalar(2);
    SymScalar tau = circular ? tan(half, InDegrees(node)) : tanh(half);
    SymScalar square = pow(tau, SymScalar(2));
    SymScalar one(1);
    SymScalar replacement;
    switch (type)
    {
    case RVType::Sin:
        replacement = SymScalar(2) * tau / (one + square);
        break;
    case RVType::Cos:
        replacement = (one - square) / (one + square);
        break;
    case RVType::Sinh:
        replacement = SymScalar(2) * tau / (one - square);
        break;
    default:
        replacement = (one + square) / (one - square);
        break;
    }
    handle = EvaluatedInTrigRewriting(replacement);
}

void RecursiveTrigCombineFunctional::Visit(SymScalar& handle)
{
    SymScalar expanded = handle.Node()->Expand();
    handle = expanded.Node() ? expanded.Node()->TrigCombine() : expanded;
}

void RecursiveExpCombineFunctional::Visit(SymScalar& handle)
{
    SymScalar expanded = handle.Node()->Expand();
    handle = expanded.Node() ? expanded.Node()->ExpCombine() : expanded;
}

SymScalar SymScalar::TanHalfAngleSubstitution(const SymScalar& angle) const
{
    SymScalar copy = *this;
    if (!copy.Node())
        return copy;
    // The walk replaces operands in place: it works on a private copy of the graph.
    copy.MakeUnique();
    SpecificAngleTanHalfAngleSubstitutionFunctional substitute(angle);
    substitute.Apply(copy);
    return EvaluatedInTrigRewriting(copy);
}
