// The expression tools and the hide/show tool as a user drives them: a click with the
// expression tool places an expression reading "0" where the pointer is, whatever the zoom,
// and leaves its editor open over a fresh selection; with the hide/show tool, pushed over the
// current tool and popped again as "VIEW_TOGGLE_SHOW" does, a click hides a visible item and
// shows a hidden one together with what it was built from, one step each, and hovering
// highlights what a click would do; an item with a visibility condition gets its dialog, whose
// changes are one step.
//
// The world is 48 pixels to a unit at zoom factor 1, y up, the origin in the canvas's middle
// (ModesFixture.h); at zoom factor 2 a unit is 96 pixels.

#include "PlacementFixture.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktExpression.h"
#include "document/items/ktLine.h"
#include "ui/modes/ktEditValueModes.h"
#include "ui/modes/ktExpressionModes.h"
#include "ui/modes/ktLineModes.h"
#include "ui/modes/ktVisibilityConditionDialog.h"
#include "ui/rendering/ktItemTarget.h"

namespace file_ktExpressionModesTest
{
using placement_testing::PlacementTest;

class ExpressionModesTest : public PlacementTest
{
protected:
    void SetUp() override
    {
        frame->Show();
        ASSERT_NE(NewView(), nullptr);
    }

    // What "VIEW_TOGGLE_SHOW" does with the view's mode stack.
    void ToggleShow()
    {
        if (view->GetModeKind() == ktDrawView::HideShowMode::Kind)
            view->PopMode();
        else
            view->PushMode(GetModeFactory().CreateToolMode(*view, ktDrawView::HideShowMode::Kind));
        // The paint that shows hidden items faded records their shapes, so they can be picked.
        Record();
    }

    static bool Shown(const std::shared_ptr<ktItem>& item)
    {
        return item->GetDisplayProperties().GetVisible(item->GetDisplayKind());
    }

    static wxString Condition(const std::shared_ptr<ktItem>& item)
    {
        return item->GetDisplayProperties().GetVisibleCondition(item->GetDisplayKind(), 0);
    }

    static void SetCondition(const std::shared_ptr<ktItem>& item, const wxString& condition)
    {
        ktDisplayProperties properties = item->GetDisplayProperties();
        ASSERT_TRUE(properties.SetVisibleCondition(condition, 0));
        item->SetDisplayProperties(properties);
    }
};

TEST_F(ExpressionModesTest, EachToolIsMadeByTheFactoryWithItsKindAndStatus)
{
    const struct
    {
        int kind;
        const char* status;
    } cases[] = {
        {24, "Inserting Expressions"},
        {25, "Inserting Expressions"},
        {22, "Toggling Hidden"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const auto mode = GetModeFactory().CreateToolMode(*view, c.kind);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->GetKind(), c.kind);
        EXPECT_EQ(mode->GetStatusText(), c.status);
        EXPECT_TRUE(mode->GetCursor()->IsOk());
    }
    ASSERT_TRUE(Menu("DRAW_EXPRESSION_MODE"));
    EXPECT_EQ(view->GetModeKind(), 24);
    ASSERT_TRUE(Menu("DRAW_EXPRESSION_ANNOTATION_MODE"));
    EXPECT_EQ(view->GetModeKind(), 25);
}

TEST_F(ExpressionModesTest, AClickPlacesAnExpressionThereAndOpensItsEditorOverSelection)
{
    const struct
    {
        const char* name;
        double zoom;
        // The click, from the world origin's pixel, and the world point under it.
        wxPoint offset;
        double worldX, worldY;
    } cases[] = {
        {"zoom 1", 1, {48, -96}, 1, 2},
        {"zoom 2", 2, {96, 48}, 1, -0.5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewView(), nullptr);
        view->ZoomBy(c.zoom);
        const wxPoint at = Pixel(0, 0) + c.offset;
        const std::size_t steps = Steps();
        ASSERT_TRUE(Menu("DRAW_EXPRESSION_MODE"));
        Click(at);
        const auto expressions = All<ktExpression>();
        ASSERT_EQ(expressions.size(), 1u);
        EXPECT_EQ(expressions[0]->GetLinearText(), L"0");
        const s_point place = expressions[0]->GetViewPosition(view->GetZoom());
        const s_point expected = view->GetZoom()->ScreenToView(at);
        EXPECT_NEAR(place.x.value, expected.x.value, 1e-9);
        EXPECT_NEAR(place.y.value, expected.y.value, 1e-9);
        const s_point world = view->GetZoom()->ViewToWorld(place);
        EXPECT_NEAR(world.x.value, c.worldX, 1e-9);
        EXPECT_NEAR(world.y.value, c.worldY, 1e-9);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStepName(), "Add Expression");
        EXPECT_EQ(view->GetModeKind(), ktDrawView::ExpressionEditKind);
        // The editor sits on a fresh selection mode, not on the tool.
        EXPECT_TRUE(view->FinishInPlaceEdit() == false);
        EXPECT_EQ(view->GetModeKind(), 0);
    }
}

TEST_F(ExpressionModesTest, PannedTheExpressionKeepsItsPlaceOnThePage)
{
    view->ZoomBy(2);
    view->GetZoom()->Pan(s_vector(KRReal(7.5), KRReal(-3.0)));
    const wxPoint at = Pixel(0, 0) + wxPoint(30, 20);
    ASSERT_TRUE(Menu("DRAW_EXPRESSION_MODE"));
    Click(at);
    const auto expressions = All<ktExpression>();
    ASSERT_EQ(expressions.size(), 1u);
    EXPECT_EQ(view->GetZoom()->ViewToScreenPixel(expressions[0]->GetViewPosition(view->GetZoom())), at);
}

TEST_F(ExpressionModesTest, TheAnnotationToolPlacesAnAnnotationExpression)
{
    ASSERT_TRUE(Menu("DRAW_EXPRESSION_ANNOTATION_MODE"));
    const wxPoint at = Pixel(-1, 1);
    const s_point expected = view->GetZoom()->ScreenToView(at);
    Click(at);
    const auto annotations = All<ktExpressionAnnotation>();
    ASSERT_EQ(annotations.size(), 1u);
    EXPECT_TRUE(All<ktExpression>().empty());
    const s_point place = annotations[0]->GetViewPosition(nullptr);
    EXPECT_NEAR(place.x.value, expected.x.value, 1e-9);
    EXPECT_NEAR(place.y.value, expected.y.value, 1e-9);
    EXPECT_EQ(LastStepName(), "Add Annotation Expression");
    EXPECT_NE(view->GetModeKind(), 25) << "its editor is open";
}

// The annotation typed in place: its editor opens where the click was, the view stays where it
// was while the user types, and Return leaves the annotation reading what was typed, drawn at
// the click, in one step of its own.
TEST_F(ExpressionModesTest, AnAnnotationTypedAtTheClickIsDrawnThere)
{
    // The canvas as the user sees it before the click: its first paint places the figure.
    Paint();
    ASSERT_TRUE(Menu("DRAW_EXPRESSION_ANNOTATION_MODE"));
    const wxPoint at = Pixel(-2, 1);
    const s_point origin = view->GetZoom()->WorldToScreen(s_point(0.0, 0.0));
    Click(at);
    auto* editor = Current<ktDrawView::EditAnnotationMode>();
    ASSERT_NE(editor, nullptr) << "its editor is open";
    Paint();
    const wxRect box = editor->GetBoxRect();
    // The formula will start at the click: the box holds it.
    EXPECT_TRUE(box.Contains(at)) << box.x << "+" << box.width << ", " << box.y << "+" << box.height;
    EXPECT_LT(box.width, 100);
    const std::size_t steps = Steps();
    for (const char c : std::string("x^2+1"))
        Char(c, static_cast<wxChar>(c));
    Paint();
    const s_point stillOrigin = view->GetZoom()->WorldToScreen(s_point(0.0, 0.0));
    EXPECT_NEAR(stillOrigin.x.value, origin.x.value, 1e-9) << "the view moved while typing";
    EXPECT_NEAR(stillOrigin.y.value, origin.y.value, 1e-9) << "the view moved while typing";
    Char(WXK_RETURN, WXK_RETURN);
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepName(), "Edit Annotation Value");
    const auto annotations = All<ktExpressionAnnotation>();
    ASSERT_EQ(annotations.size(), 1u);
    EXPECT_FALSE(annotations[0]->GetText().IsEmpty());
    // Drawn at the click: the canvas shows something there, and the pick finds the annotation.
    const wxImage picture = Paint();
    int marked = 0;
    for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -30; dx <= 30; ++dx)
            if (picture.GetRed(at.x + dx, at.y + dy) < 128)
                ++marked;
    EXPECT_GT(marked, 10) << "nothing drawn at the click";
    const std::shared_ptr<ktItemTarget> target = view->PickTarget(at, 4, 0);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->item.lock(), annotations[0]);
}

TEST_F(ExpressionModesTest, AClickHidesAVisibleItemAndShowsAHiddenOneWithItsParentsOneStepEach)
{
    const auto a = AddPoint(-2, 0);
    const auto b = AddPoint(2, 0);
    const auto segment = document->AddLineSegment(a, b).lock();
    // The distance's label refers to the two points it measures.
    const auto distance = document->AddDistanceAnnotation(a, b, KRMUIObject(std::wstring(L"d"))).lock();
    ASSERT_TRUE(a && b && segment && distance);
    document->ResolveConstraints();
    ToggleShow();
    ASSERT_EQ(view->GetModeKind(), 22);
    auto* tool = Current<ktDrawView::HideShowMode>();
    ASSERT_NE(tool, nullptr);
    const std::size_t steps = Steps();

    Click(Pixel(0, 0));
    EXPECT_FALSE(Shown(segment));
    EXPECT_EQ(LastStepName(), "Hide Item");
    // The distance first: with its points hidden it would not count as shown, and a click on
    // it would show it.
    for (const auto& item : {distance, a, b})
        tool->ToggleItem(item);
    Record();
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(Shown(distance));
    EXPECT_EQ(Steps(), steps + 4);
    EXPECT_EQ(view->GetModeKind(), 22) << "the tool stays";

    // The hidden segment is still picked in this tool, and a click shows it.
    Click(Pixel(0, 0));
    EXPECT_TRUE(Shown(segment));
    EXPECT_EQ(LastStepName(), "Show Item");
    // The distance comes back with both its points, in one step.
    tool->ToggleItem(distance);
    EXPECT_TRUE(Shown(distance));
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(Steps(), steps + 6);
    EXPECT_EQ(LastStepName(), "Show Item");

    Undo();
    const auto points = Points();
    ASSERT_EQ(points.size(), 2u);
    for (const auto& point : points)
        EXPECT_FALSE(Shown(point));
}

TEST_F(ExpressionModesTest, HoveringHighlightsWhatAClickWouldDo)
{
    const auto a = AddPoint(-2, 0);
    const auto b = AddPoint(2, 0);
    ASSERT_TRUE(document->SetItemsHidden(b, true));
    ToggleShow();
    const struct
    {
        const char* name;
        wxPoint at;
        std::int32_t a, b;
    } cases[] = {
        {"over the visible point: a click hides it", Pixel(-2, 0), 7, -1},
        {"over the hidden point: a click shows it", Pixel(2, 0), -1, 20},
        {"over nothing", Pixel(0, 2), -1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mouse(wxEVT_MOTION, c.at);
        EXPECT_EQ(a->selectionIndex, c.a);
        EXPECT_EQ(b->selectionIndex, c.b);
    }
}

TEST_F(ExpressionModesTest, ToggledTwiceTheToolBelowComesBackWithItsConstructionInProgress)
{
    ASSERT_TRUE(Menu("DRAW_LINE_SEGMENT_MODE"));
    Click(Pixel(0, 1));
    Record();
    const auto tool = view->GetMode();
    ASSERT_TRUE(Current<ktDrawView::DrawLineMode>()->GetFirstPoint());
    ToggleShow();
    EXPECT_EQ(view->GetModeKind(), 22);
    ToggleShow();
    EXPECT_EQ(view->GetMode(), tool);
    ASSERT_TRUE(Current<ktDrawView::DrawLineMode>()->GetFirstPoint());
    Click(Pixel(2, 1));
    EXPECT_EQ(All<ktLineSegment>().size(), 1u) << "the segment ends where the second click is";
}

TEST_F(ExpressionModesTest, AnItemWithAConditionGetsTheDialogWhoseChangesAreOneStep)
{
    const struct
    {
        const char* name;
        int button;
        const char* typed;
        bool visible;
        const char* condition;
        bool shown;
        bool step;
        bool message;
    } cases[] = {
        {"cancelled", wxID_CANCEL, "2<3", false, "1<2", true, false, false},
        {"confirmed as it was", wxID_OK, "1<2", true, "1<2", true, false, false},
        {"a new condition", wxID_OK, "2<3", true, "2<3", true, true, false},
        {"unchecked", wxID_OK, "1<2", false, "1<2", false, true, false},
        {"a condition that does not read", wxID_OK, "1<", true, "1<2", true, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewView(), nullptr);
        const auto a = AddPoint(0, 0);
        SetCondition(a, "1<2");
        document->UpdateVisibilityCondition(a);
        document->Modify(false);
        ToggleShow();
        const std::size_t steps = Steps();
        bool offered = false;
        dialogs.answer = [&](wxDialog& dialog) -> int {
            auto* settings = dynamic_cast<ktVisibilityConditionDialog*>(&dialog);
            if (!settings)
                return wxID_CANCEL;
            offered = settings->GetCondition() == "1<2" && settings->GetVisibleChoice();
            settings->SetCondition(c.typed);
            settings->SetVisibleChoice(c.visible);
            return c.button;
        };
        notifier.messages.clear();
        dialogs.shown.clear();
        Click(Pixel(0, 0));
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Visibility Settings"});
        EXPECT_TRUE(offered);
        EXPECT_EQ(Condition(a), c.condition);
        EXPECT_EQ(Shown(a), c.shown);
        EXPECT_EQ(Steps(), steps + (c.step ? 1 : 0));
        EXPECT_EQ(document->IsModified(), c.step) << "a changed condition is not lost on close";
        if (c.step)
        {
            EXPECT_EQ(LastStepName(), "Set Visibility Condition");
        }
        EXPECT_EQ(notifier.messages.size(), c.message ? 1u : 0u);
    }
}

TEST_F(ExpressionModesTest, UndoGivesBackTheConditionThatWasChanged)
{
    const auto a = AddPoint(0, 0);
    {
        // The condition the figure was saved with: a step of its own.
        ktDocEditGuard set(document, "Set Visibility Condition");
        SetCondition(a, "1<2");
        document->UpdateVisibilityCondition(a);
        set.unchanged = 0;
    }
    ToggleShow();
    dialogs.answer = [](wxDialog& dialog) -> int {
        auto* settings = dynamic_cast<ktVisibilityConditionDialog*>(&dialog);
        if (settings)
            settings->SetCondition("2<3");
        return settings ? wxID_OK : wxID_CANCEL;
    };
    Click(Pixel(0, 0));
    ASSERT_EQ(Condition(a), "2<3");
    Undo();
    const auto points = Points();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Condition(points[0]), "1<2");
}

TEST_F(ExpressionModesTest, TheDialogsOwnOKRefusesAConditionThatDoesNotRead)
{
    const struct
    {
        const char* typed;
        bool staysOpen;
        std::size_t messages;
    } cases[] = {
        {"1<", true, 1},
        {"1<2", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        notifier.messages.clear();
        ktVisibilityConditionDialog dialog(frame, true, c.typed);
        // Shown without a modal loop, an accepted dialog hides itself.
        dialog.Show();
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(ok);
        EXPECT_EQ(dialog.IsShown(), c.staysOpen);
        ASSERT_EQ(notifier.messages.size(), c.messages);
        if (c.messages)
        {
            EXPECT_EQ(notifier.messages[0].message, "There was a syntax error with your input.");
        }
    }
}
} // namespace file_ktExpressionModesTest
