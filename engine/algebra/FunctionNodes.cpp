#include "engine/algebra/FunctionNodes.h"

#include "engine/algebra/FunctionSupport.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/SymScalarFunctional.h"
#include "engine/core/WideString.h"

using function_support::AsCodePrinter;
using function_support::DerivativeOf;

namespace
{
KRReal IndeterminateValueInFunctionNodes()
{
    KRReal value;
    value.SetKind(KRReal::Indeterminate);
    return value;
}
} // namespace

// ---------------------------------------------------------------------------------------
// FunctionApplication

FunctionApplication::FunctionApplication(const SymFunction& function, const SymScalar& argument)
    : NodeOf(argument), function_(function)
{
}

std::wstring FunctionApplication::FunctionName() const
{
    return function_ ? function_->PlainName() : std::wstring();
}

std::wstring FunctionApplication::MapleName() const
{
    return function_ ? function_->MapleName() : std::wstring();
}

void FunctionApplication::Write(KRWriteFile& file)
{
    UnaryRValue::Write(file);
    function_.Write(file);
}

void FunctionApplication::Read(KRReadFile& file)
{
    UnaryRValue::Read(file);
    if (file.Failed())
        return;
    // An application of nothing has no value, name or derivative: the buffer is refused
    // rather than handing out a node that only looks like an application.
    if (function_.Read(file) && !function_)
        file.Fail(L"The object data contain a function application without a function.");
}

KRReal FunctionApplication::ApplyNumeric(const KRReal& x)
{
    if (!function_)
        return IndeterminateValueInFunctionNodes();
    NestingGuard level;
    return function_->ApplyNumeric(x);
}

RValue* FunctionApplication::Rebuild(const SymScalar& argument)
{
    return new FunctionApplication(function_, argument);
}

SymScalar FunctionApplication::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    if (!function_)
        return SymScalar(new RVError());
    NestingGuard level;
    SymScalar outer(new FunctionApplication(function_->Derivative(), operand_));
    return outer * DerivativeOf(operand_, variable);
}

bool FunctionApplication::IsSameApplication(RValue* target)
{
    FunctionApplication* theirs = FunctionApplication::From(target);
    if (!theirs || theirs->FunctionName() != FunctionName())
        return false;
    CanonicalComparison comparison;
    return theirs->operand_.Compare(operand_, comparison) == Order::Equal;
}

SymScalar FunctionApplication::Substitute(const SymScalar& target, const SymScalar& replacement,
                                          IntermediateVariables intermediates)
{
    if (IsSameApplication(target.Node()))
        return replacement;
    return UnaryRValue::Substitute(target, replacement, intermediates);
}

void FunctionApplication::MarkDependence(const SymScalar& target)
{
    if (DependencyMark() != Dependence::Unmarked)
        return;
    if (IsSameApplication(target.Node()))
    {
        SetDependencyMark(Dependence::Depends);
        return;
    }
    UnaryRValue::MarkDependence(target);
}

Order FunctionApplication::CanonicalCompare(RValue* other)
{
    Order byKind = RValue::CanonicalCompare(other);
    if (byKind != Order::Equal)
        return byKind;
    auto* theirs = AsFamilyOf<FunctionApplication>(*this, other);
    if (!theirs || !function_ || !theirs->function_)
        return byKind;
    NestingGuard level;
    return function_->Compare(*theirs->function_.Get());
}

void FunctionApplication::Print(Printer& printer)
{
    if (CodePrinter* code = AsCodePrinter(printer))
    {
        printer.Append(code->Generator().FunctionApplicationText(*this));
        return;
    }
    if (printer.Target() == Syntax::Maxima && function_)
    {
        NestingGuard level;
        printer.Append(function_->MaximaText(operand_, printer.Argument()));
        return;
    }
    printer.Call(*this);
}

const Spellings& FunctionApplication::Words() const
{
    name_ = FunctionName();
    mapleName_ = MapleName();
    words_ = Spellings{};
    words_.engine = name_.c_str();
    // The user's own name, not capitalised.
    words_.mathematica = name_.c_str();
    words_.maple = mapleName_.c_str();
    return words_;
}

std::wstring FunctionApplication::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    int precision = options ? options->numberFormat : 15;
    return MathMLApply(function_.ToMathMLContent(precision) + operand_.AsMathMLContent(options));
}

void FunctionApplication::ZeroAttachedIndexes(SymScalarFunctional&)
{
    if (function_)
        function_->ZeroIndexes();
}

// ---------------------------------------------------------------------------------------
// InterpolationFunction

void InterpolationFunction::Print(Printer& printer)
{
    if (printer.Target() != Syntax::Engine)
    {
        FunctionApplication::Print(printer);
        return;
    }
    NestingGuard level;
    printer.Append(L"interpolate(" + (function_ ? function_->DataText() : std::wstring()));
    printer.Print(operand_);
    printer.Append(L")");
}

const Spellings& InterpolationFunction::Words() const
{
    FunctionApplication::Words();
    words_.mathml = L"interpolate";
    return words_;
}

Order InterpolationFunction::CanonicalCompare(RValue* other)
{
    return FunctionApplication::CanonicalCompare(other);
}

RValue* InterpolationFunction::Rebuild(const SymScalar& argument)
{
    return new InterpolationFunction(function_, argument);
}

// ---------------------------------------------------------------------------------------
// FunctionDefinition

SymScalar FunctionDefinition::Body() const
{
    FunctionApplication* right = FunctionApplication::From(Second().Node());
    SymFunction function = right ? right->Function() : SymFunction();
    auto* body = dynamic_cast<SymFunctionBody*>(function.Get());
    // The body is written over the parameter, the namesake of the left side's variable.
    return body ? body->Body() : Second();
}

void FunctionDefinition::Print(Printer& printer)
{
    NestingGuard level;
    if (printer.Target() == Syntax::Engine && !AsCodePrinter(printer))
    {
        printer.Print(First());
        printer.Append(L" = ");
    }
    printer.Print(Body());
}

std::wstring FunctionDefinition::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    SymScalar left = First();
    SymScalar body = Body();
    return MathMLApply(MathMLOperator() + left.AsMathMLContent(options) + body.AsMathMLContent(options));
}

const Spellings& FunctionDefinition::Words() const
{
    static const Spellings words{.mathml = L"eq"};
    return words;
}

KRReal FunctionDefinition::ApplyNumeric(const KRReal& left, const KRReal&)
{
    return left;
}

SymScalar FunctionDefinition::Derivative(const SymScalar& variable)
{
    NestingGuard level;
    return DerivativeOf(First(), variable);
}

SymScalar FunctionDefinition::DoSimplify()
{
    return First();
}

KRMUIObject FunctionDefinition::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a function definition (no layout factory registered)");
    NestingGuard level;
    return factory.MakeRow({First().NodeToMUI(options), factory.MakeString(L"="), Body().NodeToMUI(options)});
}

RValue* FunctionDefinition::Rebuild(const SymScalar& left, const SymScalar& right)
{
    return new FunctionDefinition(left, right);
}
