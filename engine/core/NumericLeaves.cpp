#include "engine/core/NumericLeaves.h"

#include "engine/core/Builders.h"
#include "engine/core/CachedCast.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/Radicals.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Printer.h"
#include "engine/core/SymScalar.h"
#include "engine/core/WideString.h"

#include <cmath>
#include <stdexcept>

namespace
{
constexpr double kLeafTolerance = 1e-8;
constexpr double kPiValue = 3.141592653589793;
// Exact powers and roots are only computed for exponent parts that fit one 16-bit limb.
constexpr std::uint16_t kLargestLimb = 65535;

const wchar_t* const kErrorText = L"error";

SymScalar NewInteger(const BigInteger& value)
{
    return SymScalar(new RVInteger(value));
}

SymScalar NewIndeterminate()
{
    return SymScalar(new RVIndeterminate());
}

SymScalar NewInfinity(bool plus)
{
    return SymScalar(new RVInfiniteNumber(plus ? 1 : -1));
}

// The number node of an operand of the exact operations; anything else breaks their contract.
RVNumeric* NumericNode(const SymScalar& operand)
{
    // Folding numbers asks this for every pair; the class graph is walked once per class.
    auto* node = CachedCast<RVNumeric>(operand.Node());
    if (!node)
        throw std::invalid_argument("exact arithmetic on an operand that is not a number");
    return node;
}

// An indeterminate leaf, or a real holding an indeterminate value.
bool IsIndeterminateOperand(const SymScalar& operand)
{
    if (RVIndeterminate::From(operand.Node()))
        return true;
    RVReal* real = RVReal::From(operand.Node());
    return real && real->Value().IsIndeterminate();
}

// +1 or -1 for an infinity leaf or a real holding an infinite value, else 0.
int InfiniteSign(const SymScalar& operand)
{
    if (RVInfiniteNumber* infinity = RVInfiniteNumber::From(operand.Node()))
        return infinity->IsPlus() ? 1 : -1;
    if (RVReal* real = RVReal::From(operand.Node()))
    {
        const KRReal& value = real->Value();
        if (value.kind == KRReal::PlusInfinity)
            return 1;
        if (value.kind == KRReal::MinusInfinity)
            return -1;
    }
    return 0;
}

// When either operand stands for an error, the result is that error: true and result set.
// The callers start with a handle without a node, which costs no allocation.
bool ErrorResult(RVNumeric* self, const SymScalar& other, SymScalar& result)
{
    if (self->IsErrorValue())
    {
        result = self->Self();
        return true;
    }
    if (NumericNode(other)->IsErrorValue())
    {
        result = other;
        return true;
    }
    return false;
}

// An exponent too large for exact work, or one the numbers cannot fold, keeps the power
// as a node.
SymScalar UnevaluatedPower(RValue* base, const SymScalar& exponent)
{
    return pow(base->Self(), exponent);
}

// A base raised to an infinite exponent, from where the base lies: below 0 there is no
// limit; 1 stays; above 1 the power grows to infinity for +inf and shrinks to 0 for -inf,
// from 0 up to 1 the other way round (0 to -inf is infinity). These are the limits KRReal
// pow gives, so exact folding and numeric evaluation agree.
SymScalar PowerToInfinity(int baseSign, int baseAgainstOne, const SymScalar& exponent, bool plusExponent)
{
    if (baseSign < 0)
        return NewIndeterminate();
    if (baseSign == 0)
        return plusExponent ? SymScalar(0) : NewInfinity(true);
    if (baseAgainstOne == 0)
        return SymScalar(1);
    bool grows = (baseAgainstOne > 0) == plusExponent;
    if (!grows)
        return SymScalar(0);
    return plusExponent ? exponent : NewInfinity(true);
}

// The verdict as -1, 0 or 1.
int Signed(Order verdict)
{
    return verdict == Order::Equal ? 0 : (verdict == Order::After ? 1 : -1);
}

// The exponent as a limb when its magnitude fits one, with its sign.
bool SmallExponent(const BigInteger& exponent, std::uint16_t& magnitude)
{
    if (exponent.HasError() || exponent.CompareMagnitude(BigInteger(kLargestLimb, false)) == Order::After)
        return false;
    magnitude = exponent.limbs[0];
    return true;
}

const BigInteger& OneInNumericLeaves()
{
    static const BigInteger one(std::int16_t(1));
    return one;
}

} // namespace

// ---------------------------------------------------------------------------------------
// RVNumeric

bool RVNumeric::SplitSign(SymScalar& magnitude)
{
    if (IsKnownNegative())
    {
        magnitude = Negated();
        return true;
    }
    magnitude = Self();
    return false;
}

// ---------------------------------------------------------------------------------------
// RVInteger

RVInteger::RVInteger() = default;

// Small values come from one limb; the rest (32767 included) from the 32-bit constructor.
RVInteger::RVInteger(int n)
    : value_(n >= -32767 && n <= 32766
                 ? BigInteger(static_cast<std::uint16_t>(n < 0 ? -n : n), n < 0)
                 : BigInteger(static_cast<std::int32_t>(n)))
{
}

RVInteger::RVInteger(const BigInteger& value) : value_(value)
{
}

bool RVInteger::IsErrorValue() const
{
    return value_.HasError();
}

bool RVInteger::IsNumber()
{
    return !IsErrorValue();
}

void RVInteger::Write(KRWriteFile& file)
{
    RValue::Write(file);
    value_.Write(file);
}

void RVInteger::Read(KRReadFile& file)
{
    RValue::Read(file);
    value_.Read(file);
}

KRReal RVInteger::NumericValue()
{
    return value_.ToKRReal();
}

void RVInteger::Print(Printer& printer)
{
    if (IsErrorValue())
        printer.Constant(RVError::ErrorWords());
    else
        printer.Integer(*this);
}

KRMUIObject RVInteger::ToMUI(const ExpressionOutputOptions&)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a number (no layout factory registered)");
    return factory.MakeString(IsErrorValue() ? std::wstring(kErrorText) : value_.ToString());
}

std::wstring RVInteger::AsMathMLContent(const MathMLOptions*)
{
    if (IsErrorValue())
        return std::wstring();
    return L"<cn type = 'integer'>" + value_.ToString() + L"</cn>";
}

SymScalar RVInteger::Negated()
{
    BigInteger negated(value_);
    if (!negated.IsZero())
        negated.flags ^= kBigIntegerSignBit;
    return NewInteger(negated);
}

bool RVInteger::IsZero()
{
    return !IsErrorValue() && value_.IsZero();
}

bool RVInteger::IsOne()
{
    return !IsErrorValue() && value_.Compare(std::int16_t(1)) == Order::Equal;
}

bool RVInteger::IsMinusOne()
{
    return !IsErrorValue() && value_.Compare(std::int16_t(-1)) == Order::Equal;
}

KnownSign RVInteger::SignHint()
{
    if (IsErrorValue())
        return RValue::SignHint();
    return value_.IsNegative() ? KnownSign::Negative : KnownSign::NonNegative;
}

short RVInteger::LeadingSign()
{
    return value_.IsNegative() ? -1 : 1;
}

bool RVInteger::FitsInSmallInteger()
{
    return !IsErrorValue() && value_.FitsInSmallInteger();
}

Order RVInteger::CanonicalCompare(RValue* other)
{
    RVInteger* integer = From(other);
    if (!integer)
        return RValue::CanonicalCompare(other);
    return value_.Compare(integer->value_);
}

SymScalar RVInteger::CancelCommonFactor(SymScalar& other, SymScalar& common, int flag)
{
    RVInteger* integer = From(other.Node());
    if (!integer)
        return RValue::CancelCommonFactor(other, common, flag);
    // `other` may hold the only reference to this node: keep it alive while it is replaced.
    SymScalar self = Self();
    const BigInteger theirs = integer->value_;
    const BigInteger divisor = gcd(value_, theirs);
    if (divisor.IsZero())
    {
        // Both are zero: there is nothing to cancel.
        common = SymScalar(1);
        return self;
    }
    SymScalar mine = NewInteger(value_ / divisor);
    other = NewInteger(theirs / divisor);
    common = NewInteger(divisor);
    return mine;
}

void RVInteger::IntegerContent(BigInteger& out)
{
    out = value_;
}

void RVInteger::ScaleIntegers(IntegerFunctor& functor)
{
    BigInteger scaled(value_);
    if (functor.Apply(scaled))
    {
        value_ = std::move(scaled);
        SetCachedValue(NumericValue());
    }
}

SymScalar RVInteger::Multiply(const SymScalar& other)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, other, result))
        return result;
    if (RVInteger* integer = From(other.Node()))
        return NewInteger(value_ * integer->value_);
    return NumericNode(other)->Multiply(Self());
}

SymScalar RVInteger::Add(const SymScalar& other)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, other, result))
        return result;
    if (RVInteger* integer = From(other.Node()))
        return NewInteger(value_ + integer->value_);
    return NumericNode(other)->Add(Self());
}

SymScalar RVInteger::Power(const SymScalar& exponent)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, exponent, result))
        return result;
    if (IsIndeterminateOperand(exponent))
        return NewIndeterminate();
    if (int sign = InfiniteSign(exponent); sign != 0)
    {
        int baseSign = value_.IsZero() ? 0 : (value_.IsNegative() ? -1 : 1);
        return PowerToInfinity(baseSign, Signed(value_.Compare(OneInNumericLeaves())), exponent, sign > 0);
    }
    if (RVInteger* integer = From(exponent.Node()))
        return IntegerPower(integer->value_, exponent);
    if (RVRational* rational = RVRational::From(exponent.Node()))
        return RationalPower(rational->Value(), exponent);
    return UnevaluatedPower(this, exponent);
}

SymScalar RVInteger::IntegerPower(const BigInteger& exponent, const SymScalar& e)
{
    // 0^0 is 1, as the numeric power gives it.
    if (exponent.IsZero())
        return SymScalar(1);
    if (value_.IsZero() || IsOne())
        return Self();
    std::uint16_t magnitude = 0;
    if (!SmallExponent(exponent, magnitude))
        return UnevaluatedPower(this, e);
    BigInteger q = value_.Pow(magnitude);
    if (q.HasError())
        return UnevaluatedPower(this, e);
    if (!exponent.IsNegative())
        return NewInteger(q);
    if (q.Compare(std::int16_t(1)) == Order::Equal || q.Compare(std::int16_t(-1)) == Order::Equal)
        return NewInteger(q);
    return RVRational::Make(BigRational(OneInNumericLeaves(), q));
}

// n^(p/q) = n^l * |n|^(r/q) with 0 < r < q: the whole part l as a number, the root r/q
// distributed over the prime factors of |n|, and the sign of a negative n as (-1)^(p/q).
SymScalar RVInteger::RationalPower(const BigRational& exponent, const SymScalar& e)
{
    if (value_.IsZero())
        return SymScalar(0);
    std::uint16_t p = 0;
    std::uint16_t q = 0;
    bool small = SmallExponent(exponent.numerator, p) && SmallExponent(exponent.denominator, q) && q != 0;
    if (IsMinusOne())
    {
        BigRational reduced;
        if (!ReduceExponentOfMinusOne(exponent, reduced))
            return UnevaluatedPower(this, e);
        return UnevaluatedPower(this, RVRational::Make(reduced));
    }
    if (!small)
        return UnevaluatedPower(this, e);

    const bool negativeExponent = exponent.numerator.IsNegative();
    std::uint16_t fraction = p;
    std::uint16_t whole = 0;
    if (q < fraction)
    {
        whole = std::uint16_t(fraction / q);
        fraction = std::uint16_t(fraction % q);
    }
    if (negativeExponent)
    {
        fraction = std::uint16_t(q - fraction);
        ++whole;
    }
    BigInteger magnitude = value_.IsNegative() ? BigInteger(std::int16_t(0)) - value_ : value_;
    SymScalar result = RequiredRadicalMaker().RadicalPower(magnitude, BigInteger(fraction, false), q);
    if (whole != 0)
    {
        BigInteger power = magnitude.Pow(whole);
        if (power.HasError())
            return UnevaluatedPower(this, e);
        result *= negativeExponent ? RVRational::Make(BigRational(OneInNumericLeaves(), power)) : NewInteger(power);
        // Canonical, numbers folded: 8^(-1/3) is 4 * 1/8, that is 1/2.
        if (result.Node() && result.Node()->TypeCode() == RVType::Product)
            result = result.Node()->EvaluateNode();
    }
    if (!value_.IsNegative())
        return result;
    result *= pow(SymScalar(-1), e);
    return result.Node() ? result.Node()->EvaluateNode() : result;
}

// ---------------------------------------------------------------------------------------
// RVRational

RVRational::RVRational() = default;

RVRational::RVRational(int numerator, int denominator) : value_(numerator, denominator)
{
}

RVRational::RVRational(const BigInteger& numerator, const BigInteger& denominator)
    : value_(numerator, denominator)
{
}

RVRational::RVRational(const BigRational& value) : value_(value)
{
}

SymScalar RVRational::Make(const BigRational& value)
{
    if (!value.numerator.HasError() && !value.denominator.HasError() &&
        value.denominator.Compare(std::int16_t(1)) == Order::Equal)
        return NewInteger(value.numerator);
    return SymScalar(new RVRational(value));
}

// A zero denominator (only from damaged data) is no number either.
bool RVRational::IsErrorValue() const
{
    return value_.numerator.HasError() || value_.denominator.HasError() || value_.denominator.IsZero();
}

bool RVRational::IsNumber()
{
    return !IsErrorValue();
}

SymScalar RVRational::Floor() const
{
    BigInteger remainder;
    BigInteger q = value_.numerator.DivMod(value_.denominator, remainder);
    if (!remainder.IsZero() && value_.numerator.IsNegative() != value_.denominator.IsNegative())
        q -= OneInNumericLeaves();
    return NewInteger(q);
}

SymScalar RVRational::Ceil() const
{
    BigInteger remainder;
    BigInteger q = value_.numerator.DivMod(value_.denominator, remainder);
    if (!remainder.IsZero() && value_.numerator.IsNegative() == value_.denominator.IsNegative())
        q += OneInNumericLeaves();
    return NewInteger(q);
}

bool RVRational::AsSmallFraction(short& numerator, short& denominator) const
{
    if (IsErrorValue() || !value_.numerator.FitsInSmallInteger() || !value_.denominator.FitsInSmallInteger())
        return false;
    numerator = value_.numerator.LowLimbValue();
    denominator = value_.denominator.LowLimbValue();
    return true;
}

void RVRational::Write(KRWriteFile& file)
{
    RValue::Write(file);
    value_.Write(file);
}

void RVRational::Read(KRReadFile& file)
{
    RValue::Read(file);
    value_.Read(file);
}

KRReal RVRational::NumericValue()
{
    return value_.numerator.ToKRReal() * value_.denominator.ToKRReal().Reciprocal();
}

void RVRational::Print(Printer& printer)
{
    if (IsErrorValue())
        printer.Constant(RVError::ErrorWords());
    else
        printer.Rational(*this);
}

KRMUIObject RVRational::ToMUI(const ExpressionOutputOptions&)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a number (no layout factory registered)");
    if (IsErrorValue())
        return factory.MakeString(kErrorText);
    // The sign belongs to the numerator.
    return factory.MakeDivide(factory.MakeString(value_.numerator.ToString()),
                              factory.MakeString(value_.denominator.ToString()));
}

std::wstring RVRational::AsMathMLContent(const MathMLOptions*)
{
    if (IsErrorValue())
        return std::wstring();
    return L"<cn type = 'rational'>" + value_.numerator.ToString() + L"<sep/>" + value_.denominator.ToString() +
           L"</cn>";
}

SymScalar RVRational::Negated()
{
    BigRational negated(value_);
    if (!negated.numerator.IsZero())
        negated.numerator.flags ^= kBigIntegerSignBit;
    return SymScalar(new RVRational(negated));
}

bool RVRational::IsOneHalf()
{
    return !IsErrorValue() && value_.numerator.Compare(std::int16_t(1)) == Order::Equal &&
           value_.denominator.Compare(std::int16_t(2)) == Order::Equal;
}

bool RVRational::IsMinusOneHalf()
{
    return !IsErrorValue() && value_.numerator.Compare(std::int16_t(-1)) == Order::Equal &&
           value_.denominator.Compare(std::int16_t(2)) == Order::Equal;
}

KnownSign RVRational::SignHint()
{
    if (IsErrorValue())
        return RValue::SignHint();
    return value_.numerator.IsNegative() ? KnownSign::Negative : KnownSign::NonNegative;
}

short RVRational::LeadingSign()
{
    return value_.numerator.IsNegative() ? -1 : 1;
}

Order RVRational::CanonicalCompare(RValue* other)
{
    RVRational* rational = From(other);
    if (!rational)
        return RValue::CanonicalCompare(other);
    return value_.Compare(rational->value_);
}

void RVRational::SplitFraction(SymScalar& numerator, SymScalar& denominator, bool)
{
    // The outputs may hold this node: read everything before they are replaced.
    BigInteger n = value_.numerator;
    BigInteger d = value_.denominator;
    numerator = NewInteger(n);
    denominator = NewInteger(d);
}

void RVRational::DenominatorLcm(BigInteger& out)
{
    out = value_.denominator;
}

SymScalar RVRational::Multiply(const SymScalar& other)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, other, result))
        return result;
    if (RVInfiniteNumber::From(other.Node()))
        return value_.numerator.IsNegative() ? other.Node()->Negated() : other;
    if (RVInteger* integer = RVInteger::From(other.Node()))
        return Make(BigRational(integer->Value(), OneInNumericLeaves()) * value_);
    if (RVRational* rational = RVRational::From(other.Node()))
        return Make(value_ * rational->value_);
    return NumericNode(other)->Multiply(Self());
}

SymScalar RVRational::Add(const SymScalar& other)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, other, result))
        return result;
    if (RVInteger* integer = RVInteger::From(other.Node()))
    {
        BigRational sum(value_);
        sum.AddInteger(integer->Value());
        sum.Normalise();
        return Make(sum);
    }
    if (RVRational* rational = RVRational::From(other.Node()))
    {
        // The integer short cuts of the sum keep a fraction as it was; one read from
        // outside need not be reduced.
        BigRational sum = value_ + rational->value_;
        sum.Normalise();
        return Make(sum);
    }
    return NumericNode(other)->Add(Self());
}

SymScalar RVRational::Power(const SymScalar& exponent)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, exponent, result))
        return result;
    if (IsIndeterminateOperand(exponent))
        return NewIndeterminate();
    if (int sign = InfiniteSign(exponent); sign != 0)
    {
        int baseSign = value_.numerator.IsZero() ? 0 : (value_.numerator.IsNegative() ? -1 : 1);
        return PowerToInfinity(baseSign, Signed(value_.Compare(BigRational(1, 1))), exponent, sign > 0);
    }
    if (RVInteger* integer = RVInteger::From(exponent.Node()))
    {
        const BigInteger& e = integer->Value();
        // x^0 is 1 for every base, as for integers.
        if (e.IsZero())
            return SymScalar(1);
        std::uint16_t magnitude = 0;
        if (!SmallExponent(e, magnitude))
            return UnevaluatedPower(this, exponent);
        BigInteger n = value_.numerator.Pow(magnitude);
        BigInteger d = value_.denominator.Pow(magnitude);
        if (n.HasError() || d.HasError())
            return UnevaluatedPower(this, exponent);
        return Make(e.IsNegative() ? BigRational(d, n) : BigRational(n, d));
    }
    if (RVRational::From(exponent.Node()))
    {
        // Both parts fold as integer powers: (n/d)^e = n^e / d^e.
        SymScalar quotient = pow(NewInteger(value_.numerator), exponent) / pow(NewInteger(value_.denominator), exponent);
        return quotient.Node() ? quotient.Node()->Evaluate() : quotient;
    }
    return UnevaluatedPower(this, exponent);
}

// ---------------------------------------------------------------------------------------
// RVReal

RVReal::RVReal() = default;

RVReal::RVReal(const KRReal& value) : value_(value)
{
}

void RVReal::Write(KRWriteFile& file)
{
    RValue::Write(file);
    file.WriteInt32(value_.kind);
    file.WriteDouble(value_.value);
}

void RVReal::Read(KRReadFile& file)
{
    RValue::Read(file);
    std::int32_t kind = file.ReadInt32();
    double value = file.ReadDouble();
    if (kind < KRReal::Finite || kind > KRReal::Indeterminate)
    {
        file.Fail(L"The object data contain a real number of an unknown kind.");
        return;
    }
    value_.kind = kind;
    value_.value = value;
}

KRReal RVReal::NumericValue()
{
    return value_;
}

void RVReal::Print(Printer& printer)
{
    printer.Real(*this);
}

KRMUIObject RVReal::ToMUI(const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a number (no layout factory registered)");
    return factory.MakeString(value_.AsString(options.numberFormat));
}

std::wstring RVReal::AsMathMLContent(const MathMLOptions* options)
{
    // A value that is no number is written with the constants the reader knows.
    if (value_.kind == KRReal::Indeterminate)
        return XmlEmptyElement(L"notanumber");
    if (value_.kind == KRReal::PlusInfinity)
        return XmlEmptyElement(L"infinity");
    if (value_.kind == KRReal::MinusInfinity)
        return MathMLApply(XmlEmptyElement(L"minus") + XmlEmptyElement(L"infinity"));
    int format = options ? options->numberFormat : kNumberFormatDefault;
    return L"<cn type = 'real'>" + value_.AsString(format) + L"</cn>";
}

SymScalar RVReal::Negated()
{
    return SymScalar(new RVReal(-value_));
}

bool RVReal::IsZero()
{
    return value_.kind == KRReal::Finite && std::fabs(value_.value) < kLeafTolerance;
}

bool RVReal::IsOne()
{
    return value_.kind == KRReal::Finite && std::fabs(value_.value - 1.0) < kLeafTolerance;
}

KnownSign RVReal::SignHint()
{
    // An indeterminate value has no sign to tell.
    if (value_.IsIndeterminate())
        return RValue::SignHint();
    return value_.IsNegative() ? KnownSign::Negative : KnownSign::NonNegative;
}

Order RVReal::CanonicalCompare(RValue* other)
{
    RVReal* real = From(other);
    if (!real)
        return RValue::CanonicalCompare(other);
    const KRReal& theirs = real->value_;
    if (value_ == theirs)
        return Order::Equal;
    return theirs > value_ ? Order::Before : Order::After;
}

SymScalar RVReal::Multiply(const SymScalar& other)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, other, result))
        return result;
    return SymScalar(new RVReal(other.Node()->NumericValue() * value_));
}

SymScalar RVReal::Add(const SymScalar& other)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, other, result))
        return result;
    return SymScalar(new RVReal(other.Node()->NumericValue() + value_));
}

SymScalar RVReal::Power(const SymScalar& exponent)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, exponent, result))
        return result;
    return SymScalar(new RVReal(pow(value_, exponent.Node()->NumericValue())));
}

// ---------------------------------------------------------------------------------------
// RVPi

KRReal RVPi::NumericValue()
{
    return KRReal(kPiValue);
}

const Spellings& RVPi::Words() const
{
    static const Spellings words{.engine = L"\u03C0",
                                 .mathematica = L"Pi",
                                 .java = L"Math.PI",
                                 .c = L"3.1415926535897932",
                                 .csharp = L"Math.PI",
                                 .maple = L"Pi",
                                 .mupad = L"PI",
                                 .derive = L"PI",
                                 .maxima = L"%pi",
                                 .nspire = L"pi"};
    return words;
}

void RVPi::Print(Printer& printer)
{
    printer.Pi(Words());
}

// A character reference, not the HTML entity "&pi;": the markup must be well-formed XML for
// any reader, and no DTD declares the HTML names. Every XML parser hands over the character.
std::wstring RVPi::AsMathMLContent(const MathMLOptions*)
{
    return L"<cn type = 'constant'>&#x3C0;</cn>";
}

bool RVPi::AsMultipleOfPi(short& numerator, short& denominator)
{
    numerator = 1;
    denominator = 1;
    return true;
}

// ---------------------------------------------------------------------------------------
// RVInfiniteNumber

void RVInfiniteNumber::Write(KRWriteFile& file)
{
    RValue::Write(file);
    file.WriteInt32(sign_);
}

void RVInfiniteNumber::Read(KRReadFile& file)
{
    RValue::Read(file);
    sign_ = file.ReadInt32();
}

KRReal RVInfiniteNumber::NumericValue()
{
    return KRReal().SetKind(IsPlus() ? KRReal::PlusInfinity : KRReal::MinusInfinity);
}

const Spellings& RVInfiniteNumber::Words(bool plus)
{
    // Java has no infinity sign; its constants are what a Java compiler reads back.
    static const Spellings plusWords{.engine = L"\u221E",
                                     .java = L"Double.POSITIVE_INFINITY",
                                     .c = L"1e99",
                                     .mupad = L"infinity",
                                     .derive = L"inf",
                                     .nspire = L"infinity"};
    // Every syntax keeps the sign, in the words its system reads back as minus infinity.
    static const Spellings minusWords{.engine = L"(-\u221E)",
                                      .mathematica = L"-Infinity",
                                      .java = L"Double.NEGATIVE_INFINITY",
                                      .c = L"-1e99",
                                      .maple = L"-infinity",
                                      .mupad = L"-infinity",
                                      .derive = L"-inf",
                                      .nspire = L"-infinity"};
    return plus ? plusWords : minusWords;
}

void RVInfiniteNumber::Print(Printer& printer)
{
    if (auto* code = dynamic_cast<CodePrinter*>(&printer))
        if (std::wstring text = code->Generator().NonFiniteText(NumericValue()); !text.empty())
        {
            printer.Append(std::move(text));
            return;
        }
    printer.Constant(Words());
}

std::wstring RVInfiniteNumber::AsMathMLContent(const MathMLOptions*)
{
    // A character reference, as for pi.
    const std::wstring infinity = L"<cn type = 'constant'>&#x221E;</cn>";
    return IsPlus() ? infinity : MathMLApply(XmlEmptyElement(L"minus") + infinity);
}

SymScalar RVInfiniteNumber::Negated()
{
    return NewInfinity(!IsPlus());
}

SymScalar RVInfiniteNumber::Multiply(const SymScalar& other)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, other, result))
        return result;
    // Zero times infinity, and anything times an unknown value, has no value.
    if (IsIndeterminateOperand(other) || other.Node()->IsZero())
        return NewIndeterminate();
    return NewInfinity(other.Node()->SignHint() == SignHint());
}

SymScalar RVInfiniteNumber::Add(const SymScalar& other)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, other, result))
        return result;
    if (IsIndeterminateOperand(other))
        return NewIndeterminate();
    int theirs = InfiniteSign(other);
    if (theirs != 0 && (theirs > 0) != IsPlus())
        return NewIndeterminate();
    return Self();
}

SymScalar RVInfiniteNumber::Power(const SymScalar& exponent)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, exponent, result))
        return result;
    RValue* e = exponent.Node();
    if (IsIndeterminateOperand(exponent))
        return NewIndeterminate();
    // Infinity to an infinite exponent: its limit, infinity or 0; a negative base has none.
    if (int sign = InfiniteSign(exponent); sign != 0)
    {
        if (!IsKnownNonNegative())
            return NewIndeterminate();
        return sign > 0 ? exponent : SymScalar(0);
    }
    if (e->IsKnownNegative())
        return SymScalar(0);
    if (e->IsZero())
        return SymScalar(1);
    if (IsPlus())
        return Self();
    RVInteger* integer = RVInteger::From(e);
    if (integer && integer->FitsInSmallInteger())
    {
        bool odd = (integer->Value().LowLimbValue() & 1) != 0;
        return NewInfinity(!odd);
    }
    return NewIndeterminate();
}

// ---------------------------------------------------------------------------------------
// RVIndeterminate

KRReal RVIndeterminate::NumericValue()
{
    return KRReal().SetKind(KRReal::Indeterminate);
}

const Spellings& RVIndeterminate::Words() const
{
    static const Spellings words{.engine = L"indeterminate"};
    return words;
}

void RVIndeterminate::Print(Printer& printer)
{
    printer.Constant(Words());
}

std::wstring RVIndeterminate::AsMathMLContent(const MathMLOptions*)
{
    return std::wstring();
}

SymScalar RVIndeterminate::Negated()
{
    return Self();
}

SymScalar RVIndeterminate::Multiply(const SymScalar& other)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, other, result))
        return result;
    return Self();
}

SymScalar RVIndeterminate::Add(const SymScalar& other)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, other, result))
        return result;
    return Self();
}

SymScalar RVIndeterminate::Power(const SymScalar& exponent)
{
    SymScalar result(static_cast<RValue*>(nullptr));
    if (ErrorResult(this, exponent, result))
        return result;
    return Self();
}

// ---------------------------------------------------------------------------------------
// RVError

void RVError::Write(KRWriteFile& file)
{
    RValue::Write(file);
    file.WriteInt32(code_);
}

void RVError::Read(KRReadFile& file)
{
    RValue::Read(file);
    code_ = file.ReadInt32();
}

const Spellings& RVError::ErrorWords()
{
    static const Spellings words{.engine = kErrorText};
    return words;
}

void RVError::Print(Printer& printer)
{
    printer.Constant(Words());
}

std::wstring RVError::AsMathMLContent(const MathMLOptions*)
{
    return std::wstring();
}

// ---------------------------------------------------------------------------------------
// Free functions

SymScalar MakePi()
{
    return SymScalar(new RVPi());
}

SymScalar gcd(const SymScalar& a, const SymScalar& b)
{
    if (!a.Node() || !b.Node() || a.IsOne() || b.IsOne())
        return SymScalar(1);
    SymScalar mine = a;
    SymScalar theirs = b;
    mine.MakeUnique();
    theirs.MakeUnique();
    SymScalar common(1);
    mine.Node()->CancelCommonFactor(theirs, common, 1);
    if (!common.Node())
        return common;
    return common.Node()->Evaluate();
}

bool IsNumericallyZero(const SymScalar& x)
{
    const KRReal& value = x.CachedValue();
    return value.kind == KRReal::Finite && std::fabs(value.value) < kLeafTolerance;
}

bool ReduceExponentOfMinusOne(const BigRational& exponent, BigRational& reduced)
{
    std::uint16_t p = 0;
    std::uint16_t q = 0;
    if (!SmallExponent(exponent.numerator, p) || !SmallExponent(exponent.denominator, q) || q == 0)
        return false;
    std::int32_t f = p;
    std::int32_t h = 0;
    if (q < f)
    {
        h = f / q;
        f = f % q;
    }
    std::int32_t numerator = exponent.numerator.IsNegative() ? -f : f;
    if (h % 2 == 1)
        numerator += q;
    reduced = BigRational(numerator, std::int32_t(q));
    return true;
}
