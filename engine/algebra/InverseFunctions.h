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

// The inverse trigonometric functions: an angle in radians, in a world of degrees its
// radian value times 180/pi.
class InverseTrigonometricRValue : public InverseFunctionRValue
{
public:
    using InverseFunctionRValue::InverseFunctionRValue;

    SymScalar ToRadians() override;
    SymScalar ToDegrees() override;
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
    KRReal ApplyNumeric(const KRReal& x) override;

protected:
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
    KRReal ApplyNumeric(const KRReal& x) override;

protected:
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
    KRReal ApplyNumeric(const KRReal& x) override;

protected:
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
