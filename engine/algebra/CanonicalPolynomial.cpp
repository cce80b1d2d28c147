#include "engine/algebra/CanonicalPolynomial.h"

#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Sum.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/BigInteger.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <utility>

namespace
{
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

SymScalar IntegerNode(std::int64_t c)
{
    if (c >= std::numeric_limits<std::int32_t>::min() && c <= std::numeric_limits<std::int32_t>::max())
        return SymScalar(new RVInteger(static_cast<int>(c)));
    return SymScalar(new RVInteger(ToBigInteger(c)));
}
} // namespace

CanonicalPolynomial::CanonicalPolynomial(const std::vector<SymScalar>& variables)
    : one_(1), variables_(variables), descending_(variables.size()), rank_(variables.size())
{
    std::iota(descending_.begin(), descending_.end(), 0);
    CanonicalComparison canonical;
    std::sort(descending_.begin(), descending_.end(), [&](int a, int b) {
        return canonical.Compare(variables_[a].Node(), variables_[b].Node()) == Order::After;
    });
    for (std::size_t i = 0; i < descending_.size(); ++i)
        rank_[descending_[i]] = static_cast<std::uint32_t>(descending_.size() - 1 - i);
}

void CanonicalPolynomial::Add(const int* exponents, const SymScalar& coefficient)
{
    const auto start = static_cast<std::uint32_t>(factors_.size());
    for (int v : descending_)
        if (exponents[v] > 0)
            factors_.push_back(std::uint64_t{rank_[v]} << 32 | static_cast<std::uint32_t>(exponents[v]));
    entries_.push_back(Entry{start, static_cast<std::uint32_t>(factors_.size()) - start, coefficient});
}

SymScalar CanonicalPolynomial::Integer(std::int64_t c)
{
    if (c == 1)
        return one_;
    auto found = integers_.find(c);
    if (found != integers_.end())
        return found->second;
    SymScalar node = IntegerNode(c);
    integers_.emplace(c, node);
    return node;
}

void CanonicalPolynomial::Add(const int* exponents, std::int64_t coefficient)
{
    Add(exponents, Integer(coefficient));
}

SymScalar CanonicalPolynomial::Coefficient(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t shared = std::gcd(numerator, denominator);
    numerator /= shared;
    denominator /= shared;
    if (denominator == 1)
        return Integer(numerator);
    return SymScalar(new RVRational(ToBigInteger(numerator), ToBigInteger(denominator)));
}

void CanonicalPolynomial::Add(const int* exponents, std::int64_t numerator, std::int64_t denominator)
{
    Add(exponents, Coefficient(numerator, denominator));
}

void CanonicalPolynomial::AddSparse(std::vector<std::uint64_t>& factors, std::int64_t numerator, std::int64_t denominator)
{
    const auto start = static_cast<std::uint32_t>(factors_.size());
    for (std::uint64_t& word : factors)
        word = std::uint64_t{rank_[static_cast<std::size_t>(word >> 32)]} << 32 | (word & 0xffffffffu);
    std::sort(factors.begin(), factors.end(), std::greater<>());
    factors_.insert(factors_.end(), factors.begin(), factors.end());
    entries_.push_back(Entry{start, static_cast<std::uint32_t>(factors_.size()) - start, Coefficient(numerator, denominator)});
}

SymScalar CanonicalPolynomial::Factor(int variable, int exponent)
{
    if (exponent == 1)
        return variables_[static_cast<std::size_t>(variable)];
    const std::uint64_t key = std::uint64_t(static_cast<std::uint32_t>(variable)) << 32 | static_cast<std::uint32_t>(exponent);
    auto found = powers_.find(key);
    if (found != powers_.end())
        return found->second;
    SymScalar power(new PowerRValue(variables_[static_cast<std::size_t>(variable)], SymScalar(exponent)));
    powers_.emplace(key, power);
    return power;
}

SymScalar CanonicalPolynomial::FactorAt(std::uint32_t at)
{
    const std::uint64_t word = factors_[at];
    const int variable = descending_[descending_.size() - 1 - static_cast<std::size_t>(word >> 32)];
    return Factor(variable, static_cast<int>(word & 0xffffffffu));
}

SymScalar CanonicalPolynomial::Build()
{
    const std::uint64_t* words = factors_.data();
    std::sort(entries_.begin(), entries_.end(), [words](const Entry& a, const Entry& b) {
        return std::lexicographical_compare(words + a.start, words + a.start + a.length, words + b.start,
                                            words + b.start + b.length);
    });
    // Terms go straight into the sum's own list: a list built first would be copied.
    auto* sum = new SumRValue();
    // Both handles take their values once their nodes are filled, below.
    SymScalar whole(sum, KRReal());
    for (const Entry& entry : entries_)
    {
        CheckAlgebraCancel();
        const bool one = entry.coefficient.IsOne();
        const std::uint32_t count = entry.length + (one ? 0 : 1);
        if (count == 0)
        {
            sum->AppendOperand(SymScalar(1));
            continue;
        }
        if (count == 1)
        {
            sum->AppendOperand(entry.length == 0 ? entry.coefficient : FactorAt(entry.start));
            continue;
        }
        auto* product = new ProductRValue();
        SymScalar held(product, KRReal());
        for (std::uint32_t i = 0; i < entry.length; ++i)
            product->AppendOperand(FactorAt(entry.start + i));
        if (!one)
            product->AppendOperand(entry.coefficient);
        // The full product's value, as a handle made by evaluation holds.
        held.SetCachedValue(product->NumericValue());
        sum->AppendOperand(held);
    }
    entries_.clear();
    factors_.clear();
    switch (sum->OperandCount())
    {
    case 0: return SymScalar(0);
    case 1: return sum->GetOperand1();
    default:
        whole.SetCachedValue(sum->NumericValue());
        return whole;
    }
}
