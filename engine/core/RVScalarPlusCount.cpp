#include "engine/core/RVScalarPlusCount.h"

#include "engine/core/Printer.h"
#include "engine/core/SymScalar.h"

void RVScalarPlusCount::Print(Printer& printer)
{
    if (printer.Target() == Syntax::Engine)
        printer.Print(operand_);
    else
        UnaryRValue::Print(printer);
}

const Spellings& RVScalarPlusCount::Words() const
{
    // Empty names, so that no syntax borrows another's word or prefixes a library name.
    static const Spellings words{.engine = L"", .mathematica = L"", .java = L"", .c = L"", .csharp = L"",
                                 .vb = L"", .vba = L"", .lua = L"", .maple = L"", .mupad = L"",
                                 .derive = L"", .maxima = L"", .nspire = L""};
    return words;
}

SymScalar RVScalarPlusCount::Negated()
{
    SymScalar negated = operand_.Node()->Negated();
    negated.SetValue(-operand_.CachedValue());
    return negated;
}

SymScalar RVScalarPlusCount::Derivative(const SymScalar& variable)
{
    return operand_.Node()->Derivative(variable);
}

RValue* RVScalarPlusCount::Rebuild(const SymScalar& operand)
{
    return new RVScalarPlusCount(operand, count_);
}
