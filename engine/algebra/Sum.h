#pragma once

// Sums: the n-ary sum every algebraic result is built from, and the two-operand sum that only
// stored graphs hold.
//
// A sum is canonical once EvaluateNode has produced it: no operand is itself a sum, the
// operands are in canonical order, at most one is a number (the first, never 0), like terms
// are collected, and there are at least two operands.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/TypeCodes.h"

class SumRValue : public NodeOf<SumRValue, RVType::Sum, NaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 4; }
    KRReal NumericValue() override;
    void Refresh() override;
    // "(" terms joined by "+" ")" in every syntax, the parentheses always written.
    void Print(Printer& printer) override;
    const Spellings& Words() const override;

    // A new sum of the negated terms, not evaluated.
    SymScalar Negated() override;
    // The largest degree of the terms.
    std::int32_t DegreeIn(const SymScalar& x) override;
    // Flattens and sorts this node's own list in place, folds the numbers and collects like
    // terms; callers hand it fresh or private nodes.
    SymScalar EvaluateNode() override;
    bool IsAssociative() override { return true; }
    // False when some term is a product or power that can still be multiplied out.
    bool IsExpanded() override;
    SymScalar CollectLikeTerms(bool& changed) override;
    // The factor distributed over the terms. Refuses an expansion whose result would hold
    // more than kMaxExpandedTerms terms: products past that many are collected as they are
    // made, and refused once the terms so far could no longer cancel down to the limit.
    SymScalar MultiplyExpanded(const SymScalar& factor) override;
    // The same without the check, for a caller that has bounded the result already.
    SymScalar DistributeExpanded(const SymScalar& factor);
    // Terms grouped by their power of x (or of each expression of a list): coefficient times
    // power. Reorders this node's list and its product terms' lists in place.
    SymScalar Collect(const SymScalar& x) override;
    // Against a sum sharing a polynomial variable: the polynomial greatest common divisor
    // and the two exact quotients. Against a product or a polynomial power: the other does
    // the work. Against anything else: the common factor of the terms, cancelled with the
    // other. The atoms are kept inert meanwhile.
    SymScalar CancelCommonFactor(SymScalar& other, SymScalar& common, int flag) override;
    bool IsPolynomialOperator() override { return true; }
    bool IsSorted() override;
    void Sort() override;
    // Non-negative when every term is, negative when every term is, else unknown.
    KnownSign SignHint() override;
    short LeadingSign() override;
    // Leaves out the terms that are multiples of pi/2 (see the table in Sum.cpp) and reports
    // which shift they made in `code` (0 when none).
    SymScalar RemovePiMultiples(int& code, short flag) override;
    // The expander's sum case: all terms but the last, and the last.
    SymScalar ExpandTrigArgument(TrigExpander& expander) override;
    // Terms joined by "+", a negative term by "-" and its magnitude.
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;

    RValue* Rebuild(const SymScalarList& operands) override;
    RValue* RebuildTaking(SymScalarList&& operands) override;
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override;
    SymScalar CombineNumbers(const SymScalar& a, const SymScalar& b) override;
    // count * operand.
    SymScalar Repeated(const SymScalar& count, const SymScalar& operand) override;
    bool IsNeutral(const SymScalar& operand) override;
    SymScalar NeutralElement() override;

    // With `together` set, one fraction over a common denominator: the terms, each normalized,
    // are added one by one, and each new denominator first cancels what it shares with the
    // denominator so far. The numerator is expanded at each step (the term limit applies).
    // Without it, the sum over 1.
    void SplitFraction(SymScalar& numerator, SymScalar& denominator, bool together) override;
    // numerator / denominator of the common fraction, each evaluated (and normalized when a
    // product); the quotient itself is not evaluated.
    SymScalar Together() override;
    SymScalar Normalize() override;
    // The least common multiple of the terms' denominators.
    void DenominatorLcm(BigInteger& out) override;
    // The greatest common divisor of the terms' integer contents, from the first term on; it
    // stops at the first value not above 1 (a first term with content 1, 0 or below gives
    // that value at once).
    void IntegerContent(BigInteger& out) override;
    // Every term's, in place: for a sum its caller owns.
    void ScaleIntegers(IntegerFunctor& functor) override;
    // Each term expanded and combined (TrigCombineFunctional), on a private copy, evaluated.
    SymScalar TrigCombine() override;
    SymScalar ExpCombine() override;

    // Splits the sum so that it equals positive - negative, both sides free of negative
    // terms as far as SplitSign can tell; both are evaluated.
    void SplitBySign(SymScalar& positive, SymScalar& negative);

private:
    // Flattens and sorts this fresh node's own list, as its evaluation does.
    void FlattenAndSort();
    // The factor distributed over this fresh, sorted node's own terms.
    SymScalar DistributeOverOwnTerms(const SymScalar& factor);
    // The same, collecting after every kMaxExpandedTerms products; perTerm is the factor's
    // term count.
    SymScalar DistributeCollecting(const SymScalar& factor, long long perTerm);
};

// first + second, as stored graphs hold it; prints without parentheses of its own.
class BinarySumRValue : public NodeOf<BinarySumRValue, RVType::BinarySum, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 4; }
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    SymScalar Derivative(const SymScalar& variable) override;
    RValue* Rebuild(const SymScalar& first, const SymScalar& second) override;
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override;
};

// Rewrites products of sines and cosines into sums, bottom-up through polynomial structure:
// each handle reached is expanded and then asked for its TrigCombine. Other nodes are atoms.
class TrigCombineFunctional : public PolyRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

// The same for products of exponentials (RValue::ExpCombine).
class ExpCombineFunctional : public PolyRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};
