#include "engine/algebra/InverseFunctions.h"

#include "engine/algebra/FunctionSupport.h"
#include "engine/core/Builders.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/Syntax.h"

using namespace function_support;

namespace
{
const Spellings kASinWords{.engine = L"arcsin", .mathematica = L"ArcSin", .java = L"Math.asin", .c = L"asin",
                           .lua = L"math.asin", .maxima = L"asin", .nspire = L"sin\uF005", .mathml = L"arcsin"};
const Spellings kACosWords{.engine = L"arccos", .mathematica = L"ArcCos", .java = L"Math.acos", .c = L"acos",
                           .lua = L"math.acos", .maxima = L"acos", .nspire = L"cos\uF005", .mathml = L"arccos"};
const Spellings kATanWords{.engine = L"arctan",
                           .mathematica = L"ArcTan",
                           .java = L"Math.atan",
                           .c = L"atan",
                           .vb = L"Math.atan",
                           .vba = L"Atn",
                           .lua = L"math.atan",
                           .maxima = L"atan",
                           .nspire = L"tan\uF005",
                           .mathml = L"arctan"};
const Spellings kASinhWords{.engine = L"arcsinh", .mathematica = L"ArcSinh", .maxima = L"asinh",
                            .nspire = L"sinh\uF005", .mathml = L"arcsinh"};
const Spellings kACoshWords{.engine = L"arccosh", .mathematica = L"ArcCosh", .maxima = L"acosh",
                            .nspire = L"cosh\uF005", .mathml = L"arccosh"};
const Spellings kATanhWords{.engine = L"arctanh", .mathematica = L"ArcTanh", .maxima = L"atanh",
                            .nspire = L"tanh\uF005", .mathml = L"arctanh"};

SymScalar PiOver(int n)
{
    return Pi() / SymScalar(n);
}

SymScalar SqrtInInverseFunctions(int n)
{
    return sqrt(SymScalar(n));
}

SymScalar OneMinusSquare(const SymScalar& u)
{
    return SymScalar(1) - u * u;
}

bool IsIndeterminateLeaf(const SymScalar& x)
{
    return RVIndeterminate::From(x.Node()) != nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------
// The lookup tables

SymScalarLookup::SymScalarLookup(int count) : keys_(count, SymScalar(0)), values_(count, SymScalar(0)) {}

void SymScalarLookup::Set(int index, const SymScalar& argument, const SymScalar& value)
{
    keys_.at(index) = (-argument).Expand();
    values_.at(index) = value;
}

bool SymScalarLookup::Find(const SymScalar& x, SymScalar& value) const
{
    for (std::size_t i = 0; i < keys_.size(); ++i)
    {
        SymScalar difference = NodeEvaluated(x + keys_[i]);
        if (IsZeroScalar(difference))
        {
            value = values_[i];
            return true;
        }
    }
    return false;
}

ASinSymScalarLookup::ASinSymScalarLookup() : SymScalarLookup(2)
{
    Set(0, SymScalar(1) / SqrtInInverseFunctions(2), PiOver(4));
    Set(1, SqrtInInverseFunctions(3) / SymScalar(2), PiOver(3));
}

ACosSymScalarLookup::ACosSymScalarLookup() : SymScalarLookup(2)
{
    Set(0, SymScalar(1) / SqrtInInverseFunctions(2), PiOver(4));
    Set(1, SqrtInInverseFunctions(3) / SymScalar(2), PiOver(6));
}

ATanSymScalarLookup::ATanSymScalarLookup() : SymScalarLookup(4)
{
    Set(0, SymScalar(1) / SqrtInInverseFunctions(3), PiOver(6));
    Set(1, SqrtInInverseFunctions(3), PiOver(3));
    Set(2, SymScalar(2) - SqrtInInverseFunctions(3), PiOver(12));
    Set(3, SymScalar(2) + SqrtInInverseFunctions(3), (SymScalar(5) * Pi()) / SymScalar(12));
}

const SymScalarLookup& ASinLookup()
{
    thread_local const ASinSymScalarLookup table;
    return table;
}

const SymScalarLookup& ACosLookup()
{
    thread_local const ACosSymScalarLookup table;
    return table;
}

const SymScalarLookup& ATanLookup()
{
    thread_local const ATanSymScalarLookup table;
    return table;
}

// ---------------------------------------------------------------------------------------
// InverseFunctionRValue

void InverseFunctionRValue::Print(Printer& printer)
{
    if (!PrintsExpansion(printer))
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
// InverseTrigonometricRValue

SymScalar InverseTrigonometricRValue::RadianEquivalent() const
{
    return RadiansToDegrees(Make(operand_, false));
}

void InverseTrigonometricRValue::Print(Printer& printer)
{
    if (!InDegrees())
    {
        InverseFunctionRValue::Print(printer);
        return;
    }
    NestingGuard level;
    SymScalar radians = RadianEquivalent();
    printer.Append(L"(");
    printer.Print(radians);
    printer.Append(L")");
}

std::wstring InverseTrigonometricRValue::AsMathMLContent(const MathMLOptions* options)
{
    if (!InDegrees())
        return InverseFunctionRValue::AsMathMLContent(options);
    NestingGuard level;
    SymScalar radians = RadianEquivalent();
    return radians.AsMathMLContent(options);
}

void InverseTrigonometricRValue::Write(KRWriteFile& file)
{
    if (!InDegrees())
    {
        InverseFunctionRValue::Write(file);
        return;
    }
    // The form has no place for the flag: the radian equivalent stands in this node's place
    // and reads back with the same value.
    SymScalar radians = RadianEquivalent();
    radians.Node()->Write(file);
}

SymScalar InverseTrigonometricRValue::ToRadians()
{
    return RadiansToDegrees(Make(operand_, false));
}

SymScalar InverseTrigonometricRValue::ToDegrees()
{
    return DegreesToRadians(Make(operand_, true));
}

KRReal InverseTrigonometricRValue::ApplyNumeric(const KRReal& x)
{
    const KRReal radians = Function(x);
    return InDegrees() ? RadiansToDegrees(radians) : radians;
}

Order InverseTrigonometricRValue::CanonicalCompare(RValue* other)
{
    Order verdict = InverseFunctionRValue::CanonicalCompare(other);
    if (verdict != Order::Equal)
        return verdict;
    auto* theirs = dynamic_cast<InverseTrigonometricRValue*>(other);
    if (!theirs || theirs->degrees_ == degrees_)
        return verdict;
    return degrees_ ? Order::After : Order::Before;
}

SymScalar InverseTrigonometricRValue::Angle(const SymScalar& radians) const
{
    return InDegrees() ? Evaluated(RadiansToDegrees(radians)) : radians;
}

SymScalar InverseTrigonometricRValue::InUnits(const SymScalar& derivative) const
{
    return InDegrees() ? RadiansToDegrees(derivative) : derivative;
}

bool InverseHyperbolicRValue::PrintsExpansion(Printer& printer)
{
    if (CodePrinter* code = AsCodePrinter(printer))
        return !code->Generator().HasInverseHyperbolic();
    switch (printer.Target())
    {
    case Syntax::Java:
    case Syntax::C:
    case Syntax::CSharp:
    case Syntax::VB:
    case Syntax::VBA:
    case Syntax::Lua:
        return true;
    default:
        return false;
    }
}

namespace
{
// Arcsine and arccosine: VBA and code generators without them get the arctangent form.
bool PrintsArcTangentForm(Printer& printer)
{
    if (CodePrinter* code = AsCodePrinter(printer))
        return !code->Generator().HasArcSinArcCos();
    return printer.Target() == Syntax::VBA;
}
} // namespace

// ---------------------------------------------------------------------------------------
// ASinRValue

const Spellings& ASinRValue::Words() const
{
    return kASinWords;
}

SymScalar ASinRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return InUnits(DerivativeOf(operand_, variable) / sqrt(SymScalar(1) - pow(operand_, SymScalar(2))));
}

SymScalar ASinRValue::EvaluateNode()
{
    SymScalar x = operand_;
    if (RVReal* real = RVReal::From(x.Node()))
        return SymScalar(new RVReal(ApplyNumeric(real->Value())));
    NestingGuard level;
    if (KnownNegative(x))
        return -NodeEvaluated(Make(NodeEvaluated(-x), InDegrees()));
    if (IsZeroScalar(x))
        return SymScalar(0);
    if (IsOneScalar(x))
        return Angle(PiOver(2));
    if (x.Node() && x.Node()->IsOneHalf())
        return Angle(PiOver(6));
    SymScalar value;
    if (ASinLookup().Find(x, value))
        return Angle(value);
    return Make(x, InDegrees());
}

SymScalar ASinRValue::Expansion()
{
    NestingGuard level;
    return Evaluated(atan(operand_ / sqrt(OneMinusSquare(operand_))));
}

bool ASinRValue::PrintsExpansion(Printer& printer)
{
    return PrintsArcTangentForm(printer);
}

RValue* ASinRValue::Rebuild(const SymScalar& operand)
{
    return new ASinRValue(operand, InDegrees());
}

SymScalar ASinRValue::Make(const SymScalar& operand, bool degrees) const
{
    return SymScalar(new ASinRValue(operand, degrees));
}

KRReal ASinRValue::Function(const KRReal& x) const
{
    return asin(x);
}

// ---------------------------------------------------------------------------------------
// ACosRValue

const Spellings& ACosRValue::Words() const
{
    return kACosWords;
}

SymScalar ACosRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return InUnits((-DerivativeOf(operand_, variable)) / sqrt(SymScalar(1) - pow(operand_, SymScalar(2))));
}

SymScalar ACosRValue::EvaluateNode()
{
    SymScalar x = operand_;
    if (RVReal* real = RVReal::From(x.Node()))
        return SymScalar(new RVReal(ApplyNumeric(real->Value())));
    NestingGuard level;
    if (KnownNegative(x))
    {
        SymScalar y = NodeEvaluated(x.Node()->Negated());
        SymScalar t = NodeEvaluated(Make(y, InDegrees()));
        // pi - t in full, so that pi - pi/3 becomes 2·pi/3.
        return Evaluated(Angle(Pi()) - t);
    }
    if (IsZeroScalar(x))
        return Angle(PiOver(2));
    if (IsOneScalar(x))
        return SymScalar(0);
    if (x.Node() && x.Node()->IsOneHalf())
        return Angle(PiOver(3));
    SymScalar value;
    if (ACosLookup().Find(x, value))
        return Angle(value);
    return Make(x, InDegrees());
}

SymScalar ACosRValue::Expansion()
{
    NestingGuard level;
    return Evaluated(atan((-operand_) / sqrt(OneMinusSquare(operand_))) + PiOver(2));
}

bool ACosRValue::PrintsExpansion(Printer& printer)
{
    return PrintsArcTangentForm(printer);
}

RValue* ACosRValue::Rebuild(const SymScalar& operand)
{
    return new ACosRValue(operand, InDegrees());
}

SymScalar ACosRValue::Make(const SymScalar& operand, bool degrees) const
{
    return SymScalar(new ACosRValue(operand, degrees));
}

KRReal ACosRValue::Function(const KRReal& x) const
{
    return acos(x);
}

// ---------------------------------------------------------------------------------------
// ATanRValue

const Spellings& ATanRValue::Words() const
{
    return kATanWords;
}

SymScalar ATanRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return InUnits(DerivativeOf(operand_, variable) / (SymScalar(1) + pow(operand_, SymScalar(2))));
}

SymScalar ATanRValue::EvaluateNode()
{
    SymScalar x = operand_;
    if (RVReal* real = RVReal::From(x.Node()))
        return SymScalar(new RVReal(ApplyNumeric(real->Value())));
    // The indeterminate leaf has no direction: its arctangent is indeterminate too.
    if (IsIndeterminateLeaf(x))
        return x;
    NestingGuard level;
    if (x.Node() && x.Node()->IsInfinite())
        return Angle(KnownNegative(x) ? (-Pi()) / SymScalar(2) : PiOver(2));
    if (KnownNegative(x))
    {
        SymScalar y = NodeEvaluated(x.Node()->Negated());
        SymScalar t = NodeEvaluated(Make(y, InDegrees()));
        return t.Node() ? NodeEvaluated(t.Node()->Negated()) : t;
    }
    if (LeadingSignNegative(x))
    {
        // The negation of a sum reaches every term only through a full evaluation.
        SymScalar y = Evaluated(-x);
        return NodeEvaluated(-Make(y, InDegrees()));
    }
    if (IsZeroScalar(x))
        return SymScalar(0);
    if (IsOneScalar(x))
        return Angle(PiOver(4));
    SymScalar value;
    if (ATanLookup().Find(x, value))
        return Angle(value);
    return Make(x, InDegrees());
}

RValue* ATanRValue::Rebuild(const SymScalar& operand)
{
    return new ATanRValue(operand, InDegrees());
}

SymScalar ATanRValue::Make(const SymScalar& operand, bool degrees) const
{
    return SymScalar(new ATanRValue(operand, degrees));
}

KRReal ATanRValue::Function(const KRReal& x) const
{
    return atan(x);
}

// ---------------------------------------------------------------------------------------
// ASinhRValue, ACoshRValue, ATanhRValue

const Spellings& ASinhRValue::Words() const
{
    return kASinhWords;
}

SymScalar ASinhRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return DerivativeOf(operand_, variable) / sqrt(SymScalar(1) + pow(operand_, SymScalar(2)));
}

SymScalar ASinhRValue::Expansion()
{
    NestingGuard level;
    return Evaluated(log(operand_ + sqrt(SymScalar(1) + operand_ * operand_)));
}

RValue* ASinhRValue::Rebuild(const SymScalar& operand)
{
    return new ASinhRValue(operand);
}

KRReal ASinhRValue::ApplyNumeric(const KRReal& x)
{
    return asinh(x);
}

const Spellings& ACoshRValue::Words() const
{
    return kACoshWords;
}

SymScalar ACoshRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return DerivativeOf(operand_, variable) / sqrt(SymScalar(-1) + pow(operand_, SymScalar(2)));
}

SymScalar ACoshRValue::Expansion()
{
    NestingGuard level;
    return Evaluated(log(operand_ + sqrt(operand_ * operand_ - SymScalar(1))));
}

RValue* ACoshRValue::Rebuild(const SymScalar& operand)
{
    return new ACoshRValue(operand);
}

KRReal ACoshRValue::ApplyNumeric(const KRReal& x)
{
    return acosh(x);
}

const Spellings& ATanhRValue::Words() const
{
    return kATanhWords;
}

SymScalar ATanhRValue::Derivative(const SymScalar& variable)
{
    if (DependencyMark() == Dependence::Independent)
        return SymScalar(0);
    NestingGuard level;
    return (-DerivativeOf(operand_, variable)) / (SymScalar(-1) + pow(operand_, SymScalar(2)));
}

SymScalar ATanhRValue::Expansion()
{
    NestingGuard level;
    return Evaluated(log(sqrt((SymScalar(1) + operand_) / (SymScalar(1) - operand_))));
}

RValue* ATanhRValue::Rebuild(const SymScalar& operand)
{
    return new ATanhRValue(operand);
}

KRReal ATanhRValue::ApplyNumeric(const KRReal& x)
{
    return atanh(x);
}
