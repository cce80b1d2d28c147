#pragma once

// The nodes that state something about other expressions: the equation, the inequality and
// the three connectives. Each decides to a three-valued truth (RValue::TruthValue) as far as
// the symbols allow, and numerically gives 1.0 for true and 0.0 for false, so that a
// piecewise expression can choose by the numbers while the figure moves.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

#include <cstdint>
#include <string>

class EqualRValue : public NodeOf<EqualRValue, RVType::Equal, BinaryRValue>
{
public:
    EqualRValue() = default;
    EqualRValue(const SymScalar& left, const SymScalar& right, bool marked, bool normalizable)
        : NodeOf(left, right), marked_(marked), normalizable_(normalizable)
    {
    }

    // Set only by the builder of conic equations; carried along and serialised, read by no
    // operation here.
    bool Marked() const { return marked_; }
    // False for equations that must stay as they were built (force and moment balances).
    bool Normalizable() const { return normalizable_; }

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    int Precedence() const override { return 6; }
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    SymScalar Derivative(const SymScalar& variable) override;
    Truth TruthValue() override;
    bool IsBoolean() override { return true; }
    // Denominators cleared: N1*D2 = N2*D1, evaluated.
    SymScalar Normalize() override;
    RValue* Rebuild(const SymScalar& left, const SymScalar& right) override;
    KRReal ApplyNumeric(const KRReal& left, const KRReal& right) override;

private:
    bool marked_ = false;
    bool normalizable_ = true;
};

class InequalityRValue : public NodeOf<InequalityRValue, RVType::Inequality, BinaryRValue>
{
public:
    enum : std::int32_t { Less = 0, LessEqual = 1, GreaterEqual = 2, Greater = 3 };

    InequalityRValue() = default;
    InequalityRValue(const SymScalar& left, const SymScalar& right, std::int32_t kind)
        : NodeOf(left, right), kind_(kind)
    {
    }

    std::int32_t Kind() const { return kind_; }
    // The symbol of the engine text and the layout ("≤", "≥"), and the ASCII text of the
    // other syntaxes ("<=", ">="); empty for a kind outside 0..3.
    std::wstring RelationSymbol() const;
    std::wstring RelationText() const;

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    int Precedence() const override { return 5; }
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    SymScalar Derivative(const SymScalar& variable) override;
    Truth TruthValue() override;
    bool IsBoolean() override { return true; }
    // Denominators are cleared only when their signs are known; a negative product of them
    // turns the relation round. Otherwise the inequality is returned unchanged.
    SymScalar Normalize() override;
    RValue* Rebuild(const SymScalar& left, const SymScalar& right) override;
    KRReal ApplyNumeric(const KRReal& left, const KRReal& right) override;

private:
    std::int32_t kind_ = Less;
};

// "<" 0, ">" 3, "<=" or "≤" 1, ">=" or "≥" 2; any other text 0.
int InequalityKindFromText(const std::wstring& text);

class LogicalAndRValue : public NodeOf<LogicalAndRValue, RVType::LogicalAnd, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 10; }
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    SymScalar Derivative(const SymScalar& variable) override;
    Truth TruthValue() override;
    bool IsBoolean() override { return true; }
    RValue* Rebuild(const SymScalar& a, const SymScalar& b) override;
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override;
};

class LogicalOrRValue : public NodeOf<LogicalOrRValue, RVType::LogicalOr, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 10; }
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    SymScalar Derivative(const SymScalar& variable) override;
    Truth TruthValue() override;
    bool IsBoolean() override { return true; }
    RValue* Rebuild(const SymScalar& a, const SymScalar& b) override;
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override;
};

class LogicalNotRValue : public NodeOf<LogicalNotRValue, RVType::LogicalNot, UnaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 10; }
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    SymScalar Derivative(const SymScalar& variable) override;
    Truth TruthValue() override;
    bool IsBoolean() override { return true; }
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};
