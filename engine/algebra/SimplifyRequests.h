#pragma once

// The request nodes whose evaluation does the work they name: the greatest common divisor of
// two expressions, the expansion of one, and the full simplification of one. The parser makes
// them, and keeps them unevaluated when their evaluation grows too large; the object-graph
// reader makes them too, so a stored request reads back as the request.
//
// Full simplification is the staged simplifier's, which stands above this layer: it is
// reached through the FullSimplification the engine registers at start-up. While none is
// registered, evaluating a simplify request stops the program with the not-available error
// rather than hand back an expression that was not simplified.

#include "engine/core/NodeOf.h"
#include "engine/core/Registration.h"
#include "engine/core/Simplification.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

// gcd(first, second).
class GCDRValue : public NodeOf<GCDRValue, RVType::GCD, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    // "gcd(" first "," second ")" in the engine syntax, which the parser reads back; the
    // other syntaxes show that text.
    void Print(Printer& printer) override;
    // The content element "gcd".
    const Spellings& Words() const override;
    // The greatest common divisor of both operands, each expanded first. An expansion past
    // kMaxExpandedTerms throws AlgebraException, which passes, as does a cancel.
    SymScalar EvaluateNode() override;

    RValue* Rebuild(const SymScalar& first, const SymScalar& second) override;
    // 1, whatever the operands: the divisor is only known once evaluated.
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override;
};

// simplify(operand).
class SimplifyRValue : public NodeOf<SimplifyRValue, RVType::Simplify, UnaryRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    // The registered full simplification of the operand.
    SymScalar EvaluateNode() override;

    RValue* Rebuild(const SymScalar& operand) override;
    // The operand's value: simplifying keeps it.
    KRReal ApplyNumeric(const KRReal& x) override;
};

// expand(operand): evaluates to the operand multiplied out (SymScalar::Expand), so it throws
// AlgebraException past kMaxExpandedTerms. Only the simplification layer makes it.
class ExpandRValue : public NodeOf<ExpandRValue, RVType::Expand, UnaryRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    SymScalar EvaluateNode() override;

    RValue* Rebuild(const SymScalar& operand) override;
    // The operand's value: expanding keeps it.
    KRReal ApplyNumeric(const KRReal& x) override;
};
