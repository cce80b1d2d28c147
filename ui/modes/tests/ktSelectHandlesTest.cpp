// The selection mode's line and function handles, driven by events through the canvas as the
// toolkit hands them, on the real view, document, engine and undo history (the document file
// format as the undo snapshots). The canvas is 400 x 300 pixels with the world origin in the
// middle and 48 pixels to a world unit (12.7 mm at 96 dpi), y up; the expected values below
// are worked out from those numbers, not read back from the code.

#include "ModesFixture.h"

#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktFunction.h"
#include "document/items/ktLine.h"
#include "engine/core/Builders.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/solver/GraphObject.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/modes/ktSelectHandles.h"
#include "ui/modes/ktSelectMode.h"
#include "ui/testing/Screenshots.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/imagpng.h>

namespace
{
using namespace modes_testing;
using algebra_building::Int;
using algebra_building::Var;

class SelectHandlesTest : public ModesTest
{
public:
    // The snapshots' formulas are read back through the XML layer's DOM reader.
    SelectHandlesTest() { InstallXMLDOMReader(); }

    ktDrawView::SelectMode* Select() const { return dynamic_cast<ktDrawView::SelectMode*>(view->GetMode().get()); }

    std::shared_ptr<ktDrawView::SelectMode::LineInfinite> LineHandle() const
    {
        return Select() ? Select()->GetLineHandle() : nullptr;
    }
    std::shared_ptr<ktDrawView::SelectMode::Function> FunctionHandle() const
    {
        return Select() ? Select()->GetFunctionHandle() : nullptr;
    }

    // The only item of the kind in the document (after an undo the items are new ones).
    template <class T>
    std::shared_ptr<T> Only() const
    {
        std::shared_ptr<T> found;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (auto typed = std::dynamic_pointer_cast<T>(item))
                found = typed;
        return found;
    }

    // The line's signed distance of the world point, the line made of unit normal.
    static double Off(const s_line& line, double x, double y)
    {
        const double n = std::hypot(line.normal.x.value, line.normal.y.value);
        return (line.normal.x.value * x + line.normal.y.value * y + line.c.value) / n;
    }

    // The graph's y at x, from its engine curve.
    static double GraphY(const std::shared_ptr<ktFunction>& graph, double x)
    {
        return graph->GetEngineObject()->point_at_parameter(KRReal(x)).y.value;
    }

    // A click as the user makes it: press and release at one pixel.
    void Click(wxPoint at)
    {
        Mouse(wxEVT_LEFT_DOWN, at, true);
        Mouse(wxEVT_LEFT_UP, at);
    }

    // Selects the item as a click at the pixel would, through the mode's own notice.
    void SelectAt(const std::shared_ptr<ktItem>& item, wxPoint at)
    {
        document->ClearSelection();
        item->SetSelected(true);
        Select()->OnSelectionChanged(document, &at, true);
    }

    wxPoint Origin() const { return Pixel(0, 0); }

    static void SaveShot(const wxImage& image, const char* name) { KeepScreenshot(image, name); }

    RealSnapshots real;
};

// ---------------------------------------------------------------------------------------
// The line handle

TEST_F(SelectHandlesTest, ClickingAnInfiniteLineGivesAHandleAtTheFootAndAPointDropsIt)
{
    ASSERT_NE(NewView(), nullptr);
    const auto line = document->AddLineInfinite(s_line(0, 1, -1), {}).lock(); // y = 1
    const auto point = AddPoint(-3, -2);
    Record();
    // 1 pixel above the line at x = 2: the foot is (2, 1).
    Click(Pixel(2, 1) + wxPoint(0, -1));
    ASSERT_NE(LineHandle(), nullptr);
    EXPECT_EQ(LineHandle()->GetItem(), line);
    EXPECT_EQ(LineHandle()->GetState(), 1);
    EXPECT_NEAR(LineHandle()->GetPivot().x.value, 2.0, 1.0 / 48);
    EXPECT_NEAR(LineHandle()->GetPivot().y.value, 1.0, 1e-9);
    // The same line clicked again elsewhere keeps its handle (and its pivot).
    const auto kept = LineHandle();
    Click(Pixel(-1, 1));
    EXPECT_EQ(LineHandle(), kept);
    Click(Pixel(-3, -2));
    EXPECT_EQ(Selected(), std::vector<std::shared_ptr<ktItem>>{point});
    EXPECT_EQ(LineHandle(), nullptr);
}

TEST_F(SelectHandlesTest, APivotDragMovesOncePerIdleStepByTheWholeWayAndIsOneUndoStep)
{
    ASSERT_NE(NewView(), nullptr);
    document->AddLineInfinite(s_line(0, 1, -1), {}); // y = 1
    Record();
    Click(Pixel(2, 1));
    ASSERT_NE(LineHandle(), nullptr);
    const std::size_t before = History();
    const wxPoint pivot = Pixel(2, 1);

    Mouse(wxEVT_LEFT_DOWN, pivot, true);
    // The first drag event only sets the baseline.
    Mouse(wxEVT_MOTION, pivot + wxPoint(0, 2), true);
    EXPECT_EQ(LineHandle()->GetState(), 2);
    Idle();
    EXPECT_NEAR(Off(Only<ktLineInfinite>()->GetLineValue(), 0, 1), 0.0, 1e-9);
    // Four motions, then one idle step: 46 pixels up from the baseline in all.
    for (const int y : {-10, -20, -30, -44})
        Mouse(wxEVT_MOTION, pivot + wxPoint(3, y), true);
    EXPECT_NEAR(Off(Only<ktLineInfinite>()->GetLineValue(), 0, 1), 0.0, 1e-9);
    Idle();
    // 46 / 48 world units higher: y = 1 + 46/48.
    const double moved = 1.0 + 46.0 / 48.0;
    EXPECT_NEAR(Off(Only<ktLineInfinite>()->GetLineValue(), 0, moved), 0.0, 1e-9);
    EXPECT_NEAR(LineHandle()->GetPivot().y.value, moved, 1e-9);
    EXPECT_TRUE(LineHandle()->IsDragOpen());
    Mouse(wxEVT_LEFT_UP, pivot + wxPoint(3, -44));
    HandlePosted();
    EXPECT_FALSE(LineHandle()->IsDragOpen());
    EXPECT_EQ(History(), before + 1);
    EXPECT_EQ(LastStepName(), "Drag Selection");
    // The release neither clicked elsewhere nor dragged the line on.
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_NEAR(Off(Only<ktLineInfinite>()->GetLineValue(), 0, moved), 0.0, 1e-9);

    document->GetCommandProcessor()->Undo();
    ASSERT_NE(Only<ktLineInfinite>(), nullptr);
    EXPECT_NEAR(Off(Only<ktLineInfinite>()->GetLineValue(), 0, 1), 0.0, 1e-6);
}

TEST_F(SelectHandlesTest, TheWayNotYetAppliedAtTheReleaseBelongsToTheDragsOneStep)
{
    ASSERT_NE(NewView(), nullptr);
    document->AddLineInfinite(s_line(0, 1, -1), {}); // y = 1
    Record();
    Click(Pixel(2, 1));
    ASSERT_NE(LineHandle(), nullptr);
    const std::size_t before = History();
    const wxPoint pivot = Pixel(2, 1);
    Mouse(wxEVT_LEFT_DOWN, pivot, true);
    Mouse(wxEVT_MOTION, pivot, true);
    Idle();
    // 24 pixels down, released before any idle step: half a unit lower, in the same step.
    Mouse(wxEVT_MOTION, pivot + wxPoint(0, 24), true);
    Mouse(wxEVT_LEFT_UP, pivot + wxPoint(0, 24));
    Idle();
    EXPECT_NEAR(Off(Only<ktLineInfinite>()->GetLineValue(), 0, 0.5), 0.0, 1e-9);
    EXPECT_EQ(History(), before + 1);
    document->GetCommandProcessor()->Undo();
    EXPECT_NEAR(Off(Only<ktLineInfinite>()->GetLineValue(), 0, 1), 0.0, 1e-6);
}

TEST_F(SelectHandlesTest, APressNearTheLineOffThePivotTurnsItAboutThePivot)
{
    ASSERT_NE(NewView(), nullptr);
    document->AddLineInfinite(s_line(0, 1, -1), {}); // y = 1
    Record();
    Click(Pixel(2, 1));
    ASSERT_NE(LineHandle(), nullptr);
    const std::size_t before = History();
    const wxPoint pivot = Pixel(2, 1);
    // 12 pixels along the line: off the pivot (line width 1 + 6), on the line.
    Mouse(wxEVT_LEFT_DOWN, pivot + wxPoint(12, 0), true);
    EXPECT_TRUE(LineHandle()->IsRotating());
    Mouse(wxEVT_MOTION, pivot + wxPoint(12, -1), true);
    EXPECT_EQ(LineHandle()->GetState(), 3);
    Idle();
    // To the pixel of (3, 2): the line through the pivot (2, 1) and (3, 2).
    Mouse(wxEVT_MOTION, Pixel(3, 2), true);
    Idle();
    // Within a pixel (1/48): the pivot and the pointer sit on whole pixels.
    const s_line turned = Only<ktLineInfinite>()->GetLineValue();
    EXPECT_NEAR(Off(turned, 2, 1), 0.0, 0.021);
    EXPECT_NEAR(Off(turned, 3, 2), 0.0, 0.021);
    Mouse(wxEVT_LEFT_UP, Pixel(3, 2));
    HandlePosted();
    Idle();
    EXPECT_EQ(History(), before + 1);
    EXPECT_EQ(LastStepName(), "Drag Selection");
    // No item drag followed the release from where the press was.
    const s_line after = Only<ktLineInfinite>()->GetLineValue();
    EXPECT_NEAR(Off(after, 2, 1), 0.0, 0.021);
    EXPECT_NEAR(Off(after, 3, 2), 0.0, 0.021);
}

TEST_F(SelectHandlesTest, ADragAwayFromPivotAndLineOpensNoBracketAndRecordsNothing)
{
    ASSERT_NE(NewView(), nullptr);
    document->AddLineInfinite(s_line(0, 1, -1), {}); // y = 1
    const auto point = AddPoint(-3, -2);
    Record();
    Click(Pixel(2, 1));
    const auto handle = LineHandle();
    ASSERT_NE(handle, nullptr);
    const std::size_t before = History();
    // 2 world units (96 pixels) below the line.
    const wxPoint far = Pixel(2, -1);
    Mouse(wxEVT_LEFT_DOWN, far, true);
    Mouse(wxEVT_MOTION, far + wxPoint(1, 0), true);
    EXPECT_EQ(handle->GetState(), 1);
    EXPECT_FALSE(handle->IsDragOpen());
    // An edit made meanwhile is a step of its own, not part of any drag.
    document->AddPoint(s_point(4, -2), KRReal(0.0));
    EXPECT_EQ(History(), before + 1);
    Mouse(wxEVT_MOTION, far + wxPoint(30, 20), true);
    Mouse(wxEVT_LEFT_UP, far + wxPoint(30, 20));
    EXPECT_EQ(History(), before + 1);
    (void)point;
}

TEST_F(SelectHandlesTest, AnAxisHandleRescalesItsAxisByTheRatioOfTheWorldCoordinates)
{
    // Pixels right of the origin's pixel where the drag starts and ends; the factor on the
    // model's x scale, for an origin exactly on a pixel (1: nothing may change).
    struct Case
    {
        const char* name;
        int from;
        int to;
        double factor;
    };
    const Case cases[] = {
        {"3 to 6 doubles", 144, 288, 2.0},
        {"6 to 3 halves", 288, 144, 0.5},
        {"across the origin nothing", 144, -96, 1.0},
        {"just past the origin nothing", 144, -2, 1.0},
        {"left side -2 to -4 doubles", -96, -192, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewView(), nullptr);
        document->documentKind = 1;
        document->AddAxes();
        std::weak_ptr<ktItem> xAxis;
        std::weak_ptr<ktItem> yAxis;
        document->GetAxes(xAxis, yAxis);
        ASSERT_FALSE(xAxis.expired());
        // A first step, so that the history holds the state before the drag.
        AddPoint(5, 5);
        Record();
        const wxPoint start = Origin() + wxPoint(c.from, 0);
        SelectAt(xAxis.lock(), start);
        ASSERT_NE(LineHandle(), nullptr);
        EXPECT_TRUE(LineHandle()->IsAxis());
        const double sx = view->GetZoom()->GetModelScaleX();
        // The world x of a pixel is its distance from the origin over 48: the factor is the
        // ratio of the two distances, with the origin where the transform puts it.
        const double o = view->GetZoom()->WorldToScreen(s_point(0, 0)).x.value;
        const double factor =
            c.factor == 1.0 ? 1.0 : (Origin().x + c.to - o) / (Origin().x + c.from - o);
        ASSERT_NEAR(factor, c.factor, 0.02);
        const double sy = view->GetZoom()->GetModelScaleY();
        const std::size_t before = History();
        Mouse(wxEVT_LEFT_DOWN, start, true);
        Mouse(wxEVT_MOTION, start, true);
        Idle();
        Mouse(wxEVT_MOTION, Origin() + wxPoint(c.to, 0), true);
        Idle();
        EXPECT_NEAR(view->GetZoom()->GetModelScaleX(), sx * factor, 1e-9 * sx);
        EXPECT_EQ(view->GetZoom()->GetModelScaleY(), sy);
        if (c.factor != 1.0)
        {
            // The grabbed world point followed the pointer: the handle stays under it.
            EXPECT_NEAR(view->GetZoom()->WorldToScreenPixel(LineHandle()->GetPivot()).x, Origin().x + c.to, 1);
        }
        Mouse(wxEVT_LEFT_UP, Origin() + wxPoint(c.to, 0));
        HandlePosted();
        EXPECT_EQ(History(), before + 1);
        EXPECT_EQ(LastStepName(), "Scale Axis");
        if (c.factor != 1.0)
        {
            document->GetCommandProcessor()->Undo();
            EXPECT_NEAR(view->GetZoom()->GetModelScaleX(), sx, 1e-9 * sx);
        }
    }
}

// The graphs are sampled anew over the rescaled axis and still drawn: a drag edit of the axis
// alone would re-solve the figure and leave this graph, which nothing constrains, undetermined.
TEST_F(SelectHandlesTest, AnAxisRescaleHasTheFunctionGraphsSampledAnew)
{
    ASSERT_NE(NewView(), nullptr);
    document->documentKind = 1;
    document->AddAxes();
    view->PublishXRanges();
    const SymScalar X = Var(L"X");
    const auto graph = std::dynamic_pointer_cast<ktFunction>(
        document->AddFunction(X, X * X / Int(4), SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock());
    ASSERT_NE(graph, nullptr);
    std::weak_ptr<ktItem> xAxis;
    std::weak_ptr<ktItem> yAxis;
    document->GetAxes(xAxis, yAxis);
    Paint();
    ASSERT_TRUE(graph->IsCacheValid());
    const wxPoint start = Origin() + wxPoint(96, 0);
    SelectAt(xAxis.lock(), start);
    Mouse(wxEVT_LEFT_DOWN, start, true);
    Mouse(wxEVT_MOTION, start, true);
    Idle();
    Mouse(wxEVT_MOTION, start + wxPoint(48, 0), true);
    Idle();
    EXPECT_FALSE(graph->IsCacheValid());
    Paint();
    EXPECT_TRUE(graph->IsCacheValid()) << "during the drag";
    Mouse(wxEVT_LEFT_UP, start + wxPoint(48, 0));
    Paint();
    EXPECT_TRUE(graph->IsCacheValid()) << "after the drag";
}

TEST_F(SelectHandlesTest, AnAxisScaleBeyondTheBoundsChangesNothing)
{
    ASSERT_NE(NewView(), nullptr);
    document->documentKind = 1;
    document->AddAxes();
    std::weak_ptr<ktItem> xAxis;
    std::weak_ptr<ktItem> yAxis;
    document->GetAxes(xAxis, yAxis);
    // Just above the least scale: halving it would leave the bounds.
    ASSERT_TRUE(view->GetZoom()->SetModelScale(0.00015, 12.7));
    Record();
    const wxPoint start = Origin() + wxPoint(100, 0);
    SelectAt(xAxis.lock(), start);
    ASSERT_NE(LineHandle(), nullptr);
    Mouse(wxEVT_LEFT_DOWN, start, true);
    Mouse(wxEVT_MOTION, start, true);
    Idle();
    Mouse(wxEVT_MOTION, Origin() + wxPoint(50, 0), true);
    Idle();
    EXPECT_EQ(view->GetZoom()->GetModelScaleX(), 0.00015);
    Mouse(wxEVT_LEFT_UP, Origin() + wxPoint(50, 0));
}

TEST_F(SelectHandlesTest, APressOnAnAxisAwayFromItsHandleBringsTheHandleThere)
{
    ASSERT_NE(NewView(), nullptr);
    document->documentKind = 1;
    document->AddAxes();
    std::weak_ptr<ktItem> xAxis;
    std::weak_ptr<ktItem> yAxis;
    document->GetAxes(xAxis, yAxis);
    Record();
    SelectAt(yAxis.lock(), Pixel(0, 2));
    ASSERT_NE(LineHandle(), nullptr);
    EXPECT_NEAR(LineHandle()->GetPivot().y.value, 2.0, 1e-9);
    Mouse(wxEVT_LEFT_DOWN, Pixel(0, -1), true);
    EXPECT_NEAR(LineHandle()->GetPivot().x.value, 0.0, 1e-9);
    EXPECT_NEAR(LineHandle()->GetPivot().y.value, -1.0, 1e-9);
    EXPECT_FALSE(LineHandle()->IsRotating());
    Mouse(wxEVT_LEFT_UP, Pixel(0, -1));
}

// ---------------------------------------------------------------------------------------
// The function handle

class FunctionHandleTest : public SelectHandlesTest
{
public:
    // y = a x + 1, a starting at 1: (2, 3) lies on it.
    std::shared_ptr<ktFunction> AddGraph()
    {
        const SymScalar X = Var(L"X");
        // The graph is sampled over the window's x range, as the frame's paint publishes it.
        view->PublishXRanges();
        return std::dynamic_pointer_cast<ktFunction>(
            document->AddFunction(X, Var(L"a") * X + Int(1), SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock());
    }
};

TEST_F(FunctionHandleTest, DraggingTheGraphAddsOneLabelledPointAndReshapesTheGraph)
{
    ASSERT_NE(NewView(), nullptr);
    const auto graph = AddGraph();
    ASSERT_NE(graph, nullptr);
    ASSERT_NEAR(GraphY(graph, 2), 3.0, 1e-9);
    Record();
    Click(Pixel(2, 3));
    ASSERT_EQ(Selected(), std::vector<std::shared_ptr<ktItem>>{graph});
    ASSERT_NE(FunctionHandle(), nullptr);
    const std::size_t before = History();

    Mouse(wxEVT_LEFT_DOWN, Pixel(2, 3), true);
    EXPECT_TRUE(FunctionHandle()->IsGrabbed());
    EXPECT_FALSE(FunctionHandle()->IsOnPoint());
    // Through (2, 4) to (2, 5): a x + 1 = 5 at x = 2 gives a = 2.
    Mouse(wxEVT_MOTION, Pixel(2, 4), true);
    Idle();
    ASSERT_EQ(FunctionHandle()->GetPoints().size(), 1u);
    EXPECT_EQ(FunctionHandle()->GetActiveIndex(), 0);
    EXPECT_EQ(ktDrawView::SelectMode::Function::LabelOf(FunctionHandle()->GetPoints()[0].parameter), "a");
    Mouse(wxEVT_MOTION, Pixel(2, 5), true);
    Idle();
    // Within a pixel's worth of slope: the pointer sits on whole pixels.
    EXPECT_NEAR(GraphY(graph, 2), 5.0, 0.03);
    EXPECT_NEAR(GraphY(graph, 0), 1.0, 1e-9);
    Mouse(wxEVT_LEFT_UP, Pixel(2, 5));
    HandlePosted();
    EXPECT_EQ(History(), before + 1);
    EXPECT_EQ(LastStepName(), "Drag Selection");
    EXPECT_EQ(view->GetModeKind(), 0);

    // Grabbing the point again moves it without adding one: to (2, 7), a = 3.
    Mouse(wxEVT_LEFT_DOWN, Pixel(2, 5), true);
    EXPECT_TRUE(FunctionHandle()->IsOnPoint());
    // Each drag starts from its grab, not from where the last one ended.
    EXPECT_EQ(FunctionHandle()->GetApplied(), Pixel(2, 5));
    Mouse(wxEVT_MOTION, Pixel(2, 6), true);
    Idle();
    Mouse(wxEVT_MOTION, Pixel(2, 7), true);
    Idle();
    Mouse(wxEVT_LEFT_UP, Pixel(2, 7));
    EXPECT_EQ(FunctionHandle()->GetPoints().size(), 1u);
    EXPECT_NEAR(GraphY(graph, 2), 7.0, 0.03);
    EXPECT_EQ(History(), before + 2);

    // Undo goes back to the state before the second press.
    document->GetCommandProcessor()->Undo();
    const auto restored = Only<ktFunction>();
    ASSERT_NE(restored, nullptr);
    EXPECT_NEAR(GraphY(restored, 2), 5.0, 0.03);
}

TEST_F(FunctionHandleTest, ACurveAtItsLimitTakesNoFurtherPoint)
{
    ASSERT_NE(NewView(), nullptr);
    const auto graph = AddGraph();
    Record();
    Click(Pixel(2, 3));
    ASSERT_NE(FunctionHandle(), nullptr);
    Mouse(wxEVT_LEFT_DOWN, Pixel(2, 3), true);
    Mouse(wxEVT_MOTION, Pixel(2, 4), true);
    Mouse(wxEVT_LEFT_UP, Pixel(2, 4));
    ASSERT_EQ(FunctionHandle()->GetPoints().size(), 1u);
    // The graph's one parameter is taken: a grab elsewhere on it adds nothing.
    const double y = GraphY(graph, -1);
    Mouse(wxEVT_LEFT_DOWN, Pixel(-1, y), true);
    ASSERT_TRUE(FunctionHandle()->IsGrabbed());
    Mouse(wxEVT_MOTION, Pixel(-1, y) + wxPoint(0, -20), true);
    EXPECT_EQ(FunctionHandle()->GetActiveIndex(), -1);
    Mouse(wxEVT_LEFT_UP, Pixel(-1, y) + wxPoint(0, -20));
    EXPECT_EQ(FunctionHandle()->GetPoints().size(), 1u);
}

TEST_F(FunctionHandleTest, AHandleOfADeletedItemDoesNothingAndIsDropped)
{
    ASSERT_NE(NewView(), nullptr);
    const auto graph = AddGraph();
    Record();
    Click(Pixel(2, 3));
    const auto handle = FunctionHandle();
    ASSERT_NE(handle, nullptr);
    wxCommandEvent remove;
    view->OnDelete(remove);
    EXPECT_EQ(FunctionHandle(), nullptr);
    // A handle still held elsewhere takes nothing.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(Pixel(2, 3));
    press.SetLeftDown(true);
    EXPECT_FALSE(handle->OnMouse(view, press));
}

TEST_F(FunctionHandleTest, TheHandlesAreDrawnOverTheFigure)
{
    ASSERT_NE(NewView(), nullptr);
    AddGraph();
    document->AddLineInfinite(s_line(0, 1, 2), {}); // y = -2
    Record();
    // (1, 2) lies on y = x + 1; dragged to (1, 2.5), inside the window.
    Click(Pixel(1, 2));
    ASSERT_NE(FunctionHandle(), nullptr);
    Mouse(wxEVT_LEFT_DOWN, Pixel(1, 2), true);
    Mouse(wxEVT_MOTION, Pixel(1, 2.5), true);
    Idle();
    Mouse(wxEVT_LEFT_UP, Pixel(1, 2.5));
    ASSERT_EQ(FunctionHandle()->GetPoints().size(), 1u);
    const wxImage withPoint = Paint();
    // The control point's white disc on the graph at (1, 2.5), ringed.
    const wxPoint p = view->GetZoom()->WorldToScreenPixel(FunctionHandle()->GetPoints()[0].point);
    ASSERT_TRUE(wxRect(8, 8, withPoint.GetWidth() - 16, withPoint.GetHeight() - 16).Contains(p));
    const auto white = [](const wxImage& image, int x, int y) {
        return image.GetRed(x, y) > 230 && image.GetGreen(x, y) > 230 && image.GetBlue(x, y) > 230;
    };
    // The graph runs through the point, yet the disc covers it; its ring is inked.
    EXPECT_TRUE(white(withPoint, p.x, p.y));
    int ring = 0;
    for (const wxPoint& way : {wxPoint(6, 0), wxPoint(-6, 0), wxPoint(0, 6), wxPoint(0, -6)})
        ring += white(withPoint, p.x + way.x, p.y + way.y) ? 0 : 1;
    EXPECT_GE(ring, 3);
    SaveShot(withPoint, "m17-function-handle.png");

    // The line's handle: its pivot circle and arrows around the pivot.
    Click(Pixel(-1, -2));
    ASSERT_NE(LineHandle(), nullptr);
    const wxImage withPivot = Paint();
    SaveShot(withPivot, "m17-line-handle.png");
    const wxPoint q = Pixel(-1, -2);
    int arrows = 0;
    // Along the line's normal, 11 to 20 pixels from the pivot on either side.
    for (int dy : {-18, -16, 16, 18})
        arrows += white(withPivot, q.x, q.y + dy) ? 0 : 1;
    EXPECT_GE(arrows, 2);

    // Pressed on the line off the pivot: the quarter arc of radius 20 above and right of the
    // pivot shows that a drag will turn it; its middle lies at 45 degrees, 14 pixels each way.
    Mouse(wxEVT_LEFT_DOWN, q + wxPoint(12, 0), true);
    const wxImage turning = Paint();
    SaveShot(turning, "m17-line-turning.png");
    int arc = 0;
    for (const wxPoint& near : {wxPoint(14, -14), wxPoint(13, -14), wxPoint(14, -13), wxPoint(15, -14), wxPoint(14, -15)})
        arc += white(turning, q.x + near.x, q.y + near.y) ? 0 : 1;
    EXPECT_GE(arc, 1);
    EXPECT_TRUE(white(withPivot, q.x + 14, q.y - 14));
    Mouse(wxEVT_LEFT_UP, q + wxPoint(12, 0));
}
} // namespace
