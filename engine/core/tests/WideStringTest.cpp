#include "engine/core/WideString.h"

#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <locale.h>

namespace file_WideStringTest {

namespace {

TEST(WideStringTest, FromAsciiWidensBytesAsSixteenBitUnits)
{
    EXPECT_EQ(WStringFromAscii("abc"), L"abc");
    EXPECT_EQ(WStringFromAscii(""), L"");
    EXPECT_EQ(WStringFromAscii(nullptr), L"");
    // Bytes above 0x7F are sign-extended to 16 bits, never to 32.
    const std::wstring high = WStringFromAscii("a\x80\xff");
    ASSERT_EQ(high.size(), 3u);
    EXPECT_EQ(static_cast<unsigned>(high[1]), 0xFF80u);
    EXPECT_EQ(static_cast<unsigned>(high[2]), 0xFFFFu);
}

TEST(WideStringTest, CharAtClampsTheIndex)
{
    const std::wstring abc = L"abc";
    const struct { int index; wchar_t expected; } cases[] = {
        {-5, L'a'}, {0, L'a'}, {1, L'b'}, {2, L'c'}, {3, L'c'}, {10, L'c'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WStringCharAt(abc, c.index), c.expected) << "index " << c.index;
    EXPECT_EQ(WStringCharAt(L"", 0), 0);
    EXPECT_EQ(WStringCharAt(L"", -1), 0);
}

TEST(WideStringTest, SetCharAtIgnoresIndexesOutOfRange)
{
    std::wstring text = L"abc";
    WStringSetCharAt(text, 1, L'X');
    EXPECT_EQ(text, L"aXc");
    for (int index : {-1, 3, 100})
        WStringSetCharAt(text, index, L'Y');
    EXPECT_EQ(text, L"aXc");
}

TEST(WideStringTest, CuttingByIndexClampsToTheText)
{
    const std::wstring abc = L"abc";
    const struct { int n; const wchar_t* from; const wchar_t* left; const wchar_t* dropLast; } cases[] = {
        {-2, L"abc", L"", L"abc"},
        {-1, L"abc", L"", L"abc"},
        {0, L"abc", L"", L"abc"},
        {1, L"bc", L"a", L"ab"},
        {2, L"c", L"ab", L"a"},
        {3, L"", L"abc", L""},
        {4, L"", L"abc", L""},
        {7, L"", L"abc", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WStringFrom(abc, c.n), c.from) << "n " << c.n;
        EXPECT_EQ(WStringLeft(abc, c.n), c.left) << "n " << c.n;
        std::wstring dropped = abc;
        WStringDropLast(dropped, c.n);
        EXPECT_EQ(dropped, c.dropLast) << "n " << c.n;
    }
}

TEST(WideStringTest, ReverseConcatAndIndexOf)
{
    for (const auto& [text, reversed] : {std::pair{L"", L""}, std::pair{L"a", L"a"},
                                         std::pair{L"abc", L"cba"}, std::pair{L"abcd", L"dcba"}}) {
        std::wstring value = text;
        WStringReverse(value);
        EXPECT_EQ(value, reversed);
    }
    EXPECT_EQ(WStringConcat(L"ab", L"cd"), L"abcd");
    EXPECT_EQ(WStringConcat(L"", L""), L"");
    EXPECT_EQ(WStringIndexOf(L"x_1_2", L'_'), 1);
    EXPECT_EQ(WStringIndexOf(L"x1", L'_'), -1);
}

TEST(WideStringTest, SplitAtFirstOccurrence)
{
    std::wstring before = L"old", after = L"old";
    EXPECT_TRUE(WStringSplitAt(L"x_1_2", L'_', before, after));
    EXPECT_EQ(before, L"x");
    EXPECT_EQ(after, L"1_2");

    before = L"keep1";
    after = L"keep2";
    EXPECT_FALSE(WStringSplitAt(L"x1", L'_', before, after));
    EXPECT_EQ(before, L"keep1");
    EXPECT_EQ(after, L"keep2");

    // The input may be one of the outputs.
    std::wstring text = L"ab_cd";
    EXPECT_TRUE(WStringSplitAt(text, L'_', text, after));
    EXPECT_EQ(text, L"ab");
    EXPECT_EQ(after, L"cd");
}

TEST(WideStringTest, ApostrophesAreEscaped)
{
    EXPECT_EQ(WCharToEscapedString(L'a'), L"a");
    EXPECT_EQ(WCharToEscapedString(L'\''), L"\\'");
    EXPECT_EQ(EscapeApostrophes(L"it's 'x"), L"it\\'s \\'x");
    EXPECT_EQ(EscapeApostrophes(L"plain"), L"plain");
}

TEST(WideStringTest, XmlPieces)
{
    EXPECT_EQ(XmlOpenTag(L"ci"), L"<ci>");
    EXPECT_EQ(XmlCloseTag(L"ci"), L"</ci>");
    EXPECT_EQ(XmlElement(L"cn", L"2"), L"<cn>2</cn>");
    EXPECT_EQ(XmlEmptyElement(L"plus"), L"<plus/>");
    EXPECT_EQ(MathMLApply(L"<plus/><ci>x</ci>"), L"<apply><plus/><ci>x</ci></apply>");
}

TEST(WideStringTest, FormatWStringFormatsIntoTheTarget)
{
    std::wstring target = L"previous";
    FormatWString(target, L"%d:%ls:%1.*g", 42, L"name", 15, 0.5);
    EXPECT_EQ(target, L"42:name:0.5");
}

TEST(WideStringTest, FormatWStringKeepsLongResultsWhole)
{
    const std::wstring long300(300, L'x');
    std::wstring target;
    FormatWString(target, L"%ls", long300.c_str());
    EXPECT_EQ(target, long300);

    FormatWString(target, L"[%298d]", 7);
    ASSERT_EQ(target.size(), 300u);
    EXPECT_EQ(target.front(), L'[');
    EXPECT_EQ(target.substr(297), L" 7]");

    const std::wstring huge(100000, L'y');
    FormatWString(target, L"%ls%ls", huge.c_str(), L"!");
    EXPECT_EQ(target, huge + L"!");
}

TEST(WideStringTest, FormatWStringIgnoresTheProcessLocale)
{
    DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    std::wstring target;
    FormatWString(target, L"%.1f %g", 2.5, 0.25);
    EXPECT_EQ(target, L"2.5 0.25");
}

TEST(WideStringTest, FormatWStringRestoresTheThreadLocale)
{
    const locale_t own = duplocale(LC_GLOBAL_LOCALE);
    ASSERT_NE(own, static_cast<locale_t>(0));
    const locale_t before = uselocale(own);
    std::wstring target;
    FormatWString(target, L"%d", 1);
    EXPECT_EQ(uselocale(static_cast<locale_t>(0)), own);
    uselocale(before);
    freelocale(own);
}

} // namespace

}  // namespace file_WideStringTest
