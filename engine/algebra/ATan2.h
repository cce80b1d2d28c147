#pragma once

// The angle of the point (x, y): atan2(y, x), a two-operand node (y first). Every syntax
// gets a form with both operands, so the quadrant survives the text. Like the one-operand
// arctangent (InverseFunctions.h) it may give its angle in degrees: the rewrite to degrees
// makes such a node, which leaves the engine as 180/pi times the radian node.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

#include <cstdint>

class ATan2RValue : public NodeOf<ATan2RValue, RVType::ATan2, BinaryRValue>
{
public:
    using NodeOf::NodeOf;
    ATan2RValue(const SymScalar& y, const SymScalar& x, bool degrees) : NodeOf(y, x), degrees_(degrees ? 1 : 0) {}

    bool InDegrees() const { return degrees_ != 0; }

    const SymScalar& Y() const { return First(); }
    const SymScalar& X() const { return Second(); }

    // arctan(y,x) in the engine syntax and Maple, ArcTan[x,y] for Mathematica, atan2 in C,
    // Java, C#, VB, Lua and Maxima, MuPAD's arg(x,y), Derive's atan(y,x), the TI-Nspire's
    // polar-angle conversion, the generator's text in code.
    void Print(Printer& printer) override;
    // A degree-mode node writes its content markup and its object-graph form as its radian
    // equivalent.
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    void Write(KRWriteFile& file) override;
    // A node in radians sorts before the same node in degrees.
    Order CanonicalCompare(RValue* other) override;
    // The engine name "arctan".
    const Spellings& Words() const override;
    // The two-argument arctangent of y and x as a "csymbol" of the transcendental functions
    // of two arguments: the element "arctan" takes one.
    std::wstring MathMLOperator() const override;
    // (y'·x - y·x') / (y^2 + x^2).
    SymScalar Derivative(const SymScalar& variable) override;
    // Two real leaves give a real leaf; on the y axis pi/2 or -pi/2.
    SymScalar EvaluateNode() override;
    // An arctangent of a quotient corrected for the quadrant the point lies in now.
    SymScalar DoSimplify() override;
    // The radian node times 180/pi; pi/180 times the node in degrees. Neither looks at the
    // node's own flag.
    SymScalar ToRadians() override;
    SymScalar ToDegrees() override;
    // arctan applied to the fraction y over x.
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;

    RValue* Rebuild(const SymScalar& y, const SymScalar& x) override;
    KRReal ApplyNumeric(const KRReal& y, const KRReal& x) override;

private:
    SymScalar RadianEquivalent() const;
    // An angle given in radians: unchanged in radian mode, else in degrees, evaluated.
    SymScalar Angle(const SymScalar& radians) const;
    // Steps shared by both simplifications; true with the result when one applies.
    bool SimplifyOnAxis(SymScalar& result);

    std::uint8_t degrees_ = 0;
};
