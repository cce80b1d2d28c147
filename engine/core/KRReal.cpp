#include "engine/core/KRReal.h"

#include "engine/core/CLocale.h"
#include "engine/core/WideString.h"
#include "engine/core/InverseHyperbolic.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

constexpr double kPiInKRReal = 3.141592653589793;
constexpr double kHalfPiInKRReal = 1.5707963267948966;
constexpr double kTwoPiInKRReal = 6.283185307179586;
constexpr double kZeroBandInKRReal = 1e-12;
constexpr double kBelowOne = 0.999999999999;
constexpr double kAboveOne = 1.000000000001;
constexpr double kAngleTolerance = 1e-8;

// Up to this magnitude the angle functions subtract whole turns one at a time (at most a
// couple of thousand steps), which fixes the rounding of every ordinary angle; beyond it a
// single exact remainder step takes over, since a turn is lost in the rounding of huge values.
constexpr double kStepwiseReductionLimit = 1.0e4;

bool IsTiny(const KRReal& x)
{
    return x.kind == KRReal::Finite && std::fabs(x.value) < kZeroBandInKRReal;
}

KRReal Infinity(bool negative)
{
    return KRReal().SetKind(negative ? KRReal::MinusInfinity : KRReal::PlusInfinity);
}

KRReal IndeterminateValueInKRReal()
{
    return KRReal().SetKind(KRReal::Indeterminate);
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The low byte of each UTF-16 unit the text would have; a character beyond the basic plane
// contributes both of its surrogates.
std::string NarrowToLowBytes(const std::wstring& text)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t character : text) {
        const std::uint32_t code = static_cast<std::uint32_t>(character);
        if (code > 0xFFFF && code <= 0x10FFFF) {
            const std::uint32_t offset = code - 0x10000;
            narrow.push_back(static_cast<char>((0xD800 + (offset >> 10)) & 0xFF));
            narrow.push_back(static_cast<char>((0xDC00 + (offset & 0x3FF)) & 0xFF));
        } else {
            narrow.push_back(static_cast<char>(code & 0xFF));
        }
    }
    return narrow;
}

// The leading ASCII decimal number: optional white space and sign, digits with an optional
// fraction and exponent. No "inf", "nan" or hexadecimal forms; 0.0 when there is no number.
double ParseLeadingDecimal(const std::string& text)
{
    const char* first = text.data();
    const char* const last = first + text.size();
    while (first != last && IsCSpace(*first))
        ++first;
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    const bool startsNumber = first != last &&
        (IsAsciiDigit(*first) || (*first == '.' && last - first > 1 && IsAsciiDigit(first[1])));
    if (!startsNumber)
        return 0.0;

    double parsed = 0.0;
    const std::from_chars_result result = std::from_chars(first, last, parsed, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow or underflow: the matched text is plain decimal, so the C library in the
        // "C" locale gives the usual infinity or (sub)normal result for it.
        const std::string matched(first, result.ptr);
        parsed = strtod_l(matched.c_str(), nullptr, ClassicCLocale());
    } else if (result.ec != std::errc()) {
        return 0.0;
    }
    return negative ? -parsed : parsed;
}

} // namespace

KRReal::KRReal(const std::wstring& text) : kind(Finite), value(ParseLeadingDecimal(NarrowToLowBytes(text)))
{
}

KRReal& KRReal::SetKind(int k)
{
    kind = k;
    value = k == PlusInfinity ? 1.0 : (k == MinusInfinity ? -1.0 : 0.0);
    return *this;
}

std::wstring KRReal::AsString(int flags) const
{
    switch (kind) {
    case Finite: {
        if (IsTiny(*this))
            return L"0.0";
        std::wstring text;
        FormatWString(text, (flags & 32) != 0 ? L"%1.*f" : L"%1.*g", flags & 31, value);
        return text;
    }
    case PlusInfinity:
        return L"infinity";
    case MinusInfinity:
        return L"-infinity";
    case Indeterminate:
        return L"indeterminate";
    default:
        return std::wstring();
    }
}

KRReal KRReal::operator-() const
{
    switch (kind) {
    case Finite:
        return KRReal(0.0 - value);
    case PlusInfinity:
        return Infinity(true);
    case MinusInfinity:
        return Infinity(false);
    default:
        return *this;
    }
}

KRReal KRReal::Reciprocal() const
{
    switch (kind) {
    case Finite:
        if (IsTiny(*this))
            return Infinity(value < 0.0);
        return KRReal(1.0 / value);
    case PlusInfinity:
    case MinusInfinity:
        return KRReal(0.0);
    default:
        return *this;
    }
}

bool KRReal::operator+=(const KRReal& other)
{
    *this = *this + other;
    return true;
}

bool KRReal::operator-=(const KRReal& other)
{
    *this = *this - other;
    return true;
}

KRReal operator+(KRReal a, KRReal b)
{
    if (a.kind == KRReal::Indeterminate || b.kind == KRReal::Indeterminate)
        return IndeterminateValueInKRReal();
    if (a.kind == KRReal::Finite)
        return b.kind == KRReal::Finite ? KRReal(a.value + b.value) : b;
    if (b.kind == KRReal::Finite || b.kind == a.kind)
        return a;
    return IndeterminateValueInKRReal(); // opposite infinities
}

KRReal operator-(KRReal a, KRReal b)
{
    if (a.kind == KRReal::Finite && b.kind == KRReal::Finite)
        return KRReal(a.value - b.value);
    return a + (-b); // the infinity rows are those of the sum with b negated
}

KRReal operator*(KRReal a, KRReal b)
{
    if (a.kind == KRReal::Indeterminate || b.kind == KRReal::Indeterminate)
        return IndeterminateValueInKRReal();
    if (a.kind == KRReal::Finite && b.kind == KRReal::Finite)
        return KRReal(a.value * b.value);
    // At least one infinity. The tiny test comes first: infinity times almost zero has no value.
    if (IsTiny(a) || IsTiny(b))
        return IndeterminateValueInKRReal();
    return Infinity(a.IsNegative() != b.IsNegative());
}

bool operator==(KRReal a, KRReal b)
{
    return a.kind == b.kind && a.value == b.value;
}

bool operator!=(KRReal a, KRReal b)
{
    return !(a == b);
}

bool operator>(KRReal a, KRReal b)
{
    return a.value > b.value;
}

bool operator>=(KRReal a, KRReal b)
{
    return a.value >= b.value;
}

namespace {

bool LessThan(const KRReal& a, const KRReal& b, bool orEqual)
{
    if (a.kind == KRReal::Indeterminate || b.kind == KRReal::Indeterminate)
        return false;
    switch (a.kind) {
    case KRReal::Finite:
        if (b.kind == KRReal::Finite)
            return orEqual ? a.value <= b.value : a.value < b.value;
        return b.kind == KRReal::PlusInfinity;
    case KRReal::PlusInfinity:
        return orEqual && b.kind == KRReal::PlusInfinity;
    case KRReal::MinusInfinity:
        return b.kind != KRReal::MinusInfinity || orEqual;
    default:
        return false;
    }
}

} // namespace

bool operator<(KRReal a, KRReal b)
{
    return LessThan(a, b, false);
}

bool operator<=(KRReal a, KRReal b)
{
    return LessThan(a, b, true);
}

KRReal fabs(KRReal x)
{
    if (x.kind == KRReal::Finite)
        return x.value < 0.0 ? KRReal(-x.value) : x;
    if (x.kind == KRReal::MinusInfinity)
        return Infinity(false);
    return x;
}

KRReal log(KRReal x)
{
    // There is no real logarithm of minus infinity, as there is none of a negative number.
    if (x.kind == KRReal::MinusInfinity)
        return IndeterminateValueInKRReal();
    if (x.kind != KRReal::Finite)
        return x;
    if (IsTiny(x))
        return Infinity(true);
    if (x.value < 0.0)
        return IndeterminateValueInKRReal();
    return KRReal(std::log(x.value));
}

KRReal exp(KRReal x)
{
    // The limit at minus infinity is 0, not minus infinity.
    if (x.kind == KRReal::MinusInfinity)
        return KRReal(0.0);
    return x.kind == KRReal::Finite ? KRReal(std::exp(x.value)) : x;
}

KRReal sinh(KRReal x)
{
    return x.kind == KRReal::Finite ? KRReal(std::sinh(x.value)) : x;
}

KRReal cosh(KRReal x)
{
    // cosh is even: both infinities go to plus infinity.
    if (x.IsInfinite())
        return Infinity(false);
    return x.kind == KRReal::Finite ? KRReal(std::cosh(x.value)) : x;
}

KRReal sin(KRReal x)
{
    if (x.kind == KRReal::Finite)
        return KRReal(std::sin(x.value));
    return x.IsInfinite() ? IndeterminateValueInKRReal() : x;
}

KRReal cos(KRReal x)
{
    if (x.kind == KRReal::Finite)
        return KRReal(std::cos(x.value));
    return x.IsInfinite() ? IndeterminateValueInKRReal() : x;
}

KRReal tan(KRReal x)
{
    if (x.kind != KRReal::Finite)
        return x.IsInfinite() ? IndeterminateValueInKRReal() : x;
    // A pole is recognised at or just above an odd multiple of pi/2 (n comes from floor).
    const double n = std::floor(x.value / kHalfPiInKRReal);
    if (std::fmod(n, 2.0) != 0.0 && std::fabs(x.value - n * kHalfPiInKRReal) < kZeroBandInKRReal)
        return Infinity(false);
    return KRReal(std::tan(x.value));
}

namespace {

// Arguments just outside [-1, 1] by rounding get the end value; further out there is none.
KRReal InverseCircular(const KRReal& x, bool cosine)
{
    if (x.kind != KRReal::Finite)
        return x.IsInfinite() ? IndeterminateValueInKRReal() : x;
    const double v = x.value;
    if (v > kBelowOne) {
        if (v < kAboveOne)
            return KRReal(cosine ? 0.0 : kHalfPiInKRReal);
        return IndeterminateValueInKRReal();
    }
    if (v < -kBelowOne) {
        if (v > -kAboveOne)
            return KRReal(cosine ? kPiInKRReal : 0.0 - kHalfPiInKRReal);
        return IndeterminateValueInKRReal();
    }
    return KRReal(cosine ? std::acos(v) : std::asin(v));
}

} // namespace

KRReal asin(KRReal x)
{
    return InverseCircular(x, false);
}

KRReal acos(KRReal x)
{
    return InverseCircular(x, true);
}

KRReal atan(KRReal x)
{
    if (x.kind == KRReal::Finite)
        return KRReal(std::atan(x.value));
    // Either infinity gives pi/2: numeric callers rely on this exact result.
    return x.IsInfinite() ? KRReal(kHalfPiInKRReal) : x;
}

KRReal tanh(KRReal x)
{
    if (x.kind == KRReal::Finite)
        return KRReal(std::tanh(x.value));
    // Either infinity gives 1.0: numeric callers rely on this exact result.
    return x.IsInfinite() ? KRReal(1.0) : x;
}

KRReal asinh(KRReal x)
{
    return x.kind == KRReal::Finite ? KRReal(InverseHyperbolicSine(x.value)) : x;
}

KRReal acosh(KRReal x)
{
    // Defined from 1 upwards only.
    if (x.kind == KRReal::MinusInfinity)
        return IndeterminateValueInKRReal();
    return x.kind == KRReal::Finite ? KRReal(InverseHyperbolicCosine(x.value)) : x;
}

KRReal atanh(KRReal x)
{
    // Defined inside (-1, 1) only.
    if (x.IsInfinite())
        return IndeterminateValueInKRReal();
    return x.kind == KRReal::Finite ? KRReal(InverseHyperbolicTangent(x.value)) : x;
}

KRReal sqrt(KRReal x)
{
    if (x.kind == KRReal::MinusInfinity)
        return IndeterminateValueInKRReal();
    if (x.kind != KRReal::Finite)
        return x;
    if (IsTiny(x))
        return KRReal(0.0);
    if (x.value < 0.0)
        return IndeterminateValueInKRReal();
    return KRReal(std::sqrt(x.value));
}

KRReal floor(KRReal x)
{
    return x.kind == KRReal::Finite ? KRReal(std::floor(x.value)) : x;
}

KRReal ceil(KRReal x)
{
    return x.kind == KRReal::Finite ? KRReal(std::ceil(x.value)) : x;
}

namespace
{
double AsDouble(const KRReal& x)
{
    if (x.kind == KRReal::PlusInfinity)
        return std::numeric_limits<double>::infinity();
    if (x.kind == KRReal::MinusInfinity)
        return -std::numeric_limits<double>::infinity();
    return x.value;
}

KRReal FromDouble(double r)
{
    if (std::isnan(r))
        return IndeterminateValueInKRReal();
    if (std::isinf(r))
        return KRReal().SetKind(r > 0 ? KRReal::PlusInfinity : KRReal::MinusInfinity);
    return KRReal(r);
}

// Infinite operands take the limit value, as the C library gives it for IEEE infinities
// (2^inf is inf, 0.5^inf is 0, 2^-inf is 0, (-inf)^2 is inf, inf^-1 is 0), except where no
// limit exists: a negative base to an infinite exponent, and minus infinity to an exponent
// that is not a whole number.
KRReal PowOfInfinities(const KRReal& base, const KRReal& exponent)
{
    if (exponent.IsInfinite() && base.IsNegative())
        return IndeterminateValueInKRReal();
    if (base.kind == KRReal::MinusInfinity && exponent.kind == KRReal::Finite)
    {
        double whole = 0.0;
        if (std::modf(exponent.value, &whole) != 0.0)
            return IndeterminateValueInKRReal();
    }
    return FromDouble(std::pow(AsDouble(base), AsDouble(exponent)));
}
} // namespace

KRReal pow(KRReal base, KRReal exponent)
{
    if (base.IsIndeterminate() || exponent.IsIndeterminate())
        return IndeterminateValueInKRReal();
    if (base.kind != KRReal::Finite || exponent.kind != KRReal::Finite)
        return PowOfInfinities(base, exponent);
    const double r = std::pow(base.value, exponent.value);
    if (!std::isnan(r) && !std::isinf(r))
        return KRReal(r);
    // A tiny base with a positive exponent is zero even where the library finds no real
    // power (a tiny negative base with a fractional exponent).
    if (IsTiny(base) && exponent.value > 0.0)
        return KRReal(0.0);
    // A zero base with a negative even exponent tends to +infinity from both sides; any other
    // negative power of zero has no sign.
    double whole = 0.0;
    if (IsTiny(base) && exponent.value < 0.0 && std::modf(exponent.value / 2.0, &whole) == 0.0)
        return Infinity(false);
    // A power too large for a double is that infinity, its sign the library's.
    if (std::isinf(r) && base.value != 0.0)
        return FromDouble(r);
    return IndeterminateValueInKRReal();
}

KRReal atan2(KRReal y, KRReal x)
{
    if (std::fabs(x.value) < kAngleTolerance)
        return KRReal(kHalfPiInKRReal - std::atan2(x.value, y.value));
    return KRReal(std::atan2(y.value, x.value));
}

KRReal NormalizeAngle(KRReal x)
{
    if (!x.IsFinite())
        return x;
    double v = x.value;
    if (std::fabs(v) > kStepwiseReductionLimit)
        v = std::remainder(v, kTwoPiInKRReal);
    while (v > kPiInKRReal)
        v -= kTwoPiInKRReal;
    while (v < -kPiInKRReal)
        v += kTwoPiInKRReal;
    return KRReal(v);
}

KRReal NormalizeAnglePositive(KRReal x)
{
    if (!x.IsFinite())
        return x;
    double v = x.value;
    if (std::fabs(v) > kStepwiseReductionLimit)
        v = std::fmod(v, kTwoPiInKRReal);
    while (v > kTwoPiInKRReal)
        v -= kTwoPiInKRReal;
    while (v < 0.0)
        v += kTwoPiInKRReal;
    return KRReal(v);
}

int CompareAngles(KRReal a, KRReal b, KRReal tolerance)
{
    const KRReal d = NormalizeAngle(a - b);
    const KRReal size = fabs(d);
    if (size <= tolerance)
        return 0;
    if (fabs(size - KRReal(kPiInKRReal)) <= tolerance)
        return -2;
    return d > KRReal(0.0) ? 1 : -1;
}

bool IsAngleBetween(KRReal angle, KRReal from, KRReal to, KRReal tolerance)
{
    const int r1 = CompareAngles(from, to, tolerance);
    const int r2 = CompareAngles(from, angle, tolerance);
    const int r3 = CompareAngles(angle, to, tolerance);
    if (r1 == -2)
        return false;
    if (r2 == 0 || r3 == 0)
        return true;
    return r1 == r2 && r2 == r3;
}

KRReal DegreesToRadians(KRReal x)
{
    return (x * KRReal(kPiInKRReal)) * KRReal(180).Reciprocal();
}

KRReal RadiansToDegrees(KRReal x)
{
    return (x * KRReal(180)) * KRReal(kPiInKRReal).Reciprocal();
}
