#include "engine/algebra/SparsePolynomial.h"

#include "engine/algebra/CanonicalPolynomial.h"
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
#include <bit>
#include <cstdint>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace
{
using Term = SparsePolynomial::Term;
using TermList = std::vector<Term>;

// The limits of the big-integer road, kept here so that this road takes exactly the inputs
// that road would have taken.
constexpr std::size_t kMaxTermsInSparsePolynomial = 20000;
constexpr int kMaxExponentInSparsePolynomial = 65535;
// Deeper trees are left to the general road, which guards its own nesting.
constexpr int kMaxDepth = 200;
// Exponent vectors are dense: polynomials in many variables (sums of hundreds of distinct
// variables) are sparse in a way these terms are not, and go the general road. Sixteen
// variables leave four bits to each exponent; a power whose degrees do not fit its fields
// goes the big-integer road, which takes at most kMaxSharedVariables.
constexpr std::size_t kMaxVariables = 16;
constexpr std::size_t kMaxSharedVariables = 8;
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

std::optional<std::int64_t> ToMachineInteger(const BigInteger& value)
{
    if (value.HasError() || value.count > kMaxCoefficientLimbs)
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (int i = value.count - 1; i >= 0; --i)
        magnitude = (magnitude << 16) | value.limbs[static_cast<std::size_t>(i)];
    return value.IsNegative() ? -magnitude : magnitude;
}

// Integer terms over one positive common denominator: a polynomial with rational
// coefficients.
struct Scaled
{
    TermList terms;
    std::int64_t denominator = 1;
};

bool ScaleCoefficients(TermList& terms, std::int64_t factor)
{
    if (factor == 1)
        return true;
    for (Term& t : terms)
        if (__builtin_mul_overflow(t.coefficient, factor, &t.coefficient))
            return false;
    return true;
}

class Conversion
{
public:
    explicit Conversion(std::vector<SymScalar> variables) : variables_(std::move(variables)) {}
    std::optional<Scaled> FromExpression(const SymScalar& s) const;
    SymScalar ToExpression(const Scaled& p) const;
    std::size_t VariableCount() const { return variables_.size(); }
    const std::vector<SymScalar>& Variables() const { return variables_; }

    // The road's term lists, as ReadTree reads a tree into them.
    int IndexOf(RValue* variable) const;
    TermList Constant(std::int64_t c) const { return c == 0 ? TermList{} : TermList{Term{0, c}}; }
    TermList VariableTerm(int index) const { return TermList{Term{std::uint64_t{1} << Shift(index), 1}}; }
    static std::size_t Count(const TermList& terms) { return terms.size(); }
    static void Reserve(TermList& terms, std::size_t count) { terms.reserve(count); }
    static bool AppendScaled(TermList& total, TermList& part, std::int64_t factor)
    {
        if (!ScaleCoefficients(part, factor))
            return false;
        total.insert(total.end(), part.begin(), part.end());
        return true;
    }
    static bool Merge(TermList& terms) { return Normalize(terms); }
    std::optional<TermList> MultiplyTerms(const TermList& a, const TermList& b) const { return Multiply(a, b); }
    std::optional<TermList> PowerTerms(const TermList& base, int k) const { return Power(base, k); }

private:
    int Shift(int variable) const { return (static_cast<int>(variables_.size()) - 1 - variable) * Width(); }
    int Width() const { return std::min(64 / static_cast<int>(variables_.size()), 31); }
    std::uint64_t Mask() const { return (std::uint64_t{1} << Width()) - 1; }
    std::uint64_t Exponent(std::uint64_t word, int variable) const { return (word >> Shift(variable)) & Mask(); }
    std::array<std::uint64_t, kMaxVariables> Degrees(const TermList& p) const;
    bool Fits(const std::array<std::uint64_t, kMaxVariables>& a, const std::array<std::uint64_t, kMaxVariables>& b) const;
    std::optional<TermList> Multiply(const TermList& a, const TermList& b) const;
    // The product into `product`, whose storage is reused; false on an overflow.
    bool MultiplyInto(const TermList& a, const TermList& b, TermList& product) const;
    std::optional<TermList> Power(const TermList& base, int k) const;

    std::vector<SymScalar> variables_;
};


bool ExponentInRange(RValue* power)
{
    RVInteger* exponent = RVInteger::From(power->GetOperand2().Node());
    return exponent && !exponent->Value().HasError() && !exponent->Value().IsNegative() &&
           exponent->Value().Compare(BigInteger(std::int32_t{kMaxExponentInSparsePolynomial})) != Order::After;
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

// `most` variables at most; rational numbers are taken when `rationals` is set.
bool CollectVariablesFrom(RValue* node, int depth, std::vector<SymScalar>& variables, std::size_t most, bool rationals)
{
    if (!node || depth > kMaxDepth)
        return false;
    if (RVInteger* integer = RVInteger::From(node))
        return !integer->Value().HasError();
    // A fraction over 1 stays one on the general road; it is not taken as the integer.
    if (RVRational* rational = RVRational::From(node))
        return rationals && !rational->IsErrorValue() && !(rational->Value().denominator == BigInteger(std::int32_t{1}));
    if (IsKind(node, RVType::Variable))
    {
        if (RVVariable::From(node)->IsAssigned())
            return false;
        if (IndexOfVariable(variables, node) < 0)
        {
            if (variables.size() == most)
                return false;
            variables.push_back(node->Self());
        }
        return true;
    }
    if (SumRValue::From(node) || ProductRValue::From(node))
    {
        for (const SymScalar& operand : static_cast<NaryRValue*>(node)->Operands())
            if (!CollectVariablesFrom(operand.Node(), depth + 1, variables, most, rationals))
                return false;
        return true;
    }
    if (PowerRValue* power = PowerRValue::From(node))
        return ExponentInRange(power) && CollectVariablesFrom(power->Base().Node(), depth + 1, variables, most, rationals);
    return false;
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
    product.reserve(std::min(a.size() * b.size(), kMaxTermsInSparsePolynomial + 1));
    if (!MultiplyInto(a, b, product))
        return std::nullopt;
    return product;
}

bool Conversion::MultiplyInto(const TermList& a, const TermList& b, TermList& product) const
{
    // Each term of the shorter factor times the longer one is a run already in order (adding
    // one exponent word keeps the order of words that do not overflow a field), so the
    // product is a merge of those runs through a heap of their heads: no sort, one pass.
    const TermList& longer = a.size() >= b.size() ? a : b;
    const TermList& shorter = a.size() >= b.size() ? b : a;
    product.clear();
    if (longer.empty())
        return true;
    struct Head
    {
        std::uint64_t exponents;
        std::uint32_t run;
        std::uint32_t next;
    };
    auto smaller = [](const Head& x, const Head& y) { return x.exponents < y.exponents; };
    std::vector<Head> heads;
    heads.reserve(shorter.size());
    for (std::size_t j = 0; j < shorter.size(); ++j)
        heads.push_back(Head{longer[0].exponents + shorter[j].exponents, static_cast<std::uint32_t>(j), 0});
    std::make_heap(heads.begin(), heads.end(), smaller);
    std::size_t steps = 0;
    while (!heads.empty())
    {
        if ((++steps & 4095) == 0)
            CheckAlgebraCancel();
        std::pop_heap(heads.begin(), heads.end(), smaller);
        Head& head = heads.back();
        std::int64_t c = 0;
        if (__builtin_mul_overflow(longer[head.next].coefficient, shorter[head.run].coefficient, &c))
            return false;
        if (!product.empty() && product.back().exponents == head.exponents)
        {
            if (__builtin_add_overflow(product.back().coefficient, c, &product.back().coefficient))
                return false;
        }
        else
        {
            if (!product.empty() && product.back().coefficient == 0)
                product.pop_back();
            product.push_back(Term{head.exponents, c});
        }
        if (++head.next < longer.size())
        {
            head.exponents = longer[head.next].exponents + shorter[head.run].exponents;
            std::push_heap(heads.begin(), heads.end(), smaller);
        }
        else
            heads.pop_back();
    }
    if (!product.empty() && product.back().coefficient == 0)
        product.pop_back();
    return true;
}

std::optional<TermList> Conversion::Power(const TermList& base, int k) const
{
    if (k == 0 || base.empty())
        return Constant(k == 0 ? 1 : 0);
    std::array<std::uint64_t, kMaxVariables> degrees = Degrees(base);
    for (std::size_t i = 0; i < variables_.size(); ++i)
        if (degrees[i] * static_cast<std::uint64_t>(k) > Mask())
            return std::nullopt;
    // The degrees were checked for the whole power, so no step needs Fits; two buffers
    // take turns instead of a new array per step.
    const auto most = static_cast<std::size_t>(
        std::min<std::int64_t>(PowerTermCount(static_cast<std::int64_t>(base.size()), k), kMaxTermsInSparsePolynomial + 1));
    TermList total;
    TermList next;
    total.reserve(most);
    next.reserve(most);
    total = base;
    for (int i = 1; i < k; ++i)
    {
        CheckAlgebraCancel();
        if (!MultiplyInto(total, base, next))
            return std::nullopt;
        total.swap(next);
    }
    return total;
}

// Both roads read an expression tree the same way and differ only in how a term holds its
// exponents: the road gives its term lists and their operations (Constant, VariableTerm,
// Count, Reserve, AppendScaled, Merge, MultiplyTerms, PowerTerms, IndexOf).
template <class ScaledTerms, class Road>
std::optional<ScaledTerms> ReadTree(const Road& road, const SymScalar& s)
{
    RValue* node = s.Node();
    if (!node)
        return std::nullopt;
    if (RVInteger* integer = RVInteger::From(node))
    {
        std::optional<std::int64_t> c = ToMachineInteger(integer->Value());
        if (!c)
            return std::nullopt;
        return ScaledTerms{road.Constant(*c), 1};
    }
    if (RVRational* rational = RVRational::From(node))
    {
        // In normal form: the denominator is positive and shares nothing with the numerator.
        std::optional<std::int64_t> top = ToMachineInteger(rational->Value().numerator);
        std::optional<std::int64_t> bottom = ToMachineInteger(rational->Value().denominator);
        if (!top || !bottom || *bottom <= 0)
            return std::nullopt;
        return ScaledTerms{road.Constant(*top), *bottom};
    }
    if (IsKind(node, RVType::Variable))
    {
        const int index = road.IndexOf(node);
        if (index < 0)
            return std::nullopt;
        return ScaledTerms{road.VariableTerm(index), 1};
    }
    if (SumRValue* sum = SumRValue::From(node))
    {
        // Normalized once at the end when the terms together stay within the limit (no
        // partial sum can then pass it); otherwise after each term, as the limit is checked.
        std::vector<ScaledTerms> parts;
        std::size_t count = 0;
        std::int64_t common = 1;
        for (const SymScalar& term : sum->Operands())
        {
            std::optional<ScaledTerms> t = ReadTree<ScaledTerms>(road, term);
            if (!t)
                return std::nullopt;
            if (t->denominator != common &&
                __builtin_mul_overflow(common / std::gcd(common, t->denominator), t->denominator, &common))
                return std::nullopt;
            count += road.Count(t->terms);
            parts.push_back(std::move(*t));
        }
        decltype(ScaledTerms{}.terms) total;
        road.Reserve(total, std::min(count, kMaxTermsInSparsePolynomial + 1));
        for (ScaledTerms& part : parts)
        {
            if (!road.AppendScaled(total, part.terms, common / part.denominator))
                return std::nullopt;
            if (count > kMaxTermsInSparsePolynomial &&
                (!road.Merge(total) || road.Count(total) > kMaxTermsInSparsePolynomial))
                return std::nullopt;
        }
        if (!road.Merge(total))
            return std::nullopt;
        return ScaledTerms{std::move(total), common};
    }
    if (ProductRValue* product = ProductRValue::From(node))
    {
        ScaledTerms total{road.Constant(1), 1};
        for (const SymScalar& factor : product->Operands())
        {
            std::optional<ScaledTerms> f = ReadTree<ScaledTerms>(road, factor);
            if (!f || road.Count(f->terms) * road.Count(total.terms) > kMaxTermsInSparsePolynomial)
                return std::nullopt;
            auto terms = road.MultiplyTerms(total.terms, f->terms);
            if (!terms || __builtin_mul_overflow(total.denominator, f->denominator, &total.denominator))
                return std::nullopt;
            total.terms = std::move(*terms);
        }
        return total;
    }
    if (PowerRValue* power = PowerRValue::From(node))
    {
        if (!ExponentInRange(power))
            return std::nullopt;
        // The exponent is within one limb: read unsigned, not as the signed low limb.
        const int k = static_cast<std::uint16_t>(RVInteger::From(power->Exponent().Node())->Value().LowLimbValue());
        std::optional<ScaledTerms> base = ReadTree<ScaledTerms>(road, power->Base());
        if (!base || PowerTermCount(static_cast<std::int64_t>(road.Count(base->terms)), k) >
                         static_cast<std::int64_t>(kMaxTermsInSparsePolynomial))
            return std::nullopt;
        std::int64_t denominator = 1;
        for (int i = 0; i < k && base->denominator != 1; ++i)
            if (__builtin_mul_overflow(denominator, base->denominator, &denominator))
                return std::nullopt;
        auto terms = road.PowerTerms(base->terms, k);
        if (!terms)
            return std::nullopt;
        return ScaledTerms{std::move(*terms), denominator};
    }
    return std::nullopt;
}

std::optional<Scaled> Conversion::FromExpression(const SymScalar& s) const
{
    return ReadTree<Scaled>(*this, s);
}

SymScalar Conversion::ToExpression(const Scaled& p) const
{
    CanonicalPolynomial built(variables_);
    std::array<int, kMaxVariables> exponents{};
    for (const Term& t : p.terms)
    {
        for (std::size_t i = 0; i < variables_.size(); ++i)
            exponents[i] = static_cast<int>(Exponent(t.exponents, static_cast<int>(i)));
        if (p.denominator == 1)
            built.Add(exponents.data(), t.coefficient);
        else
            built.Add(exponents.data(), t.coefficient, p.denominator);
    }
    return built.Build();
}
} // namespace

namespace file_SparsePolynomial
{
// Past sixteen variables a term's exponents take several words: fields just wide enough for
// the largest degree any variable can reach anywhere in the expression, so that adding two
// terms' words never carries from one field into the next. Sums of many variables have few
// of them in each term, so products are collected through a hash of the words rather than
// merged in order; the canonical builder orders the result.
constexpr std::size_t kMaxWideVariables = 4096;
// A degree this high leaves the wide words longer than the general road's own terms.
constexpr std::uint64_t kMaxWideDegree = 65535;

// The exponents of each term, `stride` words one after the other, and its coefficient.
struct WideTerms
{
    std::vector<std::uint64_t> words;
    std::vector<std::int64_t> coefficients;
    std::size_t Size() const { return coefficients.size(); }
};

struct WideScaled
{
    WideTerms terms;
    std::int64_t denominator = 1;
};

// The largest exponent any variable can have in the expansion of the node or of any part of
// it; none past kMaxWideDegree.
std::optional<std::uint64_t> DegreeBound(RValue* node)
{
    if (IsKind(node, RVType::Variable))
        return 1;
    if (RVInteger::From(node) || RVRational::From(node))
        return 0;
    std::uint64_t bound = 0;
    if (SumRValue::From(node) || ProductRValue::From(node))
    {
        const bool sum = SumRValue::From(node) != nullptr;
        for (const SymScalar& operand : static_cast<NaryRValue*>(node)->Operands())
        {
            std::optional<std::uint64_t> b = DegreeBound(operand.Node());
            if (!b)
                return std::nullopt;
            bound = sum ? std::max(bound, *b) : bound + *b;
            if (bound > kMaxWideDegree)
                return std::nullopt;
        }
        return bound;
    }
    if (PowerRValue* power = PowerRValue::From(node))
    {
        std::optional<std::uint64_t> b = DegreeBound(power->Base().Node());
        if (!b)
            return std::nullopt;
        bound = *b * static_cast<std::uint16_t>(RVInteger::From(power->Exponent().Node())->Value().LowLimbValue());
        if (bound > kMaxWideDegree)
            return std::nullopt;
        return bound;
    }
    return std::nullopt;
}

class WideConversion
{
public:
    // The node's variables, as CollectVariablesFrom found them; false when its degrees are
    // past kMaxWideDegree.
    bool Prepare(RValue* node, const std::vector<SymScalar>& variables);
    std::optional<WideScaled> FromExpression(const SymScalar& s) const;
    SymScalar ToExpression(const WideScaled& p) const;

    // The road's term lists, as ReadTree reads a tree into them.
    int IndexOf(RValue* variable) const;
    WideTerms Constant(std::int64_t c) const;
    WideTerms VariableTerm(int index) const
    {
        WideTerms t = Constant(1);
        t.words[static_cast<std::size_t>(index / perWord_)] = std::uint64_t{1} << (index % perWord_ * width_);
        return t;
    }
    static std::size_t Count(const WideTerms& terms) { return terms.Size(); }
    static void Reserve(WideTerms&, std::size_t) {}
    static bool AppendScaled(WideTerms& total, WideTerms& part, std::int64_t factor)
    {
        for (std::int64_t& c : part.coefficients)
            if (__builtin_mul_overflow(c, factor, &c))
                return false;
        total.words.insert(total.words.end(), part.words.begin(), part.words.end());
        total.coefficients.insert(total.coefficients.end(), part.coefficients.begin(), part.coefficients.end());
        return true;
    }
    bool Merge(WideTerms& terms) const { return Normalize(terms); }
    std::optional<WideTerms> MultiplyTerms(const WideTerms& a, const WideTerms& b) const
    {
        WideTerms product;
        if (!Multiply(a, b, product))
            return std::nullopt;
        return product;
    }
    std::optional<WideTerms> PowerTerms(const WideTerms& base, int k) const { return Power(base, k); }

private:
    // Adds each product of a term of `a` and one of `b` into `into`, collecting equal
    // exponents; false on an overflow.
    bool Multiply(const WideTerms& a, const WideTerms& b, WideTerms& into) const;
    bool Normalize(WideTerms& terms) const;
    std::optional<WideTerms> Power(const WideTerms& base, int k) const;

    std::vector<SymScalar> variables_;
    std::unordered_map<RValue*, int> indices_;
    int width_ = 1;
    int perWord_ = 64;
    std::size_t stride_ = 1;
};

bool WideConversion::Prepare(RValue* node, const std::vector<SymScalar>& variables)
{
    variables_ = variables;
    std::optional<std::uint64_t> bound = DegreeBound(node);
    if (!bound)
        return false;
    width_ = std::max(1, static_cast<int>(std::bit_width(*bound)));
    perWord_ = 64 / width_;
    stride_ = (variables_.size() + static_cast<std::size_t>(perWord_) - 1) / static_cast<std::size_t>(perWord_);
    for (std::size_t i = 0; i < variables_.size(); ++i)
        indices_.emplace(variables_[i].Node(), static_cast<int>(i));
    return true;
}

int WideConversion::IndexOf(RValue* variable) const
{
    auto found = indices_.find(variable);
    return found != indices_.end() ? found->second : IndexOfVariable(variables_, variable);
}

WideTerms WideConversion::Constant(std::int64_t c) const
{
    WideTerms t;
    if (c != 0)
    {
        t.words.assign(stride_, 0);
        t.coefficients.push_back(c);
    }
    return t;
}

std::uint64_t HashWords(const std::uint64_t* words, std::size_t stride)
{
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (std::size_t i = 0; i < stride; ++i)
    {
        h ^= words[i];
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    return h;
}

bool WideConversion::Multiply(const WideTerms& a, const WideTerms& b, WideTerms& into) const
{
    into.words.clear();
    into.coefficients.clear();
    // Open addressing on term indices, kept at most half full.
    std::size_t capacity = 64;
    while (capacity < 2 * std::min(a.Size() * b.Size(), kMaxTermsInSparsePolynomial * 2))
        capacity *= 2;
    std::vector<std::uint32_t> slots(capacity, UINT32_MAX);
    std::vector<std::uint64_t> product(stride_);
    std::size_t steps = 0;
    for (std::size_t i = 0; i < a.Size(); ++i)
    {
        const std::uint64_t* left = &a.words[i * stride_];
        for (std::size_t j = 0; j < b.Size(); ++j)
        {
            if ((++steps & 4095) == 0)
                CheckAlgebraCancel();
            const std::uint64_t* right = &b.words[j * stride_];
            for (std::size_t w = 0; w < stride_; ++w)
                product[w] = left[w] + right[w];
            std::int64_t c = 0;
            if (__builtin_mul_overflow(a.coefficients[i], b.coefficients[j], &c))
                return false;
            std::size_t at = HashWords(product.data(), stride_) & (capacity - 1);
            for (;; at = (at + 1) & (capacity - 1))
            {
                const std::uint32_t held = slots[at];
                if (held == UINT32_MAX)
                {
                    slots[at] = static_cast<std::uint32_t>(into.Size());
                    into.words.insert(into.words.end(), product.begin(), product.end());
                    into.coefficients.push_back(c);
                    break;
                }
                if (std::equal(product.begin(), product.end(), into.words.begin() + static_cast<std::ptrdiff_t>(held * stride_)))
                {
                    if (__builtin_add_overflow(into.coefficients[held], c, &into.coefficients[held]))
                        return false;
                    break;
                }
            }
            if (2 * into.Size() > capacity)
            {
                capacity *= 2;
                slots.assign(capacity, UINT32_MAX);
                for (std::size_t t = 0; t < into.Size(); ++t)
                {
                    std::size_t place = HashWords(&into.words[t * stride_], stride_) & (capacity - 1);
                    while (slots[place] != UINT32_MAX)
                        place = (place + 1) & (capacity - 1);
                    slots[place] = static_cast<std::uint32_t>(t);
                }
            }
        }
    }
    // Terms that cancelled are dropped.
    std::size_t kept = 0;
    for (std::size_t t = 0; t < into.Size(); ++t)
    {
        if (into.coefficients[t] == 0)
            continue;
        if (kept != t)
        {
            std::copy_n(into.words.begin() + static_cast<std::ptrdiff_t>(t * stride_), stride_,
                        into.words.begin() + static_cast<std::ptrdiff_t>(kept * stride_));
            into.coefficients[kept] = into.coefficients[t];
        }
        ++kept;
    }
    into.coefficients.resize(kept);
    into.words.resize(kept * stride_);
    return true;
}

// Collects equal exponents, dropping zero sums; false on an overflow.
bool WideConversion::Normalize(WideTerms& terms) const
{
    WideTerms one = Constant(1);
    WideTerms collected;
    if (!Multiply(terms, one, collected))
        return false;
    terms = std::move(collected);
    return true;
}

std::optional<WideTerms> WideConversion::Power(const WideTerms& base, int k) const
{
    if (k == 0 || base.Size() == 0)
        return Constant(k == 0 ? 1 : 0);
    WideTerms total = base;
    WideTerms next;
    for (int i = 1; i < k; ++i)
    {
        CheckAlgebraCancel();
        if (!Multiply(total, base, next))
            return std::nullopt;
        std::swap(total, next);
    }
    return total;
}

std::optional<WideScaled> WideConversion::FromExpression(const SymScalar& s) const
{
    return ReadTree<WideScaled>(*this, s);
}

SymScalar WideConversion::ToExpression(const WideScaled& p) const
{
    CanonicalPolynomial built(variables_);
    const std::uint64_t mask = (std::uint64_t{1} << width_) - 1;
    std::vector<std::uint64_t> factors;
    for (std::size_t t = 0; t < p.terms.Size(); ++t)
    {
        factors.clear();
        const std::uint64_t* words = &p.terms.words[t * stride_];
        for (std::size_t w = 0; w < stride_; ++w)
        {
            // Only the fields that are not zero, found by their lowest set bits.
            for (std::uint64_t rest = words[w]; rest != 0;)
            {
                const int field = std::countr_zero(rest) / width_;
                const std::uint64_t exponent = rest >> (field * width_) & mask;
                rest &= ~(mask << (field * width_));
                const std::uint64_t variable = w * static_cast<std::size_t>(perWord_) + static_cast<std::size_t>(field);
                factors.push_back(variable << 32 | exponent);
            }
        }
        built.AddSparse(factors, p.terms.coefficients[t], p.denominator);
    }
    return built.Build();
}

// Expands through the wide words a polynomial in these variables, more than
// kMaxSharedVariables of them, that the narrow road could not take for their number or their
// degrees.
bool ExpandWide(const SymScalar& expression, const std::vector<SymScalar>& variables, SymScalar& expanded)
{
    WideConversion conversion;
    if (!conversion.Prepare(expression.Node(), variables))
        return false;
    std::optional<WideScaled> p = conversion.FromExpression(expression);
    if (!p)
        return false;
    if (p->terms.Size() > static_cast<std::size_t>(kMaxExpandedTerms))
        ThrowExpansionTooLarge();
    expanded = conversion.ToExpression(*p);
    return true;
}
} // namespace file_SparsePolynomial

bool SparsePolynomial::Expand(const SymScalar& expression, SymScalar& expanded)
{
    // One walk finds the variables for both layouts.
    std::vector<SymScalar> variables;
    if (!CollectVariablesFrom(expression.Node(), 0, variables, file_SparsePolynomial::kMaxWideVariables, true) ||
        variables.empty())
        return false;
    if (variables.size() > kMaxVariables)
        return file_SparsePolynomial::ExpandWide(expression, variables, expanded);
    Conversion conversion(std::move(variables));
    std::optional<Scaled> p = conversion.FromExpression(expression);
    // Up to kMaxSharedVariables the big-integer road takes what this one hands back.
    if (!p)
        return conversion.VariableCount() > kMaxSharedVariables &&
               file_SparsePolynomial::ExpandWide(expression, conversion.Variables(), expanded);
    if (p->terms.size() > static_cast<std::size_t>(kMaxExpandedTerms))
        ThrowExpansionTooLarge();
    expanded = conversion.ToExpression(*p);
    return true;
}

bool CollectPolynomialVariables(RValue* node, std::vector<SymScalar>& variables, bool rationals)
{
    return CollectVariablesFrom(node, 0, variables, kMaxSharedVariables, rationals);
}
