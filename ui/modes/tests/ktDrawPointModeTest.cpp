// The point tool: its mode and tool command; the candidate that follows the pointer, snaps to
// points and to crossings of lines and hides outside the canvas; a release that makes a free
// point, reuses the point under it, shows a hidden point again or makes one point on two
// crossing lines, each as one "Add Point" step, and a point the document drops again as a
// duplicate, which leaves no step; a point placed, dragged and both undone; the Shift lock of
// the drawing modes.

#include "ModesFixture.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "engine/geometry/NumericLine.h"
#include "ui/drawing/vnDC.h"
#include "ui/modes/ktDrawPointMode.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktCanvas.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace file_ktDrawPointModeTest
{
using modes_testing::ModesTest;

// Notes where it drew each point that is not the document's: the candidate.
class CandidateNotingImage : public ktItemImage
{
public:
    explicit CandidateNotingImage(ktDoc* document) : document_(document) {}

    void Draw(vnDC*, ktZoom*, const std::weak_ptr<ktItem>& item) override
    {
        const std::shared_ptr<ktItem> held = item.lock();
        if (!held || !document_)
            return;
        const auto& items = document_->GetItemSet()->GetItems();
        if (std::find(items.begin(), items.end(), held) != items.end())
            return;
        s_point place;
        held->GetLocation(place);
        drawn.push_back(place);
    }

    std::vector<s_point> drawn;

private:
    ktDoc* document_;
};

class DrawPointModeTest : public ModesTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(NewView(), nullptr);
        ASSERT_TRUE(Menu("DRAW_POINT_MODE"));
        ASSERT_EQ(view->GetModeKind(), ktDrawView::DrawPointMode::Kind);
    }

    ktDrawView::DrawPointMode* Mode() const { return dynamic_cast<ktDrawView::DrawPointMode*>(view->GetMode().get()); }

    // A click as the user makes it: the pointer comes, the button goes down and up.
    void Click(wxPoint at)
    {
        Mouse(wxEVT_MOTION, at);
        Mouse(wxEVT_LEFT_DOWN, at, true);
        Mouse(wxEVT_LEFT_UP, at);
    }

    std::shared_ptr<ktItem> AddLine(s_vector normal, s_point through)
    {
        return document->AddLineInfinite(s_line(normal, through), {}).lock();
    }

    std::size_t Incidences() const
    {
        std::size_t count = 0;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (dynamic_cast<ktIncidence*>(item.get()))
                ++count;
        return count;
    }

    static bool Shown(const std::shared_ptr<ktItem>& item)
    {
        return item->GetDisplayProperties().GetVisible(item->GetDisplayKind());
    }

    // The canvas painted as the toolkit paints it, into a picture nobody looks at.
    void Paint()
    {
        const wxSize client = view->GetCanvasClientSize();
        wxBitmap bitmap(client.x, client.y, 24);
        wxMemoryDC memory(bitmap);
        view->GetCanvas()->Render(&memory, false, false);
    }
};

TEST_F(DrawPointModeTest, TheToolIsAModeOfItsOwnAndChosenAgainReturnsToSelection)
{
    EXPECT_EQ(view->GetMode()->GetStatusText(), "Drawing Points");
    EXPECT_EQ(view->GetMode()->GetCursor(), wxCROSS_CURSOR);
    EXPECT_TRUE(view->GetMode()->HasPointerOverlay());
    ASSERT_TRUE(Menu("DRAW_POINT_MODE"));
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
}

// Ctrl+Z and the other shortcuts go through the tool to the menus: the canvas leaves them
// unhandled, as the selection mode does; a plain key the tool has no use for stays with it.
TEST_F(DrawPointModeTest, TheMenusShortcutsGoThroughTheTool)
{
    EXPECT_FALSE(Key(wxEVT_KEY_DOWN, 'Z', true));
    EXPECT_FALSE(Char(26, 26, true));
    EXPECT_EQ(view->GetModeKind(), ktDrawView::DrawPointMode::Kind);
}

// The world is 48 pixels to a unit, y up: a pixel's offset from a point's pixel is an offset
// of 1/48 of a unit per pixel.
TEST_F(DrawPointModeTest, AReleaseMakesAFreePointReusesOneOrShowsAHiddenOneAgain)
{
    const auto existing = AddPoint(1, 1);
    const auto hidden = AddPoint(-2, -1);
    ASSERT_TRUE(existing && hidden);
    ASSERT_TRUE(document->SetItemsHidden(hidden, true));
    Record();
    struct Case
    {
        const char* what;
        wxPoint at;
        std::size_t newPoints;
        std::size_t newSteps;
        // The item answered: 0 a new one at the click, 1 the existing point, 2 the hidden one.
        int answer;
        s_point place;
    };
    const Case cases[] = {
        {"empty space", Pixel(2, -1), 1, 1, 0, s_point(2, -1)},
        {"3 pixels off an existing point", Pixel(1, 1) + wxPoint(3, -2), 0, 0, 1, s_point(1, 1)},
        // The default point of 3 pixels at zoom 1: nearer than 3 pixels each way the hidden
        // point is shown again instead of a new one being made, as one step.
        {"2 pixels off a hidden point", Pixel(-2, -1) + wxPoint(2, 2), 0, 1, 2, s_point(-2, -1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::size_t points = Points().size();
        const std::size_t steps = History();
        Click(c.at);
        EXPECT_EQ(Points().size(), points + c.newPoints);
        EXPECT_EQ(History(), steps + c.newSteps);
        if (c.newSteps)
        {
            EXPECT_EQ(LastStepName(), "Add Point");
        }
        const std::shared_ptr<ktItem> answer = Mode()->GetLastPlaced().lock();
        ASSERT_TRUE(answer);
        if (c.answer == 1)
        {
            EXPECT_EQ(answer, existing);
        }
        if (c.answer == 2)
        {
            EXPECT_EQ(answer, hidden);
        }
        EXPECT_TRUE(Shown(answer));
        EXPECT_NEAR(Place(answer).x.value, c.place.x.value, 1e-9);
        EXPECT_NEAR(Place(answer).y.value, c.place.y.value, 1e-9);
        Record();
    }
}

TEST_F(DrawPointModeTest, APressBeforeAnyMotionPlacesNothingAndTheReleaseDoes)
{
    EXPECT_FALSE(Mode()->GetCandidate());
    Mouse(wxEVT_LEFT_DOWN, Pixel(-1, 2), true);
    EXPECT_TRUE(Points().empty());
    // The press was the first event over the canvas: the candidate stands under it.
    ASSERT_TRUE(Mode()->GetCandidate());
    EXPECT_NEAR(Mode()->GetCandidate()->point().x.value, -1.0, 1e-12);
    EXPECT_NEAR(Mode()->GetCandidate()->point().y.value, 2.0, 1e-12);
    Mouse(wxEVT_LEFT_UP, Pixel(-1, 2));
    ASSERT_EQ(Points().size(), 1u);
    EXPECT_NEAR(Place(Points()[0]).x.value, -1.0, 1e-12);
    EXPECT_NEAR(Place(Points()[0]).y.value, 2.0, 1e-12);
}

TEST_F(DrawPointModeTest, TheCandidateSnapsToPointsAndCrossingsAndShowsWhatItWouldJoin)
{
    const auto point = AddPoint(1, 1);
    // y = 0.5 and x = -2 cross at (-2, 0.5).
    const auto across = AddLine(s_vector(0, 1), s_point(0, 0.5));
    const auto down = AddLine(s_vector(1, 0), s_point(-2, 0));
    ASSERT_TRUE(point && across && down);
    Record();
    struct Case
    {
        const char* what;
        wxPoint at;
        s_point candidate;
        std::vector<std::shared_ptr<ktItem>> highlighted;
    };
    const Case cases[] = {
        {"3 and 2 pixels off the point", Pixel(1, 1) + wxPoint(3, 2), s_point(1, 1), {point}},
        {"3 pixels off the crossing each way", Pixel(-2, 0.5) + wxPoint(3, -3), s_point(-2, 0.5), {across, down}},
        {"4 pixels off one line", Pixel(1, 0.5) + wxPoint(0, 4), s_point(1, 0.5), {across}},
        {"empty space", Pixel(2.5, -2), s_point(2.5, -2), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mouse(wxEVT_MOTION, c.at);
        ASSERT_TRUE(Mode()->GetCandidate());
        EXPECT_NEAR(Mode()->GetCandidate()->point().x.value, c.candidate.x.value, 1e-9);
        EXPECT_NEAR(Mode()->GetCandidate()->point().y.value, c.candidate.y.value, 1e-9);
        std::vector<std::shared_ptr<ktItem>> selected = Selected();
        std::vector<std::shared_ptr<ktItem>> expected = c.highlighted;
        std::sort(selected.begin(), selected.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(selected, expected);
    }
    // Moving only records nothing.
    EXPECT_EQ(Points().size(), 1u);
}

TEST_F(DrawPointModeTest, TheCandidateIsDrawnAsAPointOnlyWhileThePointerIsOverTheCanvas)
{
    auto image = std::make_unique<CandidateNotingImage>(document);
    CandidateNotingImage* noting = image.get();
    view->GetRenderers().Install(typeid(ktPoint), std::move(image));
    Mouse(wxEVT_ENTER_WINDOW, Pixel(1, 1));
    Mouse(wxEVT_MOTION, Pixel(1, 1));
    Paint();
    ASSERT_EQ(noting->drawn.size(), 1u);
    EXPECT_NEAR(noting->drawn[0].x.value, 1.0, 1e-12);
    EXPECT_NEAR(noting->drawn[0].y.value, 1.0, 1e-12);

    Mouse(wxEVT_LEAVE_WINDOW, Pixel(1, 1) + wxPoint(400, 0));
    noting->drawn.clear();
    Paint();
    EXPECT_TRUE(noting->drawn.empty());

    Mouse(wxEVT_ENTER_WINDOW, Pixel(0, 0));
    Paint();
    ASSERT_EQ(noting->drawn.size(), 1u);
    EXPECT_NEAR(noting->drawn[0].x.value, 0.0, 1e-12);
    EXPECT_NEAR(noting->drawn[0].y.value, 0.0, 1e-12);
}

// The crossing of two segments gets one point on both, at the crossing, wherever in the pick
// square the click fell. Clicked again before the new point was ever drawn (a quick double
// click), the crossing is all the pick finds: the point standing there is the answer, the
// figure stays as it was and no second step is recorded.
TEST_F(DrawPointModeTest, APointAtACrossingLiesOnBothLinesAndItsDuplicateLeavesNoStep)
{
    // A point far off, so that the history has its first state before the user starts.
    ASSERT_TRUE(AddPoint(-3, -2));
    const auto across = document->AddLineSegment(AddPoint(-3, 0), AddPoint(3, 0)).lock();
    const auto down = document->AddLineSegment(AddPoint(0, -2), AddPoint(0, 2.5)).lock();
    ASSERT_TRUE(across && down);
    Record();
    const std::size_t steps = History();
    const std::size_t incidences = Incidences();
    Click(Pixel(0, 0) + wxPoint(2, -3));
    ASSERT_EQ(Points().size(), 6u);
    const std::shared_ptr<ktItem> first = Points()[5];
    EXPECT_EQ(Incidences(), incidences + 2);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Point");
    EXPECT_NEAR(Place(first).x.value, 0.0, 1e-9);
    EXPECT_NEAR(Place(first).y.value, 0.0, 1e-9);

    std::vector<s_point> before;
    for (const auto& point : Points())
        before.push_back(Place(point));
    Click(Pixel(0, 0) + wxPoint(-3, 1));
    ASSERT_EQ(Points().size(), 6u);
    EXPECT_EQ(Incidences(), incidences + 2);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(Mode()->GetLastPlaced().lock(), first);
    for (std::size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_NEAR(Place(Points()[i]).x.value, before[i].x.value, 1e-12);
        EXPECT_NEAR(Place(Points()[i]).y.value, before[i].y.value, 1e-12);
    }
}

// What a new user does: a point clicked into place, dragged with the selection tool, and two
// undos that take back the drag and then the point.
TEST_F(DrawPointModeTest, APointPlacedAndDraggedIsUndoneInTwoSteps)
{
    // A point far off, so that the history has its first state before the user starts.
    ASSERT_TRUE(AddPoint(-3, -2));
    const std::size_t steps = History();
    Click(Pixel(1, 1));
    ASSERT_EQ(Points().size(), 2u);
    ASSERT_TRUE(Menu("EDIT_SELECT_MODE"));
    Record();
    LeftDrag(Pixel(1, 1), {Pixel(1, 1) + wxPoint(12, 8), Pixel(2, 0)});
    const auto placed = [this] {
        std::vector<s_point> places;
        for (const auto& point : Points())
            if (Place(point).x.value > -2.5)
                places.push_back(Place(point));
        return places;
    };
    ASSERT_EQ(placed().size(), 1u);
    EXPECT_NEAR(placed()[0].x.value, 2.0, 1e-9);
    EXPECT_NEAR(placed()[0].y.value, 0.0, 1e-9);
    EXPECT_EQ(History(), steps + 2);
    EXPECT_EQ(LastStepName(), "Drag");

    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    ASSERT_EQ(placed().size(), 1u);
    EXPECT_NEAR(placed()[0].x.value, 1.0, 1e-9);
    EXPECT_NEAR(placed()[0].y.value, 1.0, 1e-9);
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(Points().size(), 1u);
}

// A pointer far outside the canvas (the capture reports it so) picks nothing and makes a
// point at the transform's finite place for it.
TEST_F(DrawPointModeTest, APointerAtTheEndsOfThePixelRangePicksNothingAndStaysFinite)
{
    ASSERT_TRUE(AddPoint(1, 1));
    Record();
    const wxPoint far[] = {wxPoint(INT_MAX - 1, INT_MIN + 1), wxPoint(INT_MIN + 1, 5), wxPoint(7, INT_MAX)};
    for (const wxPoint& at : far)
    {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        const std::size_t points = Points().size();
        Click(at);
        ASSERT_TRUE(Mode()->GetCandidate());
        EXPECT_TRUE(Mode()->GetCandidate()->point().x.IsFinite());
        EXPECT_TRUE(Mode()->GetCandidate()->point().y.IsFinite());
        ASSERT_EQ(Points().size(), points + 1);
        const std::shared_ptr<ktItem> made = Mode()->GetLastPlaced().lock();
        ASSERT_TRUE(made);
        EXPECT_TRUE(Place(made).x.IsFinite());
        EXPECT_TRUE(Place(made).y.IsFinite());
    }
}

TEST(DrawingModeLock, ShiftKeepsThePointerOnTheNearerAxisThroughTheAnchor)
{
    struct Case
    {
        wxPoint pointer;
        wxPoint locked;
    };
    const Case cases[] = {
        {{103, 150}, {100, 150}},  // nearer the vertical
        {{150, 97}, {150, 100}},   // nearer the horizontal
        {{110, 90}, {110, 100}},   // a tie keeps the horizontal
        {{100, 100}, {100, 100}},  // on the anchor
        {{-2147483647, 5}, {-2147483647, 100}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
        wxMouseEvent event(wxEVT_MOTION);
        event.SetPosition(c.pointer);
        ktDrawView::Mode::LockToAxis(event, 100, 100);
        EXPECT_EQ(event.GetPosition(), c.locked);
    }
}
// The screen's paint, as the canvas makes it: a white surface of the canvas's size, the
// anti-aliasing context, the value images and envelope traces; what it shows, as an image.
wxImage PaintAsTheScreen(ktDrawView& view, bool figureAndOverlayAtOnce)
{
    const wxSize client = view.GetCanvasClientSize();
    wxBitmap bitmap(client.x, client.y, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx smooth(memory);
        smooth.SetUnderlyingDC(&memory);
        ktCanvas* canvas = view.GetCanvas();
        if (figureAndOverlayAtOnce)
        {
            // The whole paint in one pass, as it is made without a kept picture.
            const std::shared_ptr<vnDC> context = canvas->CreateDrawingContext(&smooth, true, true);
            context->clipRect = view.GetZoom()->WorldRegionToPixelRect(view.GetZoom()->GetVisibleRegion());
            view.Draw(context.get());
        }
        else
            canvas->Render(&smooth, true, true);
    }
    return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// While the pointer only moves the candidate, the canvas copies its picture of the figure and
// draws the candidate over it, pixel for pixel what a whole paint shows; whatever changes the
// figure (its items, a refresh asked by anyone, the transform, the size, the selection, the
// mode) makes the next paint paint the figure again, and that paint is right too.
TEST_F(DrawPointModeTest, ThePointerMovesTheCandidateOverAPictureOfTheFigureThatAnyChangeRenews)
{
    const auto a = AddPoint(-2, 1);
    const auto b = AddPoint(2, -1);
    ASSERT_TRUE(a && b);
    ASSERT_FALSE(document->AddLineSegment(a, b).expired());
    ktCanvas* canvas = view->GetCanvas();
    Mouse(wxEVT_ENTER_WINDOW, Pixel(-1, -2));
    Mouse(wxEVT_MOTION, Pixel(-1, -2));
    PaintAsTheScreen(*view, false);
    ASSERT_TRUE(canvas->HasFreshFigurePicture());

    // Over empty space the selection stays empty: each motion paints the candidate alone.
    int figures = canvas->GetFigurePaintCount();
    int copies = canvas->GetPictureCopyCount();
    for (const wxPoint at : {Pixel(-1, -1.5), Pixel(1, 1.5), Pixel(0.5, 2)})
    {
        Mouse(wxEVT_MOTION, at);
        ASSERT_TRUE(canvas->HasFreshFigurePicture());
        const wxImage quick = PaintAsTheScreen(*view, false);
        EXPECT_EQ(canvas->GetFigurePaintCount(), figures);
        EXPECT_EQ(canvas->GetPictureCopyCount(), ++copies);
        EXPECT_TRUE(SamePixels(quick, PaintAsTheScreen(*view, true)));
    }

    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    std::shared_ptr<ktItem> added;
    const Change changes[] = {
        {"a point added", [&] { added = AddPoint(1, 2); }},
        {"an item selected without a refresh", [&] { a->SetSelected(true); }},
        {"the selection cleared", [&] { document->ClearSelection(); }},
        {"the pointer over a point, which it highlights", [&] { Mouse(wxEVT_MOTION, Pixel(2, -1)); }},
        {"a refresh asked by the view", [&] { view->RefreshCanvas(); }},
        {"the transform panned", [&] { view->GetZoom()->Pan(s_vector(0.5, 0.25)); }},
        {"the canvas resized", [&] { canvas->SetSize(canvas->GetSize() + wxSize(20, 10)); }},
        {"the selection tool and back", [&] {
             ASSERT_TRUE(Menu("DRAW_POINT_MODE"));
             ASSERT_TRUE(Menu("DRAW_POINT_MODE"));
         }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        // The candidate stands somewhere first, with a picture kept.
        Mouse(wxEVT_ENTER_WINDOW, Pixel(-1, -1.5));
        Mouse(wxEVT_MOTION, Pixel(-1, -1.5));
        PaintAsTheScreen(*view, false);
        ASSERT_TRUE(canvas->HasFreshFigurePicture());
        figures = canvas->GetFigurePaintCount();
        change.make();
        EXPECT_FALSE(canvas->HasFreshFigurePicture());
        const wxImage painted = PaintAsTheScreen(*view, false);
        EXPECT_EQ(canvas->GetFigurePaintCount(), figures + 1);
        EXPECT_TRUE(SamePixels(painted, PaintAsTheScreen(*view, true)));
    }
    EXPECT_TRUE(added);
}

// Prints and exports, and every paint in a mode without a pointer overlay, paint the figure
// itself and keep no picture.
TEST_F(DrawPointModeTest, OnlyTheScreensPaintUnderThePointToolKeepsAPicture)
{
    ktCanvas* canvas = view->GetCanvas();
    Mouse(wxEVT_ENTER_WINDOW, Pixel(0, 0));
    Mouse(wxEVT_MOTION, Pixel(0, 0));
    Paint();  // without the value images: an export's kind of paint
    EXPECT_FALSE(canvas->HasFreshFigurePicture());
    PaintAsTheScreen(*view, false);
    EXPECT_TRUE(canvas->HasFreshFigurePicture());
    ASSERT_TRUE(Menu("DRAW_POINT_MODE"));
    ASSERT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    const int figures = canvas->GetFigurePaintCount();
    PaintAsTheScreen(*view, false);
    EXPECT_FALSE(canvas->HasFreshFigurePicture());
    EXPECT_EQ(canvas->GetFigurePaintCount(), figures);
}

// A pointer wandering over a figure changes which items show highlighted, and an incidence
// shows while its point is; each paint then paints the kept picture again only around what
// changed, and shows pixel for pixel what a whole paint of the same state shows. The shapes
// the view picks by follow too: the incidence is pickable while it shows, and only then. The
// curve tools place their points as the point tool does, under their own candidate.
TEST_F(DrawPointModeTest, AHighlightFollowingThePointerIsPaintedAgainAroundWhatItTouchedAlone)
{
    const auto a = AddPoint(-2, 1);
    const auto b = AddPoint(2, -1);
    const auto centre = AddPoint(1, 2);
    const auto rim = AddPoint(2, 2);
    ASSERT_TRUE(a && b && centre && rim);
    ASSERT_FALSE(document->AddLineSegment(a, b).expired());
    ASSERT_FALSE(document->AddCircle(centre, rim).expired());
    // A radius held at its length, drawn with its value's text beside the circle.
    ASSERT_FALSE(document->AddDistanceConstraint(centre, rim, ktValue(std::wstring(L"1"), 0)).expired());
    // A point on the segment's middle, made as the user makes it, with its incidence.
    Mouse(wxEVT_ENTER_WINDOW, Pixel(0, 0));
    PaintAsTheScreen(*view, false);
    Click(Pixel(0, 0));
    std::shared_ptr<ktItem> incidence;
    for (const auto& item : document->GetItemSet()->GetItems())
        if (dynamic_cast<ktIncidence*>(item.get()))
            incidence = item;
    ASSERT_TRUE(incidence);
    ktCanvas* canvas = view->GetCanvas();

    struct Tool
    {
        const char* what;
        const char* command;
        // The clicks that open the tool's construction, away from the pointer's path.
        std::vector<std::pair<double, double>> opening;
    };
    const Tool tools[] = {
        {"the point tool", nullptr, {}},
        {"the circle tool, its centre placed", "DRAW_CIRCLE_MODE", {{3, -2}}},
        {"the ellipse tool, its foci placed", "DRAW_ELLIPSE_MODE", {{-3, -2}, {-3.5, -2.5}}},
    };
    struct Step
    {
        const char* over;
        double x, y;
        bool incidenceShows;
    };
    // The segment runs from (-2, 1) to (2, -1) through the new point at the origin; the circle
    // about (1, 2) has radius 1, so (1, 3) is on it.
    const Step steps[] = {
        {"empty space", -1, -2, false},
        {"an end of the segment", -2, 1, false},
        {"the point on the segment", 0, 0, true},
        {"the circle", 1, 3, false},
        // The incidence shows while either of its items is selected.
        {"the segment", -1, 0.5, true},
        {"the point on the segment again", 0, 0, true},
        {"the other end", 2, -1, false},
        {"empty space again", -1, -2, false},
    };
    for (const Tool& tool : tools)
    {
        SCOPED_TRACE(tool.what);
        if (tool.command)
        {
            ASSERT_TRUE(Menu(tool.command));
            for (const auto& [x, y] : tool.opening)
                Click(Pixel(x, y));
        }
        Mouse(wxEVT_ENTER_WINDOW, Pixel(-1, -2));
        Mouse(wxEVT_MOTION, Pixel(-1, -2));
        PaintAsTheScreen(*view, false);
        const int figures = canvas->GetFigurePaintCount();
        const int patches = canvas->GetPicturePatchCount();
        for (const Step& step : steps)
        {
            SCOPED_TRACE(step.over);
            Mouse(wxEVT_MOTION, Pixel(step.x, step.y));
            const wxImage quick = PaintAsTheScreen(*view, false);
            wxRect bounds;
            EXPECT_EQ(view->GetShapeCache().GetItemBounds(incidence, bounds), step.incidenceShows);
            EXPECT_TRUE(SamePixels(quick, PaintAsTheScreen(*view, true)));
        }
        // Every paint that drew was a part; the highlight changed at every step but the first,
        // which stays over empty space.
        EXPECT_EQ(canvas->GetFigurePaintCount() - figures, canvas->GetPicturePatchCount() - patches);
        EXPECT_EQ(canvas->GetPicturePatchCount() - patches, static_cast<int>(std::size(steps)) - 1);
        ASSERT_TRUE(Menu(tool.command ? tool.command : "DRAW_POINT_MODE"));
        ASSERT_TRUE(Menu("DRAW_POINT_MODE"));
    }
}

// A change of marks that reaches many items (the selection of a circle that 70 points lie on,
// which shows their 70 incidences) paints the whole figure again, as a part that large would
// save little; the screen is right either way.
TEST_F(DrawPointModeTest, AChangeOfMarksReachingManyItemsPaintsTheWholeFigureAgain)
{
    const auto centre = AddPoint(0, 0);
    const auto rim = AddPoint(2.5, 0);
    ASSERT_TRUE(centre && rim);
    const std::shared_ptr<ktItem> circle = document->AddCircle(centre, rim).lock();
    ASSERT_TRUE(circle);
    for (int i = 1; i <= 70; ++i)
    {
        const double angle = 2 * 3.14159265358979 * i / 71;
        ASSERT_FALSE(document
                         ->AddPointOnObjects(s_point(2.5 * std::cos(angle), 2.5 * std::sin(angle)),
                                             circle->GetEngineObject(), KRGObject(), KRReal(0.0))
                         .expired());
    }
    ASSERT_EQ(Incidences(), 70u);
    ktCanvas* canvas = view->GetCanvas();
    Mouse(wxEVT_ENTER_WINDOW, Pixel(-3.5, -2.8));
    Mouse(wxEVT_MOTION, Pixel(-3.5, -2.8));
    PaintAsTheScreen(*view, false);
    const int figures = canvas->GetFigurePaintCount();
    const int patches = canvas->GetPicturePatchCount();
    circle->SetSelected(true);
    const wxImage quick = PaintAsTheScreen(*view, false);
    EXPECT_EQ(canvas->GetFigurePaintCount(), figures + 1);
    EXPECT_EQ(canvas->GetPicturePatchCount(), patches);
    EXPECT_TRUE(SamePixels(quick, PaintAsTheScreen(*view, true)));
}
} // namespace file_ktDrawPointModeTest

namespace file_ktDrawPointModeTest
{
// A point placed with the tool gets its label outside it, away from the window's centre: to
// the right of a point right of the centre, to the upper left of one to the upper left (its
// box's top-left corner, in canvas pixels, against the point's pixel).
TEST_F(DrawPointModeTest, APlacedPointsLabelGoesAwayFromTheWindowCentre)
{
    struct Case
    {
        const char* what;
        s_point place;
        bool right;
    };
    const Case cases[] = {
        {"right of the centre", s_point(3, 0), true},
        {"upper left", s_point(-2, 2), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Click(Pixel(c.place.x.value, c.place.y.value));
        const std::shared_ptr<ktItem> point = Mode()->GetLastPlaced().lock();
        ASSERT_TRUE(point);
        const std::shared_ptr<ktLabel> label = document->FindLabelForPoint(point).lock();
        ASSERT_TRUE(label);
        const wxPoint corner = view->GetZoom()->WorldToScreenPixel(label->GetAttachmentPoint(0));
        const wxPoint at = Pixel(c.place.x.value, c.place.y.value);
        if (c.right)
        {
            EXPECT_GT(corner.x, at.x);
        }
        else
        {
            EXPECT_LT(corner.x, at.x);
        }
        EXPECT_LT(corner.y, at.y);
        Record();
    }
}
} // namespace file_ktDrawPointModeTest
