#pragma once

// Polynomials with machine-integer coefficients in at most eight plain variables, each term
// one packed exponent word and one coefficient in a flat array sorted with the leading term
// first. Expansion multiplies these instead of ordered maps of exponent vectors and big
// integers: the terms of typical powers stay small, and a coefficient that would overflow
// hands the whole expansion back to the big-integer road rather than change its result.

#include "engine/core/SymScalar.h"

#include <cstdint>
#include <utility>
#include <vector>

class SparsePolynomial
{
public:
    struct Term
    {
        // Variable 0 in the highest field: comparing words compares exponent vectors
        // lexicographically.
        std::uint64_t exponents;
        std::int64_t coefficient;
    };

    SparsePolynomial() = default;
    explicit SparsePolynomial(std::vector<Term> terms) : terms_(std::move(terms)) {}

    // Largest first; no zero coefficient, no two equal exponent words.
    const std::vector<Term>& Terms() const { return terms_; }

    // The expression multiplied out as such a polynomial, built exactly as the big-integer
    // road builds it (same terms, same order, same evaluation). False when the expression is
    // not an integer polynomial in at most eight unassigned variables, when a coefficient or
    // an exponent would not fit, or when a limit of the big-integer road would be passed:
    // the caller then takes that road, which decides as before.
    static bool Expand(const SymScalar& expression, SymScalar& expanded);

private:
    std::vector<Term> terms_;
};

class RValue;

// Appends to `variables`, in the order first met, the unassigned variables of an integer
// polynomial expression (integers, variables, sums, products and powers by integers from 0 to
// 65535), at most eight in all; with `rationals`, rational numbers are taken too. False when
// the expression is not one, or nests more than 200 deep; `variables` may then hold a part of
// them.
bool CollectPolynomialVariables(RValue* node, std::vector<SymScalar>& variables, bool rationals = false);
