#pragma once

// The total order of expressions that keeps sums and products canonical, its reversal for
// the factors of a product, the order used to collect around an expression, and the
// decomposers with which sums and products merge like neighbours.

#include "engine/core/SymScalarComparison.h"
#include "engine/core/SymScalar.h"

#include <cstdint>

class SymScalarList;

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

// Sorts the list as SymScalarList::Sort does with a CanonicalComparison: the same algorithm
// asked the same questions, so the same order, equal elements included. Most verdicts come
// from keys computed once per element instead of a walk of both expressions: the variable a
// term starts with (a product sorts where its first factor sorts and a power where its base
// sorts, so two terms that start with different variables order as those variables do) and,
// among terms that start with the same variable, the shapes x, c*x, x^e and x^e*c with
// integers c and e. Only pairs the keys cannot decide are compared in full.
void SortCanonicallyByKeys(SymScalarList& list);

// Whether two handles are one node, or alike in everything a later step could read: the same
// class, numbers of the same digits, the same variable nodes, alike operands, the same cached
// values and marks. A long list whose equal elements are all alike is sorted by merging its
// runs (SymScalarList::Sort), which may leave such elements in another order among themselves.
bool AlikeNodeForNode(const SymScalar& a, const SymScalar& b);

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

private:
    // The variable of a term that is x or x*number, else null. Neighbours are asked in
    // turn (a with b, then b with c), so the last term's answer is kept; the term is held so
    // that its node's address names no other node while kept.
    RValue* VariableOf(const SymScalar& term);

    // No term yet: a handle without a node, whose variable is none.
    SymScalar lastTerm_{static_cast<RValue*>(nullptr)};
    RValue* lastVariable_ = nullptr;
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
