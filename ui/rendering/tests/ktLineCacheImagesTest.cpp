// The curve pictures: the pieces the cache takes and drops, the polylines drawn from the cache
// (a pole breaks the curve in two), the cut to a parameter domain, the trace at a trial value
// that leaves the cache alone, and the nearest point of a cached curve, all on real function
// items over the engine's graphs.

#include "RenderingFixture.h"

#include "document/items/ktFunction.h"
#include "document/items/ktPoint.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericLine.h"
#include "engine/solver/CircVertices.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktLineCacheImages.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <vector>

namespace file_ktLineCacheImagesTest {

using namespace algebra_building;
using rendering_testing::RendererTest;

// The pixel points of one logged polyline.
std::vector<wxPoint> PolylinePoints(const wxString& call)
{
    std::vector<wxPoint> points;
    const int open = call.Find('[');
    const int close = call.Find(']');
    if (open < 0 || close < open)
        return points;
    wxArrayString words = wxSplit(call.Mid(open + 1, close - open - 1), ' ');
    for (std::size_t i = 0; i + 1 < words.size(); i += 2)
    {
        long x = 0;
        long y = 0;
        words[i].ToLong(&x);
        words[i + 1].ToLong(&y);
        points.emplace_back(static_cast<int>(x), static_cast<int>(y));
    }
    return points;
}

void ExpectNearPixel(const wxPoint& actual, const wxPoint& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1);
    EXPECT_NEAR(actual.y, expected.y, 1);
}

struct CurvePictures : RendererTest
{
    Corvane facade;
    SymScalar x = Var(L"x");
    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;
    ktFunctionImage image;

    // The transform zoomed by the factor with the centre in the middle of the 400 x 300 window;
    // a transform without a window keeps the visible region it is given, so it is given anew.
    void Frame(double factor, const s_point& centre)
    {
        zoom.ZoomBy(factor);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(centre);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
    }
    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        Frame(1.0, s_point(0, 0));
        dc.clipRect = wxRect(0, 0, 400, 300);
        dc.recorder.Begin(kWholeItemTarget);
        // Functions without a domain of their own run over the visible x range.
        const s_region visible = zoom.GetVisibleRegion();
        ktCurveViewValues values;
        values.defaultDomain = KRRealRange(visible.left, visible.right);
        ktFunction::SetViewValues(values);
    }
    void TearDown() override
    {
        ktFunction::SetViewValues(ktCurveViewValues());
        RendererTest::TearDown();
    }
    std::shared_ptr<ktCartesianFunction> Function(const SymScalar& f)
    {
        return std::make_shared<ktCartesianFunction>(KRGObject(new SymGFunction(facade.Algorithms(), f, x)),
                                                     KRReal(0.0), KRReal(0.0));
    }
    std::vector<wxString> Polylines() const { return logDC.CallsStartingWith("DrawLines"); }
};

// --- the collecting target ---

TEST_F(CurvePictures, TheTargetKeepsDrawablePiecesInOrderAndDropsTheRest)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        s_point from;
        s_point to;
        bool kept;
    };
    const Case cases[] = {
        {"an ordinary piece", s_point(0.0, 0.0), s_point(1.0, 1.0), true},
        {"at the limit 1e7", s_point(1e7, -1e7), s_point(0.0, 0.0), true},
        {"just beyond 1e7", s_point(0.0, 0.0), s_point(0.0, 1.0000001e7), false},
        {"a coordinate not a number", s_point(nan, 0.0), s_point(1.0, 1.0), false},
        {"an infinite coordinate", s_point(0.0, 0.0), s_point(1.0, inf), false},
        {"an indeterminate coordinate", s_point(KRReal().SetKind(KRReal::Indeterminate), KRReal(0.0)),
         s_point(1.0, 1.0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        ktLineCacheGraphDrawTarget target(&dc, &zoom, 1);
        target.DrawSegment(c.from, c.to, KRReal(0.0), KRReal(1.0));
        EXPECT_EQ(target.samples.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(logDC.CallsStartingWith("DrawLine").empty(), !c.kept);
    }
    ktLineCacheGraphDrawTarget quiet(&dc, &zoom, 0);
    logDC.ClearCalls();
    quiet.DrawSegment(s_point(0.0, 0.0), s_point(1.0, 0.0), KRReal(2.0), KRReal(3.0));
    quiet.DrawSegment(s_point(1.0, 0.0), s_point(2.0, 0.0), KRReal(3.0), KRReal(4.0));
    ASSERT_EQ(quiet.samples.size(), 2u);
    EXPECT_EQ(quiet.samples.back().fromParameter.value, 3.0);
    EXPECT_TRUE(logDC.Calls().empty()) << "the draw flag is off";
    EXPECT_DOUBLE_EQ(quiet.GetPixelSize().value, zoom.GetPixelExtent().x.value);
    EXPECT_DOUBLE_EQ(quiet.GetVisibleRegion().left.value, zoom.GetVisibleRegion().left.value);
}

// --- drawing from the cache ---

TEST_F(CurvePictures, APoleSplitsTheCacheIntoTwoRunsDrawnAsTwoPolylines)
{
    const auto hyperbola = Function(Int(1) / x);
    image.Draw(&dc, &zoom, hyperbola);
    ASSERT_TRUE(hyperbola->IsCacheValid());
    const std::list<ktCurveSample> samples = hyperbola->GetSamples();
    ASSERT_GT(samples.size(), 10u);
    int runs = 0;
    const ktCurveSample* previous = nullptr;
    for (const ktCurveSample& sample : samples)
    {
        if (!previous || previous->to.x.value != sample.from.x.value || previous->to.y.value != sample.from.y.value)
            ++runs;
        previous = &sample;
        EXPECT_FALSE(sample.from.x.value < 0.0 && sample.to.x.value > 0.0) << "no piece crosses the pole";
    }
    EXPECT_EQ(runs, 2);
    const std::vector<wxString> polylines = Polylines();
    ASSERT_EQ(polylines.size(), 2u);
    // Left branch below the axis, right branch above it.
    const int pole = zoom.WorldToScreenPixel(s_point(0.0, 0.0)).x;
    for (const wxPoint& p : PolylinePoints(polylines[0]))
        EXPECT_LE(p.x, pole);
    for (const wxPoint& p : PolylinePoints(polylines[1]))
        EXPECT_GE(p.x, pole);
}

TEST_F(CurvePictures, ARepaintUsesTheCacheUntilItIsDropped)
{
    const auto parabola = Function(x * x);
    image.Draw(&dc, &zoom, parabola);
    const std::size_t sampled = parabola->GetSamples().size();
    // Samples planted in a valid cache are what the next paint draws: nothing is sampled.
    parabola->SetSamples({ktCurveSample{s_point(0.0, 0.0), s_point(1.0, 1.0), KRReal(0.0), KRReal(1.0)}});
    logDC.ClearCalls();
    image.Draw(&dc, &zoom, parabola);
    ASSERT_EQ(Polylines().size(), 1u);
    EXPECT_EQ(PolylinePoints(Polylines()[0]).size(), 2u);
    parabola->InvalidateCache();
    logDC.ClearCalls();
    image.Draw(&dc, &zoom, parabola);
    EXPECT_EQ(parabola->GetSamples().size(), sampled);
    // The graph-only pass fills the cache and draws nothing.
    parabola->InvalidateCache();
    logDC.ClearCalls();
    image.DrawGraph(&dc, &zoom, parabola, KRReal(0.0), KRReal(0.0));
    EXPECT_TRUE(parabola->IsCacheValid());
    EXPECT_TRUE(logDC.CallsStartingWith("Draw").empty());
}

TEST_F(CurvePictures, PenAndBrushComeBackAndTheCurveIsRecordedUnderItsTarget)
{
    const auto parabola = Function(x * x);
    logDC.SetPen(wxPen(wxColour(1, 2, 3), 5));
    logDC.SetBrush(wxBrush(wxColour(4, 5, 6)));
    image.Draw(&dc, &zoom, parabola);
    EXPECT_EQ(logDC.GetPen().GetColour(), wxColour(1, 2, 3));
    EXPECT_EQ(logDC.GetBrush().GetColour(), wxColour(4, 5, 6));
    dc.recorder.End();
    EXPECT_TRUE(dc.recorder.GetTargetBounds(ktCurveTarget::Curve).Contains(zoom.WorldToScreenPixel(s_point(0, 0))));
    EXPECT_EQ(ktParametricCurveImage().GetDefaultTargetId(), ktCurveTarget::Curve);
    EXPECT_EQ(image.GetDefaultTargetId(), -1);
}

TEST_F(CurvePictures, NothingIsDrawnForAGoneOrForeignItemAGraphlessItemOrWithoutContext)
{
    std::weak_ptr<ktItem> gone = Function(x);
    const auto point = std::make_shared<ktPoint>(KRGObject(new gpoint(s_point(0, 0))));
    const auto bare = std::make_shared<ktCartesianFunction>(KRGObject(), KRReal(0.0), KRReal(0.0));
    const auto parabola = Function(x * x);
    image.Draw(&dc, &zoom, gone);
    image.Draw(&dc, &zoom, point);
    image.Draw(&dc, &zoom, bare);
    image.Draw(nullptr, &zoom, parabola);
    image.Draw(&dc, nullptr, parabola);
    EXPECT_TRUE(logDC.CallsStartingWith("Draw").empty());
    EXPECT_FALSE(image.DrawDragged(&dc, &zoom, point, nullptr, Var(L"a"), KRReal(1.0)));
}

// Domain [1, 2] on y = x^2 (and on y = sqrt(x - 1.5), undefined at 1), one planted piece each.
TEST_F(CurvePictures, ADomainCutsPiecesAtTheCurvesOwnPointsAndLeavesOutThoseOutside)
{
    Frame(1.0, s_point(1.5, 2.5));
    struct Case
    {
        const char* name;
        bool undefinedAtOne;
        double t1, t2;
        double tmin, tmax;
        bool drawn;
        s_point first, last;
    };
    const Case cases[] = {
        {"reaching in over the start", false, 0.9, 1.2, 1.0, 2.0, true, s_point(1.0, 1.0), s_point(1.2, 1.44)},
        {"reaching out over the end", false, 1.8, 2.2, 1.0, 2.0, true, s_point(1.8, 3.24), s_point(2.0, 4.0)},
        {"inside", false, 1.2, 1.5, 1.0, 2.0, true, s_point(1.2, 1.44), s_point(1.5, 2.25)},
        {"wholly after", false, 2.5, 3.0, 1.0, 2.0, false, {}, {}},
        {"wholly before", false, 0.2, 0.5, 1.0, 2.0, false, {}, {}},
        {"equal ends inside the piece clip nothing", false, 1.2, 1.4, 1.3, 1.3, true, s_point(1.2, 1.44),
         s_point(1.4, 1.96)},
        {"over both ends, undefined at the start", true, 0.9, 2.5, 1.0, 2.0, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SymScalar f = c.undefinedAtOne ? Pow(x - Real(1.5), Rational(1, 2)) : x * x;
        const auto function = Function(f);
        const auto y = [&](double t) { return c.undefinedAtOne ? std::sqrt(t - 1.5) : t * t; };
        function->SetSamples({ktCurveSample{s_point(c.t1, y(c.t1)), s_point(c.t2, y(c.t2)), KRReal(c.t1), KRReal(c.t2)}});
        logDC.ClearCalls();
        image.DrawCurve(&dc, &zoom, function, KRReal(c.tmin), KRReal(c.tmax));
        const std::vector<wxString> polylines = Polylines();
        ASSERT_EQ(polylines.size(), c.drawn ? 1u : 0u);
        if (!c.drawn)
            continue;
        const std::vector<wxPoint> points = PolylinePoints(polylines[0]);
        ASSERT_EQ(points.size(), 2u);
        ExpectNearPixel(points[0], zoom.WorldToScreenPixel(c.first));
        ExpectNearPixel(points[1], zoom.WorldToScreenPixel(c.last));
    }
}

TEST_F(CurvePictures, PiecesThatDoNotMeetStartANewPolyline)
{
    const auto function = Function(x);
    function->SetSamples({
        ktCurveSample{s_point(-2.0, -2.0), s_point(-1.0, -1.0), KRReal(-2.0), KRReal(-1.0)},
        ktCurveSample{s_point(-1.0, -1.0), s_point(0.0, 0.0), KRReal(-1.0), KRReal(0.0)},
        ktCurveSample{s_point(0.5, 0.5), s_point(1.0, 1.0), KRReal(0.5), KRReal(1.0)},
    });
    image.Draw(&dc, &zoom, function);
    const std::vector<wxString> polylines = Polylines();
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(PolylinePoints(polylines[0]).size(), 3u);
    EXPECT_EQ(PolylinePoints(polylines[1]).size(), 2u);
}

// --- at a trial value ---

TEST_F(CurvePictures, ATraceAtAVariablesValueDrawsThatCurveAndLeavesTheCacheAlone)
{
    const SymScalar a = Var(L"a", 1.0);
    const auto line = Function(a * x);
    image.Draw(&dc, &zoom, line);
    ASSERT_TRUE(line->IsCacheValid());
    const std::list<ktCurveSample> before = line->GetSamples();
    logDC.ClearCalls();
    EXPECT_TRUE(image.DrawDragged(&dc, &zoom, line, nullptr, a, KRReal(-1.0)));
    EXPECT_TRUE(line->IsCacheValid());
    const std::list<ktCurveSample> after = line->GetSamples();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.front().to.y.value, before.front().to.y.value);
    // The trace is y = -x: it falls from left to right on the screen's upside-down y.
    const std::vector<wxString> polylines = Polylines();
    ASSERT_FALSE(polylines.empty());
    const std::vector<wxPoint> points = PolylinePoints(polylines.front());
    ASSERT_GE(points.size(), 2u);
    EXPECT_GT(points.back().y, points.front().y - 1);
    const s_point start = zoom.ScreenToWorld(points.front());
    EXPECT_NEAR(start.y.value, -start.x.value, 0.05);
    // Only a variable node gives a graph for another value.
    logDC.ClearCalls();
    EXPECT_FALSE(image.DrawDragged(&dc, &zoom, line, nullptr, a + Int(1), KRReal(2.0)));
    EXPECT_TRUE(Polylines().empty());
}

TEST_F(CurvePictures, ATraceKeepsToTheDomainItIsGiven)
{
    const SymScalar a = Var(L"a", 1.0);
    const auto line = Function(a * x);
    EXPECT_TRUE(image.DrawCurveAtVariableValue(&dc, &zoom, line, nullptr, a, KRReal(2.0), KRReal(0.0), KRReal(1.0)));
    const std::vector<wxString> polylines = Polylines();
    ASSERT_EQ(polylines.size(), 1u);
    const std::vector<wxPoint> points = PolylinePoints(polylines[0]);
    ExpectNearPixel(points.front(), zoom.WorldToScreenPixel(s_point(0.0, 0.0)));
    ExpectNearPixel(points.back(), zoom.WorldToScreenPixel(s_point(1.0, 2.0)));
    EXPECT_FALSE(line->IsCacheValid()) << "the trace never fills the cache";
}

// --- the nearest point ---

TEST_F(CurvePictures, TheNearestPointIsTheFootOnTheNearestPiecesLine)
{
    struct Case
    {
        const char* name;
        std::list<ktCurveSample> samples;
        s_point p;
        bool found;
        s_point foot;
    };
    const auto piece = [](double x1, double y1, double x2, double y2) {
        return ktCurveSample{s_point(x1, y1), s_point(x2, y2), KRReal(0.0), KRReal(1.0)};
    };
    const Case cases[] = {
        {"above the middle of a piece", {piece(0, 0, 2, 0)}, s_point(1.0, 3.0), true, s_point(1.0, 0.0)},
        {"beyond the piece's end: the foot lies outside it", {piece(0, 0, 1, 0)}, s_point(3.0, 1.0), true,
         s_point(3.0, 0.0)},
        {"the nearer of two pieces", {piece(0, 0, 1, 0), piece(5, 5, 5, 6)}, s_point(4.0, 5.5), true,
         s_point(5.0, 5.5)},
        {"the first of equally near pieces", {piece(0, 1, 1, 1), piece(0, -1, 1, -1)}, s_point(0.5, 0.0), true,
         s_point(0.5, 1.0)},
        {"degenerate pieces are passed over", {piece(0, 0, 1e-9, 1e-9), piece(0, 4, 1, 4)}, s_point(0.0, 0.0), true,
         s_point(0.0, 4.0)},
        {"only degenerate pieces", {piece(0, 0, 1e-9, 0), piece(2, 2, 2, 2 + 5e-9)}, s_point(0.0, 0.0), false, {}},
        {"an empty cache", {}, s_point(0.0, 0.0), false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto function = Function(x);
        function->SetSamples(c.samples);
        s_point foot(-7.0, -7.0);
        s_line line;
        EXPECT_EQ(FindNearestPointOnCurve(function, c.p, &foot, &line), c.found);
        if (!c.found)
        {
            EXPECT_EQ(foot.x.value, -7.0) << "nothing is written";
            continue;
        }
        EXPECT_NEAR(foot.x.value, c.foot.x.value, 1e-12);
        EXPECT_NEAR(foot.y.value, c.foot.y.value, 1e-12);
        // The line passes through the foot.
        EXPECT_NEAR(line.normal.x.value * c.foot.x.value + line.normal.y.value * c.foot.y.value + line.c.value, 0.0,
                    1e-12);
        EXPECT_TRUE(FindNearestPointOnCurve(function, c.p, nullptr, nullptr));
    }
    std::weak_ptr<ktItem> gone = Function(x);
    EXPECT_FALSE(FindNearestPointOnCurve(gone, s_point(0.0, 0.0), nullptr, nullptr));
    const auto point = std::make_shared<ktPoint>(KRGObject(new gpoint(s_point(0, 0))));
    EXPECT_FALSE(FindNearestPointOnCurve(point, s_point(0.0, 0.0), nullptr, nullptr));
}

TEST_F(CurvePictures, TheNearestPointOfASampledParabolaLiesOnIt)
{
    const auto parabola = Function(x * x / Int(10));
    image.DrawGraph(&dc, &zoom, parabola, KRReal(0.0), KRReal(0.0));
    s_point foot;
    ASSERT_TRUE(FindNearestPointOnCurve(parabola, s_point(3.0, 2.0), &foot, nullptr));
    // Independently: the point of y = x^2/10 nearest (3, 2), by the least squared distance
    // over a fine grid of x.
    double best = 0.0;
    double bestDistance = 1e300;
    for (double t = 0.0; t <= 4.0; t += 1e-5)
    {
        const double d = (t - 3.0) * (t - 3.0) + (t * t / 10.0 - 2.0) * (t * t / 10.0 - 2.0);
        if (d < bestDistance)
        {
            bestDistance = d;
            best = t;
        }
    }
    EXPECT_NEAR(foot.x.value, best, 0.05);
    EXPECT_NEAR(foot.y.value, best * best / 10.0, 0.05);
}
} // namespace file_ktLineCacheImagesTest
