#include "engine/simplify/EquationSolver.h"

#include "engine/algebra/Functions.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/SolveRequests.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/simplify/Polynomial.h"

namespace
{
SymScalar EvaluatedInEquationSolver(const SymScalar& s)
{
    return s.Node() ? s.Node()->Evaluate() : s;
}

bool EqualInEquationSolver(const SymScalar& a, const SymScalar& b)
{
    CanonicalComparison canonical;
    return a.Compare(b, canonical) == Order::Equal;
}

SymScalar EquationInEquationSolver(const SymScalar& left, const SymScalar& right)
{
    return SymScalar(new EqualRValue(left, right, false, true));
}

// The inverse of the elementary function f applied to r; false for a function that is not
// inverted.
bool Inverse(int f, const SymScalar& r, SymScalar& inverse)
{
    switch (f)
    {
    case RVType::Log: inverse = exp(r); return true;
    case RVType::Exp: inverse = log(r); return true;
    case RVType::Sin: inverse = asin(r); return true;
    case RVType::Cos: inverse = acos(r); return true;
    case RVType::Tan: inverse = atan(r); return true;
    case RVType::ASin: inverse = sin(r, false); return true;
    case RVType::ACos: inverse = cos(r, false); return true;
    case RVType::ATan: inverse = tan(r, false); return true;
    case RVType::ASinh: inverse = sinh(r); return true;
    case RVType::ACosh: inverse = cosh(r); return true;
    case RVType::ATanh: inverse = tanh(r); return true;
    default: return false;
    }
}
} // namespace

EquationSolver::EquationSolver(const SymScalar& equation, const SymScalar& variable)
    : variable_(variable), equation_(equation)
{
}

void EquationSolver::Run()
{
    pending_equations.Append(equation_);
    for (;;)
    {
        if (pending_equations.Count() == 0 && terms_to_factor.Count() == 0 && factors_to_solve.Count() == 0 &&
            equations_to_invert.Count() == 0 && multi_variable_factors.Count() == 0)
            return;
        SymScalar s;
        while (pending_equations.PopFront(s))
            NormalizeEquation(s);
        while (terms_to_factor.PopFront(s))
            FactorTerm(s);
        while (factors_to_solve.PopFront(s))
            SolveFactor(s);
        while (equations_to_invert.PopFront(s))
            InvertFunction(s);
        multi_variable_factors.DeleteAll();
    }
}

void EquationSolver::AppendFactors(const SymScalar& s, SymScalarList& list)
{
    RValue* node = s.Node();
    if (ProductRValue* product = ProductRValue::From(node))
    {
        for (const SymScalar& factor : product->Operands())
            list.Append(factor);
        return;
    }
    if (PowerRValue* power = PowerRValue::From(node))
    {
        list.Append(power->Base());
        return;
    }
    list.Append(s);
}

void EquationSolver::NormalizeEquation(const SymScalar& e)
{
    SymScalar d = e;
    if (EqualRValue* equation = EqualRValue::From(e.Node()))
        d = equation->First() - equation->Second();
    if (!d.Node())
        return;
    d.MakeUnique();
    d = d.Node()->Together();
    if (!d.Node())
        return;
    SymScalar numerator;
    SymScalar denominator;
    d.Node()->SplitFraction(numerator, denominator, false);
    if (denominator.Node() && denominator.Contains(variable_, false))
        denominators_.Append(denominator);
    AppendFactors(numerator, terms_to_factor);
}

void EquationSolver::FactorTerm(const SymScalar& t)
{
    AppendFactors(t.Node() ? t.FactorOutCommonFactor() : t, factors_to_solve);
}

void EquationSolver::SolveFactor(const SymScalar& e)
{
    OrderedSymScalarList containing;
    e.PolyVarListContaining(containing, variable_);
    if (containing.Count() == 0)
        return;
    if (containing.Count() > 1)
    {
        multi_variable_factors.Append(e);
        return;
    }
    const SymScalar v = containing.CopyAt(0);
    SymScalarList roots;
    if (!Polynomial(e, v).Solve(roots))
    {
        unsolved_factors.Append(e);
        return;
    }
    const bool isTheVariable = EqualInEquationSolver(v, variable_);
    for (const SymScalar& found : roots)
    {
        const SymScalar root = EvaluatedInEquationSolver(found);
        if (!isTheVariable)
            equations_to_invert.Append(EquationInEquationSolver(v, root));
        else if (!MakesADenominatorVanish(root))
            solutions.Append(root);
    }
}

void EquationSolver::InvertFunction(const SymScalar& q)
{
    EqualRValue* equation = EqualRValue::From(q.Node());
    if (!equation || !equation->First().Node())
        return;
    RValue* left = equation->First().Node();
    UnaryRValue* function = dynamic_cast<UnaryRValue*>(left);
    if (!function)
        return;
    // The inverses are taken in radians; a function in degrees is left alone.
    auto* trig = dynamic_cast<TrigonometricRValue*>(left);
    auto* inverseTrig = dynamic_cast<InverseTrigonometricRValue*>(left);
    if ((trig && trig->InDegrees()) || (inverseTrig && inverseTrig->InDegrees()))
        return;
    SymScalar inverse;
    if (!Inverse(left->TypeCode(), equation->Second(), inverse))
        return;
    pending_equations.Append(EquationInEquationSolver(function->Operand(), inverse));
}

bool EquationSolver::MakesADenominatorVanish(const SymScalar& value) const
{
    for (const SymScalar& denominator : denominators_)
    {
        SymScalar at = EvaluatedInEquationSolver(denominator.Substitute(variable_, value, IntermediateVariables::Keep));
        if (at.Node())
            at = at.Expand();
        if (at.IsZero())
            return true;
    }
    return false;
}

SymScalar EquationSolver::ChooseSolution(const KRReal& hint) const
{
    if (solutions.Count() == 0)
        return SymScalar(new SolveRValue(equation_, variable_, KRReal(SolveRValue::kDefaultStart)));
    const SymScalar* best = nullptr;
    KRReal bestDistance;
    for (const SymScalar& solution : solutions)
    {
        const KRReal value = solution.Node() ? solution.Node()->NumericValue() : solution.CachedValue();
        const KRReal distance = fabs(value - hint);
        if (!best || distance < bestDistance)
        {
            best = &solution;
            bestDistance = distance;
        }
    }
    SymScalar copy = *best;
    copy.MakeUnique();
    return copy;
}
