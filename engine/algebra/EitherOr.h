#pragma once

// Two equal forms of one result, kept side by side until a pass chooses: the rewriting passes
// work on each form, while the texts, the layout and the choosing pass show the form with
// fewer nodes. The numeric value is the first form's.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

class EitherOrRValue : public NodeOf<EitherOrRValue, RVType::EitherOr, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    // The form with fewer nodes (SymScalar::NodeCount); the second one when they tie.
    SymScalar Pick();

    int Precedence() const override { return 10; }
    // The picked form's text, in the printer's syntax.
    void Print(Printer& printer) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    // Both forms differentiated, not evaluated.
    SymScalar Derivative(const SymScalar& variable) override;

    RValue* Rebuild(const SymScalar& first, const SymScalar& second) override;
    // The first form's value.
    KRReal ApplyNumeric(const KRReal& first, const KRReal& second) override;
};
