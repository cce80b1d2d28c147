// The conic picture: ellipses as one polygon of 180 vertices (filled or outlined), hyperbola
// and parabola branches sampled over their visible intervals only, the part of a curve between
// two parameters, the lines of a line pair cut to the drawn rectangle, the preview at a trial
// value that leaves the engine conic as it was (also when the drawing fails), degenerate values
// that draw nothing; conics made through the document's edits, and a rendered picture of a
// hyperbola.

#include "LoggedFigure.h"
#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktConic.h"
#include "document/items/ktItemVisitor.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/core/Builders.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/ConicVertices.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktConicImage.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numbers>
#include <set>
#include <stdexcept>
#include <vector>

namespace file_ktConicImageTest {

using namespace algebra_building;
using rendering_testing::LoggedPoints;
using rendering_testing::RendererTest;

constexpr double kPi = std::numbers::pi;

// Shapes filed under the curve's id and none under the whole item's (the recorder keeps an
// empty set for the id it began with).
void ExpectOnlyCurveRecorded(const vnShapeRecorder& recorder)
{
    EXPECT_FALSE(recorder.GetTargetBounds(ktConicTarget::Curve).IsEmpty());
    EXPECT_TRUE(recorder.GetTargetBounds(kWholeItemTarget).IsEmpty());
    for (const int id : recorder.GetTargetIds())
        EXPECT_TRUE(id == ktConicTarget::Curve || id == kWholeItemTarget) << id;
}


struct ConicPictures : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;
    ktConicImage image;

    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        Frame(1.0);
        dc.clipRect = wxRect(0, 0, 400, 300);
        dc.recorder.Begin(kWholeItemTarget);
    }
    void TearDown() override
    {
        document.reset();
        RendererTest::TearDown();
    }
    // Zoomed by the factor with the world origin in the middle of the 400 x 300 window.
    void Frame(double factor)
    {
        zoom.ZoomBy(factor);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(0, 0));
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
    }
    std::shared_ptr<ktItem> Point(double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)).lock(); }
    std::shared_ptr<ktConic> Ellipse(const s_point& f1, const s_point& f2, const s_point& p)
    {
        return std::dynamic_pointer_cast<ktConic>(
            document->AddEllipse(Point(f1.x.value, f1.y.value), Point(f2.x.value, f2.y.value), Point(p.x.value, p.y.value))
                .lock());
    }
    std::shared_ptr<ktConic> Hyperbola(const s_point& f1, const s_point& f2, const s_point& p)
    {
        return std::dynamic_pointer_cast<ktConic>(
            document->AddHyperbola(Point(f1.x.value, f1.y.value), Point(f2.x.value, f2.y.value),
                                   Point(p.x.value, p.y.value))
                .lock());
    }
    std::shared_ptr<ktConic> Parabola(const s_point& focus, const s_point& vertex)
    {
        return std::dynamic_pointer_cast<ktConic>(
            document->AddParabola(Point(focus.x.value, focus.y.value), Point(vertex.x.value, vertex.y.value)).lock());
    }
    // The world point under a logged pixel.
    s_point World(const wxPoint& pixel) const { return zoom.ScreenToWorld(pixel); }
    double PixelWorld() const { return zoom.WorldUnitsPerPixel(); }
    std::vector<wxString> Strokes() const
    {
        std::vector<wxString> strokes;
        for (const wxString& call : logDC.Calls())
            if (call.StartsWith("DrawLine") || call.StartsWith("DrawPolygon") || call.StartsWith("DrawEllipse") ||
                call.StartsWith("DrawArc"))
                strokes.push_back(call);
        return strokes;
    }
};

// --- ellipses ---

// x^2/4 + y^2 = 1: foci (+-sqrt 3, 0) through (2, 0).
TEST_F(ConicPictures, AWholeEllipseIsOnePolygonOf180VerticesOnTheCurvePickedInsideOnlyWhenFilled)
{
    const double r3 = std::sqrt(3.0);
    struct Case
    {
        const char* name;
        int fillStyle;
        bool centrePicks;
    };
    for (const Case& c : {Case{"filled", wxBRUSHSTYLE_SOLID, true}, Case{"transparent", wxBRUSHSTYLE_TRANSPARENT, false}})
    {
        SCOPED_TRACE(c.name);
        const auto ellipse = Ellipse(s_point(-r3, 0), s_point(r3, 0), s_point(2, 0));
        ASSERT_TRUE(ellipse);
        ASSERT_EQ(ellipse->GetConicType(), ktConicType::Ellipse);
        ellipse->GetDisplayProperties().SetFillStyle(c.fillStyle);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        image.Draw(&dc, &zoom, ellipse);
        dc.recorder.End();
        const std::vector<wxString> polygons = logDC.CallsStartingWith("DrawPolygon");
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_TRUE(logDC.CallsStartingWith("DrawLines").empty());
        const std::vector<wxPoint> vertices = LoggedPoints(polygons[0]);
        ASSERT_EQ(vertices.size(), 180u);
        for (const wxPoint& v : vertices)
        {
            const s_point w = World(v);
            // On the curve within the pixel's rounding.
            EXPECT_NEAR(std::hypot(w.x.value / 2, w.y.value), 1.0, 1.5 * PixelWorld());
        }
        const wxPoint centre = zoom.WorldToScreenPixel(s_point(0, 0));
        const std::set<int> atCentre = dc.recorder.GetHitTargetIds(wxRect(centre.x - 1, centre.y - 1, 3, 3));
        EXPECT_EQ(atCentre.count(ktConicTarget::Curve) == 1, c.centrePicks);
        const wxPoint rim = zoom.WorldToScreenPixel(s_point(0, 1));
        EXPECT_EQ(dc.recorder.GetHitTargetIds(wxRect(rim.x - 1, rim.y - 1, 3, 3)), std::set<int>{ktConicTarget::Curve});
    }
}

TEST_F(ConicPictures, AnEllipseFromZeroToTwoPiIsAnArcOf180SegmentsEndingWhereItBegan)
{
    // Off the pixel grid's half-way lines, where the first and last sample, equal but for
    // the last bits, could round to neighbouring pixels.
    const double r3 = std::sqrt(3.0), dx = 0.0031, dy = 0.0047;
    const auto ellipse = Ellipse(s_point(dx - r3, dy), s_point(dx + r3, dy), s_point(dx + 2, dy));
    ASSERT_TRUE(ellipse);
    image.DrawRange(&dc, &zoom, ellipse, KRReal(0.0), KRReal(2 * kPi));
    EXPECT_TRUE(logDC.CallsStartingWith("DrawPolygon").empty());
    const std::vector<wxString> lines = logDC.CallsStartingWith("DrawLines");
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<wxPoint> points = LoggedPoints(lines[0]);
    ASSERT_EQ(points.size(), 181u);
    EXPECT_EQ(points.front(), points.back());
}

// The range runs through angle 0: two polylines, together from 5 pi / 3 round to pi / 3.
TEST_F(ConicPictures, AnEllipseArcPastTwoPiIsDrawnAsTwoRunsMeetingAtAngleZero)
{
    // The circle of radius 2 about the origin, as an ellipse whose foci coincide.
    const auto ellipse = Ellipse(s_point(0, 0), s_point(0, 0), s_point(2, 0));
    ASSERT_TRUE(ellipse);
    ASSERT_EQ(ellipse->GetConicType(), ktConicType::Ellipse);
    const gcentral_conic* engine = dynamic_cast<const gcentral_conic*>(ellipse->GetEngineObject().Get());
    ASSERT_NE(engine, nullptr);
    image.DrawRange(&dc, &zoom, ellipse, KRReal(5 * kPi / 3), KRReal(7 * kPi / 3));
    const std::vector<wxString> lines = logDC.CallsStartingWith("DrawLines");
    ASSERT_EQ(lines.size(), 2u);
    std::vector<wxPoint> ends;
    for (const wxString& line : lines)
    {
        const std::vector<wxPoint> points = LoggedPoints(line);
        ASSERT_GE(points.size(), 2u);
        ends.push_back(points.front());
        ends.push_back(points.back());
        for (const wxPoint& p : points)
            EXPECT_NEAR(std::hypot(World(p).x.value, World(p).y.value), 2.0, 1.5 * PixelWorld());
    }
    // The engine conic's own points at the range's ends, and at angle 0 where the runs meet.
    auto pixelAt = [&](double t) { return zoom.WorldToScreenPixel(engine->point_at_parameter(KRReal(t))); };
    auto contains = [&](const wxPoint& p) {
        for (const wxPoint& e : ends)
            if (std::abs(e.x - p.x) <= 1 && std::abs(e.y - p.y) <= 1)
                return true;
        return false;
    };
    EXPECT_TRUE(contains(pixelAt(5 * kPi / 3)));
    EXPECT_TRUE(contains(pixelAt(kPi / 3)));
    EXPECT_TRUE(contains(pixelAt(0.0)));
}

// --- the unbounded kinds ---

TEST_F(ConicPictures, AParabolaHalfHas65PointsWhenItsIntervalSpansBendAndArmElse33AndNoneWhenEmpty)
{
    struct Case
    {
        const char* name;
        s_region region; // in the standard frame of y = x^2
        std::size_t points;
        double t0;
        double t1;
    };
    const Case cases[] = {
        {"from 0 to 10", s_region(s_point(-1, -1), s_point(10, 100)), 65, 0, 10},
        {"from 0 to 4", s_region(s_point(0.5, 0), s_point(4, 16)), 33, 0, 4},
        {"from 3.5 to 10", s_region(s_point(3.5, 12.25), s_point(10, 100)), 33, 3.5, 10},
        {"from 1 to 5 exactly", s_region(s_point(1, 1), s_point(5, 25)), 33, 1, 5},
        {"left of the vertex", s_region(s_point(-5, 0), s_point(-1, 10)), 0, 0, 0},
        {"below the vertex", s_region(s_point(0, -10), s_point(5, -1)), 0, 0, 0},
        {"1e-13 long", s_region(s_point(2, 4), s_point(2 + 1e-13, 4 + 1e-13)), 0, 0, 0},
    };
    const transform identity;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<s_point> points;
        ktConicImage::SampleParabolaHalf(zoom, nullptr, identity, c.region, KRReal(0.0), KRReal(0.0), points);
        ASSERT_EQ(points.size(), c.points);
        if (points.empty())
            continue;
        // At the interval's ends and evenly between them, split at 3 when it has 65 points.
        std::vector<double> parameters;
        auto even = [&](double a, double b) {
            for (int k = parameters.empty() ? 0 : 1; k <= 32; ++k)
                parameters.push_back(a + (b - a) * k / 32);
        };
        if (c.points == 65)
        {
            even(c.t0, 3);
            even(3, c.t1);
        }
        else
            even(c.t0, c.t1);
        ASSERT_EQ(parameters.size(), points.size());
        for (std::size_t k = 0; k < points.size(); ++k)
        {
            const double u = parameters[k];
            const s_point expected = zoom.WorldToScreen(s_point(u, u * u));
            EXPECT_NEAR(points[k].x.value, expected.x.value, 1.0) << k;
            EXPECT_NEAR(points[k].y.value, expected.y.value, 1.0) << k;
        }
    }
}

TEST_F(ConicPictures, AHyperbolaQuarterHas17PointsOverItsVisibleIntervalAndNoneLeftOfItsVertex)
{
    struct Case
    {
        const char* name;
        s_region region; // in the standard frame of x^2 - y^2 = 1
        std::size_t points;
    };
    const Case cases[] = {
        {"around the vertex", s_region(s_point(-5, -5), s_point(5, 5)), 17},
        {"far along the branch", s_region(s_point(100, 99), s_point(200, 200)), 17},
        {"left of x = 1", s_region(s_point(-5, -5), s_point(0.5, 5)), 0},
        {"below the axis", s_region(s_point(-5, -5), s_point(5, -1)), 0},
    };
    const transform identity;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<s_point> points;
        ktConicImage::SampleHyperbolaQuarter(zoom, nullptr, identity, c.region, KRReal(0.0), KRReal(0.0), points);
        ASSERT_EQ(points.size(), c.points);
        // On the curve and in the first quadrant, within the rounding to whole pixels.
        const transform back = zoom.GetWorldToScreen().inverse();
        const double pixel = PixelWorld();
        for (const s_point& p : points)
        {
            const s_point w = back.apply_to_point(p);
            EXPECT_NEAR(w.x.value * w.x.value - w.y.value * w.y.value, 1.0,
                        2 * pixel * (std::fabs(w.x.value) + std::fabs(w.y.value)));
            EXPECT_GE(w.x.value, 1.0 - pixel);
            EXPECT_GE(w.y.value, -pixel);
        }
        if (!points.empty())
        {
            const s_point vertex = zoom.WorldToScreen(s_point(1, 0));
            EXPECT_EQ(c.region.left.value < 1, points.front().x.value == vertex.x.value && points.front().y.value == vertex.y.value);
        }
    }
}

// Through the document: the ellipse's polygon, the hyperbola's four quarter-branches and the
// parabola's two halves, each within the view.
TEST_F(ConicPictures, ConicsMadeByTheDocumentDrawTheirPiecesThroughTheRendererSet)
{
    const ktRendererSet set(ktRendererSetup{});
    const double r2 = std::sqrt(2.0);
    struct Case
    {
        const char* name;
        std::shared_ptr<ktConic> conic;
        int type;
        std::size_t polygons;
        std::size_t polylines;
    };
    const Case cases[] = {
        {"ellipse", Ellipse(s_point(-1, 0), s_point(1, 0), s_point(0, 1)), ktConicType::Ellipse, 1, 0},
        {"hyperbola", Hyperbola(s_point(-r2, 0), s_point(r2, 0), s_point(1, 0)), ktConicType::Hyperbola, 0, 4},
        {"parabola", Parabola(s_point(0, 0.25), s_point(0, 0)), ktConicType::Parabola, 0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.conic);
        EXPECT_EQ(c.conic->GetConicType(), c.type);
        ktItemImage* picture = set.Find(*c.conic);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(typeid(*picture), typeid(ktConicImage));
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        picture->Draw(&dc, &zoom, c.conic);
        dc.recorder.End();
        EXPECT_EQ(logDC.CallsStartingWith("DrawPolygon").size(), c.polygons);
        EXPECT_EQ(logDC.CallsStartingWith("DrawLines").size(), c.polylines);
        ExpectOnlyCurveRecorded(dc.recorder);
    }
}

// y = x^2 (vertex at the origin, focus (0, 1/4)); the engine's parameter t is the point
// (t/2, t^2/4), so the range [-2, 2] runs from (-1, 1) to (1, 1) through both halves.
TEST_F(ConicPictures, AParabolaRangeIsCutAtTheEngineConicsPointsOnBothHalves)
{
    Frame(2.0);
    const auto parabola = Parabola(s_point(0, 0.25), s_point(0, 0));
    ASSERT_TRUE(parabola);
    image.DrawRange(&dc, &zoom, parabola, KRReal(-2.0), KRReal(2.0));
    const std::vector<wxString> lines = logDC.CallsStartingWith("DrawLines");
    ASSERT_EQ(lines.size(), 2u);
    std::vector<s_point> ends;
    for (const wxString& line : lines)
    {
        const std::vector<wxPoint> points = LoggedPoints(line);
        ASSERT_GE(points.size(), 2u);
        for (const wxPoint& p : points)
        {
            const s_point w = World(p);
            EXPECT_LE(std::fabs(w.x.value), 1.0 + 2 * PixelWorld());
            EXPECT_NEAR(w.y.value, w.x.value * w.x.value, 4 * PixelWorld());
        }
        ends.push_back(World(points.front()));
        ends.push_back(World(points.back()));
    }
    auto near = [&](double x, double y) {
        int n = 0;
        for (const s_point& e : ends)
            n += std::hypot(e.x.value - x, e.y.value - y) < 2 * PixelWorld();
        return n;
    };
    EXPECT_EQ(near(-1, 1), 1);
    EXPECT_EQ(near(1, 1), 1);
    EXPECT_EQ(near(0, 0), 2);
}

// x^2 - y^2 = 1; the engine's parameter t is (1 / cos t, tan t) on the right branch, so
// [-pi/4, pi/4] is its part from (sqrt 2, -1) to (sqrt 2, 1) and nothing of the left branch.
TEST_F(ConicPictures, AHyperbolaRangeDrawsOnlyThePartOfItsBranchBetweenTheParameters)
{
    Frame(1.5);
    const double r2 = std::sqrt(2.0);
    const auto hyperbola = Hyperbola(s_point(-r2, 0), s_point(r2, 0), s_point(1, 0));
    ASSERT_TRUE(hyperbola);
    image.DrawRange(&dc, &zoom, hyperbola, KRReal(-kPi / 4), KRReal(kPi / 4));
    const std::vector<wxString> lines = logDC.CallsStartingWith("DrawLines");
    ASSERT_FALSE(lines.empty());
    double lowest = 10, highest = -10;
    for (const wxString& line : lines)
        for (const wxPoint& p : LoggedPoints(line))
        {
            const s_point w = World(p);
            EXPECT_GT(w.x.value, 0.0);
            EXPECT_LE(std::fabs(w.y.value), 1.0 + 2 * PixelWorld());
            EXPECT_NEAR(w.x.value * w.x.value - w.y.value * w.y.value, 1.0, 8 * PixelWorld());
            lowest = std::min(lowest, w.y.value);
            highest = std::max(highest, w.y.value);
        }
    EXPECT_NEAR(lowest, -1.0, 2 * PixelWorld());
    EXPECT_NEAR(highest, 1.0, 2 * PixelWorld());
}

// --- line pairs and values that cannot be drawn ---

struct PlainConics : ConicPictures
{
    gpoint* f1 = new gpoint(s_point(-1, 0));
    gpoint* f2 = new gpoint(s_point(1, 0));
    gpoint* on = new gpoint(s_point(0, 1));
    KRGObject keep1{f1}, keep2{f2}, keep3{on};

    // A conic item whose engine conic holds the value.
    std::shared_ptr<ktConic> Holding(const s_ellipse& value)
    {
        auto* conic = new gcentral_conic(f1, f2, on, kind_ellipse);
        conic->set_conic(value);
        return std::make_shared<ktConic>(KRGObject(conic));
    }
};

TEST_F(PlainConics, EachLineOfALinePairIsCutToTheClipRectangle)
{
    // 2 xy = 0: the axes.
    const s_ellipse axes(KRReal(0.0), KRReal(0.0), KRReal(1.0), KRReal(0.0), KRReal(0.0), KRReal(0.0));
    ASSERT_EQ(axes.kind, kind_line_pair);
    const auto conic = Holding(axes);
    ASSERT_EQ(conic->GetConicType(), ktConicType::LinePair);
    image.Draw(&dc, &zoom, conic);
    const std::vector<wxString> lines = logDC.CallsStartingWith("DrawLine(");
    ASSERT_EQ(lines.size(), 2u);
    const wxPoint origin = zoom.WorldToScreenPixel(s_point(0, 0));
    bool across = false, down = false;
    for (const wxString& line : lines)
    {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ASSERT_EQ(std::sscanf(line.utf8_str().data(), "DrawLine(%d, %d, %d, %d)", &x1, &y1, &x2, &y2), 4);
        if (y1 == y2)
        {
            across = true;
            EXPECT_NEAR(y1, origin.y, 1);
            EXPECT_EQ(std::min(x1, x2), 0);
            EXPECT_EQ(std::max(x1, x2), 399);
        }
        else
        {
            down = true;
            EXPECT_NEAR(x1, origin.x, 1);
            EXPECT_EQ(std::min(y1, y2), 0);
            EXPECT_EQ(std::max(y1, y2), 299);
        }
    }
    EXPECT_TRUE(across && down);
}

TEST_F(PlainConics, KindsWithoutACurveAndDegenerateValuesDrawNothingAndKeepPenAndBrush)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    s_ellipse indeterminate(s_point(0, 0), s_point(1, 0), s_point(0, 1), kind_ellipse);
    indeterminate.point2 = s_point(KRReal().SetKind(KRReal::Indeterminate), KRReal(0.0));
    s_ellipse flat(s_point(0, 0), s_point(1, 0), s_point(0, 1), kind_ellipse);
    flat.point3_ = flat.point1;
    s_ellipse notANumber(s_point(0, 0), s_point(1, 0), s_point(0, 1), kind_hyperbola);
    notANumber.point1 = s_point(nan, 0.0);
    s_ellipse noLines = s_ellipse(KRReal(1.0), KRReal(1.0), KRReal(0.0), KRReal(0.0), KRReal(0.0), KRReal(0.0));
    noLines.kind = kind_line_pair;
    noLines.line1 = s_line(KRReal().SetKind(KRReal::Indeterminate), KRReal(0.0), KRReal(0.0));
    noLines.line2 = noLines.line1;
    const s_ellipse unclassified(KRReal(0.0), KRReal(0.0), KRReal(0.0), KRReal(0.0), KRReal(0.0), KRReal(0.0));
    ASSERT_EQ(unclassified.kind, kind_unclassified);
    struct Case
    {
        const char* name;
        std::shared_ptr<ktConic> conic;
        int type;
    };
    const Case cases[] = {
        {"type 4, no curve", Holding(unclassified), ktConicType::Unclassified},
        {"type 5, no engine conic", std::make_shared<ktConic>(KRGObject()), ktConicType::Undetermined},
        {"an indeterminate axis end", Holding(indeterminate), ktConicType::Ellipse},
        {"a flat ellipse", Holding(flat), ktConicType::Ellipse},
        {"a centre that is no number", Holding(notANumber), ktConicType::Hyperbola},
        {"lines that are not real", Holding(noLines), ktConicType::LinePair},
    };
    const wxPen pen(*wxRED, 3);
    const wxBrush brush(*wxGREEN, wxBRUSHSTYLE_CROSSDIAG_HATCH);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.conic->GetConicType(), c.type);
        dc.SetPen(pen);
        dc.SetBrush(brush);
        logDC.ClearCalls();
        image.Draw(&dc, &zoom, c.conic);
        image.DrawRange(&dc, &zoom, c.conic, KRReal(0.0), KRReal(1.0));
        EXPECT_TRUE(Strokes().empty()) << Strokes().front().utf8_string();
        EXPECT_EQ(logDC.GetPen(), pen);
        EXPECT_EQ(logDC.GetBrush(), brush);
    }
}

TEST_F(PlainConics, AMissingContextOrTransformAGoneItemOrAnotherClassDrawNothing)
{
    const auto conic = Holding(s_ellipse(s_point(0, 0), s_point(1, 0), s_point(0, 1), kind_ellipse));
    const auto point = std::make_shared<ktPoint>(KRGObject(new gpoint(s_point(0, 0))));
    const SymScalar t = Var(L"t");
    image.Draw(nullptr, &zoom, conic);
    image.Draw(&dc, nullptr, conic);
    image.Draw(&dc, &zoom, std::weak_ptr<ktItem>());
    image.Draw(&dc, &zoom, point);
    image.DrawRange(&dc, nullptr, conic, KRReal(0.0), KRReal(1.0));
    EXPECT_TRUE(logDC.Calls().empty());
    // No symbolic twin: nothing to evaluate at a trial value.
    EXPECT_FALSE(image.DrawDragged(&dc, &zoom, conic, nullptr, t, KRReal(1.0)));
    EXPECT_FALSE(image.DrawDragged(&dc, &zoom, point, nullptr, t, KRReal(1.0)));
    EXPECT_TRUE(logDC.Calls().empty());
}

// --- previews at a trial value ---

struct ConicPreviews : ConicPictures
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    const SymScalar t = Var(L"t", 1.0);

    gobject* SymbolicPoint(const SymScalar& x, const SymScalar& y)
    {
        return new SymGPoint(&algorithms, SymPoint(x, y));
    }
};

// Foci (-t, 0) and (t, 0) through (2, 0): at t = 1.5 the ellipse x^2/4 + y^2/1.75 = 1; foci
// (-t sqrt 2, 0) and (t sqrt 2, 0) through (1, 0): at t = 1.5 the hyperbola x^2 - y^2/3.5 = 1;
// focus (0, t/4) and vertex (0, 0): at t = 2 the parabola y = x^2 / 2.
TEST_F(ConicPreviews, TheTrialConicIsDrawnUnfilledFromItsDefiningPointsAtTheValue)
{
    const double r2 = std::sqrt(2.0);
    struct Case
    {
        const char* name;
        gobject* conic;
        double value;
        double (*residual)(const s_point&);
    };
    const Case cases[] = {
        {"ellipse",
         new SymGCentralConic(&algorithms, SymbolicPoint(-t, Real(0)), SymbolicPoint(t, Real(0)),
                              SymbolicPoint(Real(2), Real(0)), kind_ellipse),
         1.5, [](const s_point& p) { return p.x.value * p.x.value / 4 + p.y.value * p.y.value / 1.75 - 1; }},
        {"hyperbola",
         new SymGCentralConic(&algorithms, SymbolicPoint(-t * Real(r2), Real(0)), SymbolicPoint(t * Real(r2), Real(0)),
                              SymbolicPoint(Real(1), Real(0)), kind_hyperbola),
         1.5,
         [](const s_point& p) {
             return (p.x.value * p.x.value - p.y.value * p.y.value / 3.5 - 1) / (1 + p.x.value * p.x.value);
         }},
        {"parabola", new SymGCentralConic(&algorithms, SymbolicPoint(Real(0), t / Real(4)), SymbolicPoint(Real(0), Real(0))),
         2.0, [](const s_point& p) { return (p.y.value - p.x.value * p.x.value / 2) / (1 + p.y.value); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto conic = std::make_shared<ktConic>(KRGObject(c.conic));
        conic->GetDisplayProperties().SetFillStyle(wxBRUSHSTYLE_SOLID);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        ASSERT_TRUE(image.DrawDragged(&dc, &zoom, conic, nullptr, t, KRReal(c.value)));
        dc.recorder.End();
        std::size_t points = 0;
        for (const wxString& call : Strokes())
            for (const wxPoint& p : LoggedPoints(call))
            {
                ++points;
                EXPECT_NEAR(c.residual(World(p)), 0.0, 0.03);
            }
        EXPECT_GT(points, 16u);
        // Never filled: the inside does not pick.
        const wxPoint inside = zoom.WorldToScreenPixel(c.value == 2.0 ? s_point(0, 1) : s_point(0, 0));
        EXPECT_TRUE(dc.recorder.GetHitTargetIds(wxRect(inside.x - 1, inside.y - 1, 3, 3)).empty());
    }
}

TEST_F(ConicPreviews, APreviewLeavesTheEngineConicsValueFlagsAndStateAsTheyWereAlsoWhenDrawingFails)
{
    auto* engine = new SymGCentralConic(&algorithms, SymbolicPoint(-t, Real(0)), SymbolicPoint(t, Real(0)),
                                        SymbolicPoint(Real(2), Real(0)), kind_ellipse);
    const auto conic = std::make_shared<ktConic>(KRGObject(engine));
    const s_ellipse value = engine->conic();
    const auto planFlags = engine->plan_flags;
    const auto viewFlags = engine->view_flags;
    const auto status = engine->status;
    auto expectUntouched = [&] {
        EXPECT_TRUE(engine->conic().is_equal(value, KRReal(0.0)));
        EXPECT_EQ(engine->conic().point2.x.value, value.point2.x.value);
        EXPECT_EQ(engine->plan_flags, planFlags);
        EXPECT_EQ(engine->view_flags, viewFlags);
        EXPECT_EQ(engine->status, status);
    };
    ASSERT_TRUE(image.DrawDragged(&dc, &zoom, conic, nullptr, t, KRReal(1.5)));
    ASSERT_FALSE(logDC.CallsStartingWith("DrawPolygon").empty());
    expectUntouched();

    const wxPen pen(*wxBLUE, 2);
    dc.SetPen(pen);
    dc.SetBrush(*wxCYAN_BRUSH);
    logDC.ThrowOn("DrawPolygon");
    EXPECT_THROW(image.DrawDragged(&dc, &zoom, conic, nullptr, t, KRReal(1.7)), std::runtime_error);
    logDC.ThrowOn("");
    expectUntouched();
    EXPECT_EQ(logDC.GetPen(), pen);
    EXPECT_EQ(logDC.GetBrush(), *wxCYAN_BRUSH);
}

TEST_F(ConicPreviews, AFailedEvaluationDrawsNoPreview)
{
    // A focus at (1/t, 0), which has no value at t = 0.
    const auto conic = std::make_shared<ktConic>(KRGObject(new SymGCentralConic(
        &algorithms, SymbolicPoint(Real(1) / t, Real(0)), SymbolicPoint(-t, Real(0)), SymbolicPoint(Real(2), Real(0)),
        kind_ellipse)));
    EXPECT_FALSE(image.DrawDragged(&dc, &zoom, conic, nullptr, t, KRReal(0.0)));
    EXPECT_TRUE(Strokes().empty());
}

// --- the rendered picture ---

// x^2 - y^2 = 1 at 50 pixels per unit, centred in 400 x 300 pixels, painted as the view paints:
// two dark branches opening left and right, paper at the centre and straight above it.
TEST_F(ConicPictures, TheUnitHyperbolaRendersAsTwoBranchesOpeningLeftAndRight)
{
    const double perUnit = zoom.WorldVectorToScreen(s_vector(1.0, 0.0)).x.value;
    Frame(50.0 / perUnit);
    ASSERT_NEAR(zoom.WorldVectorToScreen(s_vector(1.0, 0.0)).x.value, 50.0, 1e-9);
    const double r2 = std::sqrt(2.0);
    const auto hyperbola = Hyperbola(s_point(-r2, 0), s_point(r2, 0), s_point(1, 0));
    ASSERT_TRUE(hyperbola);
    const ktRendererSet set(ktRendererSetup{});

    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    {
        wxGCDCEx smooth(memory);
        vnDC paint(&smooth);
        paint.clipRect = wxRect(0, 0, 400, 300);
        set.Find(*hyperbola)->Draw(&paint, &zoom, hyperbola);
    }
    memory.SelectObject(wxNullBitmap);
    const wxImage picture = bitmap.ConvertToImage();
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        picture.SaveFile(wxFileName(folder, "plimsy-hyperbola.png").GetFullPath(), wxBITMAP_TYPE_PNG);
    }
    auto dark = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < 400 && y < 300 &&
               picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 450;
    };
    auto darkNear = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (dark(x + dx, y + dy))
                    return true;
        return false;
    };
    EXPECT_FALSE(darkNear(200, 150));
    EXPECT_FALSE(darkNear(200, 20));
    // The vertices (+-1, 0) and, 130 pixels up (y = 2.6), x = +-sqrt(1 + 2.6^2).
    const double x = 50 * std::sqrt(1 + 2.6 * 2.6);
    for (const wxPoint& p : {wxPoint(250, 150), wxPoint(150, 150), wxPoint(static_cast<int>(std::lround(200 + x)), 20),
                             wxPoint(static_cast<int>(std::lround(200 - x)), 20),
                             wxPoint(static_cast<int>(std::lround(200 + x)), 280),
                             wxPoint(static_cast<int>(std::lround(200 - x)), 280)})
    {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_TRUE(darkNear(p.x, p.y));
    }
    // Between the branches on the axis: paper.
    EXPECT_FALSE(darkNear(200 + 25, 150));
    EXPECT_FALSE(darkNear(200 - 25, 150));
}

} // namespace file_ktConicImageTest
