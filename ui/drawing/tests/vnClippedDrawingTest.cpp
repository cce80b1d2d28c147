#include "ui/drawing/vnClipping.h"
#include "ui/drawing/vnDC.h"

#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericRegion.h"
#include "ui/testing/LoggingDC.h"

#include "ShapeKinds.h"

#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace file_vnClippedDrawingTest {

namespace
{
constexpr double kPi = 3.141592653589793;

// A drawing context over a logging DC with the clip rectangle (0, 0, 200, 100): the visible
// region runs from (-50, -50) to (249, 149). Records under target 1.
class ClippedDrawingTest : public testing::Test
{
protected:
    ClippedDrawingTest() : dc_(&target_)
    {
        dc_.clipRect = wxRect(0, 0, 200, 100);
        dc_.SetPen(wxPen(*wxBLACK, 1));
        dc_.SetBrush(*wxTRANSPARENT_BRUSH);
        dc_.BeginRecording(1);
        target_.ClearCalls();
    }

    std::vector<wxString> Drawn() const
    {
        std::vector<wxString> drawn;
        for (const wxString& call : target_.Calls())
            if (call.StartsWith("Draw"))
                drawn.push_back(call);
        return drawn;
    }

    vnShapeSet Recorded()
    {
        dc_.EndRecording();
        vnShapeSet shapes;
        dc_.recorder.LoadShapes(shapes, 1);
        return shapes;
    }

    LoggingDC target_;
    vnDC dc_;
};

TEST(PixelRoundingTest, HalvesRoundAwayFromZeroAndHugeValuesSaturate)
{
    EXPECT_EQ(ToPixel(s_point(2.5, -2.5)), wxPoint(3, -3));
    EXPECT_EQ(ToPixel(s_point(-0.4, 0.4)), wxPoint(0, 0));
    const s_point rounded = RoundPoint(s_point(7.49, -7.5));
    EXPECT_EQ(rounded.x.value, 7);
    EXPECT_EQ(rounded.y.value, -8);
    // Beyond the int range the conversion used to be undefined.
    EXPECT_EQ(ToPixel(s_point(1e12, -1e300)), wxPoint(4194304, -4194304));
    EXPECT_EQ(ToPixel(s_point(std::numeric_limits<double>::quiet_NaN(), 3.0)), wxPoint(0, 3));
}

TEST(BezierTest, SamplesFromTheFirstToTheLastControlPoint)
{
    const std::vector<s_point> controls{{0.0, 0.0}, {50.0, 100.0}, {100.0, 0.0}};
    std::vector<s_point> samples;
    ASSERT_TRUE(SampleBezier(controls, 50, samples));
    ASSERT_EQ(samples.size(), 51u);
    EXPECT_EQ(samples.front(), controls.front());
    EXPECT_NEAR(samples.back().x.value, 100, 1e-12);
    EXPECT_NEAR(samples.back().y.value, 0, 1e-12);
    EXPECT_NEAR(samples[25].y.value, 50, 1e-12); // the quadratic's top at t = 1/2
    EXPECT_FALSE(SampleBezier(controls, 0, samples));
    EXPECT_FALSE(SampleBezier({{0.0, 0.0}, {1.0, 1.0}}, 5, samples));
    EXPECT_EQ(samples.size(), 51u);
}

TEST(HalfPlaneTest, APolylineLeavingAndComingBackBecomesTwoPieces)
{
    const s_line keepsBelowTen(s_vector(0.0, -1.0), s_point(0.0, 10.0)); // y <= 10
    vnPolylineList pieces;
    EXPECT_TRUE(ClipPolylineToHalfPlane({{0.0, 0.0}, {10.0, 20.0}, {20.0, 0.0}, {30.0, 0.0}}, keepsBelowTen, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_EQ(pieces[0].size(), 2u);
    EXPECT_NEAR(pieces[0][1].x.value, 5, 1e-12);
    ASSERT_EQ(pieces[1].size(), 3u);
    EXPECT_NEAR(pieces[1][0].x.value, 15, 1e-12);
    pieces.clear();
    EXPECT_FALSE(ClipPolylineToHalfPlane({{0.0, 20.0}, {5.0, 30.0}}, keepsBelowTen, pieces));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0].empty());
}

TEST_F(ClippedDrawingTest, ALongSegmentIsCutToTheVisibleRegion)
{
    dc_.DrawSegment(s_point(-1000000.0, 10.0), s_point(1000000.0, 10.0));
    dc_.DrawSegment(s_point(0.0, -80.0), s_point(100.0, -60.0)); // wholly above
    dc_.DrawSegment(s_point(1.0, 2.0), s_point(3.0, 4.0));
    EXPECT_EQ(Drawn(), (std::vector<wxString>{"DrawLine(-50, 10, 249, 10)", "DrawLine(1, 2, 3, 4)"}));
    EXPECT_EQ(Recorded().size(), 2u);
}

TEST_F(ClippedDrawingTest, AZigZagPolylineIsTwoPixelPolylines)
{
    dc_.DrawPolyline({{0.0, 0.0}, {100.0, 0.0}, {150.0, 1000.0}, {200.0, 0.0}, {220.0, 0.0}});
    const std::vector<wxString> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], "DrawLines([0 0 100 0 107 149], 0, 0)");
    EXPECT_EQ(drawn[1], "DrawLines([193 149 200 0 220 0], 0, 0)");
    dc_.DrawPolyline({{0.0, -500.0}, {100.0, -500.0}});
    EXPECT_EQ(Drawn().size(), 2u);
    const vnShapeSet shapes = Recorded();
    ASSERT_EQ(shapes.size(), 1u);
    const auto* pieces = dynamic_cast<const vnShapeSet::PolyLinePieces*>(shapes[0].get());
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->GetPiece(1), (std::vector<wxPoint>{{193, 149}, {200, 0}, {220, 0}}));
}

// A function graph at high zoom leaves and re-enters the region at every step: each piece is
// still one DrawLines, and the pieces are recorded as one shape that picks as they would.
TEST_F(ClippedDrawingTest, AGraphCutIntoManyPiecesIsOneShapeThatPicksAsItsPieces)
{
    std::vector<s_point> graph;
    for (int i = 0; i < 600; ++i)
        graph.emplace_back(i * 0.5 - 20, 50 + 400 * std::sin(i * 1.3));
    dc_.DrawPolyline(graph);

    s_region region;
    dc_.GetVisibleRegion(region);
    const vnPolylineList pieces = ClipPolylineToRegion(graph, region);
    ASSERT_GT(pieces.size(), 100u);
    vnShapeSet separate;
    std::vector<wxString> expected;
    for (const vnPolyline& piece : pieces)
    {
        std::vector<wxPoint> pixels;
        wxString call = "DrawLines([";
        for (const s_point& p : piece)
        {
            pixels.push_back(ToPixel(p));
            call << (pixels.size() > 1 ? " " : "") << pixels.back().x << " " << pixels.back().y;
        }
        expected.push_back(call + "], 0, 0)");
        separate.AddPolyLine(static_cast<int>(pixels.size()), pixels.data(), 0, 0, 1);
    }
    EXPECT_EQ(Drawn(), expected);

    const vnShapeSet shapes = Recorded();
    ASSERT_EQ(shapes.size(), 1u);
    const auto* joined = dynamic_cast<const vnShapeSet::PolyLinePieces*>(shapes[0].get());
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->GetPieceCount(), pieces.size());
    EXPECT_EQ(shapes.GetBounds(), separate.GetBounds());
    for (int y = -60; y <= 160; y += 2)
        for (int x = -60; x <= 260; x += 2)
            ASSERT_EQ(shapes.HitTest(wxRect(x, y, 3, 3), false), separate.HitTest(wxRect(x, y, 3, 3), false))
                << "pick at " << x << ", " << y;
}

TEST_F(ClippedDrawingTest, PolygonsAreCutAtTheRegionsEdges)
{
    const s_point triangle[] = {{0.0, 0.0}, {100.0, 0.0}, {50.0, 100000.0}};
    dc_.DrawFilledPolygon(3, triangle, 0, 0, true, wxODDEVEN_RULE);
    const std::vector<wxString> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], "DrawPolygon([0 149 0 0 100 0 100 149], 0, 0, 1)");
    // Two vertices are no polygon.
    const s_point two[] = {{0.0, 0.0}, {50.0, 0.0}};
    dc_.DrawFilledPolygon(2, two, 0, 0, true, wxODDEVEN_RULE);
    EXPECT_EQ(Drawn().size(), 1u);
    const vnShapeSet shapes = Recorded();
    EXPECT_EQ(CountOf<vnShapeSet::SolidPolygon>(shapes), 1);
}

TEST_F(ClippedDrawingTest, ABezierFillIsOneSolidPolygon)
{
    dc_.DrawFilledBezier({{0.0, 0.0}, {50.0, 100.0}, {100.0, 0.0}}, 50);
    dc_.DrawFilledBezier({{0.0, 0.0}, {50.0, 100.0}}, 50);
    const std::vector<wxString> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(CountOf<vnShapeSet::SolidPolygon>(Recorded()), 1);
}

TEST_F(ClippedDrawingTest, CirclesAndArcsDrawWhenTheyCanBeSeen)
{
    dc_.DrawCircleAt(s_point(1200.0, 50.0), KRReal(10.0));
    EXPECT_TRUE(Drawn().empty());
    dc_.DrawCircleAt(s_point(100.5, 50.0), KRReal(10.9));
    dc_.DrawArcPoints(s_point(60.0, 50.0), s_point(50.0, 40.0), s_point(50.0, 50.0));
    EXPECT_EQ(Drawn(), (std::vector<wxString>{"DrawEllipse(91, 40, 20, 20)", "DrawArc(60, 50, 50, 40, 50, 50)"}));
}

TEST_F(ClippedDrawingTest, TextOutsideTheRegionIsSkipped)
{
    dc_.DrawTextAt("abc", s_point(-71.0, 0.0)); // 21 wide: its right edge touches x = -50
    dc_.DrawTextAt("abc", s_point(-72.0, 0.0));
    dc_.DrawTextAt("abc", s_point(10.4, 20.6));
    EXPECT_EQ(Drawn(), (std::vector<wxString>{"DrawText(abc, -71, 0)", "DrawText(abc, 10, 21)"}));
}

TEST_F(ClippedDrawingTest, EllipseEndsVeryCloseTogetherAreJoinedBySegments)
{
    const s_point centre(100.0, 50.0);
    auto at = [&](double degrees) {
        const double t = degrees * kPi / 180;
        return s_point(100 + 40 * std::cos(t), 50 - 40 * std::sin(t));
    };
    dc_.DrawEllipticArcBetween(60, 10, 80, 80, at(10), at(10.03), centre, true);
    dc_.DrawEllipticArcBetween(60, 10, 80, 80, at(350), at(10), centre, true);
    const std::vector<wxString> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[0].StartsWith("DrawLine(139, 43, 139, 43)")) << drawn[0].utf8_string();
    EXPECT_TRUE(drawn[1].StartsWith("DrawEllipticArc(60, 10, 80, 80, 350, 370")) << drawn[1].utf8_string();
}

TEST_F(ClippedDrawingTest, ArrowsAndHeads)
{
    EXPECT_FALSE(dc_.DrawArrow(s_point(0.0, 0.0), s_point(10.0, 0.0), 1, 4, 12));
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(dc_.DrawArrow(s_point(0.0, 0.0), s_point(100.0, 0.0), 1, 4, 10));
    EXPECT_EQ(Drawn(), (std::vector<wxString>{"DrawLine(0, 0, 100, 0)", "DrawPolygon([100 0 90 -4 90 4], 0, 0, 1)"}));
    target_.ClearCalls();
    EXPECT_TRUE(dc_.DrawArrow(s_point(0.0, 0.0), s_point(100.0, 0.0), 0, 4, 10));
    EXPECT_EQ(Drawn(), (std::vector<wxString>{"DrawLine(0, 0, 100, 0)", "DrawLine(100, 0, 90, -4)",
                                              "DrawLine(100, 0, 90, 4)"}));
    target_.ClearCalls();
    EXPECT_TRUE(dc_.DrawArrow(s_point(0.0, 0.0), s_point(100.0, 0.0), 2, 4, 10));
    EXPECT_EQ(Drawn(), (std::vector<wxString>{"DrawLine(0, 0, 100, 0)"}));
    // A head far outside: the shaft's visible part only.
    target_.ClearCalls();
    EXPECT_FALSE(dc_.DrawArrow(s_point(0.0, 0.0), s_point(5000.0, 0.0), 1, 4, 10));
    EXPECT_EQ(Drawn(), (std::vector<wxString>{"DrawLine(0, 0, 249, 0)"}));
    // The logging DC's characters are 7 pixels wide: half-width 7, length 10.
    target_.ClearCalls();
    EXPECT_TRUE(dc_.DrawFontSizedArrow(s_point(0.0, 0.0), s_point(100.0, 0.0), 1));
    EXPECT_EQ(Drawn().back(), "DrawPolygon([100 0 90 -7 90 7], 0, 0, 1)");

    target_.ClearCalls();
    dc_.DrawPixelArrowHead(wxPoint(0, 0), s_vector(1.0, 0.0), 45, 10, 0);
    dc_.DrawArrowHead(s_point(0.0, 0.0), s_vector(1.0, 0.0), 45, 10, 1);
    dc_.DrawArrowHead(s_point(0.0, 0.0), s_vector(1.0, 0.0), 45, 10, 0);
    dc_.DrawArrowHead(s_point(5000.0, 0.0), s_vector(1.0, 0.0), 45, 10, 1);
    dc_.DrawPixelArrowHead(wxPoint(0, 0), s_vector(1.0, 0.0), 45, 10, 3);
    EXPECT_EQ(Drawn(), (std::vector<wxString>{"DrawLine(0, 0, -7, -7)", "DrawLine(0, 0, -7, 7)",
                                              "DrawPolygon([0 0 -7 -7 -7 7], 0, 0, 1)", "DrawLine(0, 0, -7, -7)",
                                              "DrawLine(0, 0, -7, 7)"}));
    const vnShapeSet shapes = Recorded();
    EXPECT_EQ(CountOf<vnShapeSet::SolidPolygon>(shapes), 3);
}

TEST(EllipseSamplingTest, TheWholeEllipseIs180VerticesAndArcsEndOnTheirParameters)
{
    const s_ellipse ellipse(s_point(100.0, 50.0), s_point(140.0, 50.0), s_point(100.0, 70.0), kind_ellipse);
    vnPolyline whole;
    vnPolylineList runs;
    ASSERT_TRUE(SampleEllipse(nullptr, ellipse, KRReal(0.0), KRReal(0.0), whole, runs));
    ASSERT_EQ(whole.size(), 180u);
    EXPECT_TRUE(runs.empty());
    EXPECT_NEAR(whole[45].y.value, 70, 1e-9);

    whole.clear();
    ASSERT_FALSE(SampleEllipse(nullptr, ellipse, KRReal(3 * kPi / 2), KRReal(5 * kPi / 2), whole, runs));
    ASSERT_EQ(runs.size(), 2u);
    s_point quarter, full;
    int status = 0;
    ellipse.point_at_parameter(quarter, KRReal(kPi / 2), status);
    ellipse.point_at_parameter(full, KRReal(2 * kPi), status);
    EXPECT_NEAR(runs[0].front().x.value, 140, 1e-9); // parameter 0
    EXPECT_NEAR(runs[0].back().x.value, quarter.x.value, 1e-9);
    EXPECT_NEAR(runs[0].back().y.value, quarter.y.value, 1e-9);
    EXPECT_NEAR(runs[1].front().y.value, 30, 1e-9); // parameter 3 pi / 2
    EXPECT_NEAR(runs[1].back().x.value, full.x.value, 1e-9);
    EXPECT_NEAR(runs[1].back().y.value, full.y.value, 1e-9);

    // A cut inside a step starts on the curve at that parameter.
    runs.clear();
    SampleEllipse(nullptr, ellipse, KRReal(0.3), KRReal(1.0), whole, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].front().x.value, 100 + 40 * std::cos(0.3), 1e-9);
    EXPECT_NEAR(runs[0].back().y.value, 50 + 20 * std::sin(1.0), 1e-9);
}

TEST_F(ClippedDrawingTest, TheSampledEllipseIsRecordedByItsBrushAndRestoresThePen)
{
    const s_ellipse ellipse(s_point(100.0, 50.0), s_point(140.0, 50.0), s_point(100.0, 70.0), kind_ellipse);
    dc_.SetBrush(*wxRED_BRUSH);
    DrawSampledEllipse(dc_, nullptr, ellipse, KRReal(0.0), KRReal(0.0), *wxBLACK_PEN, *wxBLUE_BRUSH);
    DrawSampledEllipse(dc_, nullptr, ellipse, KRReal(0.0), KRReal(0.0), *wxBLACK_PEN, *wxTRANSPARENT_BRUSH);
    DrawSampledEllipse(dc_, nullptr, ellipse, KRReal(3 * kPi / 2), KRReal(5 * kPi / 2), *wxBLACK_PEN,
                       *wxTRANSPARENT_BRUSH);
    EXPECT_EQ(target_.CallsStartingWith("DrawPolygon").size(), 2u);
    EXPECT_EQ(target_.CallsStartingWith("DrawLines").size(), 2u);
    EXPECT_EQ(target_.GetBrush().GetColour(), *wxRED);
    const vnShapeSet shapes = Recorded();
    EXPECT_EQ(CountOf<vnShapeSet::SolidPolygon>(shapes), 1);
    EXPECT_EQ(CountOf<vnShapeSet::Polygon>(shapes), 1);
    EXPECT_EQ(CountOf<vnShapeSet::PolyLine>(shapes), 2);
}

TEST_F(ClippedDrawingTest, PartlyVisibleCircles)
{
    // Enclosing the whole region: nothing.
    dc_.DrawEllipseClipped(s_point(-1000.0, -1000.0), s_vector(2200.0, 2200.0));
    EXPECT_TRUE(Drawn().empty());
    // Wholly inside: one ellipse, recorded as an outline or a disc by the brush.
    dc_.DrawEllipseClipped(s_point(10.0, 10.0), s_vector(40.0, 40.0));
    dc_.SetBrush(*wxRED_BRUSH);
    dc_.DrawEllipseClipped(s_point(60.0, 10.0), s_vector(40.0, 40.0));
    EXPECT_EQ(Drawn(), (std::vector<wxString>{"DrawEllipse(10, 10, 40, 40)", "DrawEllipse(60, 10, 40, 40)"}));
    // Crossing the right edge (x = 249) only: the cut fill, then one unrecorded arc from R- to
    // R+ through the visible (left) side.
    target_.ClearCalls();
    dc_.DrawEllipseClipped(s_point(200.0, 0.0), s_vector(100.0, 100.0));
    const std::vector<wxString> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[0].StartsWith("DrawPolygon(")) << drawn[0].utf8_string();
    // The centre lies 1 pixel beyond the edge: R- = (249, 50 - sqrt 2499) at 91.1 degrees, R+
    // at 268.9, and the arc runs through the visible left half.
    EXPECT_EQ(drawn[1], "DrawEllipticArc(200, 0, 100, 100, 91.146, 268.854)");
    EXPECT_EQ(target_.GetBrush().GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
    const vnShapeSet shapes = Recorded();
    EXPECT_EQ(CountOf<vnShapeSet::Circle>(shapes), 1);
    EXPECT_EQ(CountOf<vnShapeSet::SolidCircle>(shapes), 1);
    EXPECT_EQ(CountOf<vnShapeSet::SolidPolygon>(shapes), 1);
    EXPECT_EQ(shapes.size(), 3u);
}

// The edges' lines cross an enclosing circle outside the region: its outline cannot be
// seen, but a filled disc covers the whole region.
TEST_F(ClippedDrawingTest, AFilledCircleEnclosingTheRegionFillsIt)
{
    for (double r : {1100.0, 1e7})
    {
        SCOPED_TRACE(r);
        target_.ClearCalls();
        dc_.SetBrush(*wxRED_BRUSH);
        dc_.DrawEllipseClipped(s_point(100.0 - r, 50.0 - r), s_vector(2 * r, 2 * r));
        const std::vector<wxString> drawn = Drawn();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(drawn[0].StartsWith("DrawPolygon([")) << drawn[0].utf8_string();
        for (const char* corner : {"-50 -50", "249 -50", "249 149", "-50 149"})
            EXPECT_TRUE(drawn[0].Contains(corner)) << drawn[0].utf8_string();
    }
}

// Arcs and circles beyond the toolkit's range used to reach it as overflowing ints; they are
// drawn as sampled polylines cut to the region.
TEST_F(ClippedDrawingTest, ArcsBeyondTheToolkitsRangeAreSampled)
{
    const double r = 1e7;
    dc_.DrawArcPoints(s_point(100.0, 50.0), s_point(100.0 - r, 50.0 - r), s_point(100.0 - r, 50.0));
    const std::vector<wxString> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], "DrawLines([100 50 100 -50], 0, 0)");
    // A circle whose leftmost point is (100, 50): the cut disc, then the rim from top to
    // bottom, whose ends lie so close in angle that they are joined by a segment.
    target_.ClearCalls();
    dc_.DrawCircleAt(s_point(100.0 + r, 50.0), KRReal(r));
    ASSERT_EQ(Drawn().size(), 2u);
    EXPECT_TRUE(Drawn()[0].StartsWith("DrawPolygon([")) << Drawn()[0].utf8_string();
    EXPECT_TRUE(Drawn()[0].Contains(" 249 -50 249 149 ")) << Drawn()[0].utf8_string();
    EXPECT_EQ(Drawn()[1].utf8_string(), "DrawLine(100, -50, 100, 149)");
    EXPECT_EQ(target_.GetBrush().GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
}

// Document geometry reaches every operation: huge, infinite and indeterminate coordinates
// draw nothing beyond the visible region grown by one pixel.
TEST_F(ClippedDrawingTest, UntrustedCoordinatesStayInTheVisibleRegion)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const KRReal plusInfinity = KRReal().SetKind(KRReal::PlusInfinity);
    const KRReal indeterminate = KRReal().SetKind(KRReal::Indeterminate);
    const std::vector<s_point> points{{1e300, 10.0},          {-1e300, 1e300},  {inf, 10.0},          {10.0, -inf},
                                      {nan, 10.0},            {10.0, nan},      {plusInfinity, 10.0}, {10.0, indeterminate},
                                      {1e12, -1e12},          {2147483648.0, 5.0}, {100.0, 50.0},     {-1e9, 50.0}};
    const std::vector<KRReal> radii{1e300, inf, nan, plusInfinity, indeterminate, 1e12, 3e9, -1e10, 10.0};
    dc_.SetBrush(*wxBLUE_BRUSH);
    for (const s_point& p : points)
        for (const s_point& q : points)
        {
            dc_.DrawSegment(p, q);
            dc_.DrawPolyline({p, q, s_point(100.0, 50.0), p});
            const s_point polygon[] = {p, q, s_point(100.0, 50.0)};
            dc_.DrawFilledPolygon(3, polygon, 0, 0, true, wxODDEVEN_RULE);
            dc_.DrawFilledBezier({p, q, s_point(100.0, 50.0)}, 10);
            dc_.DrawArcPoints(p, q, s_point(100.0, 50.0));
            dc_.DrawArcPoints(s_point(100.0, 50.0), s_point(110.0, 50.0), p);
            dc_.DrawEllipticArcBetween(0, 0, 200, 100, p, q, s_point(100.0, 50.0), true);
            dc_.DrawTextAt("text", p);
            dc_.DrawEllipseClipped(p, s_vector(q));
            dc_.DrawArrow(p, q, 1, 4, 10);
            dc_.DrawArrow(p, s_point(100.0, 50.0), 0, 4, 10);
            dc_.DrawArrowHead(p, s_vector(q), 30, 10, 1);
            dc_.DrawArrowHead(p, s_vector(q), 30, 10, 0);
            dc_.DrawPixelArrowHead(wxPoint(100, 50), s_vector(q), 30, 10, 1);
            dc_.DrawEllipticArcBetween(-2000000000, -2000000000, 2100000000, 2100000000, p, q, s_point(100.0, 50.0),
                                       false);
        }
    for (const s_point& p : points)
        for (const KRReal& r : radii)
        {
            dc_.DrawCircleAt(p, r);
            dc_.DrawEllipseClipped(p, s_vector(r, r));
        }

    const wxRect allowed(-51, -51, 302, 202);
    for (const wxString& call : Drawn())
    {
        SCOPED_TRACE(call.utf8_string());
        // Every number the call carries, but an arc's angles, lies in the allowed rectangle.
        wxString numbers = call.AfterFirst('(').BeforeLast(')');
        numbers.Replace("[", " ");
        numbers.Replace("]", " ");
        numbers.Replace(",", " ");
        if (call.StartsWith("DrawText("))
            numbers = numbers.AfterFirst(' ');
        std::vector<long> values;
        for (const wxString& token : wxSplit(numbers, ' ', 0))
        {
            long v = 0;
            if (!token.empty() && token.ToLong(&v))
                values.push_back(v);
        }
        if (call.StartsWith("DrawEllipse(") || call.StartsWith("DrawEllipticArc("))
        {
            ASSERT_GE(values.size(), 4u);
            EXPECT_TRUE(allowed.Contains(wxRect(values[0], values[1], values[2], values[3])));
            continue;
        }
        if (call.StartsWith("DrawPolygon(") || call.StartsWith("DrawLines("))
            values.resize(values.size() - (call.StartsWith("DrawPolygon(") ? 3 : 2));
        if (call.StartsWith("DrawArc("))
            continue; // checked through the pixels it names below
        for (std::size_t i = 0; i + 1 < values.size(); i += 2)
            EXPECT_TRUE(allowed.Contains(wxPoint(values[i], values[i + 1])));
    }
    for (const wxString& call : target_.CallsStartingWith("DrawArc("))
    {
        SCOPED_TRACE(call.utf8_string());
        long x1, y1, x2, y2, xc, yc;
        ASSERT_EQ(sscanf(call.utf8_string().c_str(), "DrawArc(%ld, %ld, %ld, %ld, %ld, %ld)", &x1, &y1, &x2, &y2, &xc,
                         &yc),
                  6);
        const double r = std::hypot(x1 - xc, y1 - yc);
        EXPECT_TRUE(allowed.Contains(wxRect(xc - r, yc - r, 2 * r, 2 * r)));
    }
}
} // namespace

namespace
{
// Circles drawn on a 400 x 300 white bitmap, red fill and a 1-pixel black pen.
class RenderedCircleTest : public testing::Test
{
protected:
    RenderedCircleTest() : bitmap_(400, 300, 24), memory_(bitmap_), dc_(&memory_)
    {
        memory_.SetBackground(*wxWHITE_BRUSH);
        memory_.Clear();
        dc_.clipRect = wxRect(0, 0, 400, 300);
        dc_.SetPen(wxPen(*wxBLACK, 1));
        dc_.SetBrush(*wxRED_BRUSH);
    }

    wxImage Finish(const char* file)
    {
        memory_.SelectObject(wxNullBitmap);
        const wxImage image = bitmap_.ConvertToImage();
        EXPECT_TRUE(image.SaveFile(file, wxBITMAP_TYPE_PNG));
        return image;
    }

    static bool IsRed(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
    }
    static bool IsDark(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
    }
    static bool IsWhite(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) > 240 && image.GetGreen(x, y) > 240 && image.GetBlue(x, y) > 240;
    }

    wxBitmap bitmap_;
    wxMemoryDC memory_;
    vnDC dc_;
};

TEST_F(RenderedCircleTest, ACircleInsideTheWindowIsFilledAndOutlined)
{
    dc_.DrawEllipseClipped(s_point(100.0, 50.0), s_vector(200.0, 200.0));
    const wxImage image = Finish("ClippedCircleInside.png");
    EXPECT_TRUE(IsRed(image, 200, 150));
    EXPECT_TRUE(IsDark(image, 200, 49) || IsDark(image, 200, 50) || IsDark(image, 200, 51));
    EXPECT_TRUE(IsWhite(image, 5, 5));
}

// A circle of radius 10^7 pixels whose rim runs down the window at x = 200: before, its box
// reached the toolkit as coordinates its fixed point cannot hold.
TEST_F(RenderedCircleTest, AHugeCircleShowsItsRimAndTheFillOnTheCentresSide)
{
    const double r = 1e7;
    dc_.DrawEllipseClipped(s_point(200.0, 150.0 - r), s_vector(2 * r, 2 * r));
    const wxImage image = Finish("ClippedCircleHuge.png");
    for (int y = 10; y < 300; y += 40)
    {
        SCOPED_TRACE(y);
        // The rim bends by y^2 / 2r: far below a pixel here.
        EXPECT_TRUE(IsDark(image, 199, y) || IsDark(image, 200, y) || IsDark(image, 201, y));
        EXPECT_TRUE(IsWhite(image, 150, y));
        EXPECT_TRUE(IsRed(image, 250, y));
        EXPECT_TRUE(IsRed(image, 395, y));
    }
}
} // namespace

}  // namespace file_vnClippedDrawingTest
