#include "engine/algebra/Lists.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/FunctionSupport.h"
#include "engine/algebra/Relations.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/Printer.h"
#include "engine/core/WideString.h"

using function_support::AsCodePrinter;

// ---------------------------------------------------------------------------------------
// ListRValue

void ListRValue::Print(Printer& printer)
{
    NestingGuard level;
    printer.List(operands_);
}

const Spellings& ListRValue::Words() const
{
    static const Spellings words{.mathml = L"list"};
    return words;
}

RValue* ListRValue::Rebuild(const SymScalarList& elements)
{
    return new ListRValue(elements);
}

// ---------------------------------------------------------------------------------------
// ODEListRValue

SymScalar ODEListRValue::StateEquations()
{
    SymScalarList equations;
    for (const SymScalar& element : operands_)
    {
        EqualRValue* equation = EqualRValue::From(element.Node());
        if (!equation)
            continue;
        FunctionApplication* left = FunctionApplication::From(equation->First().Node());
        if (!left || !left->Operand().Node() || !left->Operand().Node()->IsAnyVariable())
            continue;
        equations.Append(element);
    }
    return SymScalar(new ListRValue(equations));
}

void ODEListRValue::Print(Printer& printer)
{
    NestingGuard level;
    if (CodePrinter* code = AsCodePrinter(printer))
    {
        printer.Append(code->Generator().WriteODEFunction(*this, kFunctionName, kDerivativeArrayName, kStateArrayName));
        return;
    }
    switch (printer.Target())
    {
    case Syntax::C:
    case Syntax::Java:
    case Syntax::CSharp:
    case Syntax::VB:
    case Syntax::VBA:
    {
        std::unique_ptr<AbstractCodeGenerator> generator = MakeCodeGenerator(printer.Target());
        if (printer.Target() == Syntax::Java)
            generator->SetSafePower(printer.Argument() != 0);
        printer.Append(AsCode(*generator));
        return;
    }
    case Syntax::MuPAD:
    case Syntax::Maxima:
        printer.Print(StateEquations());
        return;
    default:
        ListRValue::Print(printer);
        return;
    }
}

const Spellings& ODEListRValue::Words() const
{
    static const Spellings words{.mathml = L"odelist"};
    return words;
}

std::wstring ODEListRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    std::wstring content;
    for (SymScalar& element : operands_)
        content += element.AsMathMLContent(options);
    return XmlElement(L"odelist", content);
}

KRMUIObject ODEListRValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of an ODE list (no layout factory registered)");
    int rows = OperandCount();
    if (rows == 0)
        return factory.MakeString(std::wstring());
    NestingGuard level;
    MUICellGrid cells(rows, 1);
    int row = 0;
    for (const SymScalar& element : operands_)
        cells.Set(row++, 0, element.NodeToMUI(options));
    return factory.MakeArray(cells);
}

RValue* ODEListRValue::Rebuild(const SymScalarList& elements)
{
    return new ODEListRValue(elements);
}
