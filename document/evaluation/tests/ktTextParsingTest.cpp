// The readers of typed item texts: scalars, plain numbers, variable names and points.

#include "document/evaluation/ktTextParsing.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

namespace file_ktTextParsingTest {

using namespace algebra_building;

namespace
{
// Switches the process to a locale with a decimal comma, and back.
class CommaDecimalLocale
{
public:
    CommaDecimalLocale() : old_(std::setlocale(LC_ALL, nullptr))
    {
        active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CommaDecimalLocale() { std::setlocale(LC_ALL, old_.c_str()); }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active = false;

private:
    std::string old_;
};
} // namespace

TEST(TextParsing, ScalarsAndVariableNames)
{
    struct Case
    {
        const wchar_t* text;
        bool scalar;
        bool name;
    };
    const Case cases[] = {
        {L"a+b", true, false},
        {L"x", true, true},
        {L"2*x", true, false},
        {L"pi", true, false},
        {L"3", true, false},
        {L"", false, false},
        {L"a+", false, false},
        {L"(1,2)", false, false},
        {L"x\r", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
        SymScalar value(17);
        EXPECT_EQ(ParseScalarText(c.text, value, 1), c.scalar);
        if (!c.scalar)
        {
            EXPECT_EQ(value.AsString(15), L"17") << "untouched";
        }
        SymScalar name(17);
        EXPECT_EQ(ParseVariableNameText(c.text, name), c.name);
        EXPECT_EQ(name.AsString(15), c.name ? std::wstring(c.text) : std::wstring(L"17"));
    }
}

TEST(TextParsing, ModeZeroRejectsUnknownFunctions)
{
    SymScalar value;
    EXPECT_TRUE(ParseScalarText(L"f(x)", value, 1));
    EXPECT_FALSE(ParseScalarText(L"f(x)", value, 0));
    EXPECT_TRUE(ParseScalarText(L"sin(x)", value, 0));
}

TEST(TextParsing, NumbersArePlainFiniteValuesReadWithoutTheLocale)
{
    struct Case
    {
        const wchar_t* text;
        bool number;
        double value;
    };
    const Case cases[] = {
        {L"2.5", true, 2.5},
        {L"-3", true, -3},
        {L"1/4", true, 0.25},
        {L"1e3", true, 1000},
        {L"2,5", false, 0},
        {L"x", false, 0},
        {L"pi", false, 0},
        {L"1e400", false, 0},
        {L"1/0", false, 0},
        {L"", false, 0},
    };
    CommaDecimalLocale locale;
    EXPECT_TRUE(locale.active) << "de_DE.UTF-8 is not installed: the locale is not exercised";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
        KRReal value(-1.0);
        EXPECT_EQ(ParseNumberText(c.text, value), c.number);
        EXPECT_DOUBLE_EQ(value.value, c.number ? c.value : -1.0);
    }
}

TEST(TextParsing, NumericConstantsAreNumbersAndConstantsUnderOperators)
{
    struct Case
    {
        const wchar_t* text;
        bool constant;
        double value;
    };
    const Case cases[] = {
        {L"2*pi", true, 6.283185307179586},
        {L"pi", true, 3.141592653589793},
        {L"sqrt(2)/2", true, 0.7071067811865476},
        {L"-3", true, -3},
        {L"a+1", false, 0},
        {L"x", false, 0},
        {L"1/0", false, 0},
        {L"", false, 0},
        {L"2*", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
        KRReal value(-1.0);
        EXPECT_EQ(ParseNumericConstant(c.text, value), c.constant);
        if (c.constant)
            EXPECT_NEAR(value.value, c.value, 1e-15);
        else
            EXPECT_DOUBLE_EQ(value.value, -1.0);
    }
}

TEST(TextParsing, PointsAreMadeFromAndSplitIntoTheirCoordinates)
{
    const SymExpression point = MakePointExpression(SymExpression(Var(L"a")), SymExpression(SymScalar(2)));
    ASSERT_FALSE(point.IsEmpty());
    EXPECT_EQ(point.Object()->Kind(), SymKind::Point);
    SymScalar x;
    SymScalar y;
    ASSERT_TRUE(SplitPointExpression(point, x, y));
    EXPECT_EQ(x.AsString(15), L"a");
    EXPECT_EQ(y.AsString(15), L"2");

    EXPECT_TRUE(SplitPointExpression(SymExpression(SymVector(SymScalar(3), SymScalar(4))), x, y));
    EXPECT_EQ(x.AsString(15), L"3");
    EXPECT_EQ(y.AsString(15), L"4");

    EXPECT_TRUE(MakePointExpression(point, SymExpression(SymScalar(2))).IsEmpty());
    EXPECT_TRUE(MakePointExpression(SymExpression(), SymExpression(SymScalar(2))).IsEmpty());
    EXPECT_FALSE(SplitPointExpression(SymExpression(SymScalar(3)), x, y));
    EXPECT_FALSE(SplitPointExpression(SymExpression(), x, y));
    EXPECT_EQ(x.AsString(15), L"3") << "untouched";
}

}  // namespace file_ktTextParsingTest
