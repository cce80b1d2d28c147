#pragma once

// The content MathML reader: turns content markup into an expression. It is a visitor of a
// parsed document (MathMLDOM.h) and builds with a stack of builders. A builder (Apply)
// collects the results of its element's children as operands, in document order, and when
// its element closes builds one expression from them; that result becomes the next operand
// of the builder below. Token elements ("cn", the constants) add operands to the top builder
// without a builder of their own. The bottom builder is the root, whose first operand is the
// result.
//
// The reader never rejects input: unknown elements pass their children through, an
// unknown operator yields its first operand, a missing operand reads as the integer 0, and a
// build that yields nothing adds nothing below. Input is untrusted, so where an operand could
// make it build without bound or link a cycle (a derivative order, definitions that refer to
// each other) it builds nothing instead.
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
    virtual ~Apply() = default;
    // The base gives operand 0 (empty when there is none).
    virtual SymExpression Build();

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
};

// The one-argument functions: the function of operand 0.
class ApplyAbs : public Apply { public: SymExpression Build() override; };
class ApplyArcCos : public Apply { public: SymExpression Build() override; };
class ApplyArcCosh : public Apply { public: SymExpression Build() override; };
class ApplyArcSin : public Apply { public: SymExpression Build() override; };
class ApplyArcSinh : public Apply { public: SymExpression Build() override; };
class ApplyArcTan : public Apply { public: SymExpression Build() override; };
class ApplyArcTanh : public Apply { public: SymExpression Build() override; };
class ApplyCeiling : public Apply { public: SymExpression Build() override; };
class ApplyCos : public Apply { public: SymExpression Build() override; };
class ApplyCosh : public Apply { public: SymExpression Build() override; };
class ApplyExp : public Apply { public: SymExpression Build() override; };
class ApplyFloor : public Apply { public: SymExpression Build() override; };
class ApplyLn : public Apply { public: SymExpression Build() override; };
class ApplySignum : public Apply { public: SymExpression Build() override; };
class ApplySin : public Apply { public: SymExpression Build() override; };
class ApplySinh : public Apply { public: SymExpression Build() override; };
class ApplyTan : public Apply { public: SymExpression Build() override; };
class ApplyTanh : public Apply { public: SymExpression Build() override; };

// Arithmetic: operand 0 / operand 1; pow(operand 0, operand 1); negation of a single operand
// or the difference; a sum or product of all operands, not normalised; the square root of a
// single operand, else operand 1 to the power 1 / operand 0 (the degree).
class ApplyDivide : public Apply { public: SymExpression Build() override; };
class ApplyPower : public Apply { public: SymExpression Build() override; };
class ApplyMinus : public Apply { public: SymExpression Build() override; };
class ApplyPlus : public Apply { public: SymExpression Build() override; };
class ApplyTimes : public Apply { public: SymExpression Build() override; };
class ApplyRoot : public Apply { public: SymExpression Build() override; };

// Logic and relations over operands 0 and 1 (not: operand 0).
class ApplyAnd : public Apply { public: SymExpression Build() override; };
class ApplyOr : public Apply { public: SymExpression Build() override; };
class ApplyNot : public Apply { public: SymExpression Build() override; };
class ApplyLt : public Apply { public: SymExpression Build() override; };
class ApplyLe : public Apply { public: SymExpression Build() override; };
class ApplyGe : public Apply { public: SymExpression Build() override; };
class ApplyGt : public Apply { public: SymExpression Build() override; };

// Piecewise: a piece (value operand 0, condition operand 1), the otherwise value, and the
// piecewise node over all operands.
class ApplyPiece : public Apply { public: SymExpression Build() override; };
class ApplyOtherwise : public Apply { public: SymExpression Build() override; };
class ApplyPiecewise : public Apply { public: SymExpression Build() override; };

// The qualifiers give operand 0.
class ApplyBvar : public Apply { public: SymExpression Build() override; };
class ApplyLowLimit : public Apply { public: SymExpression Build() override; };
class ApplyUpLimit : public Apply { public: SymExpression Build() override; };

// implicitize(operand 0, operand 1, operand 2).
class ApplyImplicitize : public Apply { public: SymExpression Build() override; };
// Four operands (variable, lower, upper, integrand): the definite integral; two (variable,
// integrand): the indefinite one; any other count: nothing.
class ApplyInt : public Apply { public: SymExpression Build() override; };
// The closed-form sum node (summand operand 3, index 0, lower 1, upper 2).
class ApplySum : public Apply { public: SymExpression Build() override; };
// Two operands: a Cartesian vector of them; otherwise operand 0.
class ApplyVector : public Apply { public: SymExpression Build() override; };
// The matrix gives operand 0; a row of two operands a point of them.
class ApplyMatrix : public Apply { public: SymExpression Build() override; };
class ApplyMatrixRow : public Apply { public: SymExpression Build() override; };
// A variable named by the subscripted name (text 0, text 1).
class ApplyMsub : public Apply { public: SymExpression Build() override; };
// A list of reals cut from text 0 at every comma.
class ApplyAnnotation : public Apply { public: SymExpression Build() override; };
// A function application as operand 0, applied again to operand 1; otherwise the integer 0.
class ApplyApply : public Apply { public: SymExpression Build() override; };
// An interpolating function over the list operand 0 (an even count of at least 4 values),
// applied to operand 1; otherwise the integer 0.
class ApplyInterpolate : public Apply { public: SymExpression Build() override; };
// A "ci": "subscript" with two more operands names a subscripted variable; with an argument,
// the named function applied to it; otherwise operand 0.
class ApplyCi : public Apply { public: SymExpression Build() override; };
// An "fn" operator: a named function of one argument, or "interpolate" over a list.
class ApplyFn : public Apply { public: SymExpression Build() override; };
// The derivative of a function of one argument, applied to the placeholder "DUMMY_VAR".
class ApplyDiff : public Apply { public: SymExpression Build() override; };
// The derivative of the order operand 1 (when three operands) of a function, applied to the
// variable operand 0.
class ApplyPartialDiff : public Apply
{
public:
    // The highest order built; a higher or non-finite one builds nothing.
    static constexpr int kMaxOrder = 10;
    SymExpression Build() override;
};

// An equation; inside a list, with a subscripted variable on the left, an intermediate
// variable's definition; with a generic function applied to a variable on the left, a
// function definition.
class ApplyEq : public Apply
{
public:
    explicit ApplyEq(bool insideList) : insideList_(insideList) {}
    SymExpression Build() override;

private:
    bool insideList_;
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

    // False, leaving the target untouched, when no builder is left; otherwise the target
    // receives the top builder's result (after a whole walk, the root's).
    bool GetResult(SymExpression& target);
    // Whether an integer had more digits than the engine's integers hold: it read as the
    // error leaf, and the markup is to be refused rather than taken with a wrong value.
    bool MetTooLongInteger() const { return tooLong_; }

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
};
