#pragma once

// The requests the algebra holds but does not carry out itself: solve an equation for a
// variable, and turn a parametric curve into an implicit equation. Evaluating either leaves it
// in place (after its operands); only the simplifier's solve and implicitization passes
// replace them. Until then each prints as the target system's own command, so an exported
// formula hands the work on.
//
// A solve request also has a number: a root found by a bracketing search around its start
// value, where each successful search leaves its root, so a figure that moves continuously
// follows one root. The search is the numeric layer's, which stands above this one and
// registers itself at start-up (StartEngine); while none is registered a solve request is
// indeterminate in value.

#include "engine/core/KRReal.h"
#include "engine/core/KRRealRange.h"
#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

// A numeric root of an expression in one variable.
class NumericRootSearch
{
public:
    virtual ~NumericRootSearch() = default;
    // Searches `range`, widening it about its centre and the tolerances by `growth` up to
    // `attempts` times, within the domain (0 anywhere, 1 non-negative, 2 non-positive, 3 the
    // angles 0 to pi). 2 with the root (written only then), or 1. Polls the cancel hook.
    virtual int FindRoot(const SymScalar& expression, const SymScalar& variable, const KRRealRange& range,
                         const KRReal& xTolerance, const KRReal& valueTolerance, int attempts, const KRReal& growth,
                         int domain, KRReal& root) = 0;
};

// Registers the process-wide search (null unregisters); the caller keeps it alive.
void RegisterNumericRootSearch(NumericRootSearch* search);

// solve(what, variable): `what` is an equation or an expression meant to vanish.
class SolveRValue : public NodeOf<SolveRValue, RVType::Solve, BinaryRValue>
{
public:
    // The settings of the numeric search: the first range is the start value +- kFirstReach.
    static constexpr double kFirstReach = 1.0;
    static constexpr double kTolerance = 1e-4;
    static constexpr int kWideningRounds = 5;
    static constexpr double kWidening = 10.0;

    // The start value the parser and the other makers give.
    static constexpr double kDefaultStart = 1.0;

    // What the object-graph reader fills: the start value is not stored, a request read back
    // starts at 0.
    SolveRValue() = default;
    SolveRValue(const SymScalar& what, const SymScalar& variable, const KRReal& startValue)
        : NodeOf(what, variable), startValue_(startValue)
    {
    }

    const SymScalar& What() const { return First(); }
    const SymScalar& Variable() const { return Second(); }
    // Where the next numeric search starts: the last root found, or the start given.
    const KRReal& StartValue() const { return startValue_; }

    // An equation as its left side minus its right side; anything else as it is.
    SymScalar ExpressionToSolve() const;

    // Stores the value as the start value.
    void SetValue(const KRReal& value) override;
    // "solve(" what "," variable ")"; Mathematica "Solve[" ... "]"; Derive the call within
    // double quotes, a string. NSpire and the programming languages show the engine text.
    void Print(Printer& printer) override;
    // "solve"; the content-MathML element "Solve".
    const Spellings& Words() const override;
    // An unevaluated derivative node of this request.
    SymScalar Derivative(const SymScalar& variable) override;
    // "solve" and the operands in parentheses, separated by ",".
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    // A new request with the default start value.
    RValue* Rebuild(const SymScalar& what, const SymScalar& variable) override;
    // The same request: the copy and the evaluated request keep the start value, which the
    // symbolic solver reads as its hint among several roots.
    RValue* Clone() override;
    SymScalar EvaluateOperands() override;
    // The root found around the start value, which it then becomes; indeterminate, and the
    // start value kept, when none is found or the second operand is no variable. The
    // operands' values are not used.
    KRReal ApplyNumeric(const KRReal& what, const KRReal& variable) override;

private:
    // Changes also while the node is shared: it is the node's memory of the root it follows,
    // not part of its meaning.
    KRReal startValue_ = KRReal(0.0);
};

// implicitize(x(t), y(t), t).
class ImplicitizeRValue : public NodeOf<ImplicitizeRValue, RVType::Implicitize, TernaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 0; }
    // "implicitize(" x "," y "," t ")"; Mathematica "Implicitize[" ... "]"; Derive the call
    // within double quotes. The programming languages show the engine text.
    void Print(Printer& printer) override;
    // "implicitize"; the content-MathML element "Implicitize".
    const Spellings& Words() const override;
    // An unevaluated derivative node of this request.
    SymScalar Derivative(const SymScalar& variable) override;
    // "implicitize" and the operands in parentheses, separated by ",".
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    RValue* Rebuild(const SymScalar& x, const SymScalar& y, const SymScalar& parameter) override;
    // The first coordinate's value.
    KRReal ApplyNumeric(const KRReal& x, const KRReal& y, const KRReal& parameter) override;
};
