#pragma once

// An exact fraction of two BigIntegers. In normal form the denominator is positive, the two
// parts have no common factor and zero is 0/1. A part with an error code is never normalised,
// so the error travels unchanged; 0/0 (the default) stays 0/0.

#include "engine/core/BigInteger.h"

class KRReadFile;
class KRWriteFile;

class BigRational
{
public:
    // 0/0.
    BigRational() = default;
    // Both then Normalise.
    BigRational(const BigInteger& numerator, const BigInteger& denominator);
    BigRational(int numerator, int denominator);

    void Normalise();
    // Cross-multiplied BigInteger comparison: After when this is greater.
    Order Compare(const BigRational& other) const;
    // this + n, not normalised again (a normal form stays one).
    void AddInteger(const BigInteger& n);

    // The numerator, then the denominator, each in the BigInteger form.
    void Write(KRWriteFile& file) const;
    void Read(KRReadFile& file);

    BigInteger numerator;
    BigInteger denominator;
};

BigRational operator+(const BigRational& a, const BigRational& b);
BigRational operator*(const BigRational& a, const BigRational& b);
