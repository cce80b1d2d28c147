#include "engine/simplify/StagedSimplification.h"

#include "engine/algebra/Assumptions.h"
#include "engine/algebra/SolveRequests.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/Registration.h"
#include "engine/core/Simplification.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/simplify/AssumptionSimplification.h"
#include "engine/simplify/IntermediateVariables.h"
#include "engine/simplify/OperatorStrategies.h"
#include "engine/simplify/Pipelines.h"

#include <cstdint>
#include <unordered_set>

namespace
{
SymScalar EvaluatedInStagedSimplification(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->Evaluate() : expression;
}

SymScalar UniqueCopyInStagedSimplification(const SymScalar& expression)
{
    SymScalar copy = expression;
    copy.MakeUnique();
    return copy;
}

SymScalar MorphedBy(ExpressionMorpher&& strategy, const SymScalar& in)
{
    SymScalar out;
    strategy.Morph(out, in);
    return out.Node() ? out : in;
}

bool SameExpressionInStagedSimplification(const SymScalar& a, const SymScalar& b)
{
    CanonicalComparison comparison;
    return a.Node() == b.Node() || a.Compare(b, comparison) == Order::Equal;
}

// Whether a node of the type occurs where the simplification under assumptions reaches:
// neither inside intermediate definitions nor inside integrals. Looking further would ask
// for passes that can never remove what they find.
class ContainsTypeOutsideIntegralsFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    explicit ContainsTypeOutsideIntegralsFunctional(int typeCode) : typeCode_(typeCode) {}
    bool ShouldDescend(SymScalar& handle) override
    {
        RValue* node = handle.Node();
        if (found_ || (node && (node->TypeCode() == RVType::Integral || node->TypeCode() == RVType::IndefiniteIntegral)))
            return false;
        return ConservativeRecurseFirstSymScalarFunctional::ShouldDescend(handle);
    }
    void Visit(SymScalar& handle) override
    {
        if (handle.Node() && handle.Node()->TypeCode() == typeCode_)
            found_ = true;
    }
    bool Found() const { return found_; }

private:
    int typeCode_;
    bool found_ = false;
};

bool ContainsOutsideIntegrals(const SymScalar& expression, int typeCode)
{
    if (!expression.Node())
        return false;
    ContainsTypeOutsideIntegralsFunctional contains(typeCode);
    SymScalar walked = expression;
    contains.Apply(walked);
    return contains.Found();
}

// Each definition reached, once, replaced by the strategy's output for it.
void SimplifyDefinitions(ExpressionMorpher&& strategy, SymScalar& t)
{
    SimplifyIVFunctional definitions(strategy);
    definitions.Apply(t);
}

void EvaluateDefinitions(SymScalar& t)
{
    EvaluateIVFunctional definitions;
    definitions.Apply(t);
}

// The expression simplified, then its trigonometric and, in the loop, rational forms tried.
SymScalar ExtendedAndTrig(const SymScalar& in, bool rational)
{
    SymScalar t = MorphedBy(ExtendedSimplify(), in);
    TrigSimplifyMorpher().TryMorph(t);
    if (rational)
        RationalSimplifyMorpher().TryMorph(t);
    return t;
}

SymScalar FullStage0(const SymScalar& in)
{
    SymScalar t = SubstituteSimpleIVsStep(in);
    t = SubstituteIdenticalIVsStep(t);
    SimplifyDefinitions(QuickSimplifyMorpher(), t);
    t = MorphedBy(QuickSimplifyMorpher(), t);
    PerformSolveMorpher solve;
    ApplyEverywhere(solve, t);
    EvaluateSumsMorpher sums;
    ApplyEverywhere(sums, t);
    return t;
}

SymScalar FullStage1(const SymScalar& in)
{
    SymScalar t = EvaluateAndSubstituteIVsStep(in);
    t = EvaluatedInStagedSimplification(t);
    return MorphedBy(FinishSimplification(), t);
}

SymScalar FullStage3(const SymScalar& in, bool assumptions)
{
    SymScalar t = MorphedBy(ExtendedSimplify(), in);
    ExpCombineMorpher().TryMorph(t);
    PerformImplicitizationMorpher implicitize(assumptions);
    ApplyEverywhere(implicitize, t);
    SimplifyEquationMorpher equations;
    ApplyEverywhere(equations, t);
    return t;
}

SymScalar FullStage4(const SymScalar& in, bool assumptions)
{
    SymScalar t = in;
    if (t.NodeCount() < FullSubstituteAndSimplifyMorpher::kLargeExpression)
        t = ExtendedAndTrig(t, false);
    if (!assumptions)
        return t;
    bool unresolved = ContainsOutsideIntegrals(t, RVType::ATan) || ContainsOutsideIntegrals(t, RVType::Piecewise);
    while (unresolved || ContainsOutsideIntegrals(t, RVType::Fabs) || ContainsOutsideIntegrals(t, RVType::Signum))
    {
        CheckAlgebraCancel();
        unresolved = false;
        const SymScalar before = t;
        bool found = false;
        t = SimplifyUnderAssumptions(t, found);
        t = EvaluatedInStagedSimplification(t);
        t = MorphedBy(FinishSimplification(), t);
        RationalSimplifyMorpher().TryMorph(t);
        if (t.NodeCount() < FullSubstituteAndSimplifyMorpher::kLargeExpression)
            t = ExtendedAndTrig(t, true);
        // What the pass could not resolve, the next one cannot either.
        if (SameExpressionInStagedSimplification(before, t))
            break;
    }
    return t;
}

CurveImplicitization* RegisteredImplicitization()
{
    return Registration<CurveImplicitization>::Get();
}

// The staged simplification as the kernel and the simplify request reach it.
class StagedSimplification : public FullSimplification
{
public:
    SymScalar Simplified(const SymScalar& expression) override
    {
        return FullSubstituteAndSimplifyMorpher::Stage(expression, -1, false);
    }
    SymScalar FullStage(const SymScalar& expression, int stage, bool assumptions) override
    {
        return FullSubstituteAndSimplifyMorpher::Stage(expression, stage, assumptions);
    }
    SymScalar PartialStage(const SymScalar& expression, int stage, int smallSize, int maxCost,
                           bool assumptions) override
    {
        return PartialSubstituteAndSimplifyMorpher(smallSize, maxCost, assumptions ? 1 : 0).Stage(expression, stage);
    }
};
} // namespace

void RegisterCurveImplicitization(CurveImplicitization* implementation)
{
    Registration<CurveImplicitization>::Set(implementation);
}

void RegisterStagedSimplification()
{
    static StagedSimplification simplification;
    RegisterFullSimplification(&simplification);
}

// ---------------------------------------------------------------------------------------
// Steps on intermediate variables

SymScalar SubstituteSimpleIVsStep(const SymScalar& expression)
{
    SymScalar t = UniqueCopyInStagedSimplification(expression);
    SubstituteSimpleIVFunctional simple(1);
    simple.Apply(t);
    return EvaluatedInStagedSimplification(t);
}

SymScalar SubstituteIdenticalIVsStep(const SymScalar& expression)
{
    SymScalar t = UniqueCopyInStagedSimplification(expression);
    OrderedSymScalarSet identical;
    FindIdenticalIVsFunctional find(identical);
    find.Apply(t);
    if (identical.Count() == 0)
        return t;
    SubstituteIVListFunctional substitute(identical);
    substitute.Apply(t);
    return EvaluatedInStagedSimplification(t);
}

SymScalar EvaluateAndSubstituteIVsStep(const SymScalar& expression)
{
    SymScalar t = UniqueCopyInStagedSimplification(expression);
    EvaluateDefinitions(t);
    QuickSimplifyMorpher quick;
    SimplifyAndSubstituteIVFunctional substitute(quick);
    substitute.Apply(t);
    return EvaluatedInStagedSimplification(t);
}

// ---------------------------------------------------------------------------------------
// Full stages

void FullSubstituteAndSimplifyMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = Stage(in, -1, false);
}

SymScalar FullSubstituteAndSimplifyMorpher::Stage(const SymScalar& in, int stage, bool assumptions)
{
    if (!in.Node())
        return in;
    switch (stage)
    {
    case -1:
    {
        SymScalar t = FullStage1(in);
        t = MorphedBy(NullMorpher(), t);
        t = FullStage3(t, assumptions);
        return FullStage4(t, assumptions);
    }
    case 0:
        return FullStage0(in);
    case 1:
        return FullStage1(in);
    case 3:
        return FullStage3(in, assumptions);
    case 4:
        return FullStage4(in, assumptions);
    default:
        return MorphedBy(NullMorpher(), in);
    }
}

// ---------------------------------------------------------------------------------------
// Partial stages

void PartialSubstituteAndSimplifyMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = Stage(in, -1);
}

SymScalar PartialSubstituteAndSimplifyMorpher::Stage(const SymScalar& in, int stage)
{
    if (!in.Node())
        return in;
    switch (stage)
    {
    case -1:
    {
        SymScalar t = Stage(in, 1);
        t = Stage(t, 2);
        return Stage(t, 3);
    }
    case 1:
    {
        SymScalar t = in;
        PerformImplicitizationMorpher implicitize(flag_ != 0);
        ApplyEverywhere(implicitize, t);
        EvaluateDefinitions(t);
        t = SubstituteIdenticalIVsStep(t);
        SimplifyDefinitions(QuickSimplifyMorpher(), t);
        t = MorphedBy(QuickSimplifyMorpher(), t);
        QuickSimplifyMorpher quick;
        t = EvaluatedInStagedSimplification(EliminateIntermediateVariables(t, quick));
        t = EvaluatedInStagedSimplification(MorphedBy(SubstituteIntoMorpher(quick, smallSize_), t));
        SimplifyDefinitions(FullSimplifyMorpher(), t);
        t = EvaluatedInStagedSimplification(t);
        return MorphedBy(FinishSimplification(), t);
    }
    case 3:
    {
        SymScalar t = MorphedBy(ExtendedSimplify(), in);
        if (flag_ != 0)
        {
            bool found = false;
            t = SimplifyUnderAssumptions(t, found);
            if (found)
                t = MorphedBy(NullMorpher(), MorphedBy(FinishSimplification(), t));
        }
        return Stage(t, 1);
    }
    default:
        return MorphedBy(NullMorpher(), in);
    }
}

SymScalar PartialSubstituteAndSimplifyMorpher::EliminateIntermediateVariables(const SymScalar& expression,
                                                                              ExpressionMorpher& simplifier)
{
    SymScalar t = UniqueCopyInStagedSimplification(expression);
    if (!t.Node())
        return t;
    // A variable whose substitution left it in place (the whole of another definition, which
    // the substituting walk does not replace) is not chosen again, so the loop ends.
    std::unordered_set<RValue*> tried;
    for (;;)
    {
        CheckAlgebraCancel();
        IVUseCountFunctional counting;
        counting.Apply(t);
        SymScalar intermediate;
        std::int32_t uses = 0;
        SymScalar smallest;
        SymScalar cheapest;
        std::int64_t leastSize = 0;
        std::int64_t leastCost = 0;
        bool any = false;
        for (bool more = counting.Uses().FirstUse(intermediate, uses); more;
             more = counting.Uses().NextUse(intermediate, uses))
        {
            RVIntermediateVariable* node = RVIntermediateVariable::From(intermediate.Node());
            if (!node || tried.count(node))
                continue;
            const std::int64_t size = node->Definition().NodeCount();
            const std::int64_t cost = size * uses;
            if (!any || size < leastSize)
            {
                leastSize = size;
                smallest = intermediate;
            }
            if (!any || cost < leastCost)
            {
                leastCost = cost;
                cheapest = intermediate;
            }
            any = true;
        }
        if (!any)
            return t;
        SymScalar chosen;
        if (leastSize < smallSize_)
            chosen = smallest;
        else if (leastCost < maxCost_)
            chosen = cheapest;
        else
            return t;
        tried.insert(chosen.Node());
        SimplifyAndSubstituteSpecificIVFunctional substitute(simplifier, chosen);
        substitute.Apply(t);
    }
}

// ---------------------------------------------------------------------------------------
// Implicitization

bool PerformImplicitizationMorpher::IsApplicable(const SymScalar& expression)
{
    return expression.Node() && expression.Node()->TypeCode() == RVType::Implicitize;
}

void PerformImplicitizationMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = in;
    CurveImplicitization* implicitization = RegisteredImplicitization();
    if (!implicitization || !ImplicitizeRValue::From(in.Node()))
        return;
    SymScalar copy = UniqueCopyInStagedSimplification(in);
    ImplicitizeRValue* request = ImplicitizeRValue::From(copy.Node());
    SymScalar p = FullSubstituteAndSimplifyMorpher::Stage(request->First(), -1, assumptions_);
    SymScalar q = FullSubstituteAndSimplifyMorpher::Stage(request->Second(), -1, assumptions_);
    SymScalarList collected;
    p = p.SplitAssumptions(collected);
    q = q.SplitAssumptions(collected);
    OrderedSymScalarSet assumptions;
    assumptions.InsertAll(collected);
    SymScalar equation;
    if (!implicitization->Implicitize(p, q, request->Third(), equation) || !equation.Node())
        return;
    if (assumptions.Count() > 0)
        out = SymScalar(new RVExpressionWithAssumptions(equation, assumptions));
    else
        out = equation;
}
