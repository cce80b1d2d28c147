#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/KRSerialize.h"
#include "engine/core/BigRational.h"

namespace file_BigRationalTest {

namespace
{
BigInteger Big(std::int32_t n)
{
    return BigInteger(n);
}

void ExpectParts(const BigRational& r, std::int32_t numerator, std::int32_t denominator)
{
    // The comparison includes the sign.
    EXPECT_EQ(r.numerator, Big(numerator));
    EXPECT_EQ(r.denominator, Big(denominator));
}

BigInteger Failed()
{
    BigInteger x(std::int32_t(3));
    x.SetErrorCode(kBigIntegerOverflow);
    return x;
}
} // namespace

TEST(BigRationalTest, NormalisesSignsCommonFactorsAndZero)
{
    struct Case
    {
        int numerator;
        int denominator;
        int reducedNumerator;
        int reducedDenominator;
    };
    const Case cases[] = {
        {4, -6, -2, 3},  {6, -4, -3, 2},   {-6, -4, 3, 2},      {0, 5, 0, 1},    {0, -7, 0, 1},
        {0, 0, 0, 0},    {7, 1, 7, 1},     {5, 0, 1, 0},        {-5, 0, -1, 0},  {1, 3, 1, 3},
        // Beyond 16 bits the whole int counts.
        {100000, 300000, 1, 3}, {-2147483647, 1, -2147483647, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.numerator << "/" << c.denominator);
        ExpectParts(BigRational(c.numerator, c.denominator), c.reducedNumerator, c.reducedDenominator);
    }
    ExpectParts(BigRational(), 0, 0);
    const BigInteger big = BigInteger(std::int32_t(10)).Pow(40);
    const BigRational r(big * Big(6), big * Big(-4));
    ExpectParts(r, -3, 2);
}

TEST(BigRationalTest, CopiesWithoutReducing)
{
    BigRational r;
    r.numerator = Big(4);
    r.denominator = Big(8);
    const BigRational copy(r);
    ExpectParts(copy, 4, 8);
    BigRational assigned(1, 2);
    assigned = r;
    ExpectParts(assigned, 4, 8);
}

TEST(BigRationalTest, PartsWithErrorsAreLeftAlone)
{
    const BigRational r(Failed(), Big(-6));
    EXPECT_EQ(r.numerator.ErrorCode(), kBigIntegerOverflow);
    EXPECT_EQ(r.denominator, Big(-6));
    const BigRational zero(Big(0), Failed());
    EXPECT_EQ(zero.denominator.ErrorCode(), kBigIntegerOverflow);

    // The error travels through sums and products.
    EXPECT_TRUE((r + BigRational(1, 2)).numerator.HasError());
    EXPECT_TRUE((BigRational(1, 1) + r).numerator.HasError());
    EXPECT_TRUE((BigRational(1, 2) * r).numerator.HasError());
}

TEST(BigRationalTest, AddsWithEachShortCut)
{
    struct Case
    {
        int a;
        int b;
        int c;
        int d;
        int sumNumerator;
        int sumDenominator;
    };
    const Case cases[] = {
        {1, 2, 1, 3, 5, 6},    // general
        {1, 6, 1, 6, 1, 3},    // equal denominators, then reduced
        {2, 1, 1, 3, 7, 3},    // integer on the left
        {1, 3, 2, 1, 7, 3},    // integer on the right
        {1, 2, -1, 2, 0, 1},   // to zero
        {-3, 4, 1, 6, -7, 12}, // signs
        {5, 1, -5, 1, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << "/" << c.b << " + " << c.c << "/" << c.d);
        ExpectParts(BigRational(c.a, c.b) + BigRational(c.c, c.d), c.sumNumerator, c.sumDenominator);
    }
    BigRational r(2, 3);
    r.AddInteger(Big(-1));
    ExpectParts(r, -1, 3);
}

TEST(BigRationalTest, Multiplies)
{
    ExpectParts(BigRational(2, 3) * BigRational(3, 2), 1, 1);
    ExpectParts(BigRational(-2, 9) * BigRational(3, 4), -1, 6);
    ExpectParts(BigRational(0, 1) * BigRational(3, 4), 0, 1);
}

TEST(BigRationalTest, Compares)
{
    EXPECT_EQ(BigRational(-1, 2).Compare(BigRational(1, 3)), Order::Before);
    EXPECT_EQ(BigRational(1, 3).Compare(BigRational(-1, 2)), Order::After);
    EXPECT_EQ(BigRational(2, 4).Compare(BigRational(1, 2)), Order::Equal);
    EXPECT_EQ(BigRational(7, 3).Compare(BigRational(2, 1)), Order::After);
    EXPECT_EQ(BigRational(-7, 3).Compare(BigRational(-2, 1)), Order::Before);
}

TEST(BigRationalTest, SerialisesNumeratorThenDenominator)
{
    const BigRational r(-3, 2);
    KRMemWriteFile file;
    r.Write(file);
    file.BeginWritePass();
    r.Write(file);
    const RefCountHandle<KRBufObject> buffer = file.GetBuffer();
    const std::uint8_t* data = buffer->GetData();
    const std::vector<std::uint8_t> payload(data + 8, data + buffer->GetLength());
    const std::vector<std::uint8_t> expected{1, 1, 0, 0, 0, 3, 0, 0, 1, 0, 0, 0, 2, 0};
    EXPECT_EQ(payload, expected);

    KRMemReadFile reader(data, std::size_t(buffer->GetLength()), nullptr);
    BigRational back;
    back.Read(reader);
    EXPECT_FALSE(reader.Failed());
    ExpectParts(back, -3, 2);
}

}  // namespace file_BigRationalTest
