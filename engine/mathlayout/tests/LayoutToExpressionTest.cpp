// Reading a formula back as an expression, and tidying its linear text before it is parsed.

#include <gtest/gtest.h>

#include "engine/core/FormulaLayout.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymExpression.h"
#include "engine/mathlayout/LayoutToExpression.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/parser/AlgebraParser.h"
#include "engine/testing/AlgebraBuilding.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace file_LayoutToExpressionTest {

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

namespace {

using algebra_building::Text;

KRMUIObject Str(const std::wstring& text)
{
    return KRMUIObject(new MUIString(text));
}

KRMUIObject Row(std::initializer_list<std::wstring> texts)
{
    auto* row = new MUILinearObject();
    for (const std::wstring& text : texts)
        row->Add(Str(text));
    return KRMUIObject(row);
}

std::wstring ScalarText(const SymExpression& expression)
{
    const SymScalar* scalar = ScalarIn(expression);
    return scalar != nullptr ? Text(*scalar) : L"<no scalar>";
}

// A holder that a failed read must leave as it was.
SymExpression Untouched()
{
    return SymExpression(SymScalar(7));
}

TEST(ParseExpressionTest, ARowOfTextsParsesToItsExpression)
{
    SymExpression expression;
    ASSERT_TRUE(Row({L"x", L"+", L"1"}).ParseExpression(expression, false, false));
    EXPECT_EQ(ScalarText(expression), L"(x+1)");
    ASSERT_TRUE(Row({L"x", L"+", L"1"}).ParseExpression(expression, false, true));
    EXPECT_EQ(ScalarText(expression), L"(x+1)");

    // Evaluated only when asked.
    ASSERT_TRUE(Row({L"1", L"+", L"2"}).ParseExpression(expression, false, false));
    EXPECT_EQ(ScalarText(expression), L"(1+2)");
    ASSERT_TRUE(Row({L"1", L"+", L"2"}).ParseExpression(expression, true, false));
    EXPECT_EQ(ScalarText(expression), L"3");

    // A fraction writes its parts in parentheses.
    KRMUIObject fraction(new MUIDivide(Str(L"a"), Str(L"b")));
    ASSERT_TRUE(fraction.ParseExpression(expression, false, false));
    const SymExpression typed = AlgebraParser(true).Parse(L"a/b", false);
    EXPECT_EQ(ScalarText(expression), Text(ScalarIn(typed)[0]));
}

TEST(ParseExpressionTest, NormalisingMakesPairsAndBalancesParentheses)
{
    // Unbalanced parentheses pasted around a name are balanced and then stripped.
    SymExpression name = Untouched();
    ASSERT_TRUE(Str(std::wstring(100000, L'(') + L"x").ParseExpression(name, false, true));
    EXPECT_EQ(ScalarText(name), L"x");

    SymExpression pair = Untouched();
    ASSERT_TRUE(Row({L"x", L",", L"y"}).ParseExpression(pair, false, true));
    ASSERT_FALSE(pair.IsEmpty());
    EXPECT_EQ(pair.Object()->Kind(), SymKind::Vector);

    SymExpression expression = Untouched();
    EXPECT_FALSE(Row({L"((", L"a", L")"}).ParseExpression(expression, false, false));
    ASSERT_TRUE(Row({L"((", L"a", L")"}).ParseExpression(expression, false, true));
    EXPECT_EQ(ScalarText(expression), L"a");
}

TEST(ParseExpressionTest, RejectedTextsLeaveTheExpressionAsItWas)
{
    // Syntax errors, a stray character, an empty formula (also when normalised to "()"), and
    // nesting past the parser's bound, from a pasted text.
    const std::vector<KRMUIObject> rejected = {
        Row({L"x", L"+"}),
        Str(L"x $ y"),
        Str(L""),
        KRMUIObject(new MUILinearObject()),
        Str(std::wstring(100000, L'(') + L"x" + std::wstring(100000, L')') + L"+1"),
    };
    for (std::size_t i = 0; i < rejected.size(); ++i)
        for (bool normalise : {false, true})
        {
            SCOPED_TRACE(std::to_string(i) + (normalise ? " normalised" : ""));
            SymExpression expression = Untouched();
            EXPECT_FALSE(rejected[i].ParseExpression(expression, false, normalise));
            EXPECT_EQ(ScalarText(expression), L"7");
        }
}

TEST(ParseExpressionTest, TheErrorLeafOfAFailedParseIsRecognised)
{
    AlgebraParser parser(true);
    EXPECT_TRUE(IsErrorLeaf(parser.Parse(L"x+", false)));
    EXPECT_TRUE(IsErrorLeaf(SymExpression(SymScalar(new RVError(0)))));
    EXPECT_FALSE(IsErrorLeaf(parser.Parse(L"x+1", false)));
    EXPECT_FALSE(IsErrorLeaf(SymExpression()));
}

} // namespace

}  // namespace file_LayoutToExpressionTest
