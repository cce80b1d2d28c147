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

void CanonicalPolynomial::Add(const int* exponents, std::int64_t coefficient)
{
    Add(exponents, coefficient == 1 ? one_ : IntegerNode(coefficient));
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

SymScalar CanonicalPolynomial::Build()
{
    const std::uint64_t* words = factors_.data();
    std::sort(entries_.begin(), entries_.end(), [words](const Entry& a, const Entry& b) {
        return std::lexicographical_compare(words + a.start, words + a.start + a.length, words + b.start,
                                            words + b.start + b.length);
    });
    SymScalarList terms;
    for (const Entry& entry : entries_)
    {
        CheckAlgebraCancel();
        const bool one = entry.coefficient.IsOne();
        const std::uint32_t count = entry.length + (one ? 0 : 1);
        if (count == 0)
        {
            terms.Append(SymScalar(1));
            continue;
        }
        SymScalarList factors;
        for (std::uint32_t i = 0; i < entry.length; ++i)
        {
            const std::uint64_t word = words[entry.start + i];
            const int variable = descending_[descending_.size() - 1 - static_cast<std::size_t>(word >> 32)];
            factors.Append(Factor(variable, static_cast<int>(word & 0xffffffffu)));
        }
        if (!one)
            factors.Append(entry.coefficient);
        if (count == 1)
            terms.Append(factors.CopyAt(0));
        else
            terms.Append(SymScalar(new ProductRValue(std::move(factors))));
    }
    entries_.clear();
    factors_.clear();
    if (terms.Count() == 0)
        return SymScalar(0);
    return terms.Count() == 1 ? terms.CopyAt(0) : SymScalar(new SumRValue(std::move(terms)));
}
