#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnShapeSet.h"
#include "ui/testing/LoggingDC.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace file_vnShapeSetTest {

namespace
{
const wxRect kPick(0, 0, 1, 1);

wxRect PickAt(int x, int y)
{
    return wxRect(x, y, 1, 1);
}

TEST(vnShapeSetTest, AnEmptySetHasNoBoundsAndHitsNothing)
{
    const vnShapeSet empty;
    EXPECT_EQ(empty.GetBounds(), wxRect(0, 0, 0, 0));
    EXPECT_FALSE(empty.HitTest(wxRect(-1000, -1000, 3000, 3000), false));
}

TEST(vnShapeSetTest, EachShapeHasItsBounds)
{
    const wxPoint triangle[] = {{10, 10}, {20, 10}, {15, 18}};
    struct Case
    {
        const char* name;
        std::shared_ptr<vnShapeSet::Shape> shape;
        wxRect bounds;
    };
    const Case cases[] = {
        {"rectangle", std::make_shared<vnShapeSet::SolidRect>(wxRect(1, 2, 3, 4)), wxRect(1, 2, 3, 4)},
        {"segment grown by its width", std::make_shared<vnShapeSet::Segment>(10, 10, 19, 29, 2),
         wxRect(8, 8, 14, 24)},
        {"circle grown by its width", std::make_shared<vnShapeSet::Circle>(50, 50, 10, 1), wxRect(39, 39, 22, 22)},
        {"upper half arc", std::make_shared<vnShapeSet::Arc>(150, 100, 50, 100, 100, 100, 0),
         wxRect(50, 50, 101, 51)},
        {"full-circle arc", std::make_shared<vnShapeSet::Arc>(110, 100, 110, 100, 100, 100, 1),
         wxRect(89, 89, 22, 22)},
        {"polygon", std::make_shared<vnShapeSet::Polygon>(3, triangle, 0, 0, 5), wxRect(10, 10, 11, 9)},
        {"polygon moved by its offset", std::make_shared<vnShapeSet::SolidPolygon>(3, triangle, -10, 5, 0),
         wxRect(0, 15, 11, 9)},
        {"one-point polygon", std::make_shared<vnShapeSet::PolyLine>(1, triangle, 0, 0, 1), wxRect(0, 0, 0, 0)},
        {"no-point polygon", std::make_shared<vnShapeSet::Polygon>(0, nullptr, 0, 0, 1), wxRect(0, 0, 0, 0)},
        {"negative radius", std::make_shared<vnShapeSet::SolidCircle>(5, 5, -3, 0), wxRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shape->GetBounds(), c.bounds);
    }
}

TEST(vnShapeSetTest, TheSetsBoundsCoverEveryShapeWithAnExtent)
{
    vnShapeSet shapes;
    shapes.AddSegment(10, 10, 15, 12, 0);
    shapes.AddSolidRect(wxRect(12, 20, 8, 10));
    shapes.AddSolidRect(wxRect(500, 500, -20, 5));
    shapes.AddSolidCircle(0, 0, -4, 0);
    EXPECT_EQ(shapes.GetBounds(), wxRect(10, 10, 10, 20));
}

// Picks around a segment of width 3 from (10, 10) to (30, 10), a filled and an outline
// circle of radius 10 at (50, 50) and a quarter arc.
TEST(vnShapeSetTest, PicksMeetOutlinesAndInteriors)
{
    const vnShapeSet::Segment segment(10, 10, 30, 10, 3);
    const vnShapeSet::SolidCircle disc(50, 50, 10, 0);
    const vnShapeSet::Circle ring(50, 50, 10, 0);
    const vnShapeSet::Arc quarter(60, 50, 50, 40, 50, 50, 0);
    const vnShapeSet::Arc fullCircle(60, 50, 60, 50, 50, 50, 0);
    const vnShapeSet::EllipticalArc ellipticArc(wxRect(40, 40, 20, 20), wxPoint(60, 50), wxPoint(50, 40), 0, 90, 3);
    const wxPoint bend[] = {{10, 70}, {30, 70}, {40, 80}};
    const vnShapeSet::PolyLine polyline(3, bend, 0, 0, 3);
    const wxPoint square[] = {{10, 90}, {30, 90}, {30, 110}, {10, 110}};
    const vnShapeSet::Polygon outline(4, square, 0, 0, 3);
    struct Case
    {
        const char* name;
        const vnShapeSet::Shape& shape;
        wxRect pick;
        bool outlineOnly;
        bool hit;
    };
    const Case cases[] = {
        {"on the segment", segment, PickAt(20, 10), false, true},
        {"3 pixels off a segment of width 3", segment, PickAt(20, 13), false, true},
        {"4 pixels off it", segment, PickAt(20, 14), false, false},
        {"disc centre", disc, PickAt(50, 50), false, true},
        {"disc centre, outline only", disc, PickAt(50, 50), true, false},
        {"disc edge, outline only", disc, PickAt(60, 50), true, true},
        {"ring centre", ring, PickAt(50, 50), false, false},
        {"ring edge", ring, PickAt(40, 50), false, true},
        {"on the quarter arc", quarter, PickAt(57, 43), false, true},
        {"on the circle, off the arc", quarter, PickAt(43, 57), false, false},
        {"full-circle arc, far side", fullCircle, PickAt(40, 50), false, true},
        {"on the elliptic arc", ellipticArc, PickAt(57, 43), false, true},
        // Curves are picked as lines are: within their pen's width.
        {"3 pixels off the elliptic arc of width 3", ellipticArc, PickAt(60, 43), false, true},
        {"about 6 pixels off it", ellipticArc, PickAt(64, 43), false, false},
        {"3 pixels off a polyline of width 3", polyline, PickAt(20, 73), false, true},
        {"4 pixels off it", polyline, PickAt(20, 74), false, false},
        {"3 pixels off a polygon's edge of width 3", outline, PickAt(20, 93), false, true},
        {"4 pixels off it", outline, PickAt(20, 94), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shape.HitTest(c.pick, c.outlineOnly), c.hit);
    }
}

// An arc of a wide ellipse is hit where it lies, not where the circle of its width would be.
TEST(vnShapeSetTest, EllipticArcsAreHitOnTheirEllipse)
{
    // The top half of the ellipse in (0, 0, 100, 40): from (100, 20) over (50, 0) to (0, 20).
    const vnShapeSet::EllipticalArc upper(wxRect(0, 0, 100, 40), wxPoint(100, 20), wxPoint(0, 20), 0, 180, 1);
    EXPECT_TRUE(upper.HitTest(wxRect(49, 0, 3, 2), false));
    EXPECT_FALSE(upper.HitTest(wxRect(49, 38, 3, 3), false));
    EXPECT_FALSE(upper.HitTest(wxRect(49, -30, 3, 3), false));
    EXPECT_EQ(upper.GetBounds(), wxRect(-1, -1, 103, 23));
}

TEST(vnShapeSetTest, PolygonsAreClosedOnceAndPolylinesStayOpen)
{
    const wxPoint closedTriangle[] = {{0, 0}, {20, 0}, {0, 20}, {0, 0}};
    const vnShapeSet::PolyLine polyline(4, closedTriangle, 0, 0, 1);
    EXPECT_EQ(polyline.GetOutlineCount(), 4);
    EXPECT_EQ(polyline.vertices.GetCount(), 4u);

    const wxPoint two[] = {{0, 0}, {20, 20}};
    const vnShapeSet::PolyLine open(2, two, 0, 0, 1);
    const vnShapeSet::Polygon closed(2, two, 0, 0, 1);
    EXPECT_EQ(open.GetOutlineCount(), 2);
    EXPECT_EQ(closed.GetOutlineCount(), 3);
    EXPECT_TRUE(open.HitTest(PickAt(10, 10), false));
    EXPECT_TRUE(closed.HitTest(PickAt(10, 10), false));
    EXPECT_FALSE(open.HitTest(PickAt(10, 0), false));

    const vnShapeSet::PolyLine single(1, two, 0, 0, 1);
    EXPECT_FALSE(single.HitTest(PickAt(0, 0), false));
}

TEST(vnShapeSetTest, FilledPolygonsAreHitInsideAndAroundOutlinesOnlyOnTheirEdges)
{
    const wxPoint square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const vnShapeSet::SolidPolygon filled(4, square, 0, 0, 1);
    const vnShapeSet::Polygon outline(4, square, 0, 0, 1);
    const wxRect inside(40, 40, 5, 5);
    const wxRect around(-10, -10, 200, 200);
    const wxRect onEdge(98, 50, 5, 5);
    EXPECT_TRUE(filled.HitTest(inside, false));
    EXPECT_FALSE(filled.HitTest(inside, true));
    EXPECT_TRUE(filled.HitTest(around, false));
    EXPECT_TRUE(filled.HitTest(onEdge, true));
    EXPECT_FALSE(outline.HitTest(inside, false));
    // A pick holding the whole polygon holds its edges too.
    EXPECT_TRUE(outline.HitTest(around, false));
    const wxRect beside(110, 40, 5, 5);
    EXPECT_FALSE(filled.HitTest(beside, false));
    EXPECT_TRUE(outline.HitTest(onEdge, false));
}

TEST(vnShapeSetTest, AnOffsetMovesEveryShape)
{
    const wxPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    vnShapeSet shapes;
    shapes.AddSolidPolygon(4, square, 0, 0, 1);
    shapes.AddSegment(0, 20, 10, 20, 0);
    shapes.AddArc(10, 40, 0, 40, 5, 40, 0);
    shapes.AddEllipticalArc(0, 50, 10, 10, 10, 55, 0, 55, 0, 180, 0);
    const wxRect before = shapes[0]->GetBounds();
    shapes.Offset(10, 0);
    EXPECT_EQ(shapes[0]->GetBounds(), wxRect(before.x + 10, before.y, before.width, before.height));
    EXPECT_TRUE(shapes[0]->HitTest(PickAt(15, 5), false));
    EXPECT_FALSE(shapes[0]->HitTest(PickAt(5, 5), false));
    EXPECT_TRUE(shapes[1]->HitTest(PickAt(19, 20), false));
    EXPECT_FALSE(shapes[1]->HitTest(PickAt(5, 20), false));
    EXPECT_TRUE(shapes[2]->HitTest(PickAt(15, 35), false));
    EXPECT_TRUE(shapes[3]->HitTest(PickAt(15, 50), false));
    // Saturated at the end of the int range rather than wrapped.
    shapes.Offset(INT_MAX, 0);
    EXPECT_EQ(shapes[0]->GetBounds().x, INT_MAX);
}

TEST(vnShapeSetTest, UntrustedSizesGiveNoHit)
{
    vnShapeSet shapes;
    shapes.AddSolidCircle(0, 0, -5, 0);
    shapes.AddCircle(0, 0, -5, 0);
    shapes.AddSolidRect(wxRect(0, 0, -5, -5));
    shapes.AddPolygon(0, nullptr, 0, 0, 1);
    shapes.AddSolidPolygon(nullptr, 0, 0, 1);
    shapes.AddPolyLine(1, std::vector<wxPoint>{{0, 0}}.data(), 0, 0, 1);
    EXPECT_FALSE(shapes.HitTest(wxRect(-3, -3, 6, 6), false));
    EXPECT_EQ(shapes.GetBounds(), wxRect(0, 0, 0, 0));
}

// Highlights: the shapes drawn again through the drawing context in the colour, wider.
class ShapeDrawingTest : public testing::Test
{
protected:
    ShapeDrawingTest() : dc_(&target_) {}

    std::vector<wxString> Draw(const vnShapeSet::Shape& shape, int widen)
    {
        target_.ClearCalls();
        shape.Draw(&dc_, *wxRED, widen);
        return target_.Calls();
    }

    LoggingDC target_;
    vnDC dc_;
};

TEST_F(ShapeDrawingTest, EachShapeDrawsItsPrimitiveWithAWiderPen)
{
    const wxPoint triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    struct Case
    {
        const char* name;
        std::shared_ptr<vnShapeSet::Shape> shape;
        int widen;
        std::vector<wxString> calls;
    };
    const Case cases[] = {
        {"rectangle", std::make_shared<vnShapeSet::SolidRect>(wxRect(10, 20, 30, 40)), 0,
         {"SetPen(#FF0000, 1, 100)", "SetBrush(#FF0000, 100)", "DrawRectangle(10, 20, 30, 40)"}},
        {"widened rectangle, rounded", std::make_shared<vnShapeSet::SolidRect>(wxRect(10, 20, 30, 40)), 2,
         {"SetPen(#FF0000, 1, 100)", "SetBrush(#FF0000, 100)", "DrawRoundedRectangle(8, 18, 34, 44, 2)"}},
        {"segment", std::make_shared<vnShapeSet::Segment>(1, 2, 3, 4, 1), 2,
         {"SetPen(#FF0000, 5, 100)", "DrawLine(1, 2, 3, 4)"}},
        {"circle", std::make_shared<vnShapeSet::Circle>(50, 50, 10, 1), 1,
         {"SetPen(#FF0000, 3, 100)", "SetBrush(#000000, 106)", "DrawEllipse(40, 40, 20, 20)"}},
        {"disc", std::make_shared<vnShapeSet::SolidCircle>(50, 50, 10, 1), 0,
         {"SetPen(#FF0000, 1, 100)", "SetBrush(#FF0000, 100)", "DrawEllipse(40, 40, 20, 20)", "SetBrush(null)"}},
        {"arc", std::make_shared<vnShapeSet::Arc>(60, 50, 50, 40, 50, 50, 1), 0,
         {"SetPen(#FF0000, 1, 100)", "SetBrush(#000000, 106)", "DrawArc(60, 50, 50, 40, 50, 50)"}},
        {"elliptic arc",
         std::make_shared<vnShapeSet::EllipticalArc>(wxRect(0, 0, 20, 10), wxPoint(20, 5), wxPoint(10, 0), 0, 90, 1),
         0,
         {"SetPen(#FF0000, 1, 100)", "SetBrush(#000000, 106)", "DrawEllipticArc(0, 0, 20, 10, 0, 90)"}},
        {"polyline", std::make_shared<vnShapeSet::PolyLine>(3, triangle, 0, 0, 1), 0,
         {"SetPen(#FF0000, 1, 100)", "DrawLines([0 0 10 0 0 10], 0, 0)"}},
        {"polygon walks back to its start", std::make_shared<vnShapeSet::Polygon>(3, triangle, 0, 0, 1), 0,
         {"SetPen(#FF0000, 1, 100)", "DrawLines([0 0 10 0 0 10 0 0], 0, 0)"}},
        {"filled polygon", std::make_shared<vnShapeSet::SolidPolygon>(3, triangle, 0, 0, 1), 0,
         {"SetPen(#FF0000, 1, 100)", "SetBrush(#FF0000, 100)", "DrawPolygon([0 0 10 0 0 10 0 0], 0, 0, 1)",
          "SetBrush(null)"}},
        {"one-point polyline draws nothing", std::make_shared<vnShapeSet::PolyLine>(1, triangle, 0, 0, 1), 0,
         {"SetPen(#FF0000, 1, 100)"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Draw(*c.shape, c.widen), c.calls);
    }
}

// The pieces of a clipped polyline kept as one shape answer bounds and picks, move and draw
// as the separate polylines they replace.
TEST_F(ShapeDrawingTest, ThePiecesOfAPolylineAnswerAsSeparatePolylines)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<wxPoint>> pieces;
    };
    std::vector<Case> cases = {
        {"zig-zag crossings", {{{0, -5}, {3, 60}}, {{4, 60}, {6, -5}}, {{7, -5}, {9, 60}}}},
        {"pieces without extent, a lone point and a doubled vertex",
         {{{10, 10}, {10, 10}}, {{5, 5}}, {{20, 0}, {20, 30}}, {{0, 40}, {30, 40}, {30, 40}, {45, 55}}}},
        {"one piece left is a plain polyline", {{{2, 2}}, {{0, 0}, {50, 25}, {10, 50}}}},
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-10, 70);
    for (int graph = 0; graph < 4; ++graph)
    {
        Case c{"random pieces", {}};
        for (int piece = 0; piece < 12; ++piece)
        {
            std::vector<wxPoint> points(1 + random() % 4);
            for (wxPoint& p : points)
                p = wxPoint(coordinate(random), coordinate(random));
            c.pieces.push_back(points);
        }
        cases.push_back(c);
    }

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<wxPoint> flat;
        std::vector<std::size_t> counts;
        vnShapeSet separate;
        for (const std::vector<wxPoint>& piece : c.pieces)
        {
            flat.insert(flat.end(), piece.begin(), piece.end());
            counts.push_back(piece.size());
            if (piece.size() >= 2)
                separate.AddPolyLine(static_cast<int>(piece.size()), piece.data(), 0, 0, 2);
        }
        vnShapeSet joined;
        joined.AddPolyLinePieces(flat.data(), counts.data(), counts.size(), 2);
        ASSERT_EQ(joined.size(), 1u);
        EXPECT_EQ(dynamic_cast<const vnShapeSet::PolyLinePieces*>(joined[0].get()) != nullptr, separate.size() > 1);

        for (const wxPoint offset : {wxPoint(0, 0), wxPoint(7, -3), wxPoint(-40, 12)})
        {
            separate.Offset(offset.x, offset.y);
            joined.Offset(offset.x, offset.y);
            EXPECT_EQ(joined.GetBounds(), separate.GetBounds());
            for (int size : {1, 4})
                for (int y = -60; y <= 80; ++y)
                    for (int x = -60; x <= 80; ++x)
                        for (bool outlineOnly : {false, true})
                            ASSERT_EQ(joined.HitTest(wxRect(x, y, size, size), outlineOnly),
                                      separate.HitTest(wxRect(x, y, size, size), outlineOnly))
                                << "pick at " << x << ", " << y << " size " << size;
        }

        auto linesOf = [&](const vnShapeSet& shapes) {
            target_.ClearCalls();
            shapes.Draw(&dc_, *wxRED, 1);
            return target_.CallsStartingWith("DrawLines");
        };
        const auto separateLines = linesOf(separate);
        // The joined pieces last, so that the pens counted are theirs.
        EXPECT_EQ(linesOf(joined), separateLines);
        EXPECT_EQ(target_.CallsStartingWith("SetPen").size(), 1u);
    }
}

// Moved past the int range, the pixels saturate and picks still answer as the separate
// polylines would.
TEST(vnShapeSetTest, PiecesMovedPastTheIntRangeArePickedAsSeparatePolylines)
{
    const int far = INT_MAX - 120;
    const std::vector<wxPoint> flat = {{far, 0}, {far + 100, 20}, {far + 50, 10}, {far + 60, 30}, {far + 110, 0}};
    const std::size_t counts[] = {2, 3};
    vnShapeSet separate, joined;
    separate.AddPolyLine(2, flat.data(), 0, 0, 1);
    separate.AddPolyLine(3, flat.data() + 2, 0, 0, 1);
    joined.AddPolyLinePieces(flat.data(), counts, 2, 1);
    separate.Offset(60, 5);
    joined.Offset(60, 5);
    for (int y = -5; y <= 40; ++y)
        for (int x = INT_MAX - 140; x != INT_MAX; ++x)
            ASSERT_EQ(joined.HitTest(wxRect(x, y, 1, 1), false), separate.HitTest(wxRect(x, y, 1, 1), false))
                << "pick at " << x << ", " << y;
}

TEST_F(ShapeDrawingTest, NothingIsDrawnWithoutADrawingContext)
{
    const vnShapeSet::Segment segment(1, 2, 3, 4, 1);
    segment.Draw(nullptr, *wxRED, 1);
    const vnShapeSet::SolidRect rect(wxRect(1, 2, 3, 4));
    rect.Draw(nullptr, *wxRED, 2);
    EXPECT_TRUE(target_.Calls().empty());
}
} // namespace

}  // namespace file_vnShapeSetTest
