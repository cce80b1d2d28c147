#pragma once

// The prime factorisation of an integer's magnitude by trial division with the first
// kFactorListPrimes primes, for simplifying exact powers with rational exponents.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/BigInteger.h"
#include "engine/core/SymScalar.h"

// The primes below 30030, in increasing order.
extern const std::array<std::uint16_t, 3248> PrimeTable;

// Trial division uses PrimeTable[0] .. PrimeTable[kFactorListPrimes - 1], 2 to 541.
inline constexpr int kFactorListPrimes = 100;

struct FactorListEntry
{
    BigInteger factor;
    std::uint16_t multiplicity = 1;
};

class FactorList
{
public:
    explicit FactorList(const BigInteger& n);

    // Appends the factorisation of |n|: one entry (prime, multiplicity) per prime that
    // divides, in increasing order, then the cofactor left (not necessarily prime) with
    // multiplicity 1 when it is not 1 or when nothing else was entered. A multiplicity beyond
    // 65535 is split over several entries of the same prime. A value with an error code
    // becomes the single entry (n, 1).
    void Factor(const BigInteger& n);
    // Divides PrimeTable[i] out of m as often as it goes and records it; true when trial
    // division can stop because m is below the square of the next prime. An index without
    // a next prime in the table changes nothing and answers true.
    bool DivideOutPrime(BigInteger& m, int i);

    const std::vector<FactorListEntry>& Entries() const { return entries_; }

    // The product of factor^(multiplicity * a / b) over the entries, in order: an integer
    // exponent where b divides the multiplicity, the reduced rational a*multiplicity/b
    // otherwise. A product comes back evaluated. b is at least 1.
    SymScalar Power(const BigInteger& a, std::uint16_t b) const;

private:
    void Append(const BigInteger& factor, std::uint16_t multiplicity);

    std::vector<FactorListEntry> entries_;
};

// Registers the factor lists as the kernel's maker of exact integer roots (Radicals.h).
void RegisterFactorLists();
