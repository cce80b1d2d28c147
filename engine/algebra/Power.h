#pragma once

// Powers and square roots. Every power, root and reciprocal the engine builds is a
// PowerRValue: the builders make a square root as base^(1/2) and a quotient a/b as a · b^-1.
// SqrtRValue only comes from stored graphs and content markup, and stays what it is.
//
// An evaluated power never has the exponent 0 or 1, a base 0 or 1, two numbers, or a
// product base with an integer exponent; evaluation removes all of these. Only a power read
// back unevaluated from a stored graph can present them.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

#include <cstdint>

class PowerRValue : public NodeOf<PowerRValue, RVType::Power, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    const SymScalar& Base() const { return First(); }
    const SymScalar& Exponent() const { return Second(); }

    int Precedence() const override { return 2; }
    // "(" base ")^(" exponent ")" in the engine and computer-algebra syntaxes, VB and Lua, the
    // parentheses always written; the power function of the language in C, C#, Java (or
    // "safePow" under the safe flag) and the code generators.
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    // A quotient 1 over the base for a negative exponent, a root for the exponent 1/2,
    // else "power" on both operands.
    std::wstring AsMathMLContent(const MathMLOptions* options) override;

    // The product of M and base^(exponent - 1), not evaluated, with M the exponent times the
    // base's derivative, plus base times the exponent's derivative times log(base) where the
    // exponent holds the variable.
    SymScalar Derivative(const SymScalar& variable) override;
    SymScalar FormalDerivative(const SymScalar& x) override;
    std::int32_t DegreeIn(const SymScalar& x) override;
    // The base and exponent are already evaluated; the first rule that applies gives the
    // result (see Power.cpp).
    SymScalar EvaluateNode() override;
    // The exponent is a rational with an even denominator.
    bool IsEvenRoot() override;
    // A sum or product raised to an integer from 0 to 65535.
    bool CanExpand() override;
    bool IsExpanded() override;
    SymScalar SplitNumericExponent(SymScalar& base) override;
    // The exponent when it is a number, else the integer 1.
    SymScalar NumericExponent() override;
    // A sum base multiplied out, a product base raised factor by factor.
    SymScalar Expand() override;
    SymScalar ExpandNumeratorDenominator() override;
    SymScalar CancelCommonFactor(SymScalar& other, SymScalar& common, int flag) override;
    // The exponent is a positive integer.
    bool IsPolynomialOperator() override;
    // The exponent is an integer.
    bool IsRationalOperator() override;
    // A positive integer power of x.
    bool IsPowerOf(const SymScalar& x) override;
    KnownSign SignHint() override;
    // The base's numerator and denominator raised to the exponent, exchanged for a negative
    // exponent; both evaluated.
    void SplitFraction(SymScalar& numerator, SymScalar& denominator, bool together) override;
    SymScalar Normalize() override;
    // exp(a)^e is exp(a·e), evaluated; any other power stays.
    // sin(t)^m and cos(t)^m for 2 <= |m| <= 9 as sums of cosines of multiples of t.
    SymScalar TrigCombine() override;
    SymScalar ExpCombine() override;
    // A fraction 1 over the base for a negative exponent, a root sign for the exponent 1/2,
    // else a superscript.
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;

    RValue* Rebuild(const SymScalar& base, const SymScalar& exponent) override;
    KRReal ApplyNumeric(const KRReal& base, const KRReal& exponent) override;
};

// The number of products in the expansion of a sum of `terms` terms raised to `exponent`,
// C(exponent + terms - 1, terms - 1): the exact term count of the expanded power when its
// terms are monomials in variables of their own, else an upper bound (like terms may
// collect). Saturates at kMaxPowerTermCount, above every limit of the expansion.
inline constexpr std::int64_t kMaxPowerTermCount = std::int64_t{1} << 40;
std::int64_t PowerTermCount(std::int64_t terms, std::int64_t exponent);

// The square root of its operand, as stored graphs and content markup hold it. It prints as
// the power with the exponent 1/2 in every syntax, and lays out as a root sign.
class SqrtRValue : public NodeOf<SqrtRValue, RVType::Sqrt, UnaryRValue>
{
public:
    using NodeOf::NodeOf;

    void Print(Printer& printer) override;
    // An apply of the empty element "root" to the operand.
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    // x' / (2 · x^(1/2)), not evaluated.
    SymScalar Derivative(const SymScalar& variable) override;

    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};
