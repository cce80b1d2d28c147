#include "engine/algebra/Functions.h"

#include "engine/algebra/FunctionSupport.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/CachedCast.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/Syntax.h"

using namespace function_support;

namespace
{
// MuPAD, Derive and the TI-Nspire read "log" as the logarithm to base 10.
const Spellings kLogWords{.engine = L"log", .mupad = L"ln", .derive = L"ln", .nspire = L"ln", .mathml = L"log"};
const Spellings kExpWords{.engine = L"exp", .mathml = L"exp"};
const Spellings kSinWords{.engine = L"sin", .mathml = L"sin"};
const Spellings kCosWords{.engine = L"cos", .mathml = L"cos"};
const Spellings kTanWords{.engine = L"tan", .mathml = L"tan"};
const Spellings kSinhWords{.engine = L"sinh", .mathml = L"sinh"};
const Spellings kCoshWords{.engine = L"cosh", .mathml = L"cosh"};
const Spellings kTanhWords{.engine = L"tanh", .mathml = L"tanh"};

// The number the degree conversion multiplies by, as the node's numeric value uses it.
const KRReal kPiInFunctions(3.141592653589793);
} // namespace

// ---------------------------------------------------------------------------------------
// LogRValue

const Spellings& LogRValue::Words() const
{
    return kLogWords;
}

SymScalar LogRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return DerivativeOf(operand_, variable) / operand_;
}

SymScalar LogRValue::EvaluateNode()
{
    SymScalar x = operand_;
    if (IsOneScalar(x))
        return SymScalar(0);
    if (ExpRValue* inner = ExpRValue::From(x.Node()))
        return inner->Operand();
    return log(x);
}

RValue* LogRValue::Rebuild(const SymScalar& operand)
{
    return new LogRValue(operand);
}

KRReal LogRValue::ApplyNumeric(const KRReal& x)
{
    return log(x);
}

// ---------------------------------------------------------------------------------------
// ExpRValue

const Spellings& ExpRValue::Words() const
{
    return kExpWords;
}

SymScalar ExpRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return DerivativeOf(operand_, variable) * exp(operand_);
}

SymScalar ExpRValue::EvaluateNode()
{
    SymScalar x = operand_;
    if (IsZeroScalar(x))
        return SymScalar(1);
    if (LogRValue* inner = LogRValue::From(x.Node()))
        return inner->Operand();
    return exp(x);
}

RValue* ExpRValue::Rebuild(const SymScalar& operand)
{
    return new ExpRValue(operand);
}

KRReal ExpRValue::ApplyNumeric(const KRReal& x)
{
    return exp(x);
}

// ---------------------------------------------------------------------------------------
// TrigonometricRValue

void TrigonometricRValue::Print(Printer& printer)
{
    if (!InDegrees())
    {
        printer.Call(*this);
        return;
    }
    SymScalar radians = Make(DegreesToRadians(operand_), false);
    printer.Print(radians);
}

std::wstring TrigonometricRValue::AsMathMLContent(const MathMLOptions* options)
{
    if (!InDegrees())
        return UnaryRValue::AsMathMLContent(options);
    NestingGuard level;
    SymScalar radians = Make(DegreesToRadians(operand_), false);
    return radians.AsMathMLContent(options);
}

void TrigonometricRValue::Write(KRWriteFile& file)
{
    if (!InDegrees())
    {
        UnaryRValue::Write(file);
        return;
    }
    RValue::Write(file);
    SymScalar radians = DegreesToRadians(operand_);
    radians.Write(file);
}

Order TrigonometricRValue::CanonicalCompare(RValue* other)
{
    Order verdict = UnaryRValue::CanonicalCompare(other);
    if (verdict != Order::Equal)
        return verdict;
    auto* theirs = CachedCast<TrigonometricRValue>(other);
    if (!theirs || theirs->degrees_ == degrees_)
        return verdict;
    return degrees_ ? Order::After : Order::Before;
}

SymScalar TrigonometricRValue::ToRadians()
{
    return Make(DegreesToRadians(operand_), false);
}

SymScalar TrigonometricRValue::ToDegrees()
{
    return Make(RadiansToDegrees(operand_), true);
}

KRReal TrigonometricRValue::ApplyNumeric(const KRReal& x)
{
    return Function(InDegrees() ? (x * kPiInFunctions) * KRReal(180).Reciprocal() : x);
}

SymScalar TrigonometricRValue::ChainFactor(const SymScalar& variable)
{
    SymScalar inner = DerivativeOf(operand_, variable);
    return InDegrees() ? DegreesToRadians(inner) : inner;
}

// ---------------------------------------------------------------------------------------
// SinRValue, CosRValue, TanRValue (their simplification is in TrigExactValues.cpp)

const Spellings& SinRValue::Words() const
{
    return kSinWords;
}

SymScalar SinRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return ChainFactor(variable) * cos(operand_, InDegrees());
}

bool SinRValue::IsKnownNonNegative()
{
    return operand_.Node() && operand_.Node()->IsKnownUnsignedAngle();
}

SymScalar SinRValue::Make(const SymScalar& operand, bool degrees) const
{
    return sin(operand, degrees);
}

RValue* SinRValue::Rebuild(const SymScalar& operand)
{
    return new SinRValue(operand, InDegrees());
}

KRReal SinRValue::Function(const KRReal& radians) const
{
    return sin(radians);
}

const Spellings& CosRValue::Words() const
{
    return kCosWords;
}

SymScalar CosRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return (-ChainFactor(variable)) * sin(operand_, InDegrees());
}

SymScalar CosRValue::Make(const SymScalar& operand, bool degrees) const
{
    return cos(operand, degrees);
}

RValue* CosRValue::Rebuild(const SymScalar& operand)
{
    return new CosRValue(operand, InDegrees());
}

KRReal CosRValue::Function(const KRReal& radians) const
{
    return cos(radians);
}

const Spellings& TanRValue::Words() const
{
    return kTanWords;
}

SymScalar TanRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return ChainFactor(variable) * (SymScalar(1) + pow(tan(operand_, InDegrees()), SymScalar(2)));
}

SymScalar TanRValue::Make(const SymScalar& operand, bool degrees) const
{
    return tan(operand, degrees);
}

RValue* TanRValue::Rebuild(const SymScalar& operand)
{
    return new TanRValue(operand, InDegrees());
}

KRReal TanRValue::Function(const KRReal& radians) const
{
    return tan(radians);
}

// ---------------------------------------------------------------------------------------
// HyperbolicRValue

void HyperbolicRValue::Print(Printer& printer)
{
    bool expand = false;
    if (CodePrinter* code = AsCodePrinter(printer))
        expand = !code->Generator().HasHyperbolic();
    else
        expand = printer.Target() == Syntax::Java || printer.Target() == Syntax::VBA;
    if (!expand)
    {
        printer.Call(*this);
        return;
    }
    SymScalar expansion = Expansion();
    printer.Append(L"(");
    printer.Print(expansion);
    printer.Append(L")");
}

// ---------------------------------------------------------------------------------------
// SinhRValue, CoshRValue, TanhRValue

const Spellings& SinhRValue::Words() const
{
    return kSinhWords;
}

SymScalar SinhRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return DerivativeOf(operand_, variable) * cosh(operand_);
}

SymScalar SinhRValue::EvaluateNode()
{
    SymScalar x = operand_;
    if (IsZeroScalar(x))
        return SymScalar(0);
    if (ASinhRValue* inner = ASinhRValue::From(x.Node()))
        return inner->Operand();
    if (LeadingSignNegative(x))
    {
        NestingGuard level;
        // The negation of a sum reaches every term only through a full evaluation.
        SymScalar y = Evaluated(-x);
        return NodeEvaluated(-sinh(y));
    }
    return sinh(x);
}

KnownSign SinhRValue::SignHint()
{
    return operand_.Node() ? operand_.Node()->SignHint() : KnownSign::Unknown;
}

SymScalar SinhRValue::Expansion()
{
    NestingGuard level;
    return Evaluated((exp(operand_) - exp(-operand_)) / SymScalar(2));
}

RValue* SinhRValue::Rebuild(const SymScalar& operand)
{
    return new SinhRValue(operand);
}

KRReal SinhRValue::ApplyNumeric(const KRReal& x)
{
    return sinh(x);
}

const Spellings& CoshRValue::Words() const
{
    return kCoshWords;
}

SymScalar CoshRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return DerivativeOf(operand_, variable) * sinh(operand_);
}

SymScalar CoshRValue::EvaluateNode()
{
    SymScalar x = operand_;
    if (IsZeroScalar(x))
        return SymScalar(1);
    if (ACoshRValue* inner = ACoshRValue::From(x.Node()))
        return inner->Operand();
    if (LeadingSignNegative(x))
    {
        NestingGuard level;
        return cosh(Evaluated(-x));
    }
    return cosh(x);
}

SymScalar CoshRValue::Expansion()
{
    NestingGuard level;
    return Evaluated((exp(operand_) + exp(-operand_)) / SymScalar(2));
}

RValue* CoshRValue::Rebuild(const SymScalar& operand)
{
    return new CoshRValue(operand);
}

KRReal CoshRValue::ApplyNumeric(const KRReal& x)
{
    return cosh(x);
}

const Spellings& TanhRValue::Words() const
{
    return kTanhWords;
}

SymScalar TanhRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return DerivativeOf(operand_, variable) / pow(cosh(operand_), SymScalar(2));
}

SymScalar TanhRValue::Expansion()
{
    NestingGuard level;
    return Evaluated(SymScalar(2) / (SymScalar(1) + exp(SymScalar(-2) * operand_)) - SymScalar(1));
}

RValue* TanhRValue::Rebuild(const SymScalar& operand)
{
    return new TanhRValue(operand);
}

KRReal TanhRValue::ApplyNumeric(const KRReal& x)
{
    return tanh(x);
}
