#pragma once

// Stand-ins for the sum, product and power nodes and for one- and two-operand functions,
// enough to exercise the canonical order, the collection step and numeric evaluation. They
// report the real type codes of sums (12), products (13) and powers (17) and follow the
// base rule of the own-level order, as the real classes do.

#include "engine/core/CanonicalComparison.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"

#include <initializer_list>
#include <string>

namespace orderingtest
{
inline SymScalarList ListOf(std::initializer_list<SymScalar> items)
{
    SymScalarList list;
    for (const SymScalar& item : items)
        list.Append(item);
    return list;
}

inline std::wstring Text(const SymScalar& scalar)
{
    SymScalar copy = scalar;
    return copy.AsString(15);
}

class FakePower : public BinaryRValue
{
public:
    FakePower(const SymScalar& base, const SymScalar& exponent) : BinaryRValue(base, exponent) {}

    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::Power};
    RValue* Rebuild(const SymScalar& base, const SymScalar& exponent) override { return new FakePower(base, exponent); }
    KRReal ApplyNumeric(const KRReal& base, const KRReal& exponent) override { return pow(base, exponent); }
    void Print(Printer& printer) override
    {
        int format = printer.NumberFormat();
        printer.EngineText(*this, operands_[0].AsString(format) + L"^" + operands_[1].AsString(format));
    }

    bool IsPowerOf(const SymScalar& x) override
    {
        CanonicalComparison canonical;
        RVInteger* exponent = RVInteger::From(Second().Node());
        return First().Compare(x, canonical) == Order::Equal && exponent && !exponent->Value().IsNegative() &&
               !exponent->Value().IsZero();
    }
    SymScalar SplitNumericExponent(SymScalar& base) override
    {
        if (!Second().Node()->IsNumber())
            return RValue::SplitNumericExponent(base);
        SymScalar exponent = Second();
        base = First();
        return exponent;
    }
    SymScalar NumericExponent() override { return Second().Node()->IsNumber() ? Second() : SymScalar(1); }
};

// A product with its numeric coefficient last, as the reverse canonical order leaves it.
class FakeProduct : public NaryRValue
{
public:
    explicit FakeProduct(const SymScalarList& factors) : NaryRValue(factors) {}

    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::Product};
    RValue* Rebuild(const SymScalarList& factors) override { return new FakeProduct(factors); }
    SymScalar NeutralElement() override { return SymScalar(1); }
    SymScalar CombineNumbers(const SymScalar& a, const SymScalar& b) override
    {
        return static_cast<RVNumeric*>(a.Node())->Multiply(b);
    }
    SymScalar Repeated(const SymScalar& count, const SymScalar& factor) override
    {
        return SymScalar(new FakePower(factor, count));
    }
    bool IsNeutral(const SymScalar& operand) override { return operand.IsOne(); }
    bool IsAbsorbing(const SymScalar& operand) override { return operand.IsZero(); }
    bool NumberGoesFirst() override { return false; }
    SymScalar EvaluateNode() override { return FoldNumbers(); }
    void Print(Printer& printer) override
    {
        printer.EngineText(*this, JoinOperands(Syntax::Engine, L"", L"*", L"", printer.NumberFormat()));
    }

    SymScalar LastFactor() override { return GetLastOperand(); }
    SymScalar NumericCoefficient() override
    {
        SymScalar last = GetLastOperand();
        return last.Node()->IsNumber() ? last : SymScalar(1);
    }
    SymScalar SplitNumericCoefficient(SymScalar& rest) override
    {
        SymScalar last = GetLastOperand();
        if (!last.Node()->IsNumber())
            return RValue::SplitNumericCoefficient(rest);
        rest = AllButLastOperand();
        return last;
    }
};

class FakeSum : public NaryRValue
{
public:
    explicit FakeSum(const SymScalarList& terms) : NaryRValue(terms) {}

    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::Sum};
    RValue* Rebuild(const SymScalarList& terms) override { return new FakeSum(terms); }
    SymScalar NeutralElement() override { return SymScalar(0); }
    SymScalar Repeated(const SymScalar& count, const SymScalar& term) override
    {
        return SymScalar(new FakeProduct(ListOf({term, count})));
    }
    void Print(Printer& printer) override
    {
        printer.EngineText(*this, JoinOperands(Syntax::Engine, L"", L"+", L"", printer.NumberFormat()));
    }
};

// 2·x, with the derivative 2.
class Doubler : public UnaryRValue
{
public:
    explicit Doubler(const SymScalar& operand) : UnaryRValue(operand) {}

    RValue* Rebuild(const SymScalar& operand) override { return new Doubler(operand); }
    KRReal ApplyNumeric(const KRReal& x) override { return KRReal(2.0) * x; }
    const Spellings& Words() const override
    {
        static const Spellings words{.engine = L"double"};
        return words;
    }
    SymScalar Derivative(const SymScalar&) override { return SymScalar(2); }
};

// a + b.
class Adder : public BinaryRValue
{
public:
    Adder(const SymScalar& a, const SymScalar& b) : BinaryRValue(a, b) {}

    RValue* Rebuild(const SymScalar& a, const SymScalar& b) override { return new Adder(a, b); }
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override { return a + b; }
};

inline SymScalar Var(const wchar_t* name, double value = 0.0)
{
    return SymScalar(KRName(std::wstring(name)), KRReal(value), false);
}

inline SymScalar Power(const SymScalar& base, const SymScalar& exponent)
{
    return SymScalar(new FakePower(base, exponent));
}

inline SymScalar Product(std::initializer_list<SymScalar> factors)
{
    return SymScalar(new FakeProduct(ListOf(factors)));
}

inline SymScalar Sum(std::initializer_list<SymScalar> terms)
{
    return SymScalar(new FakeSum(ListOf(terms)));
}
} // namespace orderingtest
