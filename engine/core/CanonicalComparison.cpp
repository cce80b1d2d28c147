#include "engine/core/CanonicalComparison.h"

#include "engine/core/CanonicalComparisonFactory.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/KRList.h"
#include "engine/core/Unfinished.h"

namespace
{
bool IsProduct(RValue* node)
{
    return node->TypeCode() == RVType::Product;
}

bool IsPower(RValue* node)
{
    return node->TypeCode() == RVType::Power;
}

bool IsProductOrPower(RValue* node)
{
    return IsProduct(node) || IsPower(node);
}

// Handles without a node sort before every node and equal one another.
Order CompareNull(RValue* a, RValue* b)
{
    if (!a)
        return b ? Order::Before : Order::Equal;
    return Order::After;
}

bool EqualsCanonically(RValue* a, RValue* b)
{
    CanonicalComparison canonical;
    return canonical.Compare(a, b) == Order::Equal;
}

bool EqualsCanonically(const SymScalar& a, const SymScalar& b)
{
    return EqualsCanonically(a.Node(), b.Node());
}

// The exponent of a power with a positive integer exponent. An exponent beyond the signed
// 32-bit degrees is refused rather than taken for a constant term.
bool PositiveIntegerExponent(RValue* power, std::int32_t& exponent)
{
    if (!IsPower(power))
        return false;
    SymScalar e = power->GetOperand2();
    RVInteger* integer = RVInteger::From(e.Node());
    if (!integer)
        return false;
    const BigInteger& value = integer->Value();
    if (value.HasError() || value.IsNegative() || value.IsZero())
        return false;
    exponent = CheckedDegree(value);
    return true;
}
}

SymScalarComparison* NewCanonicalComparison()
{
    return new CanonicalComparison();
}

// ---------------------------------------------------------------------------------------
// CanonicalComparison

Order CanonicalComparison::Compare(RValue* a, RValue* b)
{
    if (!a || !b)
        return CompareNull(a, b);
    Order r = a->CanonicalCompare(b);
    if (r == Order::Equal)
        return a->CompareOperands(b, *this);
    if (a->IsNumber())
        return r;
    if (IsProduct(b))
        return CompareToFirstOperand(a, b);
    if (IsPower(b))
        return IsProduct(a) ? Reversed(CompareToFirstOperand(b, a)) : CompareToFirstOperand(a, b);
    if (IsProductOrPower(a) && !b->IsNumber())
        return Reversed(CompareToFirstOperand(b, a));
    return r;
}

SymScalarComparison* CanonicalComparison::Clone() const
{
    return new CanonicalComparison();
}

// x against y's first operand; x sorts just before the products and powers it starts.
Order CanonicalComparison::CompareToFirstOperand(RValue* x, RValue* y)
{
    SymScalar first = y->GetOperand1();
    Order verdict = Compare(x, first.Node());
    return verdict != Order::Equal ? verdict : Order::Before;
}

// ---------------------------------------------------------------------------------------
// ReverseCanonicalComparison

Order ReverseCanonicalComparison::Compare(RValue* a, RValue* b)
{
    if (!a || !b)
        return CompareNull(a, b);
    Order r = a->CanonicalCompare(b);
    if (r == Order::Equal)
        return a->CompareOperands(b, *this);
    if (IsProduct(b))
        return ReverseToFirstOperand(a, b);
    if (IsPower(b))
        return IsProduct(a) ? Reversed(ReverseToFirstOperand(b, a)) : ReverseToFirstOperand(a, b);
    if (IsProductOrPower(a) && !b->IsNumber())
        return Reversed(ReverseToFirstOperand(b, a));
    return Reversed(r);
}

SymScalarComparison* ReverseCanonicalComparison::Clone() const
{
    return new ReverseCanonicalComparison();
}

Order ReverseCanonicalComparison::ReverseToFirstOperand(RValue* x, RValue* y)
{
    SymScalar first = y->GetOperand1();
    Order verdict = Compare(x, first.Node());
    return verdict != Order::Equal ? verdict : Order::After;
}

// ---------------------------------------------------------------------------------------
// CollectComparison

CollectComparison::CollectComparison(const SymScalar& x) : x_(x)
{
}

CollectComparison::~CollectComparison() = default;

SymScalarComparison* CollectComparison::Clone() const
{
    return new CollectComparison(x_);
}

Order CollectComparison::Compare(RValue* a, RValue* b)
{
    if (!a || !b)
        return CompareNull(a, b);
    if (IsProduct(a))
    {
        SymScalar last = a->LastFactor();
        if (IsProduct(b))
        {
            SymScalar otherLast = b->LastFactor();
            return Compare(last.Node(), otherLast.Node());
        }
        return Compare(last.Node(), b);
    }
    if (IsProduct(b))
        return Reversed(Compare(b, a));
    if (a->IsPowerOf(x_))
    {
        if (b->IsPowerOf(x_))
        {
            CanonicalComparison canonical;
            return canonical.Compare(a, b);
        }
        return Order::After;
    }
    if (b->IsPowerOf(x_))
        return Reversed(Compare(b, a));
    bool aIsX = EqualsCanonically(a, x_.Node());
    bool bIsX = EqualsCanonically(b, x_.Node());
    if (!aIsX && bIsX)
        return Order::Before;
    if (aIsX && !bIsX)
        return Order::After;
    return Order::Equal;
}

// ---------------------------------------------------------------------------------------
// Decomposers

SymScalar NumberTimesExpressionDecomposer::Split(const SymScalar& operand, SymScalar& rest)
{
    SymScalar keep = operand;
    return keep.Node()->SplitNumericCoefficient(rest);
}

SymScalar NumberTimesExpressionDecomposer::Count(const SymScalar& operand)
{
    return operand.Node()->NumericCoefficient();
}

bool NumberTimesExpressionDecomposer::IsLike(const SymScalar& a, const SymScalar& b)
{
    RValue* first = a.Node();
    RValue* second = b.Node();
    if (IsProduct(first))
    {
        if (auto* product = dynamic_cast<NaryRValue*>(first))
        {
            CanonicalComparison canonical;
            return product->CompareIgnoringNumbers(second, canonical) == Order::Equal;
        }
        return EqualsCanonically(first, second);
    }
    if (IsProduct(second))
        return IsLike(b, a);
    return EqualsCanonically(first, second);
}

SymScalar NumericPowerDecomposer::Split(const SymScalar& operand, SymScalar& rest)
{
    SymScalar keep = operand;
    return keep.Node()->SplitNumericExponent(rest);
}

SymScalar NumericPowerDecomposer::Count(const SymScalar& operand)
{
    return operand.Node()->NumericExponent();
}

bool NumericPowerDecomposer::IsLike(const SymScalar& a, const SymScalar& b)
{
    RValue* f = a.Node();
    RValue* g = b.Node();
    if (IsPower(f))
    {
        if (RVInteger::From(g))
            return false;
        SymScalar fBase = f->GetOperand1();
        SymScalar fExponent = f->GetOperand2();
        if (IsPower(g))
        {
            SymScalar gBase = g->GetOperand1();
            SymScalar gExponent = g->GetOperand2();
            if (fExponent.Node()->IsNumber() && gExponent.Node()->IsNumber() && EqualsCanonically(fBase, gBase))
                return true;
        }
        else if (fExponent.Node()->IsNumber() && EqualsCanonically(fBase.Node(), g))
        {
            return true;
        }
        return EqualsCanonically(f, g);
    }
    if (IsPower(g))
        return IsLike(b, a);
    return EqualsCanonically(f, g);
}

CollectDecomposer::CollectDecomposer(const SymScalar& x) : x_(x), comparison_(x)
{
}

CollectDecomposer::~CollectDecomposer() = default;

SymScalar CollectDecomposer::Split(const SymScalar& operand, SymScalar& rest)
{
    SymScalar keep = operand;
    rest = keep.Node()->LastFactor();
    return keep.Node()->AllButLastOperand();
}

SymScalar CollectDecomposer::Count(const SymScalar& operand)
{
    return operand.Node()->AllButLastOperand();
}

bool CollectDecomposer::IsLike(const SymScalar& a, const SymScalar& b)
{
    if (comparison_.Compare(a.Node(), b.Node()) != Order::Equal)
        return false;
    SymScalar last = a.Node()->LastFactor();
    return EqualsCanonically(last, x_) || last.Node()->IsPowerOf(x_);
}

SymScalar CollectDecomposer::SplitTerm(const SymScalar& term, std::int32_t& exponent)
{
    SymScalar keep = term;
    SymScalar last = keep.Node()->LastFactor();
    if (EqualsCanonically(last, x_))
    {
        exponent = 1;
        return keep.Node()->AllButLastOperand();
    }
    std::int32_t power = 0;
    if (last.Node()->IsPowerOf(x_) && PositiveIntegerExponent(last.Node(), power))
    {
        exponent = power;
        return keep.Node()->AllButLastOperand();
    }
    exponent = 0;
    return keep;
}
