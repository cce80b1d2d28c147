#include "engine/core/BigRational.h"

BigRational::BigRational(const BigInteger& n, const BigInteger& d) : numerator(n), denominator(d)
{
    Normalise();
}

// The whole int is kept, not only its low 16 bits.
BigRational::BigRational(int n, int d) : numerator(std::int32_t(n)), denominator(std::int32_t(d))
{
    Normalise();
}

void BigRational::Normalise()
{
    if (numerator.HasError() || denominator.HasError())
        return;
    if (numerator.IsZero())
    {
        if (!denominator.IsZero())
            denominator = BigInteger(std::int16_t(1));
        return;
    }
    if (denominator.IsNegative())
    {
        // Both are non-zero here.
        numerator.flags ^= kBigIntegerSignBit;
        denominator.flags ^= kBigIntegerSignBit;
    }
    // At least 1, as the numerator is not zero; the divisions are exact.
    const BigInteger divisor = gcd(numerator, denominator);
    if (divisor.Compare(std::int16_t(1)) != Order::Equal)
    {
        numerator = numerator / divisor;
        denominator = denominator / divisor;
    }
}

Order BigRational::Compare(const BigRational& other) const
{
    return (numerator * other.denominator).Compare(other.numerator * denominator);
}

void BigRational::AddInteger(const BigInteger& n)
{
    numerator += n * denominator;
}

void BigRational::Write(KRWriteFile& file) const
{
    numerator.Write(file);
    denominator.Write(file);
}

void BigRational::Read(KRReadFile& file)
{
    numerator.Read(file);
    denominator.Read(file);
}

BigRational operator+(const BigRational& a, const BigRational& b)
{
    const BigInteger one(std::int16_t(1));
    if (a.denominator == one)
    {
        BigRational sum(b);
        sum.AddInteger(a.numerator);
        return sum;
    }
    if (b.denominator == one)
    {
        BigRational sum(a);
        sum.AddInteger(b.numerator);
        return sum;
    }
    if (a.denominator == b.denominator)
        return BigRational(a.numerator + b.numerator, a.denominator);
    return BigRational(a.numerator * b.denominator + b.numerator * a.denominator, a.denominator * b.denominator);
}

BigRational operator*(const BigRational& a, const BigRational& b)
{
    return BigRational(a.numerator * b.numerator, a.denominator * b.denominator);
}
