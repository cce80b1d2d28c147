#include "engine/algebra/SignFunctions.h"

#include "engine/algebra/FunctionSupport.h"
#include "engine/core/Builders.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/Syntax.h"
#include "engine/core/TypeCodes.h"

#include <memory>
#include <string>

using namespace function_support;

namespace
{
const Spellings kFabsWords{.engine = L"abs", .java = L"Math.abs", .c = L"fabs", .csharp = L"Math.Abs",
                           .vb = L"Math.Abs", .vba = L"Abs", .mathml = L"abs"};
const Spellings kSignumWords{.engine = L"signum", .mathematica = L"Sign", .mupad = L"sign", .derive = L"sign",
                             .mathml = L"signum"};
// VBA's Int rounds towards minus infinity: it is the floor.
const Spellings kFloorWords{.engine = L"floor", .mathematica = L"Floor", .java = L"Math.floor", .c = L"floor",
                            .vb = L"Math.Floor", .vba = L"Int", .lua = L"math.floor", .maxima = L"floor",
                            .mathml = L"floor"};
const Spellings kCeilWords{.engine = L"ceil",
                           .mathematica = L"Ceiling",
                           .java = L"Math.ceil",
                           .c = L"ceil",
                           .csharp = L"Math.Ceiling",
                           .vb = L"Math.Ceiling",
                           .lua = L"math.ceil",
                           .maxima = L"ceiling",
                           .nspire = L"ceiling",
                           .mathml = L"ceiling"};

// Floor or ceiling of a number or of pi; false for anything else.
bool Rounded(const SymScalar& x, bool up, SymScalar& result)
{
    RValue* node = x.Node();
    if (RVInteger::From(node))
        result = x;
    else if (RVRational* rational = RVRational::From(node))
        result = up ? rational->Ceil() : rational->Floor();
    else if (RVReal* real = RVReal::From(node))
        result = SymScalar(new RVReal(up ? ceil(real->Value()) : floor(real->Value())));
    else if (RVPi::From(node))
        result = SymScalar(up ? 4 : 3);
    else
        return false;
    return true;
}

// The operand's text for the comparison with 0. A sum or a product binds tighter than the
// comparison, so its own enclosing parentheses are dropped; any other text stays whole.
std::wstring ComparedText(Printer& printer, const SymScalar& operand)
{
    std::unique_ptr<Printer> inner = MakePrinter(printer.Target(), printer.Argument());
    inner->Print(operand);
    std::wstring text = inner->TakeText();
    int code = operand.Node() ? operand.Node()->TypeCode() : 0;
    if ((code != RVType::Sum && code != RVType::Product) || text.size() < 2 || text.front() != L'(' ||
        text.back() != L')')
        return text;
    // The first parenthesis must close at the very end, not earlier as in "(a)*(b)".
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        depth += text[i] == L'(' ? 1 : text[i] == L')' ? -1 : 0;
        if (depth == 0 && i + 1 < text.size())
            return text;
    }
    return text.substr(1, text.size() - 2);
}
} // namespace

// ---------------------------------------------------------------------------------------
// FabsRValue

const Spellings& FabsRValue::Words() const
{
    return kFabsWords;
}

SymScalar FabsRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return DerivativeOf(operand_, variable) * signum(operand_);
}

SymScalar FabsRValue::EvaluateNode()
{
    SymScalar x = operand_;
    if (KnownNonNegative(x))
        return x;
    if (KnownNegative(x))
        return NodeEvaluated(x.Node()->Negated());
    return Self();
}

KRMUIObject FabsRValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of an absolute value (no layout factory registered)");
    NestingGuard level;
    return factory.MakeAbs(operand_.NodeToMUI(options));
}

RValue* FabsRValue::Rebuild(const SymScalar& operand)
{
    return new FabsRValue(operand);
}

KRReal FabsRValue::ApplyNumeric(const KRReal& x)
{
    return fabs(x);
}

// ---------------------------------------------------------------------------------------
// SignumRValue

const Spellings& SignumRValue::Words() const
{
    return kSignumWords;
}

void SignumRValue::Print(Printer& printer)
{
    if (CodePrinter* code = AsCodePrinter(printer))
    {
        std::wstring operand = operand_.Node() ? operand_.Node()->AsCode(code->Generator()) : std::wstring();
        printer.Append(code->Generator().SignText(operand));
        return;
    }
    switch (printer.Target())
    {
    case Syntax::Java:
    case Syntax::C:
    case Syntax::CSharp:
        printer.Append(L"(" + ComparedText(printer, operand_) + L"<0?-1:1)");
        return;
    case Syntax::VB:
    case Syntax::VBA:
        printer.Append(L"sgn(");
        printer.Print(operand_);
        printer.Append(L")");
        return;
    default:
        printer.Call(*this);
        return;
    }
}

SymScalar SignumRValue::EvaluateNode()
{
    if (KnownNonNegative(operand_))
        return SymScalar(1);
    if (KnownNegative(operand_))
        return SymScalar(-1);
    return Self();
}

RValue* SignumRValue::Rebuild(const SymScalar& operand)
{
    return new SignumRValue(operand);
}

KRReal SignumRValue::ApplyNumeric(const KRReal& x)
{
    return KRReal(x < KRReal(0) ? -1 : 1);
}

// ---------------------------------------------------------------------------------------
// FloorRValue, CeilRValue

const Spellings& FloorRValue::Words() const
{
    return kFloorWords;
}

SymScalar FloorRValue::EvaluateNode()
{
    SymScalar rounded;
    return Rounded(operand_, false, rounded) ? rounded : Self();
}

RValue* FloorRValue::Rebuild(const SymScalar& operand)
{
    return new FloorRValue(operand);
}

KRReal FloorRValue::ApplyNumeric(const KRReal& x)
{
    return floor(x);
}

const Spellings& CeilRValue::Words() const
{
    return kCeilWords;
}

void CeilRValue::Print(Printer& printer)
{
    // A target without a ceiling function (VBA) gets -floor(-x) in the target's floor.
    if (CodePrinter* code = AsCodePrinter(printer); code && !code->Generator().HasCeiling())
    {
        const SymScalar floor(new FloorRValue(operand_));
        printer.Append(L"(-" + code->Generator().UnaryFunctionName(*static_cast<FloorRValue*>(floor.Node())) +
                       L"(-(");
        printer.Print(operand_);
        printer.Append(L")))");
        return;
    }
    if (printer.Target() != Syntax::VBA || AsCodePrinter(printer))
    {
        printer.Call(*this);
        return;
    }
    printer.Append(L"(-Int(-(");
    printer.Print(operand_);
    printer.Append(L")))");
}

SymScalar CeilRValue::EvaluateNode()
{
    SymScalar rounded;
    return Rounded(operand_, true, rounded) ? rounded : Self();
}

RValue* CeilRValue::Rebuild(const SymScalar& operand)
{
    return new CeilRValue(operand);
}

KRReal CeilRValue::ApplyNumeric(const KRReal& x)
{
    return ceil(x);
}
