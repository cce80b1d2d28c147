// The transformation tools driven as a user drives them: items selected, the command chosen,
// then a click on an existing mirror line, centre or vector, or one drawn on the spot. The
// held items are transformed as one step named after the tool, and the mode that was current
// before comes back; Esc before any pick records nothing, undo rolls back what the tool did;
// clicking an existing transformation applies it again. The equations of motion land a fifth
// of the way into the canvas.
//
// The world is 48 pixels to a unit, y up, the origin in the canvas's middle (ModesFixture.h).
// Images are worked out by hand: reflection in x = 0 maps (x, y) to (-x, y), in x = -1 to
// (-2 - x, y); the translation along (1, 1) maps (1, 1) to (2, 2).

#include "ModesFixture.h"

#include "document/items/ktCoordinate.h"
#include "document/items/ktDifferentialEquation.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktTransform.h"
#include "ui/modes/ktTransformModes.h"
#include "ui/rendering/ktItemTarget.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>

namespace file_ktTransformModesTest
{
using modes_testing::ModesTest;

// The snapping each tool asks for, as the view's placement scan spells it.
static_assert(ktDrawView::ReflectionMode::SnapFlags == 1100);
static_assert(ktDrawView::RotationMode::SnapFlags == 130);
static_assert(ktDrawView::DilationMode::SnapFlags == 514);
static_assert(ktDrawView::TranslationMode::SnapFlags == 320);

class TransformModesTest : public ModesTest
{
protected:
    void SetUp() override { ASSERT_NE(NewView(), nullptr); }

    // The figure's current state becomes the last kept step: an undo or roll-back comes back here.
    void Settle()
    {
        Record();
        ktDocEditGuard start(document, "Start");
        start.unchanged = 0;
    }

    void Select(std::initializer_list<std::shared_ptr<ktItem>> items)
    {
        document->ClearSelection();
        for (const auto& item : items)
            item->SetSelected(true);
    }

    void Click(wxPoint at)
    {
        Mouse(wxEVT_MOTION, at);
        Mouse(wxEVT_LEFT_DOWN, at, true);
        Mouse(wxEVT_LEFT_UP, at);
        Record();
    }

    void Drag(wxPoint from, wxPoint to)
    {
        Mouse(wxEVT_MOTION, from);
        const wxPoint half((from.x + to.x) / 2, (from.y + to.y) / 2);
        LeftDrag(from, {half, to});
        Record();
    }

    template <class Item>
    std::vector<std::shared_ptr<Item>> All() const
    {
        std::vector<std::shared_ptr<Item>> found;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (auto held = std::dynamic_pointer_cast<Item>(item))
                found.push_back(held);
        return found;
    }

    // Whether some point item stands at (x, y).
    bool HasPointAt(double x, double y) const
    {
        for (const auto& point : Points())
        {
            const s_point place = Place(point);
            if (std::abs(place.x.value - x) < 1e-6 && std::abs(place.y.value - y) < 1e-6)
                return true;
        }
        return false;
    }

    // A pixel where the item is picked, searched over the canvas; (-1, -1) when none is.
    wxPoint PixelOf(const std::shared_ptr<ktItem>& item)
    {
        Record();
        const wxSize client = view->GetCanvasClientSize();
        for (int y = 2; y < client.y; y += 2)
            for (int x = 2; x < client.x; x += 2)
                if (const auto target = view->PickTarget(wxPoint(x, y), 2, 0); target && target->item.lock() == item)
                    return wxPoint(x, y);
        return wxPoint(-1, -1);
    }

    bool Enabled(const char* command)
    {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
        return event.GetSetEnabled() && event.GetEnabled();
    }
};

TEST_F(TransformModesTest, EachToolIsItsOwnModeOverTheSelectionWithItsStatusText)
{
    struct Case
    {
        const char* command;
        int kind;
        const char* status;
    };
    const Case cases[] = {
        {"CONSTRUCT_ROTATION", 26, "Choose the center of rotation"},
        {"CONSTRUCT_DILATION", 27, "Choose the center of dilation"},
        {"CONSTRUCT_REFLECTION", 28, "Choose the axis of reflection"},
        {"CONSTRUCT_TRANSLATION", 29, "Choose the vector of translation"},
    };
    const auto p = AddPoint(1, 1);
    const auto q = AddPoint(2, 1);
    Settle();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        const std::size_t steps = History();
        // Offered only with something to transform.
        Select({});
        EXPECT_FALSE(Enabled(c.command));
        Select({p, q});
        EXPECT_TRUE(Enabled(c.command));
        ASSERT_TRUE(Menu(c.command));
        ASSERT_EQ(view->GetModeKind(), c.kind);
        EXPECT_EQ(view->GetMode()->GetStatusText(), c.status);
        // The tool holds the two; they no longer show selected while it waits.
        const auto* mode = dynamic_cast<ktDrawView::TransformMode*>(view->GetMode().get());
        ASSERT_NE(mode, nullptr);
        ASSERT_EQ(mode->GetObjects().size(), 2u);
        EXPECT_EQ(mode->GetObjects()[0].lock(), p);
        EXPECT_EQ(mode->GetObjects()[1].lock(), q);
        EXPECT_TRUE(Selected().empty());
        // Esc before any pick: back to selection, and the history gains no empty step.
        Key(wxEVT_KEY_DOWN, WXK_ESCAPE);
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
        EXPECT_EQ(History(), steps);
        EXPECT_EQ(Points().size(), 2u);
    }
}

TEST_F(TransformModesTest, AClickOnALineReflectsTheHeldSegmentsAsOneStepAndTheModeBeforeComesBack)
{
    const auto a = AddPoint(1, 1);
    const auto b = AddPoint(2, 1);
    const auto c = AddPoint(1, -1);
    const auto d = AddPoint(3, -1);
    const auto ab = document->AddLineSegment(a, b).lock();
    const auto cd = document->AddLineSegment(c, d).lock();
    // The mirror: the y-axis, x = 0.
    const auto mirror = document->AddLineInfinite(s_line(1.0, 0.0, 0.0), {}).lock();
    ASSERT_TRUE(ab && cd && mirror);
    Settle();
    const std::size_t steps = History();
    // The tool goes over the selection mode and gives it back.
    const std::shared_ptr<ktDrawView::Mode> before = view->GetMode();
    Select({ab, cd});
    ASSERT_TRUE(Menu("CONSTRUCT_REFLECTION"));
    ASSERT_EQ(view->GetModeKind(), 28);
    Click(Pixel(0, 2));

    ASSERT_EQ(All<ktReflection>().size(), 1u);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Reflection");
    EXPECT_EQ(view->GetMode(), before);
    EXPECT_EQ(All<ktLineSegment>().size(), 4u);
    for (const auto& [x, y] : {std::pair{-1.0, 1.0}, {-2.0, 1.0}, {-1.0, -1.0}, {-3.0, -1.0}})
        EXPECT_TRUE(HasPointAt(x, y)) << x << ", " << y;

    // One undo takes the whole reflection back (the fixture's steps keep the points only).
    Undo();
    EXPECT_TRUE(All<ktReflection>().empty());
    EXPECT_EQ(Points().size(), 4u);
    EXPECT_FALSE(HasPointAt(-1, 1));
}

TEST_F(TransformModesTest, AnAxisDrawnOnTheSpotIsTheMirrorAndJoinsTheReflectionsStep)
{
    const auto a = AddPoint(1, 1);
    ASSERT_TRUE(a);
    Settle();
    const std::size_t steps = History();
    Select({a});
    ASSERT_TRUE(Menu("CONSTRUCT_REFLECTION"));
    // The line x = -1, drawn from empty space downwards.
    Drag(Pixel(-1, 2), Pixel(-1, -2));

    ASSERT_EQ(All<ktReflection>().size(), 1u);
    EXPECT_EQ(All<ktLineInfinite>().size(), 1u);
    EXPECT_TRUE(HasPointAt(-3, 1));
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Reflection");
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
}

TEST_F(TransformModesTest, UndoWhileTheAxisIsBeingDrawnPopsTheToolAndLeavesTheDocumentAsBefore)
{
    const auto a = AddPoint(1, 1);
    ASSERT_TRUE(a);
    Settle();
    const std::size_t steps = History();
    const std::size_t items = document->GetItemSet()->GetItems().size();
    Select({a});
    ASSERT_TRUE(Menu("CONSTRUCT_REFLECTION"));
    // A click on empty space starts the axis; the second click would end it.
    Click(Pixel(-1, 2));
    const auto* mode = dynamic_cast<ktDrawView::ReflectionMode*>(view->GetMode().get());
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->IsDrawing());

    Undo();
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(History(), steps);
    EXPECT_EQ(document->GetItemSet()->GetItems().size(), items);
    EXPECT_TRUE(All<ktLineInfinite>().empty());
    // The step before the tool is still there: the figure was not undone past it.
    ASSERT_EQ(Points().size(), 1u);
    EXPECT_NEAR(Place(Points()[0]).x.value, 1.0, 1e-9);
}

// The engine starts a new angle at a quarter turn and a new factor at 2, where the user sees
// the transformation at work: about (-1, -1), (1, 1) and (2, 1) turn to (-3, 1) and (-3, 2), or
// stretch to (3, 3) and (5, 3).
// A tool still waiting, its axis half drawn, when the user closes the document: the figure
// closes without the tool's step getting in the way.
TEST_F(TransformModesTest, ClosingTheDocumentWhileAToolWaitsEndsCleanly)
{
    const auto a = AddPoint(1, 1);
    ASSERT_TRUE(a);
    Settle();
    Select({a});
    ASSERT_TRUE(Menu("CONSTRUCT_REFLECTION"));
    Click(Pixel(-1, 2));
    ASSERT_EQ(view->GetModeKind(), 28);
    document->Modify(false);
    EXPECT_TRUE(manager.CloseDocuments(true));
    EXPECT_TRUE(manager.GetDocumentsVector().empty());
    document = nullptr;
    view = nullptr;
}

TEST_F(TransformModesTest, RotationAndDilationTakeTheCentreOnReleaseAsOneStepAndOpenTheirValuesEditor)
{
    struct Case
    {
        const char* command;
        const char* step;
        s_point first;
        s_point second;
    };
    const Case cases[] = {
        {"CONSTRUCT_ROTATION", "Add Rotation", s_point(-3.0, 1.0), s_point(-3.0, 2.0)},
        {"CONSTRUCT_DILATION", "Add Dilation", s_point(3.0, 3.0), s_point(5.0, 3.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        ASSERT_NE(NewView(), nullptr);
        const auto p = AddPoint(1, 1);
        const auto q = AddPoint(2, 1);
        const auto centre = AddPoint(-1, -1);
        Settle();
        const std::size_t steps = History();
        Select({p, q});
        ASSERT_TRUE(Menu(c.command));
        // A press on the centre decides nothing; the release picks it.
        Mouse(wxEVT_MOTION, Pixel(-1, -1));
        Mouse(wxEVT_LEFT_DOWN, Pixel(-1, -1), true);
        EXPECT_NE(view->GetModeKind(), ktDrawView::SelectModeKind);
        Mouse(wxEVT_LEFT_UP, Pixel(-1, -1));

        const auto transforms = All<ktCentralTransform>();
        ASSERT_EQ(transforms.size(), 1u);
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), c.step);
        EXPECT_TRUE(HasPointAt(c.first.x.value, c.first.y.value));
        EXPECT_TRUE(HasPointAt(c.second.x.value, c.second.y.value));
        // The value's editor is open on the new item, its typing a step of its own.
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SymbolicEditKind);
        view->PopAllModes();
        view->ReturnToSelectMode();
    }
}

// Decision of the tools: the new dilation is one step, the factor typed into its editor
// another. A factor of 3 about (-1, -1) sends (1, 1) to (5, 5).
TEST_F(TransformModesTest, TheFactorTypedIntoANewDilationsEditorIsAStepOfItsOwn)
{
    const auto p = AddPoint(1, 1);
    const auto centre = AddPoint(-1, -1);
    ASSERT_TRUE(p && centre);
    Settle();
    const std::size_t steps = History();
    Select({p});
    ASSERT_TRUE(Menu("CONSTRUCT_DILATION"));
    Click(Pixel(-1, -1));
    ASSERT_EQ(view->GetModeKind(), ktDrawView::SymbolicEditKind);
    EXPECT_EQ(History(), steps + 1);
    Paint();
    Char('3', wxChar('3'));
    Paint();
    Char(WXK_RETURN, WXK_RETURN);
    Paint();

    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(History(), steps + 2);
    EXPECT_EQ(LastStepName(), "Edit Symbolic Value");
    EXPECT_TRUE(HasPointAt(5, 5));
}

TEST_F(TransformModesTest, APressAndDragOverEmptySpaceReachesThePointModeAndTheReleasePlacesTheCentre)
{
    const auto p = AddPoint(1, 1);
    ASSERT_TRUE(p);
    Settle();
    const std::size_t steps = History();
    Select({p});
    ASSERT_TRUE(Menu("CONSTRUCT_ROTATION"));
    Drag(Pixel(-2, 0), Pixel(-1, 0));

    ASSERT_EQ(All<ktRotation>().size(), 1u);
    // The centre is a new point where the button came up.
    EXPECT_TRUE(HasPointAt(-1, 0));
    EXPECT_FALSE(HasPointAt(-2, 0));
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Rotation");
}

TEST_F(TransformModesTest, ATranslationTakesAVectorDrawnFromTheSnappedPressPoint)
{
    const auto p = AddPoint(1, 1);
    ASSERT_TRUE(p);
    Settle();
    const std::size_t steps = History();
    Select({p});
    ASSERT_TRUE(Menu("CONSTRUCT_TRANSLATION"));
    // The vector from (2, 0) to (3, 1): along (1, 1).
    Drag(Pixel(2, 0), Pixel(3, 1));

    ASSERT_EQ(All<ktVector>().size(), 1u);
    ASSERT_EQ(All<ktTranslation>().size(), 1u);
    EXPECT_TRUE(HasPointAt(2, 2));
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Translation");
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
}

TEST_F(TransformModesTest, ATranslationTakesAnExistingVectorClickedOnItsMiddle)
{
    const auto p = AddPoint(1, 1);
    const auto tail = AddPoint(-2, -2);
    const auto head = AddPoint(0, -1);
    const auto vector = document->AddVector(tail, head).lock();
    ASSERT_TRUE(p && vector);
    Settle();
    const std::size_t steps = History();
    const std::size_t vectors = All<ktVector>().size();
    Select({p});
    ASSERT_TRUE(Menu("CONSTRUCT_TRANSLATION"));
    Click(Pixel(-1, -1.5));

    // Along (2, 1): (1, 1) goes to (3, 2); no vector is drawn.
    ASSERT_EQ(All<ktTranslation>().size(), 1u);
    EXPECT_TRUE(HasPointAt(3, 2));
    EXPECT_EQ(All<ktVector>().size(), vectors);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Translation");
}

TEST_F(TransformModesTest, ClickingAnExistingTransformationAppliesItAgainInTheToolsStep)
{
    // A translation along the vector from (0, -2) to (1, -2) already moves (1, 1) to (2, 1).
    const auto p = AddPoint(1, 1);
    const auto tail = AddPoint(0, -2);
    const auto head = AddPoint(1, -2);
    const auto vector = document->AddVector(tail, head).lock();
    ASSERT_TRUE(p && vector);
    const auto shift = document->AddTranslation({p}, vector).lock();
    ASSERT_TRUE(shift);
    const auto q = AddPoint(-3, 2);
    Settle();
    const std::size_t steps = History();
    const wxPoint at = PixelOf(shift);
    ASSERT_NE(at, wxPoint(-1, -1)) << "the translation is drawn somewhere";

    Select({q});
    ASSERT_TRUE(Menu("CONSTRUCT_REFLECTION"));
    Click(at);
    // (-3, 2) moved by (1, 0).
    EXPECT_TRUE(HasPointAt(-2, 2));
    EXPECT_EQ(All<ktTranslation>().size(), 1u);
    EXPECT_TRUE(All<ktReflection>().empty());
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Reflection");
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
}

TEST_F(TransformModesTest, TheEquationsOfMotionLandAFifthOfTheWayIntoTheCanvasAtAnyZoom)
{
    for (const double zoom : {1.0, 2.0})
    {
        SCOPED_TRACE(zoom);
        ASSERT_NE(NewView(wxSize(800, 600)), nullptr);
        view->GetZoom()->SetZoom(zoom, s_point(100.0, 50.0));
        ASSERT_TRUE(Menu("MECHANICS_DIFFERENTIAL_EQUATIONS_SYMBOLIC"));
        const auto boxes = All<ktDifferentialEquation>();
        ASSERT_EQ(boxes.size(), 1u);
        // 0.2 * 799 = 159.8 and 0.2 * 599 = 119.8, cut to whole pixels.
        const s_point expected = view->GetZoom()->ScreenToView(wxPoint(159, 119));
        const s_point placed = boxes[0]->GetViewPosition(nullptr);
        EXPECT_NEAR(placed.x.value, expected.x.value, 1e-9);
        EXPECT_NEAR(placed.y.value, expected.y.value, 1e-9);
        EXPECT_EQ(LastStepName(), "Add Equations of Motion");
    }
}
// The point (1, 1) with its label half a unit to its right (direction 0): its coordinates
// measured, annotated and then constrained, the third joins the first two and the three
// spread at quarter turns from the label, which keeps its place.
TEST_F(TransformModesTest, AThirdCoordinateItemSpreadsThePointsAnnotationsAtQuarterTurnsFromItsLabel)
{
    const auto point = AddPoint(1, 1);
    ASSERT_TRUE(point);
    const auto label = document->FindLabelForPoint(point).lock();
    ASSERT_TRUE(label);
    label->DragAttachment(s_point(1.5, 1), 0);
    for (const char* command : {"CALC_COORDINATE_REAL", "CREATE_COORDINATE_ANNOTATION", "CONSTRAIN_COORDINATE"})
    {
        Select({point});
        ASSERT_TRUE(Menu(command));
        view->PopAllModes();
        view->ReturnToSelectMode();
    }
    std::vector<std::shared_ptr<ktAttachedItem>> spread;
    for (const auto& item : All<ktAttachedItem>())
        if (dynamic_cast<ktCoordinateMeasure*>(item.get()) || dynamic_cast<ktCoordinateAnnotation*>(item.get()) ||
            dynamic_cast<ktCoordinateConstraint*>(item.get()))
            spread.push_back(item);
    ASSERT_EQ(spread.size(), 3u);
    std::vector<double> turns;
    for (const auto& item : spread)
    {
        const s_point at = item->GetAttachmentPoint(0);
        const double turn = std::atan2(at.y.value - 1.0, at.x.value - 1.0);
        turns.push_back(turn < 0 ? turn + 2 * std::numbers::pi : turn);
    }
    std::sort(turns.begin(), turns.end());
    EXPECT_NEAR(turns[0], std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(turns[1], std::numbers::pi, 1e-9);
    EXPECT_NEAR(turns[2], 3 * std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(label->GetAttachmentPoint(0).x.value, 1.5, 1e-12);
    EXPECT_NEAR(label->GetAttachmentPoint(0).y.value, 1.0, 1e-12);
}
} // namespace file_ktTransformModesTest
