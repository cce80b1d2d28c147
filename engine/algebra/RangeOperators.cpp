#include "engine/algebra/RangeOperators.h"

#include "engine/core/CanonicalComparison.h"
#include "engine/core/Printer.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"

bool SameNode(const SymScalar& a, const SymScalar& b)
{
    if (!a.Node() || !b.Node())
        return false;
    CanonicalComparison comparison;
    return a.Node()->CompareWith(b.Node(), comparison) == Order::Equal;
}

std::wstring MarkupOf(const SymScalar& operand, const MathMLOptions* options)
{
    return operand.Node() ? operand.Node()->AsMathMLContent(options) : std::wstring();
}

bool IsComputerAlgebra(Syntax syntax)
{
    switch (syntax)
    {
    case Syntax::Mathematica:
    case Syntax::Maple:
    case Syntax::MuPAD:
    case Syntax::Derive:
    case Syntax::Maxima:
    case Syntax::NSpire:
        return true;
    default:
        return false;
    }
}

std::wstring ComputerAlgebraText(SymScalar operand, Syntax syntax)
{
    switch (syntax)
    {
    case Syntax::Mathematica:
        return operand.AsMathematica();
    case Syntax::Maple:
        return operand.AsMaple();
    case Syntax::MuPAD:
        return operand.AsMuPAD();
    case Syntax::Derive:
        return operand.AsDerive();
    case Syntax::Maxima:
        return operand.AsMaxima();
    default:
        return operand.AsNSpire();
    }
}

void PrintOverRange(Printer& printer, RValue& node, const RangeOperatorWords& words, const SymScalar& body,
                    const SymScalar& variable, const SymScalar& lower, const SymScalar& upper)
{
    Syntax syntax = printer.Target();
    if (syntax == Syntax::Engine)
    {
        printer.Append(std::wstring(words.engine) + L"(");
        printer.Print(body);
        printer.Append(L",");
        printer.Print(variable);
        printer.Append(words.engineBound);
        printer.Print(lower);
        printer.Append(L",");
        printer.Print(upper);
        printer.Append(L")");
        return;
    }
    if (!IsComputerAlgebra(syntax))
    {
        printer.EngineText(node, node.AsString(printer.NumberFormat()));
        return;
    }
    std::wstring f = ComputerAlgebraText(body, syntax);
    std::wstring x = ComputerAlgebraText(variable, syntax);
    std::wstring a = ComputerAlgebraText(lower, syntax);
    std::wstring b = ComputerAlgebraText(upper, syntax);
    if (syntax == Syntax::Mathematica)
        printer.Append(std::wstring(words.mathematica) + L"[" + f + L",{" + x + L"," + a + L"," + b + L"}]");
    else if (syntax == Syntax::Maple)
        printer.Append(std::wstring(words.other) + L"(" + f + L"," + x + L"=" + a + L".." + b + L")");
    else
        printer.Append(std::wstring(words.other) + L"(" + f + L"," + x + L"," + a + L"," + b + L")");
}

std::wstring MarkupOverRange(const wchar_t* element, const SymScalar& body, const SymScalar& variable,
                             const SymScalar& lower, const SymScalar& upper, const MathMLOptions* options)
{
    return L"<apply><" + std::wstring(element) + L"/><bvar>" + MarkupOf(variable, options) + L"</bvar><lowlimit>" +
           MarkupOf(lower, options) + L"</lowlimit><uplimit>" + MarkupOf(upper, options) + L"</uplimit>" +
           MarkupOf(body, options) + L"</apply>";
}
