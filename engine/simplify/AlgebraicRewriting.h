#pragma once

// The algebraic rewrites the simplification strategies try: splitting improper fractional
// powers of sums, combining square roots of negative quantities, absolute values and even
// roots inside products, choosing between either-or forms and dropping if-zero choices; and
// the inert marks that protect the atoms of an expression during polynomial work. Most of
// them leave the algebra of a node to the node and only decide where it happens.
//
// Each rewriting functional changes the handles it walks in place: run it on a copy made
// unique (SymScalar::MakeUnique) unless the tree is the caller's own.

#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"

#include <cstdint>

// Wraps the atoms that polynomial work must leave alone in inert wrappers with its tag:
// powers that are not polynomial operators, reals, absolute values and the indeterminate. It
// looks at a handle first and then enters it only when it is a polynomial operator, so
// nothing inside an atom is marked.
class MakeInertFunctional : public SymScalarFunctional
{
public:
    explicit MakeInertFunctional(std::int32_t tag) : tag_(tag) {}
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;

private:
    std::int32_t tag_;
};

// Unwraps the inert wrappers with its tag, reached through polynomial operators: exactly the
// places its marking counterpart touched. Wrappers with other tags stay.
class RemoveInertFunctional : public SymScalarFunctional
{
public:
    explicit RemoveInertFunctional(std::int32_t tag) : tag_(tag) {}
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;

private:
    std::int32_t tag_;
};

// B^(p/q) with B a sum and q < p (both below 32768): B^(r/q) times the expansion of B^k,
// distributed, where p = k·q + r. (a+b)^(7/2) becomes (a+b)^(1/2) times the expanded
// (a+b)^3. May throw AlgebraException past the term limit.
class ExpandFractionalPowersFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// In a product with an even number (at least two) of square roots of currently negative
// quantities, each √x is i·√(-x) and the factors of i cancel in pairs: the roots are
// rewritten over -x and the sign set by the count of i's left.
class CombineNegativeRootsFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// In a product with at least two absolute values or reciprocals of absolute values:
// |x|·|y|^-1·z becomes |x/y|·z, evaluated.
class CombineAbsoluteValuesFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// In a product with at least two even roots: one square root of the product of their
// squares, expanded. √x·√y·w becomes √(x·y)·w, x^(1/4)·y^(1/2) becomes √(x^(1/2)·y). The
// expansion may throw AlgebraException past the term limit.
class CombineSqrtFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// Replaces each either-or node by the form it picks (EitherOrRValue::Pick).
class RemoveEitherOrFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// Replaces each if-zero node (type code 56: test, special value, general value) by its
// general value, the third operand.
class RemoveIfZeroFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// Brings every sum, innermost first, over one common denominator (SymScalar::FactorLite
// with both options off). An equation that must stay as it was built (a force or moment
// balance, EqualRValue::Normalizable false) is skipped with everything below it.
class FactorLiteFunctional : public RecurseFirstSymScalarFunctional
{
public:
    bool ShouldDescend(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;
};

// Puts every node, innermost first, into rational normal form (SymScalar::Normalize: a
// unique copy of the node normalised and evaluated). Skips the same equations as the
// previous walk.
class RationalSimplifyFunctional : public RecurseFirstSymScalarFunctional
{
public:
    bool ShouldDescend(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;
};

// A unique copy of the expression with every either-or (if-zero) node replaced, not
// evaluated.
SymScalar RemoveEitherOrStep(const SymScalar& expression);
SymScalar RemoveIfZeroStep(const SymScalar& expression);

// Registers the inert marks as the kernel's InertMarker (SymScalar::MakeInert).
void RegisterInertMarks();
