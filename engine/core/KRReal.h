#pragma once

// The number type of all numeric evaluation: a double extended by plus infinity, minus
// infinity and indeterminate, so that evaluation never fails. Non-finite states flow through
// arithmetic by fixed tables; near-zero tests use the absolute tolerance 1e-12.

#include <string>

class KRReal {
public:
    enum : int { Finite = 0, PlusInfinity = 1, MinusInfinity = 2, Indeterminate = 3 };

    // The state, and the number when Finite. For the other kinds `value` is a marker that the
    // value-only comparisons and atan2 see: 1.0 plus infinity, -1.0 minus infinity, 0.0
    // indeterminate. A Finite value may hold a NaN or a double infinity produced by the C
    // library. Written directly only when restoring a serialised value.
    int kind;
    double value;

    KRReal() : kind(Finite), value(0.0) {}
    KRReal(double v) : kind(Finite), value(v) {}
    KRReal(int v) : kind(Finite), value(static_cast<double>(v)) {}
    // A number literal: the leading ASCII decimal number of the text (white space skipped,
    // optional sign, fraction and exponent), independent of the process locale; 0.0 when the
    // text does not start with one.
    explicit KRReal(const std::wstring& text);

    // Writes the kind with its marker value; the only way to make a non-finite value.
    KRReal& SetKind(int k);

    bool IsNegative() const { return kind == MinusInfinity || (kind == Finite && value < 0.0); }
    bool IsInfinite() const { return kind == PlusInfinity || kind == MinusInfinity; }
    bool IsIndeterminate() const { return kind == Indeterminate; }
    bool IsWithinRange() const { return kind == Finite && value <= 1.0e7 && value >= -1.0e7; }

    // Text form. flags & 31 is the precision; bit 32 asks for fixed ("%f") instead of
    // general ("%g") notation. Values within 1e-12 of zero print as "0.0".
    std::wstring AsString(int flags) const;

    KRReal operator-() const;
    KRReal Reciprocal() const;
    bool operator+=(const KRReal& other);
    bool operator-=(const KRReal& other);
};

KRReal operator+(KRReal a, KRReal b);
KRReal operator-(KRReal a, KRReal b);
KRReal operator*(KRReal a, KRReal b);

// == compares kinds and values and != is its negation, so an infinity never equals the
// number stored beside its kind. > and >= read only the two `value` doubles (so plus
// infinity > 2 is false); < and <= consult the kinds.
bool operator==(KRReal a, KRReal b);
bool operator!=(KRReal a, KRReal b);
bool operator<(KRReal a, KRReal b);
bool operator<=(KRReal a, KRReal b);
bool operator>(KRReal a, KRReal b);
bool operator>=(KRReal a, KRReal b);

KRReal fabs(KRReal x);
KRReal log(KRReal x);
KRReal exp(KRReal x);
KRReal sin(KRReal x);
KRReal cos(KRReal x);
KRReal tan(KRReal x);
KRReal asin(KRReal x);
KRReal acos(KRReal x);
KRReal atan(KRReal x);
KRReal sinh(KRReal x);
KRReal cosh(KRReal x);
KRReal tanh(KRReal x);
KRReal asinh(KRReal x);
KRReal acosh(KRReal x);
KRReal atanh(KRReal x);
KRReal sqrt(KRReal x);
KRReal floor(KRReal x);
KRReal ceil(KRReal x);
KRReal pow(KRReal base, KRReal exponent);
// Reads the two values only and is always Finite; |x| < 1e-8 gives pi/2 - atan2(x, y).
KRReal atan2(KRReal y, KRReal x);

// Into [-pi, pi] and [0, 2pi]; a non-finite angle comes back unchanged.
KRReal NormalizeAngle(KRReal x);
KRReal NormalizeAnglePositive(KRReal x);
// 0 same direction, -2 opposite, 1 when a is ahead of b (counter-clockwise), -1 behind.
int CompareAngles(KRReal a, KRReal b, KRReal tolerance);
// True when the angle lies on the shorter arc from `from` to `to`, ends included.
bool IsAngleBetween(KRReal angle, KRReal from, KRReal to, KRReal tolerance);
KRReal DegreesToRadians(KRReal x);
KRReal RadiansToDegrees(KRReal x);
