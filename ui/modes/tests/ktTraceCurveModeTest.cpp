// Tracing a piece of a curve as the arc tools will: a press on a point of a circle or function
// graph, a drag along it and the release hand the curve, the ordered parameters and the end
// point items to the subclass once. Across a circle's seam the end gets a full turn, against
// the parameter's direction the ends are swapped, a release back at the start is the closed
// full circle, and leftwards on a graph the ends are swapped; only traceable curves are
// candidates, and at a crossing of two circles the one moved along is traced. A press with no
// traceable curve near places nothing; a curve deleted during the trace commits nothing.
//
// Circles: centre (0, 0) and radius 2, 96 pixels. The engine's parameter on a circle is the
// direction angle in [0, 2 pi). A pointer pixel is within half a pixel of the world point, so a
// parameter read from the pointer is within about 0.5 / 96 * sqrt 2 < 0.01 of its angle; a
// start pressed on a point item takes that point's exact place.

#include "ModesFixture.h"

#include "document/items/ktCircle.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "ui/modes/ktNewCurveDialogs.h"
#include "ui/modes/ktTraceCurveMode.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>

namespace file_ktTraceCurveModeTest
{
using algebra_building::Int;
using algebra_building::Var;
using modes_testing::ModesTest;

constexpr double kPi = std::numbers::pi;
// How near a parameter read from a pointer pixel comes.
constexpr double kPixelParam = 0.01;

class RecordingTraceMode : public ktDrawView::TraceCurveMode
{
public:
    using TraceCurveMode::TraceCurveMode;

    struct Trace
    {
        std::shared_ptr<ktItem> curve;
        double start;
        double end;
        bool closed;
        std::shared_ptr<ktItem> startPoint;
        std::shared_ptr<ktItem> endPoint;
    };

    void CommitTrace(const std::weak_ptr<ktItem>& curve, const KRReal& startParam, const KRReal& endParam, bool closed,
                     const std::weak_ptr<ktItem>& startPointItem, const std::weak_ptr<ktItem>& endPointItem) override
    {
        traces.push_back(
            {curve.lock(), startParam.value, endParam.value, closed, startPointItem.lock(), endPointItem.lock()});
    }

    std::vector<Trace> traces;
};

class TraceCurveModeTest : public ModesTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(NewView(), nullptr);
        view->SetMode(std::make_shared<RecordingTraceMode>(view));
        mode = dynamic_cast<RecordingTraceMode*>(view->GetMode().get());
        ASSERT_NE(mode, nullptr);
    }

    std::shared_ptr<ktItem> Circle(double cx, double cy, double rx, double ry)
    {
        return document->AddCircle(AddPoint(cx, cy), AddPoint(rx, ry)).lock();
    }

    static s_point OnCircle(double cx, double cy, double angle)
    {
        return s_point(cx + 2 * std::cos(angle), cy + 2 * std::sin(angle));
    }

    // A press at the first place, held motions through the others, the release at the last.
    void Trace(const std::vector<s_point>& places)
    {
        ASSERT_FALSE(places.empty());
        Mouse(wxEVT_MOTION, Pixel(places.front().x.value, places.front().y.value));
        Mouse(wxEVT_LEFT_DOWN, Pixel(places.front().x.value, places.front().y.value), true);
        for (std::size_t i = 1; i < places.size(); ++i)
            Mouse(wxEVT_MOTION, Pixel(places[i].x.value, places[i].y.value), true);
        Mouse(wxEVT_LEFT_UP, Pixel(places.back().x.value, places.back().y.value));
    }

    // Points of the circle from one angle to the other in steps of about 0.2.
    static std::vector<s_point> Along(double cx, double cy, double from, double to)
    {
        std::vector<s_point> places;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 0.2)));
        for (int i = 0; i <= steps; ++i)
            places.push_back(OnCircle(cx, cy, from + (to - from) * i / steps));
        return places;
    }

    RecordingTraceMode* mode = nullptr;
};

TEST_F(TraceCurveModeTest, ACircleTracedEitherWayOrBackToItsStartGivesOrderedParameters)
{
    const auto circle = Circle(0, 0, 2, 0);
    ASSERT_TRUE(circle);
    const s_point s = OnCircle(0, 0, 2.0);
    const s_point e = OnCircle(0, 0, 1.0);
    const auto startPoint = AddPoint(s.x.value, s.y.value);
    const auto endPoint = AddPoint(e.x.value, e.y.value);
    Record();
    struct Case
    {
        const char* what;
        std::vector<s_point> path;
        double start;
        double end;
        bool closed;
        bool swapped;
    };
    std::vector<s_point> round = Along(0, 0, 2.0, 2.8);
    for (const s_point& back : Along(0, 0, 2.8, 2.04))
        round.push_back(back);
    const Case cases[] = {
        // Up through 2 pi, where the parameter jumps back to 0, on to 1.0: a full turn is added.
        {"increasing across the seam", Along(0, 0, 2.0, 2 * kPi + 1.0), 2.0, 1.0 + 2 * kPi, false, false},
        // Against the parameter: the ends and their points trade places.
        {"decreasing", Along(0, 0, 2.0, 1.0), 1.0, 2.0, false, true},
        // Released 4 pixels from the start: snapped back onto it, the full circle.
        {"back to the start", round, 2.0, 2.0 + 2 * kPi, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mode->traces.clear();
        Trace(c.path);
        ASSERT_EQ(mode->traces.size(), 1u);
        const RecordingTraceMode::Trace& t = mode->traces[0];
        EXPECT_EQ(t.curve, circle);
        EXPECT_NEAR(t.start, c.start, kPixelParam);
        EXPECT_NEAR(t.end, c.end, kPixelParam);
        EXPECT_EQ(t.closed, c.closed);
        if (!c.closed)
        {
            EXPECT_EQ(t.startPoint, c.swapped ? endPoint : startPoint);
            EXPECT_EQ(t.endPoint, c.swapped ? startPoint : endPoint);
        }
        // The press on the point starts at its exact place.
        EXPECT_NEAR(c.swapped ? t.end : t.start, 2.0, 1e-9);
        EXPECT_FALSE(mode->HasStart()) << "the trace is reset";
        EXPECT_FALSE(view->HasMouseCapture());
        Record();
    }
}

TEST_F(TraceCurveModeTest, WhileTracingThePointerSeenByThePointPlacementLiesOnTheCurve)
{
    const auto circle = Circle(0, 0, 2, 0);
    ASSERT_TRUE(circle);
    Record();
    const s_point s = OnCircle(0, 0, 0.5);
    Mouse(wxEVT_MOTION, Pixel(s.x.value, s.y.value));
    Mouse(wxEVT_LEFT_DOWN, Pixel(s.x.value, s.y.value), true);
    ASSERT_TRUE(mode->HasStart());
    EXPECT_EQ(mode->GetTraceType(), ktDrawView::TraceCurveMode::CircleTrace);
    // 0.4 units outside the circle at angle 1.2: the candidate stands on the circle there.
    const s_point off(2.4 * std::cos(1.2), 2.4 * std::sin(1.2));
    Mouse(wxEVT_MOTION, Pixel(off.x.value, off.y.value), true);
    const s_point seen = mode->GetCandidate()->point();
    EXPECT_NEAR(std::hypot(seen.x.value, seen.y.value), 2.0, kPixelParam);
    EXPECT_NEAR(std::atan2(seen.y.value, seen.x.value), 1.2, kPixelParam);
    EXPECT_NEAR(mode->GetEndParam().value, 1.2, kPixelParam);
    EXPECT_FALSE(mode->HasPointerOverlay()) << "dragging";
    Paint();
    Mouse(wxEVT_LEFT_UP, Pixel(off.x.value, off.y.value));
    ASSERT_EQ(mode->traces.size(), 1u);
}

// The piece from angle 0.3 to 1.5 is stroked 6 pixels wider than the circle in the selection
// colour (orange, 255 128 0): 2 pixels outside the circle at angle 0.9 the paint is orange, at
// angle 3.0, outside the piece, it is grey at most (the circle's own smoothed edge).
TEST_F(TraceCurveModeTest, TheTracedPieceIsPaintedThickInTheSelectionColour)
{
    const auto circle = Circle(0, 0, 2, 0);
    ASSERT_TRUE(circle);
    Record();
    const std::vector<s_point> path = Along(0, 0, 0.3, 1.5);
    Mouse(wxEVT_MOTION, Pixel(path[0].x.value, path[0].y.value));
    Mouse(wxEVT_LEFT_DOWN, Pixel(path[0].x.value, path[0].y.value), true);
    for (std::size_t i = 1; i < path.size(); ++i)
        Mouse(wxEVT_MOTION, Pixel(path[i].x.value, path[i].y.value), true);
    ASSERT_TRUE(mode->HasStart());
    // Released by the toolkit as the pointer stays over the canvas: the overlay is painted.
    Mouse(wxEVT_LEFT_UP, Pixel(path.back().x.value, path.back().y.value), false);
    ASSERT_EQ(mode->traces.size(), 1u);
    // The same trace again, kept open this time by a motion that is not released.
    Mouse(wxEVT_MOTION, Pixel(path[0].x.value, path[0].y.value));
    Mouse(wxEVT_LEFT_DOWN, Pixel(path[0].x.value, path[0].y.value), true);
    Mouse(wxEVT_LEFT_UP, Pixel(path[0].x.value, path[0].y.value));
    ASSERT_TRUE(mode->HasStart()) << "a click keeps the trace open for a second click";
    Mouse(wxEVT_MOTION, Pixel(path.back().x.value, path.back().y.value));
    ASSERT_TRUE(mode->HasPointerOverlay());
    // The overlay follows the pointer: it is painted while the pointer is over the canvas.
    Mouse(wxEVT_ENTER_WINDOW, Pixel(path.back().x.value, path.back().y.value));
    const wxImage picture = Paint();
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        picture.SaveFile(wxString(folder) + "/m9-circle-trace.png", wxBITMAP_TYPE_PNG);
    }
    const auto at = [&](double angle) { return Pixel(2.04 * std::cos(angle), 2.04 * std::sin(angle)); };
    const wxPoint inside = at(0.9);
    const wxPoint outside = at(3.0);
    EXPECT_GT(picture.GetRed(inside.x, inside.y) - picture.GetBlue(inside.x, inside.y), 100);
    EXPECT_LT(picture.GetRed(outside.x, outside.y) - picture.GetBlue(outside.x, outside.y), 30);
    EXPECT_NEAR(mode->GetEndParam().value, 1.5, kPixelParam);
}

TEST_F(TraceCurveModeTest, LeftwardsOnAFunctionGraphTheParametersAndPointsAreSwapped)
{
    // y = x^2 / 10: its parameter is x.
    const SymScalar x = Var(L"x");
    const auto graph = document->AddFunction(x, x * x / Int(10), SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock();
    ASSERT_TRUE(graph);
    const auto right = AddPoint(1, 0.1);
    const auto left = AddPoint(-1, 0.1);
    Record();
    Paint();
    Record();
    std::vector<s_point> path;
    for (int i = 0; i <= 8; ++i)
    {
        const double at = 1.0 - i * 0.25;
        path.push_back(s_point(at, at * at / 10));
    }
    Trace(path);
    ASSERT_EQ(mode->traces.size(), 1u);
    const RecordingTraceMode::Trace& t = mode->traces[0];
    EXPECT_EQ(t.curve, graph);
    EXPECT_NEAR(t.start, -1.0, kPixelParam + 1.0 / 48);
    EXPECT_NEAR(t.end, 1.0, 1e-9);
    EXPECT_FALSE(t.closed);
    EXPECT_EQ(t.startPoint, left);
    EXPECT_EQ(t.endPoint, right);
}

// y = X^0.5 as the function dialog reads it and the function tool adds it, without a range and
// on [0, 2]: its domain starts at 0, where the graph ends. Pressed at X = 1 and dragged right
// or left, or pressed at its end at the origin, the graph is picked and traced; X is the
// parameter, read from the pointer's pixel.
TEST_F(TraceCurveModeTest, TheGraphOfTheSquareRootIsPickedAndTracedUpToTheEndOfItsDomain)
{
    // Undo takes each graph away again.
    const modes_testing::RealSnapshots snapshots;
    struct Range
    {
        const char* start;
        const char* end;
    };
    struct Path
    {
        const char* what;
        std::vector<double> xs;
        double start;
        double end;
    };
    const Path paths[] = {
        {"rightwards from X = 1", {1.0, 1.15, 1.3, 1.45, 1.6}, 1.0, 1.6},
        {"leftwards from X = 1", {1.0, 0.8, 0.6, 0.4, 0.25}, 0.25, 1.0},
        {"from the origin", {0.0, 0.05, 0.2, 0.4, 0.7, 1.0}, 0.0, 1.0},
    };
    // The forms a user may type it in, and the form the engine builds from a real power.
    const SymScalar x(std::wstring(L"X"), KRReal(1.0), false);
    const std::vector<std::pair<const char*, std::optional<SymScalar>>> forms = {
        {"X^0.5", std::nullopt}, {"X^(1/2)", std::nullopt}, {"sqrt(X)", std::nullopt},
        {"X to the power 0.5 built", algebra_building::Pow(x, algebra_building::Real(0.5))}};
    for (const auto& [text, built] : forms)
        for (const Range& range : {Range{"0", "0"}, Range{"0", "2"}})
    {
        SCOPED_TRACE(std::string(text) + ", range " + range.start + " to " + range.end);
        ktFunctionDefinition definition;
        wxString message;
        ASSERT_TRUE(ReadFunctionDefinition(0, built ? "X" : text, "", range.start, range.end, definition,
                                           message))
            << message;
        if (built)
            definition.first = *built;
        std::shared_ptr<ktItem> graph =
            document->AddFunction(x, definition.first, x, 0, definition.start, definition.end).lock();
        ASSERT_TRUE(graph);
        Record();
        Paint();
        Record();
        for (const Path& path : paths)
        {
            SCOPED_TRACE(path.what);
            mode->traces.clear();
            std::vector<s_point> places;
            for (const double at : path.xs)
                places.push_back(s_point(at, std::sqrt(at)));
            Trace(places);
            ASSERT_EQ(mode->traces.size(), 1u);
            const RecordingTraceMode::Trace& t = mode->traces[0];
            EXPECT_EQ(t.curve, graph);
            EXPECT_NEAR(t.start, path.start, kPixelParam);
            EXPECT_NEAR(t.end, path.end, kPixelParam);
            EXPECT_FALSE(t.closed);
            EXPECT_FALSE(mode->HasStart());
            Record();
        }
        // The graph goes again before the next one.
        const std::weak_ptr<ktItem> made = graph;
        graph.reset();
        mode->traces.clear();
        ASSERT_TRUE(document->GetCommandProcessor()->Undo());
        ASSERT_TRUE(made.expired());
        Record();
    }
}

// Back within the start's pick square: an ellipse gives the closed full curve, a full turn
// from its start, as a circle does; an open curve (a function graph) gives nothing. The ellipse
// has its foci at (-1, 0) and (1, 0) and passes through (0, 1).
TEST_F(TraceCurveModeTest, BackAtTheStartAnEllipseIsClosedAndAnOpenCurveMakesNothing)
{
    const auto ellipse = document->AddEllipse(AddPoint(-1, 0), AddPoint(1, 0), AddPoint(0, 1)).lock();
    const SymScalar x = Var(L"x");
    const auto graph = document->AddFunction(x, x / Int(4) - Int(2), SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock();
    ASSERT_TRUE(ellipse && graph);
    Record();
    Paint();
    Record();
    struct Case
    {
        const char* what;
        std::vector<s_point> path;
        std::shared_ptr<ktItem> curve;
        int type;
        bool made;
    };
    // Along the ellipse x = sqrt 2 cos t, y = sin t from (0, 1) and back to 4 pixels off it;
    // along y = x/4 - 2 from x = 1 and back to 4 pixels off.
    std::vector<s_point> round;
    for (const double t : {kPi / 2, kPi / 2 + 0.3, kPi / 2 + 0.6, kPi / 2 + 0.3, kPi / 2 + 0.05})
        round.push_back(s_point(std::sqrt(2.0) * std::cos(t), std::sin(t)));
    std::vector<s_point> line;
    for (const double at : {1.0, 1.5, 2.0, 1.5, 1.08})
        line.push_back(s_point(at, at / 4 - 2));
    const Case cases[] = {
        {"ellipse", round, ellipse, ktDrawView::TraceCurveMode::EllipseTrace, true},
        {"function graph", line, graph, ktDrawView::TraceCurveMode::FunctionTrace, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mode->traces.clear();
        Mouse(wxEVT_MOTION, Pixel(c.path[0].x.value, c.path[0].y.value));
        Mouse(wxEVT_LEFT_DOWN, Pixel(c.path[0].x.value, c.path[0].y.value), true);
        ASSERT_TRUE(mode->HasStart());
        EXPECT_EQ(mode->GetCurve().lock(), c.curve);
        EXPECT_EQ(mode->GetTraceType(), c.type);
        for (std::size_t i = 1; i < c.path.size(); ++i)
            Mouse(wxEVT_MOTION, Pixel(c.path[i].x.value, c.path[i].y.value), true);
        Mouse(wxEVT_LEFT_UP, Pixel(c.path.back().x.value, c.path.back().y.value));
        EXPECT_FALSE(mode->HasStart());
        ASSERT_EQ(mode->traces.size(), c.made ? 1u : 0u);
        if (c.made)
        {
            EXPECT_TRUE(mode->traces[0].closed);
            EXPECT_EQ(mode->traces[0].curve, c.curve);
            EXPECT_NEAR(mode->traces[0].end - mode->traces[0].start, 2 * kPi, 1e-12);
        }
        Record();
    }
}

// A function-like curve that answers the nearest point and parameter it is given, finite or
// not: what a curve whose parameterisation fails looks like to the trace.
class AnsweringCurve : public gcurve
{
public:
    AnsweringCurve(s_point foot, double parameter) : foot_(foot), parameter_(parameter) {}
    int type_code() const override { return graph_type::SymGFunction; }
    s_point foot_point(const s_point&) const override { return foot_; }
    s_point project_point(const s_point&, KRReal& parameter, int& status) const override
    {
        parameter = KRReal(parameter_);
        status = curve_status::Projected;
        return foot_;
    }

private:
    s_point foot_;
    double parameter_;
};

// Only a finite nearest point with a finite parameter moves the traced point; otherwise both
// stay as they were and the trace does not follow.
TEST_F(TraceCurveModeTest, ANearestPointOrParameterNotFiniteLeavesTheTracedPointAsItWas)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        s_point foot;
        double parameter;
        bool followed;
    };
    const Case cases[] = {
        {"both finite", s_point(3, 4), 0.25, true},
        {"undefined point", s_point(nan, 4), 0.25, false},
        {"infinite point", s_point(3, -inf), 0.25, false},
        {"undefined parameter", s_point(3, 4), nan, false},
        {"infinite parameter", s_point(3, 4), inf, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto item = std::make_shared<ktCircle>(KRGObject(new AnsweringCurve(c.foot, c.parameter)));
        ASSERT_TRUE(ktDrawView::TraceCurveMode::IsTraceable(item));
        mode->SetCurve(item);
        EXPECT_EQ(mode->GetTraceType(), ktDrawView::TraceCurveMode::FunctionTrace);
        s_point point(1, 2);
        KRReal parameter(0.5);
        EXPECT_EQ(mode->ProjectOntoCurve(point, parameter), c.followed);
        EXPECT_EQ(point.x.value, c.followed ? 3.0 : 1.0);
        EXPECT_EQ(point.y.value, c.followed ? 4.0 : 2.0);
        EXPECT_EQ(parameter.value, c.followed ? 0.25 : 0.5);
    }
}

TEST_F(TraceCurveModeTest, OnlyTraceableCurvesAreCandidatesAndAtACrossingTheOneMovedAlongIsTraced)
{
    // Radius 2 about (-1, 0) and about (1, 0): they cross at (0, sqrt 3), at angle pi/3 on the
    // first and 2 pi / 3 on the second. A segment from the crossing leaves to the right.
    const auto c1 = AddPoint(-1, 0);
    const auto c2 = AddPoint(1, 0);
    const auto first = document->AddCircle(c1, c2).lock();
    const auto second = document->AddCircle(c2, c1).lock();
    const double r3 = std::sqrt(3.0);
    const auto crossing = AddPoint(0, r3);
    const auto segment = document->AddLineSegment(crossing, AddPoint(3, r3 + 1)).lock();
    ASSERT_TRUE(first && second && crossing && segment);
    Record();
    struct Case
    {
        const char* what;
        std::vector<s_point> path;
        std::shared_ptr<ktItem> curve;
        double start;
        double end;
    };
    const Case cases[] = {
        {"along the first, increasing", Along(-1, 0, kPi / 3, kPi / 3 + 1.0), first, kPi / 3, kPi / 3 + 1.0},
        {"along the second, decreasing", Along(1, 0, 2 * kPi / 3, 2 * kPi / 3 - 1.0), second, 2 * kPi / 3 - 1.0,
         2 * kPi / 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        mode->traces.clear();
        const wxPoint at = Pixel(0, r3);
        Mouse(wxEVT_MOTION, at);
        Mouse(wxEVT_LEFT_DOWN, at, true);
        ASSERT_TRUE(mode->HasStart());
        EXPECT_EQ(mode->GetCandidates().size(), 2u) << "the segment is no candidate";
        for (std::size_t i = 1; i < c.path.size(); ++i)
            Mouse(wxEVT_MOTION, Pixel(c.path[i].x.value, c.path[i].y.value), true);
        Mouse(wxEVT_LEFT_UP, Pixel(c.path.back().x.value, c.path.back().y.value));
        ASSERT_EQ(mode->traces.size(), 1u);
        EXPECT_EQ(mode->traces[0].curve, c.curve);
        EXPECT_NEAR(mode->traces[0].start, c.start, kPixelParam);
        EXPECT_NEAR(mode->traces[0].end, c.end, kPixelParam);
        Record();
    }
}

TEST_F(TraceCurveModeTest, AStartWhereACircleMeetsASegmentHasOnlyTheCircleAsCandidate)
{
    const auto circle = Circle(0, 0, 2, 0);
    const auto rim = Points().back();
    const auto segment = document->AddLineSegment(rim, AddPoint(3, 2)).lock();
    ASSERT_TRUE(circle && segment);
    Record();
    Mouse(wxEVT_MOTION, Pixel(2, 0));
    Mouse(wxEVT_LEFT_DOWN, Pixel(2, 0), true);
    ASSERT_EQ(mode->GetCandidates().size(), 1u);
    EXPECT_EQ(mode->GetCandidates()[0].lock(), circle);
    EXPECT_EQ(mode->GetCurve().lock(), circle);
    EXPECT_NEAR(mode->GetStartParam().value, 0.0, 1e-9);
}

TEST_F(TraceCurveModeTest, APressWithNoTraceableCurveNearPlacesNothing)
{
    const auto circle = Circle(0, 0, 2, 0);
    const auto segment = document->AddLineSegment(AddPoint(-3, -2.5), AddPoint(3, -2.5)).lock();
    ASSERT_TRUE(circle && segment);
    Record();
    const std::size_t points = Points().size();
    const std::size_t steps = History();
    struct Case
    {
        const char* what;
        wxPoint at;
    };
    // 24 pixels off the circle (the start's snapping reaches 10); on the segment, 24 pixels
    // below the circle.
    const Case cases[] = {
        {"empty space near the circle", Pixel(2.5, 0)},
        {"a segment only", Pixel(0, -2.5)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mouse(wxEVT_MOTION, c.at);
        Mouse(wxEVT_LEFT_DOWN, c.at, true);
        EXPECT_FALSE(mode->HasStart());
        EXPECT_TRUE(mode->GetCandidates().empty());
        EXPECT_FALSE(view->HasMouseCapture());
        Mouse(wxEVT_MOTION, c.at + wxPoint(30, 0), true);
        Mouse(wxEVT_LEFT_UP, c.at + wxPoint(30, 0));
        EXPECT_TRUE(mode->traces.empty());
        EXPECT_EQ(Points().size(), points);
        EXPECT_EQ(History(), steps);
    }
}

TEST_F(TraceCurveModeTest, ACurveDeletedDuringTheTraceCommitsNothing)
{
    // Held by the document alone, as in the program.
    const std::weak_ptr<ktItem> circle = Circle(0, 0, 2, 0);
    ASSERT_FALSE(circle.expired());
    Record();
    const std::vector<s_point> path = Along(0, 0, 1.0, 2.0);
    Mouse(wxEVT_MOTION, Pixel(path[0].x.value, path[0].y.value));
    Mouse(wxEVT_LEFT_DOWN, Pixel(path[0].x.value, path[0].y.value), true);
    Mouse(wxEVT_MOTION, Pixel(path[2].x.value, path[2].y.value), true);
    ASSERT_TRUE(mode->HasStart());
    // Undone from elsewhere (not through this view, which would drop the trace first): the
    // document is read back without the circle.
    document->GetCommandProcessor()->Undo();
    ASSERT_TRUE(mode->GetCurve().expired());
    const double reached = mode->GetEndParam().value;
    Mouse(wxEVT_MOTION, Pixel(path.back().x.value, path.back().y.value), true);
    EXPECT_EQ(mode->GetEndParam().value, reached) << "the trace stops updating";
    Paint();
    Mouse(wxEVT_LEFT_UP, Pixel(path.back().x.value, path.back().y.value));
    EXPECT_TRUE(mode->traces.empty());
    EXPECT_FALSE(mode->HasStart());
}

TEST_F(TraceCurveModeTest, UndoDuringATraceDropsItAndOtherwiseUndoesTheDocument)
{
    const auto circle = Circle(0, 0, 2, 0);
    ASSERT_TRUE(circle);
    Record();
    Mouse(wxEVT_MOTION, Pixel(0, 2));
    Mouse(wxEVT_LEFT_DOWN, Pixel(0, 2), true);
    ASSERT_TRUE(mode->HasStart());
    const wxCommand* current = document->GetCommandProcessor()->GetCurrentCommand();
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    manager.ProcessEvent(undo);
    EXPECT_FALSE(mode->HasStart());
    EXPECT_EQ(document->GetCommandProcessor()->GetCurrentCommand(), current) << "the document was not undone";
    EXPECT_FALSE(view->HasMouseCapture());
    EXPECT_EQ(mode->GetStatusText(), "Tracing Curve");
    EXPECT_EQ(mode->GetKind(), 36);
}
} // namespace file_ktTraceCurveModeTest
