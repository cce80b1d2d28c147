#pragma once

// The builders through which the engine composes expressions from handles. Each makes one
// node and gives its handle the cached value computed from the operands' cached values, so
// a composed expression carries its number without being evaluated. Beyond the short-cuts
// on zero and one, and the splicing of nested sums and products, they never simplify:
// that is evaluation's job.
//
// The node classes stand in engine/algebra, above the kernel; the kernel makes them through
// the ArithmeticNodeMaker that the engine registers at start-up (StartEngine).

#include "engine/core/SymScalar.h"

class NaryRValue;
class SymScalarList;

// The functions of one operand the builders make, one node class each.
enum class ElementaryFunction
{
    Log,
    Exp,
    Sin,
    Cos,
    Tan,
    Sinh,
    Cosh,
    Tanh,
    ASin,
    ACos,
    ATan,
    ASinh,
    ACosh,
    ATanh,
    Fabs,
    Signum,
    Floor,
    Ceil,
};

// Makes the nodes of the arithmetic builders. Every operation returns a new node that holds
// new handles on the operands' nodes.
class ArithmeticNodeMaker
{
public:
    virtual ~ArithmeticNodeMaker() = default;
    virtual NaryRValue* MakeSum(const SymScalar& a, const SymScalar& b) = 0;
    virtual NaryRValue* MakeSum(const SymScalarList& terms) = 0;
    virtual NaryRValue* MakeProduct(const SymScalar& a, const SymScalar& b) = 0;
    virtual NaryRValue* MakeProduct(const SymScalarList& factors) = 0;
    virtual RValue* MakePower(const SymScalar& base, const SymScalar& exponent) = 0;
    // The function applied to the operand; `degrees` is read by sine, cosine and tangent only.
    virtual RValue* MakeFunction(ElementaryFunction function, const SymScalar& operand, bool degrees) = 0;
    virtual RValue* MakeATan2(const SymScalar& y, const SymScalar& x) = 0;
    // A piecewise expression of one piece, value under (left relation right), and an otherwise
    // branch; `relation` is an inequality kind (0 <, 1 <=, 2 >=, 3 >).
    virtual RValue* MakePiecewiseIf(const SymScalar& left, const SymScalar& right, const SymScalar& value,
                                    const SymScalar& otherwise, int relation) = 0;
    // An equation left = right; the two flags are the equation node's (marked by the conic
    // builder; normalizable unless it must stay as built).
    virtual RValue* MakeEquation(const SymScalar& left, const SymScalar& right, bool marked, bool normalizable) = 0;
    // zeroValue where the test evaluates to zero, generalValue elsewhere.
    virtual RValue* MakeIfZero(const SymScalar& test, const SymScalar& zeroValue, const SymScalar& generalValue) = 0;
};

// Registers the process-wide maker (null unregisters); the caller keeps it alive.
void RegisterArithmeticNodeMaker(ArithmeticNodeMaker* maker);
// The registered maker; stops the program while none is.
ArithmeticNodeMaker& RequiredArithmeticNodeMaker();

// "Zero" and "one" below are RValue::IsZero and RValue::IsOne.
// a zero: b; b zero: a; otherwise a sum of a and b with nested sums spliced in.
SymScalar operator+(const SymScalar& a, const SymScalar& b);
// a zero: -b; b zero: a; otherwise the two-operand sum of a and -b, nothing spliced in.
SymScalar operator-(const SymScalar& a, const SymScalar& b);
// Either zero: the integer 0; a one: b; b one: a; otherwise a product of a and b with nested
// products spliced in.
SymScalar operator*(const SymScalar& a, const SymScalar& b);
// b one: a; otherwise the two-operand product of a and b^-1 (no short-cut for a zero a).
SymScalar operator/(const SymScalar& a, const SymScalar& b);
// The node's own negation (RValue::Negated).
SymScalar operator-(const SymScalar& a);
// exponent zero: the integer 1 (also for a zero base); exponent one: base.
SymScalar pow(const SymScalar& base, const SymScalar& exponent);
// base^(1/2), a power node (never a square-root node).
SymScalar sqrt(const SymScalar& a);
// The pi leaf.
SymScalar Pi();
// (pi * x) / 180.
SymScalar DegreesToRadians(const SymScalar& x);
// (180 * x) / pi.
SymScalar RadiansToDegrees(const SymScalar& x);

// One function node each, cached at the function of the operand's cached value.
SymScalar log(const SymScalar& a);
SymScalar exp(const SymScalar& a);
SymScalar asin(const SymScalar& a);
SymScalar acos(const SymScalar& a);
SymScalar atan(const SymScalar& a);
SymScalar sinh(const SymScalar& a);
SymScalar cosh(const SymScalar& a);
SymScalar tanh(const SymScalar& a);
SymScalar asinh(const SymScalar& a);
SymScalar acosh(const SymScalar& a);
SymScalar atanh(const SymScalar& a);
SymScalar fabs(const SymScalar& a);
SymScalar floor(const SymScalar& a);
SymScalar ceil(const SymScalar& a);
// With degrees set the node reads its argument in degrees, and so does the cached value.
SymScalar sin(const SymScalar& a, bool degrees = false);
SymScalar cos(const SymScalar& a, bool degrees = false);
SymScalar tan(const SymScalar& a, bool degrees = false);
// -1 when a's cached value is below 0, else 1 (also for 0 and for an indeterminate value).
SymScalar signum(const SymScalar& a);
// The angle of the point (x, y); cached at atan2 of the operands' nodes' numeric values.
SymScalar atan2(const SymScalar& y, const SymScalar& x);

// value when (left relation right) holds, else otherwise: a piecewise expression of one piece
// and an otherwise branch (relation: 0 <, 1 <=, 2 >=, 3 >), cached at its numeric value.
SymScalar PiecewiseIf(const SymScalar& left, const SymScalar& right, const SymScalar& value,
                      const SymScalar& otherwise, int relation);

// The equation left = right, normalizable and not marked, cached at 0 (an equation has no
// numeric value of its own).
SymScalar MakeEquation(const SymScalar& left, const SymScalar& right);
// zeroValue where the test evaluates to zero, generalValue elsewhere; cached at the value the
// node computes from its operands.
SymScalar MakeIfZero(const SymScalar& test, const SymScalar& zeroValue, const SymScalar& generalValue);
