// Measuring, placing and drawing layouts against a recording display whose text is 7 x 12
// pixels a character at level 0 and 5 x 8 above.

#include <gtest/gtest.h>

#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUIParentheses.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISummation.h"
#include "engine/mathlayout/MUISuperscript.h"
#include "engine/mathlayout/MathDisplaySystem.h"
#include "engine/testing/RecordingDisplay.h"
#include "engine/testing/LayoutBuilding.h"

#include <string>
#include <vector>

namespace file_MUIMeasureTest {

using recording_display::RecordingDisplay;

using namespace layout_building;

namespace {

KRMUIObject Fraction(const std::wstring& numerator, const std::wstring& denominator)
{
    return KRMUIObject(new MUIDivide(Str(numerator), Str(denominator)));
}

// The recording display with the sizes only a renderer knows, for the classes that need them.
class SizedDisplay : public RecordingDisplay
{
public:
    int overlap = 5;
    int signWidth = 10;
    int signHeight = 15;

    int ScriptOverlap(int) override { return overlap; }
    void SumSignExtent(int, int& width, int& height) override
    {
        width = signWidth;
        height = signHeight;
    }
    // Must not be used: the integral takes the sum sign's box.
    void IntegralSignExtent(int, int& width, int& height) override
    {
        width = 99;
        height = 99;
    }
    void RadicalSize(int, int contentWidth, int contentHeight, int& contentDx, int& contentDy, int& width,
                     int& height) override
    {
        contentDx = 4;
        contentDy = 2;
        width = contentWidth + 5;
        height = contentHeight + 3;
    }
    void ParenthesisSize(int, int, int contentHeight, int& width, int& height) override
    {
        width = 4;
        height = contentHeight + 4;
    }
    void BarSize(int, int, int contentHeight, int& width, int& height) override
    {
        width = 3;
        height = contentHeight;
    }
};

struct Geometry
{
    int width;
    int height;
    int axis;
};

void ExpectGeometry(const MUIObject& object, Geometry expected)
{
    EXPECT_EQ(object.Box().width, expected.width);
    EXPECT_EQ(object.Box().height, expected.height);
    EXPECT_EQ(object.Box().axis, expected.axis);
}

void ExpectOffset(const KRMUIObject& object, int dx, int dy)
{
    EXPECT_EQ(object->Box().dx, dx);
    EXPECT_EQ(object->Box().dy, dy);
}

class MUIMeasureTest : public ::testing::Test
{
protected:
    // Measures at level 0 and draws at the given origin; the drawing calls.
    std::vector<std::wstring> MeasureAndDraw(MUIObject& object, int x = 0, int y = 0)
    {
        object.Measure(0);
        display.calls.clear();
        object.Draw(0, x, y);
        return display.calls;
    }

    SizedDisplay display;
    ScopedMathDisplay current{&display};
};

using Calls = std::vector<std::wstring>;

TEST_F(MUIMeasureTest, StringsTakeTheTextSizeAndTheEmptyOneIsAPlaceholderBox)
{
    MUIString empty;
    EXPECT_EQ(MeasureAndDraw(empty, 4, 5), (Calls{L"DrawEmptyBox(4,5,7,12)"}));
    ExpectGeometry(empty, {7, 12, 6});

    MUIString text(L"ab");
    EXPECT_EQ(MeasureAndDraw(text, 4, 5), (Calls{L"DrawText(ab,0,4,5)"}));
    ExpectGeometry(text, {14, 12, 6});
    EXPECT_EQ(text.Box().x, 4);
    EXPECT_EQ(text.Box().y, 5);

    text.Measure(1);
    ExpectGeometry(text, {10, 8, 4});
}

TEST_F(MUIMeasureTest, FractionStacksItsPartsAroundTheBarWithTheOverhang)
{
    KRMUIObject fraction = Fraction(L"1", L"x");
    const auto* divide = static_cast<MUIDivide*>(fraction.Get());
    EXPECT_EQ(MeasureAndDraw(*fraction, 10, 20),
              (Calls{L"DrawText(1,0,13,20)", L"DrawText(x,0,13,35)", L"DrawFractionBar(0,10,23,33)"}));
    ExpectGeometry(*fraction, {13, 27, 13});
    ExpectOffset(divide->Numerator(), 3, 0);
    ExpectOffset(divide->Denominator(), 3, 15);
}

TEST_F(MUIMeasureTest, FractionCentresTheNarrowerPartWithTheHalfTruncated)
{
    struct Case
    {
        const wchar_t* numerator;
        const wchar_t* denominator;
        int width;
        int numeratorDx;
        int denominatorDx;
    };
    const Case cases[] = {
        {L"ab", L"xyz", 27, 6, 3},  // (21 - 14) / 2 = 3, then the overhang
        {L"xyz", L"ab", 27, 3, 6},
        {L"abc", L"x", 27, 3, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::wstring(c.numerator) + L"/" + c.denominator);
        KRMUIObject fraction = Fraction(c.numerator, c.denominator);
        fraction->Measure(0);
        const auto* divide = static_cast<MUIDivide*>(fraction.Get());
        EXPECT_EQ(fraction->Box().width, c.width);
        EXPECT_EQ(divide->Numerator()->Box().dx, c.numeratorDx);
        EXPECT_EQ(divide->Denominator()->Box().dx, c.denominatorDx);
    }
}

TEST_F(MUIMeasureTest, ScriptsOverlapTheBaseAndAreDrawnOneLevelUp)
{
    MUISuperscript power(Str(L"x"), Str(L"2"));
    EXPECT_EQ(MeasureAndDraw(power), (Calls{L"DrawText(x,0,0,3)", L"DrawText(2,1,7,0)"}));
    ExpectGeometry(power, {12, 15, 9});
    ExpectOffset(power.Base(), 0, 3);
    ExpectOffset(power.Script(), 7, 0);

    MUISubscript indexed(Str(L"x"), Str(L"1"));
    EXPECT_EQ(MeasureAndDraw(indexed), (Calls{L"DrawText(x,0,0,0)", L"DrawText(1,1,7,7)"}));
    ExpectGeometry(indexed, {12, 15, 6});
    ExpectOffset(indexed.Base(), 0, 0);
    ExpectOffset(indexed.Script(), 7, 7);
}

TEST_F(MUIMeasureTest, AnExponentLowerThanTheOverlapRaisesTheBaseAboveTheTop)
{
    display.overlap = 10;
    MUISuperscript power(Str(L"x"), Str(L"2"));
    power.Measure(0);
    // r = 8 - 10: the base starts above the node, which is lower than the base.
    ExpectOffset(power.Base(), 0, -2);
    ExpectGeometry(power, {12, 10, 4});
}

TEST_F(MUIMeasureTest, RootPutsItsRadicandWhereTheDisplaySays)
{
    MUISqrt root(Str(L"x"));
    EXPECT_EQ(MeasureAndDraw(root, 1, 2), (Calls{L"DrawRadical(0,1,2,12,15)", L"DrawText(x,0,5,4)"}));
    ExpectGeometry(root, {12, 15, 8});
    ExpectOffset(root.Child(), 4, 2);
    EXPECT_EQ(root.ContentDx(), 4);
    EXPECT_EQ(root.ContentDy(), 2);
}

TEST_F(MUIMeasureTest, BracketsAreCentredOnTheirContent)
{
    MUIParentheses parentheses(Str(L"x"));
    EXPECT_EQ(MeasureAndDraw(parentheses),
              (Calls{L"DrawLeftParenthesis(0,0,0,4,16)", L"DrawText(x,0,4,2)", L"DrawRightParenthesis(0,11,0,4,16)"}));
    ExpectGeometry(parentheses, {15, 16, 8});
    ExpectOffset(parentheses.Child(), 4, 2);
    EXPECT_EQ(parentheses.RightBracket().dx, 11);

    // The bars stand in the middle of their boxes, the right one rounded the other way.
    MUIAbs bars(Str(L"x"));
    EXPECT_EQ(MeasureAndDraw(bars), (Calls{L"DrawBar(0,1,0,12)", L"DrawText(x,0,3,0)", L"DrawBar(0,12,0,12)"}));
    ExpectGeometry(bars, {13, 12, 6});

    // The piecewise brace has no right bracket, and takes the parenthesis size by default.
    MUIPiecewise brace(Str(L"x"));
    EXPECT_EQ(MeasureAndDraw(brace), (Calls{L"DrawLeftBrace(0,0,0,4,16)", L"DrawText(x,0,4,2)"}));
    ExpectGeometry(brace, {11, 16, 8});
}

TEST_F(MUIMeasureTest, EachBracketKindDrawsItsOwnShapeOnBothSides)
{
    // A renderer (an app writer's canvas, an export) may draw a closing bracket on its own.
    struct Case
    {
        const char* name;
        KRMUIObject bracket;
        Calls drawn;
    };
    const Case cases[] = {
        {"parentheses", KRMUIObject(new MUIParentheses(Str(L"x"))),
         {L"DrawLeftParenthesis(0,0,0,4,16)", L"DrawRightParenthesis(0,20,0,4,16)"}},
        {"absolute value", KRMUIObject(new MUIAbs(Str(L"x"))), {L"DrawBar(0,2,0,16)", L"DrawBar(0,22,0,16)"}},
        {"piecewise", KRMUIObject(new MUIPiecewise(Str(L"x"))),
         {L"DrawLeftBrace(0,0,0,4,16)", L"DrawRightBrace(0,20,0,4,16)"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& bracket = static_cast<MUIParentheses&>(*c.bracket);
        display.calls.clear();
        bracket.DrawLeftBracket(0, 0, 0, 4, 16);
        bracket.DrawRightBracket(0, 20, 0, 4, 16);
        EXPECT_EQ(display.calls, c.drawn);
    }
}

TEST_F(MUIMeasureTest, ContentTallerThanItsBracketsCentresTheBrackets)
{
    class ShortBrackets : public SizedDisplay
    {
    public:
        void ParenthesisSize(int, int, int, int& width, int& height) override
        {
            width = 4;
            height = 9;
        }
    } shortBrackets;
    ScopedMathDisplay nested(&shortBrackets);
    MUIParentheses parentheses(Fraction(L"1", L"x"));
    parentheses.Measure(0);
    ExpectGeometry(parentheses, {21, 27, 13});
    EXPECT_EQ(parentheses.LeftBracket().dy, 9);  // (27 - 9) / 2
    EXPECT_EQ(parentheses.RightBracket().dy, 9);
    ExpectOffset(parentheses.Child(), 4, 0);
}

TEST_F(MUIMeasureTest, SumCentresSignAndUpperLimitOverAWiderLowerLimit)
{
    MUISummation sum(Str(L"n"), Str(L"i=1"), Str(L"x"));
    EXPECT_EQ(MeasureAndDraw(sum), (Calls{L"DrawText(n,1,4,0)", L"DrawText(i=1,1,0,23)", L"DrawSumSign(0,2,8)",
                                          L"DrawText(x,0,15,9)"}));
    ExpectGeometry(sum, {22, 31, 15});
    ExpectOffset(sum.Upper(), 4, 0);
    ExpectOffset(sum.Lower(), 0, 23);
    ExpectOffset(sum.Body(), 15, 9);
    EXPECT_EQ(sum.Sign().dx, 2);
    EXPECT_EQ(sum.Sign().dy, 8);
}

TEST_F(MUIMeasureTest, ABodyReachingAboveTheUpperLimitMovesEverythingDown)
{
    display.signHeight = 6;
    MUISummation sum(Str(L"n"), Str(L"i=1"), Fraction(L"1", L"x"));
    sum.Measure(0);
    // The axis would put the fraction 2 pixels above the top.
    ExpectGeometry(sum, {28, 27, 13});
    ExpectOffset(sum.Upper(), 4, 2);
    ExpectOffset(sum.Lower(), 0, 16);
    ExpectOffset(sum.Body(), 15, 0);
    EXPECT_EQ(sum.Sign().dy, 10);
}

TEST_F(MUIMeasureTest, IntegralTakesTheSumSignBoxAndDrawsTheIntegralSign)
{
    MUIIntegration integral(Str(L"n"), Str(L"i=1"), Str(L"x"));
    EXPECT_EQ(MeasureAndDraw(integral), (Calls{L"DrawText(n,1,4,0)", L"DrawText(i=1,1,0,23)",
                                               L"DrawIntegralSign(0,2,8)", L"DrawText(x,0,15,9)"}));
    ExpectGeometry(integral, {22, 31, 15});
}

TEST_F(MUIMeasureTest, RowAlignsTheAxesOfItsChildren)
{
    MUILinearObject row(Str(L"x"), Fraction(L"1", L"x"));
    row.Add(Str(L"y"));
    row.Measure(0);
    ExpectGeometry(row, {27, 27, 13});
    std::vector<std::pair<int, int>> offsets;
    KRMUIObjectListIterator walk(row.Children());
    for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
        offsets.emplace_back((*child)->Box().dx, (*child)->Box().dy);
    EXPECT_EQ(offsets, (std::vector<std::pair<int, int>>{{0, 7}, {7, 0}, {20, 7}}));
}

TEST_F(MUIMeasureTest, RowOfOneChildHasItsSizeAndAnEmptyRowNone)
{
    MUILinearObject one(Fraction(L"1", L"x"));
    one.Measure(0);
    ExpectGeometry(one, {13, 27, 13});

    MUILinearObject none;
    EXPECT_EQ(MeasureAndDraw(none), Calls{});
    ExpectGeometry(none, {0, 0, 0});
}

TEST_F(MUIMeasureTest, ArrayStacksRowsAndColumnsWithTheGaps)
{
    MUIArray array(2, 2);
    array.SetCell(0, 0, Str(L"a"));
    array.SetCell(0, 1, Str(L"bb"));
    array.SetCell(1, 0, Str(L"ccc"));
    array.SetCell(1, 1, Str(L"d"));
    EXPECT_EQ(MeasureAndDraw(array, 1, 1), (Calls{L"DrawText(a,0,1,1)", L"DrawText(bb,0,32,1)",
                                                  L"DrawText(ccc,0,1,23)", L"DrawText(d,0,32,23)"}));
    ExpectGeometry(array, {45, 34, 6});
}

TEST_F(MUIMeasureTest, ArrayIsAlignedOnItsFirstRow)
{
    MUIArray one(1, 2);
    one.SetCell(0, 0, Str(L"x"));
    one.SetCell(0, 1, Fraction(L"1", L"x"));
    one.Measure(0);
    ExpectGeometry(one, {30, 27, 13});
    ExpectOffset(one.Cell(0, 0), 0, 7);
    ExpectOffset(one.Cell(0, 1), 17, 0);

    MUIArray three(3, 1);
    three.SetCell(0, 0, Fraction(L"1", L"x"));
    three.Measure(0);
    // 27 + 10 + 12 + 10 + 12; the axis is the fraction's.
    ExpectGeometry(three, {13, 71, 13});
    ExpectOffset(three.Cell(2, 0), 0, 59);
}

TEST_F(MUIMeasureTest, ArrayWithoutCellsHasNoSize)
{
    MUIArray none(0, 3);
    EXPECT_EQ(MeasureAndDraw(none), Calls{});
    ExpectGeometry(none, {0, 0, 0});
}

TEST_F(MUIMeasureTest, PlaceStoresOriginsAndScriptLevels)
{
    MUISummation sum(Str(L"n"), Str(L"i"), KRMUIObject(new MUISuperscript(Str(L"x"), Str(L"2"))));
    sum.Measure(0);
    sum.Place(0, 100, 200);
    EXPECT_EQ(sum.Box().x, 100);
    EXPECT_EQ(sum.Box().y, 200);
    EXPECT_EQ(sum.Upper()->Level(), 1);
    EXPECT_EQ(sum.Lower()->Level(), 1);
    const auto* power = static_cast<MUISuperscript*>(sum.Body().Get());
    EXPECT_EQ(power->Level(), 0);
    EXPECT_EQ(power->Script()->Level(), 1);
    EXPECT_EQ(power->Script()->Box().x, 100 + sum.Body()->Box().dx + power->Script()->Box().dx);
    EXPECT_EQ(power->Base()->Box().y, 200 + sum.Body()->Box().dy + power->Base()->Box().dy);
}

TEST(MUIDisplayTest, ScopedDisplaysNestAndRestore)
{
    RecordingDisplay outer;
    RecordingDisplay inner;
    EXPECT_EQ(CurrentMathDisplay(), nullptr);
    {
        ScopedMathDisplay first(&outer);
        {
            ScopedMathDisplay second(&inner);
            EXPECT_EQ(CurrentMathDisplay(), &inner);
        }
        EXPECT_EQ(CurrentMathDisplay(), &outer);
    }
    EXPECT_EQ(CurrentMathDisplay(), nullptr);
}

TEST(MUIDisplayTest, BaseDefaultsDeriveFromTheOperationsARendererGives)
{
    // Only the text size is given; the rest follows from it or from the fixed spacings.
    class Log : public MathDisplaySystem
    {
    public:
        void TextExtent(const std::wstring& text, int level, int& width, int& height) override
        {
            width = static_cast<int>(text.size()) * (level == 0 ? 7 : 5);
            height = level == 0 ? 12 : 8;
        }
        void DrawLeftParenthesis(int, int x, int, int, int) override { events.push_back(L"left " + std::to_wstring(x)); }
        void DrawRightParenthesis(int, int x, int, int, int) override
        {
            events.push_back(L"right " + std::to_wstring(x));
        }
        void ShowCaret(int x, int, int) override { events.push_back(L"caret " + std::to_wstring(x)); }
        void ShowSelection(int x1, int, int, int) override { events.push_back(L"selection " + std::to_wstring(x1)); }
        std::vector<std::wstring> events;
    } display;
    int width = -1;
    int height = -1;
    display.PrefixExtent(L"abcd", 2, 0, width, height);
    EXPECT_EQ(width, 14);
    display.EmptyBoxExtent(1, width, height);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 8);
    display.DrawLeftBrace(0, 1, 0, 0, 0);
    display.DrawRightBrace(0, 2, 0, 0, 0);
    display.MoveCaret(3, 0, 0, 4, 0, 0);
    display.MoveSelection(5, 0, 0, 0, 6, 0, 0, 0);
    EXPECT_EQ(display.events, (std::vector<std::wstring>{L"left 1", L"right 2", L"caret 3", L"caret 4",
                                                          L"selection 5", L"selection 6"}));
    // Sizes no renderer gave stay as they were.
    width = -1;
    display.SumSignExtent(0, width, height);
    EXPECT_EQ(width, -1);
    const int spacings[] = {display.FractionGap(0),   display.FractionOverhang(0), display.FractionHitMargin(0),
                            display.ScriptOverlap(0), display.ArrayRowGap(0),      display.ArrayColumnGap(0),
                            display.SumSignHeight(0), display.IntegralSignHeight(0)};
    EXPECT_EQ(std::vector<int>(std::begin(spacings), std::end(spacings)), (std::vector<int>{3, 3, 2, 5, 10, 10, 15, 15}));
}

TEST(MUIDisplayDeathTest, LayingOutWithoutADisplayFailsLoudly)
{
    MUIString text(L"x");
    EXPECT_DEATH(text.Measure(0), "no current display");
}

} // namespace

}  // namespace file_MUIMeasureTest
