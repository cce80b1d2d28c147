#include "engine/algebra/SimplifyRequests.h"

#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/Syntax.h"
#include "engine/core/Unfinished.h"

// ---------------------------------------------------------------------------------------
// GCDRValue

void GCDRValue::Print(Printer& printer)
{
    if (printer.Target() != Syntax::Engine)
    {
        printer.EngineText(*this, AsString(printer.NumberFormat()));
        return;
    }
    printer.Append(L"gcd(");
    printer.Print(First());
    printer.Append(L",");
    printer.Print(Second());
    printer.Append(L")");
}

const Spellings& GCDRValue::Words() const
{
    static const Spellings words{.mathml = L"gcd"};
    return words;
}

SymScalar GCDRValue::EvaluateNode()
{
    return gcd(First().Expand(), Second().Expand());
}

RValue* GCDRValue::Rebuild(const SymScalar& first, const SymScalar& second)
{
    return new GCDRValue(first, second);
}

KRReal GCDRValue::ApplyNumeric(const KRReal&, const KRReal&)
{
    return KRReal(1);
}

// ---------------------------------------------------------------------------------------
// SimplifyRValue

const Spellings& SimplifyRValue::Words() const
{
    static const Spellings words{.engine = L"simplify", .mathml = L"simplify"};
    return words;
}

SymScalar SimplifyRValue::EvaluateNode()
{
    FullSimplification* simplification = Registration<FullSimplification>::Get();
    if (!simplification)
        Unfinished("full simplification (no staged simplifier registered)");
    return simplification->Simplified(operand_);
}

RValue* SimplifyRValue::Rebuild(const SymScalar& operand)
{
    return new SimplifyRValue(operand);
}

KRReal SimplifyRValue::ApplyNumeric(const KRReal& x)
{
    return x;
}

// ---------------------------------------------------------------------------------------
// ExpandRValue

const Spellings& ExpandRValue::Words() const
{
    static const Spellings words{.engine = L"expand", .mathml = L"expand"};
    return words;
}

SymScalar ExpandRValue::EvaluateNode()
{
    return Operand().Expand();
}

RValue* ExpandRValue::Rebuild(const SymScalar& operand)
{
    return new ExpandRValue(operand);
}

KRReal ExpandRValue::ApplyNumeric(const KRReal& x)
{
    return x;
}
