#pragma once

// The staged substitute-and-simplify strategies. A result of the figure arrives full of
// intermediate variables; the stages decide which of them to substitute back, simplify
// their definitions and the whole, and carry out the deferred operations, in numbered
// stages so that a quick result can be shown first and refined.
//
// Full stages: 0 (simple and identical intermediate variables substituted, definitions
// quick-simplified, solve requests and sums carried out), 1 (every unnamed intermediate
// variable substituted, finished), 2 (nothing), 3 (extended simplification, exponentials,
// implicitization, equations), 4 (extended and trigonometric simplification on small
// expressions, then, when asked, simplification under assumptions until nothing is left to
// resolve). -1 runs 1 to 4 in turn. Partial stages: 1 (intermediate variables substituted
// by cost), 2 (nothing), 3 (extended simplification and assumptions, then stage 1 again);
// -1 runs 1 to 3. Any other stage number gives a copy.
//
// Every stage ends: the loop of full stage 4 stops once a pass changes nothing, and every
// walk polls the cancel hook. A step that the algebra gives up on (AlgebraException) keeps
// its input; a cancellation always passes.

#include "engine/core/SymScalar.h"
#include "engine/simplify/Strategies.h"

// The implicit equation of a parametric curve (the curve value type builds it, with its own
// names for the variables it introduces). Registered at start-up; while none is, curves are
// not implicitized.
class CurveImplicitization
{
public:
    virtual ~CurveImplicitization() = default;
    // True, with the equation written, when one is found.
    virtual bool Implicitize(const SymScalar& x, const SymScalar& y, const SymScalar& parameter,
                             SymScalar& equation) = 0;
};

// Registers the process-wide implementation (null unregisters); the caller keeps it alive.
void RegisterCurveImplicitization(CurveImplicitization* implementation);

// The steps on intermediate variables the stages share. Each works on a unique copy and
// rewrites the shared definitions in place.
// Every intermediate variable whose definition has at most one node, substituted.
SymScalar SubstituteSimpleIVsStep(const SymScalar& expression);
// The later of two intermediate variables with canonically equal definitions, substituted.
SymScalar SubstituteIdenticalIVsStep(const SymScalar& expression);
// Each definition evaluated once, then quick-simplified and substituted (unnamed levels).
SymScalar EvaluateAndSubstituteIVsStep(const SymScalar& expression);

class FullSubstituteAndSimplifyMorpher : public ExpressionMorpher
{
public:
    // All stages (-1), without assumptions.
    void Morph(SymScalar& out, const SymScalar& in) override;
    // One stage; `assumptions` asks full stage 4 to simplify under assumptions.
    static SymScalar Stage(const SymScalar& in, int stage, bool assumptions);
    // The stage-4 node count from which the extended simplification is skipped.
    static constexpr int kLargeExpression = 150;
};

class PartialSubstituteAndSimplifyMorpher : public ExpressionMorpher
{
public:
    // Definitions below smallSize nodes are substituted first; others while their size times
    // their number of uses is below maxCost. A non-zero flag asks for assumptions.
    PartialSubstituteAndSimplifyMorpher(int smallSize, int maxCost, int flag)
        : smallSize_(smallSize), maxCost_(maxCost), flag_(flag)
    {
    }
    // All stages (-1).
    void Morph(SymScalar& out, const SymScalar& in) override;
    SymScalar Stage(const SymScalar& in, int stage);
    // Substitutes, one at a time, the smallest intermediate variable while it is below
    // smallSize, else the cheapest while its cost is below maxCost; each definition is
    // simplified by the simplifier as it is substituted.
    SymScalar EliminateIntermediateVariables(const SymScalar& expression, ExpressionMorpher& simplifier);

private:
    int smallSize_;
    int maxCost_;
    int flag_;
};

// implicitize(x, y, t) replaced by the implicit equation of the curve, its coordinates
// first simplified by all full stages; the assumptions they needed are kept beside it.
class PerformImplicitizationMorpher : public ExpressionMorpher
{
public:
    explicit PerformImplicitizationMorpher(bool assumptions) : assumptions_(assumptions) {}
    bool IsApplicable(const SymScalar& expression) override;
    void Morph(SymScalar& out, const SymScalar& in) override;

private:
    bool assumptions_;
};

// Registers the staged simplification with the kernel and the simplify request.
void RegisterStagedSimplification();
