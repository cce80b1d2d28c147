#include "engine/algebra/Assumptions.h"

#include "engine/algebra/Product.h"
#include "engine/algebra/RangeOperators.h"
#include "engine/algebra/Sum.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/Printer.h"
#include "engine/core/SymScalarFunctional.h"
#include "engine/core/Syntax.h"
#include "engine/core/WideString.h"

namespace
{
// The relation an assumption states, in text and as a content-MathML element; empty for a
// sign that states none.
const wchar_t* RelationText(std::int32_t sign)
{
    if (sign == RVAssumption::Positive)
        return L">";
    if (sign == RVAssumption::Negative)
        return L"<";
    return L"";
}

const wchar_t* RelationElement(std::int32_t sign)
{
    if (sign == RVAssumption::Positive)
        return L"gt";
    if (sign == RVAssumption::Negative)
        return L"lt";
    return L"";
}

bool IsProgram(Syntax syntax)
{
    switch (syntax)
    {
    case Syntax::Java:
    case Syntax::C:
    case Syntax::CSharp:
    case Syntax::VB:
    case Syntax::VBA:
    case Syntax::Lua:
    case Syntax::JavaScript:
    case Syntax::ActionScript:
    case Syntax::Matlab:
    case Syntax::Cpp:
        return true;
    default:
        return false;
    }
}

SymScalar EvaluatedOrSame(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->Evaluate() : expression;
}
} // namespace

// ---------------------------------------------------------------------------------------
// RVAssumption

void RVAssumption::FlipSign()
{
    if (sign_ == Positive)
        sign_ = Negative;
    else if (sign_ == Negative)
        sign_ = Positive;
}

void RVAssumption::Simplify()
{
    // Every step leaves an operand with fewer nodes, so the loop ends; a cancel stops it too.
    do
        CheckAlgebraCancel();
    while (SimplifyStep());
}

bool RVAssumption::SimplifyStep()
{
    RValue* node = operand_.Node();
    if (!node)
        return false;
    NestingGuard level;
    if (ProductRValue* product = ProductRValue::From(node))
    {
        SymScalar known(1);
        SymScalar others(1);
        int negatives = 0;
        for (SymScalar& factor : product->Operands())
        {
            RValue* f = factor.Node();
            if (f && f->IsKnownNonNegative())
                known = known * factor;
            else if (f && f->IsKnownNegative())
            {
                known = known * factor;
                ++negatives;
            }
            else
                others = others * factor;
        }
        if (known.IsOne())
            return false;
        operand_ = others;
        if (negatives % 2 == 1)
            FlipSign();
        return true;
    }
    if (node->TypeCode() == RVType::Power)
    {
        SymScalar exponent = node->GetOperand2();
        if (!exponent.Node() || !exponent.Node()->IsMinusOne())
            return false;
        operand_ = node->GetOperand1();
        return true;
    }
    if (SumRValue* sum = SumRValue::From(node); sum && sum->OperandCount() == 2)
    {
        const int before = operand_.NodeCount();
        const bool wasNegative = operand_.CachedValue().IsNegative();
        SymScalar a = sum->GetOperand1();
        SymScalar b = sum->GetOperand2();
        SymScalar quotient = EvaluatedOrSame(a / b);
        if (!quotient.Node())
            return false;
        SymScalar numerator, denominator;
        quotient.Node()->SplitFraction(numerator, denominator, false);
        SymScalar rewritten = numerator + denominator;
        if (!rewritten.Node() || rewritten.NodeCount() >= before)
            return false;
        const bool isNegative = rewritten.CachedValue().IsNegative();
        operand_ = rewritten.Node()->EvaluateNode();
        if (isNegative != wasNegative)
            FlipSign();
        return true;
    }
    return false;
}

void RVAssumption::Write(KRWriteFile& file)
{
    UnaryRValue::Write(file);
    file.WriteInt32(sign_);
}

void RVAssumption::Read(KRReadFile& file)
{
    UnaryRValue::Read(file);
    sign_ = file.ReadInt32();
}

void RVAssumption::Print(Printer& printer)
{
    NestingGuard level;
    if (IsComputerAlgebra(printer.Target()))
    {
        printer.Print(operand_);
        printer.Append(RelationText(sign_));
        printer.Print(SymScalar(0));
        return;
    }
    printer.Append(L"(");
    printer.Print(operand_);
    printer.Append(L")");
}

const Spellings& RVAssumption::Words() const
{
    static const Spellings words{.mathml = L"list"};
    return words;
}

std::wstring RVAssumption::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    SymScalar zero(0);
    return MathMLApply(XmlEmptyElement(RelationElement(sign_)) + operand_.AsMathMLContent(options) +
                       zero.AsMathMLContent(options));
}

Order RVAssumption::CanonicalCompare(RValue* other)
{
    if (RVAssumption* theirs = From(other))
    {
        if (sign_ < theirs->sign_)
            return Order::Before;
        if (sign_ > theirs->sign_)
            return Order::After;
        return Order::Equal;
    }
    return RValue::CanonicalCompare(other);
}

KRMUIObject RVAssumption::ToMUI(const ExpressionOutputOptions& options)
{
    if (sign_ != Positive && sign_ != Negative)
        return KRMUIObject();
    MUIFactory& factory = RequiredMUIFactory("the formula layout of an assumption (no layout factory registered)");
    NestingGuard level;
    SymScalar left = operand_;
    SymScalar right(0);
    if (SumRValue* sum = SumRValue::From(operand_.Node()))
        sum->SplitBySign(left, right);
    return factory.MakeRow({factory.MakeString(L" | "), left.NodeToMUI(options),
                            factory.MakeString(RelationText(sign_)), right.NodeToMUI(options)});
}

RValue* RVAssumption::Rebuild(const SymScalar& operand)
{
    return new RVAssumption(operand, sign_);
}

KRReal RVAssumption::ApplyNumeric(const KRReal&)
{
    return KRReal(0.0);
}

// ---------------------------------------------------------------------------------------
// RVExpressionWithAssumptions

void RVExpressionWithAssumptions::Write(KRWriteFile& file)
{
    UnaryRValue::Write(file);
    assumptions_.Write(file);
}

void RVExpressionWithAssumptions::Read(KRReadFile& file)
{
    UnaryRValue::Read(file);
    assumptions_.DeleteAll();
    assumptions_.Read(file);
}

void RVExpressionWithAssumptions::Print(Printer& printer)
{
    NestingGuard level;
    const Syntax syntax = printer.Target();
    if (IsComputerAlgebra(syntax))
    {
        const bool braces = syntax == Syntax::Mathematica;
        printer.Append(braces ? L"{" : L"[");
        printer.Print(operand_);
        for (SymScalar& assumption : assumptions_)
        {
            printer.Append(L",");
            printer.Print(assumption);
        }
        printer.Append(braces ? L"}" : L"]");
        return;
    }
    // Programs drop the assumptions: they compute the result.
    if (IsProgram(syntax) || dynamic_cast<CodePrinter*>(&printer))
    {
        printer.Print(operand_);
        return;
    }
    printer.Append(L"(");
    printer.Print(operand_);
    printer.Append(L")");
}

const Spellings& RVExpressionWithAssumptions::Words() const
{
    static const Spellings words{.mathml = L"list"};
    return words;
}

std::wstring RVExpressionWithAssumptions::AsMathMLContent(const MathMLOptions* options)
{
    NestingGuard level;
    std::wstring content = operand_.AsMathMLContent(options);
    for (SymScalar& assumption : assumptions_)
        content += assumption.AsMathMLContent(options);
    return XmlElement(L"list", content);
}

SymScalar RVExpressionWithAssumptions::EvaluateOperands()
{
    NestingGuard level;
    SymScalarList evaluated;
    for (SymScalar& assumption : assumptions_)
        evaluated.Append(EvaluatedOrSame(assumption));
    return SymScalar(new RVExpressionWithAssumptions(EvaluatedOrSame(operand_), evaluated));
}

void RVExpressionWithAssumptions::Traverse(SymScalarFunctional& functional)
{
    CheckAlgebraCancel();
    functional.Apply(operand_);
    for (SymScalar& assumption : assumptions_)
    {
        CheckAlgebraCancel();
        functional.Apply(assumption);
    }
}

RValue* RVExpressionWithAssumptions::Clone()
{
    NestingGuard level;
    SymScalarList copies(assumptions_);
    copies.MakeEachUnique();
    return new RVExpressionWithAssumptions(operand_, copies);
}

RValue* RVExpressionWithAssumptions::DeepClone()
{
    NestingGuard level;
    // Unlike Clone, the result is copied too: a deep copy shares no variable with its source.
    SymScalar result = operand_.Node() ? SymScalar(operand_.Node()->DeepClone(), operand_.CachedValue()) : operand_;
    SymScalarList copies(assumptions_);
    copies.DeepCopyEach();
    return new RVExpressionWithAssumptions(result, copies);
}

SymScalar RVExpressionWithAssumptions::Normalize()
{
    NestingGuard level;
    SymScalar result = operand_.Node() ? operand_.Node()->Normalize() : operand_;
    SymScalarList copies(assumptions_);
    copies.MakeEachUnique();
    return SymScalar(new RVExpressionWithAssumptions(result, copies));
}

KRMUIObject RVExpressionWithAssumptions::ToMUI(const ExpressionOutputOptions& options)
{
    NestingGuard level;
    if (assumptions_.Count() == 0)
        return operand_.NodeToMUI(options);
    MUIFactory& factory =
        RequiredMUIFactory("the formula layout of a result with assumptions (no layout factory registered)");
    MUICellGrid cells(assumptions_.Count() + 1, 1);
    cells.Set(0, 0, operand_.NodeToMUI(options));
    int row = 1;
    for (SymScalar& assumption : assumptions_)
        cells.Set(row++, 0, assumption.NodeToMUI(options));
    return factory.MakeArray(cells);
}

RValue* RVExpressionWithAssumptions::Rebuild(const SymScalar& result)
{
    return new RVExpressionWithAssumptions(result, assumptions_);
}

KRReal RVExpressionWithAssumptions::ApplyNumeric(const KRReal& x)
{
    return x;
}

// ---------------------------------------------------------------------------------------
// SymScalar

SymScalar SymScalar::SplitAssumptions(SymScalarList& list) const
{
    if (RVExpressionWithAssumptions* node = RVExpressionWithAssumptions::From(Node()))
    {
        list.AppendAll(node->Assumptions());
        return node->Result();
    }
    return *this;
}
