// The door for typed text: each reader's named policy against the texts users and files give.

#include "engine/parser/TypedText.h"

#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalar.h"
#include "engine/parser/AlgebraParser.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <string>

namespace file_TypedTextTest {

using namespace algebra_building;

namespace
{
struct NamedPolicy
{
    const char* name;
    TypedTextPolicy policy;
};

// The policies in the order of the columns below.
const NamedPolicy kPolicies[] = {
    {"formula", TypedTextPolicies::Formula(true)},
    {"formula as typed", TypedTextPolicies::Formula(false)},
    {"item scalar", TypedTextPolicies::ItemScalar(true, true)},
    {"item scalar, known names only", TypedTextPolicies::ItemScalar(true, false)},
    {"stored value", TypedTextPolicies::StoredValue()},
    {"visibility condition", TypedTextPolicies::VisibilityCondition()},
};
constexpr int kPolicyCount = sizeof(kPolicies) / sizeof(kPolicies[0]);

std::wstring Repeated(const std::wstring& piece, int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text.substr(0, 40))
        narrow += c < 128 ? static_cast<char>(c) : '?';
    return narrow;
}
} // namespace

TEST(TypedText, EachPolicyPassesWhatItsReaderAlwaysPassed)
{
    struct Case
    {
        const char* name;
        std::wstring text;
        bool passes[kPolicyCount];  // formula, formula as typed, scalar, scalar known, value, condition
    };
    const Case cases[] = {
        {"empty", L"", {false, false, false, false, false, false}},
        {"blank", L" \t ", {false, false, false, false, false, false}},
        {"decimal comma", L"2,5", {false, false, false, false, false, false}},
        {"a pair", L"(1,2)", {true, true, false, false, true, false}},
        {"the word nan is a name", L"nan", {true, true, true, true, true, false}},
        {"the word inf is a name", L"-inf", {true, true, true, true, true, false}},
        {"trailing garbage", L"x+1 garbage", {false, false, false, false, false, false}},
        {"a dangling operator", L"1+", {false, false, false, false, false, false}},
        {"a carriage return", L"x\r", {false, false, false, false, false, false}},
        {"a numeral past its limit", L"1e400", {false, false, false, false, false, false}},
        {"an unknown function", L"f(x)", {true, true, true, false, true, false}},
        {"a known function", L"sin(x)", {true, true, true, true, true, false}},
        {"division by zero is a value", L"x+1/0", {true, true, true, true, true, false}},
        {"a condition", L"x<1 and y>2", {true, true, true, true, true, true}},
        {"an equation", L"x=1", {true, true, true, true, true, true}},
        {"nesting past the bound", Repeated(L"sin(", 3000) + L"x" + Repeated(L")", 3000),
         {false, false, false, false, false, false}},
        {"a long flat sum", Repeated(L"x+", 20000) + L"1", {true, true, true, true, true, false}},
    };
    for (const Case& c : cases)
    {
        for (int p = 0; p < kPolicyCount; ++p)
        {
            SCOPED_TRACE(testing::Message() << c.name << " (" << Narrow(c.text) << "), " << kPolicies[p].name);
            const TypedText read = ParseTypedText(c.text, kPolicies[p].policy);
            EXPECT_EQ(read.Passed(), c.passes[p]);
            if (read.Passed())
            {
                EXPECT_TRUE(read.message.empty());
                EXPECT_EQ(read.errorCode, 0);
            }
            else
            {
                EXPECT_TRUE(read.expression.IsEmpty()) << "never a partial expression";
                EXPECT_FALSE(read.message.empty()) << "a refusal says why";
            }
        }
    }
}

TEST(TypedText, ARefusedParseKeepsTheParsersCodeAndMessage)
{
    AlgebraParser parser(true);
    parser.Parse(L"x+*", true);
    const TypedText read = ParseTypedText(L"x+*", TypedTextPolicies::StoredValue());
    EXPECT_FALSE(read.Passed());
    EXPECT_EQ(read.errorCode, parser.ErrorCode());
    EXPECT_EQ(read.message, parser.ErrorMessage());
}

TEST(TypedText, ThePassedExpressionIsTheParsersAsEvaluatedOrAsTyped)
{
    AlgebraParser parser(true);
    const TypedText evaluated = ParseTypedText(L"x+x", TypedTextPolicies::Formula(true));
    const TypedText typed = ParseTypedText(L"x+x", TypedTextPolicies::Formula(false));
    ASSERT_TRUE(evaluated.Passed());
    ASSERT_TRUE(typed.Passed());
    EXPECT_EQ(evaluated.expression.AsString(15), parser.Parse(L"x+x", true).AsString(15));
    EXPECT_EQ(typed.expression.AsString(15), parser.Parse(L"x+x", false).AsString(15));
    EXPECT_NE(evaluated.expression.AsString(15), typed.expression.AsString(15));
}

// Error leaves hardly come out of the parser without an error code, so the checks are pinned
// on built expressions: where the leaf is decides for each policy.
TEST(TypedText, EachPolicyTreatsErrorLeavesByItsRule)
{
    struct Case
    {
        const char* name;
        SymExpression expression;
        bool passes[kPolicyCount];
    };
    const SymScalar leaf(new RVError(0));
    const Case cases[] = {
        {"no expression", SymExpression(), {false, false, false, false, false, false}},
        {"an error leaf at the top", SymExpression(leaf), {false, false, false, false, true, false}},
        {"an error leaf deep inside", SymExpression(Sum({Var(L"x"), Product({Int(2), leaf})})),
         {true, true, false, false, true, false}},
        {"no error leaf", SymExpression(Sum({Var(L"x"), Int(2)})), {true, true, true, true, true, false}},
    };
    for (const Case& c : cases)
    {
        for (int p = 0; p < kPolicyCount; ++p)
        {
            SCOPED_TRACE(testing::Message() << c.name << ", " << kPolicies[p].name);
            EXPECT_EQ(TypedTextFailure(c.expression, kPolicies[p].policy).empty(), c.passes[p]);
        }
    }
}
} // namespace file_TypedTextTest
