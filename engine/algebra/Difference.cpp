#include "engine/algebra/Difference.h"

#include "engine/algebra/Quotient.h"
#include "engine/core/Builders.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/Printer.h"
#include "engine/core/Syntax.h"

namespace
{
SymScalar DerivativeOfInDifference(const SymScalar& operand, const SymScalar& variable)
{
    return operand.Node() ? operand.Node()->Derivative(variable) : SymScalar(0);
}
} // namespace

// ---------------------------------------------------------------------------------------
// DifferenceRValue

void DifferenceRValue::Print(Printer& printer)
{
    printer.Infix(Minuend(), L"-", Subtrahend());
}

const Spellings& DifferenceRValue::Words() const
{
    static const Spellings words{.mathml = L"minus"};
    return words;
}

SymScalar DifferenceRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    return DerivativeOfInDifference(Minuend(), variable) - DerivativeOfInDifference(Subtrahend(), variable);
}

RValue* DifferenceRValue::Rebuild(const SymScalar& minuend, const SymScalar& subtrahend)
{
    return new DifferenceRValue(minuend, subtrahend);
}

KRReal DifferenceRValue::ApplyNumeric(const KRReal& a, const KRReal& b)
{
    return a - b;
}

// ---------------------------------------------------------------------------------------
// DivideRValue

void DivideRValue::Print(Printer& printer)
{
    printer.Infix(Numerator(), L"/", Denominator());
}

const Spellings& DivideRValue::Words() const
{
    static const Spellings words{.mathml = L"divide"};
    return words;
}

std::wstring DivideRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    return QuotientMarkup(operands_[0], operands_[1], options);
}

KRMUIObject DivideRValue::ToMUI(const ExpressionOutputOptions& options)
{
    NestingGuard level;
    return QuotientLayout(Numerator(), Denominator(), options);
}

SymScalar DivideRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    const SymScalar& a = Numerator();
    const SymScalar& b = Denominator();
    return (DerivativeOfInDifference(a, variable) * b - a * DerivativeOfInDifference(b, variable)) / pow(b, SymScalar(2));
}

RValue* DivideRValue::Rebuild(const SymScalar& numerator, const SymScalar& denominator)
{
    return new DivideRValue(numerator, denominator);
}

KRReal DivideRValue::ApplyNumeric(const KRReal& a, const KRReal& b)
{
    return a * b.Reciprocal();
}

// ---------------------------------------------------------------------------------------
// UMinusRValue

void UMinusRValue::Print(Printer& printer)
{
    printer.Prefix(L"-", operand_);
}

const Spellings& UMinusRValue::Words() const
{
    // The rows of the program languages would otherwise derive "Math.-" or "math.-".
    static const Spellings words{.engine = L"-",
                                 .mathematica = L"-",
                                 .java = L"-",
                                 .c = L"-",
                                 .csharp = L"-",
                                 .vb = L"-",
                                 .vba = L"-",
                                 .lua = L"-",
                                 .mathml = L"minus"};
    return words;
}

SymScalar UMinusRValue::Negated()
{
    return operand_;
}

SymScalar UMinusRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    return -DerivativeOfInDifference(operand_, variable);
}

RValue* UMinusRValue::Rebuild(const SymScalar& operand)
{
    return new UMinusRValue(operand);
}

KRReal UMinusRValue::ApplyNumeric(const KRReal& x)
{
    return -x;
}
