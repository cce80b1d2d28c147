#pragma once

// The number leaves of expression graphs: exact integers and rationals, reals, pi, the two
// infinities, indeterminate and the error leaf. Leaves are immutable once built (apart
// from ScaleIntegers on an integer its caller owns) and shared between graphs.

#include "engine/core/RValue.h"
#include "engine/core/NodeOf.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/BigInteger.h"
#include "engine/core/BigRational.h"
#include "engine/core/Syntax.h"

#include <cstdint>
#include <string>

// Base of the classes that fold arithmetic exactly. The other operand of Multiply, Add
// and Power is a handle whose node is a number (IsNumber); each returns a new handle.
class RVNumeric : public RValue
{
public:
    int Precedence() const override { return 0; }
    bool IsNumber() override { return true; }
    bool SplitSign(SymScalar& magnitude) override;

    // True for an integer or rational whose parts carry an error code (text that was no
    // number, an overflow, a division by zero) or whose denominator is zero. Such a leaf
    // prints "error", is no number (IsNumber false) and is what arithmetic with it gives.
    virtual bool IsErrorValue() const { return false; }

    virtual SymScalar Multiply(const SymScalar& other) = 0;
    virtual SymScalar Add(const SymScalar& other) = 0;
    virtual SymScalar Power(const SymScalar& exponent) = 0;
};

class RVInteger : public NodeOf<RVInteger, RVType::Integer, RVNumeric>
{
public:
    // The integer 0 (what the factory hands to Read).
    RVInteger();
    explicit RVInteger(int n);
    explicit RVInteger(const BigInteger& value);

    const BigInteger& Value() const { return value_; }

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    KRReal NumericValue() override;

    void Print(Printer& printer) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // The signed digits as text (no parentheses).
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;

    SymScalar Negated() override;
    bool IsZero() override;
    bool IsOne() override;
    bool IsMinusOne() override;
    KnownSign SignHint() override;
    short LeadingSign() override;
    bool FitsInSmallInteger() override;
    Order CanonicalCompare(RValue* other) override;
    SymScalar CancelCommonFactor(SymScalar& other, SymScalar& common, int flag) override;
    void IntegerContent(BigInteger& out) override;
    void ScaleIntegers(IntegerFunctor& functor) override;

    SymScalar Multiply(const SymScalar& other) override;
    SymScalar Add(const SymScalar& other) override;
    SymScalar Power(const SymScalar& exponent) override;

    bool IsErrorValue() const override;
    bool IsNumber() override;

private:
    // e is the exponent's handle, kept in the power when the numbers cannot fold it.
    SymScalar IntegerPower(const BigInteger& exponent, const SymScalar& e);
    SymScalar RationalPower(const BigRational& exponent, const SymScalar& e);

    BigInteger value_;
};

class RVRational : public NodeOf<RVRational, RVType::Rational, RVNumeric>
{
public:
    // Numerator and denominator 0, to be filled by Read.
    RVRational();
    // Built and reduced.
    RVRational(int numerator, int denominator);
    RVRational(const BigInteger& numerator, const BigInteger& denominator);
    // A copy, not reduced again.
    explicit RVRational(const BigRational& value);

    // The integer numerator when the denominator is 1, else a rational holding a copy.
    static SymScalar Make(const BigRational& value);

    const BigRational& Value() const { return value_; }

    // Rounded toward minus and plus infinity, as new integers.
    SymScalar Floor() const;
    SymScalar Ceil() const;
    // Both parts when each has a magnitude below 32768.
    bool AsSmallFraction(short& numerator, short& denominator) const;

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    KRReal NumericValue() override;

    void Print(Printer& printer) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // A fraction of the signed numerator over the denominator.
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;

    SymScalar Negated() override;
    bool IsOneHalf() override;
    bool IsMinusOneHalf() override;
    KnownSign SignHint() override;
    short LeadingSign() override;
    Order CanonicalCompare(RValue* other) override;
    void SplitFraction(SymScalar& numerator, SymScalar& denominator, bool together) override;
    void DenominatorLcm(BigInteger& out) override;

    SymScalar Multiply(const SymScalar& other) override;
    SymScalar Add(const SymScalar& other) override;
    SymScalar Power(const SymScalar& exponent) override;

    bool IsErrorValue() const override;
    bool IsNumber() override;

private:
    BigRational value_;
};

class RVReal : public NodeOf<RVReal, RVType::Real, RVNumeric>
{
public:
    // The finite value 0.
    RVReal();
    explicit RVReal(const KRReal& value);

    const KRReal& Value() const { return value_; }

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    KRReal NumericValue() override;

    void Print(Printer& printer) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // The value as text in the options' number format (no parentheses).
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;

    SymScalar Negated() override;
    bool IsZero() override;
    bool IsOne() override;
    KnownSign SignHint() override;
    Order CanonicalCompare(RValue* other) override;

    SymScalar Multiply(const SymScalar& other) override;
    SymScalar Add(const SymScalar& other) override;
    SymScalar Power(const SymScalar& exponent) override;

private:
    KRReal value_;
};

// Pi: a constant, not a number.
class RVPi : public NodeOf<RVPi, RVType::Pi, RValue>
{
public:
    RVPi() = default;

    int Precedence() const override { return 0; }
    KRReal NumericValue() override;

    // Pi's word in each syntax.
    const Spellings& Words() const override;
    void Print(Printer& printer) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;

    bool IsConstant() override { return true; }
    KnownSign SignHint() override { return KnownSign::NonNegative; }
    bool AsMultipleOfPi(short& numerator, short& denominator) override;
};

// Plus infinity for a sign above 0, minus infinity otherwise. Both signs are written as plus
// infinity (code 5); the sign follows in the record.
class RVInfiniteNumber : public NodeOf<RVInfiniteNumber, RVType::PlusInfinity, RVNumeric>
{
public:
    RVInfiniteNumber() : RVInfiniteNumber(1) {}
    explicit RVInfiniteNumber(int sign) : sign_(sign) {}

    bool IsPlus() const { return sign_ > 0; }
    std::int32_t Sign() const { return sign_; }

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    KRReal NumericValue() override;

    // The words of plus or minus infinity in each syntax. In the engine syntax minus
    // infinity is written like a negative number: signed and in parentheses.
    static const Spellings& Words(bool plus);
    const Spellings& Words() const override { return Words(IsPlus()); }
    void Print(Printer& printer) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;

    SymScalar Negated() override;
    bool IsInfinite() override { return true; }
    KnownSign SignHint() override { return sign_ > 0 ? KnownSign::NonNegative : KnownSign::Negative; }

    SymScalar Multiply(const SymScalar& other) override;
    SymScalar Add(const SymScalar& other) override;
    SymScalar Power(const SymScalar& exponent) override;

private:
    std::int32_t sign_;
};

class RVIndeterminate : public NodeOf<RVIndeterminate, RVType::Indeterminate, RVNumeric>
{
public:
    RVIndeterminate() = default;

    KRReal NumericValue() override;

    // One word, the same in every syntax.
    const Spellings& Words() const override;
    void Print(Printer& printer) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;

    SymScalar Negated() override;

    SymScalar Multiply(const SymScalar& other) override;
    SymScalar Add(const SymScalar& other) override;
    SymScalar Power(const SymScalar& exponent) override;
};

// Carries a failure through an expression: a parse error (its code: 5, 13 or 16), an
// empty intersection of two ordered lists (code 0), a node that could not be read back.
class RVError : public NodeOf<RVError, RVType::Error, RValue>
{
public:
    RVError() = default;
    explicit RVError(int code) : code_(code) {}

    std::int32_t Code() const { return code_; }

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;

    // One word, the same in every syntax; an integer or a rational holding an error prints
    // as this leaf.
    static const Spellings& ErrorWords();
    const Spellings& Words() const override { return ErrorWords(); }
    void Print(Printer& printer) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;

private:
    std::int32_t code_ = 0;
};

// A handle on a new pi leaf.
SymScalar MakePi();
// The greatest common divisor of two expressions (integers exactly; other kinds through
// their CancelCommonFactor).
SymScalar gcd(const SymScalar& a, const SymScalar& b);
// abs(cached value) below 1e-8.
bool IsNumericallyZero(const SymScalar& x);
// (-1)^(p/q) depends on p/q modulo 2 only: the exponent with whole turns taken out, as the
// power of -1 keeps it (7/3 -> 1/3, -5/3 -> 1/3, 5/3 stays). False when p or q does not
// fit one limb.
bool ReduceExponentOfMinusOne(const BigRational& exponent, BigRational& reduced);
