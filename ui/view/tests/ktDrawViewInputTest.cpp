// What the user's keys, mouse, idle time and undo do in the drawing view: every event reaches
// the current mode first; Esc returns to selection; a right-button drag pans or moves the
// geometry through one drag mode; the characters a mode leaves hide or delete the selection;
// a constraint conflict is shown once at idle time; the undo offer; the mode's cursor.

#include "ViewDocumentFixture.h"

#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/DisplayDoubles.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnAngleQuadrant.h"
#include "ui/testing/view/RecordingConflictDialogRunner.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/view/CursorTable.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <cstdlib>
#include <set>

namespace file_ktDrawViewInputTest
{
using view_document_testing::ViewDocumentTest;

// The keys the system reports held, for the view's geometry-move preference.
std::set<int> heldKeys;

bool HeldKeys(wxKeyCode key)
{
    return heldKeys.count(key) != 0;
}

// A mode that writes every event the view hands it into the log and answers as it is told.
class InputMode : public ktDrawView::Mode
{
public:
    InputMode(int kind, std::vector<std::string>& log) : kind_(kind), log_(log) {}

    int GetKind() override { return kind_; }
    void OnKeyDown(wxKeyEvent& event) override
    {
        Note("key down", event);
        event.Skip();
    }
    void OnKeyUp(wxKeyEvent& event) override
    {
        Note("key up", event);
        event.Skip();
    }
    void OnChar(wxKeyEvent& event) override
    {
        Note("char", event);
        lastCharType = event.GetEventType();
        // As the selection mode does with keys it does not type into an editor.
        if (!takesChars)
            event.Skip();
    }
    void OnMouseEvent(wxMouseEvent& event) override
    {
        if (event.LeftDown())
            log_.push_back("left down");
        else if (event.RightDown())
            log_.push_back("right down");
        else if (event.RightUp())
            log_.push_back("right up");
        else if (event.Dragging())
            log_.push_back("drag");
        if (skipsMouse)
            event.Skip();
    }
    void OnIdle(wxIdleEvent&) override { log_.push_back("idle"); }
    void OnUndo(wxCommandEvent& event) override
    {
        log_.push_back("undo offer");
        if (!takesUndo)
            event.Skip();
    }
    bool OnDelete(wxCommandEvent&) override
    {
        log_.push_back("delete offer");
        return takesDelete;
    }
    void CancelConstruction() override { log_.push_back("cancel"); }
    void OnDocumentChanged() override { log_.push_back("reset"); }
    const wxCursor* GetCursor() override { return cursor.IsOk() ? &cursor : wxSTANDARD_CURSOR; }

    bool takesChars = false;
    bool takesUndo = false;
    bool takesDelete = false;
    bool skipsMouse = false;
    wxEventType lastCharType = wxEVT_NULL;
    wxCursor cursor;

private:
    void Note(const char* what, const wxKeyEvent& event)
    {
        std::string text = std::string(what) + " " + std::to_string(event.GetKeyCode());
        if (event.ControlDown())
            text += " ctrl";
        if (event.ShiftDown())
            text += " shift";
        if (event.AltDown())
            text += " alt";
        log_.push_back(text);
    }

    int kind_;
    std::vector<std::string>& log_;
};

class InputTest : public ViewDocumentTest
{
protected:
    InputTest()
    {
        heldKeys.clear();
        ktDrawView::SetKeyStateReader(&HeldKeys);
        savedDefault_ = GeometryMoveDefault;
    }
    ~InputTest() override
    {
        ktDrawView::SetKeyStateReader(nullptr);
        heldKeys.clear();
        GeometryMoveDefault = savedDefault_;
    }

    // The mode alone on the stack, as a tool command leaves it (without the rule that choosing
    // the current tool again returns to selection).
    std::shared_ptr<InputMode> Install(int kind)
    {
        auto mode = std::make_shared<InputMode>(kind, log);
        view->PopAllModes();
        view->PushMode(mode);
        log.clear();
        return mode;
    }

    bool Send(wxEvent& event)
    {
        event.SetEventObject(view->GetCanvas());
        return view->GetCanvas()->GetEventHandler()->ProcessEvent(event);
    }

    bool Key(wxEventType type, int code, bool control = false, bool shift = false, bool alt = false)
    {
        wxKeyEvent event(type);
        event.m_keyCode = code;
        event.SetControlDown(control);
        event.SetShiftDown(shift);
        event.SetAltDown(alt);
        return Send(event);
    }

    // A mouse event at the pixel with the buttons held as given; the toolkit reports a
    // button held in its own press event and not in its release.
    bool Mouse(wxEventType type, wxPoint at, bool left = false, bool right = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(left);
        event.SetRightDown(right);
        return Send(event);
    }

    // A right-button drag from the pixel by the steps, one motion each; whether the release
    // came back handled.
    bool RightDrag(wxPoint from, const std::vector<wxPoint>& steps)
    {
        Mouse(wxEVT_RIGHT_DOWN, from, false, true);
        wxPoint at = from;
        for (const wxPoint& step : steps)
        {
            at += step;
            Mouse(wxEVT_MOTION, at, false, true);
        }
        return Mouse(wxEVT_RIGHT_UP, at);
    }

    bool Menu(const char* command)
    {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(command));
        return manager.ProcessEvent(event);
    }

    std::shared_ptr<ktItem> AddPoint(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }

    wxPoint Pixel(const s_point& world) const { return view->GetZoom()->WorldToScreenPixel(world); }

    bool Holds(const std::shared_ptr<ktItem>& item) const
    {
        return document->GetItemSet()->GetSharedHandle(item.get()) != nullptr;
    }

    static bool IsHidden(const std::shared_ptr<ktItem>& item)
    {
        return !item->GetDisplayProperties().GetVisible(item->GetDisplayKind());
    }

    std::string LastStepName() const
    {
        wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName().ToStdString() : std::string();
    }

    // A rigid 3-4-5 triangle: the corners (0,0), (4,0), (0,3), the two legs from the first
    // and the three distances; its two legs, for an angle that is one condition too many.
    void RigidTriangle(std::shared_ptr<ktItem>& ab, std::shared_ptr<ktItem>& ac)
    {
        const auto a = AddPoint(0, 0);
        const auto b = AddPoint(4, 0);
        const auto c = AddPoint(0, 3);
        ab = document->AddLineSegment(a, b).lock();
        ac = document->AddLineSegment(a, c).lock();
        ASSERT_TRUE(a && b && c && ab && ac);
        document->AddDistanceConstraint(a, b, Length(4));
        document->AddDistanceConstraint(a, c, Length(3));
        document->AddDistanceConstraint(b, c, Length(5));
    }

    // The angle between the two legs, which over-determines the triangle.
    std::shared_ptr<ktItem> OneAngleTooMany(const std::shared_ptr<ktItem>& ab, const std::shared_ptr<ktItem>& ac)
    {
        vnAngleQuadrant quadrant;
        quadrant.firstForward = true;
        quadrant.secondForward = true;
        return document->AddAngleConstraint(quadrant, ab, ac, Length(1.0)).lock();
    }

    static ktValue Length(double value) { return ktValue(SymExpression(algebra_building::Real(value)), 0); }

    std::vector<std::string>& log = frame->log;
    RecordingConflictDialogRunner conflicts;

private:
    bool savedDefault_ = true;
};

TEST_F(InputTest, EscCancelsTheConstructionAndReturnsToSelection)
{
    ASSERT_NE(NewView(), nullptr);
    Install(9);
    EXPECT_TRUE(Key(wxEVT_KEY_DOWN, WXK_ESCAPE));
    EXPECT_EQ(log.front(), "cancel");
    EXPECT_EQ(view->GetModeKind(), 0);

    // From the selection mode itself Esc builds a fresh one.
    const std::shared_ptr<ktDrawView::Mode> before = view->GetMode();
    const int made = modes.selectModesMade;
    EXPECT_TRUE(Key(wxEVT_KEY_DOWN, WXK_ESCAPE));
    EXPECT_GT(modes.selectModesMade, made);
    EXPECT_NE(view->GetMode(), before);
    EXPECT_EQ(view->GetModeKind(), 0);
}

TEST_F(InputTest, KeysReachTheModeWithTheirModifiersRemembered)
{
    ASSERT_NE(NewView(), nullptr);
    struct Case
    {
        const char* name;
        int code;
        bool control, shift, alt;
        std::string expected;
    };
    const Case cases[] = {
        {"plus alone", '+', false, false, false, "key down 43"},
        {"a letter with shift", 'A', false, true, false, "key down 65 shift"},
        {"a function key with ctrl", WXK_F5, true, false, false, "key down 344 ctrl"},
        {"a code no keyboard sends", 40000, false, false, true, "key down 40000 alt"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Install(9);
        // The mode leaves the key, so the toolkit gets it.
        EXPECT_FALSE(Key(wxEVT_KEY_DOWN, c.code, c.control, c.shift, c.alt));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log.front(), c.expected);
        EXPECT_EQ(view->IsControlDown(), c.control);
        EXPECT_EQ(view->IsShiftDown(), c.shift);
        EXPECT_EQ(view->IsAltDown(), c.alt);
        EXPECT_EQ(view->GetModeKind(), 9);
    }
    // The release of the key is the mode's too, and leaves the modifiers as it reports them.
    Install(9);
    Key(wxEVT_KEY_DOWN, 'S', true, true);
    Key(wxEVT_KEY_UP, WXK_SHIFT, true, false);
    EXPECT_EQ(log.back(), "key up 306 ctrl");
    EXPECT_TRUE(view->IsControlDown());
    EXPECT_FALSE(view->IsShiftDown());
}

TEST_F(InputTest, EveryModeSwitchClearsTheModifiersWhileTheKeyIsStillHeld)
{
    ASSERT_NE(NewView(), nullptr);
    Install(9);
    // Ctrl and Shift held, then Esc pressed with them.
    Key(wxEVT_KEY_DOWN, WXK_CONTROL, true, true);
    ASSERT_TRUE(view->IsControlDown() && view->IsShiftDown());
    Key(wxEVT_KEY_DOWN, WXK_ESCAPE, true, true);
    EXPECT_FALSE(view->IsControlDown());
    EXPECT_FALSE(view->IsShiftDown());

    // A right-drag's mode switch clears them as well.
    Key(wxEVT_KEY_DOWN, WXK_ALT, false, false, true);
    ASSERT_TRUE(view->IsAltDown());
    Mouse(wxEVT_MOTION, wxPoint(50, 50), false, true);
    EXPECT_FALSE(view->IsAltDown());
}

TEST_F(InputTest, ARightDragPushesOneDragModeWhoseKindFollowsTheKeysAndTheDefault)
{
    ASSERT_NE(NewView(), nullptr);
    struct Case
    {
        const char* name;
        bool alt, control, moveByDefault;
        int kind;
    };
    const Case cases[] = {
        {"no key, moving by default", false, false, true, 3},
        {"no key, started with zoom", false, false, false, 30},
        {"alt over the zoom switch", true, false, false, 3},
        {"ctrl over the default", false, true, true, 30},
        {"alt before ctrl", true, true, false, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        heldKeys.clear();
        if (c.alt)
            heldKeys.insert(WXK_ALT);
        if (c.control)
            heldKeys.insert(WXK_CONTROL);
        GeometryMoveDefault = c.moveByDefault;
        EXPECT_EQ(view->PrefersGeometryMove(), c.kind == 3);
        const auto tool = Install(9);

        Mouse(wxEVT_RIGHT_DOWN, wxPoint(100, 100), false, true);
        for (int step = 1; step <= 6; ++step)
        {
            Mouse(wxEVT_MOTION, wxPoint(100 + 4 * step, 100), false, true);
            EXPECT_EQ(view->GetModeKind(), c.kind);
        }
        const auto drag = modes.lastDragGridMode.lock();
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(drag->GetButton(), 0);
        // The motion that pushed it was its first.
        EXPECT_EQ(drag->motions, 6);
        // The release pops it; what it moved keeps the release from the toolkit.
        EXPECT_TRUE(Mouse(wxEVT_RIGHT_UP, wxPoint(124, 100)));
        EXPECT_EQ(view->GetMode(), tool);
        EXPECT_TRUE(view->HasRightDragged());
        const auto made = std::count(log.begin(), log.end(), "drag grid " + std::to_string(c.kind) + " button 0");
        EXPECT_EQ(made, 1);
        // The mode below had the press and the release, none of the motions.
        EXPECT_EQ(std::count(log.begin(), log.end(), "right down"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "right up"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "drag"), 0);
    }
}

TEST_F(InputTest, AReleaseAfterADragThatMovedNothingGoesOnToTheToolkit)
{
    ASSERT_NE(NewView(), nullptr);
    const auto tool = Install(9);
    // Two motions at the same place: the drag mode is pushed but moves nothing.
    EXPECT_FALSE(RightDrag(wxPoint(80, 80), {wxPoint(0, 0), wxPoint(0, 0)}));
    EXPECT_EQ(view->GetMode(), tool);
    EXPECT_TRUE(view->HasRightDragged());
    // A plain right click is no drag, and its release goes on.
    EXPECT_FALSE(RightDrag(wxPoint(80, 80), {}));
    EXPECT_FALSE(view->HasRightDragged());
    // A mode that leaves the release skipped lets the toolkit have it even after a move.
    tool->skipsMouse = true;
    EXPECT_FALSE(RightDrag(wxPoint(80, 80), {wxPoint(10, 0), wxPoint(10, 0)}));
}

TEST_F(InputTest, ARightDragPansTheViewByThePointersWay)
{
    ASSERT_NE(NewView(), nullptr);
    heldKeys.insert(WXK_CONTROL);
    Install(0);
    const s_point world(2.0, 1.0);
    const wxPoint before = Pixel(world);
    // The first motion starts the drag; the drawing follows the pointer from there.
    RightDrag(wxPoint(100, 100), {wxPoint(10, 0), wxPoint(20, 0), wxPoint(20, 10)});
    const wxPoint after = Pixel(world);
    EXPECT_NEAR(after.x - before.x, 40, 1);
    EXPECT_NEAR(after.y - before.y, 10, 1);
}

TEST_F(InputTest, ALeftOrRightPressIsTheDocumentsLastClickPosition)
{
    ASSERT_NE(NewView(), nullptr);
    Install(0);
    // A pixel is a small fraction of a world unit at the view's first zoom.
    const double pixel = 1.0 / (Pixel(s_point(1.0, 0.0)).x - Pixel(s_point(0.0, 0.0)).x);
    ASSERT_GT(pixel, 0.0);
    ASSERT_LT(pixel, 0.1);
    struct Case
    {
        const char* name;
        wxEventType type;
        bool left, right;
        s_point world;
        bool stored;
    };
    const Case cases[] = {
        {"left press", wxEVT_LEFT_DOWN, true, false, s_point(2.0, -1.0), true},
        {"right press", wxEVT_RIGHT_DOWN, false, true, s_point(-3.0, 2.5), true},
        {"middle press", wxEVT_MIDDLE_DOWN, false, false, s_point(1.0, 1.0), false},
        {"motion with the left button", wxEVT_MOTION, true, false, s_point(-1.0, -1.0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        document->SetLastClickPosition(s_point(100.0, 100.0));
        Mouse(c.type, Pixel(c.world), c.left, c.right);
        const s_point stored = document->GetReferencePoint();
        if (!c.stored)
        {
            EXPECT_EQ(stored.x.value, 100.0);
            continue;
        }
        EXPECT_NEAR(stored.x.value, c.world.x.value, pixel);
        EXPECT_NEAR(stored.y.value, c.world.y.value, pixel);
        Mouse(c.right ? wxEVT_RIGHT_UP : wxEVT_LEFT_UP, Pixel(c.world));
    }
}

TEST_F(InputTest, ThePointerCrossingTheCanvasBorderIsNotedAndPassedOn)
{
    ASSERT_NE(NewView(), nullptr);
    Install(4);
    // Both go on to the toolkit (the wheel and enter handlers of the view see them too).
    EXPECT_FALSE(Mouse(wxEVT_ENTER_WINDOW, wxPoint(10, 10)));
    EXPECT_TRUE(view->IsMouseInside());
    EXPECT_FALSE(Mouse(wxEVT_LEAVE_WINDOW, wxPoint(-1, 10)));
    EXPECT_FALSE(view->IsMouseInside());
    // A plain press goes to the mode and on.
    EXPECT_FALSE(Mouse(wxEVT_LEFT_DOWN, wxPoint(10, 10), true));
    EXPECT_EQ(log.back(), "left down");
}

// The toolkit sends no crossing that a grab caused (a menu's, a capture's): the first motion
// inside the canvas tells that the pointer is there; a motion outside, under a capture, does not.
TEST_F(InputTest, AMotionInsideTheCanvasWithoutItsCrossingNotesThePointerInside)
{
    ASSERT_NE(NewView(), nullptr);
    Install(4);
    ASSERT_FALSE(view->IsMouseInside());
    Mouse(wxEVT_MOTION, wxPoint(-5, 10));
    EXPECT_FALSE(view->IsMouseInside());
    Mouse(wxEVT_MOTION, wxPoint(10, 10));
    EXPECT_TRUE(view->IsMouseInside());
    Mouse(wxEVT_LEAVE_WINDOW, wxPoint(-1, 10));
    EXPECT_FALSE(view->IsMouseInside());
}

TEST_F(InputTest, TheCursorCommandsReachTheModesCharacterHandlerAsArrowKeys)
{
    ASSERT_NE(NewView(), nullptr);
    struct Case
    {
        const char* command;
        std::string expected;
    };
    const Case cases[] = {
        {"CURSOR_DOWN", "char 317"},        {"CURSOR_DOWN_SHIFT", "char 317 shift"},
        {"CURSOR_LEFT", "char 314"},        {"CURSOR_LEFT_SHIFT", "char 314 shift"},
        {"CURSOR_RIGHT", "char 316"},       {"CURSOR_RIGHT_SHIFT", "char 316 shift"},
        {"CURSOR_UP", "char 315"},          {"CURSOR_UP_SHIFT", "char 315 shift"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        const auto mode = Install(16);
        mode->takesChars = true;
        // As the frame's menu hands it on.
        EXPECT_TRUE(Menu(c.command));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log.front(), c.expected);
        EXPECT_EQ(mode->lastCharType, wxEVT_KEY_DOWN);
    }
}

TEST_F(InputTest, CtrlBackspaceTheModeLeavesHidesTheSelectionAsOneStep)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(1, 1);
    const auto b = AddPoint(5, 2);
    ASSERT_TRUE(a && b);
    const auto mode = Install(0);

    // A mode that takes the character keeps it from the view.
    mode->takesChars = true;
    a->SetSelected(true);
    const std::size_t steps = History();
    Key(wxEVT_CHAR, WXK_BACK, true);
    EXPECT_FALSE(IsHidden(a));
    EXPECT_EQ(History(), steps);

    mode->takesChars = false;
    b->SetSelected(true);
    EXPECT_TRUE(Key(wxEVT_CHAR, WXK_BACK, true));
    EXPECT_TRUE(IsHidden(a));
    EXPECT_TRUE(IsHidden(b));
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Hide Selected Items");
    EXPECT_EQ(document->GetSelectionCount(), 0u);

    // Nothing selected: nothing hidden, no step.
    Key(wxEVT_CHAR, WXK_BACK, true);
    EXPECT_EQ(History(), steps + 1);
}

TEST_F(InputTest, BackspaceAndDeleteRemoveTheSelectionUnlessTheModeTakesTheDelete)
{
    for (const int key : {int(WXK_BACK), int(WXK_DELETE)})
    {
        SCOPED_TRACE(key);
        ASSERT_NE(NewView(), nullptr);
        const auto a = AddPoint(-3, 0);
        const auto b = AddPoint(3, 0);
        const auto c = AddPoint(0, 4);
        ASSERT_TRUE(a && b && c);
        const auto mode = Install(0);
        c->SetSelected(true);

        // The mode's delete offer comes first; taken, nothing goes.
        mode->takesDelete = true;
        const std::size_t items = document->GetItemSet()->GetCount();
        Key(wxEVT_CHAR, key);
        EXPECT_EQ(document->GetItemSet()->GetCount(), items);
        EXPECT_EQ(log, (std::vector<std::string>{"char " + std::to_string(key), "delete offer"}));

        mode->takesDelete = false;
        log.clear();
        const std::size_t steps = History();
        EXPECT_TRUE(Key(wxEVT_CHAR, key));
        EXPECT_EQ(log, (std::vector<std::string>{"char " + std::to_string(key), "delete offer", "reset"}));
        // The point and its label went, the others stayed, in one step.
        EXPECT_EQ(document->GetItemSet()->GetCount(), items - 2);
        EXPECT_TRUE(Holds(a));
        EXPECT_TRUE(Holds(b));
        EXPECT_FALSE(Holds(c));
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), "Remove Items");
    }
}

TEST_F(InputTest, DeletingAnEndPointTakesTheSegmentAndTheOtherUnusedEndAlong)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(-3, 0);
    const auto b = AddPoint(3, 0);
    const auto keep = AddPoint(0, 4);
    ASSERT_TRUE(a && b && keep);
    const auto ab = document->AddLineSegment(a, b).lock();
    ASSERT_TRUE(ab);
    Install(0);
    a->SetSelected(true);
    Key(wxEVT_CHAR, WXK_DELETE);
    EXPECT_FALSE(Holds(a));
    EXPECT_FALSE(Holds(ab));
    EXPECT_TRUE(Holds(keep));
    EXPECT_FALSE(Holds(b));
}

TEST_F(InputTest, UndoIsOfferedToTheModeFirstAndTheSelectionIsClearedEitherWay)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(1, 1);
    ASSERT_TRUE(a);
    ASSERT_TRUE(document->GetCommandProcessor()->CanUndo());
    const auto mode = Install(4);

    // A drawing mode with a pending point swallows the undo: the document's step stays.
    mode->takesUndo = true;
    a->SetSelected(true);
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    manager.ProcessEvent(undo);
    EXPECT_EQ(log, (std::vector<std::string>{"undo offer", "reset"}));
    EXPECT_TRUE(document->GetCommandProcessor()->CanUndo());
    EXPECT_EQ(LastStepName(), "Add Point");
    EXPECT_EQ(document->GetSelectionCount(), 0u);

    // Left to the document, the undo runs; the tool panel's button does the same.
    mode->takesUndo = false;
    log.clear();
    wxCommandEvent button(wxEVT_BUTTON, wxID_UNDO);
    view->ProcessEvent(button);
    EXPECT_EQ(log, (std::vector<std::string>{"undo offer", "reset"}));
    manager.ProcessEvent(undo);
    EXPECT_FALSE(document->GetCommandProcessor()->CanUndo());
}

TEST_F(InputTest, AConflictIsTakenAndShownOnceAtIdleTimeBeforeTheModesIdle)
{
    ASSERT_NE(NewView(), nullptr);
    std::shared_ptr<ktItem> ab, ac;
    RigidTriangle(ab, ac);
    ASSERT_EQ(document->GetConflictReport(), nullptr);
    Install(0);
    const int idles = outputs.idleUpdates;

    // The rigid triangle's angle is one condition too many.
    ASSERT_TRUE(OneAngleTooMany(ab, ac));
    auto conflict = document->GetConflictReport();
    ASSERT_NE(conflict, nullptr);

    wxIdleEvent idle;
    Send(idle);
    EXPECT_EQ(conflicts.shown, 1);
    EXPECT_EQ(conflicts.lastConflict, conflict);
    EXPECT_EQ(conflicts.lastDocument, document);
    EXPECT_EQ(conflicts.lastParent, frame);
    EXPECT_EQ(document->GetConflictReport(), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"idle"});
    EXPECT_EQ(outputs.idleUpdates, idles + 1);

    // Shown once: the next idle time finds nothing.
    wxIdleEvent again;
    Send(again);
    EXPECT_EQ(conflicts.shown, 1);

    // The dialog keeps the user's constraint: its step is recorded when the report goes.
    const std::size_t steps = History();
    conflict.reset();
    conflicts.lastConflict.reset();
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Angle Constraint");
}

// Without the dialog that lets the user choose what to give up, the conflicting edit is taken
// back whole and the user is told, never the program stopped: the rigid 3-4-5 triangle keeps
// its three distances and gains no angle, and no step is recorded.
TEST_F(InputTest, WithoutTheConflictDialogTheConflictingEditIsTakenBackAndTheUserTold)
{
    ASSERT_NE(NewView(), nullptr);
    RegisterConflictDialogRunner(nullptr);
    RecordingNotifier notices;
    // Taking back restores the last step's state: the document's own format keeps it whole.
    InstallXMLDOMReader();
    ktDocIO io;
    ktDocSnapshotIO* stand_in = GetSnapshotIO();
    RegisterSnapshotIO(&io);
    auto building = std::make_unique<ktDocEditGuard>(document, "Triangle");
    std::shared_ptr<ktItem> ab, ac;
    RigidTriangle(ab, ac);
    building->unchanged = 0;
    building.reset();
    ASSERT_EQ(document->GetConflictReport(), nullptr);
    const std::size_t items = document->GetItemSet()->GetItems().size();
    const std::size_t steps = History();

    ASSERT_TRUE(OneAngleTooMany(ab, ac));
    ASSERT_NE(document->GetConflictReport(), nullptr);
    wxIdleEvent idle;
    Send(idle);

    EXPECT_EQ(document->GetConflictReport(), nullptr);
    EXPECT_EQ(document->GetItemSet()->GetItems().size(), items);
    EXPECT_EQ(History(), steps);
    ASSERT_EQ(notices.messages.size(), 1u);
    EXPECT_EQ(notices.messages[0].caption, "Constraint Conflict");
    EXPECT_NE(notices.messages[0].message.Find("taken back"), wxNOT_FOUND);
    RegisterConflictDialogRunner(&conflicts);
    RegisterSnapshotIO(stand_in);
}

TEST_F(InputTest, EachModeShowsItsCursorFromTheTable)
{
    ASSERT_NE(NewView(), nullptr);
    // The program's own pictures, from the repository's resource folder.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    SetUseResourceArchive(false);
    SetProgramDir(PLIMSY_TEST_DATA "/../../../");
    CursorTable::Destroy();
    ASSERT_TRUE(CursorTable::Get().Has(CursorTable::Text));
    auto text = std::make_shared<InputMode>(23, log);
    text->cursor = CursorTable::Get().GetCursor(CursorTable::Text);
    view->SetMode(text);
    EXPECT_TRUE(view->GetCanvas()->GetCursor().IsSameAs(text->cursor));
    // Back in the selection mode the canvas shows the mode's cursor again.
    Key(wxEVT_KEY_DOWN, WXK_ESCAPE);
    EXPECT_FALSE(view->GetCanvas()->GetCursor().IsSameAs(text->cursor));
    CursorTable::Destroy();
    SetUseResourceArchive(true);
    ResetProgramDir();
}

// What the user sees: the figure of the paint test shown in the window, dragged with the
// right button 50 pixels to the right while the view pans.
TEST_F(InputTest, AFigureDraggedWithTheRightButtonIsDrawnFiftyPixelsFurtherRight)
{
    frame->SetSize(wxSize(700, 520));
    frame->Show();
    document = dynamic_cast<view_document_testing::FigureDoc*>(manager.CreateDocument("", wxDOC_NEW));
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<ktDrawView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    document->AddAxes();
    const auto a = AddPoint(-4, -2);
    const auto b = AddPoint(0, 3);
    const auto c = AddPoint(4, -1);
    ASSERT_TRUE(a && b && c);
    ASSERT_TRUE(document->AddLineSegment(a, b).lock());
    ASSERT_TRUE(document->AddLineSegment(b, c).lock());
    ASSERT_TRUE(document->AddLineInfinite(s_line(s_vector(-6.0, 4.0), s_point(6.0, 1.0)), {}).lock());
    view->SetAxesVisible(true);
    document->HideAxes(false);
    view->GetMajorGridRecord().SetVisible(true);
    view->GetMinorGridRecord().SetVisible(true);

    ktCanvas* canvas = view->GetCanvas();
    const auto shoot = [&] {
        canvas->Refresh();
        canvas->Update();
        wxTheApp->Yield(true);
        const wxSize client = canvas->GetClientSize();
        wxBitmap shot(client.x, client.y, 24);
        {
            wxMemoryDC memory(shot);
            wxClientDC window(canvas);
            EXPECT_TRUE(memory.Blit(0, 0, client.x, client.y, &window, 0, 0));
        }
        return shot;
    };
    const wxImage before = shoot().ConvertToImage();
    ASSERT_TRUE(view->GetZoom()->IsResolutionKnown());
    const wxPoint pointB = Pixel(s_point(0.0, 3.0));

    GeometryMoveDefault = false;
    const wxPoint from(200, 200);
    // The drag starts at its first motion, here where the button went down.
    EXPECT_TRUE(RightDrag(from, {wxPoint(0, 0), wxPoint(20, 0), wxPoint(30, 0)}));
    EXPECT_EQ(Pixel(s_point(0.0, 3.0)), pointB + wxPoint(50, 0));
    const wxBitmap after = shoot();
    const wxImage moved = after.ConvertToImage();

    // Every pixel of the new picture is the one 50 pixels to its left in the old, away from the
    // strip the pan uncovered and the page's edges.
    ASSERT_EQ(moved.GetSize(), before.GetSize());
    int compared = 0, differing = 0, inked = 0;
    for (int y = 10; y < moved.GetHeight() - 10; ++y)
        for (int x = 60; x < moved.GetWidth() - 10; ++x)
        {
            ++compared;
            const int r = before.GetRed(x - 50, y), g = before.GetGreen(x - 50, y), bl = before.GetBlue(x - 50, y);
            if (r + g + bl < 300)
                ++inked;
            if (std::abs(moved.GetRed(x, y) - r) + std::abs(moved.GetGreen(x, y) - g) +
                    std::abs(moved.GetBlue(x, y) - bl) > 60)
                ++differing;
        }
    EXPECT_GT(inked, 200);
    EXPECT_LT(differing, compared / 100);
    // The point B is inked at its new place.
    const wxPoint newB = pointB + wxPoint(50, 0);
    EXPECT_LT(moved.GetRed(newB.x, newB.y) + moved.GetGreen(newB.x, newB.y), 300);

    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        EXPECT_TRUE(after.SaveFile(wxFileName(folder, "view-right-drag.png").GetFullPath(), wxBITMAP_TYPE_PNG));
    }
    frame->Hide();
}
} // namespace file_ktDrawViewInputTest
