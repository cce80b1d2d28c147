#pragma once

// Stand-ins for the nodes the walk tests need beyond the ordering stand-ins: polynomial
// sums, products and powers, a sine that knows whether it takes degrees, and a node that
// evaluation removes.

#include "engine/core/TypeCodes.h"
#include "engine/testing/OrderingTestNodes.h"

namespace walktest
{
using orderingtest::ListOf;

class PolySum : public orderingtest::FakeSum
{
public:
    using FakeSum::FakeSum;
    RValue* Rebuild(const SymScalarList& terms) override { return new PolySum(terms); }
    bool IsPolynomialOperator() override { return true; }
    const Spellings& Words() const override
    {
        static const Spellings words{.mathml = L"plus"};
        return words;
    }
};

class PolyProduct : public orderingtest::FakeProduct
{
public:
    using FakeProduct::FakeProduct;
    RValue* Rebuild(const SymScalarList& factors) override { return new PolyProduct(factors); }
    bool IsPolynomialOperator() override { return true; }
};

// A power is a polynomial operator when its exponent is a positive integer.
class PolyPower : public orderingtest::FakePower
{
public:
    using FakePower::FakePower;
    RValue* Rebuild(const SymScalar& base, const SymScalar& exponent) override
    {
        return new PolyPower(base, exponent);
    }
    bool IsPolynomialOperator() override
    {
        RValue* exponent = Second().Node();
        return exponent->TypeCode() == RVType::Integer && exponent->NumericValue() > KRReal(0);
    }
};

// sin(x), or sind(x) when it takes degrees; the rewrites switch between the two.
class Sine : public UnaryRValue
{
public:
    explicit Sine(const SymScalar& operand, bool degrees = false) : UnaryRValue(operand), degrees_(degrees) {}

    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::Sin};
    RValue* Rebuild(const SymScalar& operand) override { return new Sine(operand, degrees_); }
    KRReal ApplyNumeric(const KRReal& x) override { return sin(degrees_ ? DegreesToRadians(x) : x); }
    const Spellings& Words() const override
    {
        static const Spellings degrees{.engine = L"sind", .mathml = L"sin"};
        static const Spellings radians{.engine = L"sin", .mathml = L"sin"};
        return degrees_ ? degrees : radians;
    }
    SymScalar ToRadians() override { return degrees_ ? SymScalar(new Sine(operand_, false)) : Self(); }
    SymScalar ToDegrees() override { return degrees_ ? Self() : SymScalar(new Sine(operand_, true)); }

private:
    bool degrees_;
};

// pending(x): evaluation leaves the operand alone, counting how often it ran.
class Pending : public UnaryRValue
{
public:
    Pending(const SymScalar& operand, int* evaluations) : UnaryRValue(operand), evaluations_(evaluations) {}

    RValue* Rebuild(const SymScalar& operand) override { return new Pending(operand, evaluations_); }
    KRReal ApplyNumeric(const KRReal& x) override { return x; }
    const Spellings& Words() const override
    {
        static const Spellings words{.engine = L"pending"};
        return words;
    }
    SymScalar EvaluateNode() override
    {
        ++*evaluations_;
        return operand_;
    }

private:
    int* evaluations_;
};

// (a+b), with the two-operand family's rules.
class Plus : public BinaryRValue
{
public:
    Plus(const SymScalar& a, const SymScalar& b) : BinaryRValue(a, b) {}

    RValue* Rebuild(const SymScalar& a, const SymScalar& b) override { return new Plus(a, b); }
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override { return a + b; }
    void Print(Printer& printer) override
    {
        int format = printer.NumberFormat();
        printer.EngineText(*this, L"(" + operands_[0].AsString(format) + L"+" + operands_[1].AsString(format) + L")");
    }
    const Spellings& Words() const override
    {
        static const Spellings words{.mathml = L"plus"};
        return words;
    }
};

inline SymScalar Sum(std::initializer_list<SymScalar> terms)
{
    return SymScalar(new PolySum(ListOf(terms)));
}

inline SymScalar Product(std::initializer_list<SymScalar> factors)
{
    return SymScalar(new PolyProduct(ListOf(factors)));
}

inline SymScalar Power(const SymScalar& base, const SymScalar& exponent)
{
    return SymScalar(new PolyPower(base, exponent));
}

inline SymScalar Sin(const SymScalar& x, bool degrees = false)
{
    return SymScalar(new Sine(x, degrees));
}

inline SymScalar Add(const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new Plus(a, b));
}

inline SymScalar Intermediate(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(std::wstring(name), definition));
}
} // namespace walktest
