// Tidying the linear text of a formula before it is parsed.

#include <gtest/gtest.h>

#include "engine/mathlayout/LayoutToExpression.h"

#include <initializer_list>
#include <string>

namespace {

struct TextCase
{
    std::wstring in;
    std::wstring out;
};

void ExpectEach(void (*step)(std::wstring&), std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(L"\"" + c.in + L"\"");
        std::wstring text = c.in;
        step(text);
        EXPECT_EQ(text, c.out);
    }
}

TEST(NormaliseLinearTextTest, TextsBecomeOneParenthesisedExpressionOrPair)
{
    ExpectEach(NormaliseLinearText, {
                                        {L"x+1", L"(x+1)"},
                                        {L"x,y", L"(x,y)"},
                                        {L"((a)", L"(a)"},
                                        {L")", L"()"},
                                        {L"(a)+(b)", L"(a)+(b)"},
                                        // Two top-level commas are kept and only wrapped.
                                        {L"x,y,z", L"(x,y,z)"},
                                        {L"(x,y)", L"(x,y)"},
                                        // Each side of the comma is balanced on its own.
                                        {L"(a),(b)", L"((a),(b))"},
                                        {L"f(x),g(y", L"(f(x),g(y))"},
                                        {L" ( (a) ) ", L"(a)"},
                                        {L"", L"()"},
                                        {L"  ", L"  "},
                                        {L"(((", L"((()))"},
                                    });
}

TEST(NormaliseLinearTextTest, EachStepOnItsOwn)
{
    ExpectEach(BalanceParentheses, {{L"((a", L"((a))"}, {L"a))", L"((a))"}, {L"(a)", L"(a)"}, {L"", L""}});
    ExpectEach(StripOuterParentheses, {{L"((a))", L"a"},
                                       {L"(a)+(b)", L"a)+(b"},
                                       {L"( (a) +b)", L" (a) +b"},
                                       {L"\t(\n( a )\r) ", L" a "},
                                       // Nothing would remain.
                                       {L"()", L"()"},
                                       {L"(())", L"(())"},
                                       {L"a)", L"a)"}});
    ExpectEach(WrapInParentheses,
               {{L"a", L"(a)"}, {L" (a) ", L" (a) "}, {L"(a)+(b)", L"(a)+(b)"}, {L"(a", L"((a)"}, {L"", L"()"},
                {L"\t", L"\t"}});
}

} // namespace
