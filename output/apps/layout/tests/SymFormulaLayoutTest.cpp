// The symbolic layout's passes over texts, rows and arrays, and its shared operations, with
// texts of fixed sizes (7 pixels a character, 12 high; the tall text "T" 30 high): every value
// below is worked out by hand from the rules of the layout.

#include <gtest/gtest.h>

#include "LayoutTesting.h"

#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/layout/SymFormulaLayout.h"
#include "output/apps/layout/SymMathDisplaySystem.h"

#include <cwchar>
#include <string>
#include <vector>

namespace file_SymFormulaLayoutTest {

using namespace algebra_building;
using namespace layout_testing;

namespace {

// A formula's display system over the measuring canvas, current while the fixture lives.
struct Formula
{
    Formula() { canvas.heights[L"T"] = 30; }

    IndentWriter lines;
    MeasuringCanvas canvas{lines};
    SymMathDisplaySystem system{L"F", &canvas};
    CurrentSymMathDisplaySystemScope scope{system};
};

SymKRMUIObject Text(const wchar_t* text)
{
    return SymKRMUIObject(new SymMUIString(text));
}

SymKRMUIObject Row(const std::vector<SymKRMUIObject>& children)
{
    auto* row = new SymMUILinearObject();
    SymKRMUIObject handle(row);
    for (const SymKRMUIObject& child : children)
        row->Add(child);
    return handle;
}

SymKRMUIObject Grid(int rows, int columns, const std::vector<const wchar_t*>& texts)
{
    auto* array = new SymMUIArray(rows, columns);
    SymKRMUIObject handle(array);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            array->SetCell(i, j, Text(texts[static_cast<std::size_t>(i * columns + j)]));
    return handle;
}

// dx, dy, width, height, axis.
std::vector<double> Measured(const SymMUIObject& object)
{
    const SymMUIBox& b = object.Box();
    return {ValueOf(b.dx), ValueOf(b.dy), ValueOf(b.width), ValueOf(b.height), ValueOf(b.axis)};
}

// Measure, Place and Draw at the origin, as the app model runs them.
void LayOut(const SymKRMUIObject& object, SymScalarList& used)
{
    Measure(*object, 0);
    Place(*object, 0, SymScalar(0), SymScalar(0));
    Draw(*object, 0, SymScalar(0), SymScalar(0), used);
}

std::vector<std::pair<double, double>> TextCorners(const MeasuringCanvas& canvas)
{
    std::vector<std::pair<double, double>> corners;
    for (const auto& [x, y] : canvas.textCorners)
        corners.emplace_back(ValueOf(x), ValueOf(y));
    return corners;
}

std::vector<double> Values(const SymScalarList& list)
{
    std::vector<double> values;
    for (const SymScalar& value : list)
        values.push_back(ValueOf(value));
    return values;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "at " << i;
}

void ExpectCorners(const MeasuringCanvas& canvas, const std::vector<std::pair<double, double>>& expected)
{
    const std::vector<std::pair<double, double>> corners = TextCorners(canvas);
    ASSERT_EQ(corners.size(), expected.size());
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        EXPECT_NEAR(corners[i].first, expected[i].first, 1e-9) << "text " << i;
        EXPECT_NEAR(corners[i].second, expected[i].second, 1e-9) << "text " << i;
    }
}

std::vector<std::vector<double>> ValuesOf(const std::vector<std::vector<SymScalar>>& lists)
{
    std::vector<std::vector<double>> values;
    for (const std::vector<SymScalar>& list : lists)
    {
        values.emplace_back();
        for (const SymScalar& value : list)
            values.back().push_back(ValueOf(value));
    }
    return values;
}

} // namespace

TEST(SymFormulaLayoutTest, AnIntermediateIsIntroducedOnlyForAValueThatIsNotANumber)
{
    Formula f;
    SymScalar numbers = Int(2) * Real(1.5) + Int(4);
    IntroduceIntermediate(f.system.GetNameGenerator(), numbers);
    ASSERT_NE(numbers.Node(), nullptr);
    EXPECT_TRUE(numbers.Node()->IsNumber());
    EXPECT_EQ(ValueOf(numbers), 7);

    const SymScalar v = Var(L"v", 3);
    SymScalar wrapped = v;
    IntroduceIntermediate(f.system.GetNameGenerator(), wrapped);
    auto* intermediate = dynamic_cast<RVIntermediateVariable*>(wrapped.Node());
    ASSERT_NE(intermediate, nullptr);
    // X, the sum sign and the integral sign took F0 to F5: the numbers took no name.
    EXPECT_EQ(algebra_building::Text(intermediate->Variable()), L"F6");
    EXPECT_EQ(intermediate->Definition().Node(), v.Node());
    EXPECT_EQ(ValueOf(wrapped), 3);
    // An intermediate value is wrapped again.
    SymScalar again = wrapped;
    IntroduceIntermediate(f.system.GetNameGenerator(), again);
    EXPECT_NE(again.Node(), wrapped.Node());
}

TEST(SymFormulaLayoutTest, SelectionsAndCentringChooseByTheValues)
{
    Formula f;
    EXPECT_EQ(ValueOf(SelectIfLess(Var(L"a", 1), Var(L"b", 2), Int(10), Int(20))), 10);
    EXPECT_EQ(ValueOf(SelectIfGreater(Var(L"a", 1), Var(L"b", 2), Int(10), Int(20))), 20);

    // Equal widths: b keeps its offset, a's evaluates to 0.
    SymMUIBox a, b, out;
    a.width = Var(L"wa", 10);
    b.width = Var(L"wb", 10);
    b.dx = Var(L"q", 3);
    CentreHorizontally(a, b, out);
    EXPECT_EQ(ValueOf(b.dx), 3);
    EXPECT_EQ(ValueOf(a.dx), 0);
    EXPECT_EQ(ValueOf(out.width), 10);
    // A narrower b goes to the middle.
    b.width = Var(L"wb", 4);
    CentreHorizontally(a, b, out);
    EXPECT_EQ(ValueOf(b.dx), 3);

    // A content 10 high beside a bracket 20 high: the content moves down 5, its axis with it.
    SymMUIBox content, other;
    content.height = Var(L"hc", 10);
    content.axis = Var(L"ac", 5);
    other.height = Var(L"ho", 20);
    CentreVertically(content, other, out);
    EXPECT_EQ(ValueOf(content.dy), 5);
    EXPECT_EQ(ValueOf(other.dy), 0);
    EXPECT_EQ(ValueOf(out.height), 20);
    EXPECT_EQ(ValueOf(out.axis), 10);
}

TEST(SymFormulaLayoutTest, ARowSetsItsTextsOnOneBaselineWithTheHighestAtTheTop)
{
    struct Case
    {
        const char* name;
        std::vector<const wchar_t*> texts;
        std::vector<double> row;
        std::vector<std::pair<double, double>> corners;
    };
    const std::vector<Case> cases{
        // The short text's axis (6) meets the tall one's (15): the tall one starts 9 higher, so
        // everything moves 9 down.
        {"short then tall", {L"a", L"T"}, {0, 0, 14, 30, 15}, {{0, 9}, {7, 0}}},
        {"tall then short", {L"T", L"a"}, {0, 0, 14, 30, 15}, {{0, 0}, {7, 9}}},
        {"one text", {L"ab"}, {0, 0, 14, 12, 6}, {{0, 0}}},
        {"a + b", {L"a", L"+", L"b"}, {0, 0, 21, 12, 6}, {{0, 0}, {7, 0}, {14, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Formula f;
        std::vector<SymKRMUIObject> children;
        for (const wchar_t* text : c.texts)
            children.push_back(Text(text));
        const SymKRMUIObject row = Row(children);
        SymScalarList used;
        LayOut(row, used);
        EXPECT_EQ(Measured(*row), c.row);
        EXPECT_EQ(TextCorners(f.canvas), c.corners);
        EXPECT_EQ(used.Count(), static_cast<int>(2 * c.texts.size()));
        EXPECT_EQ(row->PositionCount(), 1 + [&] {
            int n = 0;
            for (const wchar_t* text : c.texts)
                n += static_cast<int>(std::wcslen(text));
            return n;
        }());
    }
}

TEST(SymFormulaLayoutTest, AnEmptyRowKeepsItsBoxAndHasOnePosition)
{
    Formula f;
    const SymKRMUIObject row = Row({});
    SymScalarList used;
    LayOut(row, used);
    EXPECT_EQ(Measured(*row), (std::vector<double>{0, 0, 0, 0, 0}));
    EXPECT_EQ(row->PositionCount(), 1);
    EXPECT_TRUE(f.canvas.requests.empty());
}

TEST(SymFormulaLayoutTest, ArraysStackRowsAndLeftAlignColumns)
{
    // Gaps: rows 0.9 * 12 = 10.8 apart, columns 0.9 * 7 = 6.3.
    {
        SCOPED_TRACE("1 x 1");
        Formula f;
        const SymKRMUIObject one = Grid(1, 1, {L"ab"});
        SymScalarList used;
        LayOut(one, used);
        const std::vector<double> box = Measured(*one);
        EXPECT_DOUBLE_EQ(box[2], 14);
        EXPECT_DOUBLE_EQ(box[3], 12);
        EXPECT_DOUBLE_EQ(box[4], 6);
        EXPECT_EQ(TextCorners(f.canvas), (std::vector<std::pair<double, double>>{{0, 0}}));
    }
    {
        SCOPED_TRACE("2 x 2, a wide and a narrow cell in the first column");
        Formula f;
        const SymKRMUIObject grid = Grid(2, 2, {L"wide", L"b", L"n", L"T"});
        SymScalarList used;
        LayOut(grid, used);
        const std::vector<double> box = Measured(*grid);
        EXPECT_DOUBLE_EQ(box[2], 28 + 6.3 + 7);
        // Row 2 shares the tall text's axis (15): the narrow text sits 9 down in it.
        EXPECT_DOUBLE_EQ(box[3], 12 + 10.8 + 30);
        EXPECT_DOUBLE_EQ(box[4], 6);
        const std::vector<std::pair<double, double>> corners = TextCorners(f.canvas);
        const std::vector<std::pair<double, double>> expected{{0, 0}, {34.3, 0}, {0, 22.8 + 9}, {34.3, 22.8}};
        ASSERT_EQ(corners.size(), expected.size());
        for (std::size_t i = 0; i < corners.size(); ++i)
        {
            EXPECT_DOUBLE_EQ(corners[i].first, expected[i].first) << i;
            EXPECT_DOUBLE_EQ(corners[i].second, expected[i].second) << i;
        }
    }
}

// The plain composites, which no layout object converts to: an empty box, no drawing.
TEST(SymFormulaLayoutTest, OtherKindsMeasureAsAnEmptyBoxAndDrawNothing)
{
    Formula f;
    for (const SymKRMUIObject& twin : {SymKRMUIObject(new SymMUIBinaryObject(Text(L"a"), Text(L"b"))),
                                       SymKRMUIObject(new SymMUIUnaryObject(Text(L"a")))})
    {
        SymScalarList used;
        LayOut(twin, used);
        EXPECT_EQ(Measured(*twin), (std::vector<double>{0, 0, 0, 0, 0}));
        EXPECT_EQ(used.Count(), 0);
    }
    EXPECT_TRUE(f.canvas.requests.empty());
    // A row holding one measures the row's other texts around it.
    const SymKRMUIObject row = Row({Text(L"a"), SymKRMUIObject(new SymMUIUnaryObject(Text(L"x"))), Text(L"b")});
    SymScalarList used;
    LayOut(row, used);
    EXPECT_EQ(TextCorners(f.canvas), (std::vector<std::pair<double, double>>{{0, 0}, {7, 0}}));
}

// X is 7 wide and 12 high: the fraction's gap is 3.6, its margin 3.
TEST(SymFormulaLayoutTest, AFractionCentresTheNarrowerPartAndOverhangsBothByItsMargin)
{
    struct Case
    {
        const char* name;
        const wchar_t* numerator;
        const wchar_t* denominator;
        std::vector<double> box;
        std::vector<std::pair<double, double>> corners;
    };
    const std::vector<Case> cases{
        // The centring offset of equal widths is 0: both parts at the margin.
        {"equal widths", L"ab", L"cd", {0, 0, 20, 27.6, 13.8}, {{3, 0}, {3, 15.6}}},
        // (21 - 7) / 2 + 3 = 10.
        {"narrower numerator", L"a", L"bcd", {0, 0, 27, 27.6, 13.8}, {{10, 0}, {3, 15.6}}},
        {"narrower denominator", L"bcd", L"a", {0, 0, 27, 27.6, 13.8}, {{3, 0}, {10, 15.6}}},
        // The baseline is the numerator's height plus half the gap, whatever the denominator.
        {"tall numerator", L"T", L"a", {0, 0, 13, 45.6, 31.8}, {{3, 0}, {3, 33.6}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Formula f;
        const SymKRMUIObject fraction(new SymMUIDivide(Text(c.numerator), Text(c.denominator)));
        SymScalarList used;
        LayOut(fraction, used);
        ExpectNear(Measured(*fraction), c.box);
        ExpectCorners(f.canvas, c.corners);
        // Both parts at the fraction's own size, then the bar.
        EXPECT_EQ(f.canvas.requests, (std::vector<std::wstring>{std::wstring(L"text ") + c.numerator + L" 11",
                                                                 std::wstring(L"text ") + c.denominator + L" 11",
                                                                 L"line"}));
        // The parts' corners, then width, baseline, x1 and y1.
        const std::vector<double> values = Values(used);
        ASSERT_EQ(values.size(), 8u);
        ExpectNear({values.begin() + 4, values.end()}, {c.box[2], c.box[4], 0, 0});
    }
}

// The script is drawn one level higher (size 2 * 11 / 3 + 1 = 8); the overlap is half the X
// height of the base's level (6). The text "." is 4 high.
TEST(SymFormulaLayoutTest, ScriptsRaiseOrLowerTheirScriptByTheOverlap)
{
    struct Case
    {
        const char* name;
        bool superscript;
        const wchar_t* script;
        std::vector<double> box;
        std::vector<std::pair<double, double>> corners;
    };
    const std::vector<Case> cases{
        {"power", true, L"2", {0, 0, 14, 18, 12}, {{0, 6}, {7, 0}}},
        // Shorter than the overlap: the base's offset is 4 - 6, nothing clamps it.
        {"short power", true, L".", {0, 0, 14, 10, 4}, {{0, -2}, {7, 0}}},
        // A subscript keeps its base's baseline whatever the script.
        {"index", false, L"2", {0, 0, 14, 18, 6}, {{0, 0}, {7, 6}}},
        {"tall index", false, L"T", {0, 0, 14, 36, 6}, {{0, 0}, {7, 6}}},
        {"short index", false, L".", {0, 0, 14, 10, 6}, {{0, 0}, {7, 6}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Formula f;
        f.canvas.heights[L"."] = 4;
        const SymKRMUIObject script = c.superscript ? SymKRMUIObject(new SymMUISuperscript(Text(L"x"), Text(c.script)))
                                                    : SymKRMUIObject(new SymMUISubscript(Text(L"x"), Text(c.script)));
        SymScalarList used;
        LayOut(script, used);
        ExpectNear(Measured(*script), c.box);
        ExpectCorners(f.canvas, c.corners);
        EXPECT_EQ(f.canvas.requests, (std::vector<std::wstring>{L"text x 11", std::wstring(L"text ") + c.script + L" 8"}));
        // Only the texts' corners: the script object adds nothing.
        EXPECT_EQ(used.Count(), 4);
    }
}

// The content sits 0.875 X widths right (6.125) and 0.1 X heights down (1.2) in the sign; the
// sign adds 1.125 X widths and 0.15 X heights.
TEST(SymFormulaLayoutTest, ASquareRootSetsItsContentInsideTheSign)
{
    Formula f;
    const SymKRMUIObject root(new SymMUISqrt(Text(L"x")));
    SymScalarList used;
    LayOut(root, used);
    // The baseline lies contentY plus the content's baseline below the top.
    ExpectNear(Measured(*root), {0, 0, 14.875, 13.8, 7.2});
    ExpectCorners(f.canvas, {{6.125, 1.2}});
    EXPECT_EQ(f.canvas.requests, (std::vector<std::wstring>{L"line", L"line", L"line", L"line", L"text x 11"}));
    // The sign's nine scalars, p3 twice (x, tick, p1, p2, bottom, p3, y, p3, right), then the
    // text's corner. The tick is 0.375 of the height above the bottom; p1 0.2 X widths right,
    // p2 and p3 0.4 more each.
    ExpectNear(Values(used), {0, 13.8 - 0.375 * 13.8, 1.4, 4.2, 13.8, 7, 0, 7, 14.875, 6.125, 1.2});
}

// Nested: a fraction in a power's base is laid out at the base's level, its parts with it;
// placed at (5, 8), every twin's absolute corner is its offsets added up.
TEST(SymFormulaLayoutTest, NestedTwinsArePlacedAtTheirParentsCorners)
{
    Formula f;
    const SymKRMUIObject fraction(new SymMUIDivide(Text(L"a"), Text(L"b")));
    const SymKRMUIObject power(new SymMUISuperscript(fraction, Text(L"2")));
    Measure(*power, 0);
    Place(*power, 0, SymScalar(5), SymScalar(8));
    // The fraction is 27.6 high: the script (12) raises it by 12 - 6.
    EXPECT_DOUBLE_EQ(ValueOf(fraction->Box().x), 5);
    EXPECT_DOUBLE_EQ(ValueOf(fraction->Box().y), 14);
    const auto* divide = static_cast<SymMUIDivide*>(fraction.Get());
    EXPECT_DOUBLE_EQ(ValueOf(divide->First()->Box().x), 8);
    EXPECT_DOUBLE_EQ(ValueOf(divide->Second()->Box().y), 14 + 15.6);
    EXPECT_DOUBLE_EQ(ValueOf(power->Box().width), 13 + 7);
}

// "x" in each bracket: brackets 7 wide (one X width) and 13.8 high (the content's 12 and 15 per
// cent), the content centred 0.9 down between them.
TEST(SymFormulaLayoutTest, BracketsSurroundTheirContentAndAPiecewiseHasItsBraceOnly)
{
    struct Case
    {
        const char* name;
        SymKRMUIObject twin;
        std::vector<std::wstring> requests;
        double width;
        std::vector<std::vector<double>> brackets, lines;
        // After the text's corner: x1, y1, the left box's four fields, the right box's.
        std::vector<double> used;
    };
    const std::vector<double> both{0, 0, 0, 0, 7, 13.8, 14, 0, 7, 13.8};
    const std::vector<Case> cases{
        {"parentheses", SymKRMUIObject(new SymMUIParentheses(Text(L"x"))),
         {L"left parenthesis", L"text x 11", L"right parenthesis"}, 21, {{0, 0, 7, 13.8}, {14, 0, 7, 13.8}}, {}, both},
        // Bars through the middle of each bracket's box, the right one from its right edge.
        {"absolute value", SymKRMUIObject(new SymMUIAbs(Text(L"x"))), {L"line", L"text x 11", L"line"}, 21, {},
         {{3.5, 0, 3.5, 13.8}, {17.5, 0, 17.5, 13.8}}, both},
        {"piecewise", SymKRMUIObject(new SymMUIPiecewise(Text(L"x"))), {L"left brace", L"text x 11"}, 14,
         {{0, 0, 7, 13.8}}, {}, {0, 0, 0, 0, 7, 13.8}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Formula f;
        SymScalarList used;
        LayOut(c.twin, used);
        ExpectNear(Measured(*c.twin), {0, 0, c.width, 13.8, 6.9});
        ExpectCorners(f.canvas, {{7, 0.9}});
        EXPECT_EQ(f.canvas.requests, c.requests);
        EXPECT_EQ(ValuesOf(f.canvas.bracketBoxes), c.brackets);
        EXPECT_EQ(ValuesOf(f.canvas.lineEnds), c.lines);
        std::vector<double> expected{7, 0.9};
        expected.insert(expected.end(), c.used.begin(), c.used.end());
        ExpectNear(Values(used), expected);
    }
}

// A fraction (27.6 high) is taller than "x": the brackets grow to 31.74 and the fraction is
// centred 2.07 down; measured again, the brackets start from nothing and agree.
TEST(SymFormulaLayoutTest, BracketsGrowWithTallContentAndMeasureAgainToTheSameBox)
{
    Formula f;
    const SymKRMUIObject fraction(new SymMUIDivide(Text(L"a"), Text(L"b")));
    const SymKRMUIObject brackets(new SymMUIParentheses(fraction));
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        Measure(*brackets, 0);
        ExpectNear(Measured(*brackets), {0, 0, 7 + 13 + 7, 27.6 * 1.15, 13.8 + 0.15 * 27.6 / 2});
        ExpectNear(Measured(*fraction), {7, 0.15 * 27.6 / 2, 13, 27.6, 13.8});
    }
}

// The signs measure as texts of one character (7 wide, 12 high) and are drawn at the base size;
// the limits one level up (size 8), the summand at the sum's own. "H" is 50 high.
TEST(SymFormulaLayoutTest, SumsAndIntegralsShareOneLayoutAndDifferInTheirSignOnly)
{
    struct Case
    {
        const char* name;
        const wchar_t* upper;
        const wchar_t* lower;
        const wchar_t* summand;
        std::vector<double> box;
        // Upper limit, lower limit, sign, summand, in the order drawn.
        std::vector<std::pair<double, double>> corners;
    };
    const std::vector<Case> cases{
        // The baseline passes through the sign's middle (12 + 6); the summand sits on it.
        {"equal widths", L"n", L"i", L"x", {0, 0, 14, 36, 18}, {{0, 0}, {0, 24}, {0, 12}, {7, 12}}},
        // The wider lower limit stays at the left, and so do the upper limit and the sign.
        {"wide lower limit", L"n", L"i=1", L"x", {0, 0, 28, 36, 18}, {{0, 0}, {0, 24}, {0, 12}, {21, 12}}},
        // A narrower upper limit is centred over the sign; a narrower lower limit under the block.
        {"wide sign", L"", L"", L"x", {0, 0, 14, 36, 18}, {{3.5, 0}, {3.5, 24}, {0, 12}, {7, 12}}},
        // The summand's axis (25) stands 7 above the limit and half the sign: all moves 7 down.
        {"tall summand", L"n", L"i", L"H", {0, 0, 14, 50, 25}, {{0, 7}, {0, 31}, {0, 19}, {7, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<double>> boxes, used;
        std::vector<std::vector<std::pair<double, double>>> corners;
        for (const bool integral : {false, true})
        {
            Formula f;
            f.canvas.heights[L"H"] = 50;
            const SymKRMUIObject twin =
                integral ? SymKRMUIObject(new SymMUIIntegration(Text(c.upper), Text(c.lower), Text(c.summand)))
                         : SymKRMUIObject(new SymMUISummation(Text(c.upper), Text(c.lower), Text(c.summand)));
            SymScalarList values;
            LayOut(twin, values);
            ExpectNear(Measured(*twin), c.box);
            const std::vector<std::pair<double, double>> drawn = TextCorners(f.canvas);
            ASSERT_EQ(drawn.size(), 4u);
            ExpectCorners(f.canvas, c.corners);
            const std::wstring sign = integral ? L"\u222B" : L"\u03A3";
            EXPECT_EQ(f.canvas.requests, (std::vector<std::wstring>{std::wstring(L"text ") + c.upper + L" 8",
                                                                     std::wstring(L"text ") + c.lower + L" 8",
                                                                     L"text " + sign + L" 11",
                                                                     std::wstring(L"text ") + c.summand + L" 11"}));
            boxes.push_back(Measured(*twin));
            used.push_back(Values(values));
        }
        // The same used scalars: the three texts' corners, then sign x, sign y, x1 and y1.
        EXPECT_EQ(boxes[0], boxes[1]);
        EXPECT_EQ(used[0], used[1]);
        ASSERT_EQ(used[0].size(), 10u);
        ExpectNear({used[0].begin() + 6, used[0].end()}, {c.corners[2].first, c.corners[2].second, 0, 0});
    }
}

// Placed at (5, 8): the limits and the summand at the sum's corner plus their offsets, the sum
// one level up inside a superscript.
TEST(SymFormulaLayoutTest, ASumPlacesItsPartsAtItsCorner)
{
    Formula f;
    const SymKRMUIObject sum(new SymMUISummation(Text(L"n"), Text(L"i"), Text(L"x")));
    Measure(*sum, 0);
    Place(*sum, 0, SymScalar(5), SymScalar(8));
    const auto* twin = static_cast<SymMUISummation*>(sum.Get());
    EXPECT_DOUBLE_EQ(ValueOf(twin->Second()->Box().y), 8 + 24);
    EXPECT_DOUBLE_EQ(ValueOf(twin->Third()->Box().x), 5 + 7);
    EXPECT_DOUBLE_EQ(ValueOf(twin->Third()->Box().y), 8 + 12);
    // Inside a power, the sum is measured one level up, its limits two.
    Formula g;
    const SymKRMUIObject inner(new SymMUISummation(Text(L"n"), Text(L"i"), Text(L"x")));
    const SymKRMUIObject power(new SymMUISuperscript(Text(L"e"), inner));
    SymScalarList used;
    LayOut(power, used);
    EXPECT_EQ(g.canvas.requests, (std::vector<std::wstring>{L"text e 11", L"text n 5", L"text i 5", L"text \u03A3 11",
                                                             L"text x 8"}));
}

TEST(SymFormulaLayoutDeathTest, APassWithoutACurrentDisplaySystemStopsLoudly)
{
    ASSERT_EQ(CurrentSymMathDisplaySystem(), nullptr);
    const SymKRMUIObject text = Text(L"a");
    EXPECT_DEATH(Measure(*text, 0), "display system");
}

} // namespace file_SymFormulaLayoutTest
