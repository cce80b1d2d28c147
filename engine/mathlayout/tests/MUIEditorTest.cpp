// The in-place formula editor on real layouts, with a display that logs every caret and
// selection call. Text is 7 x 12 pixels a character at level 0 (the recording display).
//
// Shapes are written with the caret as "|": "text" for a text, [a,b] for a row, and
// name{parts} for the other nodes (frac, sqrt, paren, abs, sup, sub, piecewise, array with
// its rows separated by ";"). A caret on a row is shown where its index falls in a child.

#include <gtest/gtest.h>

#include "engine/core/SymExpression.h"
#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUIEditor.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUIParentheses.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISuperscript.h"
#include "engine/mathlayout/MathDisplaySystem.h"
#include "engine/parser/AlgebraParser.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/RecordingDisplay.h"
#include "engine/testing/LayoutBuilding.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace file_MUIEditorTest {

using namespace layout_building;

namespace {

using recording_display::RecordingDisplay;

constexpr int Up = MUIDirection::Up;
constexpr int Down = MUIDirection::Down;
constexpr int Left = MUIDirection::Left;
constexpr int Right = MUIDirection::Right;

KRMUIObject Fraction(const KRMUIObject& numerator, const KRMUIObject& denominator)
{
    return KRMUIObject(new MUIDivide(numerator, denominator));
}

KRMUIObject Root(const KRMUIObject& radicand)
{
    return KRMUIObject(new MUISqrt(radicand));
}

KRMUIObject Piecewise2x2()
{
    auto* array = new MUIArray(2, 2);
    KRMUIObject cells(array);
    array->SetCell(0, 0, Str(L"1"));
    array->SetCell(0, 1, Str(L"x"));
    return KRMUIObject(new MUIPiecewise(cells));
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

std::string Shape(const KRMUIObject& node, const MUIPosition& caret = MUIPosition());

std::string Parts(const char* name, const std::vector<KRMUIObject>& parts, const MUIPosition& caret)
{
    std::string shape = std::string(name) + "{";
    for (std::size_t i = 0; i < parts.size(); ++i)
        shape += (i > 0 ? "," : "") + Shape(parts[i], caret);
    return shape + "}";
}

std::string Body(const KRMUIObject& node, const MUIPosition& caret)
{
    switch (node->Kind())
    {
    case MUIKind::Sqrt:
        return Parts("sqrt", {static_cast<const MUISqrt&>(*node).Child()}, caret);
    case MUIKind::Parentheses:
        return Parts("paren", {static_cast<const MUIParentheses&>(*node).Child()}, caret);
    case MUIKind::Abs:
        return Parts("abs", {static_cast<const MUIParentheses&>(*node).Child()}, caret);
    case MUIKind::Piecewise:
        return Parts("piecewise", {static_cast<const MUIParentheses&>(*node).Child()}, caret);
    case MUIKind::Divide:
    {
        const auto& divide = static_cast<const MUIDivide&>(*node);
        return Parts("frac", {divide.First(), divide.Second()}, caret);
    }
    case MUIKind::Superscript:
    case MUIKind::Subscript:
    {
        const auto& script = static_cast<const MUISuperscript&>(*node);
        return Parts(node->Kind() == MUIKind::Superscript ? "sup" : "sub", {script.First(), script.Second()}, caret);
    }
    case MUIKind::Array:
    {
        const auto& array = static_cast<const MUIArray&>(*node);
        std::string shape = "array{";
        for (int r = 0; r < array.Rows(); ++r)
            for (int c = 0; c < array.Columns(); ++c)
                shape += (r == 0 && c == 0 ? "" : c == 0 ? ";" : ",") + Shape(array.Cell(r, c), caret);
        return shape + "}";
    }
    default:
        return "#" + std::to_string(node->Kind());
    }
}

std::string Shape(const KRMUIObject& node, const MUIPosition& caret)
{
    if (node.Get() == nullptr)
        return "null";
    MUIPosition at = caret;
    if (node->Kind() == MUIKind::Row)
    {
        const auto& row = static_cast<const MUILinearObject&>(*node);
        row.ToChildPosition(at);
        if (row.Children().Count() == 0)
            return at.IsOn(node.Get()) ? "[|]" : "[]";
        std::string shape = "[";
        KRMUIObjectListIterator walk(row.Children());
        for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
            shape += (shape.size() > 1 ? "," : "") + Shape(*child, at);
        return shape + "]";
    }
    if (node->Kind() == MUIKind::String)
    {
        std::string text = Narrow(static_cast<const MUIString&>(*node).Text());
        if (at.IsOn(node.Get()))
            text.insert(static_cast<std::size_t>(at.index), "|");
        return "\"" + text + "\"";
    }
    const std::string body = Body(node, at);
    if (at.IsOn(node.Get()))
        return at.index == 0 ? "|" + body : body + "|";
    return body;
}

// Logs the caret and selection calls; drawing calls go to the same log as the recording
// display writes them.
class EditorDisplay : public RecordingDisplay
{
public:
    void ShowCaret(int x, int top, int bottom) override { Log(L"ShowCaret", {x, top, bottom}); }
    void HideCaret(int x, int top, int bottom) override { Log(L"HideCaret", {x, top, bottom}); }
    void ShowSelection(int x1, int top, int x2, int bottom) override
    {
        Log(L"ShowSelection", {x1, top, x2, bottom});
    }
    void HideSelection(int x1, int top, int x2, int bottom) override
    {
        Log(L"HideSelection", {x1, top, x2, bottom});
    }

    // The caret and selection calls so far, in order, and a fresh start.
    std::vector<std::wstring> Marks() const
    {
        std::vector<std::wstring> marks;
        for (const std::wstring& call : calls)
            if (call.rfind(L"Show", 0) == 0 || call.rfind(L"Hide", 0) == 0)
                marks.push_back(call);
        return marks;
    }
    void Clear() { calls.clear(); }

private:
    void Log(const wchar_t* name, std::initializer_list<int> numbers)
    {
        std::wstring call = std::wstring(name) + L"(";
        bool first = true;
        for (int n : numbers)
        {
            call += (first ? L"" : L",") + std::to_wstring(n);
            first = false;
        }
        calls.push_back(call + L")");
    }
};

using Marks = std::vector<std::wstring>;

class MUIEditorTest : public ::testing::Test
{
protected:
    // An editor laid out at the origin, as a formula label sets it up.
    MUIEditor& Edit(const KRMUIObject& layout)
    {
        editor_ = std::make_unique<MUIEditor>(layout);
        editor_->Layout(0, 0);
        return *editor_;
    }

    std::string CaretShape() const { return Shape(editor_->Root(), editor_->Caret()); }

    EditorDisplay display;
    ScopedMathDisplay current{&display};

private:
    std::unique_ptr<MUIEditor> editor_;
};

TEST_F(MUIEditorTest, ANewEditorIsNeutralAndEditsNothing)
{
    const KRMUIObject text = Str(L"ab");
    MUIEditor& editor = Edit(text);
    EXPECT_FALSE(editor.CaretShown());
    EXPECT_FALSE(editor.SelectionShown());
    EXPECT_EQ(editor.Caret(), MUIPosition(text, 0));
    EXPECT_EQ(editor.Selection(), MUISelection(text, 0, 0));

    editor.InsertText(L"x");
    editor.InsertFraction();
    editor.InsertPiecewise();
    editor.Delete(Left);
    editor.Delete(Right);
    editor.Draw(0, 0);
    EXPECT_EQ(editor.Root().Get(), text.Get());
    EXPECT_EQ(Shape(text), "\"ab\"");
    EXPECT_EQ(display.Marks(), Marks{});

    // A selection made now is kept but not shown.
    editor.SelectTo(MUIPosition(text, 2));
    EXPECT_EQ(editor.Selection(), MUISelection(text, 0, 2));
    EXPECT_FALSE(editor.SelectionShown());
    EXPECT_EQ(display.Marks(), Marks{});

    // A click wakes it.
    editor.ClickAt(8, 5);
    EXPECT_TRUE(editor.CaretShown());
    editor.InsertText(L"x");
    EXPECT_EQ(CaretShape(), "\"ax|b\"");
}

TEST_F(MUIEditorTest, SetCaretHidesTheOldCaretThenShowsTheNewOne)
{
    MUIEditor& editor = Edit(Str(L"abc"));
    editor.Layout(10, 20);
    const KRMUIObject root = editor.Root();
    editor.SetCaret(MUIPosition(root, 1));
    EXPECT_EQ(display.Marks(), Marks{L"ShowCaret(17,20,32)"});
    editor.SetCaret(MUIPosition(root, 3));
    EXPECT_EQ(display.Marks(), (Marks{L"ShowCaret(17,20,32)", L"HideCaret(17,20,32)", L"ShowCaret(31,20,32)"}));

    // The same position again changes nothing.
    display.Clear();
    editor.SetCaret(MUIPosition(root, 3));
    EXPECT_EQ(display.Marks(), Marks{});

    // A caller that moves the formula lays it out before the caret is shown again.
    editor.Layout(100, 50);
    editor.ShowCaret();
    EXPECT_EQ(display.Marks(), Marks{L"ShowCaret(121,50,62)"});
}

TEST_F(MUIEditorTest, CaretAndSelectionTakeTurnsOnTheDisplay)
{
    MUIEditor& editor = Edit(Str(L"abcd"));
    const KRMUIObject root = editor.Root();
    editor.ClickAt(15, 5);
    EXPECT_EQ(editor.Caret(), MUIPosition(root, 2));
    editor.DragTo(29, 5);
    EXPECT_TRUE(editor.SelectionShown());
    EXPECT_FALSE(editor.CaretShown());
    EXPECT_EQ(editor.Selection(), MUISelection(root, 2, 4));
    // Dragging back to the anchor shows the caret again.
    editor.SelectTo(MUIPosition(root, 2));
    EXPECT_TRUE(editor.CaretShown());
    EXPECT_FALSE(editor.SelectionShown());
    EXPECT_EQ(display.Marks(), (Marks{L"ShowCaret(14,0,12)", L"HideCaret(14,0,12)", L"ShowSelection(14,0,28,12)",
                                      L"HideSelection(14,0,28,12)", L"ShowCaret(14,0,12)"}));

    // Drawing shows whichever is on, after the formula.
    editor.DragTo(0, 5);
    display.Clear();
    editor.Draw(0, 0);
    ASSERT_FALSE(display.calls.empty());
    EXPECT_EQ(display.calls.back(), L"ShowSelection(0,0,14,12)");
    EXPECT_EQ(display.Marks(), Marks{L"ShowSelection(0,0,14,12)"});
    // A click puts the caret back and hides the selection.
    display.Clear();
    editor.ClickAt(22, 5);
    EXPECT_EQ(display.Marks(), (Marks{L"HideSelection(0,0,14,12)", L"ShowCaret(21,0,12)"}));
}

TEST_F(MUIEditorTest, NeverBothCaretAndSelectionAreShown)
{
    MUIEditor& editor = Edit(Row({Str(L"ab"), Fraction(Str(L"x"), Str(L"y")), Str(L"cd")}));
    const std::vector<std::function<void()>> steps = {
        [&] { editor.ClickAt(3, 5); },         [&] { editor.ExtendSelection(Right); },
        [&] { editor.ExtendSelection(Right); }, [&] { editor.ExtendSelection(Right); },
        [&] { editor.MoveCaret(Right); },       [&] { editor.DragTo(1000, 5); },
        [&] { editor.InsertText(L"z"); },       [&] { editor.Delete(Left); },
        [&] { editor.Delete(Left); },           [&] { editor.Delete(Left); },
        [&] { editor.ExtendSelection(Left); },  [&] { editor.InsertRoot(); },
        [&] { editor.MoveCaret(Left); },        [&] { editor.DragTo(0, 0); },
        [&] { editor.Delete(Right); },          [&] { editor.InsertPiecewise(); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        steps[i]();
        editor.Layout(0, 0);
        EXPECT_FALSE(editor.CaretShown() && editor.SelectionShown()) << "step " << i;
        EXPECT_TRUE(editor.CaretShown() || editor.SelectionShown()) << "step " << i;
    }
}

TEST_F(MUIEditorTest, ArrowKeysMoveTheCaretAndStopAtTheFormulasEdge)
{
    const KRMUIObject radicand = Str(L"c");
    MUIEditor& editor = Edit(Row({Str(L"ab"), Root(radicand)}));
    const KRMUIObject root = editor.Root();
    editor.SetCaret(MUIPosition(root, 2));
    editor.MoveCaret(Right);
    EXPECT_EQ(editor.Caret(), MUIPosition(radicand, 0));
    editor.MoveCaret(Left);
    EXPECT_EQ(editor.Caret(), MUIPosition(root, 2));

    editor.SetCaret(MUIPosition(root, 0));
    display.Clear();
    editor.MoveCaret(Left);
    editor.MoveCaret(Up);
    EXPECT_EQ(editor.Caret(), MUIPosition(root, 0));
    EXPECT_EQ(display.Marks(), Marks{});
}

TEST_F(MUIEditorTest, ShiftArrowsMoveTheFreeEndOfTheSelection)
{
    MUIEditor& editor = Edit(Str(L"abc"));
    const KRMUIObject root = editor.Root();
    editor.SetCaret(MUIPosition(root, 1));
    struct Step
    {
        int direction;
        bool selection;
        int start;
        int end;
    };
    const Step steps[] = {
        {Right, true, 1, 2}, {Right, true, 1, 3}, {Right, true, 1, 3}, // the end stops at the edge
        {Left, true, 1, 2},  {Left, false, 0, 0},                     // back at the anchor
        {Left, true, 0, 1},  {Left, true, 0, 1},
    };
    for (const Step& step : steps)
    {
        editor.ExtendSelection(step.direction);
        ASSERT_EQ(editor.SelectionShown(), step.selection);
        EXPECT_EQ(editor.Caret(), MUIPosition(root, 1));
        if (step.selection)
        {
            EXPECT_EQ(editor.Selection(), MUISelection(root, step.start, step.end));
        }
    }
}

// The caret stays inside the numerator; the selection grows to the whole fraction and beyond
// on the side the keys push it, and shrinks back on that same side to the caret.
TEST_F(MUIEditorTest, ShiftArrowsFromInsideAFractionGrowAndShrinkOnTheCaretsSide)
{
    struct Step
    {
        int direction;
        bool onNumerator;  // else on the row
        int start;
        int end;  // start == end: the caret is shown again
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"to the right and back",
         {{Right, true, 1, 2},
          {Right, false, 2, 3},
          {Right, false, 2, 4},
          {Right, false, 2, 5},
          {Right, false, 2, 5},
          {Left, false, 2, 4},
          {Left, false, 2, 3},
          {Left, true, 1, 2},
          {Left, true, 1, 1}}},
        {"to the left and back",
         {{Left, true, 0, 1},
          {Left, false, 2, 3},
          {Left, false, 1, 3},
          {Left, false, 0, 3},
          {Right, false, 1, 3},
          {Right, false, 2, 3},
          {Right, true, 0, 1},
          {Right, true, 1, 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const KRMUIObject numerator = Str(L"xy");
        MUIEditor& editor = Edit(Row({Str(L"ab"), Fraction(numerator, Str(L"z")), Str(L"cd")}));
        const KRMUIObject root = editor.Root();
        editor.SetCaret(MUIPosition(numerator, 1));
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            editor.ExtendSelection(step.direction);
            EXPECT_EQ(editor.Caret(), MUIPosition(numerator, 1));
            ASSERT_EQ(editor.SelectionShown(), step.start != step.end);
            EXPECT_EQ(editor.CaretShown(), step.start == step.end);
            if (step.start != step.end)
            {
                EXPECT_EQ(editor.Selection(), MUISelection(step.onNumerator ? numerator : root, step.start, step.end));
            }
        }
    }
}

// The end of a text and the row index just after it are one place: selecting from one to
// the other shows the caret, never an empty selection.
TEST_F(MUIEditorTest, SelectingToAnotherNameOfTheCaretsPlaceShowsTheCaret)
{
    const KRMUIObject text = Str(L"ab");
    MUIEditor& editor = Edit(Row({text, Fraction(Str(L"x"), Str(L"y"))}));
    const KRMUIObject root = editor.Root();
    editor.SetCaret(MUIPosition(text, 2));
    display.Clear();
    editor.SelectTo(MUIPosition(root, 2));
    EXPECT_TRUE(editor.CaretShown());
    EXPECT_FALSE(editor.SelectionShown());
    EXPECT_EQ(display.Marks(), Marks{});

    // From a shown selection, the other name of the caret's place brings the caret back.
    editor.SelectTo(MUIPosition(root, 3));
    ASSERT_TRUE(editor.SelectionShown());
    EXPECT_EQ(editor.Selection(), MUISelection(root, 2, 3));
    editor.SelectTo(MUIPosition(root, 2));
    EXPECT_TRUE(editor.CaretShown());
    EXPECT_FALSE(editor.SelectionShown());
}

TEST_F(MUIEditorTest, BackspaceBeforeAFractionSelectsItAndASecondPressDeletesIt)
{
    // The caret after the fraction, written on the row and on the text that follows it.
    for (bool onRow : {true, false})
    {
        SCOPED_TRACE(onRow ? "on the row" : "on the text");
        const KRMUIObject text = Str(L"ab");
        MUIEditor& editor = Edit(Row({Fraction(Str(L"x"), Str(L"y")), text}));
        const KRMUIObject before = editor.Root();
        editor.SetCaret(onRow ? MUIPosition(before, 1) : MUIPosition(text, 0));
        editor.Delete(Left);
        EXPECT_EQ(editor.Root().Get(), before.Get());
        ASSERT_TRUE(editor.SelectionShown());
        EXPECT_EQ(editor.Selection(), MUISelection(before, 0, 1));

        editor.Delete(Left);
        EXPECT_EQ(CaretShape(), "\"|ab\"");
        EXPECT_TRUE(editor.CaretShown());
        EXPECT_FALSE(editor.SelectionShown());
        // The tree the editor started with is as it was.
        EXPECT_EQ(Shape(before), "[frac{\"x\",\"y\"},\"ab\"]");
    }
}

TEST_F(MUIEditorTest, DeleteKeysRemoveOneCharacterAndKeepTheCaretInPlace)
{
    struct Case
    {
        const wchar_t* text;
        int caret;
        int direction;
        const char* after;
    };
    const Case cases[] = {
        {L"abc", 2, Left, "\"a|c\""},
        {L"abc", 1, Right, "\"a|c\""},
        {L"abc", 3, Left, "\"ab|\""},
        {L"abc", 0, Right, "\"|bc\""},
        {L"a", 1, Left, "\"|\""},
        // At the formula's ends there is nothing to delete.
        {L"abc", 0, Left, "\"|abc\""},
        {L"abc", 3, Right, "\"abc|\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Narrow(c.text) + " at " + std::to_string(c.caret));
        MUIEditor& editor = Edit(Str(c.text));
        editor.SetCaret(MUIPosition(editor.Root(), c.caret));
        editor.Delete(c.direction);
        EXPECT_EQ(CaretShape(), c.after);
        EXPECT_TRUE(editor.CaretShown());
    }
}

TEST_F(MUIEditorTest, DeletingMeasuresTheFormulaAgain)
{
    MUIEditor& editor = Edit(Str(L"abc"));
    EXPECT_EQ(editor.Root()->Box().width, 21);
    editor.SetCaret(MUIPosition(editor.Root(), 3));
    editor.Delete(Left);
    EXPECT_EQ(editor.Root()->Box().width, 14);
}

struct TemplateCase
{
    const char* name;
    std::function<void(MUIEditor&)> insert;
    const char* withoutSelection; // "ab" with the caret after "a"
    const char* withSelection;    // "abcd" with "bc" selected
};

const std::vector<TemplateCase>& TemplateCases()
{
    static const std::vector<TemplateCase> cases = {
        {"fraction", [](MUIEditor& e) { e.InsertFraction(); }, "[\"a\",frac{\"|\",\"\"},\"b\"]",
         "[\"a\",frac{\"bc\",\"|\"},\"d\"]"},
        {"root", [](MUIEditor& e) { e.InsertRoot(); }, "[\"a\",sqrt{\"|\"},\"b\"]", "[\"a\",sqrt{\"bc\"},\"|d\"]"},
        {"parentheses", [](MUIEditor& e) { e.InsertParentheses(); }, "[\"a\",paren{\"|\"},\"b\"]",
         "[\"a\",paren{\"bc\"},\"|d\"]"},
        {"absolute value", [](MUIEditor& e) { e.InsertAbs(); }, "[\"a\",abs{\"|\"},\"b\"]",
         "[\"a\",abs{\"bc\"},\"|d\"]"},
        {"superscript", [](MUIEditor& e) { e.InsertSuperscript(false); }, "[\"a\",sup{\"|\",\"\"},\"b\"]",
         "[\"a\",sup{\"bc\",\"|\"},\"d\"]"},
        {"wrapped superscript", [](MUIEditor& e) { e.InsertSuperscript(true); },
         "[\"a\",sup{paren{\"|\"},\"\"},\"b\"]", "[\"a\",sup{paren{\"bc\"},\"|\"},\"d\"]"},
        {"subscript", [](MUIEditor& e) { e.InsertSubscript(); }, "[\"a\",sub{\"|\",\"\"},\"b\"]",
         "[\"a\",sub{\"bc\",\"|\"},\"d\"]"},
        {"piecewise", [](MUIEditor& e) { e.InsertPiecewise(); },
         "[\"a\",piecewise{array{\"|\",\"\";\"\",\"\"}},\"b\"]",
         "[\"a\",piecewise{array{\"bc\",\"|\";\"\",\"\"}},\"d\"]"},
    };
    return cases;
}

TEST_F(MUIEditorTest, TemplatesWithoutASelectionPutTheCaretIntoTheirFirstPart)
{
    for (const TemplateCase& c : TemplateCases())
    {
        SCOPED_TRACE(c.name);
        MUIEditor& editor = Edit(Str(L"ab"));
        editor.SetCaret(MUIPosition(editor.Root(), 1));
        c.insert(editor);
        EXPECT_EQ(CaretShape(), c.withoutSelection);
        EXPECT_TRUE(editor.CaretShown());
    }
}

TEST_F(MUIEditorTest, TemplatesOverASelectionTakeItAsTheirFirstPart)
{
    for (const TemplateCase& c : TemplateCases())
    {
        SCOPED_TRACE(c.name);
        MUIEditor& editor = Edit(Str(L"abcd"));
        const KRMUIObject before = editor.Root();
        editor.SetCaret(MUIPosition(before, 1));
        editor.SelectTo(MUIPosition(before, 3));
        c.insert(editor);
        EXPECT_EQ(CaretShape(), c.withSelection);
        EXPECT_TRUE(editor.CaretShown());
        EXPECT_FALSE(editor.SelectionShown());
        EXPECT_EQ(Shape(before), "\"abcd\"");
    }
}

// A template hides what is shown, where it was shown, and shows the caret only once the new
// formula is laid out: never at a place the layout has not given it yet.
TEST_F(MUIEditorTest, TemplatesHideWhatIsShownAndShowTheCaretInTheLaidOutFormula)
{
    for (bool selected : {false, true})
        for (const TemplateCase& c : TemplateCases())
        {
            SCOPED_TRACE(std::string(c.name) + (selected ? " over a selection" : ""));
            MUIEditor& editor = Edit(Str(L"abcd"));
            editor.Layout(10, 20);
            editor.SetCaret(MUIPosition(editor.Root(), 1));
            if (selected)
                editor.SelectTo(MUIPosition(editor.Root(), 3));
            const Marks before = display.Marks();
            ASSERT_FALSE(before.empty());
            // What is on the screen now, as it was shown.
            std::wstring shown = before.back();
            shown.replace(0, 4, L"Hide");
            display.Clear();
            c.insert(editor);
            const Marks marks = display.Marks();
            ASSERT_EQ(marks.size(), 2u);
            EXPECT_EQ(marks[0], shown);

            // The caret shown is where the formula laid out again has it.
            editor.Layout(10, 20);
            int laidX = 0, laidTop = 0, laidBottom = 0;
            editor.Caret().ScreenPoint(laidX, laidTop, laidBottom);
            EXPECT_EQ(marks[1], L"ShowCaret(" + std::to_wstring(laidX) + L"," + std::to_wstring(laidTop) + L"," +
                                    std::to_wstring(laidBottom) + L")");
            EXPECT_LT(laidTop, laidBottom);
            EXPECT_GE(laidTop, 20);
        }
}

TEST_F(MUIEditorTest, InsertingARootIntoATextPutsTheCaretJustAfterIt)
{
    MUIEditor& editor = Edit(Str(L"ab"));
    editor.SetCaret(MUIPosition(editor.Root(), 1));
    editor.Insert(Root(Str(L"x")));
    EXPECT_EQ(editor.Caret(), MUIPosition(editor.Root(), 2));
    EXPECT_EQ(Shape(editor.Root()), "[\"a\",sqrt{\"x\"},\"b\"]");
}

TEST_F(MUIEditorTest, APiecewiseInsideAPiecewiseGrowsItByARow)
{
    MUIEditor& editor = Edit(Str(L""));
    editor.SetCaret(MUIPosition(editor.Root(), 0));
    editor.InsertPiecewise();
    editor.InsertText(L"1");
    const KRMUIObject before = editor.Root();
    editor.InsertPiecewise();
    EXPECT_EQ(CaretShape(), "piecewise{array{\"1|\",\"\";\"\",\"\";\"\",\"\"}}");
    EXPECT_EQ(Shape(before), "piecewise{array{\"1\",\"\";\"\",\"\"}}");

    // With the caret on the brace itself the same happens, and the caret stays on the new one.
    editor.Layout(0, 0);
    editor.SetCaret(MUIPosition(editor.Root(), 1));
    editor.InsertPiecewise();
    EXPECT_EQ(CaretShape(), "piecewise{array{\"1\",\"\";\"\",\"\";\"\",\"\";\"\",\"\"}}|");
    editor.InsertText(L"z");
    EXPECT_EQ(Shape(editor.Root()), "[piecewise{array{\"1\",\"\";\"\",\"\";\"\",\"\";\"\",\"\"}},\"z\"]");
}

TEST_F(MUIEditorTest, AddRowToChildMakesANewBracketAroundALongerArray)
{
    const KRMUIObject brace = Piecewise2x2();
    const KRMUIObject grown = MUIArray::AddRowToChild(brace);
    EXPECT_EQ(Shape(grown), "piecewise{array{\"1\",\"x\";\"\",\"\";\"\",\"\"}}");
    EXPECT_EQ(Shape(brace), "piecewise{array{\"1\",\"x\";\"\",\"\"}}");
    const auto& oldArray = static_cast<const MUIArray&>(*static_cast<const MUIParentheses&>(*brace).Child());
    const auto& newArray = static_cast<const MUIArray&>(*static_cast<const MUIParentheses&>(*grown).Child());
    EXPECT_EQ(newArray.Cell(0, 1).Get(), oldArray.Cell(0, 1).Get());

    const KRMUIObject bars(new MUIAbs(KRMUIObject(new MUIArray(1, 1))));
    EXPECT_EQ(Shape(MUIArray::AddRowToChild(bars)), "abs{array{\"\";\"\"}}");
    // Anything else is given back as it is.
    for (const KRMUIObject& other : {KRMUIObject(new MUIParentheses(Str(L"a"))), Str(L"a"), Root(Str(L"a"))})
        EXPECT_EQ(MUIArray::AddRowToChild(other).Get(), other.Get());
}

TEST_F(MUIEditorTest, FindEnclosingGivesTheOutermostNodeOfTheKind)
{
    const KRMUIObject inner = Str(L"b");
    const KRMUIObject outer = Fraction(Root(Fraction(Str(L"a"), inner)), Str(L"c"));
    MUIEditor& editor = Edit(Row({Str(L"q"), outer}));
    EXPECT_EQ(editor.FindEnclosing(MUIPosition(inner, 0), MUIKind::Divide).Get(), outer.Get());
    EXPECT_EQ(editor.FindEnclosing(MUIPosition(inner, 0), MUIKind::Piecewise).Get(), nullptr);
    EXPECT_EQ(editor.FindEnclosing(MUIPosition(Str(L"b"), 0), MUIKind::Divide).Get(), nullptr);
}

TEST_F(MUIEditorTest, TextTypedIntoARowWithoutChildrenIsKept)
{
    MUIEditor& editor = Edit(Row({}));
    editor.SetCaret(MUIPosition(editor.Root(), 0));
    editor.InsertText(L"x");
    EXPECT_EQ(CaretShape(), "[\"x|\"]");
}

// An empty text in a row takes up no caret index; a click on its box puts the caret at its
// place in the row, and what is typed there takes the placeholder's place.
TEST_F(MUIEditorTest, TypingOnAnEmptyPlaceholderInARowFillsIt)
{
    MUIEditor& editor = Edit(Row({Str(L"a"), Str(L""), Root(Str(L"c"))}));
    editor.ClickAt(10, 5);
    EXPECT_EQ(editor.Caret(), MUIPosition(editor.Root(), 1));
    editor.InsertText(L"x");
    EXPECT_EQ(CaretShape(), "[\"ax\",|sqrt{\"c\"}]");
}

TEST_F(MUIEditorTest, AnAbsentTextInsertsNothing)
{
    MUIEditor& editor = Edit(Str(L"ab"));
    editor.SetCaret(MUIPosition(editor.Root(), 1));
    editor.InsertText(nullptr);
    EXPECT_EQ(CaretShape(), "\"a|b\"");
}

TEST_F(MUIEditorTest, ATypedFormulaParsesToItsExpression)
{
    MUIEditor& editor = Edit(Str(L""));
    editor.SetCaret(MUIPosition(editor.Root(), 0));
    editor.InsertText(L"x+");
    editor.InsertFraction();
    editor.InsertText(L"1");
    editor.Layout(0, 0);
    editor.MoveCaret(Down);
    editor.InsertText(L"2");
    EXPECT_EQ(Shape(editor.Root()), "[\"x+\",frac{\"1\",\"2\"}]");

    SymExpression expression;
    ASSERT_TRUE(editor.ParseExpression(expression, false, true));
    const SymExpression expected = AlgebraParser(true).Parse(L"x+1/2", false);
    ASSERT_NE(ScalarIn(expression), nullptr);
    EXPECT_EQ(algebra_building::Text(*ScalarIn(expression)), algebra_building::Text(*ScalarIn(expected)));
}

TEST_F(MUIEditorTest, TheSelectionBecomesAnExpressionOrMathML)
{
    MUIEditor& editor = Edit(Str(L"2*(x+1)"));
    const KRMUIObject root = editor.Root();
    SymExpression expression;
    std::wstring markup = L"untouched";
    // Nothing is selected yet.
    EXPECT_FALSE(editor.SelectionToExpression(expression));
    EXPECT_FALSE(editor.SelectionToMathML(markup, ExpressionOutputOptions()));
    EXPECT_EQ(markup, L"untouched");

    editor.SetCaret(MUIPosition(root, 3));
    editor.SelectTo(MUIPosition(root, 6));
    ASSERT_TRUE(editor.SelectionToExpression(expression));
    EXPECT_EQ(algebra_building::Text(*ScalarIn(expression)), L"(x+1)");
    ASSERT_TRUE(editor.SelectionToMathML(markup, ExpressionOutputOptions()));
    EXPECT_EQ(markup, ScalarIn(expression)->ToMathML(true, true, ExpressionOutputOptions()));

    // A part that is no expression keeps its presentation markup.
    editor.SetCaret(MUIPosition(root, 4));
    editor.SelectTo(MUIPosition(root, 5));
    EXPECT_FALSE(editor.SelectionToExpression(expression));
    ASSERT_TRUE(editor.SelectionToMathML(markup, ExpressionOutputOptions()));
    EXPECT_EQ(markup, L"<math><mrow><mo>+</mo></mrow></math>");
}

// Mouse and keyboard can only name places in the formula; anything else changes nothing.
TEST_F(MUIEditorTest, PositionsOutsideTheFormulaChangeNothing)
{
    const KRMUIObject text = Str(L"ab");
    MUIEditor& editor = Edit(Row({text, Root(Str(L"c"))}));
    const KRMUIObject root = editor.Root();
    editor.SetCaret(MUIPosition(text, 1));
    display.Clear();

    // A node of another tree, indices the node does not have, and no node at all.
    const MUIPosition outside[] = {MUIPosition(Str(L"ab"), 1), MUIPosition(text, 3), MUIPosition(text, -1),
                                   MUIPosition(root, 5), MUIPosition()};
    for (const MUIPosition& position : outside)
    {
        editor.SetCaret(position);
        editor.SelectTo(position);
        editor.DeleteRange(MUISelection(position.object, position.index, position.index + 1));
    }
    editor.DeleteRange(MUISelection(text, 0, 3));
    EXPECT_EQ(editor.Root().Get(), root.Get());
    EXPECT_EQ(editor.Caret(), MUIPosition(text, 1));
    EXPECT_TRUE(editor.CaretShown());
    EXPECT_FALSE(editor.SelectionShown());
    EXPECT_EQ(display.Marks(), Marks{});

    // Direction codes that are none.
    for (int code : {-1, 4, 99})
    {
        editor.MoveCaret(code);
        editor.ExtendSelection(code);
        editor.Delete(code);
    }
    EXPECT_EQ(editor.Root().Get(), root.Get());
    EXPECT_EQ(editor.Caret(), MUIPosition(text, 1));
    EXPECT_EQ(display.Marks(), Marks{});

    // An object is still inserted at the caret, but the caret does not follow a position
    // elsewhere.
    editor.InsertAndPlace(Str(L"q"), MUIPosition(Str(L"zz"), 0), true);
    EXPECT_EQ(CaretShape(), "[\"aq|b\",sqrt{\"c\"}]");

    // Points far off the formula fall on its ends.
    editor.Layout(0, 0);
    editor.ClickAt(-100000, -100000);
    EXPECT_EQ(CaretShape(), "[\"|aqb\",sqrt{\"c\"}]");
    editor.ClickAt(100000, 100000);
    EXPECT_EQ(CaretShape(), "[\"aqb\",sqrt{\"c\"}|]");
}

// Typing a term and then the fraction or a script takes the term as the numerator or the
// base, as a selection would be taken; an operator before the caret leaves the first part
// empty, and a structure the caret stands right after is the term.
struct WrapCase
{
    const char* name;
    std::function<void(MUIEditor&)> type;
    std::string after;
};

TEST_F(MUIEditorTest, TheFractionAndTheScriptsTakeTheTermBeforeTheCaret)
{
    const auto typed = [](const wchar_t* text) { return [text](MUIEditor& e) { e.InsertText(text); }; };
    const std::vector<WrapCase> cases = {
        {"a name after a sum", [&](MUIEditor& e) { typed(L"x+ab")(e); e.WrapDivide(); },
         "[\"x+\",frac{\"ab\",\"|\"}]"},
        {"a decimal number", [&](MUIEditor& e) { typed(L"2*3.25")(e); e.WrapDivide(); },
         "[\"2*\",frac{\"3.25\",\"|\"}]"},
        {"an operator before the caret", [&](MUIEditor& e) { typed(L"x+")(e); e.WrapDivide(); },
         "[\"x+\",frac{\"|\",\"\"}]"},
        {"a name as a base, without brackets", [&](MUIEditor& e) { typed(L"y-x")(e); e.WrapSuperscript(true); },
         "[\"y-\",sup{\"x\",\"|\"}]"},
        {"a subscript", [&](MUIEditor& e) { typed(L"a+b")(e); e.WrapSubscript(); },
         "[\"a+\",sub{\"b\",\"|\"}]"},
        {"a bracket before the caret keeps its brackets alone",
         [&](MUIEditor& e) {
             typed(L"a+")(e);
             e.InsertParentheses();
             typed(L"b+c")(e);
             e.MoveCaret(Right);
             e.WrapSuperscript(true);
         },
         "[\"a+\",sup{paren{\"b+c\"},\"|\"}]"},
        {"a fraction before the caret goes into brackets as a base",
         [&](MUIEditor& e) {
             e.InsertFraction();
             typed(L"1")(e);
             e.MoveCaret(Down);
             typed(L"2")(e);
             e.MoveCaret(Right);
             e.WrapSuperscript(true);
         },
         "sup{paren{frac{\"1\",\"2\"}},\"|\"}"},
        {"at the start of a denominator the fraction around is not taken",
         [&](MUIEditor& e) {
             typed(L"1")(e);
             e.WrapDivide();
             e.WrapDivide();
         },
         "frac{\"1\",frac{\"|\",\"\"}}"},
    };
    for (const WrapCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MUIEditor& editor = Edit(Str(L""));
        editor.SetCaret(MUIPosition(editor.Root(), 0));
        c.type(editor);
        editor.Layout(0, 0);
        EXPECT_EQ(CaretShape(), c.after);
        EXPECT_TRUE(editor.CaretShown());
        EXPECT_FALSE(editor.SelectionShown());
    }
}

TEST_F(MUIEditorTest, AWrapOverASelectionTakesTheSelectionAsTheTemplatesDo)
{
    MUIEditor& editor = Edit(Str(L"abcd"));
    editor.SetCaret(MUIPosition(editor.Root(), 1));
    editor.SelectTo(MUIPosition(editor.Root(), 3));
    editor.WrapDivide();
    EXPECT_EQ(CaretShape(), "[\"a\",frac{\"bc\",\"|\"},\"d\"]");
}

} // namespace

}  // namespace file_MUIEditorTest
