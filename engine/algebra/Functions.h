#pragma once

// The logarithm, the exponential, the trigonometric and the hyperbolic functions: one node
// class each, with one operand. The inverse functions are in InverseFunctions.h, absolute
// value, sign, floor and ceiling in SignFunctions.h. The builders (engine/core/Builders.h)
// make these nodes; everything else reaches them through the RValue operations.
//
// Sine, cosine and tangent may read their argument in degrees. A degree-mode node keeps that
// meaning everywhere it leaves the engine: it prints, writes its content markup and stores
// itself in the object-graph form as the radian function of pi·x/180, because no reader of
// those texts knows the flag. Its derivative carries the factor pi/180, and its simplification
// keeps the node in degrees unless an exact value or a shorter form was found (in radians).

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

#include <cstdint>

class LogRValue : public NodeOf<LogRValue, RVType::Log, UnaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 0; }
    // MuPAD and Derive read "log" as a logarithm to base 10; they get their natural logarithm.
    const Spellings& Words() const override;
    // u' / u.
    SymScalar Derivative(const SymScalar& variable) override;
    // log(1) = 0, log(exp(x)) = x.
    SymScalar EvaluateNode() override;
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};

class ExpRValue : public NodeOf<ExpRValue, RVType::Exp, UnaryRValue>
{
public:
    using NodeOf::NodeOf;

    int Precedence() const override { return 0; }
    const Spellings& Words() const override;
    // u' · exp(u).
    SymScalar Derivative(const SymScalar& variable) override;
    // exp(0) = 1, exp(log(x)) = x.
    SymScalar EvaluateNode() override;
    KnownSign SignHint() override { return KnownSign::NonNegative; }
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};

// What sine, cosine and tangent share: the degrees flag and what it changes.
class TrigonometricRValue : public UnaryRValue
{
public:
    TrigonometricRValue() = default;
    TrigonometricRValue(const SymScalar& operand, bool degrees)
        : UnaryRValue(operand), degrees_(degrees ? 1 : 0)
    {
    }

    bool InDegrees() const { return degrees_ != 0; }

    int Precedence() const override { return 0; }
    // A degree-mode node prints, and writes its content markup, as its radian form.
    void Print(Printer& printer) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // A degree-mode node is written as the radian function of pi·x/180, so the form keeps the
    // byte layout of a one-operand node and still reads back with the same value.
    void Write(KRWriteFile& file) override;
    // The same function in radians of pi·x/180; in degrees of 180·x/pi. The node's own flag
    // is not consulted.
    SymScalar ToRadians() override;
    SymScalar ToDegrees() override;
    KRReal ApplyNumeric(const KRReal& x) override;
    // A function in radians sorts before the same function in degrees: the two are never
    // equal, so a sum never collects sin(x) with the degree-mode sin(x).
    Order CanonicalCompare(RValue* other) override;

    // The same function of the operand with the flag.
    virtual SymScalar Make(const SymScalar& operand, bool degrees) const = 0;

protected:
    // The function of an angle in radians.
    virtual KRReal Function(const KRReal& radians) const = 0;
    // The derivative of the argument, with the factor pi/180 in degree mode.
    SymScalar ChainFactor(const SymScalar& variable);

private:
    std::uint8_t degrees_ = 0;
};

class SinRValue : public NodeOf<SinRValue, RVType::Sin, TrigonometricRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    // u' · cos(u), times pi/180 in degrees.
    SymScalar Derivative(const SymScalar& variable) override;
    // Exact values at multiples of pi, sines of inverse functions, quarter-turn shifts and the
    // sign of the argument (TrigExactValues.cpp).
    SymScalar EvaluateNode() override;
    // The operand is an angle whose sine is known to be non-negative.
    bool IsKnownNonNegative() override;
    SymScalar Make(const SymScalar& operand, bool degrees) const override;
    RValue* Rebuild(const SymScalar& operand) override;

protected:
    KRReal Function(const KRReal& radians) const override;
};

class CosRValue : public NodeOf<CosRValue, RVType::Cos, TrigonometricRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    // -u' · sin(u), times pi/180 in degrees.
    SymScalar Derivative(const SymScalar& variable) override;
    SymScalar EvaluateNode() override;
    SymScalar Make(const SymScalar& operand, bool degrees) const override;
    RValue* Rebuild(const SymScalar& operand) override;

protected:
    KRReal Function(const KRReal& radians) const override;
};

class TanRValue : public NodeOf<TanRValue, RVType::Tan, TrigonometricRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    // u' · (1 + tan(u)^2), times pi/180 in degrees.
    SymScalar Derivative(const SymScalar& variable) override;
    SymScalar Make(const SymScalar& operand, bool degrees) const override;
    RValue* Rebuild(const SymScalar& operand) override;

protected:
    KRReal Function(const KRReal& radians) const override;
};

// The hyperbolic functions print their exponential form for Java, VBA and code generators
// without them.
class HyperbolicRValue : public UnaryRValue
{
public:
    using UnaryRValue::UnaryRValue;

    int Precedence() const override { return 0; }
    void Print(Printer& printer) override;
    // The function written with exponentials, evaluated.
    virtual SymScalar Expansion() = 0;
};

class SinhRValue : public NodeOf<SinhRValue, RVType::Sinh, HyperbolicRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    SymScalar Derivative(const SymScalar& variable) override;
    // sinh(0) = 0, sinh(arcsinh(x)) = x, sinh(-x) = -sinh(x).
    SymScalar EvaluateNode() override;
    KnownSign SignHint() override;
    // (exp(u) - exp(-u)) / 2.
    SymScalar Expansion() override;
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};

class CoshRValue : public NodeOf<CoshRValue, RVType::Cosh, HyperbolicRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    SymScalar Derivative(const SymScalar& variable) override;
    // cosh(0) = 1, cosh(arccosh(x)) = x, cosh(-x) = cosh(x).
    SymScalar EvaluateNode() override;
    KnownSign SignHint() override { return KnownSign::NonNegative; }
    // (exp(u) + exp(-u)) / 2.
    SymScalar Expansion() override;
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};

class TanhRValue : public NodeOf<TanhRValue, RVType::Tanh, HyperbolicRValue>
{
public:
    using NodeOf::NodeOf;

    const Spellings& Words() const override;
    SymScalar Derivative(const SymScalar& variable) override;
    // 2 / (1 + exp(-2·u)) - 1.
    SymScalar Expansion() override;
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override;
};
