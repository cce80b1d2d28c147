// The piecewise expression built around a condition read alone.

#include "document/display/ktVisibilityCondition.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/parser/AlgebraParser.h"

#include <gtest/gtest.h>

#include <string>

namespace file_ktVisibilityConditionTest {

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

TEST(VisibilityCondition, TheConditionGivesThePiecewiseItsSplicedTextWouldHaveGiven)
{
    for (const wchar_t* condition : {L"x>0", L"x^2<=4", L"sin(t)>a"})
    {
        SCOPED_TRACE(Narrow(condition));
        SymScalar expression;
        ASSERT_TRUE(MakeVisibilityExpression(condition, expression));
        EXPECT_EQ(expression.Node()->TypeCode(), RVType::Piecewise);
        AlgebraParser parser(true);
        const SymExpression spliced =
            parser.Parse(L"piecewise({1 ," + std::wstring(condition) + L"},{0 , otherwise })", false);
        ASSERT_EQ(parser.ErrorCode(), 0);
        EXPECT_EQ(expression.AsString(15), spliced.AsString(15));
    }
}

TEST(VisibilityCondition, ATextThatIsNoConditionLeavesTheExpressionAlone)
{
    // The first, spliced, would have closed the piece and added one of its own.
    for (const wchar_t* text : {L"1},{0, y<0", L"x>", L"x+1", L"", L"x>0\r"})
    {
        SCOPED_TRACE(Narrow(text));
        SymScalar expression(7);
        EXPECT_FALSE(MakeVisibilityExpression(text, expression));
        EXPECT_EQ(expression.AsString(15), L"7");
    }
}

}  // namespace file_ktVisibilityConditionTest
