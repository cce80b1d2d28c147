// The lexer of the algebra input syntax: token classes, longest match with fall-back,
// keywords as whole words, Greek letters, and lexical errors with their place.

#include "engine/parser/AlgebraLexer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace file_AlgebraLexerTest {

namespace
{
// "name:text" for each token up to the end or the first lexical error.
std::vector<std::wstring> Tokens(const std::wstring& text)
{
    AlgebraLexer lexer(text);
    std::vector<std::wstring> out;
    for (int guard = 0; guard < 1000; ++guard)
    {
        AlgebraLexeme lexeme = lexer.Next();
        if (lexeme.token == AlgebraToken::EndOfInput)
            break;
        if (lexeme.token == AlgebraToken::Invalid)
        {
            out.push_back(L"invalid:" + lexeme.text);
            break;
        }
        out.push_back(AlgebraTokenName(static_cast<int>(lexeme.token)) + L":" + lexeme.text);
    }
    return out;
}

using Texts = std::vector<std::wstring>;
} // namespace

TEST(AlgebraLexer, TokensOfEachClass)
{
    struct Case
    {
        std::wstring text;
        Texts tokens;
    };
    const std::vector<Case> cases{
        {L"2*x^2 - sin(x)/3",
         {L"integer_tok:2", L"*:*", L"ident_tok:x", L"^:^", L"integer_tok:2", L"-:-", L"ident_tok:sin", L"(:(",
          L"ident_tok:x", L"):)", L"/:/", L"integer_tok:3"}},
        {L"0 < x <= 1", {L"number_tok:0", L"inequality_tok:<", L"ident_tok:x", L"inequality_tok:<=", L"integer_tok:1"}},
        {L"a>=b>c\u2264d\u2265e",
         {L"ident_tok:a", L"inequality_tok:>=", L"ident_tok:b", L"inequality_tok:>", L"ident_tok:c",
          L"inequality_tok:\u2264", L"ident_tok:d", L"inequality_tok:\u2265", L"ident_tok:e"}},
        {L"a\u2212b\u00B7c", {L"ident_tok:a", L"-:\u2212", L"ident_tok:b", L"*:\u00B7", L"ident_tok:c"}},
        {L"{x, y[1]};f'", {L"list_open:{", L"ident_tok:x", L",:,", L"ident_tok:y", L"[:[", L"integer_tok:1", L"]:]",
                            L"list_close:}", L";:;", L"ident_tok:f", L"prime:'"}},
        {L"sin\uF005(x)+\u221A(y)*\uF03F=\uF008(z)",
         {L"ident_tok:sin", L"TI_inverse:\uF005", L"(:(", L"ident_tok:x", L"):)", L"+:+", L"sqrt:\u221A", L"(:(",
          L"ident_tok:y", L"):)", L"*:*", L"exp:\uF03F", L"=:=", L"diff:\uF008", L"(:(", L"ident_tok:z", L"):)"}},
        {L"sqrt exp diff", {L"ident_tok:sqrt", L"ident_tok:exp", L"ident_tok:diff"}},
        {L"\t x\n", {L"ident_tok:x"}},
        {L"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << std::string(c.text.begin(), c.text.end());
}

TEST(AlgebraLexer, NumeralsAndLongestMatchFallBack)
{
    struct Case
    {
        std::wstring text;
        Texts tokens;
    };
    const std::vector<Case> cases{
        {L"5", {L"integer_tok:5"}},
        {L"0", {L"number_tok:0"}},
        {L"007", {L"number_tok:007"}},
        {L"0.25", {L"number_tok:0.25"}},
        {L"1.", {L"number_tok:1."}},
        {L"2.5", {L"number_tok:2.5"}},
        {L".5", {L"number_tok:.5"}},
        {L"1e5", {L"number_tok:1e5"}},
        {L"2.5E-3", {L"number_tok:2.5E-3"}},
        {L"0e1", {L"number_tok:0e1"}},
        {L"12345678901234567890", {L"integer_tok:12345678901234567890"}},
        {L"1e", {L"integer_tok:1", L"ident_tok:e"}},
        {L"1e+", {L"integer_tok:1", L"ident_tok:e", L"+:+"}},
        {L"2x", {L"integer_tok:2", L"ident_tok:x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << std::string(c.text.begin(), c.text.end());
}

TEST(AlgebraLexer, IdentifiersKeywordsAndGreekLetters)
{
    struct Case
    {
        std::wstring text;
        Texts tokens;
    };
    const std::vector<Case> cases{
        {L"a and b AND c", {L"ident_tok:a", L"and:and", L"ident_tok:b", L"and:AND", L"ident_tok:c"}},
        {L"or OR not NOT", {L"or:or", L"or:OR", L"not:not", L"not:NOT"}},
        {L"And Or andy nota order", {L"ident_tok:And", L"ident_tok:Or", L"ident_tok:andy", L"ident_tok:nota",
                                     L"ident_tok:order"}},
        {L"x_1 _a b2", {L"ident_tok:x_1", L"ident_tok:_a", L"ident_tok:b2"}},
        {L"x\u03B1\u03B2", {L"ident_tok:x\u03B1\u03B2"}},
        {L"\u03B1\u03B2", {L"ident_tok:\u03B1", L"ident_tok:\u03B2"}},
        {L"\u03B12", {L"ident_tok:\u03B1", L"integer_tok:2"}},
        {L"\u0391\u03A9\u03C9\u03C0", {L"ident_tok:\u0391", L"ident_tok:\u03A9", L"ident_tok:\u03C9", L"ident_tok:\u03C0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << std::string(c.text.begin(), c.text.end());
}

TEST(AlgebraLexer, CharactersThatStartNoTokenAreLexicalErrorsAtTheirPlace)
{
    struct Case
    {
        std::wstring text;
        std::size_t offset;
        long line;
    };
    const std::vector<Case> cases{
        {L"x\r", 1, 1},
        {L"a + \u00E9", 4, 1},
        {L"a\n+ #", 4, 2},
        {std::wstring(L"x+") + L'\0' + L"y", 2, 1},
        {std::wstring(L"x") + static_cast<wchar_t>(0xD800), 1, 1},
        {std::wstring(L"ab") + static_cast<wchar_t>(0xDFFF) + L"c", 2, 1},
        {L"\u03B1\u0386", 1, 1},
        {L"\U0001D465", 0, 1},
    };
    for (const Case& c : cases)
    {
        AlgebraLexer lexer(c.text);
        AlgebraLexeme lexeme;
        for (int guard = 0; guard < 100; ++guard)
        {
            lexeme = lexer.Next();
            if (lexeme.token == AlgebraToken::Invalid || lexeme.token == AlgebraToken::EndOfInput)
                break;
        }
        ASSERT_EQ(lexeme.token, AlgebraToken::Invalid) << c.offset;
        EXPECT_EQ(lexer.ErrorCode(), kAlgebraLexicalError);
        EXPECT_EQ(lexer.ErrorOffset(), c.offset);
        EXPECT_EQ(lexeme.line, c.line);
        const std::wstring prefix = L"SSLex0105e: Invalid token, Line " + std::to_wstring(c.line) + L",";
        EXPECT_EQ(lexer.ErrorMessage().substr(0, prefix.size()), prefix);
        // The lexer stays at the error.
        EXPECT_EQ(lexer.Next().token, AlgebraToken::Invalid);
    }
}

TEST(AlgebraLexer, StaysAtTheEnd)
{
    const std::wstring text = L"x ";
    AlgebraLexer lexer(text);
    EXPECT_EQ(lexer.Next().token, AlgebraToken::Identifier);
    for (int i = 0; i < 3; ++i)
    {
        AlgebraLexeme end = lexer.Next();
        EXPECT_EQ(end.token, AlgebraToken::EndOfInput);
        EXPECT_EQ(end.offset, 2u);
    }
    EXPECT_EQ(lexer.ErrorCode(), 0);
}

TEST(AlgebraLexer, TokenNames)
{
    EXPECT_EQ(AlgebraTokenName(-1), L"%error");
    EXPECT_EQ(AlgebraTokenName(0), L"eof");
    EXPECT_EQ(AlgebraTokenName(static_cast<int>(AlgebraToken::ListOpen)), L"list_open");
    EXPECT_EQ(AlgebraTokenName(12345), L"SSLexTokenNotFound");
    EXPECT_EQ(AlgebraTokenName(static_cast<int>(AlgebraToken::Invalid)), L"SSLexTokenNotFound");
}

}  // namespace file_AlgebraLexerTest

TEST(AlgebraLexer, AsciiTextReadInPlaceGivesTheTokensOfTheOffsetTable)
{
    // An ASCII text is read without its table of character offsets. The same text after a
    // Greek letter and a blank takes the table: every later token must come out the same,
    // two characters on, and the span-only reading must give the same offsets and lengths.
    const std::wstring alphabet = L"xyab01279.e+-*/^()=<>, {}[]';sincoexpsqrtandornot\u00B2 ";
    std::uint32_t seed = 20261217;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 300; ++round)
    {
        std::wstring text;
        const int length = 1 + static_cast<int>(next() % 60);
        for (int i = 0; i < length; ++i)
            text += alphabet[next() % (alphabet.size() - 2)];  // ASCII only: no superscript two
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        const std::wstring shifted = L"\u03B1 " + text;
        AlgebraLexer inPlace(text);
        AlgebraLexer spans(text);
        AlgebraLexer tabled(shifted);
        ASSERT_EQ(tabled.Next().token, AlgebraToken::Identifier);
        for (int guard = 0; guard < 200; ++guard)
        {
            const AlgebraLexeme a = inPlace.Next();
            const AlgebraLexeme s = spans.NextSpan();
            const AlgebraLexeme t = tabled.Next();
            ASSERT_EQ(a.token, t.token);
            ASSERT_EQ(s.token, a.token);
            EXPECT_EQ(a.offset + 2, t.offset);
            EXPECT_EQ(a.text, t.text);
            EXPECT_EQ(a.length, a.text.size());
            EXPECT_EQ(s.offset, a.offset);
            EXPECT_EQ(s.length, a.length);
            if (a.token == AlgebraToken::EndOfInput || a.token == AlgebraToken::Invalid)
            {
                EXPECT_EQ(inPlace.ErrorCode(), tabled.ErrorCode());
                break;
            }
        }
    }
}
