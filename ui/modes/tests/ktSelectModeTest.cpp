// What the user does in the selection mode: clicks with and without Shift and Ctrl, presses
// that become drags past 3 pixels of travel, rubber bands that take what they cover or touch,
// arrow keys that nudge the selection as one undo step, the highlight of a selected item's
// parents, and gestures cut short by another window or another mode.

#include "ModesFixture.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/view/ktItemShapeCache.h"
#include "ui/modes/ktDragModes.h"
#include "ui/modes/ktSelectMode.h"
#include "ui/toolkit/ProgramResources.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <set>

namespace modes_testing
{
wxIMPLEMENT_DYNAMIC_CLASS(ModesDoc, ktDoc);
} // namespace modes_testing

namespace file_ktSelectModeTest
{
using modes_testing::ModesTest;

// 48 pixels to a world unit at 96 dpi.
constexpr double kUnit = 48.0;

class SelectModeTest : public ModesTest
{
public:
    void SetUp() override
    {
        frame->SetSize(wxSize(600, 500));
        frame->Show();
        ASSERT_NE(NewView(), nullptr);
        a = AddPoint(-2, 0);
        b = AddPoint(2, 0);
        c = AddPoint(0, 2);
        ASSERT_TRUE(a && b && c);
        Record();
        ASSERT_EQ(view->GetModeKind(), 0);
    }

    void TearDown() override { view->ReleaseMouse(true); }

    std::shared_ptr<ktDrawView::SelectMode> Mode() const
    {
        return std::dynamic_pointer_cast<ktDrawView::SelectMode>(view->GetMode());
    }

    void Select(const std::vector<std::shared_ptr<ktItem>>& items)
    {
        document->ClearSelection();
        for (const auto& item : items)
            item->SetSelected(true);
        document->ItemsChanged();
    }

    std::set<ktItem*> SelectedSet() const
    {
        std::set<ktItem*> set;
        for (const auto& item : Selected())
            set.insert(item.get());
        return set;
    }

    // The item and the label the document gave it, if any.
    std::set<ktItem*> WithLabel(const std::shared_ptr<ktItem>& item) const
    {
        std::set<ktItem*> set{item.get()};
        if (const auto label = document->FindLabelForPoint(item).lock())
            set.insert(label.get());
        return set;
    }

    static std::set<ktItem*> Joined(std::set<ktItem*> set, const std::set<ktItem*>& more)
    {
        set.insert(more.begin(), more.end());
        return set;
    }

    void Click(wxPoint at, bool control = false, bool shift = false)
    {
        Mouse(wxEVT_LEFT_DOWN, at, true, false, control, shift);
        Mouse(wxEVT_LEFT_UP, at, false, false, control, shift);
    }

    std::shared_ptr<ktItem> a, b, c;
};

TEST_F(SelectModeTest, TheViewsOwnSelectionModeIsTheRealOne)
{
    const auto mode = Mode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetStatusText(), "Selecting");
    EXPECT_EQ(frame->modeStatus, "Selecting");
    EXPECT_FALSE(mode->IsSmartboard());
    EXPECT_FALSE(mode->HasOverlayDrawn());
}

TEST_F(SelectModeTest, ClicksFollowTheirModifiers)
{
    struct Case
    {
        const char* name;
        std::vector<int> before;  // 0 a, 1 b, 2 c
        int on;                   // -1: empty space
        bool control, shift, smartboard;
        std::vector<int> after;
        bool notice;
    };
    const Case cases[] = {
        {"plain replaces", {1}, 0, false, false, false, {0}, true},
        {"shift adds", {1}, 0, false, true, false, {0, 1}, true},
        {"shift on a selected item changes nothing", {0, 1}, 0, false, true, false, {0, 1}, false},
        {"shift with ctrl adds too", {1}, 0, true, true, false, {0, 1}, true},
        {"ctrl takes a selected item out", {0, 1}, 0, true, false, false, {1}, true},
        {"ctrl puts an unselected one in", {1}, 0, true, false, false, {0, 1}, true},
        {"smartboard toggles", {0, 1}, 0, false, false, true, {1}, true},
        {"empty space clears", {0, 1}, -1, false, false, false, {}, true},
        {"empty space with ctrl keeps", {0, 1}, -1, true, false, false, {0, 1}, false},
        {"empty space with shift keeps", {0, 1}, -1, false, true, false, {0, 1}, false},
        {"empty space in smartboard mode keeps", {0, 1}, -1, false, false, true, {0, 1}, false},
    };
    const std::shared_ptr<ktItem> items[] = {a, b, c};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        view->ReturnToSelectMode();
        Mode()->SetSmartboard(k.smartboard);
        std::vector<std::shared_ptr<ktItem>> before;
        for (int i : k.before)
            before.push_back(items[i]);
        Select(before);
        // A notice switches every highlight off first.
        c->selectionIndex = 7;
        a->hasPickPosition = false;
        const wxPoint at = k.on < 0 ? Pixel(0, -2) : Pixel(-2, 0);
        Click(at, k.control, k.shift);
        std::set<ktItem*> expected;
        for (int i : k.after)
            expected.insert(items[i].get());
        EXPECT_EQ(SelectedSet(), expected);
        EXPECT_EQ(c->selectionIndex == -1, k.notice);
        EXPECT_EQ(view->GetModeKind(), 0);
    }
}

// Clicking a symbolic result brings its page to the front of the output window; clicking a
// point does not.
TEST_F(SelectModeTest, AClickedSymbolicResultFrontsItsPage)
{
    const auto measure = document->AddDistanceMeasure(a, b, ktValueMode::Symbolic, nullptr, nullptr, true).lock();
    ASSERT_TRUE(measure);
    Record();
    Select({measure});
    const wxRect drawn = view->GetSelectionExtent();
    ASSERT_FALSE(drawn.IsEmpty());
    Select({});
    outputs.fronted.clear();
    Click(Pixel(-2, 0));
    EXPECT_TRUE(outputs.fronted.empty()) << "a point has no result pages";
    // The measurement's picture has its centre on its label or its dimension line.
    Click(wxPoint(drawn.x + drawn.width / 2, drawn.y + drawn.height / 2));
    ASSERT_EQ(SelectedSet(), std::set<ktItem*>{measure.get()});
    ASSERT_EQ(outputs.fronted.size(), 1u);
    EXPECT_EQ(outputs.fronted[0].first.lock(), measure);
    EXPECT_EQ(outputs.fronted[0].second, 0);
}

TEST_F(SelectModeTest, AClickRecordsWhereOnTheItemItWas)
{
    Select({});
    const wxPoint at = Pixel(-2, 0) + wxPoint(1, -1);
    Click(at);
    ASSERT_TRUE(a->hasPickPosition);
    EXPECT_NEAR(a->pickPosition.x.value, -2 + 1 / kUnit, 1e-9);
    EXPECT_NEAR(a->pickPosition.y.value, 1 / kUnit, 1e-9);
}

TEST_F(SelectModeTest, ThreePixelsOfTravelMakeAPressADrag)
{
    const std::size_t steps = History();
    const wxPoint p = Pixel(-2, 0);
    // (1, 2) is 2.24 pixels, truncated 2: a click.
    Mouse(wxEVT_LEFT_DOWN, p, true);
    Mouse(wxEVT_MOTION, p + wxPoint(1, 2), true);
    EXPECT_EQ(view->GetModeKind(), 0);
    Mouse(wxEVT_LEFT_UP, p + wxPoint(1, 2));
    EXPECT_EQ(SelectedSet(), std::set<ktItem*>{a.get()});
    EXPECT_EQ(History(), steps);
    EXPECT_NEAR(Place(a).x.value, -2, 1e-12);

    // (2, 3) is 3.6 pixels: the drag mode takes over and gets this very motion.
    Mouse(wxEVT_LEFT_DOWN, p, true);
    Mouse(wxEVT_MOTION, p + wxPoint(2, 3), true);
    ASSERT_EQ(view->GetModeKind(), ktDrawView::DragMode::Kind);
    const auto drag = std::dynamic_pointer_cast<ktDrawView::DragMode>(view->GetMode());
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->GetLatestPixel(), p);
    HandlePosted();
    EXPECT_EQ(drag->GetLatestPixel(), p + wxPoint(2, 3));
    Idle();
    EXPECT_NEAR(Place(a).x.value, -2 + 2 / kUnit, 1e-9);
    EXPECT_NEAR(Place(a).y.value, -3 / kUnit, 1e-9);
    Mouse(wxEVT_LEFT_UP, p + wxPoint(2, 3));
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Drag");

    // Undo puts the point back.
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    const auto points = Points();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [](const std::shared_ptr<ktItem>& point) {
        return std::abs(Place(point).x.value + 2) < 1e-9 && std::abs(Place(point).y.value) < 1e-9;
    }));
}

// The toolkit may merge a quick drag's moves away, so that the canvas sees the press and the
// release alone: the item goes where the pointer was let go, as one "Drag" step.
TEST_F(SelectModeTest, AReleaseFarFromThePressWithNoMoveBetweenIsADrag)
{
    const std::size_t steps = History();
    const wxPoint p = Pixel(-2, 0);
    Mouse(wxEVT_LEFT_DOWN, p, true);
    Mouse(wxEVT_LEFT_UP, p + wxPoint(24, -48));
    HandlePosted();
    Idle();
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_NEAR(Place(a).x.value, -2 + 24 / kUnit, 1e-9);
    EXPECT_NEAR(Place(a).y.value, 48 / kUnit, 1e-9);
    EXPECT_NEAR(Place(b).x.value, 2, 1e-12);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Drag");
    EXPECT_EQ(SelectedSet(), std::set<ktItem*>{a.get()});

    // Within the threshold it stays a click, and moves nothing.
    Mouse(wxEVT_LEFT_DOWN, Pixel(2, 0), true);
    Mouse(wxEVT_LEFT_UP, Pixel(2, 0) + wxPoint(1, 2));
    HandlePosted();
    Idle();
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(SelectedSet(), std::set<ktItem*>{b.get()});
    EXPECT_NEAR(Place(b).x.value, 2, 1e-12);
    EXPECT_EQ(History(), steps + 1);
}

TEST_F(SelectModeTest, ADragMovesThePressedItemAloneOrTheWholeSelection)
{
    struct Case
    {
        const char* name;
        bool aSelected;
        bool bMoves;
    };
    const Case cases[] = {
        {"an unselected item is selected alone first", false, false},
        {"a selected item drags the whole selection", true, true},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        const s_point aBefore = Place(a);
        const s_point bBefore = Place(b);
        Select(k.aSelected ? std::vector<std::shared_ptr<ktItem>>{a, b} : std::vector<std::shared_ptr<ktItem>>{b});
        Record();
        const wxPoint p = view->GetZoom()->WorldToScreenPixel(aBefore);
        LeftDrag(p, {p + wxPoint(10, 0), p + wxPoint(24, 0)});
        Idle();
        EXPECT_EQ(view->GetModeKind(), 0);
        EXPECT_NEAR(Place(a).x.value, aBefore.x.value + 0.5, 1e-9);
        EXPECT_NEAR(Place(b).x.value, bBefore.x.value + (k.bMoves ? 0.5 : 0.0), 1e-9);
        EXPECT_EQ(SelectedSet().count(b.get()) != 0, k.aSelected);
    }
}

TEST_F(SelectModeTest, RubberBandsTakeWhatTheyCoverOrTouch)
{
    const auto segment = document->AddLineSegment(a, b).lock();
    ASSERT_NE(segment, nullptr);
    Record();
    // Around a and half the segment: a lies wholly inside, the segment only partly.
    const wxPoint from = Pixel(-2.5, 0.5);
    const wxPoint to = Pixel(0, -0.5);

    // With Ctrl only what lies wholly inside: the point and its label.
    Mouse(wxEVT_LEFT_DOWN, from, true, false, true);
    Mouse(wxEVT_MOTION, to, true, false, true);
    ASSERT_TRUE(Mode()->IsMarqueeActive());
    EXPECT_EQ(SelectedSet(), WithLabel(a));
    // Ctrl let go while the band is out: the touching rule at once.
    Key(wxEVT_KEY_UP, WXK_CONTROL);
    EXPECT_EQ(SelectedSet(), Joined(WithLabel(a), {segment.get()}));
    Mouse(wxEVT_LEFT_UP, to);
    EXPECT_FALSE(Mode()->IsMarqueeActive());
    EXPECT_EQ(SelectedSet(), Joined(WithLabel(a), {segment.get()}));
    // Every item taken knows the band's centre as where it was picked.
    ASSERT_TRUE(segment->hasPickPosition);
    const s_point centre = view->GetZoom()->ScreenToWorld(Mode()->GetMarqueeRect().GetPosition() +
                                                          (Mode()->GetMarqueeRect().GetSize() - wxSize(1, 1)) / 2);
    EXPECT_NEAR(segment->pickPosition.x.value, centre.x.value, 1e-9);

    // A new band replaces the selection, unless the smartboard preference adds to it.
    struct Case
    {
        const char* name;
        bool smartboard;
        std::set<ktItem*> expected;
    };
    const Case cases[] = {
        {"replaces", false, Joined(WithLabel(b), {segment.get()})},
        {"adds in smartboard mode", true, Joined(WithLabel(b), {segment.get(), c.get()})},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        Mode()->SetSmartboard(k.smartboard);
        Select({c});
        LeftDrag(Pixel(1.5, 0.5), {Pixel(2.5, -0.5)});
        EXPECT_EQ(SelectedSet(), k.expected);
    }
}

TEST_F(SelectModeTest, TheRubberBandIsDrawnDashedWhileTheButtonIsHeld)
{
    const wxSize client = view->GetCanvasClientSize();
    // The canvas painted onto a white picture; whether the band's top edge is inked, and
    // with gaps.
    const auto paint = [&] {
        wxBitmap bitmap(client.x, client.y, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            view->GetCanvas()->Render(&memory, false, false);
        }
        return bitmap.ConvertToImage();
    };
    const wxPoint from(60, 200);
    const wxPoint to(160, 260);
    const auto inkOnTopEdge = [&](const wxImage& image) {
        int inked = 0;
        for (int x = from.x + 1; x < to.x; ++x)
            if (image.GetRed(x, from.y) < 100)
                ++inked;
        return inked;
    };
    EXPECT_EQ(inkOnTopEdge(paint()), 0);
    Mouse(wxEVT_LEFT_DOWN, from, true);
    Mouse(wxEVT_MOTION, to, true);
    ASSERT_TRUE(Mode()->IsMarqueeActive());
    const int inked = inkOnTopEdge(paint());
    // Dashes of 10 with gaps of 3: most of the edge, not all of it.
    EXPECT_GT(inked, (to.x - from.x) / 2);
    EXPECT_LT(inked, to.x - from.x - 1);
    Mouse(wxEVT_LEFT_UP, to);
    EXPECT_EQ(inkOnTopEdge(paint()), 0);
}

TEST_F(SelectModeTest, ARubberBandCutShortByAnotherWindowKeepsWhatItTook)
{
    Select({});
    Mouse(wxEVT_LEFT_DOWN, Pixel(-2.5, 0.5), true);
    Mouse(wxEVT_MOTION, Pixel(-1.5, -0.5), true);
    ASSERT_TRUE(Mode()->IsMarqueeActive());
    wxMouseCaptureLostEvent lost;
    EXPECT_TRUE(Send(lost));
    EXPECT_FALSE(Mode()->IsMarqueeActive());
    EXPECT_EQ(SelectedSet(), WithLabel(a));
    // The release that follows elsewhere finds no gesture.
    Mouse(wxEVT_LEFT_UP, Pixel(-1.5, -0.5));
    EXPECT_EQ(SelectedSet(), WithLabel(a));
}

TEST_F(SelectModeTest, ARightDragDuringARubberBandPansAndReturnsToSelection)
{
    GeometryMoveDefault = false;
    Select({});
    const std::size_t steps = History();
    const s_vector pan = view->GetZoom()->GetPan();
    Mouse(wxEVT_LEFT_DOWN, Pixel(0, -3), true);
    Mouse(wxEVT_MOTION, Pixel(1, -4), true);
    ASSERT_TRUE(Mode()->IsMarqueeActive());
    const wxPoint from = Pixel(1, -4);
    Mouse(wxEVT_RIGHT_DOWN, from, true, true);
    Mouse(wxEVT_MOTION, from + wxPoint(0, 0), true, true);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::PanViewKind);
    Mouse(wxEVT_MOTION, from + wxPoint(30, 0), true, true);
    // The release comes back handled: no menu opens over the pan.
    EXPECT_TRUE(Mouse(wxEVT_RIGHT_UP, from + wxPoint(30, 0), true));
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_FALSE(Mode()->IsMarqueeActive());
    EXPECT_NE(view->GetZoom()->GetPan().x.value, pan.x.value);
    EXPECT_EQ(History(), steps);
    GeometryMoveDefault = true;
}

TEST_F(SelectModeTest, ArrowKeysNudgeTheSelectionAsOneStep)
{
    struct Case
    {
        const char* name;
        bool control, shift;
        int pixelsPerRepeat;
    };
    const Case cases[] = {
        {"bare", false, false, 1},
        {"ctrl", true, false, 2},
        {"shift", false, true, 5},
        {"shift over ctrl", true, true, 5},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        Select({a});
        const s_point before = Place(a);
        const std::size_t steps = History();
        for (int repeat = 0; repeat < 6; ++repeat)
            EXPECT_TRUE(Key(wxEVT_KEY_DOWN, WXK_UP, k.control, k.shift));
        EXPECT_TRUE(Mode()->IsNudging());
        EXPECT_EQ(History(), steps);
        Key(wxEVT_KEY_UP, WXK_UP, k.control, k.shift);
        EXPECT_FALSE(Mode()->IsNudging());
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), "Drag Selection");
        EXPECT_NEAR(Place(a).x.value, before.x.value, 1e-9);
        EXPECT_NEAR(Place(a).y.value, before.y.value + 6 * k.pixelsPerRepeat / kUnit, 1e-9);
    }
    // Each direction, on the keypad too.
    const struct
    {
        int code;
        double dx, dy;
    } directions[] = {{WXK_LEFT, -1, 0}, {WXK_RIGHT, 1, 0}, {WXK_DOWN, 0, -1}, {WXK_NUMPAD_LEFT, -1, 0},
                      {WXK_NUMPAD_UP, 0, 1}, {WXK_NUMPAD_RIGHT, 1, 0}, {WXK_NUMPAD_DOWN, 0, -1}};
    for (const auto& d : directions)
    {
        SCOPED_TRACE(d.code);
        const s_point before = Place(a);
        Key(wxEVT_KEY_DOWN, d.code);
        Key(wxEVT_KEY_UP, d.code);
        EXPECT_NEAR(Place(a).x.value, before.x.value + d.dx / kUnit, 1e-9);
        EXPECT_NEAR(Place(a).y.value, before.y.value + d.dy / kUnit, 1e-9);
    }
}

TEST_F(SelectModeTest, ArrowsWithNothingSelectedAreTakenAndOpenNoStep)
{
    Select({});
    const std::size_t steps = History();
    EXPECT_TRUE(Key(wxEVT_KEY_DOWN, WXK_LEFT));
    EXPECT_FALSE(Mode()->IsNudging());
    Key(wxEVT_KEY_UP, WXK_LEFT);
    EXPECT_EQ(History(), steps);
    // Other keys go on to the view and the frame.
    EXPECT_FALSE(Key(wxEVT_KEY_DOWN, 'Q'));
}

TEST_F(SelectModeTest, TheNudgeStepClosesWhenTheFocusOrTheModeGoes)
{
    struct Case
    {
        const char* name;
        void (*cut)(SelectModeTest&);
    };
    const Case cases[] = {
        {"the canvas loses the focus", [](SelectModeTest& t) {
             wxFocusEvent lost(wxEVT_KILL_FOCUS);
             t.Send(lost);
         }},
        {"another mode covers it",
         [](SelectModeTest& t) { t.view->PushMode(GetModeRegistry().CreateDragGridMode(*t.view, true, 0)); }},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        view->ReturnToSelectMode();
        Select({a});
        const std::size_t steps = History();
        Key(wxEVT_KEY_DOWN, WXK_RIGHT);
        Key(wxEVT_KEY_DOWN, WXK_RIGHT);
        const auto mode = Mode();
        ASSERT_TRUE(mode->IsNudging());
        k.cut(*this);
        EXPECT_FALSE(mode->IsNudging());
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), "Drag Selection");
        // A later edit is a step of its own, not part of the nudges.
        ASSERT_TRUE(AddPoint(5, 5));
        EXPECT_EQ(History(), steps + 2);
        EXPECT_NE(LastStepName(), "Drag Selection");
    }
}

TEST_F(SelectModeTest, ASelectedItemsParentsAreHighlightedForThreeSeconds)
{
    const auto distance = document->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false).lock();
    ASSERT_NE(distance, nullptr);
    const auto mode = Mode();
    Select({distance});
    mode->OnSelectionChanged(document, nullptr, true);
    EXPECT_EQ(a->selectionIndex, ktDrawView::SelectMode::ParentHighlight);
    EXPECT_EQ(b->selectionIndex, ktDrawView::SelectMode::ParentHighlight);
    EXPECT_EQ(c->selectionIndex, -1);
    const auto& timer = mode->GetParentHighlightTimer();
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_TRUE(timer.IsOneShot());
    EXPECT_EQ(timer.GetInterval(), 3000);

    // A click on another item: its own parents (a point has none), the period started again.
    Click(Pixel(0, 2));
    ASSERT_EQ(SelectedSet(), std::set<ktItem*>{c.get()});
    EXPECT_EQ(a->selectionIndex, -1);
    EXPECT_EQ(b->selectionIndex, -1);
    EXPECT_TRUE(timer.IsRunning());

    // When the period ends every highlight goes.
    Select({distance});
    mode->OnSelectionChanged(document, nullptr, true);
    ASSERT_EQ(a->selectionIndex, ktDrawView::SelectMode::ParentHighlight);
    const_cast<ktDrawView::SelectMode::ItemParentHiglightOffTimer&>(timer).Notify();
    EXPECT_EQ(a->selectionIndex, -1);
    EXPECT_EQ(b->selectionIndex, -1);
    // Leaving the mode stops the period and the highlight.
    mode->OnSelectionChanged(document, nullptr, true);
    view->PushMode(GetModeRegistry().CreateDragGridMode(*view, true, 0));
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(a->selectionIndex, -1);
}

// The editor the selection mode asks for, as the editing modes' rows will give it: it notes the
// request it was made for and the keys it was handed.
class RecordingEditor : public ktDrawView::Mode
{
public:
    RecordingEditor(int kind, std::shared_ptr<ktEditRequest> made) : request(std::move(made)), kind_(kind) {}
    int GetKind() override { return kind_; }
    void OnChar(wxKeyEvent& event) override { typed += event.GetUnicodeKey(); }

    std::shared_ptr<ktEditRequest> request;
    wxString typed;

private:
    int kind_;
};

TEST_F(SelectModeTest, ADoubleClickOrATypedKeyAsksForTheItemsEditor)
{
    // The rows outlive the test: what they note is held by them.
    const auto last = std::make_shared<std::weak_ptr<RecordingEditor>>();
    std::weak_ptr<RecordingEditor>& opened = *last;
    for (int kind : {ktDrawView::SymbolicEditKind, ktDrawView::LabelEditKind})
        GetModeRegistry().Register(kind, [last](ktDrawView&, const ktModeArguments& arguments) {
            auto editor = std::make_shared<RecordingEditor>(arguments.kind, arguments.request);
            *last = editor;
            return editor;
        });
    const auto constraint = document->AddDistanceConstraint(a, b, ktValue(std::wstring(L"4"), 0)).lock();
    ASSERT_NE(constraint, nullptr);
    Record();
    vnShapeRecorder shapes;
    ASSERT_TRUE(view->GetShapeCache().GetShapes(constraint, shapes));
    const wxRect bounds = shapes.GetBounds();
    const wxPoint centre = bounds.GetPosition() + bounds.GetSize() / 2;
    ASSERT_EQ(view->PickTarget(centre, 2, 0)->item.lock(), constraint);

    // A typed key over the one selected item is the editor's first input.
    Select(std::vector<std::shared_ptr<ktItem>>{constraint});
    EXPECT_TRUE(Char('7', '7'));
    auto editor = opened.lock();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(view->GetMode(), editor);
    EXPECT_EQ(editor->typed, "7");
    EXPECT_EQ(editor->request->item.lock(), constraint);
    view->PopMode();
    ASSERT_EQ(view->GetModeKind(), 0);

    // Keys with Ctrl, keys that print nothing and keys over two items go on.
    opened.reset();
    EXPECT_FALSE(Char('7', '7', true));
    EXPECT_FALSE(Char(WXK_F2, WXK_NONE));
    Select(std::vector<std::shared_ptr<ktItem>>{constraint, c});
    EXPECT_FALSE(Char('7', '7'));
    EXPECT_TRUE(opened.expired());

    // A double click on the item opens its editor.
    Select({});
    Mouse(wxEVT_LEFT_DOWN, centre, true);
    Mouse(wxEVT_LEFT_UP, centre);
    Mouse(wxEVT_LEFT_DCLICK, centre, true);
    editor = opened.lock();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(view->GetMode(), editor);
    EXPECT_EQ(editor->request->item.lock(), constraint);
    view->PopMode();
    Mouse(wxEVT_LEFT_UP, centre);

    // A double click on a point, which has no editor, is a click.
    opened.reset();
    Select({b});
    Mouse(wxEVT_LEFT_DCLICK, Pixel(-2, 0), true);
    Mouse(wxEVT_LEFT_UP, Pixel(-2, 0));
    EXPECT_TRUE(opened.expired());
    EXPECT_EQ(SelectedSet(), std::set<ktItem*>{a.get()});
    EXPECT_EQ(view->GetModeKind(), 0);
}

TEST_F(SelectModeTest, ItemsDeletedDuringAGestureAreSkipped)
{
    Select({});
    const wxPoint p = Pixel(2, 0);
    Mouse(wxEVT_LEFT_DOWN, p, true);
    // The pressed item goes before the release.
    b->SetSelected(true);
    document->ItemsChanged();
    document->RemoveSelectedItems();
    Mouse(wxEVT_LEFT_UP, p);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(view->GetModeKind(), 0);
    // Far-off positions end cleanly too.
    LeftDrag(wxPoint(5, 5), {wxPoint(1000000000, -1000000000)});
    EXPECT_EQ(view->GetModeKind(), 0);
}
} // namespace file_ktSelectModeTest
