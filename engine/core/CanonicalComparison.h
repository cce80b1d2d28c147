#pragma once

// The total order of expressions that keeps sums and products canonical, its reversal for
// the factors of a product, the order used to collect around an expression, and the
// decomposers with which sums and products merge like neighbours.

#include "engine/core/SymScalarComparison.h"
#include "engine/core/SymScalar.h"

#include <cstdint>

// Numbers first (integers, rationals, reals, pi, infinities, indeterminate), then
// variables by name, intermediate variables, sums, products and so on in type-code order.
// A product sorts where its first factor sorts and a power where its base sorts, just
// after that plain node: x, then x^2, then y.
class CanonicalComparison : public SymScalarComparison
{
public:
    Order Compare(RValue* a, RValue* b) override;
    SymScalarComparison* Clone() const override;

private:
    Order CompareToFirstOperand(RValue* x, RValue* y);
};

// The order of the factors of a product: as the canonical order read backwards, without
// an exception for numbers, so a product's numeric coefficient is its last factor.
class ReverseCanonicalComparison : public CanonicalComparison
{
public:
    Order Compare(RValue* a, RValue* b) override;
    SymScalarComparison* Clone() const override;

private:
    Order ReverseToFirstOperand(RValue* x, RValue* y);
};

// Terms free of x first (all equal to one another), then the powers of x in canonical
// order; a product is placed by its last factor.
class CollectComparison : public SymScalarComparison
{
public:
    explicit CollectComparison(const SymScalar& x);
    Order Compare(RValue* a, RValue* b) override;
    SymScalarComparison* Clone() const override;
    ~CollectComparison() override;

    const SymScalar& X() const { return x_; }

private:
    SymScalar x_;
};

// Splits an operand of a sum or product into a count and a rest, so that neighbours with
// equal rests can be merged (NaryRValue::CollectAdjacent).
class TermDecomposer
{
public:
    virtual ~TermDecomposer() = default;

    virtual SymScalar Split(const SymScalar& operand, SymScalar& rest) = 0;
    // The count of Split, without the rest.
    virtual SymScalar Count(const SymScalar& operand) = 0;
    // Whether a and b can be merged.
    virtual bool IsLike(const SymScalar& a, const SymScalar& b) = 0;
};

// count = numeric coefficient, rest = the other factors (like terms of a sum).
class NumberTimesExpressionDecomposer : public TermDecomposer
{
public:
    SymScalar Split(const SymScalar& operand, SymScalar& rest) override;
    SymScalar Count(const SymScalar& operand) override;
    bool IsLike(const SymScalar& a, const SymScalar& b) override;
};

// count = numeric exponent, rest = the base (like factors of a product).
class NumericPowerDecomposer : public TermDecomposer
{
public:
    SymScalar Split(const SymScalar& operand, SymScalar& rest) override;
    SymScalar Count(const SymScalar& operand) override;
    bool IsLike(const SymScalar& a, const SymScalar& b) override;
};

// count = the coefficient of a power of x, rest = that power (a sum collected around x).
class CollectDecomposer : public TermDecomposer
{
public:
    explicit CollectDecomposer(const SymScalar& x);
    ~CollectDecomposer() override;

    SymScalar Split(const SymScalar& operand, SymScalar& rest) override;
    SymScalar Count(const SymScalar& operand) override;
    bool IsLike(const SymScalar& a, const SymScalar& b) override;

    // The coefficient of a term seen as a monomial in x, with the monomial's exponent; a
    // term that is no monomial in x gives itself and 0. An exponent above INT32_MAX is
    // refused with AlgebraException.
    SymScalar SplitTerm(const SymScalar& term, std::int32_t& exponent);

private:
    SymScalar x_;
    CollectComparison comparison_;
};
