#include "engine/simplify/OperatorStrategies.h"

#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/Derivatives.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/SolveRequests.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRName.h"
#include "engine/core/Substitution.h"
#include "engine/core/TypeCodes.h"
#include "engine/simplify/AlgebraicRewriting.h"
#include "engine/simplify/Bezout.h"
#include "engine/simplify/EquationSolver.h"
#include "engine/simplify/Polynomial.h"
#include "engine/simplify/TrigRewriting.h"

namespace
{
SymScalar EvaluatedInOperatorStrategies(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->Evaluate() : expression;
}

SymScalar UniqueCopyInOperatorStrategies(const SymScalar& expression)
{
    SymScalar copy = expression;
    copy.MakeUnique();
    return copy;
}

template <class Walk>
SymScalar RewritingStepInOperatorStrategies(const SymScalar& expression, Walk&& walk)
{
    SymScalar copy = UniqueCopyInOperatorStrategies(expression);
    if (!copy.Node())
        return copy;
    walk.Apply(copy);
    return EvaluatedInOperatorStrategies(copy);
}

bool HasType(const SymScalar& expression, int typeCode)
{
    return expression.Node() && expression.Node()->TypeCode() == typeCode;
}

// The integrand with its sines, cosines and exponentials combined.
SymScalar CombinedIntegrand(const SymScalar& integrand)
{
    SymScalar t = RewritingStepInOperatorStrategies(integrand, RecursiveTrigCombineFunctional());
    SymScalar combined;
    ExpCombineMorpher().Morph(combined, t);
    return combined.Node() ? combined : t;
}

// Hands every operand of a node to a whole walk of another functional.
class WalkEachOperandFunctional : public SymScalarFunctional
{
public:
    explicit WalkEachOperandFunctional(SymScalarFunctional& walk) : walk_(walk) {}
    void Visit(SymScalar& handle) override
    {
        CheckAlgebraCancel();
        walk_.Apply(handle);
    }

private:
    SymScalarFunctional& walk_;
};

// The factors of a product node (n-ary or binary); empty for anything else.
bool ProductFactors(const SymScalar& s, SymScalarList& factors)
{
    if (ProductRValue* product = ProductRValue::From(s.Node()))
    {
        factors.AppendAll(product->Operands());
        return true;
    }
    if (BinaryProductRValue* product = BinaryProductRValue::From(s.Node()))
    {
        factors.Append(product->First());
        factors.Append(product->Second());
        return true;
    }
    return false;
}

// The expression's own variable equal to the given one, else the given one. The collection
// writes its result over the variables it is given: a fresh one of value 0 in place of the
// figure's own would change the result's value.
SymScalar InstanceOf(const SymScalar& expression, const SymScalar& variable)
{
    OrderedSymScalarList variables;
    SymScalar walked = expression;
    walked.VarList(variables);
    CanonicalComparison comparison;
    for (const SymScalar& candidate : variables)
    {
        if (candidate.Compare(variable, comparison) == Order::Equal)
            return candidate;
    }
    return variable;
}
} // namespace

void ApplyEverywhere(ExpressionMorpher& strategy, SymScalar& expression)
{
    if (!expression.Node())
        return;
    SymScalar t = UniqueCopyInOperatorStrategies(expression);
    try
    {
        RecursiveApplyMorpherFunctional walk(strategy, true);
        walk.Apply(t);
    }
    catch (const AlgebraException&)
    {
        return;
    }
    expression = t;
}

// ---------------------------------------------------------------------------------------
// Deferred operations

void DoSimplifyMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = in.Node() ? in.Node()->DoSimplify() : in;
}

bool DoIntegralMorpher::IsApplicable(const SymScalar& expression)
{
    return HasType(expression, RVType::Integral) || HasType(expression, RVType::IndefiniteIntegral) ||
           HasType(expression, RVType::UnevaluatedSum);
}

void DoIntegralMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    if (IntegralRValue* integral = IntegralRValue::From(in.Node()))
    {
        SymScalar copy = UniqueCopyInOperatorStrategies(in);
        integral = IntegralRValue::From(copy.Node());
        SymScalar rebuilt(new IntegralRValue(CombinedIntegrand(integral->Integrand()), integral->Variable(),
                                             integral->Lower(), integral->Upper()));
        out = IntegralRValue::From(rebuilt.Node())->EvaluateDefinite();
        return;
    }
    if (IndefiniteIntegralRValue* integral = IndefiniteIntegralRValue::From(in.Node()))
    {
        SymScalar copy = UniqueCopyInOperatorStrategies(in);
        integral = IndefiniteIntegralRValue::From(copy.Node());
        SymScalar rebuilt(new IndefiniteIntegralRValue(CombinedIntegrand(integral->Integrand()), integral->Variable()));
        out = IndefiniteIntegralRValue::From(rebuilt.Node())->Integrate(0);
        return;
    }
    if (UnevaluatedSumRValue::From(in.Node()))
    {
        SymScalar copy = UniqueCopyInOperatorStrategies(in);
        out = UnevaluatedSumRValue::From(copy.Node())->EvaluateClosedForm();
        return;
    }
    out = in;
}

bool DoDerivativeMorpher::IsApplicable(const SymScalar& expression)
{
    return HasType(expression, RVType::DelayedEvaluationDerivative);
}

void DoDerivativeMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    if (!HasType(in, RVType::DelayedEvaluationDerivative))
    {
        out = in;
        return;
    }
    SymScalar copy = UniqueCopyInOperatorStrategies(in);
    // The delayed node's own evaluation keeps it pending; this step is the one that
    // performs it, through the plain derivative's evaluation.
    DerivativeRValue* derivative = static_cast<DerivativeRValue*>(copy.Node());
    out = derivative->DerivativeRValue::EvaluateNode();
}

bool DoEvaluateAtMorpher::IsApplicable(const SymScalar& expression)
{
    return HasType(expression, RVType::EvaluateAt);
}

void DoEvaluateAtMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    EvaluateAtRValue* at = EvaluateAtRValue::From(in.Node());
    if (!at)
    {
        out = in;
        return;
    }
    SymScalar copy = UniqueCopyInOperatorStrategies(in);
    at = EvaluateAtRValue::From(copy.Node());
    // Only a binding variable = value says what to put where.
    EqualRValue* condition = EqualRValue::From(at->Condition().Node());
    if (!condition)
    {
        out = in;
        return;
    }
    out = at->Expression().Substitute(condition->First(), condition->Second(), IntermediateVariables::Rewrite);
}

bool PerformSolveMorpher::IsApplicable(const SymScalar& expression)
{
    return HasType(expression, RVType::Solve);
}

void PerformSolveMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    SolveRValue* solve = SolveRValue::From(in.Node());
    if (!solve)
    {
        out = in;
        return;
    }
    // The hint is the shared node's memory of its root; a copy of the node starts afresh.
    const KRReal hint = solve->StartValue();
    SymScalar copy = UniqueCopyInOperatorStrategies(in);
    solve = SolveRValue::From(copy.Node());
    EquationSolver solver(solve->What(), solve->Variable());
    solver.Run();
    out = solver.ChooseSolution(hint);
}

bool EvaluateSumsMorpher::IsApplicable(const SymScalar& expression)
{
    return HasType(expression, RVType::UnevaluatedSum);
}

void EvaluateSumsMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = in;
    if (!HasType(in, RVType::UnevaluatedSum))
        return;
    SymScalar t = UniqueCopyInOperatorStrategies(in);
    ExpandFunctional expand;
    WalkEachOperandFunctional operands(expand);
    t.Traverse(operands);
    expand.Visit(t);
    t = EvaluatedInOperatorStrategies(t);
    if (!t.ContainsType(RVType::UnevaluatedSum))
        out = t;
}

bool SimplifyEquationMorpher::IsApplicable(const SymScalar& expression)
{
    return HasType(expression, RVType::Equal);
}

void SimplifyEquationMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = in;
    EqualRValue* equation = EqualRValue::From(in.Node());
    if (!equation || !equation->Second().Node() || !equation->Second().Node()->IsNumber() ||
        !equation->Second().IsZero())
        return;
    SymScalar copy = UniqueCopyInOperatorStrategies(in);
    equation = EqualRValue::From(copy.Node());
    SymScalar left = equation->First().FactorOutCommonFactor();
    SymScalarList factors;
    if (!ProductFactors(left, factors))
        return;
    SymScalar kept(1);
    for (const SymScalar& factor : factors)
    {
        if (factor.Node() && !factor.Node()->IsConstant())
            kept = kept * factor;
    }
    out = SymScalar(new EqualRValue(EvaluatedInOperatorStrategies(kept), SymScalar(0), false, true));
}

void BivariatePolynomialMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    out = in;
    if (!in.Node() || !in.Contains(x_, false) || !in.Contains(y_, false))
        return;
    if (EqualRValue* equation = EqualRValue::From(in.Node()))
    {
        if (!equation->Second().Node() || !equation->Second().Node()->IsNumber() || !equation->Second().IsZero())
            return;
        SymScalar left = BivariatePolynomial(equation->First(), x_, y_).ToSymScalar();
        out = SymScalar(new EqualRValue(left, SymScalar(0), equation->Marked(), true));
        return;
    }
    // The collection holds the expression times the common denominator it cleared; only an
    // equation with a zero right side may keep that multiple.
    SymScalar collected = BivariatePolynomial(in, x_, y_).ToSymScalar();
    SymScalar cleared = Polynomial(in, x_).Factor();
    if (!cleared.IsOne())
        collected = EvaluatedInOperatorStrategies(collected * cleared).Expand();
    out = collected;
}

// ---------------------------------------------------------------------------------------
// Pipelines

void FinishSimplification::Morph(SymScalar& out, const SymScalar& in)
{
    SymScalar t = in;
    DoSimplifyMorpher doSimplify;
    ApplyEverywhere(doSimplify, t);
    ExpandAndSinSquaredRemovalMorpher(RVType::Sin, RVType::Cosh).TryMorphEverywhere(t);
    TrigSimplifyMorpher().TryMorph(t);
    out = t;
}

void ExtendedSimplify::Morph(SymScalar& out, const SymScalar& in)
{
    SymScalar t = in;
    t = RewritingStepInOperatorStrategies(t, CombineAbsoluteValuesFunctional());
    RecursiveRationalSimplifyMorpher().TryMorph(t);
    t = RewritingStepInOperatorStrategies(t, CombineAbsoluteValuesFunctional());
    RationalSimplifyMorpher().TryMorph(t);
    t = RemoveEitherOrStep(t);
    t = RemoveIfZeroStep(t);
    FactorLiteMorpher().TryMorph(t);
    ExpandAndSinSquaredRemovalMorpher(RVType::Cos, RVType::Sinh).TryMorphEverywhere(t);
    CombineSqrtMorpher().TryMorph(t);
    t = RewritingStepInOperatorStrategies(t, CombineNegativeRootsFunctional());
    {
        BivariatePolynomialMorpher collect(InstanceOf(t, SymScalar(L"X", KRReal(0.0), false)),
                                           InstanceOf(t, SymScalar(L"Y", KRReal(0.0), false)));
        try
        {
            SymScalar collected;
            collect.Morph(collected, t);
            if (collected.Node())
                t = collected;
        }
        catch (const AlgebraException&)
        {
        }
    }
    DoIntegralMorpher integrals;
    ApplyEverywhere(integrals, t);
    DoDerivativeMorpher derivatives;
    ApplyEverywhere(derivatives, t);
    t = EvaluatedInOperatorStrategies(t);
    {
        EvaluateIVFunctional definitions;
        definitions.Apply(t);
    }
    DoEvaluateAtMorpher evaluateAt;
    ApplyEverywhere(evaluateAt, t);
    out = EvaluatedInOperatorStrategies(t);
}
