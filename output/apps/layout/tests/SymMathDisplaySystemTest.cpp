// The symbolic display system: font sizes and scales per level, the glyphs measured first and
// the names they take, the metrics, the radical sign, and the current system's scope.

#include <gtest/gtest.h>

#include "LayoutTesting.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/layout/SymMathDisplaySystem.h"
#include "output/apps/model/AppletMathExpression.h"

#include <string>
#include <vector>

namespace file_SymMathDisplaySystemTest {

using namespace algebra_building;
using namespace layout_testing;

namespace {

std::wstring DefinitionOf(const SymScalar& size)
{
    const auto* variable = dynamic_cast<RVStringDimensionVariable*>(size.Node());
    return variable != nullptr ? variable->Text() : L"<no variable>";
}

} // namespace

TEST(SymMathDisplaySystemTest, FontSizesFollowTheCanvasFontPerLevel)
{
    IndentWriter lines;
    MeasuringCanvas canvas(lines);
    SymMathDisplaySystem system(L"F", &canvas);
    struct Case
    {
        int size;
        std::vector<int> levels, sizes;
    };
    for (const Case& c : std::vector<Case>{{11, {0, 1, 2, 3, -1}, {11, 8, 5, 5, 5}}, {14, {0, 1, 2}, {14, 10, 7}}})
    {
        SCOPED_TRACE(c.size);
        canvas.font.size = c.size;  // read at every call
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            EXPECT_EQ(system.FontSizeForLevel(c.levels[i]), c.sizes[i]) << c.levels[i];
    }
}

TEST(SymMathDisplaySystemTest, ScalesMultiplyByARealFactorExceptAtLevelZero)
{
    const SymScalar v = Var(L"v", 20);
    EXPECT_EQ(SymMathDisplaySystem::ScaleForLevel(v, 0).Node(), v.Node());
    for (const auto& [level, value] : std::vector<std::pair<int, double>>{{1, 15}, {2, 11}, {3, 10}, {-1, 10}})
    {
        SCOPED_TRACE(level);
        const SymScalar scaled = SymMathDisplaySystem::ScaleForLevel(v, level);
        EXPECT_NE(scaled.Node(), v.Node());
        EXPECT_DOUBLE_EQ(ValueOf(scaled), value);
    }
}

// The glyphs are measured as the system is made, X first, each width before its height: the
// first names of a formula are theirs (three in JavaScript, where a height takes no name).
TEST(SymMathDisplaySystemTest, TheGlyphsTakeTheFirstNamesOfAFormula)
{
    IndentWriter jsLines, luaLines;
    JavaScriptMathCanvas js(L"ctx", jsLines, L"'c'", L"0", L"0");
    LuaMathCanvas lua(L"ctx", luaLines, L"{0, 0, 0}", L"0", L"0");
    SymMathDisplaySystem jsSystem(L"JGOB3", &js);
    SymMathDisplaySystem luaSystem(L"JGOB3", &lua);
    SymScalar width, height;
    jsSystem.EmptySize(0, width, height);
    EXPECT_EQ(Text(width), L"JGOB30");
    EXPECT_EQ(DefinitionOf(width), L"screenTextWidth(ctx,'X','400 16px sans-serif')");
    EXPECT_EQ(ValueOf(height), 16);
    jsSystem.SumSignSize(3, width, height);
    EXPECT_EQ(Text(width), L"JGOB31");
    EXPECT_EQ(DefinitionOf(width), L"screenTextWidth(ctx,'\u03A3','400 16px sans-serif')");
    jsSystem.IntegralSignSize(3, width, height);
    EXPECT_EQ(Text(width), L"JGOB32");
    EXPECT_EQ(DefinitionOf(width), L"screenTextWidth(ctx,'\u222B','400 16px sans-serif')");
    jsSystem.TextSize(L"a", 0, width, height);
    EXPECT_EQ(Text(width), L"JGOB33");

    std::vector<std::wstring> names;
    luaSystem.EmptySize(0, width, height);
    names.push_back(Text(width));
    names.push_back(Text(height));
    luaSystem.SumSignSize(0, width, height);
    names.push_back(Text(width));
    names.push_back(Text(height));
    luaSystem.IntegralSignSize(0, width, height);
    names.push_back(Text(width));
    names.push_back(Text(height));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"JGOB30", L"JGOB31", L"JGOB32", L"JGOB33", L"JGOB34", L"JGOB35"}));
}

// A size-14 formula: the registered layout puts the formula's font into the canvas before the
// display system measures its glyphs, so X is measured at 21px.
TEST(SymMathDisplaySystemTest, TheGlyphsAreMeasuredInTheFormulasFont)
{
    AppletFormulaLayout* layout = GetAppletFormulaLayout();
    ASSERT_NE(layout, nullptr);
    IndentWriter lines;
    const std::unique_ptr<AppletMathCanvas> canvas =
        layout->MakeCanvas(AppletFormulaLayout::Target::JavaScript, L"ctx", lines, L"'c'", L"0", L"0");
    AppletFont font;
    font.size = 14;
    font.weight = 2;
    const std::unique_ptr<AppletFormulaLayout::Scope> scope = layout->MakeCurrentDisplaySystem(L"F", *canvas, font);
    SymMathDisplaySystem* system = CurrentSymMathDisplaySystem();
    ASSERT_NE(system, nullptr);
    SymScalar width, height;
    system->EmptySize(0, width, height);
    EXPECT_EQ(DefinitionOf(width), L"screenTextWidth(ctx,'X','700 21px sans-serif')");
    EXPECT_EQ(ValueOf(height), 21);
}

TEST(SymMathDisplaySystemTest, BracketSizesAgreeAndGrowWithTheContentHeightOnly)
{
    IndentWriter lines;
    MeasuringCanvas canvas(lines);
    SymMathDisplaySystem system(L"F", &canvas);  // X: 7 wide, 12 high
    using SizeOf = void (SymMathDisplaySystem::*)(int, const SymScalar&, const SymScalar&, SymScalar&, SymScalar&);
    for (SizeOf size : {&SymMathDisplaySystem::ParenthesisSize, &SymMathDisplaySystem::BraceSize,
                        &SymMathDisplaySystem::AbsBarSize})
    {
        for (const double contentWidth : {1.0, 100.0})
        {
            SymScalar width, height;
            (system.*size)(1, Real(contentWidth), Int(20), width, height);
            EXPECT_DOUBLE_EQ(ValueOf(width), 7 * 0.75);
            EXPECT_DOUBLE_EQ(ValueOf(height), 23);
        }
    }
    SymScalar x, y, width, height;
    system.RadicalSize(0, Int(30), Int(20), x, y, width, height);
    EXPECT_DOUBLE_EQ(ValueOf(x), 7 * 0.875);
    EXPECT_DOUBLE_EQ(ValueOf(y), 12 * 0.1);
    EXPECT_DOUBLE_EQ(ValueOf(width), 30 + 7 * 1.125);
    EXPECT_DOUBLE_EQ(ValueOf(height), 20 + 12 * 0.15);
    EXPECT_DOUBLE_EQ(ValueOf(system.ArrayRowGap(0)), 12 * 0.9);
    EXPECT_DOUBLE_EQ(ValueOf(system.ArrayColumnGap(2)), 7 * 0.9 * 0.55);
    EXPECT_DOUBLE_EQ(ValueOf(system.FractionMargin(0)), 3);
    EXPECT_DOUBLE_EQ(ValueOf(system.ScriptShift(1)), 12 * 0.5 * 0.75);
}

TEST(SymMathDisplaySystemTest, APrefixIsCutToTheTextAndAtZeroIsEmpty)
{
    IndentWriter lines;
    MeasuringCanvas canvas(lines);
    SymMathDisplaySystem system(L"F", &canvas);
    canvas.measured.clear();
    SymScalar width, height;
    for (const int count : {0, -2, 2, 9})
        system.TextPrefixSize(L"abc", count, 1, width, height);
    system.TextPrefixSize(nullptr, 3, 0, width, height);
    EXPECT_EQ(canvas.measured, (std::vector<std::wstring>{L" 8", L" 8", L"ab 8", L"abc 8", L" 11"}));
}

// Four strokes; nine scalars for the caller to declare, the third stroke's end twice.
TEST(SymMathDisplaySystemTest, TheRadicalDrawsFourLinesAndListsEveryPointItUses)
{
    IndentWriter lines;
    MeasuringCanvas canvas(lines);
    SymMathDisplaySystem system(L"F", &canvas);
    SymScalarList used;
    system.DrawRadical(0, Int(10), Int(20), Int(40), Int(16), used);
    EXPECT_EQ(canvas.requests, std::vector<std::wstring>(4, L"line"));
    std::vector<double> values;
    for (const SymScalar& s : used)
        values.push_back(ValueOf(s));
    const double p1 = 10 + 7 * 0.2, p2 = p1 + 7 * 0.4, p3 = p2 + 7 * 0.4;
    const std::vector<double> expected{10, 36 - 16 * 0.375, p1, p2, 36, p3, 20, p3, 50};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_DOUBLE_EQ(values[i], expected[i]) << i;
}

// The signs are texts of the size they were measured at, whatever the level: the sign box
// that their size made.
TEST(SymMathDisplaySystemTest, SignsAreTheirGlyphsAtTheBaseSize)
{
    IndentWriter lines;
    MeasuringCanvas canvas(lines);
    SymMathDisplaySystem system(L"F", &canvas);
    system.DrawSumSign(Int(2), Int(1), Int(2));
    system.DrawIntegralSign(Int(0), Int(3), Int(4));
    EXPECT_EQ(canvas.requests, (std::vector<std::wstring>{L"text \u03A3 11", L"text \u222B 11"}));
    ASSERT_EQ(canvas.textCorners.size(), 2u);
    EXPECT_EQ(ValueOf(canvas.textCorners[1].first), 3);
    EXPECT_EQ(ValueOf(canvas.textCorners[1].second), 4);

    IndentWriter jsLines;
    JavaScriptMathCanvas js(L"ctx", jsLines, L"'c'", L"0", L"0");
    SymMathDisplaySystem jsSystem(L"F", &js);
    jsSystem.DrawSumSign(Int(1), Int(1), Int(2));
    EXPECT_EQ(jsLines.Text().rfind(L"drawScreenStringOffset(TranMat,ctx,0,0,1,2,", 0), 0u) << jsLines.Text();
    EXPECT_NE(jsLines.Text().find(L"'400 16px sans-serif'"), std::wstring::npos) << jsLines.Text();
}

TEST(SymMathDisplaySystemTest, EmptyBoxesAndRightBracesWriteNothing)
{
    IndentWriter jsLines;
    JavaScriptMathCanvas js(L"ctx", jsLines, L"'c'", L"0", L"0");
    SymMathDisplaySystem system(L"F", &js);
    system.DrawRightBrace(0, Int(1), Int(2), Int(3), Int(4));
    system.DrawEmptyBox(Int(1), Int(2), Int(3), Int(4));
    EXPECT_EQ(jsLines.Text(), L"");
    system.DrawVerticalLine(0, Int(1), Int(2), Int(3));
    system.DrawHorizontalLine(0, Int(1), Int(5), Int(2));
    EXPECT_EQ(jsLines.Text(), L"drawScreenLineOffset(TranMat,ctx,0,0,1,2,1,(2+3),'c',1);\n"
                              L"drawScreenLineOffset(TranMat,ctx,0,0,1,2,5,2,'c',1);\n");
}

TEST(SymMathDisplaySystemTest, AScopeMakesItsSystemCurrentAndRestoresThePreviousOne)
{
    IndentWriter lines;
    MeasuringCanvas canvas(lines);
    SymMathDisplaySystem outer(L"A", &canvas), inner(L"B", &canvas);
    EXPECT_EQ(CurrentSymMathDisplaySystem(), nullptr);
    {
        CurrentSymMathDisplaySystemScope first(outer);
        {
            CurrentSymMathDisplaySystemScope second(inner);
            EXPECT_EQ(CurrentSymMathDisplaySystem(), &inner);
        }
        EXPECT_EQ(CurrentSymMathDisplaySystem(), &outer);
    }
    EXPECT_EQ(CurrentSymMathDisplaySystem(), nullptr);
}

} // namespace file_SymMathDisplaySystemTest
