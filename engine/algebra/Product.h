#pragma once

// Products: the n-ary product every algebraic result is built from, and the two-operand
// product that only stored graphs hold.
//
// A product is canonical once EvaluateNode has produced it: no factor is itself a product,
// the factors are in reverse canonical order, at most one is a number (the last, never 1),
// like factors are collected into powers, and there are at least two factors.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

class ProductRValue : public NodeOf<ProductRValue, RVType::Product, NaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 3; }
    KRReal NumericValue() override;
    void Refresh() override;
    // "(" factors joined by "*" ")" in every syntax, the parentheses always written.
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    // A quotient's markup when the product has a denominator, else "times" over the factors.
    std::wstring AsMathMLContent(const MathMLOptions* options) override;

    // The product rule: one product per factor, that factor's derivative moved to the end;
    // neither the products nor their sum is evaluated.
    SymScalar Derivative(const SymScalar& variable) override;
    // The product rule with each factor's formal derivative in the factor's place.
    SymScalar FormalDerivative(const SymScalar& x) override;
    // The sum of the factors' degrees.
    std::int32_t DegreeIn(const SymScalar& x) override;
    // Flattens and sorts this node's own list in place, folds the numbers (a zero factor
    // makes the integer 0) and collects like factors into powers.
    SymScalar EvaluateNode() override;
    bool IsAssociative() override { return true; }
    // A factor is a sum.
    bool CanExpand() override;
    // No factor is a sum or a power that can be multiplied out.
    bool IsExpanded() override;
    SymScalar LastFactor() override;
    // The last factor when it is a number, else the integer 1.
    SymScalar NumericCoefficient() override;
    SymScalar SplitNumericCoefficient(SymScalar& rest) override;
    SymScalar CollectLikeTerms(bool& changed) override;
    // The factors multiplied out, one after the other.
    SymScalar Expand() override;
    // Numerator and denominator (split apart) each expanded, then divided; not evaluated.
    SymScalar ExpandNumeratorDenominator() override;
    // Numerator and denominator cancelled against each other; the quotient's own node is
    // evaluated.
    SymScalar Normalize() override;
    // The numeric coefficient's.
    void DenominatorLcm(BigInteger& out) override;
    void IntegerContent(BigInteger& out) override;
    // The functor applied to the integer coefficient; a changed value replaces it in place
    // (for a product its caller owns).
    void ScaleIntegers(IntegerFunctor& functor) override;
    // The first two exponential factors as one exponential of the sum of their arguments,
    // the other factors each combined in turn; the result multiplied out and combined again
    // until one exponential is left. A product with fewer than two exponentials is this.
    // The first two sines or cosines rewritten as a sum by the product-to-sum identities, the
    // other factors combined in turn; then multiplied out and combined again.
    SymScalar TrigCombine() override;
    SymScalar ExpCombine() override;
    // Reorders this node's own factors to collect around x; the result is this.
    SymScalar Collect(const SymScalar& x) override;
    // Factor by factor: each factor cancels against what is left of `other`.
    SymScalar CancelCommonFactor(SymScalar& other, SymScalar& common, int flag) override;
    bool IsPolynomialOperator() override { return true; }
    bool IsSorted() override;
    void Sort() override;
    // pi times a small integer or a small fraction.
    bool AsMultipleOfPi(short& numerator, short& denominator) override;
    // Unknown when a factor is; otherwise negative for an odd number of negative factors.
    KnownSign SignHint() override;
    // Factor by factor.
    void SplitFraction(SymScalar& numerator, SymScalar& denominator, bool together) override;
    short LeadingSign() override;
    // The expander's integer-multiple case for n times the rest, else its plain case.
    SymScalar ExpandTrigArgument(TrigExpander& expander) override;
    // A negative numeric coefficient: true, with the product of the magnitude.
    bool SplitSign(SymScalar& magnitude) override;
    // A fraction when the product has a denominator; "-" and the magnitude when it is
    // negative; otherwise the factors from the last to the first, joined by a middle dot, so
    // the number of a canonical product comes first (2·x).
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;

    RValue* Rebuild(const SymScalarList& operands) override;
    RValue* RebuildTaking(SymScalarList&& operands) override;
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override;
    SymScalar CombineNumbers(const SymScalar& a, const SymScalar& b) override;
    // operand ^ count.
    SymScalar Repeated(const SymScalar& count, const SymScalar& operand) override;
    bool IsNeutral(const SymScalar& operand) override;
    bool IsAbsorbing(const SymScalar& operand) override;
    bool NumberGoesFirst() override { return false; }
    SymScalar NeutralElement() override;

private:
    // Whether the product is a variable and an integer other than 0 and 1, already in its
    // canonical form once the integer is put last (which this does).
    bool IsVariableTimesInteger();
};

// first * second, as stored graphs hold it; prints "(" first ")*(" second ")".
class BinaryProductRValue : public NodeOf<BinaryProductRValue, RVType::BinaryProduct, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 3; }
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    SymScalar Derivative(const SymScalar& variable) override;
    RValue* Rebuild(const SymScalar& first, const SymScalar& second) override;
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override;
};
