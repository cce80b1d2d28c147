#include "engine/numeric/GraphTracing.h"

#include "engine/numeric/tests/CountingFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace file_GraphTracingTest {

namespace
{
std::unique_ptr<CountingFunction> Fn(std::function<double(double)> f)
{
    return std::make_unique<CountingFunction>([f](const KRReal& x) {
        const double y = f(x.value);
        if (std::isnan(y))
            return SpecialReal(KRReal::Indeterminate);
        if (std::isinf(y))
            return SpecialReal(y > 0 ? KRReal::PlusInfinity : KRReal::MinusInfinity);
        return KRReal(y);
    });
}

struct Segment
{
    s_point start;
    s_point end;
    double ta;
    double tb;
};

class RecordingTarget : public GraphDrawTarget
{
public:
    RecordingTarget(double pixel, double left, double bottom, double right, double top)
        : pixel_(pixel), region_(KRReal(left), KRReal(bottom), KRReal(right), KRReal(top))
    {
    }
    void DrawSegment(const s_point& start, const s_point& end, const KRReal& ta, const KRReal& tb) override
    {
        segments.push_back({start, end, ta.value, tb.value});
    }
    KRReal GetPixelSize() override { return KRReal(pixel_); }
    s_region GetVisibleRegion() override { return region_; }

    std::vector<Segment> segments;

private:
    double pixel_;
    s_region region_;
};

// A view of [-10, 10] on x, 1000 pixels wide, with square pixels.
RecordingTarget StandardView(double pixel = 0.02)
{
    return RecordingTarget(pixel, -10, -10, 10, 10);
}

TEST(GraphTracingTest, AStraightLineCostsAboutThirtyOneSegmentsAtAnyZoom)
{
    for (const double pixel : {0.02, 0.002})
    {
        SimpleGraph graph(Fn([](double x) { return 2 * x + 1; }));
        RecordingTarget target(pixel, -10, -30, 10, 30);
        graph.Draw(target);
        ASSERT_GE(target.segments.size(), 29u) << pixel;
        EXPECT_LE(target.segments.size(), 33u) << pixel;
        EXPECT_NEAR(graph.InitialStep().value, 0.08, 1e-12);
        EXPECT_EQ(graph.PixelSize().value, pixel);
        for (std::size_t i = 1; i + 1 < target.segments.size(); ++i)
        {
            EXPECT_NEAR(target.segments[i].tb - target.segments[i].ta, 0.64, 1e-9) << i;
            EXPECT_EQ(target.segments[i].ta, target.segments[i - 1].tb) << i;
        }
        EXPECT_NEAR(target.segments.front().start.x.value, -10.0, 1e-12);
        EXPECT_NEAR(target.segments.back().end.x.value, 10.0, 1e-9);
    }
}

TEST(GraphTracingTest, NothingIsDrawnLeftOfTheRootsDomain)
{
    SimpleGraph graph(Fn([](double x) { return std::sqrt(x); }));
    RecordingTarget target = StandardView();
    graph.Draw(target);
    ASSERT_FALSE(target.segments.empty());
    double first = 1e9;
    for (const Segment& s : target.segments)
    {
        EXPECT_GE(s.start.x.value, 0.0);
        EXPECT_GE(s.end.x.value, 0.0);
        first = std::min(first, std::min(s.start.x.value, s.end.x.value));
    }
    EXPECT_LT(first, 2 * 0.02);
}

TEST(GraphTracingTest, NoSegmentCrossesAPole)
{
    struct Case
    {
        const char* name;
        std::function<double(double)> f;
        std::vector<double> poles;
    };
    const double pi = std::acos(-1.0);
    const std::vector<Case> cases = {
        {"tan", [](double x) { return std::tan(x); }, {-3 * pi / 2, -pi / 2, pi / 2, 3 * pi / 2}},
        {"reciprocal", [](double x) { return x == 0 ? std::numeric_limits<double>::infinity() : 1 / x; }, {0.0}},
    };
    for (const Case& c : cases)
    {
        SimpleGraph graph(Fn(c.f));
        graph.SetParameterRange(KRReal(c.name[0] == 't' ? -5.0 : -10.0), KRReal(c.name[0] == 't' ? 5.0 : 10.0));
        RecordingTarget target = StandardView();
        graph.Draw(target);
        ASSERT_FALSE(target.segments.empty()) << c.name;
        for (const double pole : c.poles)
        {
            bool leftEnd = false;
            bool rightStart = false;
            for (const Segment& s : target.segments)
            {
                EXPECT_FALSE(s.ta < pole && pole < s.tb) << c.name << " across " << pole;
                // The curve is drawn up to within a few pixels of the pole on both sides.
                leftEnd = leftEnd || (s.tb < pole && pole - s.tb < 0.1);
                rightStart = rightStart || (s.ta > pole && s.ta - pole < 0.1);
            }
            EXPECT_TRUE(leftEnd) << c.name << " " << pole;
            EXPECT_TRUE(rightStart) << c.name << " " << pole;
        }
    }
}

TEST(GraphTracingTest, AParametricCircleIsClosedAndContiguous)
{
    const double pi = std::acos(-1.0);
    ParametricGraph circle(Fn([](double t) { return std::cos(t); }), Fn([](double t) { return std::sin(t); }),
                           KRReal(0), KRReal(2 * pi));
    RecordingTarget target(0.01, -2, -2, 2, 2);
    circle.Draw(target);
    ASSERT_GT(target.segments.size(), 20u);
    EXPECT_NEAR(target.segments.front().start.x.value, 1.0, 1e-12);
    for (std::size_t i = 1; i < target.segments.size(); ++i)
        EXPECT_EQ(target.segments[i].start.x.value, target.segments[i - 1].end.x.value) << i;
    const s_point last = target.segments.back().end;
    EXPECT_LT(std::hypot(last.x.value - 1.0, last.y.value), 0.2);
    for (const Segment& s : target.segments)
        EXPECT_NEAR(std::hypot(s.end.x.value, s.end.y.value), 1.0, 1e-9);
}

TEST(GraphTracingTest, UnusablePixelSizesAndInvisibleCurvesDrawNothing)
{
    for (const double pixel : {0.0, 1e-9, -0.02, std::nan(""), std::numeric_limits<double>::infinity()})
    {
        SimpleGraph graph(Fn([](double x) { return x; }));
        RecordingTarget target(pixel, -10, -10, 10, 10);
        graph.Draw(target);
        EXPECT_TRUE(target.segments.empty()) << pixel;
    }
    SimpleGraph far(Fn([](double x) { return x + 1000; }));
    RecordingTarget target = StandardView();
    far.Draw(target);
    EXPECT_TRUE(target.segments.empty());
}

TEST(GraphTracingTest, ATraceEndsInBoundedWorkWhateverItsRange)
{
    // Far from the origin a step of one pixel barely moves the parameter, and the curve is
    // rough at every scale: the walk would need about 10^9 steps.
    auto function = Fn([](double x) { return std::sin(1e9 * x) * 100; });
    CountingFunction* counted = function.get();
    SimpleGraph graph(std::move(function));
    graph.SetParameterRange(KRReal(1e6), KRReal(1e6 + 10));
    RecordingTarget target(1e-8, 1e6, -200, 1e6 + 10, 200);
    graph.Draw(target);
    EXPECT_LT(counted->calls, 5000000);
}

TEST(GraphTracingTest, DrawInViewTakesTheRangesFromTheTargetAndFitsTheDomain)
{
    SimpleGraph graph(Fn([](double x) { return std::sqrt(x - 1); }));
    RecordingTarget target(0.01, -2, -1, 3, 4);
    graph.DrawInView(target);
    EXPECT_NEAR(graph.GetXRange().lower.value, 1.0, 0.01);
    EXPECT_DOUBLE_EQ(graph.GetXRange().upper.value, 3.0);
    EXPECT_DOUBLE_EQ(graph.GetYRange().lower.value, -1.0);
    EXPECT_DOUBLE_EQ(graph.GetYRange().upper.value, 4.0);
    EXPECT_FALSE(target.segments.empty());
}

TEST(SpecialPointDetectorTest, TurnsAndDomainBoundaries)
{
    CountingFunction identity([](const KRReal& x) { return x; });
    SpecialPointDetector detector(identity, KRReal(1e-3));
    const KRReal t[3] = {KRReal(0), KRReal(1), KRReal(2)};
    KRReal direction;
    KRReal size;
    // Slopes 100 and -100 over a window of width 2: a change of 100 against 10 times the mean
    // value 33.3 is no turn; over a window of width 0.2 the slopes are ±1000 and it is one.
    const KRReal peak[3] = {KRReal(0), KRReal(100), KRReal(0)};
    EXPECT_FALSE(detector.DetectTurn(t, peak, direction, size));
    const KRReal narrow[3] = {KRReal(0), KRReal(0.1), KRReal(0.2)};
    EXPECT_TRUE(detector.DetectTurn(narrow, peak, direction, size));
    EXPECT_EQ(direction.value, 1.0);
    EXPECT_DOUBLE_EQ(size.value, 1000.0);
    const KRReal trough[3] = {KRReal(0), KRReal(-100), KRReal(0)};
    EXPECT_TRUE(detector.DetectTurn(narrow, trough, direction, size));
    EXPECT_EQ(direction.value, -1.0);
    // The same slopes, same sign: no turn.
    const KRReal line[3] = {KRReal(0), KRReal(100), KRReal(200)};
    EXPECT_FALSE(detector.DetectTurn(t, line, direction, size));
    // A sign change too small against the values.
    const KRReal gentle[3] = {KRReal(1000), KRReal(1005), KRReal(1000)};
    EXPECT_FALSE(detector.DetectTurn(t, gentle, direction, size));

    const KRReal undefinedLeft[3] = {SpecialReal(KRReal::Indeterminate), KRReal(1), KRReal(2)};
    const KRReal undefinedBoth[3] = {SpecialReal(KRReal::Indeterminate), KRReal(1), SpecialReal(KRReal::Indeterminate)};
    EXPECT_TRUE(SpecialPointDetector::StraddlesDomainBoundary(undefinedLeft));
    EXPECT_FALSE(SpecialPointDetector::StraddlesDomainBoundary(undefinedBoth));
    EXPECT_FALSE(SpecialPointDetector::StraddlesDomainBoundary(line));
}

TEST(GraphWalkerTest, DefinednessOfTheWindow)
{
    SimpleGraph graph(Fn([](double x) { return std::sqrt(x); }));
    RecordingTarget target = StandardView();
    GraphWalker walker(graph, KRRealRange(KRReal(-1), KRReal(1)), KRReal(0.5), KRReal(0.01), target);
    struct Case
    {
        double t0, t1, t2;
        int count, verdict;
    };
    for (const Case& c : {Case{-1, -0.5, -0.25, 0, 1}, Case{-0.5, 0.25, 0.5, 2, -1}, Case{0, 0.25, 0.5, 3, 0}})
    {
        walker.SetPoint(0, KRReal(c.t0));
        walker.SetPoint(1, KRReal(c.t1));
        walker.SetPoint(2, KRReal(c.t2));
        EXPECT_EQ(walker.CountFinitePoints(), c.count) << c.t0;
        EXPECT_EQ(walker.DefinednessVerdict(), c.verdict) << c.t0;
        EXPECT_EQ(walker.HasFinitePoint(), c.count != 0) << c.t0;
    }
    // Visible while some sample's y lies between bottom and top.
    walker.SetPoint(0, KRReal(0));
    EXPECT_TRUE(walker.IsVisible());
}

TEST(GraphTracingTest, AnOffsetCurveIsTracedAsTheParametricCurveItIs)
{
    // Ten units of a circle of radius 1000, whose parameter spans half a pixel: traced as
    // y = f(x) its steps could not be shorter than a pixel of parameter.
    auto base = std::make_unique<ParametricGraph>(Fn([](double t) { return 1000 * std::cos(t); }),
                                                  Fn([](double t) { return 1000 * std::sin(t); }), KRReal(0),
                                                  KRReal(0.01));
    OffsetGraph offset(std::move(base), KRReal(1));
    EXPECT_EQ(offset.IsFunctionGraph(), 0);
    RecordingTarget target(0.02, 990, -5, 1010, 15);
    offset.Draw(target);
    ASSERT_GE(target.segments.size(), 3u);
    EXPECT_NEAR(target.segments.front().ta, 0.0, 1e-12);
    EXPECT_NEAR(target.segments.back().tb, 0.01, 1e-9);
    // Right of the counter-clockwise travel: outside, at radius 1001.
    for (const Segment& s : target.segments)
    {
        EXPECT_NEAR(std::hypot(s.start.x.value, s.start.y.value), 1001.0, 1e-3);
        EXPECT_NEAR(std::hypot(s.end.x.value, s.end.y.value), 1001.0, 1e-3);
    }
}
} // namespace

}  // namespace file_GraphTracingTest
