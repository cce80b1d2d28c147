#include "engine/algebra/CanonicalComparison.h"

#include "engine/algebra/CanonicalComparisonFactory.h"
#include "engine/algebra/NumericLeaves.h"
#include "engine/algebra/RValue.h"
#include "engine/algebra/RValueFamilies.h"
#include "engine/algebra/TypeCodes.h"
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
int CompareNull(RValue* a, RValue* b)
{
    if (!a)
        return b ? 2 : 0;
    return 1;
}

bool EqualsCanonically(RValue* a, RValue* b)
{
    CanonicalComparison canonical;
    return canonical.Compare(a, b) == 0;
}

bool EqualsCanonically(const SymScalar& a, const SymScalar& b)
{
    return EqualsCanonically(a.Node(), b.Node());
}

// Counts are numbers when sums and products collect; collecting around an expression
// adds coefficients that are expressions, which needs the sum builder.
SymScalar AddCounts(const SymScalar& a, const SymScalar& b)
{
    if (a.Node() && b.Node() && a.Node()->IsNumber() && b.Node()->IsNumber())
        return static_cast<RVNumeric*>(a.Node())->Add(b);
    Unfinished("the sum builder (adding the coefficients of collected terms)");
}

// The exponent of a power with an integer exponent that fits one 16-bit limb.
bool SmallPositiveExponent(RValue* power, std::int32_t& exponent)
{
    if (!IsPower(power))
        return false;
    SymScalar e = power->GetOperand2();
    if (!e.Node() || e.Node()->TypeCode() != RVType::Integer)
        return false;
    const BigInteger& value = static_cast<RVInteger*>(e.Node())->Value();
    if (value.HasError() || value.IsNegative() || value.IsZero())
        return false;
    if (value.Compare(BigInteger(std::int32_t{65536})) != 2)
        return false;
    exponent = static_cast<std::uint16_t>(value.LowLimbValue());
    return true;
}
}

SymScalarComparison* NewCanonicalComparison()
{
    return new CanonicalComparison();
}

// ---------------------------------------------------------------------------------------
// CanonicalComparison

int CanonicalComparison::Compare(RValue* a, RValue* b)
{
    if (!a || !b)
        return CompareNull(a, b);
    int r = a->CanonicalCompare(b);
    if (r == 0)
        return a->CompareOperands(b, *this);
    if (a->IsNumber())
        return r;
    if (IsProduct(b))
        return CompareToFirstOperand(a, b);
    if (IsPower(b))
        return IsProduct(a) ? 3 - CompareToFirstOperand(b, a) : CompareToFirstOperand(a, b);
    if (IsProductOrPower(a) && !b->IsNumber())
        return 3 - CompareToFirstOperand(b, a);
    return r;
}

SymScalarComparison* CanonicalComparison::Clone() const
{
    return new CanonicalComparison();
}

// x against y's first operand; x sorts just before the products and powers it starts.
int CanonicalComparison::CompareToFirstOperand(RValue* x, RValue* y)
{
    SymScalar first = y->GetOperand1();
    int verdict = Compare(x, first.Node());
    return verdict != 0 ? verdict : 2;
}

// ---------------------------------------------------------------------------------------
// ReverseCanonicalComparison

int ReverseCanonicalComparison::Compare(RValue* a, RValue* b)
{
    if (!a || !b)
        return CompareNull(a, b);
    int r = a->CanonicalCompare(b);
    if (r == 0)
        return a->CompareOperands(b, *this);
    if (IsProduct(b))
        return ReverseToFirstOperand(a, b);
    if (IsPower(b))
        return IsProduct(a) ? 3 - ReverseToFirstOperand(b, a) : ReverseToFirstOperand(a, b);
    if (IsProductOrPower(a) && !b->IsNumber())
        return 3 - ReverseToFirstOperand(b, a);
    return 3 - r;
}

SymScalarComparison* ReverseCanonicalComparison::Clone() const
{
    return new ReverseCanonicalComparison();
}

int ReverseCanonicalComparison::ReverseToFirstOperand(RValue* x, RValue* y)
{
    SymScalar first = y->GetOperand1();
    int verdict = Compare(x, first.Node());
    return verdict != 0 ? verdict : 1;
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

int CollectComparison::Compare(RValue* a, RValue* b)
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
    {
        int verdict = Compare(b, a);
        return verdict != 0 ? 3 - verdict : 0;
    }
    if (a->IsPowerOf(x_))
    {
        if (b->IsPowerOf(x_))
        {
            CanonicalComparison canonical;
            return canonical.Compare(a, b);
        }
        return 1;
    }
    if (b->IsPowerOf(x_))
    {
        int verdict = Compare(b, a);
        return verdict != 0 ? 3 - verdict : 0;
    }
    bool aIsX = EqualsCanonically(a, x_.Node());
    bool bIsX = EqualsCanonically(b, x_.Node());
    if (!aIsX && bIsX)
        return 2;
    if (aIsX && !bIsX)
        return 1;
    return 0;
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
            return product->CompareIgnoringNumbers(second, canonical) == 0;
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
        if (g->TypeCode() == RVType::Integer)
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
    if (comparison_.Compare(a.Node(), b.Node()) != 0)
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
    if (last.Node()->IsPowerOf(x_) && SmallPositiveExponent(last.Node(), power))
    {
        exponent = power;
        return keep.Node()->AllButLastOperand();
    }
    exponent = 0;
    return keep;
}

// ---------------------------------------------------------------------------------------
// Members of the n-ary family and of the scalar list that use the canonical order

SymScalar NaryRValue::CollectAdjacent(TermDecomposer& decomposer, bool& changed)
{
    changed = false;
    if (operands_.IsEmpty())
        return SymScalar(0);

    SymScalarList collected;
    bool runOpen = false;
    SymScalar count;
    SymScalar rest;
    auto closeRun = [&]() {
        SymScalar repeated = Repeated(count, rest);
        SymScalar merged = repeated.Node() ? repeated.Node()->Evaluate() : repeated;
        changed = true;
        if (!merged.IsZero())
            collected.Append(merged);
        runOpen = false;
    };

    KRListIterator walk(operands_);
    SymScalar current = SymScalarList::Element(walk.First());
    for (void* data = walk.Next(); data; data = walk.Next())
    {
        SymScalar next = SymScalarList::Element(data);
        if (decomposer.IsLike(current, next))
        {
            if (!runOpen)
            {
                count = decomposer.Split(current, rest);
                runOpen = true;
            }
            count = AddCounts(count, decomposer.Count(next));
        }
        else if (runOpen)
        {
            closeRun();
        }
        else
        {
            collected.Append(current);
        }
        current = next;
    }
    if (runOpen)
        closeRun();
    else
        collected.Append(current);

    if (collected.IsEmpty())
        return SymScalar(0);
    if (collected.Count() == 1)
        return SymScalarList::Element(collected.Front());
    return SymScalar(Rebuild(collected));
}

int NaryRValue::CompareIgnoringNumbers(RValue* other, SymScalarComparison& comparison)
{
    auto* sameKind = other->TypeCode() == TypeCode() ? dynamic_cast<NaryRValue*>(other) : nullptr;
    if (sameKind)
    {
        const SymScalarList& theirs = sameKind->Operands();
        IgnoreNumbersListIterator mine(operands_);
        IgnoreNumbersListIterator others(theirs);
        SymScalar* a = mine.First();
        SymScalar* b = others.First();
        for (; a; a = mine.Next(), b = others.Next())
        {
            if (!b)
                return 1;
            int verdict = a->Compare(*b, comparison);
            if (verdict != 0)
                return verdict;
        }
        return b ? 2 : 0;
    }
    if (OperandCount() == 2)
    {
        SymScalar second = GetOperand2();
        if (second.Node() && second.Node()->IsNumber())
        {
            SymScalar first = GetOperand1();
            return comparison.Compare(first.Node(), other);
        }
    }
    return comparison.Compare(this, other);
}

SymScalarList SymScalarList::WithoutEqual(const SymScalar& x) const
{
    SymScalarList kept;
    KRListIterator walk(*this);
    for (void* data = walk.First(); data; data = walk.Next())
    {
        const SymScalar& element = Element(data);
        if (!EqualsCanonically(element, x))
            kept.Append(element);
    }
    return kept;
}
