#pragma once

// The strategies that carry out deferred operations held as nodes (integrals, unevaluated
// sums, delayed derivatives, evaluate-at nodes, solve requests, the two-argument arctangent's
// own simplification), the two that tidy equations and collect polynomials in X and Y, and
// the two pipelines built on them: FinishSimplification, cheap, and ExtendedSimplify, which
// also carries out every deferred operation.
//
// A strategy for one node kind hands back a copy of any other node. The steps that run
// outside TryMorph (applied everywhere, the collection in X and Y) keep their input when
// the algebra gives up on a too large expression (AlgebraException), as TryMorph does; a
// cancellation always passes.

#include "engine/simplify/Strategies.h"

// The root's own deferred simplification (RValue::DoSimplify).
class DoSimplifyMorpher : public ExpressionMorpher
{
public:
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// A definite or indefinite integral worked out, its integrand's sines, cosines and
// exponentials combined first; an unevaluated sum in closed form. Integrals and sums that
// no rule reaches stay as they are.
class DoIntegralMorpher : public ExpressionMorpher
{
public:
    bool IsApplicable(const SymScalar& expression) override;
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// A delayed derivative differentiated.
class DoDerivativeMorpher : public ExpressionMorpher
{
public:
    bool IsApplicable(const SymScalar& expression) override;
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// expression | v = a: the expression with v replaced by a, intermediate variables that
// depend on v rewritten.
class DoEvaluateAtMorpher : public ExpressionMorpher
{
public:
    bool IsApplicable(const SymScalar& expression) override;
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// A solve request replaced by the exact solution nearest its start value, or by a new
// request when none is found.
class PerformSolveMorpher : public ExpressionMorpher
{
public:
    bool IsApplicable(const SymScalar& expression) override;
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// An unevaluated sum with its operands multiplied out, when that leaves no unevaluated sum.
class EvaluateSumsMorpher : public ExpressionMorpher
{
public:
    bool IsApplicable(const SymScalar& expression) override;
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// f = 0 with f's constant factors dropped (a common factor of a sum taken out first).
class SimplifyEquationMorpher : public ExpressionMorpher
{
public:
    bool IsApplicable(const SymScalar& expression) override;
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// An expression in both x and y collected term by term in x^i·y^j; for an equation f = 0,
// its left side. The collection clears rational denominators, which an equation with a
// zero right side may keep; any other expression is divided back, so it keeps its value.
class BivariatePolynomialMorpher : public ExpressionMorpher
{
public:
    BivariatePolynomialMorpher(const SymScalar& x, const SymScalar& y) : x_(x), y_(y) {}
    void Morph(SymScalar& out, const SymScalar& in) override;

private:
    SymScalar x_;
    SymScalar y_;
};

// The deferred simplifications done everywhere, then expansion with even powers of sines
// removed, then trigonometric simplification, each kept where it lowers the complexity.
class FinishSimplification : public ExpressionMorpher
{
public:
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// Absolute values combined, rational normal forms, either-or and if-zero nodes removed,
// common denominators, expansion with even powers of cosines removed, roots combined, the
// collection in the variables "X" and "Y", then every deferred integral, sum, derivative and
// evaluate-at node carried out.
class ExtendedSimplify : public ExpressionMorpher
{
public:
    void Morph(SymScalar& out, const SymScalar& in) override;
};

// The strategy's Morph at every node, definitions of intermediate variables included, with
// no complexity test. The expression is made unique first; the definitions stay shared and
// are rewritten in place. An AlgebraException leaves the expression as it was (definitions
// already rewritten keep their equal values).
void ApplyEverywhere(ExpressionMorpher& strategy, SymScalar& expression);
