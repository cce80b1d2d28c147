#include "engine/core/CanonicalComparison.h"

#include "engine/core/CachedCast.h"
#include "engine/core/CanonicalComparisonFactory.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/KRList.h"
#include "engine/core/Unfinished.h"
#include "engine/core/Variables.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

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

bool IsProductOrPowerInCanonicalComparison(RValue* node)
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

bool EqualsCanonicallyInCanonicalComparison(RValue* a, RValue* b)
{
    CanonicalComparison canonical;
    return canonical.Compare(a, b) == Order::Equal;
}

bool EqualsCanonicallyInCanonicalComparison(const SymScalar& a, const SymScalar& b)
{
    return EqualsCanonicallyInCanonicalComparison(a.Node(), b.Node());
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
    if (IsProductOrPowerInCanonicalComparison(a) && !b->IsNumber())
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
    // Read in place where the node holds its operand (sorting asks this at every step).
    const SymScalar* held = y->GetOperandRef1();
    const SymScalar first = held ? SymScalar(static_cast<RValue*>(nullptr)) : y->GetOperand1();
    Order verdict = Compare(x, held ? held->Node() : first.Node());
    return verdict != Order::Equal ? verdict : Order::Before;
}

// ---------------------------------------------------------------------------------------
// The keyed canonical sort
//
// Why the keys give the full comparison's verdicts. Let lead(t) be t for a variable, the
// lead of the first factor for a product and of the base for a power. For terms whose leads
// are variables u != v (by name), Compare(a, b) = Compare(u, v), by induction on the depth:
// two variables order by name; a variable against a product or power is compared with its
// first operand (Compare above, CompareToFirstOperand), and that verdict is not Equal; two
// products compare their operand lists from the first factor on, two powers their operands
// from the base on, and a product against a power its own first factor against the power.
// The type codes of a variable, a product and a power differ, so no step stops at the node
// codes. With the same lead: x against x is Equal (names alike, a variable has no operands),
// x sorts just before c*x (CompareToFirstOperand), and c*x against d*x compares the integers.
// Powers of the lead with an integer exponent e, alone (x^e) or times an integer (x^e*c):
// x^e against x is After whatever e (a power against a plain node compares its base, then
// sorts after it), so x and every c*x come before every power (c*x against x^e asks x^e
// against x, reversed); x^e against x^f compares the base, then the exponents; x^e sorts
// just before x^e*d and against x^f*d by e against f; x^e*c against x^f*d compares the
// factor lists, x^e against x^f first and then c against d.

namespace
{
// Deeper terms are left to the full comparison, which bounds its own nesting.
constexpr int kMaxLeadDepth = 64;
// From this many terms on the list's own sort is a node quicksort when two terms compare
// equal; below it, a stable sort.
constexpr int kMinMergedCount = 150;
enum class TermShape : int
{
    // The lead variable itself.
    Variable = 0,
    // A product of the lead variable and an integer, in that order.
    VariableTimesInteger = 1,
    // The lead variable to an integer power.
    Power = 2,
    // That power times an integer, in that order.
    PowerTimesInteger = 3,
    // Anything else with a variable lead: the keys order it only against other leads.
    Other = 4,
};

struct KeyedTerm
{
    void* data = nullptr;  // the list's element, a heap SymScalar
    RValue* lead = nullptr;  // null: no variable lead, always compared in full
    const BigInteger* coefficient = nullptr;
    // The coefficient as a machine integer when it is one below 2^15 in size, as most are.
    std::int32_t smallCoefficient = 0;
    bool coefficientIsSmall = false;
    // The exponent of the two power shapes.
    std::int32_t exponent = 0;
    int rank = -1;
    TermShape shape = TermShape::Other;
    // The term's factors in the comparison's table of factors, when it is a monomial.
    std::int32_t factorsAt = 0;
    std::int32_t factorCount = 0;
};

// One factor of a monomial term (a variable, a variable to an integer power, or a product of
// such factors and integers below 2^15 in size, in any order). Two monomials compare as their
// factor lists do, from the first factor on, the shorter first on equal prefixes (a plain
// variable or power is a list of one, which sorts just before the products it starts); two
// factors compare as the full comparison has them: integers before the rest, among
// themselves by value; variables by name (their rank), a variable just before its powers,
// powers of one name by exponent.
struct FactorKey
{
    enum Kind : std::int32_t
    {
        Integer = 0,
        Variable = 1,
        Power = 2,
    };
    Kind kind = Integer;
    RValue* variable = nullptr;
    std::int32_t rank = -1;
    // The integer, or the power's exponent.
    std::int32_t value = 0;
};

constexpr int kMaxMonomialFactors = 8;

// A product is a list of factors and a power a base and an exponent, whatever their class
// (each code stands for one family); the first operand is the first factor or the base.
RValue* FirstOperandNode(RValue* node)
{
    const int code = node->TypeCode();
    if (code != RVType::Product && code != RVType::Power)
        return nullptr;
    SymScalar* first = node->GetOperandRef1();
    return first ? first->Node() : nullptr;
}

RValue* LeadVariable(RValue* node)
{
    for (int depth = 0; node && depth < kMaxLeadDepth; ++depth)
    {
        if (node->TypeCode() == RVType::Variable)
            return RVVariable::From(node);
        node = FirstOperandNode(node);
    }
    return nullptr;
}

// The integer when it is one below 2^15 in size; a negative zero orders before zero in the
// integers' comparison, so it keeps the full road.
bool SmallIntegerOf(RValue* node, std::int32_t& value)
{
    RVInteger* integer = RVInteger::From(node);
    if (!integer)
        return false;
    const BigInteger& big = integer->Value();
    if (big.HasError() || !big.FitsInSmallInteger() || (big.IsNegative() && big.IsZero()))
        return false;
    value = big.LowLimbValue();
    return true;
}

// The exponent of a power of the lead variable to such an integer.
bool LeadPowerExponent(RValue* node, RValue* lead, std::int32_t& exponent)
{
    if (node->TypeCode() != RVType::Power || node->OperandCount() != 2)
        return false;
    SymScalar* base = node->GetOperandRef1();
    SymScalar* power = node->GetOperandRef2();
    return base && power && base->Node() == lead && SmallIntegerOf(power->Node(), exponent);
}

bool AppendFactor(RValue* node, std::vector<FactorKey>& factors)
{
    FactorKey factor;
    if (node->TypeCode() == RVType::Variable)
    {
        factor.kind = FactorKey::Variable;
        factor.variable = node;
    }
    else if (node->TypeCode() == RVType::Power)
    {
        if (node->OperandCount() != 2)
            return false;
        SymScalar* base = node->GetOperandRef1();
        SymScalar* power = node->GetOperandRef2();
        if (!base || !power || !base->Node() || base->Node()->TypeCode() != RVType::Variable || !power->Node() ||
            !SmallIntegerOf(power->Node(), factor.value))
            return false;
        factor.kind = FactorKey::Power;
        factor.variable = base->Node();
    }
    else if (!SmallIntegerOf(node, factor.value))
    {
        return false;
    }
    factors.push_back(factor);
    return true;
}

// The factors of a term with a variable lead, when it is a monomial.
void SetFactors(KeyedTerm& term, RValue* node, std::vector<FactorKey>& factors)
{
    const std::size_t at = factors.size();
    bool monomial = true;
    if (node->TypeCode() == RVType::Product)
    {
        const SymScalarList& operands = static_cast<NaryRValue*>(node)->Operands();
        monomial = operands.Count() >= 2 && operands.Count() <= kMaxMonomialFactors;
        for (const SymScalar& operand : operands)
        {
            if (!monomial)
                break;
            monomial = operand.Node() && AppendFactor(operand.Node(), factors);
        }
    }
    else
    {
        monomial = AppendFactor(node, factors) && factors[at].kind != FactorKey::Integer;
    }
    if (!monomial)
    {
        factors.resize(at);
        return;
    }
    term.factorsAt = static_cast<std::int32_t>(at);
    term.factorCount = static_cast<std::int32_t>(factors.size() - at);
}

Order CompareFactor(const FactorKey& a, const FactorKey& b)
{
    if (a.kind == FactorKey::Integer || b.kind == FactorKey::Integer)
    {
        if (a.kind != b.kind)
            return a.kind == FactorKey::Integer ? Order::Before : Order::After;
        return a.value == b.value ? Order::Equal : (a.value < b.value ? Order::Before : Order::After);
    }
    if (a.rank != b.rank)
        return a.rank < b.rank ? Order::Before : Order::After;
    if (a.kind != b.kind)
        return a.kind == FactorKey::Variable ? Order::Before : Order::After;
    if (a.kind == FactorKey::Power && a.value != b.value)
        return a.value < b.value ? Order::Before : Order::After;
    return Order::Equal;
}

Order CompareFactors(const KeyedTerm& x, const KeyedTerm& y, const std::vector<FactorKey>& factors)
{
    const std::int32_t common = std::min(x.factorCount, y.factorCount);
    for (std::int32_t k = 0; k < common; ++k)
        if (const Order order = CompareFactor(factors[static_cast<std::size_t>(x.factorsAt + k)],
                                              factors[static_cast<std::size_t>(y.factorsAt + k)]);
            order != Order::Equal)
            return order;
    if (x.factorCount == y.factorCount)
        return Order::Equal;
    return x.factorCount < y.factorCount ? Order::Before : Order::After;
}

void SetShape(KeyedTerm& term, RValue* node)
{
    if (node == term.lead)
    {
        term.shape = TermShape::Variable;
        return;
    }
    if (LeadPowerExponent(node, term.lead, term.exponent))
    {
        term.shape = TermShape::Power;
        return;
    }
    if (node->TypeCode() != RVType::Product || node->OperandCount() != 2)
        return;
    SymScalar* first = node->GetOperandRef1();
    SymScalar* last = node->GetLastOperandRef();
    if (!first || !last || !first->Node())
        return;
    TermShape shape = TermShape::VariableTimesInteger;
    if (first->Node() != term.lead)
    {
        if (!LeadPowerExponent(first->Node(), term.lead, term.exponent))
            return;
        shape = TermShape::PowerTimesInteger;
    }
    if (RVInteger* integer = RVInteger::From(last->Node()))
    {
        term.shape = shape;
        const BigInteger& value = integer->Value();
        term.coefficient = &value;
        // A negative zero orders before zero in the integers' comparison; it keeps that road.
        if (!value.HasError() && value.FitsInSmallInteger() && !(value.IsNegative() && value.IsZero()))
        {
            term.smallCoefficient = value.LowLimbValue();
            term.coefficientIsSmall = true;
        }
    }
}

// Ranks the distinct nodes of the list by the full comparison, nodes with equal names sharing
// a rank: ranks[k] is the rank of nodes[k], -1 for a null one. True when no two distinct
// nodes share a rank.
bool RankNodes(const std::vector<RValue*>& nodes, std::vector<int>& ranks, CanonicalComparison& canonical)
{
    // Each node is numbered by its distinct address through an open-addressed table of
    // pointers: a sum repeats few variables many times.
    std::size_t capacity = 16;
    while (capacity < 2 * nodes.size())
        capacity *= 2;
    std::vector<std::int32_t> slots(capacity, -1);
    std::vector<RValue*> distinct;
    std::vector<std::int32_t> numbers(nodes.size(), -1);
    for (std::size_t k = 0; k < nodes.size(); ++k)
    {
        RValue* node = nodes[k];
        if (!node)
            continue;
        std::size_t at = (reinterpret_cast<std::uintptr_t>(node) >> 4) * 0x9e3779b97f4a7c15ull >> 7 & (capacity - 1);
        while (slots[at] >= 0 && distinct[static_cast<std::size_t>(slots[at])] != node)
            at = (at + 1) & (capacity - 1);
        if (slots[at] < 0)
        {
            slots[at] = static_cast<std::int32_t>(distinct.size());
            distinct.push_back(node);
        }
        numbers[k] = slots[at];
    }
    // Nodes met in the order of a list made of sorted pieces (or of names numbered in
    // sequence) stand in a few runs already: merging them asks far fewer questions than a
    // sort from scratch, and any sort gives the same ranks.
    struct NodeComparison : EntityComparison
    {
        std::vector<RValue*>* distinct;
        CanonicalComparison* canonical;
        Order Compare(void* a, void* b) override
        {
            return canonical->Compare((*distinct)[reinterpret_cast<std::uintptr_t>(a)],
                                      (*distinct)[reinterpret_cast<std::uintptr_t>(b)]);
        }
    };
    NodeComparison byNode;
    byNode.distinct = &distinct;
    byNode.canonical = &canonical;
    std::vector<void*> ordered(distinct.size());
    for (std::size_t k = 0; k < ordered.size(); ++k)
        ordered[k] = reinterpret_cast<void*>(static_cast<std::uintptr_t>(k));
    bool equalMet = false;
    MergeSortedRuns(ordered, byNode, false, equalMet);
    // rankOf[i] is the rank of distinct[i].
    std::vector<int> rankOf(distinct.size());
    int rank = -1;
    for (std::size_t k = 0; k < ordered.size(); ++k)
    {
        const auto at = reinterpret_cast<std::uintptr_t>(ordered[k]);
        if (k == 0 || byNode.Compare(ordered[k - 1], ordered[k]) != Order::Equal)
            ++rank;
        rankOf[at] = rank;
    }
    ranks.assign(nodes.size(), -1);
    for (std::size_t k = 0; k < nodes.size(); ++k)
        if (numbers[k] >= 0)
            ranks[k] = rankOf[static_cast<std::size_t>(numbers[k])];
    return rank + 1 == static_cast<int>(distinct.size());
}

// Ranks the distinct lead nodes; leads with equal names share a rank. True when no two lead
// nodes share one.
bool RankLeads(std::vector<KeyedTerm>& terms, CanonicalComparison& canonical)
{
    std::vector<RValue*> leads(terms.size());
    for (std::size_t k = 0; k < terms.size(); ++k)
        leads[k] = terms[k].lead;
    std::vector<int> ranks;
    const bool distinct = RankNodes(leads, ranks, canonical);
    for (std::size_t k = 0; k < terms.size(); ++k)
        terms[k].rank = ranks[k];
    return distinct;
}

bool IsPowerShape(TermShape shape)
{
    return shape == TermShape::Power || shape == TermShape::PowerTimesInteger;
}

// The keyed comparison's verdict for two terms of the same rank and keyed shapes.
Order CompareKeys(const KeyedTerm& x, const KeyedTerm& y)
{
    const bool xPower = IsPowerShape(x.shape);
    if (xPower != IsPowerShape(y.shape))
        return xPower ? Order::After : Order::Before;
    if (xPower && x.exponent != y.exponent)
        return x.exponent < y.exponent ? Order::Before : Order::After;
    if (x.shape != y.shape)
        return x.shape < y.shape ? Order::Before : Order::After;
    if (x.shape == TermShape::Variable || x.shape == TermShape::Power)
        return Order::Equal;
    if (x.coefficientIsSmall && y.coefficientIsSmall)
        return x.smallCoefficient == y.smallCoefficient
                   ? Order::Equal
                   : (x.smallCoefficient < y.smallCoefficient ? Order::Before : Order::After);
    return x.coefficient->Compare(*y.coefficient);
}

// The keyed comparison's order for two terms that both have a lead and a keyed shape.
bool KeysBefore(const KeyedTerm& x, const KeyedTerm& y)
{
    if (x.rank != y.rank)
        return x.rank < y.rank;
    return CompareKeys(x, y) == Order::Before;
}

bool SameReal(const KRReal& a, const KRReal& b)
{
    return a.kind == b.kind && std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
}

bool SameInteger(const BigInteger& a, const BigInteger& b)
{
    if (a.flags != b.flags || a.count != b.count)
        return false;
    for (std::uint16_t k = 0; k < a.count; ++k)
        if (a.limbs[k] != b.limbs[k])
            return false;
    return true;
}

bool SameHandles(const SymScalar& a, const SymScalar& b, int depth);

// Whether two nodes are one node or alike in everything a later step could read: the same
// class, numbers of the same digits, the same variable nodes, alike operands, the same cached
// value and marks. Equal terms of a sum that are alike may stand in either order. Anything
// else (variables of the same name on two nodes, a function's payload) answers false.
bool SameNodes(RValue* a, RValue* b, int depth)
{
    if (a == b)
        return true;
    if (!a || !b || depth > kMaxLeadDepth || typeid(*a) != typeid(*b) || a->TypeCode() != b->TypeCode() ||
        !SameReal(a->CachedValue(), b->CachedValue()) || a->DependencyMark() != b->DependencyMark() ||
        a->StoredSignHint() != b->StoredSignHint())
        return false;
    switch (a->TypeCode())
    {
    case RVType::Integer:
        return SameInteger(RVInteger::From(a)->Value(), RVInteger::From(b)->Value());
    case RVType::Rational:
    {
        const BigRational& x = RVRational::From(a)->Value();
        const BigRational& y = RVRational::From(b)->Value();
        return SameInteger(x.numerator, y.numerator) && SameInteger(x.denominator, y.denominator);
    }
    case RVType::Sum:
    case RVType::Product:
    {
        const SymScalarList& x = static_cast<NaryRValue*>(a)->Operands();
        const SymScalarList& y = static_cast<NaryRValue*>(b)->Operands();
        if (x.Count() != y.Count())
            return false;
        auto other = y.begin();
        for (const SymScalar& operand : x)
        {
            if (!SameHandles(operand, *other, depth + 1))
                return false;
            ++other;
        }
        return true;
    }
    case RVType::Power:
    {
        if (a->OperandCount() != 2 || b->OperandCount() != 2)
            return false;
        const SymScalar* x1 = a->GetOperandRef1();
        const SymScalar* x2 = a->GetOperandRef2();
        const SymScalar* y1 = b->GetOperandRef1();
        const SymScalar* y2 = b->GetOperandRef2();
        return x1 && x2 && y1 && y2 && SameHandles(*x1, *y1, depth + 1) && SameHandles(*x2, *y2, depth + 1);
    }
    default:
        return false;
    }
}

bool SameHandles(const SymScalar& a, const SymScalar& b, int depth)
{
    return SameReal(a.CachedValue(), b.CachedValue()) && SameNodes(a.Node(), b.Node(), depth);
}
} // namespace

bool AlikeNodeForNode(const SymScalar& a, const SymScalar& b)
{
    return SameHandles(a, b, 0);
}

namespace
{

class KeyedCanonicalComparison : public EntityComparison
{
public:
    Order Compare(void* a, void* b) override
    {
        const auto& x = *static_cast<const KeyedTerm*>(a);
        const auto& y = *static_cast<const KeyedTerm*>(b);
        if (x.lead && y.lead)
        {
            if (x.rank != y.rank)
                return x.rank < y.rank ? Order::Before : Order::After;
            if (x.shape != TermShape::Other && y.shape != TermShape::Other)
                return CompareKeys(x, y);
            if (x.factorCount > 0 && y.factorCount > 0)
                return CompareFactors(x, y, factors_);
        }
        return SymScalarList::Element(x.data).Compare(SymScalarList::Element(y.data), canonical_);
    }

    CanonicalComparison& Canonical() { return canonical_; }
    std::vector<FactorKey>& Factors() { return factors_; }

private:
    CanonicalComparison canonical_;
    std::vector<FactorKey> factors_;
};
}

void SortCanonicallyByKeys(SymScalarList& list)
{
    const int count = list.Count();
    if (count < 2)
        return;
    std::vector<KeyedTerm> terms(count);
    KeyedCanonicalComparison keyed;
    KRListNode* node = list.FirstNode();
    for (int k = 0; k < count; ++k, node = node->next)
    {
        KeyedTerm& term = terms[k];
        term.data = node->data;
        RValue* element = SymScalarList::Element(node->data).Node();
        term.lead = element ? LeadVariable(element) : nullptr;
        if (term.lead)
        {
            SetShape(term, element);
            SetFactors(term, element, keyed.Factors());
        }
    }
    const bool distinctLeads = RankLeads(terms, keyed.Canonical());
    // The factors' variables are ranked as the leads are.
    std::vector<FactorKey>& factors = keyed.Factors();
    if (!factors.empty())
    {
        std::vector<RValue*> variables(factors.size());
        for (std::size_t k = 0; k < factors.size(); ++k)
            variables[k] = factors[k].variable;
        std::vector<int> ranks;
        RankNodes(variables, ranks, keyed.Canonical());
        for (std::size_t k = 0; k < factors.size(); ++k)
            factors[k].rank = ranks[k];
    }
    // When every term is a lead variable alone or times an integer, and each rank is one
    // node, the keys decide every comparison and terms with equal keys are the same
    // variable times the same integer: any stable sort of the keys gives the list the
    // general one gives, here without a call through the comparison for each step.
    bool keyedOnly = distinctLeads;
    for (std::size_t k = 0; k < terms.size() && keyedOnly; ++k)
        keyedOnly = terms[k].lead && (terms[k].shape == TermShape::Variable || terms[k].shape == TermShape::VariableTimesInteger);
    if (keyedOnly)
    {
        bool inOrder = true;
        for (std::size_t k = 1; k < terms.size() && inOrder; ++k)
            inOrder = !KeysBefore(terms[k], terms[k - 1]);
        if (inOrder)
            return;
        std::vector<void*> data(terms.size());
        bool small = true;
        for (std::size_t k = 0; k < terms.size() && small; ++k)
            small = terms[k].shape == TermShape::Variable || terms[k].coefficientIsSmall;
        if (small)
        {
            // Rank, shape and coefficient in one word, the place in the list breaking ties.
            std::vector<std::pair<std::uint64_t, std::uint32_t>> keys(terms.size());
            for (std::size_t k = 0; k < terms.size(); ++k)
            {
                const KeyedTerm& t = terms[k];
                const std::uint32_t coefficient =
                    t.shape == TermShape::Variable ? 0 : static_cast<std::uint32_t>(t.smallCoefficient) ^ 0x80000000u;
                keys[k] = {std::uint64_t(static_cast<std::uint32_t>(t.rank)) << 34 |
                               std::uint64_t(static_cast<std::uint32_t>(t.shape)) << 32 | coefficient,
                           static_cast<std::uint32_t>(k)};
            }
            std::sort(keys.begin(), keys.end());
            for (std::size_t k = 0; k < terms.size(); ++k)
                data[k] = terms[keys[k].second].data;
        }
        else
        {
            std::vector<const KeyedTerm*> order(terms.size());
            for (std::size_t k = 0; k < terms.size(); ++k)
                order[k] = &terms[k];
            std::stable_sort(order.begin(), order.end(),
                             [](const KeyedTerm* x, const KeyedTerm* y) { return KeysBefore(*x, *y); });
            for (std::size_t k = 0; k < terms.size(); ++k)
                data[k] = order[k]->data;
        }
        list.Rearrange(data.data(), count);
        return;
    }

    // The list's links carry the keyed terms while it is sorted; the sort only moves them
    // from link to link, and they give their elements back however the sort ends.
    struct Restore
    {
        SymScalarList& list;
        int count;
        ~Restore()
        {
            KRListNode* at = list.FirstNode();
            for (int k = 0; k < count && at; ++k, at = at->next)
                at->data = static_cast<KeyedTerm*>(at->data)->data;
        }
    };
    node = list.FirstNode();
    for (int k = 0; k < count; ++k, node = node->next)
        node->data = &terms[k];
    Restore restore{list, count};
    bool sorted = true;
    node = list.FirstNode();
    for (int k = 1; k < count && sorted; ++k, node = node->next)
        sorted = keyed.Compare(node->data, node->next->data) != Order::After;
    if (sorted)
        return;
    // A long list is merged from the runs it stands in (a sum of sorted sums is a few runs).
    // Distinct terms have one sorted order, and so do equal terms that are alike node for
    // node; other equal terms take the order of the list's own sort.
    if (count >= kMinMergedCount)
    {
        std::vector<void*> order(static_cast<std::size_t>(count));
        node = list.FirstNode();
        for (int k = 0; k < count; ++k, node = node->next)
            order[static_cast<std::size_t>(k)] = node->data;
        struct Alike : EqualElementsCheck
        {
            bool MayStandEitherWay(void* a, void* b) override
            {
                return AlikeNodeForNode(SymScalarList::Element(static_cast<KeyedTerm*>(a)->data),
                                        SymScalarList::Element(static_cast<KeyedTerm*>(b)->data));
            }
        } alike;
        bool equalMet = false;
        if (MergeSortedRuns(order, keyed, false, equalMet, &alike))
        {
            list.Rearrange(order.data(), count);
            return;
        }
        list.KRList::SortWithEqualElements(keyed);
        return;
    }
    list.KRList::Sort(keyed);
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
    if (IsProductOrPowerInCanonicalComparison(a) && !b->IsNumber())
        return Reversed(ReverseToFirstOperand(b, a));
    return Reversed(r);
}

SymScalarComparison* ReverseCanonicalComparison::Clone() const
{
    return new ReverseCanonicalComparison();
}

Order ReverseCanonicalComparison::ReverseToFirstOperand(RValue* x, RValue* y)
{
    const SymScalar* held = y->GetOperandRef1();
    const SymScalar first = held ? SymScalar(static_cast<RValue*>(nullptr)) : y->GetOperand1();
    Order verdict = Compare(x, held ? held->Node() : first.Node());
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
    bool aIsX = EqualsCanonicallyInCanonicalComparison(a, x_.Node());
    bool bIsX = EqualsCanonicallyInCanonicalComparison(b, x_.Node());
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

namespace
{
// The variable of a term that is a variable or a product of a variable and one number (in
// that order, as products are canonically). Two such terms are alike exactly when their
// variables have the same name: the comparison that skips numbers sees the variables alone.
RVVariable* VariableTimesNumber(RValue* node)
{
    const int code = node->TypeCode();
    if (code == RVType::Variable)
        return RVVariable::From(node);
    if (code != RVType::Product || node->OperandCount() != 2)
        return nullptr;
    SymScalar* first = node->GetOperandRef1();
    SymScalar* last = node->GetLastOperandRef();
    RValue* factor = first ? first->Node() : nullptr;
    RValue* number = last ? last->Node() : nullptr;
    if (!factor || !number || !number->IsNumber() || factor->TypeCode() != RVType::Variable)
        return nullptr;
    return RVVariable::From(factor);
}
}

RValue* NumberTimesExpressionDecomposer::VariableOf(const SymScalar& term)
{
    if (term.Node() != lastTerm_.Node())
    {
        lastTerm_ = term;
        lastVariable_ = VariableTimesNumber(term.Node());
    }
    return lastVariable_;
}

bool NumberTimesExpressionDecomposer::IsLike(const SymScalar& a, const SymScalar& b)
{
    RValue* first = a.Node();
    RValue* second = b.Node();
    if (first && second)
        if (RValue* u = VariableOf(a))
            if (RValue* v = VariableOf(b))
                return u == v || u->CanonicalCompare(v) == Order::Equal;
    if (IsProduct(first))
    {
        if (auto* product = CachedCast<NaryRValue>(first))
        {
            CanonicalComparison canonical;
            return product->CompareIgnoringNumbers(second, canonical) == Order::Equal;
        }
        return EqualsCanonicallyInCanonicalComparison(first, second);
    }
    if (IsProduct(second))
        return IsLike(b, a);
    return EqualsCanonicallyInCanonicalComparison(first, second);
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
            if (fExponent.Node()->IsNumber() && gExponent.Node()->IsNumber() && EqualsCanonicallyInCanonicalComparison(fBase, gBase))
                return true;
        }
        else if (fExponent.Node()->IsNumber() && EqualsCanonicallyInCanonicalComparison(fBase.Node(), g))
        {
            return true;
        }
        return EqualsCanonicallyInCanonicalComparison(f, g);
    }
    if (IsPower(g))
        return IsLike(b, a);
    return EqualsCanonicallyInCanonicalComparison(f, g);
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
    return EqualsCanonicallyInCanonicalComparison(last, x_) || last.Node()->IsPowerOf(x_);
}

SymScalar CollectDecomposer::SplitTerm(const SymScalar& term, std::int32_t& exponent)
{
    SymScalar keep = term;
    SymScalar last = keep.Node()->LastFactor();
    if (EqualsCanonicallyInCanonicalComparison(last, x_))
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
