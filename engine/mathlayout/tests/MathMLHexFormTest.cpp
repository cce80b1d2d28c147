// The stored hexadecimal form of an expression: written with the object-graph writer,
// encoded as the document stores it, and read back under its length and CRC-32 checks.

#include <gtest/gtest.h>

#include "engine/core/KRSerialize.h"
#include "engine/core/SymExpression.h"
#include "engine/mathlayout/MathMLHexForm.h"
#include "engine/testing/AlgebraBuilding.h"

#include <zlib.h>

#include <cwctype>
#include <string>
#include <vector>

namespace file_MathMLHexFormTest {

namespace {

using namespace algebra_building;

struct Stored
{
    std::vector<std::uint8_t> bytes;  // without the leading length word
    std::wstring hex;
    std::uint32_t crc = 0;
};

std::wstring Hex(const std::vector<std::uint8_t>& bytes)
{
    static const wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring hex;
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        hex.push_back(kDigits[bytes[i] >> 4]);
        hex.push_back(kDigits[bytes[i] & 0xF]);
        if (i % 32 == 31)
            hex += L"\r\n  ";  // the document breaks the text into lines
    }
    return hex;
}

std::uint32_t Crc(const std::vector<std::uint8_t>& bytes)
{
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

Stored Store(const SymScalar& expression)
{
    SymExpression holder(expression);
    RefCountHandle<KRBufObject> buffer = holder.WriteToBuffer();
    Stored stored;
    stored.bytes.assign(buffer->GetData() + 4, buffer->GetData() + buffer->GetLength());
    stored.hex = Hex(stored.bytes);
    stored.crc = Crc(stored.bytes);
    return stored;
}

std::wstring TextOf(const SymExpression& holder)
{
    return holder.IsEmpty() ? L"<empty>" : holder.AsString(kNumberFormatDefault);
}

class HexForm : public testing::Test
{
protected:
    Stored stored = Store(Sum({Var(L"x"), Int(1)}));
    SymExpression target{SymScalar(7)};
};

TEST_F(HexForm, ReadsBackWhatTheWriterWrote)
{
    ASSERT_NE(stored.hex.find(L'\n'), std::wstring::npos);
    ASSERT_TRUE(ReadExpressionFromHex(target, stored.hex, stored.bytes.size(), stored.crc));
    EXPECT_EQ(TextOf(target), TextOf(SymExpression(Sum({Var(L"x"), Int(1)}))));
}

TEST_F(HexForm, TheWriterWritesWhatTheDocumentStores)
{
    const HexExpression written = WriteExpressionToHex(SymExpression(Sum({Var(L"x"), Int(1)})));
    std::wstring digits;
    for (wchar_t c : stored.hex)
        if (c != L'\r' && c != L'\n' && c != L' ')
            digits.push_back(c);
    EXPECT_EQ(written.text, digits);
    EXPECT_EQ(written.byteCount, stored.bytes.size());
    EXPECT_EQ(written.crc, stored.crc);

    // An empty holder is a whole form too.
    const HexExpression empty = WriteExpressionToHex(SymExpression());
    ASSERT_TRUE(ReadExpressionFromHex(target, empty.text, empty.byteCount, empty.crc));
    EXPECT_TRUE(target.IsEmpty());
}

TEST_F(HexForm, RefusedTextsLeaveTheTargetUntouched)
{
    std::wstring upper = stored.hex;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(c));
    std::vector<std::uint8_t> changed = stored.bytes;
    changed[changed.size() / 2] ^= 0x01;

    struct Case
    {
        const char* what;
        std::wstring hex;
        std::uint64_t count;
        std::uint32_t crc;
    };
    const std::uint64_t n = stored.bytes.size();
    const Case cases[] = {
        {"upper-case digits are not digits: the length test fails", upper, n, stored.crc},
        {"one changed byte fails the CRC test", Hex(changed), n, stored.crc},
        {"a wrong expected CRC", stored.hex, n, stored.crc ^ 1u},
        {"one digit too few", stored.hex.substr(0, stored.hex.size() - 1), n, stored.crc},
        {"a count of zero", L"", 0, Crc({})},
        {"a count whose double wraps in 32 bits matches the digits there", stored.hex,
         n + 0x80000000ull, stored.crc},
        {"a count above the limit", stored.hex, kMaxHexExpressionBytes + 1, stored.crc},
        {"a huge count", stored.hex, ~0ull, stored.crc},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ReadExpressionFromHex(target, c.hex, c.count, c.crc));
        EXPECT_EQ(TextOf(target), L"7");
    }
}

TEST_F(HexForm, MalformedBytesWithAMatchingCrcAreRefused)
{
    // A document may carry any bytes with their correct CRC: the bounded reader refuses them.
    std::vector<std::uint8_t> garbage = {0xff, 0xff, 0xff, 0x7f, 0x01, 0x00, 0x00, 0x00, 0x10};
    EXPECT_FALSE(ReadExpressionFromHex(target, Hex(garbage), garbage.size(), Crc(garbage)));
    EXPECT_EQ(TextOf(target), L"7");
    std::vector<std::uint8_t> truncated(stored.bytes.begin(), stored.bytes.end() - 3);
    EXPECT_FALSE(ReadExpressionFromHex(target, Hex(truncated), truncated.size(), Crc(truncated)));
    EXPECT_EQ(TextOf(target), L"7");
}

// Bytes that only begin like an expression, or hold more than one, are not an expression.
TEST_F(HexForm, APartialFormIsRefused)
{
    std::vector<std::uint8_t> trailing = stored.bytes;
    trailing.push_back(0);
    std::vector<std::uint8_t> moreObjects = stored.bytes;
    moreObjects[0] += 1;  // the header's N + 1
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"an unknown kind", {0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x7f}},
        {"an unknown kind with more bytes", {0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00}},
        {"a byte after the expression", trailing},
        {"an object declared and never written", moreObjects},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ReadExpressionFromHex(target, Hex(c.bytes), c.bytes.size(), Crc(c.bytes)));
        EXPECT_EQ(TextOf(target), L"7");
    }
}


// The bytes of `x + y` whose x is stored unassigned yet carries y as its expression, and whose
// sum then names y again: x's record lets go of y before the sum's second reference, which
// must still find it (the reader keeps what it made alive until the read ends). A document's
// element or a pasted expression once freed y here and crashed on printing the sum.
const char kDroppedThenNamedAgain[] =
    "0500000001000000000000000000000000000840010000000c0000000000000002000000"
    "00000000000000000000f03f020000000800000000000000000000000000000000000000"
    "000000000000000000000000000000000000004003000000080000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000400000001000000"
    "000000000001000000000000000000010000007900000000000000000000000040000000"
    "0001000000780000000000000000000000f03f00000000000000000000004003000000";

std::vector<std::uint8_t> FromHex(const char* hex)
{
    std::vector<std::uint8_t> bytes;
    for (const char* at = hex; at[0] && at[1]; at += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(at, 2), nullptr, 16)));
    return bytes;
}

TEST_F(HexForm, AnObjectDroppedByOneRecordAndNamedByALaterOneIsReadSafely)
{
    std::vector<std::uint8_t> bytes = FromHex(kDroppedThenNamedAgain);
    ASSERT_EQ(bytes.size(), 215u);
    ASSERT_TRUE(ReadExpressionFromHex(target, Hex(bytes), bytes.size(), Crc(bytes)));
    EXPECT_EQ(TextOf(target), L"(x+y)");
}

// x^x nested `levels` deep, both operands one shared node each time: a few dozen bytes a
// level, 2^(levels + 1) - 1 nodes to any walk that goes through it as a tree.
SymScalar SharedPowers(int levels)
{
    SymScalar power = Var(L"x", 1.0);
    for (int level = 0; level < levels; ++level)
        power = Pow(power, power);
    return power;
}

TEST_F(HexForm, AGraphThatOnlySharingKeepsSmallIsRefused)
{
    struct Case
    {
        int levels;
        bool read;
    };
    // 10 levels are 2047 nodes; 19 already pass the limit (2^20 - 1 nodes).
    const Case cases[] = {{10, true}, {18, true}, {19, false}, {20, false}, {40, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.levels);
        const Stored bomb = Store(SharedPowers(c.levels));
        EXPECT_LT(bomb.bytes.size(), 2000u);
        SymExpression read{SymScalar(7)};
        EXPECT_EQ(ReadExpressionFromHex(read, bomb.hex, bomb.bytes.size(), bomb.crc), c.read);
        if (c.read)
            EXPECT_FALSE(read.IsEmpty());
        else
            EXPECT_EQ(TextOf(read), L"7");
    }
}

} // namespace

}  // namespace file_MathMLHexFormTest
