// The caret and selection model on measured and placed layouts. The display gives 7 x 12
// pixels a character at level 0 ("W" 20 and "i" 3 wide, for the hit tests) and 5 x 8 above.

#include <gtest/gtest.h>

#include "engine/core/FormulaCaret.h"
#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISummation.h"
#include "engine/mathlayout/MUISuperscript.h"
#include "engine/mathlayout/MathDisplaySystem.h"
#include "engine/testing/RecordingDisplay.h"
#include "engine/testing/LayoutBuilding.h"

#include <string>
#include <vector>

namespace file_CaretModelTest {

using recording_display::RecordingDisplay;

using namespace layout_building;

namespace {

constexpr int Up = MUIDirection::Up;
constexpr int Down = MUIDirection::Down;
constexpr int Left = MUIDirection::Left;
constexpr int Right = MUIDirection::Right;
constexpr int Moved = MUINavigation::Moved;
constexpr int Leave = MUINavigation::Leave;
constexpr int NotHere = MUINavigation::NotHere;

class CaretDisplay : public RecordingDisplay
{
public:
    void TextExtent(const std::wstring& text, int level, int& width, int& height) override
    {
        width = 0;
        for (wchar_t c : text)
            width += level > 0 ? 5 : c == L'W' ? 20 : c == L'i' ? 3 : 7;
        height = level == 0 ? 12 : 8;
    }
    void RadicalSize(int, int contentWidth, int contentHeight, int& contentDx, int& contentDy, int& width,
                     int& height) override
    {
        contentDx = 4;
        contentDy = 2;
        width = contentWidth + 5;
        height = contentHeight + 3;
    }
};

void ExpectAt(const MUIPosition& position, const KRMUIObject& node, int index)
{
    EXPECT_EQ(position.object.Get(), node.Get());
    EXPECT_EQ(position.index, index);
}

void ExpectSelection(const MUISelection& selection, const KRMUIObject& node, int start, int end)
{
    EXPECT_EQ(selection.object.Get(), node.Get());
    EXPECT_EQ(selection.start, start);
    EXPECT_EQ(selection.end, end);
}

class CaretModelTest : public ::testing::Test
{
protected:
    // Measures at level 0 and places the root at the origin, as the editor does before it
    // moves the caret.
    void LayOut(const KRMUIObject& root)
    {
        root->Measure(0);
        root->Place(0, 0, 0);
    }

    // One step from (node, index); the answer, with the position left in `position`.
    int Step(const KRMUIObject& root, MUIPosition& position, int direction)
    {
        return root->Navigate(position, direction, true);
    }

    CaretDisplay display;
    ScopedMathDisplay current{&display};
};

// "ab" then a root of "c": "ab" at x 0..14, the root at 14..26, its radicand at 18..25.
struct TextThenRoot
{
    KRMUIObject text = Str(L"ab");
    KRMUIObject radicand = Str(L"c");
    KRMUIObject root = KRMUIObject(new MUISqrt(radicand));
    KRMUIObject row = Row({text, root});
};

TEST_F(CaretModelTest, PositionCountsOfTextsRootsAndRows)
{
    EXPECT_EQ(Str(L"abc")->PositionCount(), 3);
    EXPECT_EQ(Str(L"")->PositionCount(), 0);
    EXPECT_EQ(KRMUIObject(new MUISqrt(Str(L"xyz")))->PositionCount(), 1);
    EXPECT_EQ(Row({})->PositionCount(), 1);
    // One more than the children together.
    KRMUIObject twoRoots = Row({KRMUIObject(new MUISqrt(Str(L"a"))), KRMUIObject(new MUISqrt(Str(L"b")))});
    EXPECT_EQ(twoRoots->PositionCount(), 3);
    TextThenRoot layout;
    EXPECT_EQ(layout.row->PositionCount(), 4);

    // A child added later is counted.
    auto* row = static_cast<MUILinearObject*>(layout.row.Get());
    row->Add(Str(L"de"));
    EXPECT_EQ(row->Children().Count(), 3);
    EXPECT_EQ(row->PositionCount(), 6);
}

TEST_F(CaretModelTest, RowIndicesMapOntoTheChildThatHoldsThem)
{
    TextThenRoot layout;
    const auto* row = static_cast<const MUILinearObject*>(layout.row.Get());
    struct Case
    {
        int index;
        KRMUIObject node;
        int childIndex;
    };
    for (const Case& c : {Case{0, layout.text, 0}, Case{1, layout.text, 1}, Case{2, layout.root, 0},
                          Case{3, layout.root, 1}, Case{7, layout.root, 1}})
    {
        SCOPED_TRACE(c.index);
        MUIPosition position(layout.row, c.index);
        row->ToChildPosition(position);
        ExpectAt(position, c.node, c.childIndex);
    }
    // Back to the row from a child; a deeper position stays.
    MUIPosition onRoot(layout.root, 1);
    row->ToRowPosition(onRoot, layout.root.Get(), 2);
    ExpectAt(onRoot, layout.row, 3);
    MUIPosition inRadicand(layout.radicand, 1);
    row->ToRowPosition(inRadicand, layout.root.Get(), 2);
    ExpectAt(inRadicand, layout.radicand, 1);
}

TEST_F(CaretModelTest, RightAfterTheTextEntersTheRadicandAndLeftComesBackBeforeTheRoot)
{
    TextThenRoot layout;
    LayOut(layout.row);
    // After "b", held as a row index or on the text itself.
    for (MUIPosition start : {MUIPosition(layout.row, 2), MUIPosition(layout.text, 2)})
    {
        MUIPosition caret = start;
        EXPECT_EQ(Step(layout.row, caret, Right), Moved);
        ExpectAt(caret, layout.radicand, 0);
    }
    MUIPosition caret(layout.radicand, 0);
    EXPECT_EQ(Step(layout.row, caret, Left), Moved);
    ExpectAt(caret, layout.row, 2);
    // On inside the text: one character back.
    EXPECT_EQ(Step(layout.row, caret, Left), Moved);
    ExpectAt(caret, layout.row, 1);
    // Out of the radicand to the right: after the root.
    caret = MUIPosition(layout.radicand, 1);
    EXPECT_EQ(Step(layout.row, caret, Right), Moved);
    ExpectAt(caret, layout.row, 3);
}

TEST_F(CaretModelTest, AtTheEndOfTheRootRowTheCaretMustLeaveAndStaysWhereItWas)
{
    TextThenRoot layout;
    LayOut(layout.row);
    MUIPosition caret(layout.row, 3);
    EXPECT_EQ(Step(layout.row, caret, Right), Leave);
    ExpectAt(caret, layout.row, 3);
    caret = MUIPosition(layout.row, 0);
    EXPECT_EQ(Step(layout.row, caret, Left), Leave);
    ExpectAt(caret, layout.row, 0);
    caret = MUIPosition(layout.radicand, 1);
    EXPECT_EQ(Step(layout.row, caret, Up), Leave);
    ExpectAt(caret, layout.radicand, 1);
}

TEST_F(CaretModelTest, WithoutDeepTheRowStepsOverWholeChildren)
{
    TextThenRoot layout;
    LayOut(layout.row);
    MUIPosition caret(layout.row, 2);
    EXPECT_EQ(layout.row->Navigate(caret, Right, false), Moved);
    ExpectAt(caret, layout.row, 3);
}

TEST_F(CaretModelTest, PositionsNowhereAndUnknownDirectionsAreNotHere)
{
    TextThenRoot layout;
    LayOut(layout.row);
    KRMUIObject elsewhere = Str(L"q");
    MUIPosition caret(elsewhere, 0);
    EXPECT_EQ(Step(layout.row, caret, Right), NotHere);
    ExpectAt(caret, elsewhere, 0);
    caret = MUIPosition(layout.row, 1);
    EXPECT_EQ(Step(layout.row, caret, 4), NotHere);
    EXPECT_EQ(Step(layout.row, caret, -1), NotHere);
    ExpectAt(caret, layout.row, 1);

    KRMUIObject empty = Row({});
    MUIPosition onEmpty(empty, 0);
    for (int direction : {Up, Down, Left, Right})
        EXPECT_EQ(Step(empty, onEmpty, direction), NotHere);

    MUIPosition unchanged(elsewhere, 0);
    layout.row->LeaveChild(unchanged, Right);
    ExpectAt(unchanged, elsewhere, 0);
    ExpectSelection(layout.row->SelectionBetween(MUIPosition(elsewhere, 0), MUIPosition(layout.text, 1)),
                    layout.row, 0, 0);
}

TEST_F(CaretModelTest, ScriptsAreRunThroughBaseFirst)
{
    KRMUIObject base = Str(L"x");
    KRMUIObject exponent = Str(L"2");
    KRMUIObject power(new MUISuperscript(base, exponent));
    LayOut(power);
    struct Case
    {
        MUIPosition from;
        int direction;
        MUIPosition to;
    };
    for (const Case& c : {Case{{power, 0}, Right, {base, 0}}, Case{{base, 1}, Right, {exponent, 0}},
                          Case{{exponent, 1}, Right, {power, 1}}, Case{{exponent, 0}, Left, {base, 1}},
                          Case{{base, 0}, Left, {power, 0}}, Case{{power, 1}, Left, {exponent, 1}}})
    {
        SCOPED_TRACE(std::to_string(c.direction) + " from index " + std::to_string(c.from.index));
        MUIPosition caret = c.from;
        EXPECT_EQ(Step(power, caret, c.direction), Moved);
        ExpectAt(caret, c.to.object, c.to.index);
    }
}

TEST_F(CaretModelTest, FractionIsEnteredThroughItsWiderPartAndCrossedVertically)
{
    KRMUIObject numerator = Str(L"abc");
    KRMUIObject denominator = Str(L"d");
    KRMUIObject fraction(new MUIDivide(numerator, denominator));
    LayOut(fraction);  // numerator at x 3..24, denominator at 10..17, y 15

    MUIPosition caret(fraction, 0);
    EXPECT_EQ(Step(fraction, caret, Right), Moved);
    ExpectAt(caret, numerator, 0);
    caret = MUIPosition(fraction, 1);
    EXPECT_EQ(Step(fraction, caret, Left), Moved);
    ExpectAt(caret, numerator, 3);

    // Down from the end of "abc" (x 24) lands at the end of "d"; up from "d" at its start
    // (x 10) lands between "a" and "b" (x 10).
    EXPECT_EQ(Step(fraction, caret, Down), Moved);
    ExpectAt(caret, denominator, 1);
    caret = MUIPosition(denominator, 0);
    EXPECT_EQ(Step(fraction, caret, Up), Moved);
    ExpectAt(caret, numerator, 1);

    caret = MUIPosition(numerator, 0);
    EXPECT_EQ(Step(fraction, caret, Up), Leave);
    caret = MUIPosition(denominator, 1);
    EXPECT_EQ(Step(fraction, caret, Right), Moved);
    ExpectAt(caret, fraction, 1);
}

TEST_F(CaretModelTest, SumEntersItsWiderLimitAndItsBodyFromTheLimits)
{
    KRMUIObject upper = Str(L"n");
    KRMUIObject lower = Str(L"k=1");
    KRMUIObject body = Str(L"x");
    KRMUIObject sum(new MUISummation(upper, lower, body));
    LayOut(sum);
    struct Case
    {
        MUIPosition from;
        int direction;
        MUIPosition to;
    };
    for (const Case& c :
         {Case{{sum, 0}, Right, {lower, 0}}, Case{{sum, 1}, Left, {body, 1}}, Case{{lower, 3}, Right, {body, 0}},
          Case{{upper, 1}, Right, {body, 0}}, Case{{body, 0}, Left, {lower, 3}}, Case{{body, 0}, Up, {upper, 1}},
          Case{{body, 1}, Down, {lower, 3}}, Case{{body, 1}, Right, {sum, 1}}, Case{{lower, 0}, Left, {sum, 0}}})
    {
        SCOPED_TRACE(std::to_string(c.direction) + " from index " + std::to_string(c.from.index));
        MUIPosition caret = c.from;
        EXPECT_EQ(Step(sum, caret, c.direction), Moved);
        ExpectAt(caret, c.to.object, c.to.index);
    }
}

TEST_F(CaretModelTest, SumCrossesBetweenItsLimits)
{
    KRMUIObject upper = Str(L"n");
    KRMUIObject lower = Str(L"k=1");
    KRMUIObject sum(new MUISummation(upper, lower, Str(L"x")));
    LayOut(sum);
    MUIPosition caret(upper, 0);
    EXPECT_EQ(Step(sum, caret, Down), Moved);
    EXPECT_EQ(caret.object.Get(), lower.Get());
    caret = MUIPosition(lower, 0);
    EXPECT_EQ(Step(sum, caret, Up), Moved);
    EXPECT_EQ(caret.object.Get(), upper.Get());
}

TEST_F(CaretModelTest, ArrayMovesBetweenCellsAndKeepsTheCaretAtItsTopAndBottom)
{
    auto* array = new MUIArray(2, 2);
    KRMUIObject grid(array);
    KRMUIObject a = Str(L"a"), b = Str(L"b"), c = Str(L"c"), d = Str(L"d");
    array->SetCell(0, 0, a);
    array->SetCell(0, 1, b);
    array->SetCell(1, 0, c);
    array->SetCell(1, 1, d);
    LayOut(grid);  // a (0,0), b (17,0), c (0,22), d (17,22)

    // Up in the first row and down in the last: nothing moves.
    for (MUIPosition start : {MUIPosition(a, 1), MUIPosition(b, 0)})
    {
        MUIPosition caret = start;
        EXPECT_EQ(Step(grid, caret, Up), NotHere);
        EXPECT_EQ(caret, start);
    }
    for (MUIPosition start : {MUIPosition(c, 1), MUIPosition(d, 0)})
    {
        MUIPosition caret = start;
        EXPECT_EQ(Step(grid, caret, Down), NotHere);
        EXPECT_EQ(caret, start);
    }
    struct Case
    {
        MUIPosition from;
        int direction;
        MUIPosition to;
    };
    for (const Case& k :
         {Case{{c, 1}, Up, {a, 1}}, Case{{b, 0}, Down, {d, 0}}, Case{{a, 1}, Right, {b, 0}},
          Case{{b, 1}, Right, {grid, 1}}, Case{{d, 0}, Left, {c, 1}}, Case{{c, 0}, Left, {grid, 0}},
          Case{{grid, 0}, Right, {a, 0}}, Case{{grid, 1}, Left, {b, 1}}})
    {
        SCOPED_TRACE(std::to_string(k.direction) + " from index " + std::to_string(k.from.index));
        MUIPosition caret = k.from;
        EXPECT_EQ(Step(grid, caret, k.direction), Moved);
        ExpectAt(caret, k.to.object, k.to.index);
    }
}

TEST_F(CaretModelTest, AClickExactlyOnACaretPointFindsThatPoint)
{
    for (const std::wstring text : {L"abcd", L"Wii", L"Wiiiiii", L"iiiiiiW", L"iWiWi"})
    {
        KRMUIObject string = Str(text);
        LayOut(string);
        for (int n = 0; n <= static_cast<int>(text.size()); ++n)
        {
            SCOPED_TRACE(std::wstring(text) + L" at " + std::to_wstring(n));
            int x = -1;
            int middle = 0;
            string->CaretPoint(n, x, middle);
            ExpectAt(string->HitTest(x, 6), string, n);
        }
    }
}

TEST_F(CaretModelTest, AClickFindsTheNearerCaretPointEvenWhenTheFirstGuessIsFarOff)
{
    // The guess from the average width can be several characters off; the click goes to the
    // nearer of the two caret points around it, not to a side of the midpoint with the guess.
    struct Case
    {
        std::wstring text;
        int x;
        int index;
    };
    // Caret points of "Wiiiiii": 0, 20, 23, 26, 29, 32, 35, 38 (x 22 is first guessed at index
    // 4); of "iiiiWW": 0, 3, 6, 9, 12, 32, 52 (x 20 is first guessed at index 1).
    for (const Case& c : {Case{L"Wiiiiii", 22, 2}, Case{L"Wiiiiii", 37, 7}, Case{L"Wiiiiii", -4, 0},
                          Case{L"Wiiiiii", 50, 7}, Case{L"iiiiWW", 20, 4}, Case{L"iiiiWW", 23, 5},
                          Case{L"iiiiWW", 45, 6}})
    {
        SCOPED_TRACE(c.text + L" at " + std::to_wstring(c.x));
        KRMUIObject string = Str(c.text);
        LayOut(string);
        ExpectAt(string->HitTest(c.x, 6), string, c.index);
    }
}

TEST_F(CaretModelTest, AClickOnAWideFirstCharacterNeverFindsTheEnd)
{
    KRMUIObject string = Str(L"Wii");
    LayOut(string);
    for (int x = 0; x < 20; ++x)
    {
        SCOPED_TRACE(x);
        const int index = string->HitTest(x, 6).index;
        EXPECT_TRUE(index == 0 || index == 1);
    }
    KRMUIObject empty = Str(L"");
    LayOut(empty);
    ExpectAt(empty->HitTest(5, 5), empty, 0);
}

TEST_F(CaretModelTest, RowHitTestAndCaretPoints)
{
    TextThenRoot layout;
    LayOut(layout.row);  // height 15; "ab" at y 2
    struct Hit
    {
        int x;
        KRMUIObject node;
        int index;
    };
    for (const Hit& h : {Hit{-5, layout.row, 0}, Hit{8, layout.row, 1}, Hit{16, layout.row, 2},
                         Hit{20, layout.radicand, 0}, Hit{24, layout.radicand, 1}, Hit{30, layout.row, 3}})
    {
        SCOPED_TRACE(h.x);
        ExpectAt(layout.row->HitTest(h.x, 7), h.node, h.index);
    }

    int x = 0;
    int middle = 0;
    layout.row->CaretPoint(1, x, middle);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(middle, 8);  // the middle of "ab"
    layout.row->CaretPoint(3, x, middle);
    EXPECT_EQ(x, 26);
    EXPECT_EQ(middle, 7);  // the row's own middle past its children

    int top = -1;
    int bottom = -1;
    MUIPosition(layout.row, 1).ScreenPoint(x, top, bottom);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 15);
    MUIPosition(layout.radicand, 1).ScreenPoint(x, top, bottom);
    EXPECT_EQ(x, 25);
    EXPECT_EQ(top, 2);
    EXPECT_EQ(bottom, 14);

    int x1 = -1;
    int x2 = -1;
    MUISelection(layout.row, 2, 0).ScreenRect(x1, top, x2, bottom);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 14);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 15);
}

TEST_F(CaretModelTest, FractionHitTestUsesTheMarginAndTheMiddleBetweenItsParts)
{
    KRMUIObject numerator = Str(L"abc");
    KRMUIObject denominator = Str(L"d");
    KRMUIObject fraction(new MUIDivide(numerator, denominator));
    LayOut(fraction);  // width 27, hit margin 2, middle y 13
    ExpectAt(fraction->HitTest(1, 5), fraction, 0);
    ExpectAt(fraction->HitTest(26, 5), fraction, 1);
    ExpectAt(fraction->HitTest(11, 12), numerator, 1);
    ExpectAt(fraction->HitTest(11, 13), denominator, 0);
}

TEST_F(CaretModelTest, SelectionsReduceToOneNode)
{
    KRMUIObject x = Str(L"xy");
    KRMUIObject numerator = Str(L"abc");
    KRMUIObject denominator = Str(L"d");
    KRMUIObject fraction(new MUIDivide(numerator, denominator));
    KRMUIObject z = Str(L"z");
    KRMUIObject row = Row({x, fraction, z});  // starts 0, 2, 3; total 4
    LayOut(row);

    // Numerator and denominator of one fraction select the whole fraction.
    ExpectSelection(fraction->SelectionBetween({numerator, 1}, {denominator, 0}), fraction, 0, 1);
    ExpectSelection(row->SelectionBetween({numerator, 1}, {denominator, 0}), row, 2, 3);
    // Inside one text: that part of the text, as row indices.
    ExpectSelection(row->SelectionBetween({x, 2}, {x, 0}), row, 0, 2);
    // Reaching into the fraction selects it whole, from either end.
    ExpectSelection(row->SelectionBetween({x, 1}, {numerator, 2}), row, 1, 3);
    ExpectSelection(row->SelectionBetween({numerator, 2}, {x, 1}), row, 1, 3);
    ExpectSelection(row->SelectionBetween({row, 4}, {denominator, 0}), row, 2, 4);
    ExpectSelection(row->SelectionBetween({row, 3}, {row, 1}), row, 1, 3);
    // Inside one text of a fraction: the text's own range.
    ExpectSelection(row->SelectionBetween({numerator, 3}, {numerator, 1}), numerator, 1, 3);

    auto* array = new MUIArray(1, 2);
    KRMUIObject grid(array);
    KRMUIObject a = Str(L"ab"), b = Str(L"c");
    array->SetCell(0, 0, a);
    array->SetCell(0, 1, b);
    ExpectSelection(grid->SelectionBetween({a, 0}, {a, 2}), a, 0, 2);
    ExpectSelection(grid->SelectionBetween({a, 0}, {b, 1}), grid, 0, 1);
    int row0 = -1;
    int column = -1;
    EXPECT_TRUE(array->FindCell({b, 1}, row0, column));
    EXPECT_EQ(row0, 0);
    EXPECT_EQ(column, 1);
    EXPECT_FALSE(array->FindCell({x, 1}, row0, column));
}

TEST_F(CaretModelTest, LeavingAChildPutsTheCaretBeforeOrAfterIt)
{
    KRMUIObject x = Str(L"xy");
    KRMUIObject numerator = Str(L"abc");
    KRMUIObject fraction(new MUIDivide(numerator, Str(L"d")));
    KRMUIObject row = Row({x, fraction});
    struct Case
    {
        KRMUIObject node;
        int direction;
        int index;
    };
    // A row is left after the child only to the right; other composites before it only to
    // the left.
    for (const Case& c : {Case{row, Right, 3}, Case{row, Left, 2}, Case{row, Up, 2}, Case{fraction, Left, 0},
                          Case{fraction, Up, 1}, Case{fraction, Right, 1}})
    {
        SCOPED_TRACE(c.direction);
        MUIPosition caret(numerator, 1);
        c.node->LeaveChild(caret, c.direction);
        ExpectAt(caret, c.node, c.index);
    }
    MUIPosition onRow(row, 1);
    row->LeaveChild(onRow, Right);
    ExpectAt(onRow, row, 1);
}

} // namespace

}  // namespace file_CaretModelTest
