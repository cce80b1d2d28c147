// The tools as the user chooses them from the menus and panels, the selection commands, and
// the positions the view hands a point-placing mode.
//
// Expected positions are worked out here by hand: the lines through (-6, 4), (6, 1) and
// (-6, -4), (6, 1) are y = 2.5 - x / 4 and y = -1.5 + 5x / 12, which cross at (6, 1); the
// foot of (2, 0.3) on the segment from (0, 0) to (4, 0) is (2, 0); the graph y = x^2 / 10's
// point nearest to (2, 1) is found by a fine search of the distance.

#include "ViewDocumentFixture.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktLabel.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/view/ktCanvas.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace file_ktDrawViewToolCommandsTest
{
using view_document_testing::ViewDocumentTest;

// The keys the view reads when a command runs, as the test holds them.
bool altHeld = false;
bool controlHeld = false;
bool HeldKeys(wxKeyCode key)
{
    return (key == WXK_ALT && altHeld) || (key == WXK_CONTROL && controlHeld);
}

class ToolCommandTest : public ViewDocumentTest
{
protected:
    ToolCommandTest() { ktDrawView::SetKeyStateReader(&HeldKeys); }
    ~ToolCommandTest() override
    {
        ktDrawView::SetKeyStateReader(nullptr);
        altHeld = false;
        controlHeld = false;
        GeometryMoveDefault = savedDefault;
    }

    void Run(const char* command, wxEventType type = wxEVT_MENU)
    {
        wxCommandEvent event(type, wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
    }
    std::shared_ptr<ktItem> Point(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
    // The infinite line through the two points: its normal is their difference turned.
    std::shared_ptr<ktItem> LineThrough(const s_point& p, const s_point& q)
    {
        return document->AddLineInfinite(s_line(s_vector(q.y - p.y, p.x - q.x), p), {}).lock();
    }
    bool Logged(const std::string& entry) const
    {
        return std::find(frame->log.begin(), frame->log.end(), entry) != frame->log.end();
    }
    static std::shared_ptr<ktItemTarget> Target(const std::shared_ptr<ktItem>& item)
    {
        return std::make_shared<ktItemTarget>(item, kWholeItemTarget);
    }
    // The world region of the square of half-size h about the point.
    static s_region Around(const s_point& p, double h)
    {
        return s_region(p.x - KRReal(h), p.y - KRReal(h), p.x + KRReal(h), p.y + KRReal(h));
    }

    const bool savedDefault = GeometryMoveDefault;
};

TEST_F(ToolCommandTest, EachDrawingToolInstallsItsModeAndChoosingItAgainReturnsToSelection)
{
    ASSERT_NE(NewView(), nullptr);
    struct Case
    {
        const char* command;
        int kind;
    };
    const Case cases[] = {
        {"DRAW_POINT_MODE", 4},   {"DRAW_LINE_SEGMENT_MODE", 5},
        {"DRAW_LINE_INFINITE_MODE", 6},   {"DRAW_POLYGON_MODE", 7},
        {"DRAW_LINE_VECTOR_MODE", 8},     {"DRAW_CIRCLE_MODE", 9},
        {"DRAW_ELLIPSE_MODE", 10},        {"DRAW_HYPERBOLA_MODE", 11},
        {"DRAW_PARABOLA_MODE", 12},       {"DRAW_CURVE_APPROXIMATION", 13},
        {"DRAW_TEXT_MODE", 23},           {"DRAW_EXPRESSION_MODE", 24},
        {"DRAW_EXPRESSION_ANNOTATION_MODE", 25}, {"DRAW_PICTURE_MODE", 32},
        {"DRAW_PLOT_MODE", 33},           {"DRAW_TABLE_MODE", 34},
        {"DRAW_ARC", 37},                 {"DRAW_NGON_MODE", 39},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        view->ReturnToSelectMode();
        frame->log.clear();
        // From the menu and from the panel's button alike.
        for (const wxEventType type : {wxEVT_MENU, wxEVT_BUTTON})
        {
            Run(c.command, type);
            EXPECT_EQ(view->GetModeKind(), c.kind);
            EXPECT_TRUE(Logged("tool " + std::to_string(c.kind)));
            Run(c.command, type);
            EXPECT_EQ(view->GetModeKind(), 0) << "the active tool again";
        }
    }
    // The ellipse and the hyperbola are one mode class of two kinds: switching between them
    // installs the other, not the selection.
    Run("DRAW_ELLIPSE_MODE");
    Run("DRAW_HYPERBOLA_MODE");
    EXPECT_EQ(view->GetModeKind(), 11);
}

TEST_F(ToolCommandTest, PanAndMoveGeometryStayWhenChosenAgainAndFollowAltAndControl)
{
    ASSERT_NE(NewView(), nullptr);
    view->ReturnToSelectMode();
    Run("VIEW_PAN_MODE");
    EXPECT_EQ(view->GetModeKind(), 30);
    const auto pan = modes.lastDragGridMode.lock();
    ASSERT_TRUE(pan);
    EXPECT_EQ(pan->GetButton(), 1) << "the left button drags";
    Run("VIEW_PAN_MODE");
    EXPECT_EQ(view->GetModeKind(), 30);
    EXPECT_EQ(modes.lastDragGridMode.lock(), pan) << "no new mode, no toggling back";
    Run("EDIT_DRAG_GRID_MODE");
    EXPECT_EQ(view->GetModeKind(), 3);
    Run("EDIT_DRAG_GRID_MODE");
    EXPECT_EQ(view->GetModeKind(), 3);
    // Both are menu commands only: a button of their name does nothing.
    Run("VIEW_PAN_MODE", wxEVT_BUTTON);
    EXPECT_EQ(view->GetModeKind(), 3);

    struct Case
    {
        const char* name;
        bool alt;
        bool control;
        bool geometryDefault;
        int kind;
    };
    const Case cases[] = {
        {"Alt and Control: Alt wins", true, true, false, 3},
        {"Alt", true, false, false, 3},
        {"Control", false, true, true, 30},
        {"neither, the default", false, false, true, 3},
        {"neither, started with the zoom switch", false, false, false, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        view->ReturnToSelectMode();
        altHeld = c.alt;
        controlHeld = c.control;
        GeometryMoveDefault = c.geometryDefault;
        Run("MOVE_OR_PAN_MODE");
        EXPECT_EQ(view->GetModeKind(), c.kind);
    }
}

TEST_F(ToolCommandTest, DrawingToolsClearTheSelectionWhileSelectDragAndPanKeepIt)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = Point(1, 1);
    ASSERT_TRUE(a);
    struct Case
    {
        const char* command;
        bool keeps;
    };
    const Case cases[] = {
        {"DRAW_CIRCLE_MODE", false}, {"DRAW_TEXT_MODE", false},   {"EDIT_SELECT_MODE", true},
        {"EDIT_DRAG_GRID_MODE", true}, {"VIEW_PAN_MODE", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        view->ReturnToSelectMode();
        document->ClearSelection();
        a->SetSelected(true);
        frame->log.clear();
        Run(c.command);
        EXPECT_EQ(a->IsSelected(), c.keeps);
        // A drawing tool tells the mode it leaves that the selection changed.
        EXPECT_EQ(Logged("reset 0"), !c.keeps);
    }
}

TEST_F(ToolCommandTest, TheSelectAllFamilyAddsToTheSelectionInTheSelectionMode)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = Point(-2, 0);
    const auto b = Point(2, 0);
    const auto c = Point(0, 2);
    ASSERT_TRUE(a && b && c);
    const auto line = LineThrough(s_point(-6.0, 4.0), s_point(6.0, 1.0));
    const auto segment = document->AddLineSegment(a, b).lock();
    ASSERT_TRUE(line && segment);

    Run("DRAW_CIRCLE_MODE");
    line->SetSelected(true);
    Run("EDIT_SELECT_ALL_POINTS");
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_TRUE(line->IsSelected()) << "kept";
    for (const auto& point : {a, b, c})
        EXPECT_TRUE(point->IsSelected());
    EXPECT_FALSE(segment->IsSelected());

    Run("EDIT_SELECT_ALL_LABELS");
    int labels = 0;
    for (const auto& item : Items(ktDoc::VisitOrder::Storage))
        if (const auto label = std::dynamic_pointer_cast<ktLabel>(item.lock()))
        {
            ++labels;
            EXPECT_TRUE(label->IsSelected());
        }
    EXPECT_EQ(labels, 3);
    EXPECT_TRUE(a->IsSelected()) << "the points stay selected";

    Run("EDIT_CLEAR_SELECTION");
    for (const auto& item : Items(ktDoc::VisitOrder::Storage))
        EXPECT_FALSE(item.lock()->IsSelected());

    Run("EDIT_SELECT_ALL", wxEVT_BUTTON);
    for (const auto& item : {a, b, c, line, segment})
        EXPECT_TRUE(item->IsSelected());
    EXPECT_EQ(document->GetSelectionCount(), Items(ktDoc::VisitOrder::Storage).size());

    // Clearing is a menu command only.
    Run("EDIT_CLEAR_SELECTION", wxEVT_BUTTON);
    EXPECT_TRUE(a->IsSelected());
}

TEST_F(ToolCommandTest, SelectionCommandsWithoutADocumentDoNothing)
{
    ktDrawView bare;
    const int kind = bare.GetModeKind();
    const std::size_t made = static_cast<std::size_t>(modes.selectModesMade);
    wxCommandEvent event;
    bare.OnSelectAll(event);
    bare.OnClearSelection(event);
    EXPECT_EQ(bare.GetModeKind(), kind);
    EXPECT_EQ(static_cast<std::size_t>(modes.selectModesMade), made) << "no mode installed";
    // The tools still install theirs.
    bare.InstallToolMode(9);
    EXPECT_EQ(bare.GetModeKind(), 9);
}

TEST_F(ToolCommandTest, TheOutputWindowLeavesExactlyTheItemSelected)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = Point(-2, 0);
    const auto b = Point(2, 0);
    const auto c = Point(0, 2);
    ASSERT_TRUE(a && b && c);
    a->SetSelected(true);
    b->SetSelected(true);
    ktDrawView::OutputWindowHandler handler(view);
    frame->log.clear();
    handler.SelectItem(c);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(c->IsSelected());
    EXPECT_EQ(std::count(frame->log.begin(), frame->log.end(), "reset 0"), 2) << "before and after selecting";

    // An item that has gone leaves nothing selected; a handler without a view does nothing.
    handler.SelectItem(std::weak_ptr<ktItem>());
    EXPECT_FALSE(c->IsSelected());
    c->SetSelected(true);
    ktDrawView::OutputWindowHandler orphan(view);
    orphan.ForgetView();
    orphan.SelectItem(a);
    EXPECT_TRUE(c->IsSelected());
    EXPECT_FALSE(a->IsSelected());
}

TEST_F(ToolCommandTest, PlacePointSnapsToPointsObjectsCrossingsAndDrawnGraphs)
{
    ASSERT_NE(NewView(wxSize(400, 300)), nullptr);
    const auto o = Point(0, 0);
    const auto e = Point(4, 0);
    const auto p = Point(-3, 2);
    ASSERT_TRUE(o && e && p);
    const auto segment = document->AddLineSegment(o, e).lock();
    const auto lineA = LineThrough(s_point(-6.0, 4.0), s_point(6.0, 1.0));
    const auto lineB = LineThrough(s_point(-6.0, -4.0), s_point(6.0, 1.0));
    const SymScalar x = algebra_building::Var(L"x");
    const auto graph =
        document->AddFunction(x, x * x / algebra_building::Int(10), SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock();
    ASSERT_TRUE(segment && lineA && lineB && graph);
    // The graph's drawn strokes come from a paint, over the canvas's x range.
    view->PublishXRanges();
    RecordShapes();

    // The point of the graph nearest to (2, 1), by a search of step 1e-5.
    double bestX = 0.0;
    double bestDistance = 1e9;
    for (double t = 0.0; t <= 4.0; t += 1e-5)
    {
        const double d = std::hypot(t - 2.0, t * t / 10.0 - 1.0);
        if (d < bestDistance)
        {
            bestDistance = d;
            bestX = t;
        }
    }

    struct Case
    {
        const char* name;
        std::vector<std::shared_ptr<ktItem>> candidates;
        s_point position;
        bool snapToFunctions;
        double x, y, tolerance;
    };
    const Case cases[] = {
        {"onto an existing point", {p}, s_point(-2.95, 2.05), false, -3.0, 2.0, 1e-9},
        {"onto one object", {segment}, s_point(2.0, 0.3), false, 2.0, 0.0, 1e-9},
        {"onto the crossing of two lines", {lineA, lineB}, s_point(5.95, 1.04), false, 6.0, 1.0, 1e-9},
        {"onto the drawn graph", {graph}, s_point(2.0, 1.0), true, bestX, bestX * bestX / 10.0, 0.02},
        {"nothing under the mouse: where it is", {}, s_point(1.5, -2.5), true, 1.5, -2.5, 1e-12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<ktItemTarget>> candidates;
        for (const auto& item : c.candidates)
            candidates.push_back(Target(item));
        const s_point placed = view->PlacePoint(candidates, c.position, Around(c.position, 0.2), c.snapToFunctions);
        EXPECT_NEAR(placed.x.value, c.x, c.tolerance);
        EXPECT_NEAR(placed.y.value, c.y, c.tolerance);
    }

    // As a point tool's mouse move finds them: beside the segment's end, the segment is met
    // under more than one target before the end point, which still wins.
    const wxPoint beside = view->GetZoom()->WorldToScreenPixel(s_point(4.0, 0.0)) + wxPoint(2, 1);
    const s_point mouse = view->GetZoom()->ScreenToWorld(beside);
    const auto picked = view->PickClosestTargets(beside, 10, 0);
    ASSERT_FALSE(picked.empty());
    const s_point onEnd = view->PlacePoint(picked, mouse, Around(mouse, 0.1), true);
    EXPECT_NEAR(onEnd.x.value, 4.0, 1e-9);
    EXPECT_NEAR(onEnd.y.value, 0.0, 1e-9);

    // Without snapping to functions the document places the point on the graph's object.
    const s_point position(2.0, 1.0);
    const s_point byDocument = document->GetSnappedPoint(position, ktSnapMode::Curve, graph->GetEngineObject(),
                                                         KRGObject(), Around(position, 0.2));
    const s_point placed = view->PlacePoint({Target(graph)}, position, Around(position, 0.2), false);
    EXPECT_NEAR(placed.x.value, byDocument.x.value, 1e-12);
    EXPECT_NEAR(placed.y.value, byDocument.y.value, 1e-12);
}

TEST_F(ToolCommandTest, TracePointTakesWhatLiesWithinTenPixels)
{
    ASSERT_NE(NewView(wxSize(400, 300)), nullptr);
    const auto a = Point(1, 1);
    const auto b = Point(-2, -2);
    ASSERT_TRUE(a && b);
    RecordShapes();
    b->SetSelected(true);
    // 0.1 world units are 4.8 pixels: within reach of the point at (1, 1).
    const s_point near(1.1, 0.95);
    s_point traced = view->TracePoint(near, Around(near, 0.2));
    EXPECT_NEAR(traced.x.value, 1.0, 1e-9);
    EXPECT_NEAR(traced.y.value, 1.0, 1e-9);
    EXPECT_FALSE(b->IsSelected()) << "collecting clears the selection";
    // A whole unit (48 pixels) away nothing is in reach.
    const s_point far(2.0, 2.0);
    traced = view->TracePoint(far, Around(far, 0.2));
    EXPECT_NEAR(traced.x.value, 2.0, 1e-12);
    EXPECT_NEAR(traced.y.value, 2.0, 1e-12);
    // A position beyond any pixel is where it is.
    const s_point huge(1e300, -1e300);
    traced = view->TracePoint(huge, Around(huge, 1.0));
    EXPECT_EQ(traced.x.value, 1e300);
    EXPECT_EQ(traced.y.value, -1e300);
}

TEST_F(ToolCommandTest, SelectUnderRegionSelectsTheItemsOfTheObjectsTheScanTakes)
{
    ASSERT_NE(NewView(), nullptr);
    const auto o = Point(0, 0);
    const auto b = Point(2, 0);
    ASSERT_TRUE(o && b);
    const auto lineA = LineThrough(s_point(-6.0, 4.0), s_point(6.0, 1.0));
    const auto lineB = LineThrough(s_point(-6.0, -4.0), s_point(6.0, 1.0));
    const auto rotation =
        document->AddRotation({b}, o, ktValue(SymExpression(algebra_building::Real(1.0)), 0)).lock();
    ASSERT_TRUE(lineA && lineB && rotation);
    const s_region region = Around(s_point(6.0, 1.0), 0.2);
    struct Case
    {
        const char* name;
        std::vector<std::shared_ptr<ktItem>> candidates;
        int mask;
        std::vector<std::shared_ptr<ktItem>> selected;
    };
    const Case cases[] = {
        {"both lines of a crossing", {lineA, lineB}, 0x7F, {lineA, lineB}},
        {"the first line only without crossings", {lineA, lineB}, 0x7E, {lineA}},
        {"a rotation when asked for", {lineA, rotation}, 0x80, {rotation}},
        {"no rotation otherwise", {rotation}, 0x7F, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        document->ClearSelection();
        std::vector<std::shared_ptr<ktItemTarget>> candidates;
        for (const auto& item : c.candidates)
            candidates.push_back(Target(item));
        view->SelectUnderRegion(candidates, region, c.mask);
        for (const auto& item : {o, b, lineA, lineB, rotation})
            EXPECT_EQ(item->IsSelected(),
                      std::find(c.selected.begin(), c.selected.end(), item) != c.selected.end());
    }
}

// What a new user sees: the figure in the program's window, every point highlighted after
// "EDIT_SELECT_ALL_POINTS".
TEST_F(ToolCommandTest, SelectingAllPointsHighlightsEveryPointInTheWindow)
{
    frame->SetSize(wxSize(700, 520));
    frame->Show();
    document = dynamic_cast<view_document_testing::FigureDoc*>(manager.CreateDocument("", wxDOC_NEW));
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<ktDrawView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    document->AddAxes();
    const auto a = Point(-4, -2);
    const auto b = Point(0, 3);
    const auto c = Point(4, -1);
    ASSERT_TRUE(a && b && c);
    ASSERT_TRUE(document->AddLineSegment(a, b).lock());
    ASSERT_TRUE(document->AddLineSegment(b, c).lock());
    ASSERT_TRUE(document->AddLineInfinite(s_line(s_vector(-6.0, 4.0), s_point(6.0, 1.0)), {}).lock());
    view->SetAxesVisible(true);
    document->HideAxes(false);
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
    // The pixels within 9 of the point's centre that are not the paper's white.
    const auto inked = [&](const wxImage& image, const std::shared_ptr<ktItem>& point) {
        const wxPoint centre = view->GetZoom()->WorldToScreenPixel(point->GetPosition());
        int count = 0;
        for (int dy = -9; dy <= 9; ++dy)
            for (int dx = -9; dx <= 9; ++dx)
            {
                const int px = centre.x + dx;
                const int py = centre.y + dy;
                if (px >= 0 && py >= 0 && px < image.GetWidth() && py < image.GetHeight() &&
                    image.GetRed(px, py) + image.GetGreen(px, py) + image.GetBlue(px, py) < 3 * 240)
                    ++count;
            }
        return count;
    };

    const wxImage before = shoot().ConvertToImage();
    wxCommandEvent command(wxEVT_MENU, wxXmlResource::GetXRCID("EDIT_SELECT_ALL_POINTS"));
    view->ProcessEvent(command);
    const wxBitmap after = shoot();
    const wxImage afterImage = after.ConvertToImage();
    for (const auto& point : {a, b, c})
    {
        EXPECT_TRUE(point->IsSelected());
        EXPECT_GT(inked(afterImage, point), inked(before, point)) << "the highlight shows round the point";
    }
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        EXPECT_TRUE(after.SaveFile(wxFileName(folder, "view-select-all-points.png").GetFullPath(), wxBITMAP_TYPE_PNG));
    }
    frame->Hide();
}
} // namespace file_ktDrawViewToolCommandsTest
