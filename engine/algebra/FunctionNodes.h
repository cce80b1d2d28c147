#pragma once

// The nodes of the user's functions inside expressions: an application of a function object
// to an argument, the application of an interpolating function, and a definition
// "left side = right side" as the parser and the MathML reader produce it. What depends on
// the function (its value, derivative, name, order, serialised form and texts) the node asks
// of the function object (UserFunctions.h).

#include "engine/algebra/UserFunctions.h"
#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/Syntax.h"
#include "engine/core/TypeCodes.h"

#include <string>

class FunctionApplication : public NodeOf<FunctionApplication, RVType::FunctionApplication, UnaryRValue>
{
public:
    // The integer 0 applied to no function: what the reader fills.
    FunctionApplication() = default;
    FunctionApplication(const SymFunction& function, const SymScalar& argument);

    const SymFunction& Function() const { return function_; }
    void SetFunction(const SymFunction& function) { function_ = function; }

    // The function's name in the engine's own syntax; Mathematica's is the same (no capital).
    std::wstring FunctionName() const;
    // What the function gives for its Maple name.
    std::wstring MapleName() const;

    int Precedence() const override { return 10; }
    // The unary data, then the function (SymFunction::Write).
    void Write(KRWriteFile& file) override;
    // A function that cannot be read, or none, fails the reader (SymFunction::Read).
    void Read(KRReadFile& file) override;
    // The function's value at the argument's value; indeterminate without a function.
    KRReal ApplyNumeric(const KRReal& x) override;
    RValue* Rebuild(const SymScalar& argument) override;
    // The chain rule: the derivative function applied to the same argument, times the
    // argument's derivative, by the product builder and not evaluated.
    SymScalar Derivative(const SymScalar& variable) override;
    // A target that is an application of the same name to a canonically equal argument is
    // this very application: replaced, and marked dependent. Otherwise the unary rules.
    SymScalar Substitute(const SymScalar& target, const SymScalar& replacement,
                         IntermediateVariables intermediates) override;
    void MarkDependence(const SymScalar& target) override;
    // Against another node of this class: the functions' own order; otherwise the base rule.
    Order CanonicalCompare(RValue* other) override;

    // The name from the function; Maxima from the function too; a code printer asks its
    // generator for the whole application.
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    // "apply" of the function's content markup and the argument's.
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    void ZeroAttachedIndexes(SymScalarFunctional& walk) override;

    // True when the target is an application of this name to a canonically equal argument.
    bool IsSameApplication(RValue* target);

protected:
    SymFunction function_;
    // The row Words() hands out: its entries point into these texts, refreshed on each call
    // because consolidation may give the node another function.
    mutable std::wstring name_;
    mutable std::wstring mapleName_;
    mutable Spellings words_;
};

// The application of an interpolating function.
class InterpolationFunction : public NodeOf<InterpolationFunction, RVType::InterpolationFunction, FunctionApplication>
{
public:
    InterpolationFunction() = default;
    InterpolationFunction(const SymFunction& function, const SymScalar& argument)
        : NodeOf(function, argument)
    {
    }

    // Engine text: "interpolate(" + the data text + the argument + ")".
    void Print(Printer& printer) override;
    const Spellings& Words() const override;
    Order CanonicalCompare(RValue* other) override;
    RValue* Rebuild(const SymScalar& argument) override;
};

// left side = right side.
class FunctionDefinition : public NodeOf<FunctionDefinition, RVType::FunctionDefinition, BinaryRValue>
{
public:
    using NodeOf::NodeOf;

    const SymScalar& Left() const { return First(); }
    const SymScalar& Right() const { return Second(); }
    // What the definition defines the function as: the body of the function the right side
    // applies, as typed, or the right side itself when that is no application of a body.
    SymScalar Body() const;

    int Precedence() const override { return 10; }
    // Engine text: left " = " body, as typed; every other syntax the body alone.
    void Print(Printer& printer) override;
    // "eq"
    const Spellings& Words() const override;
    // The equation of the left side and the body, which the reader makes a definition again.
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // The left side's value.
    KRReal ApplyNumeric(const KRReal& left, const KRReal& right) override;
    SymScalar Derivative(const SymScalar& variable) override;
    SymScalar DoSimplify() override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    RValue* Rebuild(const SymScalar& left, const SymScalar& right) override;
};
