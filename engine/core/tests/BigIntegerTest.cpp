#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/AlgebraCancel.h"
#include "engine/core/BigInteger.h"
#include "engine/core/KRReal.h"
#include "engine/core/KRSerialize.h"

namespace file_BigIntegerTest {

namespace
{
using Limbs = std::vector<std::uint16_t>;

BigInteger FromLimbs(const Limbs& limbs, bool negative = false)
{
    BigInteger x;
    x.Resize(std::uint16_t(limbs.size()));
    for (std::size_t i = 0; i < limbs.size(); ++i)
        x.limbs[i] = limbs[i];
    x.Trim();
    if (negative && !x.IsZero())
        x.flags |= kBigIntegerSignBit;
    return x;
}

Limbs LimbsOf(const BigInteger& x)
{
    return Limbs(x.limbs.get(), x.limbs.get() + x.count);
}

BigInteger Big(long long value)
{
    const bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : value;
    Limbs limbs;
    do
    {
        limbs.push_back(std::uint16_t(magnitude));
        magnitude >>= 16;
    } while (magnitude != 0);
    return FromLimbs(limbs, negative);
}

BigInteger Text(const std::wstring& text)
{
    return BigInteger(text);
}

// 2^bits.
BigInteger PowerOfTwo(std::size_t bits)
{
    Limbs limbs(bits / 16 + 1, 0);
    limbs.back() = std::uint16_t(1u << (bits % 16));
    return FromLimbs(limbs);
}

// Random magnitudes with runs of 0x0000 and 0xFFFF limbs mixed in, which reach the rare
// branches of carry handling and quotient estimation.
Limbs RandomLimbs(std::mt19937_64& random, std::size_t n)
{
    Limbs limbs(n);
    for (auto& limb : limbs)
    {
        switch (random() % 8)
        {
        case 0:
            limb = 0;
            break;
        case 1:
            limb = 0xFFFF;
            break;
        default:
            limb = std::uint16_t(random());
        }
    }
    if (limbs.back() == 0)
        limbs.back() = 1;
    return limbs;
}

// The textbook product, as a reference for the fast one.
Limbs SchoolbookProduct(const Limbs& a, const Limbs& b)
{
    std::vector<std::uint64_t> wide(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j)
        {
            const std::uint64_t t = std::uint64_t(a[i]) * b[j] + wide[i + j] + carry;
            wide[i + j] = t & 0xFFFF;
            carry = t >> 16;
        }
        wide[i + b.size()] = carry;
    }
    Limbs product(wide.begin(), wide.end());
    while (product.size() > 1 && product.back() == 0)
        product.pop_back();
    return product;
}

// Decimal text by repeated division by 10, as a reference for the fast conversion.
std::wstring SlowDecimal(BigInteger x)
{
    if (x.IsZero())
        return L"0";
    const bool negative = x.IsNegative();
    std::wstring reversed;
    while (!x.IsZero())
    {
        std::uint16_t digit = 0;
        x.DivideSmall(10, digit);
        reversed.push_back(wchar_t(L'0' + digit));
    }
    if (negative)
        reversed.push_back(L'-');
    return std::wstring(reversed.rbegin(), reversed.rend());
}

// The binary gcd, one bit at a time, as a reference.
BigInteger SlowGcd(BigInteger a, BigInteger b)
{
    a.flags = 0;
    b.flags = 0;
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    int twos = 0;
    while ((a.limbs[0] & 1) == 0 && (b.limbs[0] & 1) == 0)
    {
        a.DivideBy2();
        b.DivideBy2();
        ++twos;
    }
    while ((a.limbs[0] & 1) == 0)
        a.DivideBy2();
    while (!b.IsZero())
    {
        while ((b.limbs[0] & 1) == 0)
            b.DivideBy2();
        if (a.CompareMagnitude(b) == Order::After)
            std::swap(a, b);
        b.SubtractMagnitude(a);
    }
    for (int i = 0; i < twos; ++i)
        a.MultiplyBy2();
    return a;
}

BigInteger MaxWithLimbs(std::size_t n)
{
    return FromLimbs(Limbs(n, 0xFFFF));
}

// Divides a by b: q * b + r == a, |r| < |b|, and r has a's sign.
void ExpectDivisionIdentity(const BigInteger& a, const BigInteger& b)
{
    BigInteger r;
    const BigInteger q = a.DivMod(b, r);
    ASSERT_FALSE(q.HasError());
    ASSERT_FALSE(r.HasError());
    EXPECT_EQ(q * b + r, a);
    EXPECT_EQ(r.CompareMagnitude(b), Order::Before);
    if (!r.IsZero())
    {
        EXPECT_EQ(r.IsNegative(), a.IsNegative());
    }
}
} // namespace

TEST(BigIntegerTest, ReadsDecimalText)
{
    struct Case
    {
        const wchar_t* text;
        Limbs limbs;
        bool negative;
        int error;
    };
    const Case cases[] = {
        {L"0007", {7}, false, kBigIntegerNoError},
        {L"65536", {0, 1}, false, kBigIntegerNoError},
        {L"-65535", {0xFFFF}, true, kBigIntegerNoError},
        {L"0", {0}, false, kBigIntegerNoError},
        {L"-0", {0}, false, kBigIntegerNoError},
        {L"4294967296", {0, 0, 1}, false, kBigIntegerNoError},
        {L"-123456789", {0xCD15, 0x075B}, true, kBigIntegerNoError},
        {L"", {0}, false, kBigIntegerBadText},
        {L"-", {0}, false, kBigIntegerBadText},
        {L"+5", {0}, false, kBigIntegerBadText},
        {L" 5", {0}, false, kBigIntegerBadText},
        {L"5 ", {0}, false, kBigIntegerBadText},
        {L"12a4", {0}, false, kBigIntegerBadText},
        {L"--5", {0}, false, kBigIntegerBadText},
        {L"1.5", {0}, false, kBigIntegerBadText},
        {L"\u0663", {0}, false, kBigIntegerBadText}, // a digit, but not an ASCII one
        {L"\uFF11", {0}, false, kBigIntegerBadText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(c.text)));
        const BigInteger x(c.text);
        EXPECT_EQ(x.ErrorCode(), c.error);
        EXPECT_EQ(LimbsOf(x), c.limbs);
        EXPECT_EQ(x.IsNegative(), c.negative);
    }
}

TEST(BigIntegerTest, WritesDecimalText)
{
    EXPECT_EQ(Big(-123456789).ToString(), L"-123456789");
    EXPECT_EQ(Big(10000).ToString(), L"10000");
    EXPECT_EQ(Big(0).ToString(), L"0");
    EXPECT_EQ(Big(1000000000).ToString(), L"1000000000");
    EXPECT_EQ(PowerOfTwo(200).ToString(), L"1606938044258990275541962092341162602522202993782792835301376");
    const std::wstring minusTenTo50 = L"-1" + std::wstring(50, L'0');
    EXPECT_EQ(Text(minusTenTo50).ToString(), minusTenTo50);
    EXPECT_EQ(Text(minusTenTo50), BigInteger() - BigInteger(std::int32_t(10)).Pow(50));
}

TEST(BigIntegerTest, DecimalConversionsMatchTheSlowOnesAtEverySize)
{
    std::mt19937_64 random(1);
    // Sizes around the word packing and the divide-and-conquer split points.
    for (std::size_t n : {1, 2, 3, 4, 63, 64, 65, 66, 127, 128, 129, 300, 1000, 2500})
    {
        SCOPED_TRACE(n);
        const BigInteger x = FromLimbs(RandomLimbs(random, n), n % 2 == 1);
        const std::wstring text = x.ToString();
        EXPECT_EQ(text, SlowDecimal(x));
        EXPECT_EQ(Text(text), x);
    }
    // Inner zero groups stay, in every position of a nine-digit group.
    for (int zeros = 1; zeros < 40; ++zeros)
    {
        const std::wstring text = L"7" + std::wstring(std::size_t(zeros), L'0') + L"3";
        EXPECT_EQ(Text(text).ToString(), text);
    }
}

TEST(BigIntegerTest, AddsAndSubtractsWithSigns)
{
    const long long values[] = {0, 1, -1, 7, -7, 65535, -65535, 65536, -65536, 4294967295LL, -4294967296LL,
                                123456789012345LL, -98765432109876LL};
    for (long long a : values)
    {
        for (long long b : values)
        {
            SCOPED_TRACE(testing::Message() << a << " and " << b);
            const BigInteger sum = Big(a) + Big(b);
            const BigInteger difference = Big(a) - Big(b);
            EXPECT_EQ(sum, Big(a + b));
            EXPECT_EQ(difference, Big(a - b));
            EXPECT_EQ(LimbsOf(sum), LimbsOf(Big(a + b)));
        }
    }
    BigInteger x = Big(-5);
    x += Big(5);
    EXPECT_TRUE(x.IsZero());
    EXPECT_FALSE(x.IsNegative());
    x = Big(12345);
    x += x;
    EXPECT_EQ(x, Big(24690));
    const auto& sameValue = x;
    x -= sameValue;
    EXPECT_TRUE(x.IsZero());
    EXPECT_FALSE(x.IsNegative());
}

TEST(BigIntegerTest, MultipliesLikeTheSchoolbookAtEverySize)
{
    std::mt19937_64 random(2);
    // Sizes below, at and above the Karatsuba threshold, balanced and unbalanced.
    const std::pair<std::size_t, std::size_t> sizes[] = {{1, 1},     {1, 40},    {2, 2},     {16, 16},
                                                         {80, 80},   {79, 81},   {81, 200},  {300, 301},
                                                         {1000, 77}, {1500, 1500}, {2000, 3001}};
    for (auto [na, nb] : sizes)
    {
        SCOPED_TRACE(testing::Message() << na << " x " << nb);
        const Limbs a = RandomLimbs(random, na);
        const Limbs b = RandomLimbs(random, nb);
        const BigInteger product = FromLimbs(a, true) * FromLimbs(b, false);
        EXPECT_EQ(LimbsOf(product), SchoolbookProduct(a, b));
        EXPECT_TRUE(product.IsNegative());
    }
    const BigInteger all = MaxWithLimbs(700);
    EXPECT_EQ(LimbsOf(all * all), SchoolbookProduct(LimbsOf(all), LimbsOf(all)));
    EXPECT_FALSE((Big(-5) * Big(0)).IsNegative());
    EXPECT_TRUE((Big(-5) * Big(0)).IsZero());
}

TEST(BigIntegerTest, DividesTruncatingWithTheDividendsSign)
{
    struct Case
    {
        long long dividend;
        long long divisor;
    };
    // Single-limb, two-limb and multi-limb divisors, every sign combination.
    const Case magnitudes[] = {
        {7, 2},
        {6, 3},
        {1, 2},
        {0, 5},
        {123456789, 65535},
        {4294967296LL, 65536},
        {4294967297LL, 4294967295LL},
        {1234567890123456789LL, 98765432109LL},
        {1234567890123456789LL, 281474976710655LL},
        {281474976710655LL, 1234567890123456789LL},
        {999999999999LL, 999999999999LL},
    };
    for (const Case& c : magnitudes)
    {
        for (int signs = 0; signs < 4; ++signs)
        {
            const long long a = (signs & 1) ? -c.dividend : c.dividend;
            const long long b = (signs & 2) ? -c.divisor : c.divisor;
            SCOPED_TRACE(testing::Message() << a << " / " << b);
            BigInteger r;
            const BigInteger q = Big(a).DivMod(Big(b), r);
            EXPECT_EQ(q, Big(a / b));
            EXPECT_EQ(r, Big(a % b));
            EXPECT_EQ(q * Big(b) + r, Big(a));
            EXPECT_EQ(Big(a) / Big(b), Big(a / b));
        }
    }
}

TEST(BigIntegerTest, LongDivisionKeepsTheRemainderIdentity)
{
    std::mt19937_64 random(3);
    for (int round = 0; round < 200; ++round)
    {
        const std::size_t nb = 2 + random() % 40;
        const std::size_t na = nb + random() % 40;
        ExpectDivisionIdentity(FromLimbs(RandomLimbs(random, na), round % 2 == 0),
                               FromLimbs(RandomLimbs(random, nb), round % 3 == 0));
    }
    // Quotient digits whose first estimate is too large and must be added back.
    const Limbs hard[][2] = {
        {{0, 0, 0, 0, 0, 0x8000, 0xFFFF, 0x7FFF}, {1, 0, 0, 0, 0, 0x8000}},
        {{3, 0, 0, 0, 0, 0x8000, 0, 0}, {1, 0, 0, 0, 0, 0x2000}},
        {{0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0xFFFF}},
        {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0, 0x8000}},
        {{0, 0, 0, 0, 0, 0xFFFE, 0, 0x8000}, {0xFFFF, 0xFFFF, 0, 0x8000}},
    };
    for (const auto& pair : hard)
        ExpectDivisionIdentity(FromLimbs(pair[0]), FromLimbs(pair[1]));
    ExpectDivisionIdentity(FromLimbs(RandomLimbs(random, 9000)), FromLimbs(RandomLimbs(random, 3000), true));
    ExpectDivisionIdentity(MaxWithLimbs(5000), MaxWithLimbs(2500));
}

TEST(BigIntegerTest, DivisionByZeroIsAnErrorNotACrash)
{
    BigInteger r = Big(99);
    const BigInteger q = Big(-7).DivMod(Big(0), r);
    EXPECT_EQ(q.ErrorCode(), kBigIntegerDivisionByZero);
    EXPECT_EQ(r.ErrorCode(), kBigIntegerDivisionByZero);
    EXPECT_EQ((Big(5) / Big(0)).ErrorCode(), kBigIntegerDivisionByZero);

    BigInteger x = Big(12345);
    std::uint16_t rest = 7;
    x.DivideSmall(0, rest);
    EXPECT_EQ(x.ErrorCode(), kBigIntegerDivisionByZero);
    EXPECT_EQ(rest, 0);
}

TEST(BigIntegerTest, ErrorCodesTravelThroughArithmetic)
{
    BigInteger failed = Big(3);
    failed.SetErrorCode(kBigIntegerOverflow);
    EXPECT_EQ((Big(1) + failed).ErrorCode(), kBigIntegerOverflow);
    EXPECT_EQ((failed - Big(1)).ErrorCode(), kBigIntegerOverflow);
    EXPECT_EQ((Big(2) * failed).ErrorCode(), kBigIntegerOverflow);
    BigInteger r;
    EXPECT_EQ(Big(10).DivMod(failed, r).ErrorCode(), kBigIntegerOverflow);
    EXPECT_EQ(r.ErrorCode(), kBigIntegerOverflow);
    EXPECT_EQ(failed.Pow(3).ErrorCode(), kBigIntegerOverflow);
    EXPECT_EQ(gcd(failed, Big(4)).ErrorCode(), kBigIntegerOverflow);

    // The left operand's code wins.
    BigInteger other = Big(1);
    other.SetErrorCode(kBigIntegerDivisionByZero);
    EXPECT_EQ((other + failed).ErrorCode(), kBigIntegerDivisionByZero);
}

TEST(BigIntegerTest, ComparesWithErrorsAboveAllValues)
{
    BigInteger overflow = Big(1);
    overflow.SetErrorCode(kBigIntegerOverflow);
    BigInteger badText = Big(1);
    badText.SetErrorCode(kBigIntegerBadText);
    EXPECT_EQ(overflow.Compare(Big(1000000)), Order::After);
    EXPECT_EQ(Big(1000000).Compare(overflow), Order::Before);
    EXPECT_EQ(overflow.Compare(badText), Order::After);
    EXPECT_EQ(badText.Compare(overflow), Order::Before);
    EXPECT_EQ(overflow.Compare(overflow), Order::Equal);
    EXPECT_EQ(overflow.Compare(std::int16_t(5)), Order::After);

    const long long values[] = {-4294967296LL, -65536, -32768, -5, 0, 5, 32767, 65535, 4294967296LL};
    for (long long a : values)
    {
        for (long long b : values)
        {
            const Order expected = a == b ? Order::Equal : (a > b ? Order::After : Order::Before);
            EXPECT_EQ(Big(a).Compare(Big(b)), expected) << a << " " << b;
            if (b >= -32768 && b <= 32767)
            {
                EXPECT_EQ(Big(a).Compare(std::int16_t(b)), expected) << a << " " << b;
            }
        }
    }
    EXPECT_EQ(Big(-3).CompareMagnitude(Big(2)), Order::After);
}

TEST(BigIntegerTest, BuildsFromSmallIntegers)
{
    EXPECT_EQ(LimbsOf(BigInteger(std::int16_t(-32768))), Limbs{0x8000});
    EXPECT_TRUE(BigInteger(std::int16_t(-32768)).IsNegative());
    EXPECT_EQ(LimbsOf(BigInteger(std::int32_t(-2147483647 - 1))), (Limbs{0, 0x8000}));
    EXPECT_EQ(LimbsOf(BigInteger(std::int32_t(5))), Limbs{5});
    EXPECT_FALSE(BigInteger(std::uint16_t(0), true).IsNegative());
    EXPECT_TRUE(BigInteger(std::uint16_t(9), true).IsNegative());

    EXPECT_EQ(Big(-300).LowLimbValue(), -300);
    EXPECT_TRUE(Big(-32767).FitsInSmallInteger());
    EXPECT_FALSE(Big(32768).FitsInSmallInteger());
    EXPECT_FALSE(Big(65536).FitsInSmallInteger());
}

TEST(BigIntegerTest, LimbLevelSteps)
{
    BigInteger x = Big(0xFFFF);
    x.MultiplySmall(0xFFFF);
    EXPECT_EQ(x, Big(0xFFFFLL * 0xFFFF));
    x.MultiplySmall(0);
    EXPECT_TRUE(x.IsZero());

    x = Big(-123456789);
    std::uint16_t rest = 0;
    x.DivideSmall(1000, rest);
    EXPECT_EQ(x, Big(-123456));
    EXPECT_EQ(rest, 789);

    x = Big(0x8000);
    x.MultiplyBy2();
    EXPECT_EQ(LimbsOf(x), (Limbs{0, 1}));
    x.DivideBy2();
    EXPECT_EQ(LimbsOf(x), Limbs{0x8000});

    x = Big(-10);
    x.AddMagnitude(Big(3));
    EXPECT_EQ(x, Big(-13));
    x.SubtractMagnitude(Big(-20));
    EXPECT_EQ(x, Big(7)); // the sign flips when the other magnitude is larger

    x = Big(5);
    x.Resize(4);
    EXPECT_EQ(x.count, 4);
    EXPECT_EQ(x, Big(5));
    x.Trim();
    EXPECT_EQ(x.count, 1);
    x.Resize(0);
    EXPECT_TRUE(x.IsZero());
    EXPECT_EQ(x.count, 1);
}

TEST(BigIntegerTest, PowersBySquaring)
{
    EXPECT_EQ(Big(0).Pow(0), Big(1));
    EXPECT_EQ(Big(0).Pow(5), Big(0));
    EXPECT_EQ(Big(-1).Pow(3), Big(-1));
    EXPECT_EQ(Big(-1).Pow(4), Big(1));
    EXPECT_EQ(Big(-3).Pow(3), Big(-27));
    EXPECT_EQ(LimbsOf(Big(2).Pow(16)), (Limbs{0, 1}));
    EXPECT_EQ(Big(10).Pow(18), Big(1000000000000000000LL));
    BigInteger repeated = Big(1);
    const BigInteger base = Big(-987654321);
    for (int e = 1; e <= 40; ++e)
    {
        repeated *= base;
        EXPECT_EQ(base.Pow(std::uint16_t(e)), repeated) << e;
    }
}

TEST(BigIntegerTest, BinomialCoefficients)
{
    struct Case
    {
        int n;
        int k;
        long long expected;
    };
    const Case cases[] = {{5, 2, 10}, {5, 7, 0}, {5, 0, 1}, {5, 5, 1}, {0, 0, 1}, {-5, 2, 0},
                          {60, 30, 118264581564861424LL}, {65535, 1, 65535}, {65535, 65534, 65535}};
    for (const Case& c : cases)
        EXPECT_EQ(Big(c.n).Binomial(std::uint16_t(c.k)), Big(c.expected)) << c.n << " over " << c.k;
    // Pascal's rule on numbers of many limbs.
    EXPECT_EQ(Big(1000).Binomial(500), Big(999).Binomial(499) + Big(999).Binomial(500));
    const BigInteger tooLarge = Big(70000).Binomial(1);
    EXPECT_EQ(tooLarge.ErrorCode(), kBigIntegerOverflow);
    EXPECT_EQ(LimbsOf(tooLarge), Limbs{1});
}

TEST(BigIntegerTest, GreatestCommonDivisorAndLeastCommonMultiple)
{
    struct Case
    {
        long long a;
        long long b;
        long long gcd;
        long long lcm;
    };
    const Case cases[] = {{0, 12, 12, 0},     {-12, 18, 6, -36}, {1, 0, 1, 0},   {0, 0, 0, 0},
                          {4, 6, 2, 12},      {7, 13, 1, 91},    {1, -9, 1, -9}, {-9, 1, 1, -9},
                          {1LL << 40, 1LL << 20, 1LL << 20, 1LL << 40},
                          {600851475143LL, 6857LL * 3, 6857, 600851475143LL * 3}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(gcd(Big(c.a), Big(c.b)), Big(c.gcd)) << c.a << " " << c.b;
        EXPECT_EQ(lcm(Big(c.a), Big(c.b)), Big(c.lcm)) << c.a << " " << c.b;
    }
}

TEST(BigIntegerTest, GcdOfLongNumbersMatchesTheBinaryMethod)
{
    std::mt19937_64 random(4);
    for (std::size_t n : {3, 5, 20, 100, 300})
    {
        const BigInteger common = FromLimbs(RandomLimbs(random, n / 2 + 1));
        const BigInteger a = common * FromLimbs(RandomLimbs(random, n));
        const BigInteger b = common * FromLimbs(RandomLimbs(random, n + 3), true);
        EXPECT_EQ(gcd(a, b), SlowGcd(a, b)) << n;
    }
    // Consecutive Fibonacci numbers are coprime and make every Euclid quotient 1.
    BigInteger previous = Big(1);
    BigInteger current = Big(1);
    while (current.count < 1500)
    {
        BigInteger next = previous + current;
        previous = std::move(current);
        current = std::move(next);
    }
    const BigInteger common = Big(3).Pow(5000);
    EXPECT_EQ(gcd(previous * common, current * common), common);
}

// A long number against one of at most 64 bits, either way round and of either sign: the
// remainder taken limb by limb, checked against the binary method.
TEST(BigIntegerTest, GcdOfALongAndAOneWordNumberMatchesTheBinaryMethod)
{
    std::mt19937_64 random(11);
    const long long shorts[] = {1, 2, 6, 65536, 4294967311LL, (1LL << 62) + 135, -(1LL << 40) * 9};
    for (std::size_t n : {5, 40, 600})
        for (long long small : shorts)
        {
            SCOPED_TRACE(testing::Message() << n << " limbs, " << small);
            const BigInteger common = Big(small < 0 ? -small : small);
            // A multiple of the short number, and the same plus one (coprime to most).
            const BigInteger multiple = FromLimbs(RandomLimbs(random, n), n % 2 == 0) * common;
            const BigInteger plusOne = FromLimbs(RandomLimbs(random, n)) + Big(1);
            for (const BigInteger* x : {&multiple, &plusOne})
            {
                EXPECT_EQ(gcd(*x, Big(small)), SlowGcd(*x, Big(small)));
                EXPECT_EQ(gcd(Big(small), *x), SlowGcd(*x, Big(small)));
            }
        }
    EXPECT_EQ(gcd(PowerOfTwo(300) * Big(3), Big(12)), Big(12));
    EXPECT_EQ(gcd(PowerOfTwo(300) + Big(1), Big(0)), PowerOfTwo(300) + Big(1));
}

TEST(BigIntegerTest, ConvertsToKRReal)
{
    EXPECT_EQ(Big(-123456789).ToKRReal().value, -123456789.0);
    EXPECT_EQ(PowerOfTwo(64).ToKRReal().value, 18446744073709551616.0);
    const KRReal sixty = MaxWithLimbs(60).ToKRReal();
    EXPECT_EQ(sixty.kind, KRReal::Finite);
    EXPECT_GT(sixty.value, 1e288);
    EXPECT_EQ(MaxWithLimbs(61).ToKRReal().kind, KRReal::Indeterminate);
    BigInteger failed = Big(2);
    failed.SetErrorCode(kBigIntegerOverflow);
    EXPECT_EQ(failed.ToKRReal().kind, KRReal::Indeterminate);
}

TEST(BigIntegerTest, ConvertsWholeNumbersOfEveryLimbCountExactly)
{
    // Up to three limbs the value is converted at once; from four the limbs are summed. Every
    // value below 2^53 is exact in a double, so the expected value is the C++ conversion of
    // the same number; zero stays a positive zero whatever its sign bit.
    struct Case
    {
        long long value;
    };
    const Case cases[] = {{0},          {1},           {-1},           {65535},         {65536},
                          {-65536},     {4294967295},  {4294967296},   {-4294967297},   {281474976710655},
                          {281474976710656}, {-281474976710657}, {9007199254740991}, {-9007199254740991}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        const KRReal converted = Big(c.value).ToKRReal();
        EXPECT_EQ(converted.kind, KRReal::Finite);
        EXPECT_EQ(converted.value, static_cast<double>(c.value));
        EXPECT_FALSE(std::signbit(converted.value) && c.value == 0);
    }
    BigInteger negativeZero = Big(0);
    negativeZero.flags |= kBigIntegerSignBit;
    EXPECT_FALSE(std::signbit(negativeZero.ToKRReal().value));
    // Seeded values of one to four limbs.
    std::mt19937_64 random(20261217);
    for (int round = 0; round < 500; ++round)
    {
        const int bits = 1 + static_cast<int>(random() % 53);
        const long long magnitude = static_cast<long long>(random() >> (64 - bits));
        const long long value = round % 2 ? -magnitude : magnitude;
        EXPECT_EQ(Big(value).ToKRReal().value, static_cast<double>(value)) << value;
    }
}

// Every growing operation stops at the limb limit with the overflow code instead of wrapping
// the 16-bit count.
TEST(BigIntegerTest, OverflowsAtTheLimbLimit)
{
    const std::size_t max = kBigIntegerMaxLimbs;
    const BigInteger full = MaxWithLimbs(max);

    BigInteger sum = full;
    sum += Big(1);
    EXPECT_EQ(sum.ErrorCode(), kBigIntegerOverflow);
    EXPECT_LE(sum.count, max);
    BigInteger stillFits = MaxWithLimbs(max - 1);
    stillFits += Big(1);
    EXPECT_EQ(stillFits.ErrorCode(), kBigIntegerNoError);
    EXPECT_EQ(stillFits.count, max);

    BigInteger doubled = full;
    doubled.MultiplyBy2();
    EXPECT_EQ(doubled.ErrorCode(), kBigIntegerOverflow);
    BigInteger tripled = full;
    tripled.MultiplySmall(3);
    EXPECT_EQ(tripled.ErrorCode(), kBigIntegerOverflow);
    BigInteger grown = Big(1);
    grown.Resize(65535);
    EXPECT_EQ(grown.ErrorCode(), kBigIntegerOverflow);
    EXPECT_EQ(grown.count, 1);

    // Products: known too long from the counts alone, or only after computing.
    EXPECT_EQ((MaxWithLimbs(40000) * MaxWithLimbs(30000)).ErrorCode(), kBigIntegerOverflow);
    EXPECT_EQ((MaxWithLimbs(32767) * MaxWithLimbs(32768)).ErrorCode(), kBigIntegerOverflow);
    const BigInteger fits = PowerOfTwo(16 * 32766) * PowerOfTwo(16 * 32767);
    EXPECT_EQ(fits.ErrorCode(), kBigIntegerNoError);
    EXPECT_EQ(fits.count, max);
    const BigInteger wrapsInOldCounts = MaxWithLimbs(40000) * MaxWithLimbs(40000);
    EXPECT_EQ(wrapsInOldCounts.ErrorCode(), kBigIntegerOverflow);
}

TEST(BigIntegerTest, PowerOverflowIsFoundFromTheBitLength)
{
    // 65536^e has 16e + 1 bits: 65533 is the last exponent that fits.
    const BigInteger largest = Big(65536).Pow(65533);
    EXPECT_EQ(largest.ErrorCode(), kBigIntegerNoError);
    EXPECT_EQ(largest.count, kBigIntegerMaxLimbs);
    EXPECT_EQ(Big(65536).Pow(65534).ErrorCode(), kBigIntegerOverflow);
    EXPECT_EQ(Big(-12345678).Pow(65535).ErrorCode(), kBigIntegerOverflow);
    // 65535^e is only just below 2^(16e): the estimate lets it through and the product decides.
    EXPECT_EQ(Big(65535).Pow(65534).ErrorCode(), kBigIntegerNoError);
    EXPECT_EQ(Big(65535).Pow(65535).ErrorCode(), kBigIntegerOverflow);
}

TEST(BigIntegerTest, DecimalTextIsCappedAtTheLimbLimit)
{
    // 10^315643 fits; 10^315644 - 1 does not, nor does any longer text.
    const std::wstring largest = L"1" + std::wstring(kBigIntegerMaxDigits - 1, L'0');
    const BigInteger x(largest);
    EXPECT_EQ(x.ErrorCode(), kBigIntegerNoError);
    EXPECT_EQ(x.count, kBigIntegerMaxLimbs);
    EXPECT_EQ(x.ToString(), largest);
    EXPECT_EQ(BigInteger(std::wstring(kBigIntegerMaxDigits, L'9')).ErrorCode(), kBigIntegerOverflow);
    EXPECT_EQ(BigInteger(L"-" + std::wstring(kBigIntegerMaxDigits + 1, L'0')).ErrorCode(), kBigIntegerOverflow);
    EXPECT_EQ(BigInteger(std::wstring(2000000, L'1')).ErrorCode(), kBigIntegerOverflow);
}

namespace
{
std::vector<std::uint8_t> Serialise(const BigInteger& x)
{
    KRMemWriteFile file;
    x.Write(file);
    file.BeginWritePass();
    x.Write(file);
    const RefCountHandle<KRBufObject> buffer = file.GetBuffer();
    const std::uint8_t* data = buffer->GetData();
    return std::vector<std::uint8_t>(data + 8, data + buffer->GetLength()); // after the header
}

// Reads a payload behind the header of an empty object table into x; false when it failed.
bool ReadPayloadInto(const std::vector<std::uint8_t>& payload, BigInteger& x)
{
    std::vector<std::uint8_t> block(8, 0);
    const std::int32_t length = std::int32_t(8 + payload.size());
    const std::int32_t tableSize = 1;
    std::memcpy(block.data(), &length, 4);
    std::memcpy(block.data() + 4, &tableSize, 4);
    block.insert(block.end(), payload.begin(), payload.end());
    KRMemReadFile file(block.data(), block.size(), nullptr);
    x.Read(file);
    return !file.Failed();
}

// Reads a BigInteger from a payload behind a header of an empty object table.
BigInteger Deserialise(const std::vector<std::uint8_t>& payload, bool& failed)
{
    BigInteger x = Big(77);
    failed = !ReadPayloadInto(payload, x);
    return x;
}

std::vector<std::uint8_t> Payload(std::uint8_t flags, std::int32_t count, const Limbs& limbs)
{
    std::vector<std::uint8_t> bytes{flags};
    for (int i = 0; i < 4; ++i)
        bytes.push_back(std::uint8_t(std::uint32_t(count) >> (8 * i)));
    for (std::uint16_t limb : limbs)
    {
        bytes.push_back(std::uint8_t(limb));
        bytes.push_back(std::uint8_t(limb >> 8));
    }
    return bytes;
}
} // namespace

TEST(BigIntegerTest, SerialFormIsFlagsCountAndLittleEndianLimbs)
{
    const BigInteger x = Big(-0x12345678);
    const std::vector<std::uint8_t> expected{0x01, 2, 0, 0, 0, 0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(Serialise(x), expected);

    std::mt19937_64 random(5);
    BigInteger overflow = FromLimbs(RandomLimbs(random, 300), true);
    overflow.SetErrorCode(kBigIntegerOverflow);
    for (const BigInteger& value : {Big(0), Big(65536), FromLimbs(RandomLimbs(random, 1000), true), overflow})
    {
        bool failed = true;
        const BigInteger back = Deserialise(Serialise(value), failed);
        EXPECT_FALSE(failed);
        EXPECT_EQ(back.flags, value.flags);
        EXPECT_EQ(LimbsOf(back), LimbsOf(value));
    }
}

TEST(BigIntegerTest, RefusesHostileLimbCounts)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> payload;
    };
    const Case cases[] = {
        {"negative count", Payload(0, -1, {1, 2})},
        {"count beyond the bytes", Payload(0, 1000, {1, 2, 3})},
        {"huge count", Payload(0, 0x7FFFFFFF, {1})},
        {"more than 65535 limbs", Payload(0, 65536, Limbs(65536, 1))},
        {"truncated count", {0, 5, 0}},
    };
    for (const Case& c : cases)
    {
        bool failed = false;
        const BigInteger x = Deserialise(c.payload, failed);
        EXPECT_TRUE(failed) << c.what;
        EXPECT_TRUE(x.IsZero()) << c.what;
        EXPECT_EQ(x.count, 1) << c.what;
    }
}

TEST(BigIntegerTest, ReadRestoresTheInvariants)
{
    bool failed = true;
    // Zero limbs at the top, a negative zero, unused flag bits.
    BigInteger x = Deserialise(Payload(0xF1, 3, {0, 0, 0}), failed);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(x.IsZero());
    EXPECT_EQ(x.flags, 0);
    x = Deserialise(Payload(0x01, 4, {5, 6, 0, 0}), failed);
    EXPECT_EQ(LimbsOf(x), (Limbs{5, 6}));
    EXPECT_TRUE(x.IsNegative());
    x = Deserialise(Payload(0, 0, {}), failed);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(x.IsZero());
    // 65535 limbs is more than a valid value holds.
    x = Deserialise(Payload(0, 65535, Limbs(65535, 1)), failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(x.ErrorCode(), kBigIntegerOverflow);
}

namespace
{
class AlwaysCancel : public AlgebraCancel
{
public:
    bool ShouldCancel() const override { return true; }
};
} // namespace

TEST(BigIntegerTest, LongPowersStopWhenCancelled)
{
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new AlwaysCancel));
    const BigInteger base = Big(123456789);
    EXPECT_THROW(base.Pow(40000), AlgebraCancel::Exception);
    EXPECT_THROW(MaxWithLimbs(20000) * MaxWithLimbs(20000), AlgebraCancel::Exception);
    // Small work does not poll.
    EXPECT_EQ(Big(7) * Big(6), Big(42));
    ClearAlgebraCancel();
    EXPECT_FALSE(base.Pow(4000).HasError());
}

// Values of up to four limbs are held in place and longer ones on the heap; a heap-held value
// can also be short, after a trim. Every operation must give the same value whichever way its
// operands are held, and the value a 128-bit integer gives, around the four-limb edge.
namespace
{
__extension__ using Wide = __int128;
__extension__ using UWide = unsigned __int128;

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// |value| < 2^126. heapHeld puts the limbs on the heap however short the value is.
BigInteger FromWide(Wide value, bool heapHeld)
{
    const bool negative = value < 0;
    UWide magnitude = negative ? UWide(0) - UWide(value) : UWide(value);
    Limbs limbs;
    do
    {
        limbs.push_back(std::uint16_t(magnitude));
        magnitude >>= 16;
    } while (magnitude != 0);
    BigInteger x;
    x.Resize(std::uint16_t(heapHeld ? std::max<std::size_t>(limbs.size(), 8) : limbs.size()));
    for (std::size_t i = 0; i < limbs.size(); ++i)
        x.limbs[i] = limbs[i];
    x.Trim();
    if (negative)
        x.flags |= kBigIntegerSignBit;
    return x;
}

// The value of a valid BigInteger of at most eight limbs, or an error marker.
::testing::AssertionResult Holds(const BigInteger& x, Wide expected)
{
    if (x.HasError())
        return ::testing::AssertionFailure() << "error code " << x.ErrorCode();
    if (x.count > 8)
        return ::testing::AssertionFailure() << x.count << " limbs";
    UWide magnitude = 0;
    for (int i = x.count; i-- > 0;)
        magnitude = (magnitude << 16) | x.limbs[std::size_t(i)];
    if (x.count > 1 && x.limbs[std::size_t(x.count - 1)] == 0)
        return ::testing::AssertionFailure() << "untrimmed";
    if (magnitude == 0 && x.IsNegative())
        return ::testing::AssertionFailure() << "negative zero";
    const Wide value = x.IsNegative() ? Wide(UWide(0) - magnitude) : Wide(magnitude);
    if (value != expected)
        return ::testing::AssertionFailure() << "got " << Narrow(x.ToString());
    return ::testing::AssertionSuccess();
}

std::wstring WideText(Wide value)
{
    UWide magnitude = value < 0 ? UWide(0) - UWide(value) : UWide(value);
    std::wstring reversed;
    do
    {
        reversed.push_back(wchar_t(L'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        reversed.push_back(L'-');
    return std::wstring(reversed.rbegin(), reversed.rend());
}

int BitWidth(Wide value)
{
    UWide magnitude = value < 0 ? UWide(0) - UWide(value) : UWide(value);
    int bits = 0;
    for (; magnitude != 0; magnitude >>= 1)
        ++bits;
    return bits;
}

// Bit lengths on both sides of each limb edge up to six limbs, and some tiny ones.
Wide RandomAroundTheEdges(std::mt19937_64& random)
{
    static const int widths[] = {0, 1, 2, 15, 16, 17, 31, 32, 33, 47, 48, 49, 63, 64, 65, 79, 80, 81, 95, 96};
    const int bits = widths[random() % std::size(widths)];
    UWide magnitude = bits == 0 ? 0 : (UWide(random()) << 64 | random()) >> (128 - bits);
    if (bits > 0)
        magnitude |= UWide(1) << (bits - 1);
    const Wide value = Wide(magnitude);
    return random() % 2 ? -value : value;
}

Wide WideGcd(Wide a, Wide b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0)
    {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}
} // namespace

TEST(BigIntegerTest, ValuesHeldInPlaceOrOnTheHeapGiveTheSameResults)
{
    EXPECT_TRUE(FromWide(Wide(1) << 63, false).limbs.IsInline()); // four limbs
    EXPECT_FALSE(FromWide(Wide(1) << 64, false).limbs.IsInline()); // five
    EXPECT_FALSE(FromWide(1, true).limbs.IsInline());

    std::mt19937_64 random(20261217);
    for (int round = 0; round < 3000; ++round)
    {
        const Wide a = RandomAroundTheEdges(random);
        const Wide b = RandomAroundTheEdges(random);
        const bool aHeap = random() % 2 != 0;
        const bool bHeap = random() % 2 != 0;
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << Narrow(WideText(a)) << (aHeap ? " (heap)" : "")
                                        << ", " << Narrow(WideText(b)) << (bHeap ? " (heap)" : ""));
        const BigInteger x = FromWide(a, aHeap);
        const BigInteger y = FromWide(b, bHeap);
        ASSERT_TRUE(Holds(x, a));
        ASSERT_TRUE(Holds(y, b));

        EXPECT_TRUE(Holds(x + y, a + b));
        EXPECT_TRUE(Holds(x - y, a - b));
        BigInteger sum = x;
        sum += y;
        sum -= x;
        EXPECT_TRUE(Holds(sum, b));
        if (BitWidth(a) + BitWidth(b) <= 126)
        {
            EXPECT_TRUE(Holds(x * y, a * b));
            BigInteger product = x;
            product *= y;
            EXPECT_TRUE(Holds(product, a * b));
        }
        if (b != 0)
        {
            BigInteger r = FromWide(7, random() % 2 != 0);
            const BigInteger q = x.DivMod(y, r);
            EXPECT_TRUE(Holds(q, a / b));
            EXPECT_TRUE(Holds(r, a % b));
        }
        EXPECT_TRUE(Holds(gcd(x, y), WideGcd(a, b)));
        EXPECT_EQ(x.Compare(y), a < b ? Order::Before : (a > b ? Order::After : Order::Equal));
        EXPECT_EQ(x == y, a == b);

        const int width = BitWidth(a);
        const std::uint16_t exponent = std::uint16_t(width <= 1 ? 9 : (random() % (120 / width)) + 1);
        Wide power = 1;
        for (int k = 0; k < exponent; ++k)
            power *= a;
        EXPECT_TRUE(Holds(x.Pow(exponent), power)) << "exponent " << exponent;

        EXPECT_EQ(x.ToString(), WideText(a));
        EXPECT_TRUE(Holds(BigInteger(WideText(a)), a));

        // Written, then read into a destination held either way.
        BigInteger back = FromWide(b, bHeap);
        EXPECT_TRUE(ReadPayloadInto(Serialise(x), back));
        EXPECT_TRUE(Holds(back, a));

        // Copies, moves into destinations held either way, and self-assignment.
        BigInteger copied = FromWide(b, bHeap);
        copied = x;
        EXPECT_TRUE(Holds(copied, a));
        BigInteger source = x;
        BigInteger moved(std::move(source));
        EXPECT_TRUE(Holds(moved, a));
        EXPECT_TRUE(Holds(source, 0)); // NOLINT(bugprone-use-after-move): a moved-from value is zero
        BigInteger target = FromWide(b, bHeap);
        target = std::move(moved);
        EXPECT_TRUE(Holds(target, a));
        EXPECT_TRUE(Holds(moved, 0)); // NOLINT(bugprone-use-after-move)
        moved = y; // a moved-from value is usable
        EXPECT_TRUE(Holds(moved, b));
        BigInteger& alias = target;
        target = alias;
        EXPECT_TRUE(Holds(target, a));
        target = std::move(alias);
        EXPECT_TRUE(Holds(target, a));
        std::swap(target, moved);
        EXPECT_TRUE(Holds(target, b));
        EXPECT_TRUE(Holds(moved, a));
    }
}

}  // namespace file_BigIntegerTest
