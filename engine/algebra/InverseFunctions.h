#pragma once

// The inverse trigonometric and inverse hyperbolic functions, and the tables of arguments
// at which arcsine, arccosine and arctangent have an exact value. What they share with the
// other functions (names, the plain print form, the degree rewrites) is as in Functions.h.
// Targets without these functions get their closed forms, written with the arctangent or
// the logarithm.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"

#include <cstdint>
#include <vector>

// Special arguments and their exact values. An argument x matches a key when x minus the key
// simplifies to zero, so any form that evaluates like the key matches it.
class SymScalarLookup
{
public:
    explicit SymScalarLookup(int count);
    virtual ~SymScalarLookup() = default;

    // Keeps the expanded negation of the argument as the key, the value as it is.
    void Set(int index, const SymScalar& argument, const SymScalar& value);
    // The value of the first entry whose key x matches; false, and value unchanged, when none.
    bool Find(const SymScalar& x, SymScalar& value) const;

private:
    std::vector<SymScalar> keys_;
    std::vector<SymScalar> values_;
};

// 1/sqrt(2) -> pi/4; sqrt(3)/2 -> pi/3.
class ASinSymScalarLookup : public SymScalarLookup
{
public:
    ASinSymScalarLookup();
};

// 1/sqrt(2) -> pi/4; sqrt(3)/2 -> pi/6.
class ACosSymScalarLookup : public SymScalarLookup
{
public:
    ACosSymScalarLookup();
};

// 1/sqrt(3) -> pi/6; sqrt(3) -> pi/3; 2 - sqrt(3) -> pi/12; 2 + sqrt(3) -> 5·pi/12.
class ATanSymScalarLookup : public SymScalarLookup
{
public:
    ATanSymScalarLookup();
};

// One table of each kind per thread, built on first use: the nodes of a table are shared
// with the results it gives, and nodes never cross threads.
const SymScalarLookup& ASinLookup();
const SymScalarLookup& ACosLookup();
const SymScalarLookup& ATanLookup();

// What the six inverse functions share: the precedence, the degree rewrites of the three
// trigonometric ones and the closed form some targets print.
class InverseFunctionRValue : public UnaryRValue
{
public:
    using UnaryRValue::UnaryRValue;

    int Precedence() const override { return 0; }
    void Print(Printer& printer) override;

    // The closed form, evaluated; the node itself where the function needs none.
    virtual SymScalar Expansion() { return Self(); }

protected:
    // Whether this printer gets the closed form.
    virtual bool PrintsExpansion(Printer& printer) = 0;
};

// The inverse trigonometric functions: an angle in radians, or in degrees when the node
// carries the degrees flag. A degree-mode node is what the rewrite to degrees makes of a
// radian one (pi/180 times the function in degrees), so that a value shown in degrees is laid
// out as its reader types it in degrees and still evaluates to its number. As with sine,
// cosine and tangent (Functions.h), a degree-mode node leaves the engine as its radian
// equivalent, 180/pi times the radian function: that is how it prints, writes its content
// markup and stores itself in the object-graph form.
class InverseTrigonometricRValue : public InverseFunctionRValue
{
public:
    InverseTrigonometricRValue() = default;
    explicit InverseTrigonometricRValue(const SymScalar& operand, bool degrees = false)
        : InverseFunctionRValue(operand), degrees_(degrees ? 1 : 0)
    {
    }

    bool InDegrees() const { return degrees_ != 0; }

    void Print(Printer& printer) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    void Write(KRWriteFile& file) override;
    // The radian function of the operand times 180/pi; pi/180 times the function in
    // degrees. Neither looks at the node's own flag.
    SymScalar ToRadians() override;
    SymScalar ToDegrees() override;
    // In degrees the radian function's value times 180/pi.
    KRReal ApplyNumeric(const KRReal& x) override;
    // A function in radians sorts before the same function in degrees.
    Order CanonicalCompare(RValue* other) override;

    // The same function of the operand with the flag, not evaluated.
    virtual SymScalar Make(const SymScalar& operand, bool degrees) const = 0;

protected:
    // The function's value in radians.
    virtual KRReal Function(const KRReal& x) const = 0;
    // An angle given in radians as this node's values are: unchanged in radian mode, else
    // converted to degrees and evaluated.
    SymScalar Angle(const SymScalar& radians) const;
    // The derivative in radians, times 180/pi in degree mode.
    SymScalar InUnits(const SymScalar& derivative) const;
    // The radian equivalent of a degree-mode node: 180/pi times the radian function.
    SymScalar RadianEquivalent() const;

private:
    std::uint8_t degrees_ = 0;
};

class ASinRValue : public NodeOf<ASinRValue, RVType::ASin, InverseTrigonometricRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    // u' / sqrt(1 - u^2).
    SymScalar Derivative(const SymScalar& variable) override;
    SymScalar EvaluateNode() override;
    // atan(u / sqrt(1 - u·u)).
    SymScalar Expansion() override;
    RValue* Rebuild(const SymScalar& operand) override;
    SymScalar Make(const SymScalar& operand, bool degrees) const override;

protected:
    KRReal Function(const KRReal& x) const override;
    bool PrintsExpansion(Printer& printer) override;
};

class ACosRValue : public NodeOf<ACosRValue, RVType::ACos, InverseTrigonometricRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    // (-u') / sqrt(1 - u^2).
    SymScalar Derivative(const SymScalar& variable) override;
    SymScalar EvaluateNode() override;
    // atan((-u) / sqrt(1 - u·u)) + pi/2.
    SymScalar Expansion() override;
    RValue* Rebuild(const SymScalar& operand) override;
    SymScalar Make(const SymScalar& operand, bool degrees) const override;

protected:
    KRReal Function(const KRReal& x) const override;
    bool PrintsExpansion(Printer& printer) override;
};

class ATanRValue : public NodeOf<ATanRValue, RVType::ATan, InverseTrigonometricRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    // u' / (1 + u^2).
    SymScalar Derivative(const SymScalar& variable) override;
    SymScalar EvaluateNode() override;
    RValue* Rebuild(const SymScalar& operand) override;
    SymScalar Make(const SymScalar& operand, bool degrees) const override;

protected:
    KRReal Function(const KRReal& x) const override;
    bool PrintsExpansion(Printer&) override { return false; }
};

// The inverse hyperbolic functions print their logarithm form in Java, C, C#, VB, VBA and
// for code generators without them; they are not simplified.
class InverseHyperbolicRValue : public InverseFunctionRValue
{
public:
    using InverseFunctionRValue::InverseFunctionRValue;

protected:
    bool PrintsExpansion(Printer& printer) override;
};

class ASinhRValue : public NodeOf<ASinhRValue, RVType::ASinh, InverseHyperbolicRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    // u' / sqrt(1 + u^2).
    SymScalar Derivative(const SymScalar& variable) override;
    // log(u + sqrt(1 + u·u)).
    SymScalar Expansion() override;
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};

class ACoshRValue : public NodeOf<ACoshRValue, RVType::ACosh, InverseHyperbolicRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    // u' / sqrt(-1 + u^2).
    SymScalar Derivative(const SymScalar& variable) override;
    // log(u + sqrt(u·u - 1)).
    SymScalar Expansion() override;
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};

class ATanhRValue : public NodeOf<ATanhRValue, RVType::ATanh, InverseHyperbolicRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    // (-u') / (-1 + u^2).
    SymScalar Derivative(const SymScalar& variable) override;
    // log(sqrt((1 + u) / (1 - u))).
    SymScalar Expansion() override;
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};
