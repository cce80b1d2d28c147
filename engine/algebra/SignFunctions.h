#pragma once

// Absolute value, sign, floor and ceiling: the functions that are constant or linear piece
// by piece. They simplify from what is known of the argument's sign or kind.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

class FabsRValue : public NodeOf<FabsRValue, RVType::Fabs, UnaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 0; }
    const Spellings& Words() const override;
    // u' · signum(u).
    SymScalar Derivative(const SymScalar& variable) override;
    // The operand when it is known non-negative, its negation when known negative.
    SymScalar EvaluateNode() override;
    KnownSign SignHint() override { return KnownSign::NonNegative; }
    // The operand between absolute-value bars.
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};

// -1 below zero, else 1 (zero included). Its derivative is the base's 0.
class SignumRValue : public NodeOf<SignumRValue, RVType::Signum, UnaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 0; }
    const Spellings& Words() const override;
    // "(x<0?-1:1)" in Java, C and C#, "sgn(x)" in VB, the generator's sign text in code.
    void Print(Printer& printer) override;
    SymScalar EvaluateNode() override;
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};

class FloorRValue : public NodeOf<FloorRValue, RVType::Floor, UnaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 0; }
    const Spellings& Words() const override;
    // Exact for numbers and pi.
    SymScalar EvaluateNode() override;
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};

class CeilRValue : public NodeOf<CeilRValue, RVType::Ceil, UnaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 0; }
    const Spellings& Words() const override;
    // VBA has no ceiling function: -Int(-(x)).
    void Print(Printer& printer) override;
    // Exact for numbers and pi.
    SymScalar EvaluateNode() override;
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};
