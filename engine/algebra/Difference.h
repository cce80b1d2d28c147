#pragma once

// Differences, negations and quotients as stored graphs hold them. The builders never make
// these nodes (a - b is a sum with a negated term, -a a product with -1, a / b a product
// with b^-1); they come back from the object-graph form under their own type codes, and the
// layout and content markup of products and powers show a quotient as a DivideRValue. They
// keep their shape: evaluating one evaluates its operands and rebuilds a node of the same
// class, never a sum or a product.
//
// Every syntax prints them with all parentheses written: "(" a ")-(" b ")", "(" a ")/(" b ")"
// and "-(" a ")".

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

// minuend - subtrahend.
class DifferenceRValue : public NodeOf<DifferenceRValue, RVType::Difference, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    const SymScalar& Minuend() const { return First(); }
    const SymScalar& Subtrahend() const { return Second(); }

    int Precedence() const override { return 4; }
    void Print(Printer& printer) override;
    // Content markup: "minus" on both operands.
    const Spellings& Words() const override;
    // a' - b', built, not evaluated.
    SymScalar Derivative(const SymScalar& variable) override;

    RValue* Rebuild(const SymScalar& minuend, const SymScalar& subtrahend) override;
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override;
};

// numerator / denominator. A zero denominator is not refused: the value follows the extended
// reals' reciprocal.
class DivideRValue : public NodeOf<DivideRValue, RVType::Divide, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    const SymScalar& Numerator() const { return First(); }
    const SymScalar& Denominator() const { return Second(); }

    int Precedence() const override { return 3; }
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    // "divide" on both operands, as every quotient the engine shows (Quotient.h).
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // The numerator's layout over the denominator's.
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    // The quotient rule, (a'·b - a·b') / b^2, built, not evaluated; 0 when the node does not
    // depend on the variable.
    SymScalar Derivative(const SymScalar& variable) override;

    RValue* Rebuild(const SymScalar& numerator, const SymScalar& denominator) override;
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override;
};

// -operand. Its function name is "-" in every syntax, so that a code generator asking for
// the name of a one-operand node gets a sign, never "Math.-".
class UMinusRValue : public NodeOf<UMinusRValue, RVType::UMinus, UnaryRValue>
{
public:
    using NodeOf::NodeOf;

    // "-(" operand ")" in every syntax: the function-call forms of other syntaxes ("-[x]",
    // "Math.-(x)") are no valid text in their targets.
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    // The operand itself.
    SymScalar Negated() override;
    // -(a'), through the operand's own negation.
    SymScalar Derivative(const SymScalar& variable) override;

    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};
