#pragma once

// Builds the evaluated expression of a polynomial with integer coefficients in plain
// variables straight in canonical order, as evaluating the lean tree (a sum of products of a
// coefficient and powers) would leave it, without that evaluation's sorts and collections.
//
// Why the order can be computed from exponents alone: in canonical order a number comes
// before every variable factor, a product lists its factors from the canonically largest
// variable down with its coefficient last, a power sorts right after its base, and a
// product or power is compared with anything else through its first operand. Two monomials
// therefore compare as their lists of (variable rank, exponent) pairs, largest rank first,
// lexicographically, a list that is a prefix of the other coming first; coefficients never
// decide, since no two terms share a monomial. The tests hold this against evaluation.

#include "engine/core/SymScalar.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CanonicalPolynomial
{
public:
    // Distinct unassigned variables, in any order.
    explicit CanonicalPolynomial(const std::vector<SymScalar>& variables);

    // Adds c·x^e; e holds one non-negative exponent per variable, c a non-zero integer node,
    // and no two calls share the same exponents.
    void Add(const int* exponents, const SymScalar& coefficient);
    void Add(const int* exponents, std::int64_t coefficient);
    // Adds (numerator/denominator)·x^e, the fraction reduced; denominator positive.
    void Add(const int* exponents, std::int64_t numerator, std::int64_t denominator);
    // The same with only the exponents that are not zero, as (variable << 32 | exponent)
    // words in any order; the words are reordered. For many variables with few in each term.
    void AddSparse(std::vector<std::uint64_t>& factors, std::int64_t numerator, std::int64_t denominator);

    // The sum of the terms added: 0 for none, the term itself for one.
    SymScalar Build();

private:
    struct Entry
    {
        std::uint32_t start;
        std::uint32_t length;
        SymScalar coefficient;
    };

    SymScalar Coefficient(std::int64_t numerator, std::int64_t denominator);
    SymScalar Integer(std::int64_t c);
    SymScalar Factor(int variable, int exponent);
    // The factor of the word at that place of factors_.
    SymScalar FactorAt(std::uint32_t at);

    SymScalar one_;

    std::vector<SymScalar> variables_;
    // Variable indices from the canonically largest down.
    std::vector<int> descending_;
    std::vector<std::uint32_t> rank_;
    // Each term's (rank << 32 | exponent) words, largest rank first, one after the other.
    std::vector<std::uint64_t> factors_;
    std::vector<Entry> entries_;
    // Powers shared by the terms, by variable and exponent.
    std::unordered_map<std::uint64_t, SymScalar> powers_;
    // Integer coefficients shared by the terms: an expansion repeats few values many times.
    std::unordered_map<std::int64_t, SymScalar> integers_;
};
