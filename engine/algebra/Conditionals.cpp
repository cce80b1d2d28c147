#include "engine/algebra/Conditionals.h"

#include "engine/algebra/Relations.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/Printer.h"
#include "engine/core/Syntax.h"
#include "engine/core/WideString.h"

namespace
{
constexpr double kVanishing = 1e-8;

SymScalar DerivativeOfInConditionals(const SymScalar& operand, const SymScalar& variable)
{
    return operand.Node() ? operand.Node()->Derivative(variable) : SymScalar(0);
}

AbstractCodeGenerator* GeneratorOfInConditionals(Printer& printer)
{
    auto* code = dynamic_cast<CodePrinter*>(&printer);
    return code ? &code->Generator() : nullptr;
}

std::wstring CodeTextInConditionals(const SymScalar& operand, AbstractCodeGenerator& generator)
{
    return operand.Node() ? operand.Node()->AsCode(generator) : std::wstring();
}

std::wstring EngineTextOf(const SymScalar& operand, int numberFormat)
{
    return operand.Node() ? operand.Node()->AsString(numberFormat) : std::wstring();
}

bool IsPiece(const SymScalar& item)
{
    return PieceRValue::From(item.Node()) != nullptr;
}

// The syntaxes that get a chain of conditional expressions rather than the structure.
bool IsConditionalChain(Syntax syntax)
{
    return syntax == Syntax::Java || syntax == Syntax::C || syntax == Syntax::CSharp || syntax == Syntax::Lua;
}

bool AboveZero(const KRReal& value)
{
    return value.value > 0.0;
}

KRReal IndeterminateValueInConditionals()
{
    KRReal value;
    value.SetKind(KRReal::Indeterminate);
    return value;
}

void RefreshItem(const SymScalar& operand)
{
    if (RValue* node = operand.Node())
        node->RefreshIfStale();
}

KRReal CacheOf(const SymScalar& operand)
{
    return operand.Node() ? operand.Node()->CachedValue() : operand.CachedValue();
}

KRReal ValueAtPoint(const SymScalar& operand, const SymScalar& variable, const KRReal& value)
{
    return operand.Node() ? operand.Node()->NumericValueAt(variable, value) : operand.CachedValue();
}
} // namespace

// ---------------------------------------------------------------------------------------
// PieceRValue

void PieceRValue::Print(Printer& printer)
{
    NestingGuard level;
    if (AbstractCodeGenerator* generator = GeneratorOfInConditionals(printer))
    {
        printer.Append(generator->SelectPrefix(CodeTextInConditionals(Condition(), *generator), CodeTextInConditionals(Value(), *generator)));
        return;
    }
    Syntax syntax = printer.Target();
    if (IsConditionalChain(syntax))
    {
        printer.Print(Condition());
        printer.Append(L" ? ");
        printer.Print(Value());
        printer.Append(L" : ");
        return;
    }
    switch (syntax)
    {
    case Syntax::VB:
    case Syntax::VBA:
        printer.Append(L"IIf(");
        printer.Print(Condition());
        printer.Append(L" , ");
        printer.Print(Value());
        printer.Append(L" , ");
        return;
    case Syntax::Maple:
        printer.Print(Condition());
        printer.Append(L" , ");
        printer.Print(Value());
        return;
    case Syntax::MuPAD:
    case Syntax::Derive:
    case Syntax::Maxima:
        printer.Append(L"[");
        printer.Print(Value());
        printer.Append(L" , ");
        printer.Print(Condition());
        printer.Append(L"]");
        return;
    default:
        printer.Append(L"{");
        printer.Print(Value());
        printer.Append(L" , ");
        printer.Print(Condition());
        printer.Append(L"}");
        return;
    }
}

const Spellings& PieceRValue::Words() const
{
    static const Spellings words{.mathml = L"piece"};
    return words;
}

std::wstring PieceRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    std::wstring content = First().Node() ? First().Node()->AsMathMLContent(options) : std::wstring();
    content += Second().Node() ? Second().Node()->AsMathMLContent(options) : std::wstring();
    return XmlElement(L"piece", content);
}

SymScalar PieceRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    return SymScalar(Rebuild(DerivativeOfInConditionals(Value(), variable), Condition()));
}

RValue* PieceRValue::Rebuild(const SymScalar& value, const SymScalar& condition)
{
    return new PieceRValue(value, condition);
}

KRReal PieceRValue::ApplyNumeric(const KRReal& value, const KRReal&)
{
    return value;
}

// ---------------------------------------------------------------------------------------
// OtherwiseRValue

void OtherwiseRValue::Print(Printer& printer)
{
    NestingGuard level;
    if (GeneratorOfInConditionals(printer))
    {
        printer.Print(operand_);
        return;
    }
    switch (printer.Target())
    {
    case Syntax::Engine:
    case Syntax::NSpire:
        printer.Append(L"{");
        printer.Print(operand_);
        printer.Append(L" , otherwise }");
        return;
    case Syntax::Mathematica:
        printer.Append(L"{");
        printer.Print(operand_);
        printer.Append(L" , True }");
        return;
    case Syntax::MuPAD:
    case Syntax::Derive:
    case Syntax::Maxima:
        printer.Append(L"[");
        printer.Print(operand_);
        printer.Append(L" , otherwise ]");
        return;
    default:
        printer.Print(operand_);
        return;
    }
}

const Spellings& OtherwiseRValue::Words() const
{
    static const Spellings words{.mathml = L"otherwise"};
    return words;
}

std::wstring OtherwiseRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    return XmlElement(L"otherwise", operand_.Node() ? operand_.Node()->AsMathMLContent(options) : std::wstring());
}

SymScalar OtherwiseRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    return SymScalar(Rebuild(DerivativeOfInConditionals(operand_, variable)));
}

RValue* OtherwiseRValue::Rebuild(const SymScalar& operand)
{
    return new OtherwiseRValue(operand);
}

KRReal OtherwiseRValue::ApplyNumeric(const KRReal& x)
{
    return x;
}

// ---------------------------------------------------------------------------------------
// PiecewiseRValue

bool PiecewiseRValue::ActivePiece(SymScalar& value, SymScalar& condition)
{
    SymScalar accumulated;
    bool first = true;
    for (const SymScalar& item : Operands())
    {
        if (PieceRValue* piece = PieceRValue::From(item.Node()))
        {
            if (AboveZero(piece->Condition().CachedValue()))
            {
                value = piece->Value();
                condition = piece->Condition();
                return true;
            }
            accumulated = first ? piece->Condition() : SymScalar(new LogicalOrRValue(accumulated, piece->Condition()));
            first = false;
            continue;
        }
        if (OtherwiseRValue* otherwise = OtherwiseRValue::From(item.Node()))
            value = otherwise->Operand();
        condition = SymScalar(new LogicalNotRValue(accumulated));
        return true;
    }
    return false;
}

KRReal PiecewiseRValue::Choose(bool refresh)
{
    // Without a refresh the handles' cached values are the numbers, as for every family.
    auto read = [refresh](const SymScalar& operand) {
        if (!refresh)
            return operand.CachedValue();
        RefreshItem(operand);
        return CacheOf(operand);
    };
    for (const SymScalar& item : Operands())
    {
        if (PieceRValue* piece = PieceRValue::From(item.Node()))
        {
            if (AboveZero(read(piece->Condition())))
                return read(piece->Value());
            continue;
        }
        if (OtherwiseRValue* otherwise = OtherwiseRValue::From(item.Node()))
            return read(otherwise->Operand());
    }
    return IndeterminateValueInConditionals();
}

KRReal PiecewiseRValue::NumericValue()
{
    return Choose(false);
}

void PiecewiseRValue::Refresh()
{
    NestingGuard level;
    SetCachedValue(Choose(true));
}

KRReal PiecewiseRValue::NumericValueAt(const SymScalar& variable, const KRReal& value)
{
    NestingGuard level;
    for (const SymScalar& item : Operands())
    {
        if (PieceRValue* piece = PieceRValue::From(item.Node()))
        {
            if (AboveZero(ValueAtPoint(piece->Condition(), variable, value)))
                return ValueAtPoint(piece->Value(), variable, value);
            continue;
        }
        if (OtherwiseRValue* otherwise = OtherwiseRValue::From(item.Node()))
            return ValueAtPoint(otherwise->Operand(), variable, value);
    }
    return KRReal(0.0);
}

void PiecewiseRValue::Print(Printer& printer)
{
    NestingGuard level;
    if (AbstractCodeGenerator* generator = GeneratorOfInConditionals(printer))
    {
        printer.Append(generator->PiecewiseText(*this));
        return;
    }
    Syntax syntax = printer.Target();
    bool endsWithPiece = IsPiece(GetLastOperand());
    if (IsConditionalChain(syntax) || syntax == Syntax::VB || syntax == Syntax::VBA)
    {
        printer.Append(L"(");
        int pieces = 0;
        for (const SymScalar& item : Operands())
        {
            printer.Print(item);
            pieces += IsPiece(item) ? 1 : 0;
        }
        if (endsWithPiece)
            printer.Append(L"0");
        if (syntax == Syntax::VB || syntax == Syntax::VBA)
            printer.Append(std::wstring(static_cast<std::size_t>(pieces), L')'));
        printer.Append(L")");
        return;
    }
    switch (syntax)
    {
    case Syntax::Engine:
    case Syntax::Maple:
        printer.Join(Operands(), L"piecewise(", L",", L")");
        return;
    case Syntax::Mathematica:
        printer.Join(Operands(), L"Piecewise[{", L",", L"}]");
        return;
    default:
        printer.EngineText(*this, AsString(printer.NumberFormat()));
        return;
    }
}

const Spellings& PiecewiseRValue::Words() const
{
    static const Spellings words{.mathml = L"piecewise"};
    return words;
}

std::wstring PiecewiseRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    std::wstring content;
    for (const SymScalar& item : Operands())
        content += item.Node() ? item.Node()->AsMathMLContent(options) : std::wstring();
    return XmlElement(L"piecewise", content);
}

SymScalar PiecewiseRValue::FormalDerivative(const SymScalar& x)
{
    return RValue::FormalDerivative(x);
}

SymScalar PiecewiseRValue::EvaluateNode()
{
    NestingGuard level;
    bool undecided = false;
    bool hasOtherwise = false;
    SymScalar otherwiseValue;
    for (const SymScalar& item : Operands())
    {
        if (PieceRValue* piece = PieceRValue::From(item.Node()))
        {
            Truth truth = piece->Condition().Node() ? piece->Condition().Node()->TruthValue() : Truth::Undecided;
            if (truth == Truth::Yes)
                return piece->Value();
            if (truth == Truth::Undecided)
                undecided = true;
            continue;
        }
        if (OtherwiseRValue* otherwise = OtherwiseRValue::From(item.Node()))
        {
            // The first otherwise branch is the one the numbers take; later ones are dead.
            if (!hasOtherwise)
                otherwiseValue = otherwise->Operand();
            hasOtherwise = true;
        }
    }
    if (hasOtherwise && !undecided)
        return otherwiseValue;
    return Self();
}

SymScalar PiecewiseRValue::AllButLastOperand()
{
    return SymScalar(1);
}

KRMUIObject PiecewiseRValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a piecewise expression (no layout factory registered)");
    NestingGuard level;
    if (Operands().IsEmpty())
        return factory.MakeString(L"");
    MUICellGrid cells(Operands().Count(), 2);
    int row = 0;
    for (const SymScalar& item : Operands())
    {
        if (PieceRValue* piece = PieceRValue::From(item.Node()))
        {
            cells.Set(row, 0, piece->Value().NodeToMUI(options));
            cells.Set(row, 1, piece->Condition().NodeToMUI(options));
            ++row;
        }
        else if (OtherwiseRValue* otherwise = OtherwiseRValue::From(item.Node()))
        {
            cells.Set(row, 0, otherwise->Operand().NodeToMUI(options));
            cells.Set(row, 1, factory.MakeString(L"otherwise"));
            ++row;
        }
    }
    return factory.MakePiecewise(factory.MakeArray(cells));
}

RValue* PiecewiseRValue::Rebuild(const SymScalarList& operands)
{
    return new PiecewiseRValue(operands);
}

SymScalar PiecewiseRValue::NeutralElement()
{
    return SymScalar(0);
}

// ---------------------------------------------------------------------------------------
// IfZeroRValue

void IfZeroRValue::Print(Printer& printer)
{
    NestingGuard level;
    if (AbstractCodeGenerator* generator = GeneratorOfInConditionals(printer))
    {
        printer.Append(generator->ZeroTestSelect(CodeTextInConditionals(Test(), *generator), CodeTextInConditionals(ZeroValue(), *generator),
                                             CodeTextInConditionals(GeneralValue(), *generator)));
        return;
    }
    const wchar_t* abs = nullptr;
    switch (printer.Target())
    {
    case Syntax::Java:
        abs = L"Math.abs(";
        break;
    case Syntax::C:
    case Syntax::Lua:
        abs = L"fabs(";
        break;
    case Syntax::CSharp:
        abs = L"Math.Abs(";
        break;
    case Syntax::VB:
    case Syntax::VBA:
        printer.Append(L"IIf(abs(");
        printer.Print(Test());
        printer.Append(L")<1.0e-7 , ");
        printer.Print(ZeroValue());
        printer.Append(L" , ");
        printer.Print(GeneralValue());
        printer.Append(L")");
        return;
    case Syntax::Engine:
        printer.Print(GeneralValue());
        return;
    default:
        printer.EngineText(*this, EngineTextOf(GeneralValue(), printer.NumberFormat()));
        return;
    }
    printer.Append(abs);
    printer.Print(Test());
    printer.Append(L")<1.0e-7 ? ");
    printer.Print(ZeroValue());
    printer.Append(L" : ");
    printer.Print(GeneralValue());
}

const Spellings& IfZeroRValue::Words() const
{
    static const Spellings words{.mathml = L"IfZero"};
    return words;
}

std::wstring IfZeroRValue::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    return GeneralValue().Node() ? GeneralValue().Node()->AsMathMLContent(options) : std::wstring();
}

KRMUIObject IfZeroRValue::ToMUI(const ExpressionOutputOptions& options)
{
    NestingGuard level;
    return GeneralValue().NodeToMUI(options);
}

SymScalar IfZeroRValue::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    return SymScalar(Rebuild(Test(), DerivativeOfInConditionals(ZeroValue(), variable), DerivativeOfInConditionals(GeneralValue(), variable)));
}

SymScalar IfZeroRValue::EvaluateNode()
{
    if (Test().Node() && Test().Node()->IsZero())
        return ZeroValue().Node() ? ZeroValue().Node()->Evaluate() : ZeroValue();
    return Self();
}

RValue* IfZeroRValue::Rebuild(const SymScalar& test, const SymScalar& zeroValue, const SymScalar& generalValue)
{
    return new IfZeroRValue(test, zeroValue, generalValue);
}

KRReal IfZeroRValue::ApplyNumeric(const KRReal& test, const KRReal& zeroValue, const KRReal& generalValue)
{
    return fabs(test) < KRReal(kVanishing) ? zeroValue : generalValue;
}
