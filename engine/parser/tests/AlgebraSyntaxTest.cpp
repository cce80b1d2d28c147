// The grammar of the algebra input syntax as a recognizer: what it accepts, what fails with
// the syntax error and where, and its bound on nesting.

#include "engine/parser/AlgebraSyntax.h"

#include <gtest/gtest.h>

#include <string>
#include <functional>
#include <thread>
#include <vector>

namespace file_AlgebraSyntaxTest {

namespace
{
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}
} // namespace

TEST(AlgebraSyntax, AcceptsTheSyntax)
{
    const std::vector<std::wstring> texts{
        L"2*x^2 - sin(x)/3",
        L"0 < x <= 1",
        L"piecewise({x, x < 0}, {x^2, otherwise})",
        L"-x^2",
        L"--a",
        L"+a",
        L"a*-b",
        L"a/-b",
        L"2^(-1)",
        L"a^b^c",
        L"a-b-c",
        L"\u221A(x)",
        L"x[1]",
        L"x[n]",
        L"x[(a+b)]",
        L"x[\uF03F]",
        L"x[0.5]",
        L"a < b AND c > d",
        L"a < b and c > d or not e = f",
        L"a < b < c",
        L"a <= b > c",
        L"a < b < c and d > 0",
        L"d > 0 or a < b < c",
        L"(a < b < c)",
        L"(a < b) and c > d",
        L"solve(x^2 = 4, x)",
        L"{x, x < 0}",
        L"{}",
        L"{1, {2, 3}}",
        L"{1, 2} = x",
        L"(a, b)",
        L"(a, b, c)",
        L"({1}, b)",
        L"f()",
        L"f'(x)",
        L"f''(x, y)",
        L"f'()",
        L"sin\uF005(x)",
        L"\uF008(x, y)",
        L"\uF03F^x",
        L"g(x) = x + 1",
    };
    for (const std::wstring& text : texts)
    {
        AlgebraSyntaxResult result = CheckAlgebraSyntax(text);
        EXPECT_EQ(result.code, 0) << Narrow(text);
        EXPECT_TRUE(result.message.empty()) << Narrow(text);
    }
}

TEST(AlgebraSyntax, RejectsWithTheSyntaxErrorAtTheFailingToken)
{
    struct Case
    {
        std::wstring text;
        std::size_t offset;
    };
    const std::vector<Case> cases{
        {L"", 0},
        {L"\u221Ax", 1},
        {L"2^-1", 2},
        {L"2x", 1},
        {L"2 x", 2},
        {L"x y", 2},
        {L"2(x+1)", 1},
        {L"a = b = c", 6},
        {L"a < b = c", 6},
        {L"a = b < c", 6},
        {L"d > 0 and a < b < c", 16},
        {L"not a < b < c", 10},
        {L"(a < b) + 1", 8},
        {L"{1, 2} + 1", 7},
        {L"2 * {1, 2}", 4},
        {L"(a, b) + 1", 7},
        {L"a;b", 1},
        {L"f'", 2},
        {L"x[sin(x)]", 5},
        {L"x[1][2]", 4},
        {L"x + ", 4},
        {L"(", 1},
        {L"a < b And c > d", 6},
        {L"a + )", 4},
    };
    for (const Case& c : cases)
    {
        AlgebraSyntaxResult result = CheckAlgebraSyntax(c.text);
        EXPECT_EQ(result.code, kAlgebraSyntaxError) << Narrow(c.text);
        EXPECT_EQ(result.message, L"SSYacc0105e: Error token failed, no valid token") << Narrow(c.text);
        EXPECT_EQ(result.offset, c.offset) << Narrow(c.text);
    }
}

TEST(AlgebraSyntax, LexicalErrorsKeepTheirCodeAndMessage)
{
    AlgebraSyntaxResult result = CheckAlgebraSyntax(L"x +\r1");
    EXPECT_EQ(result.code, kAlgebraLexicalError);
    EXPECT_EQ(result.offset, 3u);
    const std::wstring prefix = L"SSLex0105e: Invalid token, Line 1,";
    EXPECT_EQ(result.message.substr(0, prefix.size()), prefix);

    // A syntax error before the stray character wins: the parse ends there.
    EXPECT_EQ(CheckAlgebraSyntax(L"x y\r").code, kAlgebraSyntaxError);
}

TEST(AlgebraSyntax, NestingIsBoundedByTheParseStack)
{
    auto nested = [](int depth) {
        return std::wstring(static_cast<std::size_t>(depth), L'(') + L"x" +
               std::wstring(static_cast<std::size_t>(depth), L')');
    };
    EXPECT_EQ(CheckAlgebraSyntax(nested(1000)).code, 0);
    AlgebraSyntaxResult deep = CheckAlgebraSyntax(nested(kAlgebraParseStackLimit + 10));
    EXPECT_EQ(deep.code, kAlgebraSyntaxError);
    EXPECT_EQ(CheckAlgebraSyntax(std::wstring(50000, L'-') + L"x").code, kAlgebraSyntaxError);
}

// The scanner and the parser keep their state per call, so two threads check texts at once.
TEST(AlgebraSyntax, TwoThreadsCheckAtOnce)
{
    auto work = [](const std::wstring& text, int expected, int& failures) {
        for (int i = 0; i < 500; ++i)
            if (CheckAlgebraSyntax(text).code != expected)
                ++failures;
    };
    int goodFailures = 0;
    int badFailures = 0;
    std::thread good(work, std::wstring(L"0 < x <= 1 and sin(x)^2 = {1, 2}"), 0, std::ref(goodFailures));
    std::thread bad(work, std::wstring(L"a < b And c > d"), kAlgebraSyntaxError, std::ref(badFailures));
    good.join();
    bad.join();
    EXPECT_EQ(goodFailures, 0);
    EXPECT_EQ(badFailures, 0);
}

}  // namespace file_AlgebraSyntaxTest
