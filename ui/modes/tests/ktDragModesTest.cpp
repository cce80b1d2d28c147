// What the drag modes do for the user: a dragged selection moves at idle time over the whole
// way since the last move and leaves one "Drag" step; the move-geometry tool leaves one
// "Move Geometry" step per drag and the pan tool none; Ctrl switches between them; a drag
// begun outside the canvas waits for its button; another window taking the pointer ends a
// drag with what it moved.

#include "ModesFixture.h"

#include "ui/modes/ktDragModes.h"
#include "ui/modes/ktSelectMode.h"
#include "ui/toolkit/ProgramResources.h"

namespace file_ktDragModesTest
{
using modes_testing::ModesTest;

constexpr double kUnit = 48.0;

// A drag mode that counts its moves.
class CountingDragMode : public ktDrawView::DragMode
{
public:
    using DragMode::DragMode;
    bool DragBy(const wxPoint& from, const wxPoint& to) override
    {
        ++moves;
        return DragMode::DragBy(from, to);
    }
    int moves = 0;
};

class DragModesTest : public ModesTest
{
protected:
    void SetUp() override
    {
        frame->SetSize(wxSize(600, 500));
        frame->Show();
        ASSERT_NE(NewView(), nullptr);
        a = AddPoint(1, 1);
        ASSERT_TRUE(a);
        Record();
    }

    void TearDown() override { view->ReleaseMouse(true); }

    std::shared_ptr<CountingDragMode> StartDrag(wxPoint at)
    {
        document->ClearSelection();
        a->SetSelected(true);
        document->ItemsChanged();
        auto drag = std::make_shared<CountingDragMode>(view, at);
        view->PushMode(drag);
        return drag;
    }

    // The tool alone on the stack, as its command leaves it.
    std::shared_ptr<ktDrawView::DragGridMode> Tool(bool pan)
    {
        auto tool = std::dynamic_pointer_cast<ktDrawView::DragGridMode>(
            GetModeRegistry().CreateDragGridMode(*view, pan, 1));
        view->PopAllModes();
        view->PushMode(tool);
        return tool;
    }

    std::shared_ptr<ktItem> a;
};

TEST_F(DragModesTest, MotionsBetweenIdleStepsAreOneMoveOverTheWholeWay)
{
    const std::size_t steps = History();
    const wxPoint start = Pixel(1, 1);
    const auto drag = StartDrag(start);
    ASSERT_EQ(view->GetModeKind(), ktDrawView::DragMode::Kind);
    EXPECT_EQ(frame->modeStatus, "Dragging");
    for (int i = 1; i <= 4; ++i)
        Mouse(wxEVT_MOTION, start + wxPoint(6 * i, -12 * i), true);
    EXPECT_EQ(drag->moves, 0);
    Idle();
    EXPECT_EQ(drag->moves, 1);
    EXPECT_NEAR(Place(a).x.value, 1 + 24 / kUnit, 1e-9);
    EXPECT_NEAR(Place(a).y.value, 1 + 48 / kUnit, 1e-9);
    // An idle step with nothing new moves nothing.
    Idle();
    EXPECT_EQ(drag->moves, 1);

    // A hundred motions, one move.
    for (int i = 1; i <= 100; ++i)
        Mouse(wxEVT_MOTION, start + wxPoint(24 + i, -48), true);
    Idle();
    EXPECT_EQ(drag->moves, 2);
    EXPECT_NEAR(Place(a).x.value, 1 + 124 / kUnit, 1e-9);

    Mouse(wxEVT_LEFT_UP, start + wxPoint(124, -48));
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Drag");
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    ASSERT_EQ(Points().size(), 1u);
    EXPECT_NEAR(Place(Points().front()).x.value, 1, 1e-9);
    EXPECT_NEAR(Place(Points().front()).y.value, 1, 1e-9);
}

TEST_F(DragModesTest, ADragThatNeverMovedRecordsNothing)
{
    const std::size_t steps = History();
    const wxPoint start = Pixel(1, 1);
    const auto drag = StartDrag(start);
    Mouse(wxEVT_MOTION, start, true);
    Idle();
    Mouse(wxEVT_LEFT_UP, start);
    EXPECT_EQ(drag->moves, 0);
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(History(), steps);
    EXPECT_NEAR(Place(a).x.value, 1, 1e-12);
}

TEST_F(DragModesTest, TheWayBeforeTheReleaseOrALostPointerIsNotLost)
{
    struct Case
    {
        const char* name;
        bool captureLost;
    };
    const Case cases[] = {{"released before an idle step", false}, {"the pointer taken by another window", true}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        const std::size_t steps = History();
        const s_point before = Place(a);
        const wxPoint start = view->GetZoom()->WorldToScreenPixel(before);
        const auto drag = StartDrag(start);
        Mouse(wxEVT_MOTION, start + wxPoint(12, 0), true);
        Idle();
        Mouse(wxEVT_MOTION, start + wxPoint(48, 0), true);
        if (k.captureLost)
        {
            wxMouseCaptureLostEvent lost;
            EXPECT_TRUE(Send(lost));
        }
        else
        {
            Mouse(wxEVT_LEFT_UP, start + wxPoint(48, 0));
        }
        EXPECT_EQ(drag->moves, 2);
        EXPECT_EQ(view->GetModeKind(), 0);
        EXPECT_NEAR(Place(a).x.value, before.x.value + 1, 1e-9);
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), "Drag");
        // The bracket is closed: a later edit is a step of its own.
        ASSERT_TRUE(AddPoint(-3, -3));
        EXPECT_EQ(History(), steps + 2);
    }
}

TEST_F(DragModesTest, FarOffPositionsEndCleanly)
{
    const wxPoint start = Pixel(1, 1);
    const auto drag = StartDrag(start);
    Mouse(wxEVT_MOTION, wxPoint(1000000000, -1000000000), true);
    Idle();
    Mouse(wxEVT_LEFT_UP, wxPoint(1000000000, -1000000000));
    EXPECT_EQ(view->GetModeKind(), 0);
}

TEST_F(DragModesTest, MovingTheGeometryIsOneStepAndPanningNone)
{
    struct Case
    {
        const char* name;
        bool pan;
        int kind;
        const char* status;
        std::size_t steps;
        bool modified;
    };
    const Case cases[] = {
        {"move geometry", false, ktDrawView::DragGeometryKind, "Moving geometry", 1, true},
        {"pan", true, ktDrawView::PanViewKind, "Panning view", 0, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        document->Modify(false);
        const std::size_t steps = History();
        const auto tool = Tool(k.pan);
        EXPECT_EQ(view->GetModeKind(), k.kind);
        EXPECT_EQ(frame->modeStatus, k.status);
        const wxPoint origin = Pixel(0, 0);
        const wxPoint from(100, 100);
        Mouse(wxEVT_LEFT_DOWN, from, true);
        // The first motion marks the start; the seven after it move 10 pixels right, 5 down each.
        for (int i = 0; i < 8; ++i)
            Mouse(wxEVT_MOTION, from + wxPoint(10 * i, 5 * i), true);
        Mouse(wxEVT_LEFT_UP, from + wxPoint(70, 35));
        EXPECT_EQ(Pixel(0, 0), origin + wxPoint(70, 35));
        EXPECT_EQ(History(), steps + k.steps);
        if (k.steps)
        {
            EXPECT_EQ(LastStepName(), "Move Geometry");
        }
        EXPECT_EQ(document->IsModified(), k.modified);
        EXPECT_TRUE(tool->HasMoved());
        EXPECT_EQ(view->GetModeKind(), k.kind) << "the tool stays";
    }
}

TEST_F(DragModesTest, APressWithoutMotionInTheMoveToolRecordsNothing)
{
    const std::size_t steps = History();
    Tool(false);
    Mouse(wxEVT_LEFT_DOWN, wxPoint(50, 50), true);
    Mouse(wxEVT_LEFT_UP, wxPoint(50, 50));
    Mouse(wxEVT_LEFT_DOWN, wxPoint(50, 50), true);
    Mouse(wxEVT_MOTION, wxPoint(50, 50), true);
    Mouse(wxEVT_LEFT_UP, wxPoint(50, 50));
    EXPECT_EQ(History(), steps);
}

TEST_F(DragModesTest, CtrlSwitchesBetweenMovingAndPanning)
{
    const auto tool = Tool(false);
    ASSERT_EQ(view->GetModeKind(), ktDrawView::DragGeometryKind);
    Key(wxEVT_KEY_DOWN, WXK_CONTROL, true);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::PanViewKind);
    EXPECT_EQ(tool->GetStatusText(), "Panning view");
    // Panning while Ctrl is held moves no geometry and records nothing.
    const std::size_t steps = History();
    Mouse(wxEVT_LEFT_DOWN, wxPoint(100, 100), true);
    Mouse(wxEVT_MOTION, wxPoint(100, 100), true);
    Mouse(wxEVT_MOTION, wxPoint(140, 100), true);
    Mouse(wxEVT_LEFT_UP, wxPoint(140, 100));
    EXPECT_EQ(History(), steps);
    Key(wxEVT_KEY_UP, WXK_CONTROL, false);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::DragGeometryKind);

    // Kept as it is meant: in the pan tool any key let go without Ctrl moves the geometry.
    Tool(true);
    Key(wxEVT_KEY_DOWN, 'A');
    EXPECT_EQ(view->GetModeKind(), ktDrawView::PanViewKind);
    Key(wxEVT_KEY_UP, 'A');
    EXPECT_EQ(view->GetModeKind(), ktDrawView::DragGeometryKind);
    EXPECT_EQ(frame->modeStatus, "Panning view") << "no switch notice runs";
}

TEST_F(DragModesTest, ALostPointerEndsTheMoveToolsDragWithItsStep)
{
    const std::size_t steps = History();
    const auto tool = Tool(false);
    Mouse(wxEVT_LEFT_DOWN, wxPoint(100, 100), true);
    Mouse(wxEVT_MOTION, wxPoint(100, 100), true);
    Mouse(wxEVT_MOTION, wxPoint(120, 100), true);
    ASSERT_TRUE(tool->IsDragging());
    wxMouseCaptureLostEvent lost;
    EXPECT_TRUE(Send(lost));
    EXPECT_FALSE(tool->IsDragging());
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Move Geometry");
}

TEST_F(DragModesTest, ARightDragMovesTheGeometryAndReturnsToTheModeBelow)
{
    GeometryMoveDefault = true;
    const std::size_t steps = History();
    const wxPoint origin = Pixel(0, 0);
    const wxPoint from(100, 100);
    Mouse(wxEVT_RIGHT_DOWN, from, false, true);
    Mouse(wxEVT_MOTION, from, false, true);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::DragGeometryKind);
    Mouse(wxEVT_MOTION, from + wxPoint(0, 24), false, true);
    EXPECT_TRUE(Mouse(wxEVT_RIGHT_UP, from + wxPoint(0, 24)));
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(Pixel(0, 0), origin + wxPoint(0, 24));
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Move Geometry");
}

TEST_F(DragModesTest, ALostPointerEndsARightDragAsItsReleaseWould)
{
    GeometryMoveDefault = true;
    const std::size_t steps = History();
    const wxPoint from(100, 100);
    Mouse(wxEVT_RIGHT_DOWN, from, false, true);
    Mouse(wxEVT_MOTION, from, false, true);
    Mouse(wxEVT_MOTION, from + wxPoint(12, 0), false, true);
    ASSERT_EQ(view->GetModeKind(), ktDrawView::DragGeometryKind);
    wxMouseCaptureLostEvent lost;
    EXPECT_TRUE(Send(lost));
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_TRUE(view->HasRightDragged());
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Move Geometry");
    // The next right drag starts afresh.
    Mouse(wxEVT_RIGHT_DOWN, from, false, true);
    Mouse(wxEVT_MOTION, from, false, true);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::DragGeometryKind);
    Mouse(wxEVT_RIGHT_UP, from);
    EXPECT_EQ(view->GetModeKind(), 0);
}

TEST_F(DragModesTest, ADragBegunOutsideTheCanvasWaitsForItsButton)
{
    ASSERT_EQ(view->GetModeKind(), 0);
    Mouse(wxEVT_ENTER_WINDOW, wxPoint(10, 10), true);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::DragFromOutsideKind);
    // Out and in again with the button still held: still the one mode.
    Mouse(wxEVT_LEAVE_WINDOW, wxPoint(-1, 10), true);
    Mouse(wxEVT_ENTER_WINDOW, wxPoint(10, 10), true);
    Mouse(wxEVT_MOTION, wxPoint(20, 20), true);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::DragFromOutsideKind);
    // The first event without the button: the mode below is current again.
    Mouse(wxEVT_MOTION, wxPoint(30, 30));
    EXPECT_EQ(view->GetModeKind(), 0);
    // Coming over the canvas with no button held pushes nothing.
    Mouse(wxEVT_ENTER_WINDOW, wxPoint(10, 10));
    EXPECT_EQ(view->GetModeKind(), 0);
}

TEST_F(DragModesTest, TheRegistryMakesEveryModeItHolds)
{
    struct Case
    {
        const char* name;
        int kind;
    };
    const Case cases[] = {{"selection", 0}, {"from outside", 2}, {"move geometry", 3}, {"pan", 30}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(GetModeRegistry().Has(k.kind));
        EXPECT_EQ(GetModeRegistry().Make(*view, {k.kind, 1})->GetKind(), k.kind);
    }
    EXPECT_FALSE(GetModeRegistry().Has(1)) << "the selection mode makes its drag itself";
    EXPECT_FALSE(GetModeRegistry().Has(36)) << "the curve trace is no tool of its own";
    // A tool whose mode has no row gets none, and its command does nothing.
    EXPECT_EQ(GetModeRegistry().CreateToolMode(*view, 36), nullptr);
    // A later family adds its row; a second row for a kind replaces the first.
    ktModeRegistry registry;
    registry.Register(9, [](ktDrawView& v, const ktModeArguments&) {
        return std::make_shared<ktDrawView::DragFromOutsideMode>(&v);
    });
    EXPECT_TRUE(registry.Has(9));
}
} // namespace file_ktDragModesTest
