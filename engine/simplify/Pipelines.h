#pragma once

// The simplification pipelines: strategies whose Morph runs a fixed sequence of other
// strategies, each kept only where it lowers the complexity, and the equality test built on
// the full pipeline.

#include "engine/simplify/Strategies.h"

// The cheap pipeline, run on every definition pass: expansion with even powers of sines
// turned into cosines and of hyperbolic cosines into hyperbolic sines, tried everywhere.
class QuickSimplifyMorpher : public ExpressionMorpher
{
public:
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// Expansion with even powers of sines removed, trigonometric simplification, rational normal
// form of the root and then of every node, common denominators, and finally even powers of
// sines removed everywhere; each step kept only when it lowers the complexity.
class FullSimplifyMorpher : public ExpressionMorpher
{
public:
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// A test of two expressions for equality.
class ExpressionComparison
{
public:
    virtual ~ExpressionComparison() = default;
    virtual bool AreEqual(const SymScalar& a, const SymScalar& b) = 0;
};

// Equal when the difference evaluates to a real number of magnitude below 1e-6 (a value
// that is not finite never is), or else when the full pipeline brings the difference to the
// number 0.
class SimplifyExpressionComparison : public ExpressionComparison
{
public:
    bool AreEqual(const SymScalar& a, const SymScalar& b) override;
};
