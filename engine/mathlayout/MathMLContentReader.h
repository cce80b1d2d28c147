#pragma once

// The content MathML reader: turns content markup into an expression. It is a visitor of a
// parsed document (MathMLDOM.h) and builds with a stack of builders. A builder (Apply)
// collects the results of its element's children as operands, in document order, and when
// its element closes builds one expression from them; that result becomes the next operand
// of the builder below. Token elements ("cn", the constants) add operands to the top builder
// without a builder of their own. The bottom builder is the root, whose first operand is the
// result.
//
// Unknown elements pass their children through, a missing operand reads as the integer 0,
// and a build that yields nothing adds nothing below. What the reader cannot read whole it
// refuses rather than drop a part of it: an operator element it does not know, more operands
// than an operator takes, and a function name the named-function table does not apply. A
// refused walk gives no result (GetResult), so the caller keeps what it had. Input is
// untrusted, so where an operand could make it build without bound or link a cycle (a
// derivative order, definitions that refer to each other) it builds nothing instead.
//
// Named functions get their meaning from the algebra parser's named-function table. The
// reader reaches it through a hook registered at start-up (RegisterNamedFunctionApplier), so
// that it shares the parser's table without taking in the parser itself.

#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/mathlayout/MathMLDOM.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

// The meaning of a function name applied to an argument, as the algebra parser gives it: a
// reserved name gives that function's node, any other name an application of a generic user
// function; an argument that is not a scalar comes back unchanged; an empty result when the
// name does not apply.
using NamedFunctionApplier = SymExpression (*)(const std::wstring& name, const SymExpression& argument);
// Registers the process-wide applier (null unregisters).
void RegisterNamedFunctionApplier(NamedFunctionApplier applier);
// Calls the registered applier; stops the program when none is registered.
SymExpression ApplyNamedFunctionForMathML(const std::wstring& name, const SymExpression& argument);

// A builder: the operands of one element, and the expression they make.
class Apply
{
public:
    // No operator element limits the operand count.
    static constexpr int kAnyCount = -1;

    virtual ~Apply() = default;
    // The base gives operand 0 (empty when there is none).
    virtual SymExpression Build();
    // The most operands the builder reads; kAnyCount when it reads them all.
    virtual int MaxOperands() const { return kAnyCount; }

    // Marks the builder as one that cannot read its element whole.
    void Refuse() { refused_ = true; }
    bool Refused() const { return refused_; }

    void AddOperand(const SymExpression& operand) { operands_.push_back(operand); }
    int OperandCount() const { return static_cast<int>(operands_.size()); }
    // A copy of operand i; empty when there is no operand i.
    SymExpression GetOperand(int i) const;
    // Operand i when it is a scalar; otherwise the integer 0.
    SymScalar GetScalarOperand(int i) const;
    // Operand i's engine text with 15 digits; empty when there is no operand i.
    std::wstring OperandText(int i) const;

protected:
    std::vector<SymExpression> operands_;

private:
    bool refused_ = false;
};

// A builder that reads at most Count operands.
template <int Count>
class ApplyOf : public Apply
{
public:
    int MaxOperands() const override { return Count; }
};

// The one-argument functions: the function of operand 0.
class ApplyAbs : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyArcCos : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyArcCosh : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyArcSin : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyArcSinh : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyArcTanh : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyCeiling : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyCos : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyCosh : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyExp : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyFloor : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyLn : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplySignum : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplySin : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplySinh : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyTan : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyTanh : public ApplyOf<1> { public: SymExpression Build() override; };
// The arctangent; with two operands the two-argument arctangent (y, x), as older markup
// wrote it.
class ApplyArcTan : public ApplyOf<2> { public: SymExpression Build() override; };

// Arithmetic: operand 0 / operand 1; pow(operand 0, operand 1); negation of a single operand
// or the difference; a sum or product of all operands, not normalised; the square root of a
// single operand, else operand 1 to the power 1 / operand 0 (the degree).
class ApplyDivide : public ApplyOf<2> { public: SymExpression Build() override; };
class ApplyPower : public ApplyOf<2> { public: SymExpression Build() override; };
class ApplyMinus : public ApplyOf<2> { public: SymExpression Build() override; };
class ApplyPlus : public Apply { public: SymExpression Build() override; };
class ApplyTimes : public Apply { public: SymExpression Build() override; };
class ApplyRoot : public ApplyOf<2> { public: SymExpression Build() override; };

// Logic and relations over operands 0 and 1 (not: operand 0).
class ApplyAnd : public ApplyOf<2> { public: SymExpression Build() override; };
class ApplyOr : public ApplyOf<2> { public: SymExpression Build() override; };
class ApplyNot : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyLt : public ApplyOf<2> { public: SymExpression Build() override; };
class ApplyLe : public ApplyOf<2> { public: SymExpression Build() override; };
class ApplyGe : public ApplyOf<2> { public: SymExpression Build() override; };
class ApplyGt : public ApplyOf<2> { public: SymExpression Build() override; };

// Piecewise: a piece (value operand 0, condition operand 1), the otherwise value, and the
// piecewise node over all operands.
class ApplyPiece : public ApplyOf<2> { public: SymExpression Build() override; };
class ApplyOtherwise : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyPiecewise : public Apply { public: SymExpression Build() override; };

// The qualifiers give operand 0.
class ApplyBvar : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyLowLimit : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyUpLimit : public ApplyOf<1> { public: SymExpression Build() override; };

// The requests the engine keeps unevaluated: expand and simplify of operand 0, the greatest
// common divisor of operands 0 and 1, and the solution of the equation operand 0 for the
// variable operand 1.
class ApplyExpand : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplySimplify : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyGcd : public ApplyOf<2> { public: SymExpression Build() override; };
class ApplySolve : public ApplyOf<2> { public: SymExpression Build() override; };
// implicitize(operand 0, operand 1, operand 2).
class ApplyImplicitize : public ApplyOf<3> { public: SymExpression Build() override; };
// Four operands (variable, lower, upper, integrand): the definite integral; two (variable,
// integrand): the indefinite one; any other count: nothing.
class ApplyInt : public ApplyOf<4> { public: SymExpression Build() override; };
// The closed-form sum node (summand operand 3, index 0, lower 1, upper 2).
class ApplySum : public ApplyOf<4> { public: SymExpression Build() override; };
// Two operands: a Cartesian vector of them; otherwise operand 0.
class ApplyVector : public ApplyOf<2> { public: SymExpression Build() override; };
// The matrix gives operand 0; a row of two operands a point of them.
class ApplyMatrix : public ApplyOf<1> { public: SymExpression Build() override; };
class ApplyMatrixRow : public ApplyOf<2> { public: SymExpression Build() override; };
// A variable named by the subscripted name (text 0, text 1).
class ApplyMsub : public ApplyOf<2> { public: SymExpression Build() override; };
// A list of reals cut from text 0 at every comma.
class ApplyAnnotation : public ApplyOf<1> { public: SymExpression Build() override; };
// A function application as operand 0, applied again to operand 1; otherwise the integer 0.
class ApplyApply : public ApplyOf<2> { public: SymExpression Build() override; };
// An interpolating function over the list operand 0 (an even count of at least 4 values),
// applied to operand 1; otherwise the integer 0.
class ApplyInterpolate : public ApplyOf<2> { public: SymExpression Build() override; };
// A "ci" or "csymbol": "subscript" with two more operands names a subscripted variable; with
// arguments, the named function applied to them (several as one list, as typed text gives
// them; a single list argument inside a list of its own, so that it stays one argument);
// otherwise operand 0.
class ApplyCi : public Apply { public: SymExpression Build() override; };
// An "fn" operator: a named function applied to its arguments (as for "ci"), or
// "interpolate" over a list.
class ApplyFn : public Apply { public: SymExpression Build() override; };
// The derivative of a function of one argument, applied to the placeholder "DUMMY_VAR".
class ApplyDiff : public ApplyOf<1> { public: SymExpression Build() override; };
// The derivative of the order operand 1 (when three operands) of a function, applied to the
// variable operand 0.
class ApplyPartialDiff : public ApplyOf<3>
{
public:
    // The highest order built; a higher or non-finite one builds nothing.
    static constexpr int kMaxOrder = 10;
    SymExpression Build() override;
};

// An equation; inside a list, with a subscripted variable on the left, an intermediate
// variable's definition; with a generic function applied to a variable on the left, a
// function definition.
class ApplyEq : public ApplyOf<2>
{
public:
    // Only an equation that is the whole expression defines a function, as typed text does:
    // one inside another (the equation a solve request holds) stays an equation.
    ApplyEq(bool insideList, bool whole) : insideList_(insideList), whole_(whole) {}
    SymExpression Build() override;

private:
    bool insideList_;
    bool whole_;
};

// A "list" or "odelist". In the apply form operand 0 is the operator element's own result and
// the list is operands 1 onward; in the element form (the element holds the items directly)
// every item is kept. Either way, an operand 1 that is an intermediate variable's definition
// or carries an assumption makes the list the expression operand 0 with its definitions or
// assumptions.
class ApplyList : public Apply
{
public:
    explicit ApplyList(bool odeList) : odeList_(odeList) {}
    void SetElementForm(bool elementForm) { elementForm_ = elementForm; }
    SymExpression Build() override;

private:
    SymExpression PlainList(int first) const;
    SymExpression WithAssumptions() const;
    SymExpression WithIntermediateVariables() const;

    bool odeList_;
    bool elementForm_ = false;
};

class SymScalarVisitor : public XMLDOMVisitor
{
public:
    SymScalarVisitor();
    ~SymScalarVisitor() override;
    SymScalarVisitor(const SymScalarVisitor&) = delete;
    SymScalarVisitor& operator=(const SymScalarVisitor&) = delete;

    void StartElement(const XMLDOMNode& element) override;
    void EndElement(const XMLDOMNode& element) override;

    // False, leaving the target untouched, when no builder is left or when the walk met
    // markup the reader refuses (Refused); otherwise the target receives the top builder's
    // result (after a whole walk, the root's).
    bool GetResult(SymExpression& target);
    // Whether an integer had more digits than the engine's integers hold: it read as the
    // error leaf, and the markup is to be refused rather than taken with a wrong value.
    bool MetTooLongInteger() const { return tooLong_; }
    // Whether the walk met markup that the reader cannot read whole.
    bool Refused() const { return refused_; }

    // A new builder for the element's tag; a plain Apply for no element.
    Apply* MakeApply(const XMLDOMNode& element) const;
    void PushApply(const XMLDOMNode& element);
    void PopApply();
    // Appends to the top builder's operands; an empty expression is dropped.
    void AddOperand(const SymExpression& operand);
    // The first child node that is an element; none when there is none.
    static XMLDOMNode FirstChildElement(const XMLDOMNode& element);

private:
    void AddNumber(const XMLDOMNode& element);

    std::deque<std::unique_ptr<Apply>> stack_;
    int listDepth_ = 0;
    bool contentStarted_ = false;
    bool tooLong_ = false;
    bool refused_ = false;
};
