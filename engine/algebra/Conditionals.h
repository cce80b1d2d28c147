#pragma once

// The nodes that choose between values: a piecewise expression of pieces (a value under a
// condition) and at most one final otherwise branch, and the vanishing-test conditional that
// the geometry builds where a formula has a special case at a quantity that may vanish.
// Symbolically a piecewise expression chooses only when the conditions' truth is decided;
// numerically it takes the first piece whose condition's value is above 0.

#include "engine/core/KRList.h"
#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

class PieceRValue : public NodeOf<PieceRValue, RVType::Piece, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    const SymScalar& Value() const { return First(); }
    const SymScalar& Condition() const { return Second(); }

    int Precedence() const override { return 10; }
    // The program languages get an open conditional, closed by the piecewise expression.
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    // "piece" around the value's markup, then the condition's.
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    SymScalar Derivative(const SymScalar& variable) override;
    RValue* Rebuild(const SymScalar& value, const SymScalar& condition) override;
    // The value's number; the condition is the piecewise expression's business.
    KRReal ApplyNumeric(const KRReal& value, const KRReal& condition) override;
};

class OtherwiseRValue : public NodeOf<OtherwiseRValue, RVType::Otherwise, UnaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 10; }
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    SymScalar Derivative(const SymScalar& variable) override;
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};

class PiecewiseRValue : public NodeOf<PiecewiseRValue, RVType::Piecewise, NaryRValue>
{
public:
    using NodeOf::NodeOf;

    // The piece that applies by the conditions' cached values, for the assumption
    // simplifier: its value, and its condition; an otherwise branch (or any other item)
    // applies under the negation of every condition before it, or-ed together (the integer
    // 0 when there was none). False, outputs untouched, when no item applies.
    bool ActivePiece(SymScalar& value, SymScalar& condition);

    int Precedence() const override { return 0; }
    // The first piece whose condition's value is above 0, or the otherwise branch met
    // first; Indeterminate when none.
    KRReal NumericValue() override;
    void Refresh() override;
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // 1 when the expression is the argument, else 0; the items are not entered.
    SymScalar FormalDerivative(const SymScalar& x) override;
    // As NumericValue, each item at the point; the finite 0 when none applies.
    KRReal NumericValueAt(const SymScalar& variable, const KRReal& value) override;
    // The first piece decided true; the otherwise value when every condition was decided
    // false; else this expression.
    SymScalar EvaluateNode() override;
    SymScalar AllButLastOperand() override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    RValue* Rebuild(const SymScalarList& operands) override;
    SymScalar NeutralElement() override;

private:
    // The scan of NumericValue and Refresh; `refresh` brings each item read up to date.
    KRReal Choose(bool refresh);
};

class IfZeroRValue : public NodeOf<IfZeroRValue, RVType::IfZero, TernaryRValue>
{
public:
    using NodeOf::NodeOf;

    const SymScalar& Test() const { return First(); }
    const SymScalar& ZeroValue() const { return Second(); }
    const SymScalar& GeneralValue() const { return Third(); }

    int Precedence() const override { return 0; }
    // The general value alone, except in the program languages, which test the vanishing.
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    SymScalar Derivative(const SymScalar& variable) override;
    // The zero value, evaluated, when the test is zero; else this node.
    SymScalar EvaluateNode() override;
    RValue* Rebuild(const SymScalar& test, const SymScalar& zeroValue, const SymScalar& generalValue) override;
    // The zero value's number when |test| < 1e-8, else the general value's.
    KRReal ApplyNumeric(const KRReal& test, const KRReal& zeroValue, const KRReal& generalValue) override;
};
