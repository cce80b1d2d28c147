#include "engine/algebra/Integral.h"

#include "engine/algebra/Derivatives.h"
#include "engine/algebra/RangeOperators.h"
#include "engine/algebra/Sum.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/Syntax.h"

namespace
{
// Whether the integrand is already as expanded as an integral can make it.
bool IntegrandIsExpanded(const SymScalar& integrand)
{
    RValue* node = integrand.Node();
    if (!node)
        return true;
    switch (node->TypeCode())
    {
    case RVType::Product:
    case RVType::Power:
        return !node->CanExpand();
    case RVType::Sum:
        return false;
    default:
        return true;
    }
}

bool IsSumNodeInIntegral(const SymScalar& s)
{
    return s.Node() && s.Node()->TypeCode() == RVType::Sum;
}
} // namespace

KRReal SimpsonRule(SymScalar integrand, const SymScalar& variable, const KRReal& a, const KRReal& b, int n)
{
    auto f = [&](const KRReal& t) { return integrand.ValueAt(variable, t); };
    KRReal h = (b - a) * KRReal(n).Reciprocal();
    KRReal sum = f(a);
    KRReal t = a;
    for (int i = 0; i < n / 2 - 1; ++i)
    {
        t = t + h;
        sum = sum + KRReal(4) * f(t);
        t = t + h;
        sum = sum + KRReal(2) * f(t);
    }
    t = t + h;
    sum = sum + KRReal(4) * f(t);
    sum = sum + f(b);
    return sum * h * KRReal(3).Reciprocal();
}

// ---------------------------------------------------------------------------------------
// IntegralRValue

int IntegralRValue::Precedence() const
{
    return 0;
}

void IntegralRValue::Print(Printer& printer)
{
    NestingGuard level;
    if (CodePrinter* code = dynamic_cast<CodePrinter*>(&printer))
    {
        printer.Append(code->Generator().IntegralText(*this));
        return;
    }
    static const RangeOperatorWords words{L"integrate", L",", L"Integrate", L"int"};
    PrintOverRange(printer, *this, words, Integrand(), Variable(), Lower(), Upper());
}

const Spellings& IntegralRValue::Words() const
{
    static const Spellings words{.mathml = L"int"};
    return words;
}

std::wstring IntegralRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    return MarkupOverRange(L"int", Integrand(), Variable(), Lower(), Upper(), options);
}

SymScalar IntegralRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    SymScalar atUpper = Integrand().Substitute(Variable(), Upper(), IntermediateVariables::Rewrite);
    SymScalar atLower = Integrand().Substitute(Variable(), Lower(), IntermediateVariables::Rewrite);
    SymScalar result = Upper().Derivative(variable) * atUpper - Lower().Derivative(variable) * atLower;
    // The integrand's own dependence on the variable (not the bound one) adds the integral of
    // its partial derivative.
    if (!SameNode(variable, Variable()) && Integrand().Contains(variable, true))
    {
        SymScalar partial = Integrand().Derivative(variable);
        if (!partial.IsZero())
            result = result + SymScalar(new IntegralRValue(partial, Variable(), Lower(), Upper()));
    }
    return result;
}

bool IntegralRValue::CanExpand()
{
    return IsSumNodeInIntegral(Integrand());
}

bool IntegralRValue::IsExpanded()
{
    return IntegrandIsExpanded(Integrand());
}

SymScalar IntegralRValue::Expand()
{
    if (!IsSumNodeInIntegral(Integrand()))
        return Self();
    NestingGuard level;
    auto* sum = static_cast<NaryRValue*>(Integrand().Node());
    SymScalar total(0);
    for (const SymScalar& term : sum->Operands())
        total = total + SymScalar(new IntegralRValue(term, Variable(), Lower(), Upper()));
    return total.Node() ? total.Node()->EvaluateNode() : total;
}

KRMUIObject IntegralRValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of an integral (no layout factory registered)");
    NestingGuard level;
    KRMUIObject sign = factory.MakeIntegration(Upper().NodeToMUI(options), Lower().NodeToMUI(options),
                                               Integrand().NodeToMUI(options));
    return Concatenate(sign, Concatenate(factory.MakeString(L"d"), Variable().NodeToMUI(options)));
}

RValue* IntegralRValue::Rebuild(const SymScalar& integrand, const SymScalar& variable, const SymScalar& lower,
                                const SymScalar& upper)
{
    return new IntegralRValue(integrand, variable, lower, upper);
}

KRReal IntegralRValue::ApplyNumeric(const KRReal&, const KRReal&, const KRReal& lower, const KRReal& upper)
{
    // The cache has a stamp of its own: the node's stamp also marks the visits of tree walks
    // (a variable consolidation, say), which say nothing about the integral's value.
    if (integralStamp_ != CurrentEvaluationStamp())
    {
        NestingGuard level;
        cachedIntegral_ = SimpsonRule(Integrand(), Variable(), lower, upper, 40);
        integralStamp_ = CurrentEvaluationStamp();
    }
    return cachedIntegral_;
}

SymScalar IntegralRValue::EvaluateDefinite()
{
    NestingGuard level;
    IndefiniteIntegralRValue indefinite(Integrand(), Variable());
    indefinite.AddReference();
    SymScalar antiderivative = indefinite.Integrate(0);
    bool found = !antiderivative.ContainsType(RVType::IndefiniteIntegral);
    SymScalar result = found ? ApplyLimits(antiderivative) : Self();
    return result;
}

SymScalar IntegralRValue::ApplyLimits(const SymScalar& antiderivative)
{
    NestingGuard level;
    SymScalar atUpper = antiderivative.Substitute(Variable(), Upper(), IntermediateVariables::Rewrite);
    SymScalar atLower = antiderivative.Substitute(Variable(), Lower(), IntermediateVariables::Rewrite);
    SymScalar difference = atUpper - atLower;
    return difference.Node() ? difference.Node()->Evaluate() : difference;
}

// ---------------------------------------------------------------------------------------
// IndefiniteIntegralRValue

void IndefiniteIntegralRValue::Print(Printer& printer)
{
    NestingGuard level;
    if (CodePrinter* code = dynamic_cast<CodePrinter*>(&printer))
    {
        // The program computes the integral from 0 to the variable.
        SymScalar definite = WithLimits(SymScalar(0), Variable());
        printer.Append(definite.Node()->AsCode(code->Generator()));
        return;
    }
    Syntax syntax = printer.Target();
    if (syntax == Syntax::Engine)
    {
        printer.Append(L"integrate(");
        printer.Print(Integrand());
        printer.Append(L",");
        printer.Print(Variable());
        printer.Append(L")");
        return;
    }
    if (!IsComputerAlgebra(syntax))
    {
        printer.EngineText(*this, AsString(printer.NumberFormat()));
        return;
    }
    std::wstring f = ComputerAlgebraText(Integrand(), syntax);
    std::wstring x = ComputerAlgebraText(Variable(), syntax);
    if (syntax == Syntax::Mathematica)
        printer.Append(L"Integrate[" + f + L"," + x + L"]");
    else
        printer.Append(L"int(" + f + L"," + x + L")");
}

const Spellings& IndefiniteIntegralRValue::Words() const
{
    static const Spellings words{.mathml = L"int"};
    return words;
}

std::wstring IndefiniteIntegralRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    return L"<apply><int/><bvar>" + MarkupOf(Variable(), options) + L"</bvar>" + MarkupOf(Integrand(), options) +
           L"</apply>";
}

SymScalar IndefiniteIntegralRValue::Derivative(const SymScalar& variable)
{
    if (SameNode(variable, Variable()))
        return Integrand();
    return SymScalar(new DerivativeRValue(Self(), variable));
}

bool IndefiniteIntegralRValue::CanExpand()
{
    return IsSumNodeInIntegral(Integrand());
}

bool IndefiniteIntegralRValue::IsExpanded()
{
    return IntegrandIsExpanded(Integrand());
}

SymScalar IndefiniteIntegralRValue::Expand()
{
    if (!IsSumNodeInIntegral(Integrand()))
        return Self();
    return IntegrateSum(0);
}

KRMUIObject IndefiniteIntegralRValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of an integral (no layout factory registered)");
    NestingGuard level;
    KRMUIObject sign = factory.MakeIntegration(Variable().NodeToMUI(options), factory.MakeString(L"0"),
                                               Integrand().NodeToMUI(options));
    return Concatenate(sign, Concatenate(factory.MakeString(L"d"), Variable().NodeToMUI(options)));
}

RValue* IndefiniteIntegralRValue::Rebuild(const SymScalar& integrand, const SymScalar& variable)
{
    return new IndefiniteIntegralRValue(integrand, variable);
}

KRReal IndefiniteIntegralRValue::ApplyNumeric(const KRReal&, const KRReal& at)
{
    NestingGuard level;
    return SimpsonRule(Integrand(), Variable(), KRReal(0), at, 100);
}

SymScalar IndefiniteIntegralRValue::WithLimits(const SymScalar& lower, const SymScalar& upper)
{
    return SymScalar(new IntegralRValue(Integrand(), Variable(), lower, upper));
}
