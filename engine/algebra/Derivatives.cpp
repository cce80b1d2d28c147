#include "engine/algebra/Derivatives.h"

#include "engine/algebra/Relations.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/Printer.h"
#include "engine/core/Registration.h"
#include "engine/core/SubstitutionPass.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/Syntax.h"
#include "engine/core/VariableReplacements.h"
#include "engine/core/Variables.h"
#include "engine/core/WideString.h"

namespace
{
KRReal IndeterminateInDerivatives()
{
    KRReal value;
    value.SetKind(KRReal::Indeterminate);
    return value;
}

std::wstring EngineTextOf(RValue& node, int numberFormat)
{
    return node.AsString(numberFormat);
}
} // namespace

void RegisterApproximateDifferentiator(ApproximateDifferentiator* differentiator)
{
    Registration<ApproximateDifferentiator>::Set(differentiator);
}

// ---------------------------------------------------------------------------------------
// DerivativeRValue

void DerivativeRValue::Print(Printer& printer)
{
    NestingGuard level;
    switch (printer.Target())
    {
    case Syntax::Engine:
        printer.Append(L"diff(");
        break;
    case Syntax::NSpire:
    {
        // The operands' NSpire texts as the scalar writes them, definitions included.
        SymScalar expression = Expression();
        SymScalar variable = Variable();
        printer.Append(L"d(" + expression.AsNSpire() + L"," + variable.AsNSpire() + L")");
        return;
    }
    default:
        printer.EngineText(*this, EngineTextOf(*this, printer.NumberFormat()));
        return;
    }
    printer.Print(Expression());
    printer.Append(L",");
    printer.Print(Variable());
    printer.Append(L")");
}

const Spellings& DerivativeRValue::Words() const
{
    static const Spellings words{.mathml = L"diff"};
    return words;
}

std::wstring DerivativeRValue::MathMLOperator() const
{
    return XmlElement(L"csymbol", L"diff");
}

SymScalar DerivativeRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    SymScalar inner = Expression().Node() ? Expression().Node()->Derivative(variable) : SymScalar(0);
    return SymScalar(Rebuild(inner, Variable()));
}

SymScalar DerivativeRValue::EvaluateNode()
{
    RValue* node = Expression().Node();
    if (!node)
        return SymScalar(0);
    NestingGuard level;
    SymScalar expression = Expression();
    // The marks may be left from a pass against another variable.
    {
        ClearDependenciesFunctional clear;
        clear.Apply(expression);
    }
    SymScalar variable = Variable();
    expression.Node()->MarkDependence(variable);
    SymScalar derivative = expression.Node()->Derivative(variable);
    return derivative.Node() ? derivative.Node()->Evaluate() : derivative;
}

RValue* DerivativeRValue::Rebuild(const SymScalar& expression, const SymScalar& variable)
{
    return new DerivativeRValue(expression, variable);
}

KRReal DerivativeRValue::ApplyNumeric(const KRReal&, const KRReal& at)
{
    ApproximateDifferentiator* differentiator = Registration<ApproximateDifferentiator>::Get();
    if (!differentiator || !Expression().Node())
        return IndeterminateInDerivatives();
    NestingGuard level;
    return differentiator->FirstDerivative(Expression(), Variable(), at);
}

// ---------------------------------------------------------------------------------------
// DelayedEvaluationDerivativeRValue

SymScalar DelayedEvaluationDerivativeRValue::Substitute(const SymScalar& variable, const SymScalar& replacement,
                                                        IntermediateVariables)
{
    if (const VariableReplacements* set = SubstitutionPass::Replacing(variable.Node()))
    {
        SymScalar pending = Self();
        for (const VariableReplacements::Entry& entry : set->Entries())
            pending = SymScalar(
                new EvaluateAtRValue(pending, SymScalar(new EqualRValue(entry.variable, entry.replacement, false, true))));
        return pending;
    }
    SymScalar binding(new EqualRValue(variable, replacement, false, true));
    return SymScalar(new EvaluateAtRValue(Self(), binding));
}

SymScalar DelayedEvaluationDerivativeRValue::EvaluateNode()
{
    return Self();
}

RValue* DelayedEvaluationDerivativeRValue::Rebuild(const SymScalar& expression, const SymScalar& variable)
{
    return new DelayedEvaluationDerivativeRValue(expression, variable);
}

// ---------------------------------------------------------------------------------------
// EvaluateAtRValue

void EvaluateAtRValue::Print(Printer& printer)
{
    NestingGuard level;
    if (printer.Target() != Syntax::Engine)
    {
        printer.EngineText(*this, EngineTextOf(*this, printer.NumberFormat()));
        return;
    }
    printer.Print(Expression());
    printer.Append(L"|");
    printer.Print(Condition());
}

bool EvaluateAtRValue::Binding(SymScalar& variable, SymScalar& value)
{
    EqualRValue* equation = EqualRValue::From(Condition().Node());
    if (!equation || !RVVariable::From(equation->First().Node()))
        return false;
    variable = equation->First();
    value = equation->Second();
    return true;
}

KRReal EvaluateAtRValue::NumericValue()
{
    SymScalar variable;
    SymScalar value;
    if (!Binding(variable, value))
        return Expression().CachedValue();
    NestingGuard level;
    SymScalar expression = Expression();
    return expression.ValueAt(variable, value.CachedValue());
}

void EvaluateAtRValue::Refresh()
{
    SymScalar variable;
    SymScalar value;
    NestingGuard level;
    if (!Binding(variable, value))
    {
        if (RValue* node = Expression().Node())
        {
            node->RefreshIfStale();
            SetCachedValue(node->CachedValue());
        }
        return;
    }
    KRReal at = value.CachedValue();
    if (RValue* node = value.Node())
    {
        node->RefreshIfStale();
        at = node->CachedValue();
    }
    SymScalar expression = Expression();
    SetCachedValue(expression.ValueAt(variable, at));
}

KRReal EvaluateAtRValue::NumericValueAt(const SymScalar& variable, const KRReal& value)
{
    SymScalar bound;
    SymScalar boundValue;
    NestingGuard level;
    if (!Binding(bound, boundValue))
        return Expression().Node() ? Expression().Node()->NumericValueAt(variable, value) : Expression().CachedValue();
    KRReal at = boundValue.Node() ? boundValue.Node()->NumericValueAt(variable, value) : boundValue.CachedValue();
    SymScalar expression = Expression();
    if (!RVVariable::From(variable.Node()))
        return expression.ValueAt(bound, at);
    // The binding is the inner one: stored last, it wins where both name the same variable.
    const SymScalar variables[2] = {variable, bound};
    const KRReal values[2] = {value, at};
    return expression.ValueAtMany(variables, values, 2);
}

SymScalar EvaluateAtRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    SymScalar inner = Expression().Node() ? Expression().Node()->Derivative(variable) : SymScalar(0);
    return SymScalar(Rebuild(inner, Condition()));
}

RValue* EvaluateAtRValue::Rebuild(const SymScalar& expression, const SymScalar& condition)
{
    return new EvaluateAtRValue(expression, condition);
}

KRReal EvaluateAtRValue::ApplyNumeric(const KRReal& expression, const KRReal&)
{
    return expression;
}
