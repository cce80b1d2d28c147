#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/simplify/FactorList.h"

namespace file_FactorListTest {

namespace
{
using Entries = std::vector<std::pair<std::wstring, int>>;

Entries EntriesOf(const FactorList& list)
{
    Entries entries;
    for (const FactorListEntry& entry : list.Entries())
        entries.emplace_back(entry.factor.ToString(), entry.multiplicity);
    return entries;
}

BigInteger Big(const wchar_t* text)
{
    return BigInteger(std::wstring(text));
}
} // namespace

TEST(FactorListTest, PrimeTable)
{
    EXPECT_EQ(PrimeTable.front(), 2);
    EXPECT_EQ(PrimeTable[1], 3);
    EXPECT_EQ(PrimeTable[kFactorListPrimes - 1], 541);
    EXPECT_EQ(PrimeTable[kFactorListPrimes], 547);
    EXPECT_EQ(PrimeTable.back(), 30029);
}

TEST(FactorListTest, FactorsByTrialDivision)
{
    struct Case
    {
        const wchar_t* n;
        Entries entries;
    };
    const Case cases[] = {
        {L"360", {{L"2", 3}, {L"3", 2}, {L"5", 1}}},
        {L"-360", {{L"2", 3}, {L"3", 2}, {L"5", 1}}},
        {L"1", {{L"1", 1}}},
        {L"0", {{L"0", 1}}},
        {L"-1", {{L"1", 1}}},
        {L"2", {{L"2", 1}}},
        {L"97", {{L"97", 1}}},
        {L"1024", {{L"2", 10}}},
        {L"292681", {{L"541", 2}}},           // 541^2
        {L"299209", {{L"299209", 1}}},        // 547^2: 547 is not among the primes tried
        {L"1000003", {{L"1000003", 1}}},      // a prime above 541^2
        {L"2000006", {{L"2", 1}, {L"1000003", 1}}},
        // 2^70 3^5 541 and a cofactor of two primes beyond the table: 1000003 * 1000033.
        {L"155209703597922687118750796231252901888", {{L"2", 70}, {L"3", 5}, {L"541", 1}, {L"1000036000099", 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "n = " << testing::PrintToString(std::wstring(c.n)));
        EXPECT_EQ(EntriesOf(FactorList(Big(c.n))), c.entries);
    }
}

TEST(FactorListTest, StopsAtTheSquareOfTheNextPrime)
{
    FactorList list(Big(L"1"));
    // 24 = 2^3 * 3: what is left, 3, is below the next prime's square 9.
    BigInteger m(std::int32_t(24));
    EXPECT_TRUE(list.DivideOutPrime(m, 0));
    EXPECT_EQ(m, BigInteger(std::int32_t(3)));
    // 50 = 2 * 25 and 25 >= 9: go on.
    m = BigInteger(std::int32_t(50));
    EXPECT_FALSE(list.DivideOutPrime(m, 0));
    // Below the prime itself: stop at once, nothing entered.
    m = BigInteger(std::int32_t(5));
    const std::size_t before = list.Entries().size();
    EXPECT_TRUE(list.DivideOutPrime(m, 3));
    EXPECT_EQ(list.Entries().size(), before);
    // Indices without a prime and a next prime in the table stop without reading past it.
    for (int i : {-1, int(PrimeTable.size()) - 1, int(PrimeTable.size()), 100000})
    {
        m = BigInteger(std::int32_t(1000000));
        EXPECT_TRUE(list.DivideOutPrime(m, i)) << i;
        EXPECT_EQ(m, BigInteger(std::int32_t(1000000))) << i;
    }
    EXPECT_EQ(list.Entries().size(), before);
}

TEST(FactorListTest, LargePowersAreFoundQuicklyAndSplitAbove65535)
{
    const BigInteger three(std::int32_t(3));
    const BigInteger seven(std::int32_t(7));
    const BigInteger n = BigInteger(std::int32_t(2)).Pow(35000).Pow(2) * three.Pow(40000) * seven.Pow(12345);
    ASSERT_FALSE(n.HasError());
    const Entries expected{{L"2", 65535}, {L"2", 4465}, {L"3", 40000}, {L"7", 12345}};
    EXPECT_EQ(EntriesOf(FactorList(n)), expected);
}

TEST(FactorListTest, ErrorValuesAreNotFactored)
{
    BigInteger failed(std::int32_t(360));
    failed.SetErrorCode(kBigIntegerOverflow);
    const FactorList list(failed);
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].factor.ErrorCode(), kBigIntegerOverflow);
    EXPECT_EQ(list.Entries()[0].multiplicity, 1);
}

}  // namespace file_FactorListTest
