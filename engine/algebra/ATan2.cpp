#include "engine/algebra/ATan2.h"

#include "engine/algebra/FunctionSupport.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/Syntax.h"
#include "engine/core/SymScalarFunctionals.h"

#include <cmath>

using namespace function_support;

namespace
{
const Spellings kATan2Words{.engine = L"arctan", .mathml = L"arctan"};

bool IsNegativeValue(const SymScalar& x)
{
    return x.Node() && x.Node()->NumericValue() < KRReal(0);
}

void PrintTwo(Printer& printer, const wchar_t* opening, const SymScalar& first, const SymScalar& second,
              const wchar_t* closing = L")")
{
    printer.Append(opening);
    printer.Print(first);
    printer.Append(L",");
    printer.Print(second);
    printer.Append(closing);
}
} // namespace

SymScalar ATan2RValue::RadianEquivalent() const
{
    return RadiansToDegrees(SymScalar(new ATan2RValue(Y(), X(), false)));
}

SymScalar ATan2RValue::Angle(const SymScalar& radians) const
{
    return InDegrees() ? Evaluated(RadiansToDegrees(radians)) : radians;
}

void ATan2RValue::Print(Printer& printer)
{
    if (InDegrees())
    {
        NestingGuard level;
        SymScalar radians = RadianEquivalent();
        printer.Append(L"(");
        printer.Print(radians);
        printer.Append(L")");
        return;
    }
    if (CodePrinter* code = AsCodePrinter(printer))
    {
        AbstractCodeGenerator& generator = code->Generator();
        auto text = [&](const SymScalar& operand) {
            return operand.Node() ? operand.Node()->AsCode(generator) : std::wstring();
        };
        printer.Append(generator.Atan2Call(text(Y()), text(X())));
        return;
    }
    switch (printer.Target())
    {
    case Syntax::Engine:
    case Syntax::Maple:
        PrintTwo(printer, L"arctan(", Y(), X());
        return;
    case Syntax::Mathematica:
        PrintTwo(printer, L"ArcTan[", X(), Y(), L"]");
        return;
    case Syntax::Java:
        PrintTwo(printer, L"Math.atan2(", Y(), X());
        return;
    case Syntax::CSharp:
    case Syntax::VB:
        PrintTwo(printer, L"Math.Atan2(", Y(), X());
        return;
    case Syntax::VBA:
        // VBA itself has only the one-argument Atn; the host's worksheet function takes x first.
        PrintTwo(printer, L"Application.WorksheetFunction.Atan2(", X(), Y());
        return;
    case Syntax::Lua:
        PrintTwo(printer, L"math.atan2(", Y(), X());
        return;
    case Syntax::MuPAD:
        PrintTwo(printer, L"arg(", X(), Y());
        return;
    case Syntax::Derive:
        PrintTwo(printer, L"atan(", Y(), X());
        return;
    case Syntax::NSpire:
        PrintTwo(printer, L"R\u25BAP\u03B8(", X(), Y());
        return;
    default:
        PrintTwo(printer, L"atan2(", Y(), X());
        return;
    }
}

const Spellings& ATan2RValue::Words() const
{
    return kATan2Words;
}

std::wstring ATan2RValue::AsMathMLContent(const MathMLOptions* options)
{
    if (!InDegrees())
        return BinaryRValue::AsMathMLContent(options);
    NestingGuard level;
    SymScalar radians = RadianEquivalent();
    return radians.AsMathMLContent(options);
}

void ATan2RValue::Write(KRWriteFile& file)
{
    if (!InDegrees())
    {
        BinaryRValue::Write(file);
        return;
    }
    // The form has no place for the flag: the radian equivalent stands in this node's place.
    SymScalar radians = RadianEquivalent();
    radians.Node()->Write(file);
}

Order ATan2RValue::CanonicalCompare(RValue* other)
{
    Order verdict = BinaryRValue::CanonicalCompare(other);
    if (verdict != Order::Equal)
        return verdict;
    auto* theirs = ATan2RValue::From(other);
    if (!theirs || theirs->degrees_ == degrees_)
        return verdict;
    return degrees_ ? Order::After : Order::Before;
}

std::wstring ATan2RValue::MathMLOperator() const
{
    return L"<csymbol cd=\"transc2\">arctan</csymbol>";
}

SymScalar ATan2RValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    SymScalar y = Y();
    SymScalar x = X();
    SymScalar numerator = DerivativeOf(y, variable) * x - y * DerivativeOf(x, variable);
    SymScalar radians = numerator / (pow(y, SymScalar(2)) + pow(x, SymScalar(2)));
    return InDegrees() ? RadiansToDegrees(radians) : radians;
}

bool ATan2RValue::SimplifyOnAxis(SymScalar& result)
{
    RVReal* y = RVReal::From(Y().Node());
    RVReal* x = RVReal::From(X().Node());
    if (y && x)
    {
        result = SymScalar(new RVReal(ApplyNumeric(y->Value(), x->Value())));
        return true;
    }
    for (SymScalar* operand : {&operands_[0], &operands_[1]})
    {
        KRRealReevaluateFunctional reevaluate;
        reevaluate.Apply(*operand);
    }
    if (IsZeroScalar(X()))
    {
        result = Angle(IsNegativeValue(Y()) ? (-Pi()) / SymScalar(2) : Pi() / SymScalar(2));
        return true;
    }
    return false;
}

SymScalar ATan2RValue::EvaluateNode()
{
    NestingGuard level;
    SymScalar result;
    return SimplifyOnAxis(result) ? result : Self();
}

SymScalar ATan2RValue::DoSimplify()
{
    NestingGuard level;
    SymScalar result;
    if (SimplifyOnAxis(result))
        return result;
    SymScalar y = Y();
    SymScalar x = X();
    bool yNegative = IsNegativeValue(y);
    bool xNegative = IsNegativeValue(x);
    // In degrees the arctangent and the half and whole turns are in degrees too.
    auto arctangent = [this](const SymScalar& q) { return SymScalar(new ATanRValue(q, InDegrees())); };
    const SymScalar halfTurn = Angle(Pi());
    const SymScalar quarterTurn = Angle(Pi() / SymScalar(2));
    SymScalar r;
    bool xNearZero = x.CachedValue().kind == KRReal::Finite && std::fabs(x.CachedValue().value) < 1e-8;
    bool yNearZero = y.CachedValue().kind == KRReal::Finite && std::fabs(y.CachedValue().value) < 1e-8;
    if (xNearZero && !yNearZero)
    {
        r = quarterTurn - arctangent(x / y);
        if (yNegative)
            r = r - halfTurn;
    }
    else
    {
        r = arctangent(y / x);
        if (xNegative)
            r = yNegative ? r - halfTurn : r + halfTurn;
    }
    r.MakeUnique();
    return Evaluated(r);
}

SymScalar ATan2RValue::ToRadians()
{
    return RadiansToDegrees(SymScalar(new ATan2RValue(Y(), X(), false)));
}

SymScalar ATan2RValue::ToDegrees()
{
    return DegreesToRadians(SymScalar(new ATan2RValue(Y(), X(), true)));
}

KRMUIObject ATan2RValue::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of an arctangent (no layout factory registered)");
    NestingGuard level;
    KRMUIObject fraction = factory.MakeDivide(Y().NodeToMUI(options), X().NodeToMUI(options));
    return Concatenate(factory.MakeString(L"arctan"), ParenthesizedLayout(fraction));
}

RValue* ATan2RValue::Rebuild(const SymScalar& y, const SymScalar& x)
{
    return new ATan2RValue(y, x, InDegrees());
}

KRReal ATan2RValue::ApplyNumeric(const KRReal& y, const KRReal& x)
{
    const KRReal radians = atan2(y, x);
    return InDegrees() ? RadiansToDegrees(radians) : radians;
}
