#include "engine/algebra/SolveRequests.h"

#include "engine/algebra/Derivatives.h"
#include "engine/algebra/RangeOperators.h"
#include "engine/algebra/Relations.h"
#include "engine/core/Builders.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/Printer.h"
#include "engine/core/Registration.h"
#include "engine/core/Syntax.h"
#include "engine/core/Variables.h"

#include <initializer_list>
#include <vector>

namespace
{
KRReal IndeterminateInSolveRequests()
{
    KRReal value;
    value.SetKind(KRReal::Indeterminate);
    return value;
}

// name(a,b,...) in a computer-algebra syntax, each operand as its handle writes it there;
// Mathematica's upper-case name in brackets, Derive's call within double quotes.
void PrintCommand(Printer& printer, const wchar_t* name, const wchar_t* mathematicaName,
                  std::initializer_list<const SymScalar*> operands)
{
    const Syntax syntax = printer.Target();
    std::wstring text =
        syntax == Syntax::Mathematica ? std::wstring(mathematicaName) + L"[" : std::wstring(name) + L"(";
    bool first = true;
    for (const SymScalar* operand : operands)
    {
        if (!first)
            text += L",";
        first = false;
        text += ComputerAlgebraText(*operand, syntax);
    }
    text += syntax == Syntax::Mathematica ? L"]" : L")";
    if (syntax == Syntax::Derive)
        text = L"\"" + text + L"\"";
    printer.Append(std::move(text));
}

// name(a,b,...) in the engine syntax, the number format passed on to the operands.
void PrintEngineCall(Printer& printer, const wchar_t* name, std::initializer_list<const SymScalar*> operands)
{
    printer.Append(std::wstring(name) + L"(");
    bool first = true;
    for (const SymScalar* operand : operands)
    {
        if (!first)
            printer.Append(L",");
        first = false;
        printer.Print(*operand);
    }
    printer.Append(L")");
}

KRMUIObject CallLayout(const wchar_t* name, std::initializer_list<const SymScalar*> operands,
                       const ExpressionOutputOptions& options, const char* what)
{
    MUIFactory& factory = RequiredMUIFactory(what);
    std::vector<KRMUIObject> row;
    for (const SymScalar* operand : operands)
    {
        if (!row.empty())
            row.push_back(factory.MakeString(L","));
        row.push_back(operand->NodeToMUI(options));
    }
    return Concatenate(factory.MakeString(name), ParenthesizedLayout(factory.MakeRow(row)));
}
} // namespace

void RegisterNumericRootSearch(NumericRootSearch* search)
{
    Registration<NumericRootSearch>::Set(search);
}

// ---------------------------------------------------------------------------------------
// SolveRValue

SymScalar SolveRValue::ExpressionToSolve() const
{
    if (EqualRValue* equation = EqualRValue::From(What().Node()))
        return equation->First() - equation->Second();
    return What();
}

void SolveRValue::SetValue(const KRReal& value)
{
    startValue_ = value;
}

void SolveRValue::Print(Printer& printer)
{
    NestingGuard level;
    switch (printer.Target())
    {
    case Syntax::Engine:
        PrintEngineCall(printer, L"solve", {&What(), &Variable()});
        return;
    case Syntax::Mathematica:
    case Syntax::Maple:
    case Syntax::MuPAD:
    case Syntax::Derive:
    case Syntax::Maxima:
        PrintCommand(printer, L"solve", L"Solve", {&What(), &Variable()});
        return;
    default:
        printer.EngineText(*this, AsString(printer.NumberFormat()));
    }
}

const Spellings& SolveRValue::Words() const
{
    static const Spellings words{.engine = L"solve", .mathml = L"Solve"};
    return words;
}

SymScalar SolveRValue::Derivative(const SymScalar& variable)
{
    return SymScalar(new DerivativeRValue(Self(), variable));
}

KRMUIObject SolveRValue::ToMUI(const ExpressionOutputOptions& options)
{
    NestingGuard level;
    return CallLayout(L"solve", {&What(), &Variable()}, options,
                      "the formula layout of a solve request (no layout factory registered)");
}

RValue* SolveRValue::Rebuild(const SymScalar& what, const SymScalar& variable)
{
    return new SolveRValue(what, variable, KRReal(kDefaultStart));
}

RValue* SolveRValue::Clone()
{
    RValue* copy = NodeOf::Clone();
    if (SolveRValue* request = SolveRValue::From(copy))
        request->startValue_ = startValue_;
    return copy;
}

SymScalar SolveRValue::EvaluateOperands()
{
    SymScalar what = What().Node() ? What().Node()->Evaluate() : What();
    SymScalar variable = Variable().Node() ? Variable().Node()->Evaluate() : Variable();
    return SymScalar(new SolveRValue(what, variable, startValue_));
}

KRReal SolveRValue::ApplyNumeric(const KRReal&, const KRReal&)
{
    NumericRootSearch* search = Registration<NumericRootSearch>::Get();
    // Probing anything but a variable would give a constant function, whose every point
    // would pass for a root.
    if (!search || !RVVariable::From(Variable().Node()) || !What().Node())
        return IndeterminateInSolveRequests();
    NestingGuard level;
    const KRRealRange range(startValue_ - KRReal(kFirstReach), startValue_ + KRReal(kFirstReach));
    KRReal root;
    const int verdict = search->FindRoot(ExpressionToSolve(), Variable(), range, KRReal(kTolerance),
                                         KRReal(kTolerance), kWideningRounds, KRReal(kWidening),
                                         static_cast<int>(SignHint()), root);
    if (verdict != 2)
        return IndeterminateInSolveRequests();
    startValue_ = root;
    return root;
}

// ---------------------------------------------------------------------------------------
// ImplicitizeRValue

void ImplicitizeRValue::Print(Printer& printer)
{
    NestingGuard level;
    switch (printer.Target())
    {
    case Syntax::Engine:
        PrintEngineCall(printer, L"implicitize", {&First(), &Second(), &Third()});
        return;
    case Syntax::Mathematica:
    case Syntax::Maple:
    case Syntax::MuPAD:
    case Syntax::Derive:
    case Syntax::Maxima:
    case Syntax::NSpire:
        PrintCommand(printer, L"implicitize", L"Implicitize", {&First(), &Second(), &Third()});
        return;
    default:
        printer.EngineText(*this, AsString(printer.NumberFormat()));
    }
}

const Spellings& ImplicitizeRValue::Words() const
{
    static const Spellings words{.engine = L"implicitize", .mathml = L"Implicitize"};
    return words;
}

SymScalar ImplicitizeRValue::Derivative(const SymScalar& variable)
{
    return SymScalar(new DerivativeRValue(Self(), variable));
}

KRMUIObject ImplicitizeRValue::ToMUI(const ExpressionOutputOptions& options)
{
    NestingGuard level;
    return CallLayout(L"implicitize", {&First(), &Second(), &Third()}, options,
                      "the formula layout of an implicitization request (no layout factory registered)");
}

RValue* ImplicitizeRValue::Rebuild(const SymScalar& x, const SymScalar& y, const SymScalar& parameter)
{
    return new ImplicitizeRValue(x, y, parameter);
}

KRReal ImplicitizeRValue::ApplyNumeric(const KRReal& x, const KRReal&, const KRReal&)
{
    return x;
}
