#include "engine/algebra/Sum.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/core/BigInteger.h"
#include "engine/core/BigRational.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/KRList.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PolynomialOperations.h"
#include "engine/core/Printer.h"
#include "engine/core/Syntax.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/TrigExpander.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
const Spellings kSumWords{.mathml = L"plus"};

bool IsSumInSum(const SymScalar& operand)
{
    return SumRValue::From(operand.Node()) != nullptr;
}

SymScalar EvaluatedInSum(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->Evaluate() : expression;
}

// The term normalized, then split into numerator and denominator.
void NormalizedParts(const SymScalar& term, SymScalar& numerator, SymScalar& denominator)
{
    SymScalar normal = term.Node() ? term.Node()->Normalize() : term;
    if (!normal.Node())
    {
        numerator = normal;
        denominator = SymScalar(1);
        return;
    }
    normal.Node()->SplitFraction(numerator, denominator, false);
}

// EvaluateNode, then a product normalized.
SymScalar Settled(const SymScalar& part)
{
    if (!part.Node())
        return part;
    SymScalar settled = part.Node()->EvaluateNode();
    if (settled.Node() && settled.Node()->TypeCode() == RVType::Product)
        settled = settled.Node()->Normalize();
    return settled;
}

// A private copy of the sum with each term rewritten by the walk, evaluated.
template <class Walk>
SymScalar CombinedTerms(SymScalar sum)
{
    sum.MakeUnique();
    Walk walk;
    sum.Node()->Traverse(walk);
    return EvaluatedInSum(sum);
}
}

namespace file_Sum
{
// Bits in the magnitude; 0 for zero.
int BitLength(const BigInteger& value)
{
    int top = value.count - 1;
    while (top >= 0 && value.limbs[top] == 0)
        --top;
    if (top < 0)
        return 0;
    return top * 16 + std::bit_width(static_cast<unsigned>(value.limbs[top]));
}

// An integral double of at most 53 bits, exactly.
BigInteger ExactInteger(double value)
{
    const bool negative = value < 0;
    auto magnitude = static_cast<std::uint64_t>(std::fabs(value));
    BigInteger result(std::int32_t{0});
    const BigInteger limbBase(std::int32_t{65536});
    for (int shift = 48; shift >= 0; shift -= 16)
    {
        result *= limbBase;
        result += BigInteger(static_cast<std::uint16_t>((magnitude >> shift) & 0xFFFF), false);
    }
    return negative ? BigInteger(std::int32_t{0}) - result : result;
}

// The fraction rounded to a double through a quotient of 66 to 68 bits: one division, so the
// value is within a few units in the last place however large its parts are.
bool RoundedFraction(const BigRational& fraction, double& out)
{
    const BigInteger& top = fraction.numerator;
    const BigInteger& bottom = fraction.denominator;
    if (top.HasError() || bottom.HasError() || bottom.IsZero())
        return false;
    if (top.IsZero())
    {
        out = 0.0;
        return true;
    }
    const int shift = 66 - (BitLength(top) - BitLength(bottom));
    if (shift > 60000 || shift < -60000)
        return false;
    const BigInteger scale = BigInteger(std::int32_t{2}).Pow(static_cast<std::uint16_t>(std::abs(shift)));
    BigInteger remainder;
    BigInteger quotient = shift >= 0 ? (top * scale).DivMod(bottom, remainder) : top.DivMod(bottom * scale, remainder);
    KRReal scaled = quotient.ToKRReal();
    if (quotient.HasError() || !scaled.IsFinite())
        return false;
    out = std::ldexp(scaled.value, -shift);
    return true;
}

// The exact value of a polynomial in variables of whole-number value: numbers, such
// variables, sums, products and powers to small whole exponents. False for anything else, or
// once the budget of nodes runs out.
bool ExactPolynomialValue(RValue* node, BigRational& out, int& budget)
{
    if (--budget < 0 || !node)
        return false;
    switch (node->TypeCode())
    {
    case RVType::Integer:
        out = BigRational(RVInteger::From(node)->Value(), BigInteger(std::int32_t{1}));
        return true;
    case RVType::Rational:
        out = RVRational::From(node)->Value();
        return true;
    case RVType::Variable:
    {
        const KRReal& value = node->CachedValue();
        if (!value.IsFinite() || std::fabs(value.value) > 9007199254740992.0 || value.value != std::trunc(value.value))
            return false;
        out = BigRational(ExactInteger(value.value), BigInteger(std::int32_t{1}));
        return true;
    }
    case RVType::Sum:
    case RVType::Product:
    {
        const bool sum = node->TypeCode() == RVType::Sum;
        out = BigRational(sum ? 0 : 1, 1);
        for (const SymScalar& term : static_cast<NaryRValue*>(node)->Operands())
        {
            BigRational value;
            if (!ExactPolynomialValue(term.Node(), value, budget))
                return false;
            out = sum ? out + value : out * value;
        }
        return !out.numerator.HasError() && !out.denominator.HasError();
    }
    case RVType::Power:
    {
        RVInteger* exponent = RVInteger::From(node->GetOperand2().Node());
        if (!exponent || exponent->Value().HasError() || BitLength(exponent->Value()) > 10)
            return false;
        BigRational base;
        if (!ExactPolynomialValue(node->GetOperand1().Node(), base, budget))
            return false;
        const auto power = static_cast<std::uint16_t>(std::abs(exponent->Value().ToKRReal().value));
        if (exponent->Value().IsNegative())
        {
            if (base.numerator.IsZero())
                return false;
            base = BigRational(base.denominator, base.numerator);
        }
        out = BigRational(base.numerator.Pow(power), base.denominator.Pow(power));
        return !out.numerator.HasError() && !out.denominator.HasError();
    }
    default:
        return false;
    }
}
// The same value as ExactPolynomialValue, in the same normal form, reached without
// normalising each sum and product from scratch: the fractions are combined from parts
// already in lowest terms, so each step takes the gcds of small denominators instead of
// one of the full numerator and denominator. Answers false where it is not sure to match:
// any error code, a rational leaf not in lowest terms or with a denominator below one,
// parts past kMostFastLimbs limbs (so that no step of the plain road could have overflowed
// where this one did not), or anything the plain road refuses; the caller then takes that
// road.
namespace fast_exact
{
constexpr int kMostFastLimbs = 30000;

bool IsOne(const BigInteger& x)
{
    return !x.IsNegative() && x.Compare(std::int16_t(1)) == Order::Equal;
}

bool Clean(const BigInteger& x)
{
    return !x.HasError();
}

bool Fits(const BigRational& a, const BigRational& b)
{
    return int(a.numerator.count) + a.denominator.count + b.numerator.count + b.denominator.count <= kMostFastLimbs;
}

BigRational Zero()
{
    BigRational zero;
    zero.numerator = BigInteger(std::int32_t{0});
    zero.denominator = BigInteger(std::int32_t{1});
    return zero;
}

BigRational Whole(BigInteger value)
{
    BigRational whole;
    whole.numerator = std::move(value);
    whole.denominator = BigInteger(std::int32_t{1});
    return whole;
}

bool Done(BigRational& r)
{
    if (!Clean(r.numerator) || !Clean(r.denominator))
        return false;
    if (r.numerator.IsZero())
        r = Zero();
    return true;
}

// a * b, both in lowest terms with positive denominators.
bool Multiply(const BigRational& a, const BigRational& b, BigRational& out)
{
    if (!Fits(a, b))
        return false;
    if (a.numerator.IsZero() || b.numerator.IsZero())
    {
        out = Zero();
        return true;
    }
    const bool aWhole = IsOne(a.denominator);
    const bool bWhole = IsOne(b.denominator);
    if (aWhole && IsOne(a.numerator))
    {
        out = b;
        return true;
    }
    if (aWhole && bWhole)
    {
        out = Whole(a.numerator * b.numerator);
        return Done(out);
    }
    // Each numerator against the other's denominator: both stay in lowest terms.
    const auto crossCancel = [](BigInteger& top, BigInteger& bottom, bool bottomIsOne) {
        if (bottomIsOne)
            return;
        if (const BigInteger g = gcd(top, bottom); !IsOne(g))
        {
            top = top / g;
            bottom = bottom / g;
        }
    };
    BigInteger aTop = a.numerator;
    BigInteger bBottom = b.denominator;
    crossCancel(aTop, bBottom, bWhole);
    BigInteger bTop = b.numerator;
    BigInteger aBottom = a.denominator;
    crossCancel(bTop, aBottom, aWhole);
    out.numerator = aTop * bTop;
    out.denominator = aBottom * bBottom;
    return Done(out);
}

// a + b, both in lowest terms with positive denominators.
bool Add(const BigRational& a, const BigRational& b, BigRational& out)
{
    if (!Fits(a, b))
        return false;
    if (IsOne(a.denominator) && IsOne(b.denominator))
    {
        out = Whole(a.numerator + b.numerator);
        return Done(out);
    }
    const BigInteger g = gcd(a.denominator, b.denominator);
    if (IsOne(g))
    {
        out.numerator = a.numerator * b.denominator + b.numerator * a.denominator;
        out.denominator = a.denominator * b.denominator;
        return Done(out);
    }
    const BigInteger aRest = a.denominator / g;
    BigInteger top = a.numerator * (b.denominator / g) + b.numerator * aRest;
    if (top.IsZero())
    {
        out = Zero();
        return Done(out);
    }
    const BigInteger common = gcd(top, g);
    if (IsOne(common))
    {
        out.numerator = std::move(top);
        out.denominator = aRest * b.denominator;
    }
    else
    {
        out.numerator = top / common;
        out.denominator = aRest * (b.denominator / common);
    }
    return Done(out);
}

// The powers of each whole-number base met so far in one walk: a polynomial asks for the
// powers of its variable (or of the variable plus a number) one after another, each one
// multiplication from the last.
struct Powers
{
    // A base, then its powers from the 0th.
    std::vector<std::pair<BigInteger, std::vector<BigInteger>>> of;

    // base^power for a non-zero whole base, power >= 1.
    bool Get(const BigInteger& base, std::uint16_t power, BigInteger& out)
    {
        std::vector<BigInteger>* known = nullptr;
        for (auto& entry : of)
            if (entry.first == base)
                known = &entry.second;
        if (!known)
        {
            of.emplace_back(base, std::vector<BigInteger>{BigInteger(std::int32_t{1})});
            known = &of.back().second;
        }
        while (known->size() <= power)
        {
            if (known->back().count > kMostFastLimbs)
                return false;
            BigInteger next = known->back() * base;
            if (next.HasError())
                return false;
            known->push_back(std::move(next));
        }
        out = (*known)[power];
        return true;
    }
};

// The walk of ExactPolynomialValue, node for node and with its budget.
bool Value(RValue* node, BigRational& out, int& budget, Powers& powers)
{
    if (--budget < 0 || !node)
        return false;
    switch (node->TypeCode())
    {
    case RVType::Integer:
    {
        const BigInteger& value = RVInteger::From(node)->Value();
        if (!Clean(value))
            return false;
        out = Whole(value);
        return Done(out);
    }
    case RVType::Rational:
    {
        const BigRational& value = RVRational::From(node)->Value();
        if (!Clean(value.numerator) || !Clean(value.denominator) || value.denominator.IsNegative() ||
            value.denominator.IsZero())
            return false;
        if (!IsOne(value.denominator) && !value.numerator.IsZero() && !IsOne(gcd(value.numerator, value.denominator)))
            return false;
        out = value;
        return Done(out);
    }
    case RVType::Variable:
    {
        const KRReal& value = node->CachedValue();
        if (!value.IsFinite() || std::fabs(value.value) > 9007199254740992.0 || value.value != std::trunc(value.value))
            return false;
        out = Whole(ExactInteger(value.value));
        return Done(out);
    }
    case RVType::Sum:
    case RVType::Product:
    {
        const bool sum = node->TypeCode() == RVType::Sum;
        out = sum ? Zero() : Whole(BigInteger(std::int32_t{1}));
        for (const SymScalar& term : static_cast<NaryRValue*>(node)->Operands())
        {
            BigRational value;
            if (!Value(term.Node(), value, budget, powers))
                return false;
            BigRational combined;
            if (!(sum ? Add(out, value, combined) : Multiply(out, value, combined)))
                return false;
            out = std::move(combined);
        }
        return true;
    }
    case RVType::Power:
    {
        RVInteger* exponent = RVInteger::From(node->GetOperand2().Node());
        if (!exponent || exponent->Value().HasError() || BitLength(exponent->Value()) > 10)
            return false;
        BigRational base;
        if (!Value(node->GetOperand1().Node(), base, budget, powers))
            return false;
        const auto power = static_cast<std::uint16_t>(std::abs(exponent->Value().ToKRReal().value));
        if (!exponent->Value().IsNegative() && power >= 1 && IsOne(base.denominator) && !base.numerator.IsZero())
        {
            BigInteger whole;
            if (!powers.Get(base.numerator, power, whole))
                return false;
            out = Whole(std::move(whole));
            return Done(out);
        }
        if (exponent->Value().IsNegative())
        {
            if (base.numerator.IsZero())
                return false;
            std::swap(base.numerator, base.denominator);
            if (base.denominator.IsNegative())
            {
                base.numerator.flags ^= kBigIntegerSignBit;
                base.denominator.flags ^= kBigIntegerSignBit;
            }
        }
        // Powers of parts without a common factor have none.
        out.numerator = base.numerator.Pow(power);
        out.denominator = base.denominator.Pow(power);
        return Done(out);
    }
    default:
        return false;
    }
}
} // namespace fast_exact

// ExactPolynomialValue through the fast walk where it is sure to match.
bool ExactPolynomialValueFast(RValue* node, BigRational& out, int& budget)
{
    int fastBudget = budget;
    BigRational fast;
    fast_exact::Powers powers;
    if (fast_exact::Value(node, fast, fastBudget, powers))
    {
        out = std::move(fast);
        budget = fastBudget;
        return true;
    }
    return ExactPolynomialValue(node, out, budget);
}
} // namespace file_Sum

KRReal SumRValue::NumericValue()
{
    // FoldCachedValues with the addition called directly: every handle made on a sum adds
    // up all its terms.
    if (operands_.IsEmpty())
        return FoldCachedValues();
    bool first = true;
    KRReal result;
    for (SymScalar& operand : operands_)
    {
        result = first ? operand.CachedValue() : result + operand.CachedValue();
        first = false;
    }
    return result;
}

void SumRValue::Refresh()
{
    RefreshByFolding();
    const KRReal folded = CachedValue();
    if (!folded.IsFinite())
        return;
    // Terms that cancel take the digits they share with them: a power-sum closed form at a
    // small whole n adds terms 10^40 times its value. Where the terms outweigh the sum so far
    // that doubles cannot hold 12 digits, a polynomial at whole-number points is worked out
    // exactly and rounded once. Whole terms whose total fits 53 bits were added exactly.
    double magnitude = 0.0;
    bool whole = true;
    for (const SymScalar& term : operands_)
    {
        const double value = term.Node() ? term.Node()->CachedValue().value : term.CachedValue().value;
        magnitude += std::fabs(value);
        whole = whole && value == std::trunc(value);
    }
    if (!(magnitude > 32.0 * std::fabs(folded.value)) || (whole && magnitude <= 9007199254740992.0))
        return;
    BigRational exact;
    int budget = 4096;
    double rounded = 0.0;
    if (file_Sum::ExactPolynomialValueFast(this, exact, budget) && file_Sum::RoundedFraction(exact, rounded))
        SetCachedValue(KRReal(rounded));
}

void SumRValue::Print(Printer& printer)
{
    printer.Join(operands_, L"(", L"+", L")");
}

const Spellings& SumRValue::Words() const
{
    return kSumWords;
}

SymScalar SumRValue::Negated()
{
    NestingGuard level;
    SymScalarList negated;
    for (SymScalar& term : operands_)
        negated.Append(-term);
    return SymScalar(RebuildTaking(std::move(negated)));
}

std::int32_t SumRValue::DegreeIn(const SymScalar& x)
{
    NestingGuard level;
    std::int32_t degree = 0;
    for (SymScalar& term : operands_)
        if (term.Node())
            degree = std::max(degree, term.Node()->DegreeIn(x));
    return degree;
}

SymScalar SumRValue::EvaluateNode()
{
    Flatten();
    if (operands_.Count() == 0)
        return SymScalar(0);
    if (operands_.Count() == 1)
        return operands_.CopyAt(0);
    CanonicalComparison canonical;
    SortOperands(canonical);
    // A list already folded is this node itself; no copy, and its handle (which adds up
    // every term's value) is made only when it is the answer.
    const bool folded = NumbersAreFolded();
    SymScalar refolded = folded ? SymScalar(static_cast<RValue*>(nullptr)) : FoldNumbers();
    if (!folded && !refolded.Node())
        return refolded;
    bool changed = false;
    SymScalar collected = (folded ? this : refolded.Node())->CollectLikeTerms(changed);
    // Nothing collected: the folded sum is the answer, not its copy.
    if (!changed)
        return folded ? Self() : refolded;
    // Collection leaves either a new sum on its own list, evaluated again from the start, or
    // a single merged term that its own evaluation already made canonical.
    SumRValue* again = From(collected.Node());
    return again ? again->EvaluateNode() : collected;
}

bool SumRValue::IsExpanded()
{
    for (SymScalar& term : operands_)
    {
        RValue* node = term.Node();
        if (node && (node->TypeCode() == RVType::Product || node->TypeCode() == RVType::Power) && node->CanExpand())
            return false;
    }
    return true;
}

SymScalar SumRValue::CollectLikeTerms(bool& changed)
{
    NumberTimesExpressionDecomposer decomposer;
    return CollectAdjacent(decomposer, changed);
}

SymScalar SumRValue::DistributeOverOwnTerms(const SymScalar& factor)
{
    DistributeFunctional distribute(factor);
    for (SymScalar& term : operands_)
    {
        CheckAlgebraCancel();
        distribute.Visit(term);
    }
    return EvaluateNode();
}

void SumRValue::FlattenAndSort()
{
    // What evaluation does to the node's own list; its folding and collecting only make new
    // nodes, which the distribution that follows has no use for (it collects its products).
    Flatten();
    if (operands_.Count() < 2)
        return;
    CanonicalComparison canonical;
    SortOperands(canonical);
}

SymScalar SumRValue::MultiplyExpanded(const SymScalar& factor)
{
    SymScalar sum(Rebuild(operands_));
    auto* terms = From(sum.Node());
    terms->FlattenAndSort();
    // Distributing a sum of m terms over n terms makes n*m products before anything can
    // collect. Within the limit they are made at once; past it they are collected as they
    // come, so that the limit counts the result's terms, as it does for a power, and the
    // memory held stays bounded on the way.
    long long perTerm = 1;
    if (SumRValue* factorSum = From(factor.Node()))
        perTerm = std::max(1, factorSum->OperandCount());
    if (terms->OperandCount() * perTerm <= kMaxExpandedTerms)
        return terms->DistributeOverOwnTerms(factor);
    return terms->DistributeCollecting(factor, perTerm);
}

SymScalar SumRValue::DistributeCollecting(const SymScalar& factor, long long perTerm)
{
    // The collected part may grow past the limit and shrink again as later products cancel;
    // this much is held at most before giving up.
    constexpr long long kMostHeldOnTheWay = 5LL * kMaxExpandedTerms;
    DistributeFunctional distribute(factor);
    SymScalar total(0);
    SymScalarList pending;
    long long pendingProducts = 0;
    long long remaining = static_cast<long long>(OperandCount()) * perTerm;
    auto settle = [&]() {
        pending.Append(total);
        SymScalar merged(RebuildTaking(std::move(pending)));
        pending = SymScalarList();
        pendingProducts = 0;
        total = merged.Node()->EvaluateNode();
        const long long held = From(total.Node()) ? total.Node()->OperandCount() : 1;
        // Each product still to come cancels one term at most.
        if (held - remaining > kMaxExpandedTerms)
            ThrowExpansionTooLarge();
        if (held > kMostHeldOnTheWay)
            throw AlgebraException("The expansion would hold more than " + std::to_string(kMostHeldOnTheWay) +
                                   " terms before they collect (its result may have at most " +
                                   std::to_string(kMaxExpandedTerms) + ").");
    };
    for (SymScalar& term : operands_)
    {
        CheckAlgebraCancel();
        SymScalar product = term;
        distribute.Visit(product);
        pending.Append(product);
        pendingProducts += perTerm;
        remaining -= perTerm;
        if (pendingProducts >= kMaxExpandedTerms)
            settle();
    }
    if (pendingProducts > 0)
        settle();
    if (From(total.Node()) && total.Node()->OperandCount() > kMaxExpandedTerms)
        ThrowExpansionTooLarge();
    return total;
}

SymScalar SumRValue::DistributeExpanded(const SymScalar& factor)
{
    SymScalar sum(Rebuild(operands_));
    auto* terms = From(sum.Node());
    terms->FlattenAndSort();
    return terms->DistributeOverOwnTerms(factor);
}

SymScalar SumRValue::Collect(const SymScalar& x)
{
    CollectComparison comparison(x);
    for (SymScalar& term : operands_)
        if (RValue* node = term.Node(); node && node->TypeCode() == RVType::Product)
            node->SortOperands(comparison);
    SortOperands(comparison);
    CollectDecomposer decomposer(x);
    bool changed = false;
    SymScalar collected = CollectAdjacent(decomposer, changed);
    // CollectAdjacent hands back this node itself when nothing merged.
    if (collected.Node() == this)
        return SymScalar(Rebuild(operands_));
    return collected;
}

void SumRValue::SplitFraction(SymScalar& numerator, SymScalar& denominator, bool together)
{
    if (!together)
    {
        RValue::SplitFraction(numerator, denominator, together);
        return;
    }
    NestingGuard level;
    SymScalar top(0);
    SymScalar bottom(1);
    // The denominator stays a product of factors, but each step needs it multiplied out.
    // While nothing cancels, the expansion of the next denominator is the expansion of this
    // one times the new factor: keeping it saves multiplying out all the factors again at
    // every term (cubic in the number of fractions instead of quadratic).
    SymScalar expandedBottom;
    SymScalar pendingFactor;
    bool expansionKnown = false;
    bool first = true;
    for (SymScalar& term : operands_)
    {
        CheckAlgebraCancel();
        SymScalar n;
        SymScalar d;
        NormalizedParts(term, n, d);
        if (first)
        {
            top = n;
            bottom = d;
            first = false;
            continue;
        }
        // bottom becomes bottom/g and d becomes d/g, g what they share.
        SymScalar shared(1);
        if (bottom.Node())
            bottom = bottom.Node()->CancelCommonFactor(d, shared, 0);
        if (!shared.IsOne())
            expansionKnown = false;
        if (!expansionKnown)
            expandedBottom = bottom.Expand();
        else if (pendingFactor.Node())
            expandedBottom = (expandedBottom * pendingFactor).Expand();
        top = (top * d + expandedBottom * n).Expand();
        bottom = EvaluatedInSum(bottom * d * shared);
        expansionKnown = shared.IsOne();
        pendingFactor = d;
    }
    numerator = top;
    denominator = bottom;
}

SymScalar SumRValue::Together()
{
    SymScalar numerator;
    SymScalar denominator;
    SplitFraction(numerator, denominator, true);
    return Settled(numerator) / Settled(denominator);
}

SymScalar SumRValue::Normalize()
{
    SymScalar together = Together();
    return together.Node() ? together.Node()->EvaluateNode() : together;
}

void SumRValue::DenominatorLcm(BigInteger& out)
{
    out = BigInteger(1);
    bool first = true;
    for (SymScalar& term : operands_)
    {
        BigInteger denominator(1);
        if (term.Node())
            term.Node()->DenominatorLcm(denominator);
        if (first)
            out = denominator;
        else
            out = lcm(out, denominator);
        first = false;
    }
}

void SumRValue::IntegerContent(BigInteger& out)
{
    out = BigInteger(1);
    bool first = true;
    for (SymScalar& term : operands_)
    {
        BigInteger content(1);
        if (term.Node())
            term.Node()->IntegerContent(content);
        if (first)
            out = content;
        else
            out = gcd(out, content);
        first = false;
        // Nothing above 1 is left to share.
        if (out.Compare(std::int16_t(1)) != Order::After)
            return;
    }
}

void SumRValue::ScaleIntegers(IntegerFunctor& functor)
{
    for (SymScalar& term : operands_)
        if (term.Node())
        {
            term.Node()->ScaleIntegers(functor);
            term.SetCachedValue(term.Node()->NumericValue());
        }
    SetCachedValue(NumericValue());
}

SymScalar SumRValue::TrigCombine()
{
    return CombinedTerms<TrigCombineFunctional>(Self());
}

SymScalar SumRValue::ExpCombine()
{
    return CombinedTerms<ExpCombineFunctional>(Self());
}

bool SumRValue::IsSorted()
{
    CanonicalComparison canonical;
    return operands_.IsSorted(canonical);
}

void SumRValue::Sort()
{
    CanonicalComparison canonical;
    SortOperands(canonical);
}

KnownSign SumRValue::SignHint()
{
    bool allNonNegative = true;
    bool allNegative = true;
    for (SymScalar& term : operands_)
    {
        KnownSign hint = term.Node() ? term.Node()->SignHint() : KnownSign::Unknown;
        allNonNegative = allNonNegative && hint == KnownSign::NonNegative;
        allNegative = allNegative && hint == KnownSign::Negative;
        if (!allNonNegative && !allNegative)
            return KnownSign::Unknown;
    }
    return allNonNegative ? KnownSign::NonNegative : KnownSign::Negative;
}

short SumRValue::LeadingSign()
{
    SymScalar first = GetOperand1();
    return first.Node() ? first.Node()->LeadingSign() : RValue::LeadingSign();
}

SymScalar SumRValue::RemovePiMultiples(int& code, short)
{
    code = 0;
    SymScalarList kept;
    for (SymScalar& term : operands_)
    {
        short numerator = 0;
        short denominator = 0;
        int termCode = 0;
        if (term.Node() && term.Node()->AsMultipleOfPi(numerator, denominator))
        {
            if (denominator == 1)
                termCode = numerator == 0 ? 1 : 2;
            else if (denominator == 2 && numerator == 1)
                termCode = 3;
            else if (denominator == 2 && numerator == 3)
                termCode = 4;
        }
        if (termCode != 0)
            code = termCode;
        else
            kept.Append(term);
    }
    if (code == 0)
        return Self();
    // A canonical sum never consists of multiples of pi alone (like terms in pi collect into
    // one), so an empty remainder only comes from a hand-built sum: it is the shift alone.
    if (kept.IsEmpty())
        return SymScalar(0);
    if (kept.Count() == 1)
        return kept.CopyAt(0);
    return SymScalar(Rebuild(kept));
}

SymScalar SumRValue::ExpandTrigArgument(TrigExpander& expander)
{
    return expander.Sum(AllButLastOperand(), GetLastOperand());
}

KRMUIObject SumRValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a sum (no layout factory registered)");
    NestingGuard level;
    KRMUIObject row;
    bool first = true;
    for (SymScalar& term : operands_)
    {
        if (first)
        {
            row = term.NodeToMUI(options);
            first = false;
            continue;
        }
        SymScalar magnitude;
        if (term.Node() && term.Node()->SplitSign(magnitude))
        {
            KRMUIObject shown = magnitude.NodeToMUI(options);
            if (IsSumInSum(magnitude))
                shown = ParenthesizedLayout(shown);
            row = Concatenate(Concatenate(row, factory.MakeString(L"-")), shown);
        }
        else
        {
            row = Concatenate(Concatenate(row, factory.MakeString(L"+")), term.NodeToMUI(options));
        }
    }
    return row;
}

RValue* SumRValue::Rebuild(const SymScalarList& operands)
{
    return new SumRValue(operands);
}

RValue* SumRValue::RebuildTaking(SymScalarList&& operands)
{
    return new SumRValue(std::move(operands));
}

KRReal SumRValue::ApplyNumeric(const KRReal& a, const KRReal& b)
{
    return a + b;
}

SymScalar SumRValue::CombineNumbers(const SymScalar& a, const SymScalar& b)
{
    return static_cast<RVNumeric*>(a.Node())->Add(b);
}

SymScalar SumRValue::Repeated(const SymScalar& count, const SymScalar& operand)
{
    return count * operand;
}

bool SumRValue::IsNeutral(const SymScalar& operand)
{
    return operand.IsZero();
}

SymScalar SumRValue::NeutralElement()
{
    return SymScalar(0);
}

void SumRValue::SplitBySign(SymScalar& positive, SymScalar& negative)
{
    positive = SymScalar(0);
    negative = SymScalar(0);
    for (SymScalar& term : operands_)
    {
        SymScalar magnitude;
        if (term.Node() && term.Node()->SplitSign(magnitude))
            negative = negative + magnitude;
        else
            positive = positive + term;
    }
    if (positive.Node())
        positive = positive.Node()->Evaluate();
    if (negative.Node())
        negative = negative.Node()->Evaluate();
}

// ---------------------------------------------------------------------------------------
// Combination walks

void TrigCombineFunctional::Visit(SymScalar& handle)
{
    SymScalar expanded = handle.Expand();
    handle = expanded.Node() ? expanded.Node()->TrigCombine() : expanded;
}

void ExpCombineFunctional::Visit(SymScalar& handle)
{
    SymScalar expanded = handle.Expand();
    handle = expanded.Node() ? expanded.Node()->ExpCombine() : expanded;
}

// ---------------------------------------------------------------------------------------
// BinarySumRValue

// Written the same way in every syntax, each operand in the printer's own syntax: the engine
// text of the operands would not be valid in a program language.
void BinarySumRValue::Print(Printer& printer)
{
    printer.Print(First());
    printer.Append(L"+");
    printer.Print(Second());
}

const Spellings& BinarySumRValue::Words() const
{
    return kSumWords;
}

SymScalar BinarySumRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    SymScalar first = First().Node() ? First().Node()->Derivative(variable) : SymScalar(0);
    SymScalar second = Second().Node() ? Second().Node()->Derivative(variable) : SymScalar(0);
    return first + second;
}

RValue* BinarySumRValue::Rebuild(const SymScalar& first, const SymScalar& second)
{
    return new BinarySumRValue(first, second);
}

KRReal BinarySumRValue::ApplyNumeric(const KRReal& a, const KRReal& b)
{
    return a + b;
}

namespace
{
SymScalar EvaluatedHandle(const SymScalar& s)
{
    return s.Node() ? s.Node()->Evaluate() : s;
}

bool IsUnitOrZero(const SymScalar& s)
{
    return !s.Node() || s.IsOne() || s.IsZero();
}

void RemoveTags(SymScalar& s, std::initializer_list<int> tags)
{
    if (!s.Node())
        return;
    for (int tag : tags)
        s.RemoveInert(tag);
}
} // namespace

SymScalar SumRValue::CancelCommonFactor(SymScalar& other, SymScalar& common, int flag)
{
    SymScalar self = Self();
    SymScalar theirs = other;
    RValue* node = theirs.Node();
    common = SymScalar(1);
    if (!node)
        return self;
    int code = node->TypeCode();
    if (code == RVType::Sum)
    {
        SymScalar v = FirstCommonPolyVariable(self, theirs);
        if (v.Node() && v.Node()->TypeCode() != RVType::Error)
        {
            SymScalar mine = self;
            int mineTag = mine.MakeInert();
            int theirTag = theirs.MakeInert();
            SymScalar g = PolynomialGCD(mine, theirs);
            if (IsUnitOrZero(g))
                return self;
            SymScalar otherReduced = PolynomialQuotient(theirs, g);
            SymScalar reduced = PolynomialQuotient(mine, g);
            RemoveTags(reduced, {mineTag, theirTag});
            RemoveTags(otherReduced, {mineTag, theirTag});
            RemoveTags(g, {mineTag, theirTag});
            other = EvaluatedHandle(otherReduced);
            common = EvaluatedHandle(g);
            return EvaluatedHandle(reduced);
        }
    }
    else if (code == RVType::Product || (code == RVType::Power && node->IsPolynomialOperator()))
    {
        SymScalar mine = self;
        SymScalar reduced = node->CancelCommonFactor(mine, common, flag);
        other = reduced;
        return mine;
    }

    // The common factor of the terms, cancelled against the other as a whole.
    SymScalar mine = self;
    int tag = mine.MakeInert();
    SumRValue* sum = SumRValue::From(mine.Node());
    if (!sum)
        return self;
    SymScalar c;
    bool first = true;
    for (const SymScalar& term : sum->Operands())
    {
        if (first)
        {
            c = term;
            first = false;
            continue;
        }
        if (IsUnitOrZero(c))
            break;
        c = gcd(c, term);
    }
    if (IsUnitOrZero(c))
        return self;
    SymScalar shared(1);
    SymScalar otherCopy = theirs;
    otherCopy.MakeUnique();
    SymScalar otherReduced = otherCopy.Node()->CancelCommonFactor(c, shared, 1);
    shared = EvaluatedHandle(shared);
    if (IsUnitOrZero(shared))
        return self;
    SymScalarList quotients;
    for (const SymScalar& term : sum->Operands())
        quotients.Append(PolynomialQuotient(term, shared));
    SymScalar reduced(new SumRValue(quotients));
    RemoveTags(reduced, {tag});
    RemoveTags(otherReduced, {tag});
    RemoveTags(shared, {tag});
    other = EvaluatedHandle(otherReduced);
    common = shared;
    return EvaluatedHandle(reduced);
}
