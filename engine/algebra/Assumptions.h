#pragma once

// The records of the sign conditions a simplification relied on: an assumption (an
// expression is positive, or negative) and a result together with the assumptions under
// which it holds. The assumption simplifier above this layer makes them when it settles a
// case by the figure's current numbers; the nodes check nothing, they keep, simplify, print,
// lay out and serialise the conditions so that the user and an exported formula see them.

#include "engine/core/KRList.h"
#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

#include <cstdint>

// operand > 0, or operand < 0.
class RVAssumption : public NodeOf<RVAssumption, RVType::Assumption, UnaryRValue>
{
public:
    // The signs: part of the object-graph form. Any other number is carried and serialised
    // but states no relation: it prints none, has the empty MathML element name and lays out
    // as nothing.
    static constexpr std::int32_t Positive = 0;
    static constexpr std::int32_t Negative = 1;

    RVAssumption() = default;
    RVAssumption(const SymScalar& expression, std::int32_t sign) : NodeOf(expression), sign_(sign) {}

    std::int32_t Sign() const { return sign_; }

    // Positive to Negative and back; any other sign stays.
    void FlipSign();
    // SimplifyStep until it changes nothing. In place: only for an assumption its caller has
    // just made unique.
    void Simplify();
    // One rewrite of the operand that keeps the condition: known-sign factors of a product
    // dropped (the sign flipped for an odd count of negative ones), a reciprocal replaced by
    // its base, a sum of two terms a + b replaced by N + D of a/b = N/D where that has fewer
    // nodes (the sign flipped when the numbers say N + D has the other sign). False when
    // nothing applies.
    bool SimplifyStep();

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    // In the computer-algebra syntaxes E ">0" or E "<0", the 0 in that syntax; elsewhere
    // "(" E ")".
    void Print(Printer& printer) override;
    // The content-MathML element "list" (the name the class gives; its markup is an apply).
    const Spellings& Words() const override;
    // <apply><gt/> (or <lt/>) E 0</apply>.
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // Against another assumption, the smaller sign first; else the base order.
    Order CanonicalCompare(RValue* other) override;
    // " | " left ">" right, a sum split into its positive terms and the magnitudes of its
    // negative ones; "<" for Negative; nothing for another sign.
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    RValue* Rebuild(const SymScalar& operand) override;
    // 0: an assumption is not a number.
    KRReal ApplyNumeric(const KRReal& x) override;

private:
    std::int32_t sign_ = Positive;
};

// A result with the assumptions under which it holds.
class RVExpressionWithAssumptions
    : public NodeOf<RVExpressionWithAssumptions, RVType::ExpressionWithAssumptions, UnaryRValue>
{
public:
    RVExpressionWithAssumptions() = default;
    // The list is copied element by element.
    RVExpressionWithAssumptions(const SymScalar& result, const SymScalarList& assumptions)
        : NodeOf(result), assumptions_(assumptions)
    {
    }

    const SymScalar& Result() const { return Operand(); }
    const SymScalarList& Assumptions() const { return assumptions_; }

    // The result's record, then the list: a count and each assumption's scalar record.
    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    // Mathematica "{" R "," A1 "," ... "}"; the other computer-algebra systems the same in
    // "[" "]"; the programs R alone; the engine text and Lua "(" R ")".
    void Print(Printer& printer) override;
    // The content-MathML element "list".
    const Spellings& Words() const override;
    // <list> R A1 ... </list>.
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // The result and each assumption evaluated.
    SymScalar EvaluateOperands() override;
    // The result, then each assumption, polling the cancel hook before each.
    void Traverse(SymScalarFunctional& functional) override;
    // The result handle shared, the assumptions copied and made unique (deep-copied).
    RValue* Clone() override;
    RValue* DeepClone() override;
    // The result normalised; the assumptions copied and made unique, not normalised.
    SymScalar Normalize() override;
    // The result's layout; with assumptions, a one-column array of the result above them.
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    RValue* Rebuild(const SymScalar& result) override;
    // The result's value.
    KRReal ApplyNumeric(const KRReal& x) override;

private:
    SymScalarList assumptions_;
};
