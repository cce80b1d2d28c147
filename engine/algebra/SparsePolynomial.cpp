#include "engine/algebra/SparsePolynomial.h"

#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Sum.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/BigInteger.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"

#include <algorithm>
#include <array>
#include <optional>

namespace
{
using Term = SparsePolynomial::Term;
using TermList = std::vector<Term>;

// The limits of the big-integer road, kept here so that this road takes exactly the inputs
// that road would have taken.
constexpr std::size_t kMaxTerms = 20000;
constexpr int kMaxExponent = 65535;
// Deeper trees are left to the general road, which guards its own nesting.
constexpr int kMaxDepth = 200;
// Exponent vectors are dense: polynomials in many variables (sums of hundreds of distinct
// variables) are sparse in a way these terms are not, and go the general road.
constexpr std::size_t kMaxVariables = 8;
// Coefficients read from big integers stay below three limbs; the products overflow-check.
constexpr int kMaxCoefficientLimbs = 3;

bool Larger(const Term& a, const Term& b)
{
    return a.exponents > b.exponents;
}

// Sorts and merges equal exponents; false when a sum overflows.
bool Normalize(TermList& terms)
{
    std::sort(terms.begin(), terms.end(), Larger);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < terms.size();)
    {
        Term merged = terms[i];
        for (++i; i < terms.size() && terms[i].exponents == merged.exponents; ++i)
            if (__builtin_add_overflow(merged.coefficient, terms[i].coefficient, &merged.coefficient))
                return false;
        if (merged.coefficient != 0)
            terms[kept++] = merged;
    }
    terms.resize(kept);
    return true;
}

BigInteger ToBigInteger(std::int64_t c)
{
    // Three pieces of 30 bits (the top one signed) each fit the 32-bit constructor.
    constexpr std::int64_t kPiece = std::int64_t{1} << 30;
    const std::int64_t low = c % kPiece;
    const std::int64_t middle = (c / kPiece) % kPiece;
    const std::int64_t high = c / kPiece / kPiece;
    const BigInteger piece(static_cast<std::int32_t>(kPiece));
    return (BigInteger(static_cast<std::int32_t>(high)) * piece + BigInteger(static_cast<std::int32_t>(middle))) * piece +
           BigInteger(static_cast<std::int32_t>(low));
}

std::optional<std::int64_t> ToMachineInteger(const BigInteger& value)
{
    if (value.HasError() || value.count > kMaxCoefficientLimbs)
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (int i = value.count - 1; i >= 0; --i)
        magnitude = (magnitude << 16) | value.limbs[static_cast<std::size_t>(i)];
    return value.IsNegative() ? -magnitude : magnitude;
}

class Conversion
{
public:
    bool CollectVariables(RValue* node, int depth);
    std::optional<TermList> FromExpression(const SymScalar& s) const;
    SymScalar ToExpression(const TermList& p) const;
    bool HasVariables() const { return !variables_.empty(); }

private:
    int IndexOf(RValue* variable) const;
    int Shift(int variable) const { return (static_cast<int>(variables_.size()) - 1 - variable) * Width(); }
    int Width() const { return std::min(64 / static_cast<int>(variables_.size()), 31); }
    std::uint64_t Mask() const { return (std::uint64_t{1} << Width()) - 1; }
    std::uint64_t Exponent(std::uint64_t word, int variable) const { return (word >> Shift(variable)) & Mask(); }
    std::array<std::uint64_t, kMaxVariables> Degrees(const TermList& p) const;
    bool Fits(const std::array<std::uint64_t, kMaxVariables>& a, const std::array<std::uint64_t, kMaxVariables>& b) const;
    std::optional<TermList> Multiply(const TermList& a, const TermList& b) const;
    std::optional<TermList> Power(const TermList& base, int k) const;
    TermList Constant(std::int64_t c) const { return c == 0 ? TermList{} : TermList{Term{0, c}}; }

    std::vector<SymScalar> variables_;
};


bool ExponentInRange(RValue* power)
{
    RVInteger* exponent = RVInteger::From(power->GetOperand2().Node());
    return exponent && !exponent->Value().HasError() && !exponent->Value().IsNegative() &&
           exponent->Value().Compare(BigInteger(std::int32_t{kMaxExponent})) != Order::After;
}

int IndexOfVariable(const std::vector<SymScalar>& variables, RValue* variable)
{
    CanonicalComparison canonical;
    for (std::size_t i = 0; i < variables.size(); ++i)
        if (canonical.Compare(variables[i].Node(), variable) == Order::Equal)
            return static_cast<int>(i);
    return -1;
}

int Conversion::IndexOf(RValue* variable) const
{
    return IndexOfVariable(variables_, variable);
}

bool CollectVariablesFrom(RValue* node, int depth, std::vector<SymScalar>& variables)
{
    if (!node || depth > kMaxDepth)
        return false;
    if (RVInteger* integer = RVInteger::From(node))
        return !integer->Value().HasError();
    if (IsKind(node, RVType::Variable))
    {
        if (RVVariable::From(node)->IsAssigned())
            return false;
        if (IndexOfVariable(variables, node) < 0)
        {
            if (variables.size() == kMaxVariables)
                return false;
            variables.push_back(node->Self());
        }
        return true;
    }
    if (SumRValue::From(node) || ProductRValue::From(node))
    {
        for (const SymScalar& operand : static_cast<NaryRValue*>(node)->Operands())
            if (!CollectVariablesFrom(operand.Node(), depth + 1, variables))
                return false;
        return true;
    }
    if (PowerRValue* power = PowerRValue::From(node))
        return ExponentInRange(power) && CollectVariablesFrom(power->Base().Node(), depth + 1, variables);
    return false;
}

bool Conversion::CollectVariables(RValue* node, int depth)
{
    return CollectVariablesFrom(node, depth, variables_);
}

std::array<std::uint64_t, kMaxVariables> Conversion::Degrees(const TermList& p) const
{
    std::array<std::uint64_t, kMaxVariables> degrees{};
    for (const Term& t : p)
        for (std::size_t i = 0; i < variables_.size(); ++i)
            degrees[i] = std::max(degrees[i], Exponent(t.exponents, static_cast<int>(i)));
    return degrees;
}

bool Conversion::Fits(const std::array<std::uint64_t, kMaxVariables>& a,
                      const std::array<std::uint64_t, kMaxVariables>& b) const
{
    for (std::size_t i = 0; i < variables_.size(); ++i)
        if (a[i] + b[i] > Mask())
            return false;
    return true;
}

std::optional<TermList> Conversion::Multiply(const TermList& a, const TermList& b) const
{
    if (!Fits(Degrees(a), Degrees(b)))
        return std::nullopt;
    TermList product;
    product.reserve(a.size() * b.size());
    for (const Term& ta : a)
    {
        CheckAlgebraCancel();
        for (const Term& tb : b)
        {
            Term t{ta.exponents + tb.exponents, 0};
            if (__builtin_mul_overflow(ta.coefficient, tb.coefficient, &t.coefficient))
                return std::nullopt;
            product.push_back(t);
        }
    }
    if (!Normalize(product))
        return std::nullopt;
    return product;
}

std::optional<TermList> Conversion::Power(const TermList& base, int k) const
{
    if (k == 0 || base.empty())
        return Constant(k == 0 ? 1 : 0);
    std::array<std::uint64_t, kMaxVariables> degrees = Degrees(base);
    for (std::size_t i = 0; i < variables_.size(); ++i)
        if (degrees[i] * static_cast<std::uint64_t>(k) > Mask())
            return std::nullopt;
    std::optional<TermList> total = base;
    for (int i = 1; i < k && total; ++i)
        total = Multiply(*total, base);
    return total;
}

std::optional<TermList> Conversion::FromExpression(const SymScalar& s) const
{
    RValue* node = s.Node();
    if (!node)
        return std::nullopt;
    if (RVInteger* integer = RVInteger::From(node))
    {
        std::optional<std::int64_t> c = ToMachineInteger(integer->Value());
        if (!c)
            return std::nullopt;
        return Constant(*c);
    }
    if (IsKind(node, RVType::Variable))
    {
        const int index = IndexOf(node);
        if (index < 0)
            return std::nullopt;
        return TermList{Term{std::uint64_t{1} << Shift(index), 1}};
    }
    if (SumRValue* sum = SumRValue::From(node))
    {
        TermList total;
        for (const SymScalar& term : sum->Operands())
        {
            std::optional<TermList> t = FromExpression(term);
            if (!t)
                return std::nullopt;
            total.insert(total.end(), t->begin(), t->end());
            if (!Normalize(total) || total.size() > kMaxTerms)
                return std::nullopt;
        }
        return total;
    }
    if (ProductRValue* product = ProductRValue::From(node))
    {
        std::optional<TermList> total = Constant(1);
        for (const SymScalar& factor : product->Operands())
        {
            std::optional<TermList> f = FromExpression(factor);
            if (!f || f->size() * total->size() > kMaxTerms)
                return std::nullopt;
            total = Multiply(*total, *f);
            if (!total)
                return std::nullopt;
        }
        return total;
    }
    if (PowerRValue* power = PowerRValue::From(node))
    {
        if (!ExponentInRange(power))
            return std::nullopt;
        // The exponent is within one limb: read unsigned, not as the signed low limb.
        const int k = static_cast<std::uint16_t>(RVInteger::From(power->Exponent().Node())->Value().LowLimbValue());
        std::optional<TermList> base = FromExpression(power->Base());
        if (!base || PowerTermCount(static_cast<std::int64_t>(base->size()), k) > static_cast<std::int64_t>(kMaxTerms))
            return std::nullopt;
        return Power(*base, k);
    }
    return std::nullopt;
}

SymScalar Conversion::ToExpression(const TermList& p) const
{
    // The same lean tree as the big-integer road builds (no factor 1, no one-factor products,
    // no one-term sum), so that the one evaluation at the end gives the same expression.
    SymScalarList terms;
    for (const Term& t : p)
    {
        SymScalarList factors;
        if (t.coefficient != 1)
            factors.Append(SymScalar(new RVInteger(ToBigInteger(t.coefficient))));
        for (std::size_t i = 0; i < variables_.size(); ++i)
        {
            const auto e = static_cast<int>(Exponent(t.exponents, static_cast<int>(i)));
            if (e == 1)
                factors.Append(variables_[i]);
            else if (e > 1)
                factors.Append(SymScalar(new PowerRValue(variables_[i], SymScalar(e))));
        }
        if (factors.Count() == 0)
            terms.Append(SymScalar(1));
        else if (factors.Count() == 1)
            terms.Append(factors.CopyAt(0));
        else
            terms.Append(SymScalar(new ProductRValue(factors)));
    }
    if (terms.Count() == 0)
        return SymScalar(0);
    SymScalar sum = terms.Count() == 1 ? terms.CopyAt(0) : SymScalar(new SumRValue(terms));
    return sum.Node()->Evaluate();
}
} // namespace

bool SparsePolynomial::Expand(const SymScalar& expression, SymScalar& expanded)
{
    Conversion conversion;
    if (!conversion.CollectVariables(expression.Node(), 0) || !conversion.HasVariables())
        return false;
    std::optional<TermList> p = conversion.FromExpression(expression);
    if (!p)
        return false;
    if (p->size() > static_cast<std::size_t>(kMaxExpandedTerms))
        ThrowExpansionTooLarge();
    expanded = conversion.ToExpression(*p);
    return true;
}

bool CollectPolynomialVariables(RValue* node, std::vector<SymScalar>& variables)
{
    return CollectVariablesFrom(node, 0, variables);
}
