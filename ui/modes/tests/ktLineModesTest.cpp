// The segment, vector, polygon and infinite-line tools driven as a user drives them: a drag or
// two clicks make one object between two points, placed or found, as one named step that one
// undo takes back; a release within the first point's pick square makes nothing; Shift keeps
// the free end on the horizontal or vertical; the polygon closes at the segment that returns to
// its first vertex, and undo while a segment is open drops only that segment and the chain; an
// infinite line drawn through two points is joined to both, between empty spots to none.
//
// The world is 48 pixels to a unit, y up, the origin in the canvas's middle (ModesFixture.h):
// a pixel offset of n is n/48 of a unit.

#include "ModesFixture.h"

#include "document/items/ktIncidence.h"
#include "document/items/ktLine.h"
#include "document/items/ktPolygon.h"
#include "ui/modes/ktLineModes.h"

#include <typeinfo>
#include "engine/testing/DynamicType.h"

namespace file_ktLineModesTest
{
using modes_testing::ModesTest;

class LineModesTest : public ModesTest
{
protected:
    void SetUp() override { ASSERT_NE(NewView(), nullptr); }

    void Tool(const char* command, int kind)
    {
        ASSERT_TRUE(Menu(command));
        ASSERT_EQ(view->GetModeKind(), kind);
    }

    template <class Mode>
    Mode* Current() const
    {
        return dynamic_cast<Mode*>(view->GetMode().get());
    }

    // A click as the user makes it: the pointer comes, the button goes down and up.
    void Click(wxPoint at, bool shift = false)
    {
        Mouse(wxEVT_MOTION, at, false, false, false, shift);
        Mouse(wxEVT_LEFT_DOWN, at, true, false, false, shift);
        Mouse(wxEVT_LEFT_UP, at, false, false, false, shift);
        Record();
    }

    void Drag(wxPoint from, wxPoint to, bool shift = false)
    {
        Mouse(wxEVT_MOTION, from);
        const wxPoint half((from.x + to.x) / 2, (from.y + to.y) / 2);
        LeftDrag(from, {half, to}, false, shift);
        Record();
    }

    // The items of exactly that class.
    template <class Item>
    std::vector<std::shared_ptr<Item>> All() const
    {
        std::vector<std::shared_ptr<Item>> found;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (DynamicType(item) == typeid(Item))
                found.push_back(std::dynamic_pointer_cast<Item>(item));
        return found;
    }

    static void ExpectAt(const s_point& place, double x, double y)
    {
        EXPECT_NEAR(place.x.value, x, 1e-9);
        EXPECT_NEAR(place.y.value, y, 1e-9);
    }
};

TEST_F(LineModesTest, EachToolIsItsOwnModeWithItsStatusText)
{
    struct Case
    {
        const char* command;
        int kind;
        const char* status;
    };
    const Case cases[] = {
        {"DRAW_LINE_SEGMENT_MODE", 5, "Drawing Segments"},
        {"DRAW_LINE_VECTOR_MODE", 8, "Drawing Vectors"},
        {"DRAW_POLYGON_MODE", 7, "Drawing Polygons"},
        {"DRAW_LINE_INFINITE_MODE", 6, "Drawing Infinite Lines"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        Tool(c.command, c.kind);
        EXPECT_EQ(view->GetMode()->GetStatusText(), c.status);
        EXPECT_EQ(view->GetMode()->GetCursor(), wxCROSS_CURSOR);
        // Chosen again, the tool gives way to selection.
        ASSERT_TRUE(Menu(c.command));
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    }
}

TEST_F(LineModesTest, ADragMakesOneSegmentBetweenTwoNewPointsAsOneStepThatOneUndoTakesBack)
{
    Tool("DRAW_LINE_SEGMENT_MODE", 5);
    const std::size_t steps = Steps();
    const wxPoint from = Pixel(-1, 0);
    Drag(from, from + wxPoint(20, 0));
    const auto segments = All<ktLineSegment>();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(Points().size(), 2u);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Line Segment");
    s_point first, second;
    ASSERT_TRUE(segments[0]->GetFirstPointLocation(first) && segments[0]->GetSecondPointLocation(second));
    ExpectAt(first, -1, 0);
    ExpectAt(second, -1 + 20 / 48.0, 0);
    EXPECT_FALSE(Current<ktDrawView::DrawLineMode>()->GetFirstPoint()) << "the drag ended the segment";
    EXPECT_EQ(Current<ktDrawView::DrawLineMode>()->GetLastSegment().lock(), segments[0]);

    Undo();
    EXPECT_TRUE(All<ktLineSegment>().empty());
    EXPECT_TRUE(Points().empty());
}

// A press with no motion before it over the canvas (the tool chosen from the keyboard, or the
// pointer's arrival taken by the tool before) still starts the object where it is pressed.
TEST_F(LineModesTest, ADragWhosePressCameBeforeAnyMotionStillMakesItsObject)
{
    struct Case
    {
        const char* command;
        int kind;
    };
    for (const Case& c : {Case{"DRAW_LINE_SEGMENT_MODE", 5}, Case{"DRAW_LINE_VECTOR_MODE", 8}})
    {
        SCOPED_TRACE(c.command);
        ASSERT_NE(NewView(), nullptr);
        Tool(c.command, c.kind);
        const wxPoint from = Pixel(-1, 0);
        const wxPoint to = from + wxPoint(24, 0);
        LeftDrag(from, {from + wxPoint(12, 0), to});
        Record();
        EXPECT_EQ(Points().size(), 2u) << "no object between the drag's ends";
        EXPECT_EQ(LastStepName(), c.kind == 5 ? "Add Line Segment" : "Add Vector");
    }
}

TEST_F(LineModesTest, AReleaseWithinThePickSquareKeepsTheSegmentOpenAndTheNextPressEndsIt)
{
    Tool("DRAW_LINE_SEGMENT_MODE", 5);
    const std::size_t steps = Steps();
    const wxPoint from = Pixel(0, 1);
    // 8 pixels: a drag (beyond 5) ending inside the 10-pixel square of the first point.
    Drag(from, from + wxPoint(8, 0));
    EXPECT_TRUE(All<ktLineSegment>().empty());
    EXPECT_TRUE(Points().empty());
    EXPECT_EQ(Steps(), steps);
    ASSERT_TRUE(Current<ktDrawView::DrawLineMode>()->GetFirstPoint());

    // The press elsewhere ends it: from the first press to here.
    Click(Pixel(2, 1));
    const auto segments = All<ktLineSegment>();
    ASSERT_EQ(segments.size(), 1u);
    s_point first, second;
    ASSERT_TRUE(segments[0]->GetFirstPointLocation(first) && segments[0]->GetSecondPointLocation(second));
    ExpectAt(first, 0, 1);
    ExpectAt(second, 2, 1);
    EXPECT_EQ(Steps(), steps + 1);
    // The release of that click starts nothing new.
    EXPECT_FALSE(Current<ktDrawView::DrawLineMode>()->GetFirstPoint());
}

TEST_F(LineModesTest, FromAnExistingPointToAnExistingPointNoPointIsMade)
{
    const auto a = AddPoint(-1, -1);
    const auto b = AddPoint(1, 1);
    ASSERT_TRUE(a && b);
    Record();
    Tool("DRAW_LINE_SEGMENT_MODE", 5);
    Drag(Pixel(-1, -1) + wxPoint(2, 1), Pixel(1, 1) + wxPoint(-3, 2));
    const auto segments = All<ktLineSegment>();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(Points().size(), 2u);
    EXPECT_TRUE(segments[0]->HasEndPoints(a->GetEngineObject(), b->GetEngineObject()));
    EXPECT_EQ(Current<ktDrawView::DrawLineMode>()->GetLastEndItem().lock(), b);
}

TEST_F(LineModesTest, WithShiftTheFreeEndKeepsToTheHorizontalOrVerticalOfThePress)
{
    Tool("DRAW_LINE_SEGMENT_MODE", 5);
    struct Case
    {
        const char* what;
        wxPoint offset;
        // Where the free end lands, in world units from the press.
        double dx, dy;
    };
    const Case cases[] = {
        {"mostly across: horizontal", wxPoint(30, -7), 30 / 48.0, 0},
        {"mostly down: vertical", wxPoint(6, 40), 0, -40 / 48.0},
    };
    double y = 2;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxPoint from = Pixel(-2, y);
        Mouse(wxEVT_MOTION, from);
        Mouse(wxEVT_LEFT_DOWN, from, true, false, false, true);
        Mouse(wxEVT_MOTION, from + c.offset, true, false, false, true);
        HandlePosted();
        // The candidate follows the locked pointer.
        ASSERT_TRUE(Current<ktDrawView::DrawLineMode>()->GetCandidate());
        ExpectAt(Current<ktDrawView::DrawLineMode>()->GetCandidate()->point(), -2 + c.dx, y + c.dy);
        Mouse(wxEVT_LEFT_UP, from + c.offset, false, false, false, true);
        Record();
        const auto segments = All<ktLineSegment>();
        ASSERT_FALSE(segments.empty());
        s_point second;
        ASSERT_TRUE(segments.back()->GetSecondPointLocation(second));
        ExpectAt(second, -2 + c.dx, y + c.dy);
        y -= 3;
    }
}

TEST_F(LineModesTest, TheVectorToolDrawsAVectorFromThePressToTheReleaseAsOneStep)
{
    Tool("DRAW_LINE_VECTOR_MODE", 8);
    const std::size_t steps = Steps();
    // 24 pixels down: half a unit.
    Drag(Pixel(1, 1), Pixel(1, 1) + wxPoint(0, 24));
    const auto vectors = All<ktVector>();
    ASSERT_EQ(vectors.size(), 1u);
    EXPECT_TRUE(All<ktLineSegment>().empty());
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Vector");
    EXPECT_EQ(Current<ktDrawView::DrawVectorMode>()->GetLastVector().lock(), vectors[0]);
    s_point tail, head;
    ASSERT_TRUE(vectors[0]->GetFirstPointLocation(tail) && vectors[0]->GetSecondPointLocation(head));
    ExpectAt(tail, 1, 1);
    ExpectAt(head, 1, 0.5);
    // The overlay of an open vector paints without trouble.
    Mouse(wxEVT_MOTION, Pixel(-2, 0));
    Mouse(wxEVT_LEFT_DOWN, Pixel(-2, 0), true);
    Mouse(wxEVT_MOTION, Pixel(-2, 0) + wxPoint(3, 3), true);
    Paint();
}

TEST_F(LineModesTest, APolygonClosesAtTheSegmentBackToItsFirstVertex)
{
    Tool("DRAW_POLYGON_MODE", 7);
    const std::size_t steps = Steps();
    const wxPoint a = Pixel(-1, -1);
    const wxPoint b = Pixel(1, -1);
    const wxPoint c = Pixel(0, 1);
    Click(a);
    Click(b);
    Click(c);
    EXPECT_TRUE(All<ktPolygon>().empty()) << "an open chain is no polygon";
    EXPECT_EQ(Current<ktDrawView::DrawPolyLineMode>()->GetChain().size(), 2u);
    Click(a);
    EXPECT_EQ(All<ktLineSegment>().size(), 3u);
    EXPECT_EQ(Points().size(), 3u);
    EXPECT_EQ(All<ktPolygon>().size(), 1u);
    // Three segments and the polygon, each its own step.
    EXPECT_EQ(Steps(), steps + 4);
    EXPECT_EQ(LastStepName(), "Add Polygon");
    EXPECT_TRUE(Current<ktDrawView::DrawPolyLineMode>()->GetChain().empty());
    EXPECT_FALSE(Current<ktDrawView::DrawPolyLineMode>()->GetFirstPoint()) << "no new chain is begun";
}

// Undo with a segment open drops that segment and the chain with it; a chain kept after the
// cancel would offer its abandoned segments with the next chain and that one would never close.
TEST_F(LineModesTest, UndoWhileASegmentIsOpenCancelsOnlyItAndTheNextChainStillCloses)
{
    Tool("DRAW_POLYGON_MODE", 7);
    Click(Pixel(-3, 2));
    Click(Pixel(-2, 2));
    ASSERT_EQ(All<ktLineSegment>().size(), 1u);
    ASSERT_TRUE(Current<ktDrawView::DrawPolyLineMode>()->GetFirstPoint());
    const std::size_t steps = Steps();
    Undo();
    EXPECT_EQ(All<ktLineSegment>().size(), 1u) << "the segment made stays";
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(Current<ktDrawView::DrawPolyLineMode>()->GetFirstPoint());
    EXPECT_TRUE(Current<ktDrawView::DrawPolyLineMode>()->GetChain().empty());
    // A second undo, with nothing open, is the document's.
    Undo();
    EXPECT_TRUE(All<ktLineSegment>().empty());

    const wxPoint d = Pixel(0, -1);
    Click(d);
    Click(Pixel(2, -1));
    Click(Pixel(1, 1));
    Click(d);
    EXPECT_EQ(All<ktPolygon>().size(), 1u);
}

TEST_F(LineModesTest, AnInfiniteLineThroughTwoPointsIsJoinedToBothAndBetweenEmptySpotsToNone)
{
    const auto p = AddPoint(-2, 0);
    const auto q = AddPoint(2, 1);
    ASSERT_TRUE(p && q);
    Record();
    Tool("DRAW_LINE_INFINITE_MODE", 6);
    struct Case
    {
        const char* what;
        wxPoint from;
        wxPoint to;
        std::size_t incidences;
        // A point the line passes through.
        s_point through;
    };
    const Case cases[] = {
        {"point to point, a few pixels off each", Pixel(-2, 0) + wxPoint(2, -2), Pixel(2, 1) + wxPoint(-1, 3), 2,
         s_point(2, 1)},
        {"empty spot to empty spot", Pixel(-1, -2), Pixel(1, -2), 0, s_point(0, -2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::size_t steps = Steps();
        const std::size_t lines = All<ktLineInfinite>().size();
        const std::size_t incidences = All<ktIncidence>().size();
        Drag(c.from, c.to);
        ASSERT_EQ(All<ktLineInfinite>().size(), lines + 1);
        EXPECT_EQ(All<ktIncidence>().size(), incidences + c.incidences);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStepName(), "Add Infinite Line");
        const auto line = std::dynamic_pointer_cast<ktLine>(Current<ktDrawView::DrawLineInfiniteMode>()->GetNewLine().lock());
        ASSERT_TRUE(line);
        const s_line value = line->GetLineValue();
        EXPECT_NEAR((value.normal.x * c.through.x + value.normal.y * c.through.y + value.c).value, 0.0, 1e-9);
        EXPECT_EQ(Current<ktDrawView::DrawLineInfiniteMode>()->GetState(), 0);
    }
}

TEST_F(LineModesTest, AnInfiniteLineClickedWithinFivePixelsWaitsForASecondClick)
{
    const auto p = AddPoint(1, -1);
    ASSERT_TRUE(p);
    Record();
    Tool("DRAW_LINE_INFINITE_MODE", 6);
    auto* mode = Current<ktDrawView::DrawLineInfiniteMode>();
    // Hovering a point selects it; leaving it clears the selection.
    Mouse(wxEVT_MOTION, Pixel(1, -1) + wxPoint(3, 2));
    EXPECT_EQ(mode->GetHoverItem().lock(), p);
    EXPECT_EQ(Selected(), std::vector<std::shared_ptr<ktItem>>{p});
    Mouse(wxEVT_MOTION, Pixel(-1, 2));
    EXPECT_TRUE(Selected().empty());

    const wxPoint first = Pixel(-1, 2);
    Mouse(wxEVT_LEFT_DOWN, first, true);
    EXPECT_EQ(mode->GetState(), 1);
    Mouse(wxEVT_LEFT_UP, first + wxPoint(3, 0));
    EXPECT_EQ(mode->GetState(), 3);
    EXPECT_TRUE(All<ktLineInfinite>().empty());
    Mouse(wxEVT_MOTION, Pixel(1, -1));
    EXPECT_TRUE(mode->GetCandidateLine());
    Paint();
    Mouse(wxEVT_LEFT_DOWN, Pixel(1, -1) + wxPoint(1, 1), true);
    Mouse(wxEVT_LEFT_UP, Pixel(1, -1) + wxPoint(1, 1));
    EXPECT_EQ(mode->GetState(), 0);
    EXPECT_EQ(All<ktLineInfinite>().size(), 1u);
    EXPECT_EQ(All<ktIncidence>().size(), 1u) << "only the second click hit a point";
    EXPECT_FALSE(mode->GetCandidateLine());
}

TEST_F(LineModesTest, UndoWaitingForTheSecondClickCancelsTheLineAndThenUndoesTheDocument)
{
    Tool("DRAW_LINE_INFINITE_MODE", 6);
    auto* mode = Current<ktDrawView::DrawLineInfiniteMode>();
    Drag(Pixel(-2, -2), Pixel(2, 2));
    ASSERT_EQ(All<ktLineInfinite>().size(), 1u);
    Mouse(wxEVT_LEFT_DOWN, Pixel(0, 2), true);
    Mouse(wxEVT_LEFT_UP, Pixel(0, 2));
    ASSERT_EQ(mode->GetState(), 3);
    Undo();
    EXPECT_EQ(mode->GetState(), 0);
    EXPECT_EQ(All<ktLineInfinite>().size(), 1u);
    Undo();
    EXPECT_TRUE(All<ktLineInfinite>().empty());
}
// With Shift held while dragging, the line's second position keeps to the horizontal or the
// vertical through the first: a drag 40 across and 6 down gives the horizontal y = -1.
TEST_F(LineModesTest, WithShiftAnInfiniteLineIsHorizontalOrVertical)
{
    Tool("DRAW_LINE_INFINITE_MODE", 6);
    const wxPoint from = Pixel(-1, -1);
    Mouse(wxEVT_MOTION, from);
    LeftDrag(from, {from + wxPoint(20, 3), from + wxPoint(40, 6)}, false, true);
    const auto lines = All<ktLineInfinite>();
    ASSERT_EQ(lines.size(), 1u);
    const s_line value = lines[0]->GetLineValue();
    EXPECT_NEAR(value.normal.x.value, 0.0, 1e-12);
    // On the line: (0, -1) and (5, -1).
    for (const double x : {0.0, 5.0})
        EXPECT_NEAR((value.normal.x * KRReal(x) + value.normal.y * KRReal(-1.0) + value.c).value, 0.0, 1e-9);
}
} // namespace file_ktLineModesTest
