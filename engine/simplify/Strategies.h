#pragma once

// The rewriting strategies: objects that turn one expression into an equal one, and the two
// drivers that decide whether a strategy's output is kept. TryMorph keeps an output only when
// it is strictly less complex than its input (ComputeComplexityFunctional: a node count in
// which a variable counts 2), so any strategy is safe to try; TryMorphEverywhere tries a
// strategy bottom-up on the operands of every non-polynomial node and then on the whole.
//
// A rewriting step, as the strategies below use it: a copy of the input made unique, one
// rewriting functional run over it, the root evaluated. Intermediate-variable nodes are
// leaves of a unique copy, so their definitions stay shared.
//
// Strategies hold only their parameters and are built on the stack by their users. An
// expansion past kMaxExpandedTerms makes TryMorph keep its input; a cancellation
// (AlgebraCancel::Exception) is never caught here.

#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"

class ExpressionMorpher
{
public:
    virtual ~ExpressionMorpher() = default;

    // Writes into `out` an expression equal to `in`. `in` is not changed.
    virtual void Morph(SymScalar& out, const SymScalar& in) = 0;
    // Whether the strategy has anything to do on the expression.
    virtual bool IsApplicable(const SymScalar& expression);
    // True only for the strategy that multiplies everything out.
    virtual bool IsExpanding();
    // The complexity measure (SymScalar::ComputeComplexity).
    virtual int Complexity(const SymScalar& expression);

    // Replaces the expression by the strategy's output when that is strictly less complex,
    // and answers whether it did. An either-or node is rebuilt from its two forms, the
    // second tried only when the first did not improve. An AlgebraException (an expansion
    // grown too large) keeps the input and answers false.
    bool TryMorph(SymScalar& expression);
    // TryMorph on every operand of every non-polynomial node, innermost first, then on the
    // whole; the terms of a sum or the factors of a product are tried only as a whole. The
    // expression takes a copy made unique first, so the rewrites never reach into nodes
    // that other expressions share (intermediate definitions excepted). Answers false.
    bool TryMorphEverywhere(SymScalar& expression);
};

// Every handle reached replaced by the strategy's output, with no complexity test. With
// enterDefinitions, definitions of intermediate variables are rewritten too.
class RecursiveApplyMorpherFunctional : public RecurseFirstSymScalarFunctional
{
public:
    RecursiveApplyMorpherFunctional(ExpressionMorpher& strategy, bool enterDefinitions)
        : strategy_(strategy), enterDefinitions_(enterDefinitions)
    {
    }
    bool EntersDefinitions() override { return enterDefinitions_; }
    void Visit(SymScalar& handle) override;

private:
    ExpressionMorpher& strategy_;
    bool enterDefinitions_;
};

// TryMorph on the operands of the non-polynomial nodes (the walk of TryMorphEverywhere).
class RecursiveTrySimplificationFunctional : public NonPolyRecurseFirstSymScalarFunctional
{
public:
    explicit RecursiveTrySimplificationFunctional(ExpressionMorpher& strategy) : strategy_(strategy) {}
    void Visit(SymScalar& handle) override;

private:
    ExpressionMorpher& strategy_;
};

// A copy, unchanged.
class NullMorpher : public ExpressionMorpher
{
public:
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// The rational normal form of the root node (SymScalar::Normalize).
class RationalSimplifyMorpher : public ExpressionMorpher
{
public:
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// The rational normal form of every node, innermost first (RationalSimplifyFunctional).
class RecursiveRationalSimplifyMorpher : public ExpressionMorpher
{
public:
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// Every sum over one common denominator (FactorLiteFunctional).
class FactorLiteMorpher : public ExpressionMorpher
{
public:
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// The even roots of each product under one square root (CombineSqrtFunctional).
class CombineSqrtMorpher : public ExpressionMorpher
{
public:
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// Products and powers of exponentials combined everywhere; applicable when the expression
// holds an exponential.
class ExpCombineMorpher : public ExpressionMorpher
{
public:
    bool IsApplicable(const SymScalar& expression) override;
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// What the strategies on sines and cosines share.
class TrigExpressionMorpher : public ExpressionMorpher
{
};

// Sines and cosines expanded, everything multiplied out, then products and powers of sines
// and cosines combined everywhere; applicable when the expression holds a sine or cosine,
// unless each is already a lone function of a sum of variables in its term.
class TrigSimplifyMorpher : public TrigExpressionMorpher
{
public:
    bool IsApplicable(const SymScalar& expression) override;
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// Even powers of the function of the type code (29, 30, 32 or 33) written with the other
// function of its pair (SinSquaredRemovalFunctional); applicable when the function occurs.
class SinSquaredRemovalMorpher : public TrigExpressionMorpher
{
public:
    explicit SinSquaredRemovalMorpher(int typeCode) : typeCode_(typeCode) {}
    bool IsApplicable(const SymScalar& expression) override;
    void Morph(SymScalar& out, const SymScalar& in) override;

private:
    int typeCode_;
};

// Numerators and denominators expanded with the even powers of the circular function
// (29 or 30) and of the hyperbolic one (32 or 33) rewritten, where they occur; improper
// fractional powers of sums split; then everything multiplied out, which throws
// AlgebraException past kMaxExpandedTerms.
class ExpandAndSinSquaredRemovalMorpher : public ExpressionMorpher
{
public:
    ExpandAndSinSquaredRemovalMorpher(int circularTypeCode, int hyperbolicTypeCode)
        : circular_(circularTypeCode), hyperbolic_(hyperbolicTypeCode)
    {
    }
    bool IsExpanding() override { return true; }
    void Morph(SymScalar& out, const SymScalar& in) override;

private:
    int circular_;
    int hyperbolic_;
};
