// The extents of the drawing in pixels, world and view units, and the scroll range they set.
//
// The expected pixels are worked out here from the transform's definition: at 96 dots per inch
// and zoom factor 1 a world unit is 12.7 mm of the page, 12.7 * 96 / 25.4 = 48 pixels, and
// the world origin stands at the canvas's centre pixel.

#include "ViewDocumentFixture.h"

#include "document/items/ktLabel.h"
#include "document/items/ktPoint.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/toolkit/PageSetup.h"
#include "ui/view/ktDrawViewVisitors.h"

#include <climits>
#include <cmath>

namespace file_ktDrawViewExtentsTest
{
using view_document_testing::ViewDocumentTest;

constexpr double kPixelsPerUnit = 48.0;
constexpr int kWidth = 400;
constexpr int kHeight = 300;
// (2 * 0 + 400 - 1) / 2 and (300 - 1) / 2.
constexpr int kCentreX = 199;
constexpr int kCentreY = 149;

wxPoint Pixel(double x, double y)
{
    return wxPoint(kCentreX + static_cast<int>(std::lround(x * kPixelsPerUnit)),
                   kCentreY - static_cast<int>(std::lround(y * kPixelsPerUnit)));
}

// The rectangle from the first to the second pixel, both included.
wxRect Spanning(const wxPoint& a, const wxPoint& b)
{
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return wxRect(left, top, std::max(a.x, b.x) - left + 1, std::max(a.y, b.y) - top + 1);
}

class ExtentTest : public ViewDocumentTest
{
protected:
    std::shared_ptr<ktItem> Point(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
};

TEST_F(ExtentTest, AnEmptyDocumentAndAViewWithoutOneGiveZerosFromEveryQuery)
{
    ASSERT_NE(NewView(wxSize(kWidth, kHeight)), nullptr);
    RecordShapes();
    ktDrawView bare;
    for (ktDrawView* v : {view, &bare})
    {
        SCOPED_TRACE(v == view ? "empty document" : "no document");
        EXPECT_EQ(v->GetDrawingExtentInWindow(), wxRect());
        EXPECT_EQ(v->GetSelectionExtent(), wxRect());
        EXPECT_EQ(v->GetDrawingExtentWorld(), wxRealRect());
        EXPECT_EQ(v->GetDrawingExtentView(), wxRealRect());
    }
}

TEST_F(ExtentTest, PointsSegmentsAndCirclesCountByTheirGeometryAndFarPointsOnlyWithoutClipping)
{
    ASSERT_NE(NewView(wxSize(kWidth, kHeight)), nullptr);
    // The labels the points get are measured from their shapes: hidden here, so that only
    // the geometry counts.
    const auto hideLabels = [this] {
        for (const auto& item : Items(ktDoc::VisitOrder::Storage))
            if (const auto label = std::dynamic_pointer_cast<ktLabel>(item.lock()))
                label->GetDisplayProperties().SetVisible(false);
    };
    const auto a = Point(-2.0, 0.5);
    const auto b = Point(1.0, 1.0);
    ASSERT_TRUE(a && b);
    hideLabels();
    RecordShapes();
    const wxRect twoPoints = Spanning(Pixel(-2.0, 0.5), Pixel(1.0, 1.0));
    EXPECT_EQ(view->GetDrawingExtentInWindow(), twoPoints);

    // In world and view units, between the first and last pixels' images.
    const wxRealRect world = view->GetDrawingExtentWorld();
    EXPECT_NEAR(world.x, -2.0, 1e-9);
    EXPECT_NEAR(world.y, 0.5, 1e-9);
    EXPECT_NEAR(world.width, 3.0, 1e-9);
    EXPECT_NEAR(world.height, 0.5, 1e-9);
    const wxRealRect viewUnits = view->GetDrawingExtentView();
    EXPECT_NEAR(viewUnits.width, 3.0 * 12.7, 1e-9);
    EXPECT_NEAR(viewUnits.height, 0.5 * 12.7, 1e-9);
    const s_point topLeft = view->GetZoom()->WorldToView(s_point(-2.0, 1.0));
    EXPECT_NEAR(viewUnits.x, topLeft.x.value, 1e-9);
    EXPECT_NEAR(viewUnits.y, topLeft.y.value, 1e-9);

    // A point a hundred units to the right counts fully without clipping, not at all with it.
    const auto far = Point(100.0, 0.0);
    ASSERT_TRUE(far);
    hideLabels();
    RecordShapes();
    EXPECT_EQ(view->GetDrawingExtentInWindow(), twoPoints);
    document->SetSelection({a, far}, true, true);
    EXPECT_EQ(view->GetSelectionExtent(), Spanning(Pixel(-2.0, 0.5), Pixel(100.0, 0.0)));
    EXPECT_NEAR(view->GetDrawingExtentWorld().width, 102.0, 1e-9);
    document->ClearSelection();
    EXPECT_EQ(view->GetSelectionExtent(), wxRect()) << "nothing selected";

    // A segment and a circle by their ends and their bounding square, a point switched off
    // not at all.
    far->GetDisplayProperties().SetVisible(false);
    const auto c = Point(0.0, -2.0);
    const auto d = Point(0.0, -1.0);
    ASSERT_TRUE(c && d);
    ASSERT_TRUE(document->AddLineSegment(b, c).lock());
    ASSERT_TRUE(document->AddCircle(c, d).lock());
    hideLabels();
    RecordShapes();
    wxRect expected = Spanning(Pixel(-2.0, 0.5), Pixel(1.0, 1.0));
    RectIncludeRect(expected, Spanning(Pixel(-1.0, -3.0), Pixel(1.0, -1.0)));
    EXPECT_EQ(view->GetDrawingExtentInWindow(), expected);
    EXPECT_NEAR(view->GetDrawingExtentWorld().width, 3.0, 1e-9);
    EXPECT_NEAR(view->GetDrawingExtentWorld().height, 4.0, 1e-9) << "from y = 1 down to the circle's bottom";
}

TEST_F(ExtentTest, InfiniteLinesNeverWidenTheExtentAndFarShapesAreCutToTenWindowWidths)
{
    ASSERT_NE(NewView(wxSize(kWidth, kHeight)), nullptr);
    const auto a = Point(1.0, 1.0);
    ASSERT_TRUE(a);
    ASSERT_TRUE(document->AddLineInfinite(s_line(1, 1, -3), {}).lock());
    document->AddAxes();
    std::shared_ptr<ktLabel> label;
    for (const auto& item : Items(ktDoc::VisitOrder::Storage))
        if (const auto found = std::dynamic_pointer_cast<ktLabel>(item.lock()))
            label = found;
    ASSERT_TRUE(label);
    label->GetDisplayProperties().SetVisible(false);
    RecordShapes();
    EXPECT_EQ(view->GetDrawingExtentInWindow(), wxRect(Pixel(1.0, 1.0), wxSize(1, 1)));
    EXPECT_EQ(view->GetDrawingExtentWorld(), wxRealRect(1.0, 1.0, 0.0, 0.0));

    // The label measured from its shapes: a strip reaching a hundred thousand pixels each way
    // counts only up to ten window widths (4000 pixels) beyond the window, also upwards.
    label->GetDisplayProperties().SetVisible(true);
    vnShapeRecorder strip;
    strip.Begin(0);
    strip.AddRect(wxRect(-100000, -100000, 200000, 100040));
    strip.End();
    view->GetShapeCache().Set(label, strip);
    // From (-4000, -4000) to (4399, 101), the point's row: in world units from the first to
    // the last pixel's image.
    const wxRealRect world = view->GetDrawingExtentWorld();
    EXPECT_NEAR(world.width, (kWidth + 8000 - 1) / kPixelsPerUnit, 1e-9);
    EXPECT_NEAR(world.height, (Pixel(1.0, 1.0).y + 4000) / kPixelsPerUnit, 1e-9);
    EXPECT_NEAR(world.x, (-4000 - kCentreX) / kPixelsPerUnit, 1e-9);
    // Cut to the window, it is the window's top rows down to the point.
    EXPECT_EQ(view->GetDrawingExtentInWindow(), wxRect(0, 0, kWidth, Pixel(1.0, 1.0).y + 1));
}

TEST_F(ExtentTest, AnEllipseCountsByItsBoundingBoxCutOnlyWhenClipping)
{
    ASSERT_NE(NewView(wxSize(kWidth, kHeight)), nullptr);
    // Foci (-3, 0) and (3, 0) through (0, 4): semi-axes 5 and 4.
    const auto f1 = Point(-3.0, 0.0);
    const auto f2 = Point(3.0, 0.0);
    const auto on = Point(0.0, 4.0);
    ASSERT_TRUE(f1 && f2 && on);
    ASSERT_TRUE(document->AddEllipse(f1, f2, on).lock());
    for (const auto& item : Items(ktDoc::VisitOrder::Storage))
        if (const auto label = std::dynamic_pointer_cast<ktLabel>(item.lock()))
            label->GetDisplayProperties().SetVisible(false);
    RecordShapes();
    // From pixel (-41, -43) to (439, 341): 10 by 8 world units between the first and last
    // pixels' images.
    const wxRealRect world = view->GetDrawingExtentWorld();
    EXPECT_NEAR(world.x, -5.0, 1e-9);
    EXPECT_NEAR(world.y, -4.0, 1e-9);
    EXPECT_NEAR(world.width, 10.0, 1e-9);
    EXPECT_NEAR(world.height, 8.0, 1e-9);
    EXPECT_EQ(view->GetDrawingExtentInWindow(), wxRect(0, 0, kWidth, kHeight)) << "cut to the window";
}

TEST_F(ExtentTest, AnIndeterminatePointAddsNothingAndAHugeOneSaturatesWithoutWrapping)
{
    ASSERT_NE(NewView(wxSize(kWidth, kHeight)), nullptr);
    KRReal indeterminate;
    indeterminate.SetKind(KRReal::Indeterminate);
    ktDrawView::ExtentVisitor visitor(view, false, false);
    visitor.AddWorldPoint(s_point(indeterminate, KRReal(1.0)));
    visitor.AddWorldPoint(s_point(KRReal(1.0), KRReal(std::nan(""))));
    EXPECT_EQ(visitor.extent, wxRect()) << "no pixel stands for it, not even pixel 0";

    visitor.AddWorldPoint(s_point(0.0, 0.0));
    visitor.AddWorldPoint(s_point(1e300, -1e300));
    visitor.AddSpannedRect(s_point(-1e300, 0.0), s_point(0.0, 1e300));
    EXPECT_EQ(visitor.extent.x, INT_MIN);
    EXPECT_EQ(visitor.extent.y, INT_MIN);
    // From the least int a width can reach no further than the largest: saturated, never
    // wrapped to a negative size.
    EXPECT_EQ(visitor.extent.width, INT_MAX);
    EXPECT_EQ(visitor.extent.height, INT_MAX);

    // Clipped to the window, the huge point is outside it and adds nothing.
    ktDrawView::ExtentVisitor clipped(view, true, false);
    clipped.AddWorldPoint(s_point(1e300, 0.0));
    EXPECT_EQ(clipped.extent, wxRect());
}

// --- the scroll range ---

TEST_F(ExtentTest, TheScrollRangeOfAnEmptyFigureCoversThePageAndTheWindowAndKeepsThePan)
{
    ASSERT_NE(NewView(wxSize(kWidth, kHeight)), nullptr);
    ktZoom* zoom = view->GetZoom();
    // At a quarter zoom the A4 page (210 x 297 mm) is about 198 x 281 pixels: smaller than
    // the window.
    zoom->ZoomBy(0.25);
    RecordShapes();
    const s_vector pan = zoom->GetPan();
    view->UpdateScrollRange();

    const double pixelsPerMm = 96 / 25.4 * 0.25;
    const wxSize paper = document->GetPageSetupData().GetOrientedPaperSize();
    const wxPoint corner = zoom->ViewToScreenPixel(s_point(0.0, 0.0));
    // The page grown by a tenth about its centre, and the window shrunk by a tenth about its
    // centre, in pixels.
    const double pageW = paper.x * pixelsPerMm;
    const double pageH = paper.y * pixelsPerMm;
    const double totalLeft = std::min(corner.x - 0.05 * pageW, kWidth * 0.05);
    const double totalRight = std::max(corner.x + 1.05 * pageW, kWidth * 0.95);
    const double totalTop = std::min(corner.y - 0.05 * pageH, kHeight * 0.05);
    const double totalBottom = std::max(corner.y + 1.05 * pageH, kHeight * 0.95);
    ktCanvas* canvas = view->GetCanvas();
    struct Axis
    {
        const char* name;
        int orientation;
        double windowSize;
        double totalStart;
        double totalEnd;
    };
    for (const Axis& axis : {Axis{"horizontal", wxHORIZONTAL, kWidth, totalLeft, totalRight},
                             Axis{"vertical", wxVERTICAL, kHeight, totalTop, totalBottom}})
    {
        SCOPED_TRACE(axis.name);
        EXPECT_NEAR(canvas->GetScrollThumb(axis.orientation), axis.windowSize * 0.9, 1.0);
        EXPECT_NEAR(canvas->GetScrollRange(axis.orientation), axis.totalEnd - axis.totalStart, 1.5);
        EXPECT_NEAR(canvas->GetScrollPos(axis.orientation), axis.windowSize * 0.05 - axis.totalStart, 1.0);
        EXPECT_LE(canvas->GetScrollPos(axis.orientation) + canvas->GetScrollThumb(axis.orientation),
                  canvas->GetScrollRange(axis.orientation));
    }
    EXPECT_EQ(zoom->GetPan(), pan) << "setting the range moves nothing";

    // The handler at today's positions gives back today's pan.
    const auto scroll = [canvas](int orientation, int position) {
        wxScrollWinEvent event(wxEVT_SCROLLWIN_THUMBTRACK, position, orientation);
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    };
    scroll(wxHORIZONTAL, canvas->GetScrollPos(wxHORIZONTAL));
    scroll(wxVERTICAL, canvas->GetScrollPos(wxVERTICAL));
    EXPECT_NEAR(zoom->GetPan().x.value, pan.x.value, 1e-9);
    EXPECT_NEAR(zoom->GetPan().y.value, pan.y.value, 1e-9);
}

TEST_F(ExtentTest, TheScrollRangeReachesAFarPointAndNothingHappensWithoutAResolution)
{
    ASSERT_NE(NewView(wxSize(kWidth, kHeight)), nullptr);
    ASSERT_TRUE(Point(200.0, 0.0));
    RecordShapes();
    view->UpdateScrollRange();
    ktCanvas* canvas = view->GetCanvas();
    // The point 9600 pixels right of the origin, grown by a tenth: the range reaches past it.
    EXPECT_GT(canvas->GetScrollRange(wxHORIZONTAL), 9600);

    // A thumb moved by 30 pixels moves the figure by 30 pixels the other way, at any zoom.
    ktZoom* zoom = view->GetZoom();
    const auto scroll = [canvas](int orientation, int position) {
        wxScrollWinEvent event(wxEVT_SCROLLWIN_THUMBTRACK, position, orientation);
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    };
    for (const double factor : {1.0, 3.0})
    {
        SCOPED_TRACE(factor);
        zoom->ZoomBy(factor);
        view->UpdateScrollRange();
        const s_point origin = zoom->WorldToScreen(s_point(0.0, 0.0));
        scroll(wxHORIZONTAL, canvas->GetScrollPos(wxHORIZONTAL) + 30);
        EXPECT_NEAR(zoom->WorldToScreen(s_point(0.0, 0.0)).x.value, origin.x.value - 30, 1e-6);
        EXPECT_NEAR(zoom->WorldToScreen(s_point(0.0, 0.0)).y.value, origin.y.value, 1e-6);
    }

    ktDrawView bare;
    bare.UpdateScrollRange();
    canvas->SetScrollbar(wxHORIZONTAL, 5, 10, 50);
    view->GetZoom()->Reset();
    view->UpdateScrollRange();
    EXPECT_EQ(canvas->GetScrollRange(wxHORIZONTAL), 50) << "a transform without resolution sets nothing";
}

} // namespace file_ktDrawViewExtentsTest
