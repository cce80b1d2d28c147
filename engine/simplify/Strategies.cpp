#include "engine/simplify/Strategies.h"

#include "engine/algebra/EitherOr.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"
#include "engine/simplify/AlgebraicRewriting.h"
#include "engine/simplify/TrigRewriting.h"

#include <vector>

namespace
{
SymScalar EvaluatedInStrategies(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->Evaluate() : expression;
}

// A copy made unique, the functional run over it, the root evaluated.
template <class Walk>
SymScalar RewritingStepInStrategies(const SymScalar& expression, Walk&& walk)
{
    SymScalar copy = expression;
    if (!copy.Node())
        return copy;
    copy.MakeUnique();
    walk.Apply(copy);
    return EvaluatedInStrategies(copy);
}
} // namespace

// ---------------------------------------------------------------------------------------
// The base and its drivers

bool ExpressionMorpher::IsApplicable(const SymScalar&)
{
    return true;
}

bool ExpressionMorpher::IsExpanding()
{
    return false;
}

int ExpressionMorpher::Complexity(const SymScalar& expression)
{
    return expression.ComputeComplexity();
}

bool ExpressionMorpher::TryMorph(SymScalar& expression)
{
    if (EitherOrRValue* choice = EitherOrRValue::From(expression.Node()))
    {
        SymScalar first = choice->First();
        SymScalar second = choice->Second();
        bool improved = TryMorph(first);
        if (!improved)
            improved = TryMorph(second);
        expression = SymScalar(new EitherOrRValue(first, second));
        return improved;
    }
    try
    {
        if (!IsApplicable(expression))
            return false;
        int before = Complexity(expression);
        SymScalar out;
        Morph(out, expression);
        if (!out.Node() || Complexity(out) >= before)
            return false;
        expression = out;
        return true;
    }
    catch (const AlgebraException&)
    {
        return false;
    }
}

bool ExpressionMorpher::TryMorphEverywhere(SymScalar& expression)
{
    if (!expression.Node() || !IsApplicable(expression))
        return false;
    // The walk assigns improved operands inside the nodes it passes: on a private copy they
    // cannot turn up, unevaluated, in another expression that shared them.
    expression.MakeUnique();
    RecursiveTrySimplificationFunctional walk(*this);
    walk.Apply(expression);
    TryMorph(expression);
    return false;
}

void RecursiveApplyMorpherFunctional::Visit(SymScalar& handle)
{
    SymScalar out;
    strategy_.Morph(out, handle);
    if (out.Node())
        handle = out;
}

void RecursiveTrySimplificationFunctional::Visit(SymScalar& handle)
{
    strategy_.TryMorph(handle);
}

// ---------------------------------------------------------------------------------------
// General strategies

void NullMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = in;
}

void RationalSimplifyMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = in.Normalize();
}

void RecursiveRationalSimplifyMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = RewritingStepInStrategies(in, RationalSimplifyFunctional());
}

void FactorLiteMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = RewritingStepInStrategies(in, FactorLiteFunctional());
}

void CombineSqrtMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = RewritingStepInStrategies(in, CombineSqrtFunctional());
}

bool ExpCombineMorpher::IsApplicable(const SymScalar& expression)
{
    return expression.ContainsType(RVType::Exp);
}

void ExpCombineMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = RewritingStepInStrategies(in, RecursiveExpCombineFunctional());
}

// ---------------------------------------------------------------------------------------
// Sines and cosines

namespace
{
int TrigCount(const SymScalar& expression)
{
    RecursiveCountTrigsFunctional count;
    SymScalar root = expression;
    count.Apply(root);
    return count.Count();
}

// sin(u) or cos(u) with u a sum of variables.
bool IsTrigOfVariables(const SymScalar& factor)
{
    RValue* node = factor.Node();
    if (!node || (node->TypeCode() != RVType::Sin && node->TypeCode() != RVType::Cos))
        return false;
    const SymScalar argument = node->GetOperand1();
    RValue* inner = argument.Node();
    if (!inner || inner->TypeCode() != RVType::Sum)
        return false;
    for (const SymScalar& term : static_cast<NaryRValue*>(inner)->Operands())
        if (!term.Node() || !term.Node()->IsVariable())
            return false;
    return true;
}

// Each sine or cosine a function of a sum of variables alone in its term, the term's other factors
// free of trigonometric functions: expanded, such a function makes 2^(n-1) products of n
// factors, and combining them back gives the same function of the same sum, at a cost that
// grows five- to six-fold with each variable. Nothing simpler can come of it.
bool TrigAlreadyCombined(const SymScalar& expression)
{
    RValue* node = expression.Node();
    if (!node)
        return true;
    auto factorsOf = [](const SymScalar& term) {
        std::vector<SymScalar> factors;
        if (term.Node() && term.Node()->TypeCode() == RVType::Product)
            for (const SymScalar& factor : static_cast<NaryRValue*>(term.Node())->Operands())
                factors.push_back(factor);
        else
            factors.push_back(term);
        return factors;
    };
    std::vector<SymScalar> terms;
    if (node->TypeCode() == RVType::Sum)
        for (const SymScalar& term : static_cast<NaryRValue*>(node)->Operands())
            terms.push_back(term);
    else
        terms.push_back(expression);
    for (const SymScalar& term : terms)
    {
        int trigs = 0;
        for (const SymScalar& factor : factorsOf(term))
        {
            if (IsTrigOfVariables(factor))
                ++trigs;
            else if (TrigCount(factor) > 0)
                return false;
        }
        if (trigs > 1)
            return false;
    }
    return true;
}
} // namespace

bool TrigSimplifyMorpher::IsApplicable(const SymScalar& expression)
{
    return TrigCount(expression) >= 1 && !TrigAlreadyCombined(expression);
}

void TrigSimplifyMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    SymScalar t = in.TrigExpand();
    t = t.Expand();
    out = RewritingStepInStrategies(t, RecursiveTrigCombineFunctional());
}

bool SinSquaredRemovalMorpher::IsApplicable(const SymScalar& expression)
{
    return expression.ContainsType(typeCode_);
}

void SinSquaredRemovalMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = RewritingStepInStrategies(in, SinSquaredRemovalFunctional(typeCode_));
}

void ExpandAndSinSquaredRemovalMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    SymScalar t = in;
    if (!t.Node())
    {
        out = t;
        return;
    }
    t.MakeUnique();
    t = EvaluatedInStrategies(t);
    SinSquaredRemovalMorpher circular(circular_);
    SinSquaredRemovalMorpher hyperbolic(hyperbolic_);
    bool circularApplies = circular.IsApplicable(t);
    bool hyperbolicApplies = hyperbolic.IsApplicable(t);
    if (circularApplies || hyperbolicApplies)
    {
        t = t.ExpandNumDen();
        if (circularApplies)
            circular.Morph(t, SymScalar(t));
        if (hyperbolicApplies)
            hyperbolic.Morph(t, SymScalar(t));
        t = EvaluatedInStrategies(t);
    }
    t = RewritingStepInStrategies(t, ExpandFractionalPowersFunctional());
    out = t.Expand();
}
