// The in-place formula editor as a user meets it over a new distance constraint: the value
// typed and applied as one undo step with the figure solved to it, Esc and Undo throwing the
// editing away, bad input reported, the keys, the mouse and the formula commands, and the
// editor's behaviour when its item goes or its box would leave the window.
//
// The figure: points (-2, 0) and (1, 4), five units apart (3-4-5), so the new constraint of 5
// moves nothing; a typed 7 must leave them seven apart.

#include "EditModeFixture.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/model/ktDocItemSet.h"
#include "engine/algebra/Assumptions.h"
#include "ui/drawing/vnMathLabel.h"
#include "ui/toolkit/wxXmlResourceEx.h"

#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cstdlib>
#include <numbers>
#include <tuple>

namespace file_ktEditModeTest
{
using edit_mode_testing::EditModeTest;
using edit_mode_testing::ValueEditor;
using Op = ktDrawView::EditMode::EditOperation;

TEST_F(EditModeTest, ATypedValueIsAppliedAsOneStepAndTheFigureIsSolvedToIt)
{
    ASSERT_TRUE(MakeFigure());
    const auto editor = ConstrainDistance();
    ASSERT_NE(editor, nullptr);
    // The creation is the command's own step; the editor records nothing yet.
    EXPECT_EQ(LastStepName(), "Add Distance Constraint");
    EXPECT_EQ(frame->inPlaceEditing, 1);
    const std::size_t steps = History();

    // The first paint selects the old content whole, with the caret at its end.
    Paint();
    ASSERT_NE(editor->GetEditor(), nullptr);
    EXPECT_EQ(Content(editor), L"5");
    EXPECT_TRUE(editor->GetEditor()->SelectionShown());
    EXPECT_NE(editor->GetCaretTimer(), nullptr);

    EXPECT_TRUE(Type("7"));
    EXPECT_EQ(Content(editor), L"5") << "input waits for the paint";
    Paint();
    EXPECT_EQ(Content(editor), L"7");
    EXPECT_TRUE(Return());

    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(frame->inPlaceEditing, 0);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Edit Value");
    EXPECT_DOUBLE_EQ(ConstraintValue(), 7.0);
    EXPECT_NEAR(PointDistance(), 7.0, 1e-9);

    // Undo takes the value back, the constraint stays.
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_DOUBLE_EQ(ConstraintValue(), 5.0);
    EXPECT_NEAR(PointDistance(), 5.0, 1e-9);
}

// Keys come faster than paints on a busy machine: a Return that arrives before the paint that
// would apply what was typed still commits everything typed, also when no paint has come since
// the editor opened.
TEST_F(EditModeTest, AReturnBeforeThePaintCommitsEverythingTyped)
{
    for (const bool paintedOnce : {true, false})
    {
        SCOPED_TRACE(paintedOnce ? "painted once" : "never painted");
        ASSERT_TRUE(MakeFigure());
        const auto editor = ConstrainDistance();
        ASSERT_NE(editor, nullptr);
        if (paintedOnce)
            Paint();
        EXPECT_TRUE(Type("2*4"));
        EXPECT_TRUE(Return());
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
        EXPECT_DOUBLE_EQ(ConstraintValue(), 8.0);
        EXPECT_NEAR(PointDistance(), 8.0, 1e-9);
    }
}

// Esc, the undo command and a click outside the box end the editing; the first two throw it
// away with nothing recorded and the new constraint kept, the click applies it.
TEST_F(EditModeTest, EscAndUndoThrowTheEditingAwayAndAClickOutsideAppliesIt)
{
    struct Case
    {
        const char* name;
        std::function<void(EditModeTest&)> leave;
        bool applied;
    };
    const Case cases[] = {
        {"Esc", [](EditModeTest& t) { t.Key(wxEVT_KEY_DOWN, WXK_ESCAPE); }, false},
        {"Undo",
         [](EditModeTest& t) {
             wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
             t.manager.ProcessEvent(undo);
         },
         false},
        {"click outside", [](EditModeTest& t) { t.Mouse(wxEVT_LEFT_DOWN, wxPoint(2, 2), true); }, true},
    };
    ASSERT_TRUE(MakeFigure());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(ConstrainDistance(), nullptr);
        const std::size_t steps = History();
        Paint();
        Type("9");
        Paint();
        c.leave(*this);
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
        EXPECT_EQ(frame->inPlaceEditing, 0);
        ASSERT_NE(Constraint(), nullptr) << "the new item is kept";
        EXPECT_EQ(History(), steps + (c.applied ? 1 : 0));
        EXPECT_DOUBLE_EQ(ConstraintValue(), c.applied ? 9.0 : 5.0);
        EXPECT_NEAR(PointDistance(), c.applied ? 9.0 : 5.0, 1e-9);
        EXPECT_TRUE(notifier.messages.empty());
        // The next round starts from two free points again.
        document->RemoveItem(Constraint());
        Record();
    }
}

TEST_F(EditModeTest, BadInputIsReportedAndKeptUntilTheUserGivesUp)
{
    ASSERT_TRUE(MakeFigure());
    const auto editor = ConstrainDistance();
    ASSERT_NE(editor, nullptr);
    const std::size_t steps = History();
    Paint();
    Type("2*");
    Paint();
    notifier.answers = {wxOK, wxCANCEL};

    // OK: the box stays with what was typed.
    Return();
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0], "There was a syntax error with your input.");
    EXPECT_EQ(notifier.captions[0], "Input Error");
    EXPECT_EQ(notifier.styles[0], wxOK | wxCANCEL | wxICON_ERROR);
    EXPECT_EQ(Editor(), editor);
    EXPECT_EQ(Content(editor), L"2*");
    EXPECT_FALSE(editor->IsCommitted());

    // Cancel: the box goes, the constraint keeps its value, nothing is recorded.
    Return();
    EXPECT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(History(), steps);
    EXPECT_DOUBLE_EQ(ConstraintValue(), 5.0);
}

// Leaving by another tool applies what was typed without asking; bad input is then dropped
// silently.
TEST_F(EditModeTest, AToolCommandLeavesTheEditorAndCommitsSilently)
{
    ASSERT_TRUE(MakeFigure());
    ASSERT_NE(ConstrainDistance(), nullptr);
    Return();
    for (const auto& [typed, value, recorded] :
         {std::tuple<std::string, double, bool>{"8", 8.0, true}, {"8+", 8.0, false}})
    {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(view->StartEditOnNewItem(Constraint(), nullptr, false));
        const auto editor = Editor();
        ASSERT_NE(editor, nullptr);
        const std::size_t steps = History();
        Paint();
        Type(typed);
        Paint();
        ASSERT_TRUE(Menu("EDIT_DRAG_GRID_MODE"));
        EXPECT_EQ(view->GetModeKind(), ktDrawView::DragGeometryKind);
        EXPECT_TRUE(notifier.messages.empty());
        EXPECT_DOUBLE_EQ(ConstraintValue(), value);
        EXPECT_NEAR(PointDistance(), value, 1e-9);
        EXPECT_EQ(History(), steps + (recorded ? 1 : 0));
        ASSERT_TRUE(Menu("EDIT_SELECT_MODE"));
        Record();
    }
}

// The opening key replaces the old content, though it arrives before the first paint.
TEST_F(EditModeTest, TheKeyThatOpensTheEditorReplacesTheOldContent)
{
    ASSERT_TRUE(MakeFigure());
    ASSERT_NE(ConstrainDistance(), nullptr);
    Return();
    const auto constraint = Constraint();
    ASSERT_NE(constraint, nullptr);
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = '3';
    key.m_uniChar = '3';
    ASSERT_TRUE(view->StartEditOnNewItem(constraint, &key, false));
    const auto editor = Editor();
    ASSERT_NE(editor, nullptr);
    Paint();
    EXPECT_EQ(Content(editor), L"3");
    Return();
    EXPECT_DOUBLE_EQ(ConstraintValue(), 3.0);
}

// Each key becomes its queued operation, or is passed on: a letter with Alt or Ctrl held is a
// menu's mnemonic or an accelerator and goes on to the menus, never into the formula.
TEST_F(EditModeTest, KeysBecomeTheirOperations)
{
    struct Case
    {
        const char* name;
        int code;
        wxChar unicode;
        bool shift;
        int kind;  // 0: passed on
        int a;
        bool alt = false;
        bool control = false;
    };
    const Case cases[] = {
        {"Backspace", WXK_BACK, WXK_BACK, false, Op::DeleteBackward, 0},
        {"Delete", WXK_DELETE, WXK_DELETE, false, Op::DeleteForward, 0},
        {"left", WXK_LEFT, 0, false, Op::CaretLeft, 0},
        {"right", WXK_RIGHT, 0, false, Op::CaretRight, 0},
        {"up", WXK_UP, 0, false, Op::CaretUp, 0},
        {"down", WXK_DOWN, 0, false, Op::CaretDown, 0},
        {"Shift+left", WXK_LEFT, 0, true, Op::SelectLeft, 0},
        {"Shift+right", WXK_RIGHT, 0, true, Op::SelectRight, 0},
        {"Shift+up", WXK_UP, 0, true, Op::SelectUp, 0},
        {"Shift+down", WXK_DOWN, 0, true, Op::SelectDown, 0},
        {"printable", 'x', 'x', false, Op::InsertChar, 'x'},
        {"tilde", '~', '~', false, Op::InsertChar, '~'},
        {"pi as Unicode", 0, L'\u03C0', false, Op::InsertWideChar, 0x03C0},
        {"F2", WXK_F2, 0, false, 0, 0},
        {"Tab", WXK_TAB, WXK_TAB, false, 0, 0},
        {"Ctrl+C", 3, 3, false, 0, 0},
        {"code above 127", 200, 200, false, 0, 0},
        {"a control code as Unicode", 0, static_cast<wxChar>(0x07), false, 0, 0},
        {"a lone surrogate", 0, static_cast<wxChar>(0xD800), false, 0, 0},
        {"beyond Unicode", 0, static_cast<wxChar>(0x110000), false, 0, 0},
        {"Alt+E", 'e', 'e', false, 0, 0, true},
        {"Alt+Shift+F", 'F', 'F', true, 0, 0, true},
        {"Alt with a non-ASCII letter", 0, L'\u00E9', false, 0, 0, true},
        {"Ctrl+E as a letter", 'e', 'e', false, 0, 0, false, true},
        {"Ctrl+Alt+E", 'e', 'e', false, 0, 0, true, true},
        {"Ctrl+A as a letter still selects all", 'a', 'a', false, Op::SelectAll, 0, false, true},
        {"Alt+Backspace stays the editor's", WXK_BACK, WXK_BACK, false, Op::DeleteBackward, 0, true},
        {"Ctrl+left stays the editor's", WXK_LEFT, 0, false, Op::CaretLeft, 0, false, true},
    };
    ASSERT_TRUE(MakeFigure());
    const auto editor = ConstrainDistance();
    ASSERT_NE(editor, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::size_t queued = editor->GetPendingOperations().size();
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = c.code;
        event.m_uniChar = c.unicode;
        event.SetShiftDown(c.shift);
        event.SetAltDown(c.alt);
        event.SetControlDown(c.control);
        event.SetEventObject(view->GetCanvas());
        editor->OnChar(event);
        if (c.kind == 0)
        {
            EXPECT_TRUE(event.GetSkipped());
            EXPECT_EQ(editor->GetPendingOperations().size(), queued);
            continue;
        }
        EXPECT_FALSE(event.GetSkipped());
        ASSERT_EQ(editor->GetPendingOperations().size(), queued + 1);
        EXPECT_EQ(editor->GetPendingOperations().back().kind, c.kind);
        EXPECT_EQ(editor->GetPendingOperations().back().a, c.a);
    }
    // Through the view, Backspace and Delete stay the editor's: no item is deleted.
    const std::size_t items = document->GetItemSet()->GetCount();
    b->SetSelected(true);
    EXPECT_TRUE(Char(WXK_BACK, WXK_BACK));
    EXPECT_TRUE(Char(WXK_DELETE, WXK_DELETE));
    EXPECT_EQ(document->GetItemSet()->GetCount(), items);
    // The panel's cursor commands arrive as the arrows.
    const std::size_t queued = editor->GetPendingOperations().size();
    ASSERT_TRUE(Menu("CURSOR_LEFT_SHIFT"));
    ASSERT_EQ(editor->GetPendingOperations().size(), queued + 1);
    EXPECT_EQ(editor->GetPendingOperations().back().kind, Op::SelectLeft);
}

// Every operation on the real formula editor, from the old content "5" selected whole; what
// the box then holds, read back as a number.
TEST_F(EditModeTest, EachOperationEditsTheFormula)
{
    const auto text = [](const wchar_t* t) {
        Op op(Op::InsertText);
        op.text = t;
        return op;
    };
    const auto expression = [](const SymExpression& e) {
        Op op(Op::InsertExpression);
        op.expression = e;
        return op;
    };
    const auto layout = [](const wchar_t* t) {
        Op op(Op::InsertLayout);
        op.layout = KRMUIObject(std::wstring(t));
        return op;
    };
    const auto chars = [](const char* t) {
        std::vector<Op> ops;
        for (const char* c = t; *c; ++c)
            ops.emplace_back(Op::InsertChar, *c);
        return ops;
    };
    const auto join = [](std::initializer_list<std::vector<Op>> parts) {
        std::vector<Op> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const SymScalar assumed = SymScalar(new RVExpressionWithAssumptions(algebra_building::Int(6), SymScalarList()));
    struct Case
    {
        const char* name;
        std::vector<Op> ops;
        double value;
    };
    const Case cases[] = {
        {"typed digits replace the selection", chars("12"), 12},
        {"the caret stands at the end of the old content", join({{Op(Op::CaretLeft)}, chars("1")}), 15},
        {"caret left then right", join({chars("12"), {Op(Op::CaretLeft), Op(Op::CaretRight)}, chars("3")}), 123},
        {"Backspace", join({chars("12"), {Op(Op::DeleteBackward)}}), 1},
        {"left, then Delete", join({chars("12"), {Op(Op::CaretLeft), Op(Op::DeleteForward)}}), 1},
        {"select left replaces", join({chars("12"), {Op(Op::SelectLeft)}, chars("4")}), 14},
        {"select left, then right", join({chars("12"), {Op(Op::CaretLeft), Op(Op::SelectRight)}, chars("9")}), 19},
        {"delete the selection", join({chars("12"), {Op(Op::SelectLeft), Op(Op::DeleteSelection)}}), 1},
        {"a Unicode pi", {Op(Op::InsertWideChar, 0x03C0)}, std::numbers::pi},
        {"a text", {text(L"21")}, 21},
        {"a layout", {layout(L"34")}, 34},
        {"an expression", {expression(SymExpression(algebra_building::Rational(1, 4)))}, 0.25},
        {"an expression with assumptions", {expression(SymExpression(assumed))}, 6},
        {"multiply", join({chars("6"), {Op(Op::Multiply)}, chars("4")}), 24},
        {"divide the selection", join({chars("6"), {Op(Op::SelectLeft), Op(Op::Divide)}, chars("4")}), 1.5},
        {"divide, up into the numerator",
         join({chars("6"), {Op(Op::SelectLeft), Op(Op::Divide)}, chars("4"), {Op(Op::CaretUp)}, chars("1")}), 16.0 / 4},
        {"divide, up and down again",
         join({chars("6"), {Op(Op::SelectLeft), Op(Op::Divide)}, chars("4"), {Op(Op::CaretUp), Op(Op::CaretDown)},
               chars("0")}),
         6.0 / 40},
        {"select up from the denominator",
         join({chars("8"), {Op(Op::SelectLeft), Op(Op::Divide)}, chars("2"), {Op(Op::SelectUp)}, chars("3")}), 3},
        {"select down from the numerator",
         join({chars("8"), {Op(Op::SelectLeft), Op(Op::Divide)}, chars("2"), {Op(Op::CaretUp), Op(Op::SelectDown)},
               chars("5")}),
         5},
        {"abs of the selection", join({chars("-3"), {Op(Op::SelectLeft), Op(Op::SelectLeft), Op(Op::Abs)}}), 3},
        {"parentheses", join({chars("2+3"), {Op(Op::SelectLeft), Op(Op::SelectLeft), Op(Op::SelectLeft), Op(Op::Parentheses)},
                              chars("*4")}),
         20},
        {"square root", join({chars("9"), {Op(Op::SelectLeft), Op(Op::Sqrt)}}), 3},
        {"superscript, base in parentheses", join({chars("3"), {Op(Op::SelectLeft), Op(Op::Superscript, 1)}, chars("2")}),
         9},
        {"superscript", join({chars("2"), {Op(Op::SelectLeft), Op(Op::Superscript, 0)}, chars("5")}), 32},
    };
    ASSERT_TRUE(MakeFigure());
    ASSERT_NE(ConstrainDistance(), nullptr);
    Return();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(view->StartEditOnNewItem(Constraint(), nullptr, false));
        const auto editor = Editor();
        ASSERT_NE(editor, nullptr);
        for (const Op& op : c.ops)
            editor->QueueOperation(op);
        Paint();
        EXPECT_TRUE(editor->GetPendingOperations().empty());
        EXPECT_NEAR(ContentValue(editor), c.value, 1e-12) << Content(editor);
        Key(wxEVT_KEY_DOWN, WXK_ESCAPE);
    }

    // The structures without a number of their own: the caret stands in one afterwards.
    struct Structure
    {
        const char* name;
        int kind;
        int enclosing;
    };
    const Structure structures[] = {
        {"piecewise", Op::Piecewise, MUIKind::Piecewise},
        {"subscript", Op::Subscript, MUIKind::Subscript},
    };
    for (const Structure& s : structures)
    {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(view->StartEditOnNewItem(Constraint(), nullptr, false));
        const auto editor = Editor();
        ASSERT_NE(editor, nullptr);
        editor->QueueOperation(Op(Op::InsertChar, 'x'));
        editor->QueueOperation(Op(s.kind));
        Paint();
        EXPECT_NE(editor->GetEditor()->FindEnclosing(editor->GetEditor()->Caret(), s.enclosing).Get(), nullptr)
            << Content(editor);
        Key(wxEVT_KEY_DOWN, WXK_ESCAPE);
    }
}

// The formula commands in their order, superscript with its base in parentheses.
TEST_F(EditModeTest, TheFormulaCommandsQueueTheirOperations)
{
    ASSERT_TRUE(MakeFigure());
    const auto editor = ConstrainDistance();
    ASSERT_NE(editor, nullptr);
    const std::pair<const char*, int> commands[] = {
        {"OPERATION_ABS", Op::Abs},         {"OPERATION_DIVIDE", Op::Divide},
        {"OPERATION_MULTIPLY", Op::Multiply}, {"OPERATION_PARENTHESES", Op::Parentheses},
        {"OPERATION_PIECEWISE", Op::Piecewise}, {"OPERATION_SQRT", Op::Sqrt},
        {"OPERATION_SUBSCRIPT", Op::Subscript}, {"OPERATION_SUPERSCRIPT", Op::Superscript},
    };
    for (const auto& [command, kind] : commands)
    {
        SCOPED_TRACE(command);
        ASSERT_TRUE(Operation(command));
        ASSERT_FALSE(editor->GetPendingOperations().empty());
        EXPECT_EQ(editor->GetPendingOperations().back().kind, kind);
        EXPECT_EQ(editor->GetPendingOperations().back().a, kind == Op::Superscript ? 1 : 0);
    }
    const std::size_t queued = editor->GetPendingOperations().size();
    ASSERT_TRUE(Operation("EDIT_SELECT_MODE"));
    EXPECT_EQ(editor->GetPendingOperations().size(), queued);
}

// Twelve keys before one paint are all applied in that paint, in the order they came.
TEST_F(EditModeTest, KeysQueuedBeforeAPaintAreAppliedInOrderInIt)
{
    ASSERT_TRUE(MakeFigure());
    const auto editor = ConstrainDistance();
    ASSERT_NE(editor, nullptr);
    Paint();
    Type("123456789012");
    EXPECT_EQ(editor->GetPendingOperations().size(), 12u);
    EXPECT_TRUE(editor->applied.empty());
    Paint();
    EXPECT_EQ(editor->applied, std::vector<int>(12, Op::InsertChar));
    EXPECT_TRUE(editor->GetPendingOperations().empty());
    EXPECT_EQ(Content(editor), L"123456789012");
}

// The caret's timer starts with the first paint, ticks every 500 ms, and each tick flips the
// caret and asks for a paint.
TEST_F(EditModeTest, TheCaretBlinksOnItsTimer)
{
    ASSERT_TRUE(MakeFigure());
    const auto editor = ConstrainDistance();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetCaretTimer(), nullptr);
    EXPECT_TRUE(editor->IsCaretVisible());
    Paint();
    ktDrawView::EditMode::CursorToggle* timer = editor->GetCaretTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->GetInterval(), 500);
    Paint();
    EXPECT_EQ(editor->GetCaretTimer(), timer) << "one timer for the editing";
    // Typing ends the selection: the caret shows.
    Type("4");
    const wxImage shown = Paint();
    timer->Notify();
    EXPECT_FALSE(editor->IsCaretVisible());
    const wxImage hidden = Paint();
    timer->Notify();
    EXPECT_TRUE(editor->IsCaretVisible());
    // Only the caret's pixels differ between the two paints, all of them inside the box.
    const wxRect box = editor->GetBoxRect();
    int differing = 0;
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 0; x < shown.GetWidth(); ++x)
            if (shown.GetRed(x, y) != hidden.GetRed(x, y) || shown.GetBlue(x, y) != hidden.GetBlue(x, y))
            {
                ++differing;
                EXPECT_TRUE(box.Contains(x, y)) << x << ", " << y;
            }
    EXPECT_GT(differing, 0);
}

// An operation the formula cannot take stops in the paint: the queue is dropped, the box stays.
TEST_F(EditModeTest, NothingThrowsOutOfAPaint)
{
    ASSERT_TRUE(MakeFigure());
    const auto editor = ConstrainDistance();
    ASSERT_NE(editor, nullptr);
    Paint();
    Type("12");
    editor->throwOnApply = true;
    EXPECT_NO_THROW(Paint());
    EXPECT_TRUE(editor->GetPendingOperations().empty());
    EXPECT_EQ(Editor(), editor);
    editor->throwOnApply = false;
    Type("3");
    Paint();
    EXPECT_EQ(Content(editor), L"3");
}

// A Return that comes while the error box is up is passed on; a commit that throws leaves
// Return working.
TEST_F(EditModeTest, AReturnDuringFinishIsPassedOnAndAThrowingCommitReleasesReturn)
{
    ASSERT_TRUE(MakeFigure());
    auto editor = ConstrainDistance();
    ASSERT_NE(editor, nullptr);
    Paint();
    Type("2*");
    Paint();
    bool inner = true;
    notifier.whileShown = [&] {
        inner = Return();
        notifier.whileShown = nullptr;
    };
    notifier.answers = {wxOK};
    Return();
    EXPECT_FALSE(inner) << "the Return inside the box went on unhandled";
    EXPECT_EQ(editor->commits, 1);
    EXPECT_EQ(Editor(), editor);

    editor->throwOnCommit = true;
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = WXK_RETURN;
    EXPECT_THROW(editor->OnChar(key), std::runtime_error);
    EXPECT_FALSE(ktDrawView::EditMode::IsFinishing());
    notifier.answers = {wxCANCEL};
    const int made = ValueEditor::commitsMade;
    EXPECT_TRUE(Return());
    EXPECT_EQ(ValueEditor::commitsMade, made + 1);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
}

// The item goes while its editor is open: no box, nothing applied, nothing thrown, and the
// next Return ends the editing.
TEST_F(EditModeTest, AnItemDeletedUnderTheEditorDrawsNoBox)
{
    ASSERT_TRUE(MakeFigure());
    const auto editor = ConstrainDistance();
    ASSERT_NE(editor, nullptr);
    Paint();
    const wxRect box = editor->GetBoxRect();
    Type("4");
    document->RemoveItem(Constraint());
    ASSERT_EQ(Constraint(), nullptr);
    wxImage picture;
    EXPECT_NO_THROW(picture = Paint());
    // The box's black border is not drawn.
    for (int x = box.x; x < box.GetRight(); ++x)
        EXPECT_EQ(picture.GetRed(x, box.y), 255) << x;
    EXPECT_EQ(Editor(), editor);
    Return();
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_TRUE(notifier.messages.empty());
}

// A box that would reach outside the canvas brings its anchor to the middle; leaving puts the
// drawing back exactly.
TEST_F(EditModeTest, ABoxOutsideTheCanvasMovesTheDrawingUntilTheEditingEnds)
{
    ASSERT_TRUE(MakeFigure());
    ASSERT_NE(ConstrainDistance(), nullptr);
    Return();
    const s_point origin = view->GetZoom()->GetOriginInView();
    struct Case
    {
        const char* name;
        wxRect target;
        bool moves;
    };
    const Case cases[] = {
        {"inside", wxRect(180, 140, 30, 14), false},
        {"past the right edge", wxRect(392, 140, 30, 14), true},
        {"past the top", wxRect(180, -6, 30, 14), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto request = MakeEditRequest<ktEditRequestSymbolic>(Constraint(), c.target);
        ASSERT_TRUE(view->BeginInPlaceEdit({request, nullptr, false}));
        const auto editor = Editor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->HasPannedView(), c.moves);
        // The centre pixel of the target, ((2x + w - 1) / 2, (2y + h - 1) / 2).
        const wxPoint centre((2 * c.target.x + c.target.width - 1) / 2, (2 * c.target.y + c.target.height - 1) / 2);
        const wxPoint shown = view->GetZoom()->WorldToScreenPixel(editor->GetAnchor());
        if (c.moves)
        {
            EXPECT_NEAR(shown.x, 200, 1);
            EXPECT_NEAR(shown.y, 150, 1);
        }
        else
            EXPECT_EQ(shown, centre);
        Key(wxEVT_KEY_DOWN, WXK_ESCAPE);
        EXPECT_EQ(view->GetZoom()->GetOriginInView().x.value, origin.x.value);
        EXPECT_EQ(view->GetZoom()->GetOriginInView().y.value, origin.y.value);
    }
}

// A click inside places the caret, Shift+click and a drag select to the pointer, a right
// click pops the editing menu.
TEST_F(EditModeTest, TheMousePlacesTheCaretSelectsAndOpensTheMenu)
{
    ASSERT_TRUE(MakeFigure());
    const auto editor = ConstrainDistance();
    ASSERT_NE(editor, nullptr);
    Paint();
    Type("12");
    Paint();
    const wxRect label = editor->GetLabel()->GetRect();
    const wxPoint start(label.x, label.y + label.height / 2);
    const wxPoint end(label.GetRight(), label.y + label.height / 2);

    // A click before the first digit puts the caret there.
    Mouse(wxEVT_LEFT_DOWN, start, true);
    ASSERT_FALSE(editor->GetPendingOperations().empty());
    EXPECT_EQ(editor->GetPendingOperations().back().kind, Op::PlaceCaret);
    EXPECT_EQ(editor->GetPendingOperations().back().a, start.x);
    Mouse(wxEVT_LEFT_UP, start);
    Type("3");
    Paint();
    EXPECT_EQ(Content(editor), L"312");

    // Shift+click to the end selects what lies between; typing replaces it.
    Mouse(wxEVT_LEFT_DOWN, end, true, false, false, true);
    EXPECT_EQ(editor->GetPendingOperations().back().kind, Op::SelectTo);
    Mouse(wxEVT_LEFT_UP, end);
    Type("4");
    Paint();
    EXPECT_EQ(Content(editor), L"34");

    // A drag from the start selects too.
    const wxRect after = editor->GetLabel()->GetRect();
    Mouse(wxEVT_LEFT_DOWN, wxPoint(after.GetRight(), after.y + after.height / 2), true);
    Mouse(wxEVT_MOTION, wxPoint(after.x, after.y + after.height / 2), true);
    EXPECT_EQ(editor->GetPendingOperations().back().kind, Op::SelectTo);
    Mouse(wxEVT_LEFT_UP, wxPoint(after.x, after.y + after.height / 2));
    Type("6");
    Paint();
    EXPECT_EQ(Content(editor), L"6");

    // The right button pops our layout's menu at the pointer.
    const std::string layout = "<?xml version=\"1.0\"?>\n<resource xmlns=\"http://www.wxwidgets.org/wxxrc\" "
                               "version=\"2.5.3.0\"><object class=\"wxMenu\" name=\"CONTEXT_MENU_EDIT_MODE\">"
                               "<object class=\"wxMenuItem\" name=\"OPERATION_SQRT\"><label>Root</label></object>"
                               "<object class=\"wxMenuItem\" name=\"OPERATION_DIVIDE\"><label>Fraction</label></object>"
                               "</object></resource>";
    wxMemoryInputStream stream(layout.data(), layout.size());
    wxXmlResourceEx::Get()->InitAllHandlers();
    ASSERT_TRUE(wxXmlResourceEx::Get()->LoadDocument(new wxXmlDocument(stream), "edit-menu"));
    int popped = 0;
    int items = 0;
    wxPoint poppedAt;
    ktDrawView::EditMode::SetMenuPopper([&](wxWindow* window, wxMenu& menu, const wxPoint& at) {
        ++popped;
        items = static_cast<int>(menu.GetMenuItemCount());
        poppedAt = at;
        EXPECT_EQ(window, view->GetCanvas());
    });
    Mouse(wxEVT_RIGHT_DOWN, wxPoint(20, 30), false, true);
    ktDrawView::EditMode::SetMenuPopper(nullptr);
    wxXmlResourceEx::Get()->Unload("edit-menu");
    EXPECT_EQ(popped, 1);
    EXPECT_EQ(items, 2);
    EXPECT_EQ(poppedAt, wxPoint(20, 30));
    EXPECT_EQ(Editor(), editor);
}

// The user's road in a shown window, photographed with the box open.
TEST_F(EditModeTest, TheBoxOpensOverTheNewConstraintInTheWindow)
{
    frame->SetSize(wxSize(640, 480));
    frame->Show();
    ASSERT_TRUE(MakeFigure(wxSize(500, 360)));
    ktCanvas* canvas = view->GetCanvas();
    canvas->Refresh();
    canvas->Update();
    wxTheApp->Yield(true);
    // The shown frame sized the canvas anew: the figure goes back to its middle.
    view->CentreWorldOrigin();
    Record();
    const auto editor = ConstrainDistance();
    ASSERT_NE(editor, nullptr);
    Type("7");
    canvas->Refresh();
    canvas->Update();
    wxTheApp->Yield(true);
    EXPECT_EQ(Content(editor), L"7");

    const wxSize client = canvas->GetClientSize();
    wxBitmap shot(client.x, client.y, 24);
    {
        wxMemoryDC memory(shot);
        wxClientDC window(canvas);
        ASSERT_TRUE(memory.Blit(0, 0, client.x, client.y, &window, 0, 0));
    }
    // The box: a black border around white.
    const wxImage pixels = shot.ConvertToImage();
    const wxRect box = editor->GetBoxRect();
    ASSERT_TRUE(wxRect(wxPoint(0, 0), client).Contains(box));
    const int middle = box.y + box.height / 2;
    EXPECT_LT(pixels.GetRed(box.x, middle), 80);
    EXPECT_EQ(pixels.GetRed(box.x + 1, box.y + 1), 255);
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        EXPECT_TRUE(shot.SaveFile(wxFileName(folder, "formula-editor.png").GetFullPath(), wxBITMAP_TYPE_PNG));
    }
    Return();
    EXPECT_DOUBLE_EQ(ConstraintValue(), 7.0);
    frame->Hide();
}
} // namespace file_ktEditModeTest
