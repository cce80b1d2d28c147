#include "engine/simplify/FactorList.h"

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Radicals.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace
{
constexpr std::uint32_t kPrimeLimit = 30030;

constexpr std::array<std::uint16_t, 3248> MakePrimeTable()
{
    std::array<bool, kPrimeLimit> composite{};
    std::array<std::uint16_t, 3248> primes{};
    std::size_t found = 0;
    for (std::uint32_t i = 2; i < kPrimeLimit; ++i)
    {
        if (composite[i])
            continue;
        primes[found++] = std::uint16_t(i);
        for (std::uint32_t j = i * i; j < kPrimeLimit; j += i)
            composite[j] = true;
    }
    return primes;
}

// Removes every factor 2 of a non-zero m with one shift; returns how many there were.
std::uint64_t RemoveTwos(BigInteger& m)
{
    int zeroLimbs = 0;
    while (m.limbs[zeroLimbs] == 0)
        ++zeroLimbs;
    const int bits = std::countr_zero(m.limbs[zeroLimbs]);
    const std::uint64_t total = 16 * std::uint64_t(zeroLimbs) + std::uint64_t(bits);
    if (total == 0)
        return 0;
    const int n = m.count - zeroLimbs;
    BigInteger shifted;
    shifted.Resize(std::uint16_t(n));
    for (int i = 0; i < n; ++i)
    {
        const int k = zeroLimbs + i;
        const std::uint32_t low = m.limbs[k];
        const std::uint32_t high = k + 1 < m.count ? m.limbs[k + 1] : 0;
        shifted.limbs[i] = std::uint16_t(((high << 16) | low) >> bits);
    }
    shifted.Trim();
    m = std::move(shifted);
    return total;
}

// Removes the highest power of an odd prime p from a positive m; returns its exponent.
// Dividing by p once per factor would take a pass over m for every factor, so the powers
// p, p^2, p^4, ... are divided out while they divide, then the same powers downwards.
std::uint64_t RemovePrime(BigInteger& m, std::uint16_t p)
{
    std::vector<BigInteger> powers{BigInteger(std::int32_t(p))};
    std::uint64_t exponent = 0;
    BigInteger rest;
    for (;;)
    {
        BigInteger quotient = m.DivMod(powers.back(), rest);
        if (!rest.IsZero())
            break;
        m = std::move(quotient);
        exponent += std::uint64_t(1) << (powers.size() - 1);
        BigInteger square = powers.back() * powers.back();
        if (square.HasError() || square.CompareMagnitude(m) == Order::After)
            break;
        powers.push_back(std::move(square));
    }
    if (exponent == 0)
        return 0;
    // What is left holds p fewer than 2^powers.size() times.
    for (std::size_t j = powers.size(); j-- > 0;)
    {
        BigInteger quotient = m.DivMod(powers[j], rest);
        if (rest.IsZero())
        {
            m = std::move(quotient);
            exponent += std::uint64_t(1) << j;
        }
    }
    return exponent;
}
} // namespace

extern constexpr std::array<std::uint16_t, 3248> PrimeTable = MakePrimeTable();
static_assert(PrimeTable[kFactorListPrimes - 1] == 541 && PrimeTable.back() == 30029);

FactorList::FactorList(const BigInteger& n)
{
    Factor(n);
}

void FactorList::Factor(const BigInteger& n)
{
    const std::size_t entriesBefore = entries_.size();
    if (n.HasError())
    {
        Append(n, 1);
        return;
    }
    BigInteger m(n);
    m.flags &= std::uint8_t(~kBigIntegerSignBit);
    for (int i = 0; i < kFactorListPrimes; ++i)
    {
        if (DivideOutPrime(m, i))
            break;
    }
    if (m.Compare(std::int16_t(1)) != Order::Equal || entries_.size() == entriesBefore)
        Append(m, 1);
}

bool FactorList::DivideOutPrime(BigInteger& m, int i)
{
    // Past the table there is no prime to try, nor a next one to square.
    if (i < 0 || std::size_t(i) + 1 >= PrimeTable.size())
        return true;
    const std::uint16_t p = PrimeTable[std::size_t(i)];
    if (m.Compare(std::int16_t(p)) == Order::Before)
        return true;
    std::uint64_t multiplicity = p == 2 ? RemoveTwos(m) : RemovePrime(m, p);
    while (multiplicity > 0)
    {
        const std::uint64_t part = std::min<std::uint64_t>(multiplicity, 65535);
        Append(BigInteger(std::int32_t(p)), std::uint16_t(part));
        multiplicity -= part;
    }
    const std::int32_t next = PrimeTable[std::size_t(i) + 1];
    return m.Compare(BigInteger(next * next)) == Order::Before;
}

void FactorList::Append(const BigInteger& factor, std::uint16_t multiplicity)
{
    entries_.push_back(FactorListEntry{factor, multiplicity});
}

SymScalar FactorList::Power(const BigInteger& a, std::uint16_t b) const
{
    const BigInteger divisor(b, false);
    SymScalar out(1);
    for (const FactorListEntry& entry : entries_)
    {
        const bool whole = entry.multiplicity % b == 0;
        BigInteger scaled = a;
        scaled *= BigInteger(std::uint16_t(whole ? entry.multiplicity / b : entry.multiplicity), false);
        SymScalar factor(new RVInteger(entry.factor));
        // A whole exponent folds at once (8^(2/3) is 4, not 2^2); a root stays a power.
        if (whole)
            out *= static_cast<RVInteger*>(factor.Node())->Power(SymScalar(new RVInteger(scaled)));
        else
            out *= pow(factor, SymScalar(new RVRational(scaled, divisor)));
    }
    if (out.Node() && out.Node()->TypeCode() == RVType::Product)
        out = out.Node()->Evaluate();
    return out;
}

namespace
{
class FactorListRadicals : public RadicalMaker
{
public:
    SymScalar RadicalPower(const BigInteger& magnitude, const BigInteger& numerator, std::uint16_t denominator) override
    {
        return FactorList(magnitude).Power(numerator, denominator);
    }
};
} // namespace

void RegisterFactorLists()
{
    // Stateless, so one instance serves every thread.
    static FactorListRadicals radicals;
    RegisterRadicalMaker(&radicals);
}
