#include "engine/algebra/EitherOr.h"

#include "engine/core/NestingDepth.h"
#include "engine/core/Printer.h"

SymScalar EitherOrRValue::Pick()
{
    NestingGuard level;
    return First().NodeCount() < Second().NodeCount() ? First() : Second();
}

void EitherOrRValue::Print(Printer& printer)
{
    printer.Print(Pick());
}

std::wstring EitherOrRValue::AsMathMLContent(const MathMLOptions* options)
{
    SymScalar picked = Pick();
    return picked.AsMathMLContent(options);
}

KRMUIObject EitherOrRValue::ToMUI(const ExpressionOutputOptions& options)
{
    return Pick().NodeToMUI(options);
}

SymScalar EitherOrRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    SymScalar first = First().Node() ? First().Node()->Derivative(variable) : SymScalar(0);
    SymScalar second = Second().Node() ? Second().Node()->Derivative(variable) : SymScalar(0);
    return SymScalar(Rebuild(first, second));
}

RValue* EitherOrRValue::Rebuild(const SymScalar& first, const SymScalar& second)
{
    return new EitherOrRValue(first, second);
}

KRReal EitherOrRValue::ApplyNumeric(const KRReal& first, const KRReal&)
{
    return first;
}
