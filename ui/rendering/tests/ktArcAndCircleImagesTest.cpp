// The circle and arc pictures: circles as the ellipse of their screen box (filled with the
// item's brush, only the visible part of a huge one), the outline alone at a trial value, the
// view's arc preview as a recorded elliptic arc, arcs on circles as true arcs between their end
// points or two angles, and arcs on other curves drawn from their sampled cache; circles and
// arcs made through the document's edits.

#include "LoggedFigure.h"
#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CircVertices.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnClipping.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktArcAndCircleImages.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <wx/tokenzr.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

namespace file_ktArcAndCircleImagesTest {

using namespace algebra_building;
using rendering_testing::LoggedPoints;
using rendering_testing::RendererTest;

constexpr double kPi = std::numbers::pi;

// Every whole number written in the logged calls.
std::vector<long> NumbersIn(const std::vector<wxString>& calls)
{
    std::vector<long> numbers;
    for (const wxString& call : calls)
    {
        wxStringTokenizer words(call, "()[], ");
        while (words.HasMoreTokens())
        {
            long n = 0;
            if (words.GetNextToken().ToLong(&n))
                numbers.push_back(n);
        }
    }
    return numbers;
}

// Shapes filed under the curve's id and none under the whole item's (the recorder keeps an
// empty set for the id it began with).
void ExpectOnlyCurveRecorded(const vnShapeRecorder& recorder)
{
    EXPECT_FALSE(recorder.GetTargetBounds(ktCircleTarget::Curve).IsEmpty());
    EXPECT_TRUE(recorder.GetTargetBounds(kWholeItemTarget).IsEmpty());
    for (const int id : recorder.GetTargetIds())
        EXPECT_TRUE(id == ktCircleTarget::Curve || id == kWholeItemTarget) << id;
}


struct CirclePictures : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;
    ktCircleImage circles;
    ktArcImage arcs;
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    const SymScalar t = Var(L"t", 0.0);

    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        Frame(1.0, s_point(0, 0));
        dc.clipRect = wxRect(0, 0, 400, 300);
        dc.recorder.Begin(kWholeItemTarget);
    }
    void TearDown() override
    {
        document.reset();
        RendererTest::TearDown();
    }
    void Frame(double factor, const s_point& centre)
    {
        zoom.ZoomBy(factor);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(centre);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
    }
    std::shared_ptr<ktItem> Point(double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)).lock(); }
    std::shared_ptr<ktCircle> Circle(const s_point& centre, const s_point& rim)
    {
        return std::dynamic_pointer_cast<ktCircle>(
            document->AddCircle(Point(centre.x.value, centre.y.value), Point(rim.x.value, rim.y.value)).lock());
    }
    // The circle about (t, 0) through (t + 1, 0), numerically at t = 0.
    std::shared_ptr<ktCircle> MovingCircle()
    {
        auto* centre = new SymGPoint(&algorithms, SymPoint(t, Real(0)));
        auto* rim = new SymGPoint(&algorithms, SymPoint(t + Real(1), Real(0)));
        keep.emplace_back(centre);
        keep.emplace_back(rim);
        return std::make_shared<ktCircle>(KRGObject(new SymGCircle(&algorithms, centre, rim)));
    }
    // One pixel's world length.
    double PixelWorld() const { return zoom.WorldUnitsPerPixel(); }
    std::set<int> PickedAt(const s_point& world)
    {
        const wxPoint p = zoom.WorldToScreenPixel(world);
        return dc.recorder.GetHitTargetIds(wxRect(p.x - 1, p.y - 1, 3, 3));
    }
    std::vector<KRGObject> keep;
};

// --- circles ---

// The unit circle at 48 pixels per unit, its centre in the middle of the window.
TEST_F(CirclePictures, ACircleIsTheEllipseOfItsScreenBoxWithTheItemsBrushPickedInsideWhenFilled)
{
    const double perUnit = zoom.WorldVectorToScreen(s_vector(1, 0)).x.value;
    ASSERT_NEAR(perUnit, 48.0, 1e-9);
    struct Case
    {
        const char* name;
        int fillStyle;
        bool insidePicks;
    };
    for (const Case& c : {Case{"filled", wxBRUSHSTYLE_SOLID, true}, Case{"transparent", wxBRUSHSTYLE_TRANSPARENT, false}})
    {
        SCOPED_TRACE(c.name);
        const auto circle = Circle(s_point(0, 0), s_point(1, 0));
        ASSERT_TRUE(circle);
        circle->GetDisplayProperties().SetFillStyle(c.fillStyle);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        circles.Draw(&dc, &zoom, circle);
        dc.recorder.End();
        const wxPoint centre = zoom.WorldToScreenPixel(s_point(0, 0));
        const std::vector<wxString> ellipses = logDC.CallsStartingWith("DrawEllipse(");
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_EQ(ellipses[0], wxString::Format("DrawEllipse(%d, %d, 96, 96)", centre.x - 48, centre.y - 48));
        EXPECT_FALSE(logDC.CallsStartingWith(wxString::Format("SetBrush(")).empty());
        EXPECT_EQ(PickedAt(s_point(0, 0)).count(ktCircleTarget::Curve) == 1, c.insidePicks);
        EXPECT_EQ(PickedAt(s_point(0, 1)), std::set<int>{ktCircleTarget::Curve});
    }
}

// A circle of radius 100,000 units is 4.8 million pixels across at zoom 1: beyond the
// toolkit's range, only the visible part is drawn.
TEST_F(CirclePictures, AHugeCircleDrawsOnlyItsVisiblePartInTheToolkitsRange)
{
    Frame(1.0, s_point(1e5, 0));
    const auto circle = Circle(s_point(0, 0), s_point(1e5, 0));
    ASSERT_TRUE(circle);
    circles.Draw(&dc, &zoom, circle);
    dc.recorder.End();
    const std::vector<wxString> calls = logDC.Calls();
    ASSERT_FALSE(logDC.CallsStartingWith("DrawLines").empty() && logDC.CallsStartingWith("DrawEllipticArc").empty() &&
                 logDC.CallsStartingWith("DrawPolygon").empty());
    for (const long n : NumbersIn(calls))
        EXPECT_LE(std::labs(n), static_cast<long>(kPixelLimit));
    // The rim crosses the window's middle column as a near-vertical line.
    EXPECT_EQ(PickedAt(s_point(1e5, 0)), std::set<int>{ktCircleTarget::Curve});
}

TEST_F(CirclePictures, DraggingDrawsTheOutlineWhereTheDefiningPointsGoOnlyWhenTheyCanBeEvaluated)
{
    const auto circle = MovingCircle();
    circle->GetDisplayProperties().SetFillStyle(wxBRUSHSTYLE_SOLID);
    ASSERT_TRUE(circles.DrawDragged(&dc, &zoom, circle, nullptr, t, KRReal(2.0)));
    dc.recorder.End();
    const wxPoint centre = zoom.WorldToScreenPixel(s_point(2, 0));
    const std::vector<wxString> ellipses = logDC.CallsStartingWith("DrawEllipse(");
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0], wxString::Format("DrawEllipse(%d, %d, 96, 96)", centre.x - 48, centre.y - 48));
    // The outline alone, though the circle is filled.
    EXPECT_TRUE(PickedAt(s_point(2, 0)).empty());
    EXPECT_EQ(PickedAt(s_point(3, 0)), std::set<int>{ktCircleTarget::Curve});

    // The rim (1/t, 0) has no value at t = 0.
    auto* c = new SymGPoint(&algorithms, SymPoint(Real(0), Real(0)));
    auto* r = new SymGPoint(&algorithms, SymPoint(Real(1) / t, Real(0)));
    keep.emplace_back(c);
    keep.emplace_back(r);
    const auto failing = std::make_shared<ktCircle>(KRGObject(new SymGCircle(&algorithms, c, r)));
    logDC.ClearCalls();
    EXPECT_FALSE(circles.DrawDragged(&dc, &zoom, failing, nullptr, t, KRReal(0.0)));
    EXPECT_TRUE(logDC.Calls().empty());
    // A plain engine circle has no symbolic twin to evaluate.
    auto* plainCentre = new gpoint(s_point(0, 0));
    auto* plainRim = new gpoint(s_point(1, 0));
    keep.emplace_back(plainCentre);
    keep.emplace_back(plainRim);
    const auto plain = std::make_shared<ktCircle>(KRGObject(new gcircle(plainCentre, plainRim)));
    EXPECT_FALSE(circles.DrawDragged(&dc, &zoom, plain, nullptr, t, KRReal(1.0)));
    EXPECT_TRUE(logDC.Calls().empty());
}

TEST_F(CirclePictures, TheArcPreviewIsARecordedEllipticArcInTheCirclesSquarePixelBox)
{
    struct Case
    {
        const char* name;
        s_point centre;
        double start;
        double end;
        int left;
        int top;
    };
    // The box's corner is the centre's real-valued screen point less 48 pixels, rounded with
    // halves away from zero; its side the truncated diameter, 96.
    const s_point middle = zoom.GetWorldToScreen().apply_to_point(s_point(0, 0));
    const double pixel = zoom.WorldUnitsPerPixel();
    // World x offsets that put the centre 0.25, 0.5 and 0.75 pixels right of the middle.
    const double quarter = (std::floor(middle.x.value) + 0.25 - middle.x.value) * pixel;
    const double half = (std::floor(middle.x.value) + 0.5 - middle.x.value) * pixel;
    const double threeQuarters = (std::floor(middle.x.value) + 0.75 - middle.x.value) * pixel;
    const int column = static_cast<int>(std::floor(middle.x.value)) - 48;
    const int row = static_cast<int>(std::lround(middle.y.value - 48));
    const Case cases[] = {
        {"30 to 120 degrees", s_point(quarter, 0), 30, 120, column, row},
        {"through 0 degrees, the end raised by the caller", s_point(quarter, 0), 350, 370, column, row},
        {"a half pixel rounds away from zero", s_point(half, 0), 0, 90, column + 1, row},
        {"three quarters of a pixel", s_point(threeQuarters, 0), 0, 90, column + 1, row},
    };
    ASSERT_GT(column, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rim straight above: a radius of exactly 1.
        const auto circle = Circle(c.centre, s_point(c.centre.x.value, 1));
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        circles.DrawCircleArc(&dc, &zoom, circle, c.start, c.end);
        dc.recorder.End();
        const std::vector<wxString> arcs = logDC.CallsStartingWith("DrawEllipticArc");
        ASSERT_EQ(arcs.size(), 1u);
        EXPECT_EQ(arcs[0], wxString::Format("DrawEllipticArc(%d, %d, 96, 96, %g, %g)", c.left, c.top, c.start, c.end));
        ExpectOnlyCurveRecorded(dc.recorder);
    }
    // Outside the arc the circle does not pick.
    const auto circle = Circle(s_point(0, 0), s_point(1, 0));
    dc.recorder.Begin(kWholeItemTarget);
    circles.DrawCircleArc(&dc, &zoom, circle, 30, 120);
    dc.recorder.End();
    EXPECT_EQ(PickedAt(s_point(0, 1)), std::set<int>{ktCircleTarget::Curve});
    EXPECT_TRUE(PickedAt(s_point(0, -1)).empty());
}

TEST_F(CirclePictures, TheArcPreviewOfAHugeCircleIsSampledWithinTheToolkitsRange)
{
    Frame(1.0, s_point(0, 1e5));
    const auto circle = Circle(s_point(0, 0), s_point(1e5, 0));
    circles.DrawCircleArc(&dc, &zoom, circle, 45, 135);
    dc.recorder.End();
    EXPECT_TRUE(logDC.CallsStartingWith("DrawEllipticArc").empty());
    ASSERT_FALSE(logDC.CallsStartingWith("DrawLines").empty());
    for (const long n : NumbersIn(logDC.Calls()))
        EXPECT_LE(std::labs(n), static_cast<long>(kPixelLimit));
    EXPECT_EQ(PickedAt(s_point(0, 1e5)), std::set<int>{ktCircleTarget::Curve});
}

TEST_F(CirclePictures, CirclePicturesLeavePenAndBrushAndDrawNothingWithoutContextOrCircle)
{
    const auto circle = Circle(s_point(0, 0), s_point(1, 0));
    const auto point = Point(3, 3);
    const wxPen pen(*wxRED, 3);
    dc.SetPen(pen);
    dc.SetBrush(*wxCYAN_BRUSH);
    logDC.ClearCalls();
    circles.Draw(nullptr, &zoom, circle);
    circles.Draw(&dc, nullptr, circle);
    circles.Draw(&dc, &zoom, point);
    circles.Draw(&dc, &zoom, std::weak_ptr<ktItem>());
    circles.DrawCircleArc(&dc, nullptr, circle, 0, 90);
    circles.DrawCircleArc(&dc, &zoom, point, 0, 90);
    EXPECT_TRUE(logDC.Calls().empty());
    circles.Draw(&dc, &zoom, circle);
    circles.DrawCircleArc(&dc, &zoom, circle, 0, 90);
    EXPECT_EQ(logDC.GetPen(), pen);
    EXPECT_EQ(logDC.GetBrush(), *wxCYAN_BRUSH);
}

// --- arcs ---

// The quarter of the unit circle from (1, 0) to (0, 1), made as a user makes it.
TEST_F(CirclePictures, AnArcOnACircleRunsBetweenItsEndPointsOrBetweenTheCirclesPointsAtTwoAngles)
{
    const auto circle = Circle(s_point(0, 0), s_point(1, 0));
    std::weak_ptr<ktItem> start, end;
    const auto arc = document->AddArc(circle, KRReal(0.0), KRReal(kPi / 2), false, start, end).lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<ktArc>(arc));
    ASSERT_TRUE(ktArcImage::IsOnCircle(arc));
    const ktRendererSet set(ktRendererSetup{});
    ktItemImage* picture = set.Find(*arc);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(typeid(*picture), typeid(ktArcImage));

    auto pixel = [&](double x, double y) { return zoom.WorldToScreenPixel(s_point(x, y)); };
    auto arcCall = [&](const wxPoint& a, const wxPoint& b) {
        const wxPoint c = pixel(0, 0);
        return wxString::Format("DrawArc(%d, %d, %d, %d, %d, %d)", a.x, a.y, b.x, b.y, c.x, c.y);
    };
    struct Case
    {
        const char* name;
        double a0;
        double a1;
        wxPoint from;
        wxPoint to;
    };
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {"equal parameters: the end points", 0, 0, pixel(1, 0), pixel(0, 1)},
        {"equal and not zero", 2, 2, pixel(1, 0), pixel(0, 1)},
        {"pi/2 to pi", kPi / 2, kPi, pixel(0, 1), pixel(-1, 0)},
        {"pi/4 to 5 pi/4", kPi / 4, 5 * kPi / 4, pixel(h, h), pixel(-h, -h)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        if (c.a0 == 0 && c.a1 == 0)
            picture->Draw(&dc, &zoom, arc);
        else
            arcs.DrawCurve(&dc, &zoom, arc, KRReal(c.a0), KRReal(c.a1));
        dc.recorder.End();
        const std::vector<wxString> drawn = logDC.CallsStartingWith("DrawArc");
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0], arcCall(c.from, c.to));
        ExpectOnlyCurveRecorded(dc.recorder);
        // Drawn with the transparent brush: an arc, not a pie.
        const std::vector<wxString> brushes = logDC.CallsStartingWith("SetBrush");
        ASSERT_GE(brushes.size(), 2u);
        EXPECT_TRUE(brushes[brushes.size() - 2].EndsWith(wxString::Format("%d)", wxBRUSHSTYLE_TRANSPARENT)));
    }
}

TEST_F(CirclePictures, AnArcPreviewKeepsItsEndPointsAnglesOnTheMovedCircle)
{
    const auto circle = MovingCircle();
    const auto from = std::make_shared<ktPoint>(KRGObject(new gpoint(s_point(1, 0))));
    const auto to = std::make_shared<ktPoint>(KRGObject(new gpoint(s_point(0, 1))));
    const auto arc = std::make_shared<ktArc>(KRGObject(), circle, from, to);
    ASSERT_TRUE(ktArcImage::IsOnCircle(arc));
    ASSERT_TRUE(arcs.DrawDragged(&dc, &zoom, arc, nullptr, t, KRReal(3.0)));
    const std::vector<wxString> drawn = logDC.CallsStartingWith("DrawArc");
    ASSERT_EQ(drawn.size(), 1u);
    const wxPoint a = zoom.WorldToScreenPixel(s_point(4, 0));
    const wxPoint b = zoom.WorldToScreenPixel(s_point(3, 1));
    const wxPoint c = zoom.WorldToScreenPixel(s_point(3, 0));
    EXPECT_EQ(drawn[0], wxString::Format("DrawArc(%d, %d, %d, %d, %d, %d)", a.x, a.y, b.x, b.y, c.x, c.y));

    // A circle that cannot be evaluated at the value: no preview.
    auto* centre = new SymGPoint(&algorithms, SymPoint(Real(1) / t, Real(0)));
    auto* rim = new SymGPoint(&algorithms, SymPoint(Real(1), Real(0)));
    keep.emplace_back(centre);
    keep.emplace_back(rim);
    const auto failing = std::make_shared<ktCircle>(KRGObject(new SymGCircle(&algorithms, centre, rim)));
    logDC.ClearCalls();
    EXPECT_FALSE(arcs.DrawDragged(&dc, &zoom, std::make_shared<ktArc>(KRGObject(), failing, from, to), nullptr,
                                  t, KRReal(0.0)));
    EXPECT_TRUE(logDC.CallsStartingWith("DrawArc").empty());
}

TEST_F(CirclePictures, AnArcOnAnotherCurveIsDrawnFromItsSampledCache)
{
    // The ellipse x^2/4 + y^2 = 1 and its quarter from (2, 0) to (0, 1).
    const double r3 = std::sqrt(3.0);
    const auto ellipse = document->AddEllipse(Point(-r3, 0), Point(r3, 0), Point(2, 0)).lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<ktConic>(ellipse));
    std::weak_ptr<ktItem> start, end;
    const auto arc = document->AddArc(ellipse, KRReal(0.0), KRReal(kPi / 2), false, start, end).lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<ktArc>(arc));
    EXPECT_FALSE(ktArcImage::IsOnCircle(arc));
    dc.recorder.Begin(kWholeItemTarget);
    arcs.Draw(&dc, &zoom, arc);
    dc.recorder.End();
    EXPECT_TRUE(logDC.CallsStartingWith("DrawArc").empty());
    const std::vector<wxString> lines = logDC.CallsStartingWith("DrawLines");
    ASSERT_FALSE(lines.empty());
    ExpectOnlyCurveRecorded(dc.recorder);
    // Every point on the ellipse's first quadrant, from (2, 0) to (0, 1).
    double lowest = 10, highest = -10;
    for (const wxString& line : lines)
        for (const wxPoint& p : LoggedPoints(line))
        {
            const s_point w = zoom.ScreenToWorld(p);
            EXPECT_NEAR(std::hypot(w.x.value / 2, w.y.value), 1.0, 2 * PixelWorld());
            EXPECT_GT(w.x.value, -2 * PixelWorld());
            EXPECT_GT(w.y.value, -2 * PixelWorld());
            lowest = std::min(lowest, w.y.value);
            highest = std::max(highest, w.y.value);
        }
    EXPECT_NEAR(lowest, 0.0, 2 * PixelWorld());
    EXPECT_NEAR(highest, 1.0, 2 * PixelWorld());
}

TEST_F(CirclePictures, OnlyAnArcWhoseBaseItemsEngineObjectIsACircleIsOnACircle)
{
    const auto circle = Circle(s_point(0, 0), s_point(1, 0));
    const auto from = Point(1, 0);
    const auto to = Point(0, 1);
    auto base = std::make_shared<ktCircle>(KRGObject(new gcircle(new gpoint(s_point(0, 0)), new gpoint(s_point(1, 0)))));
    const auto orphan = std::make_shared<ktArc>(KRGObject(), base, from, to);
    base.reset();
    struct Case
    {
        const char* name;
        std::weak_ptr<ktItem> item;
        bool onCircle;
    };
    const auto onCircle = std::make_shared<ktArc>(KRGObject(), circle, from, to);
    const auto onPoint = std::make_shared<ktArc>(KRGObject(), from, from, to);
    const Case cases[] = {
        {"an arc on a circle", onCircle, true},
        {"an arc whose base is gone", orphan, false},
        {"an arc on a point", onPoint, false},
        {"a circle", circle, false},
        {"nothing", std::weak_ptr<ktItem>(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ktArcImage::IsOnCircle(c.item), c.onCircle);
    }
}

} // namespace file_ktArcAndCircleImagesTest
