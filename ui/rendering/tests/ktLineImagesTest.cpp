// The straight pictures: infinite lines cut to the window or the clip rectangle, axes and the
// ticks they ask of the view (a recording painter), segments with their arrowheads read off a
// logging context, the midpoint pick, and lines and segments at a trial value of a variable.

#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "engine/core/Builders.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktAxisTickPainter.h"
#include "ui/rendering/ktLineImages.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace file_ktLineImagesTest {

using namespace algebra_building;
using rendering_testing::RendererTest;

struct Line
{
    int x1, y1, x2, y2;
};

struct Head
{
    s_point tip;
    s_point base1;
    s_point base2;
    // From the base's middle to the tip.
    s_vector Direction() const { return (tip - Midpoint(base1, base2)).normalized(); }
    double Length() const { return (tip - Midpoint(base1, base2)).length().value; }
    double HalfWidth() const { return (base1 - base2).length().value / 2; }
};

std::vector<Line> LinesOf(const LoggingDC& dc)
{
    std::vector<Line> lines;
    for (const wxString& call : dc.Calls())
    {
        Line line{};
        if (std::sscanf(call.utf8_str().data(), "DrawLine(%d, %d, %d, %d)", &line.x1, &line.y1, &line.x2, &line.y2) == 4)
            lines.push_back(line);
    }
    return lines;
}

std::vector<Head> HeadsOf(const LoggingDC& dc)
{
    std::vector<Head> heads;
    for (const wxString& call : dc.Calls())
    {
        int x[3], y[3];
        if (std::sscanf(call.utf8_str().data(), "DrawPolygon([%d %d %d %d %d %d]", &x[0], &y[0], &x[1], &y[1], &x[2],
                        &y[2]) == 6)
            heads.push_back({s_point(x[0], y[0]), s_point(x[1], y[1]), s_point(x[2], y[2])});
    }
    return heads;
}

std::string Dump(const LoggingDC& dc)
{
    std::string text;
    for (const wxString& call : dc.Calls())
        text += call.utf8_string() + "\n";
    return text;
}

std::shared_ptr<ktLineSegment> SegmentFrom(double x1, double y1, double x2, double y2)
{
    auto* segment = new gsegment(new gpoint(s_point(x1, y1)), new gpoint(s_point(x2, y2)));
    segment->update_line();
    return std::make_shared<ktLineSegment>(KRGObject(segment));
}

// a x + b y + c = 0.
std::shared_ptr<ktLineInfinite> LineOf(double a, double b, double c)
{
    return std::make_shared<ktLineInfinite>(KRGObject(new gline(s_line(a, b, c))));
}

struct StraightPictures : RendererTest
{
    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(0, 0));
        dc.clipRect = wxRect(0, 0, 400, 300);
        dc.recorder.Begin(kWholeItemTarget);
    }
    std::set<int> FiledIds() const
    {
        std::set<int> ids = dc.recorder.GetTargetIds();
        ids.erase(kWholeItemTarget);
        return ids;
    }
    s_point Screen(double x, double y) const { return zoom.WorldToScreen(s_point(x, y)); }
    std::vector<wxString> PenAndBrushCalls() const
    {
        std::vector<wxString> calls = logDC.CallsStartingWith("SetPen");
        for (const wxString& call : logDC.CallsStartingWith("SetBrush"))
            calls.push_back(call);
        return calls;
    }

    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;
};

// --- infinite lines ---

TEST_F(StraightPictures, AnInfiniteLineCrossesTheWholeWindowOrRecordsNothing)
{
    struct Case
    {
        const char* name;
        double a, b, c;
        bool drawn;
    };
    for (const Case& c : std::vector<Case>{
             {"the x axis", 0, 1, 0, true},
             {"the y axis", 1, 0, 0, true},
             {"a diagonal", 1, -1, 0.5, true},
             {"far above", 0, 1, -100, false},
             {"far left", 1, 0, 100, false},
             {"no normal", 0, 0, 1, false},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        ktLineInfiniteImage image;
        image.Draw(&dc, &zoom, LineOf(c.a, c.b, c.c));
        dc.recorder.End();
        const std::vector<Line> lines = LinesOf(logDC);
        if (!c.drawn)
        {
            EXPECT_TRUE(lines.empty()) << Dump(logDC);
            EXPECT_TRUE(FiledIds().empty());
            // Pen and brush left alone.
            EXPECT_TRUE(PenAndBrushCalls().empty()) << Dump(logDC);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << Dump(logDC);
        EXPECT_EQ(FiledIds(), std::set<int>{ktLineTarget::Line});
        // Both ends on the window's border: the line crosses the whole picture.
        for (const wxPoint& end : {wxPoint(lines[0].x1, lines[0].y1), wxPoint(lines[0].x2, lines[0].y2)})
        {
            const bool onBorder = end.x <= 1 || end.x >= 398 || end.y <= 1 || end.y >= 298;
            EXPECT_TRUE(onBorder) << end.x << ", " << end.y;
        }
    }
}

TEST_F(StraightPictures, TheLinesPenIsZoomedAndThePenAndBrushComeBack)
{
    const auto line = LineOf(0, 1, 0);
    line->GetDisplayProperties().SetLineColour(wxColour(0, 0, 200));
    line->GetDisplayProperties().SetLineWidth(2);
    ktZoom zoomed(zoom);
    zoomed.ZoomBy(2.0);
    logDC.SetPen(wxPen(wxColour(1, 2, 3), 5));
    logDC.SetBrush(wxBrush(wxColour(4, 5, 6)));
    logDC.ClearCalls();
    ktLineInfiniteImage image;
    image.Draw(&dc, &zoomed, line);
    EXPECT_EQ(logDC.CallsStartingWith("SetPen"),
              (std::vector<wxString>{"SetPen(#0000C8, 4, 100)", "SetPen(null)", "SetPen(#010203, 5, 100)"}));
    EXPECT_EQ(logDC.CallsStartingWith("SetBrush"), (std::vector<wxString>{"SetBrush(#040506, 100)"}));
}

TEST_F(StraightPictures, TheLineIsCutToTheClipRectangleWhileTheContextClipsElseToTheWindow)
{
    dc.clipRect = wxRect(100, 50, 20, 10);
    const s_region clipped = ktLineInfiniteImage::GetVisibleWorldRegion(dc, zoom);
    const s_region expectedClip = zoom.PixelRectToWorldRegion(wxRect(100, 50, 20, 10));
    EXPECT_DOUBLE_EQ(clipped.left.value, expectedClip.left.value);
    EXPECT_DOUBLE_EQ(clipped.top.value, expectedClip.top.value);
    EXPECT_DOUBLE_EQ(clipped.right.value, expectedClip.right.value);
    dc.clipToVisible = false;
    const s_region window = ktLineInfiniteImage::GetVisibleWorldRegion(dc, zoom);
    const s_region expectedWindow = zoom.PixelRectToWorldRegion(zoom.GetClientRect());
    EXPECT_DOUBLE_EQ(window.left.value, expectedWindow.left.value);
    EXPECT_DOUBLE_EQ(window.bottom.value, expectedWindow.bottom.value);
    EXPECT_DOUBLE_EQ(window.right.value, expectedWindow.right.value);
}

TEST_F(StraightPictures, NoLineIsDrawnForAGoneOrForeignItemOrWithoutContextOrZoom)
{
    ktLineInfiniteImage line;
    ktLineSegmentImage segment;
    ktLineAxisImage axis(nullptr);
    const auto infinite = LineOf(0, 1, 0);
    line.Draw(nullptr, &zoom, infinite);
    line.Draw(&dc, nullptr, infinite);
    line.Draw(&dc, &zoom, std::weak_ptr<ktItem>());
    line.Draw(&dc, &zoom, SegmentFrom(0, 0, 1, 1));
    axis.Draw(&dc, &zoom, infinite);
    segment.Draw(&dc, &zoom, infinite);
    // A segment without an engine object has no defining points.
    segment.Draw(&dc, &zoom, std::make_shared<ktLineSegment>(KRGObject()));
    EXPECT_TRUE(logDC.Calls().empty()) << Dump(logDC);
}

// --- axes ---

class RecordingTickPainter : public ktAxisTickPainter
{
public:
    struct Call
    {
        int axisIndex;
        bool pageRegion;
        int directions;
        int fontSize;
        wxColour lineColour;
    };
    void DrawAxisTicks(wxDC* dc, const ktDisplayProperties& properties, int axisIndex, bool pageRegion,
                       int directions) override
    {
        calls.push_back({axisIndex, pageRegion, directions, dc->GetFont().GetPointSize(),
                         properties.GetLineColour(DisplayKind::Axes)});
    }
    std::vector<Call> calls;
};

TEST_F(StraightPictures, OnlyAxesRunningStraightAlongTheScreenGetTicks)
{
    struct Case
    {
        const char* name;
        double a, b;
        bool ticks;
        int axisIndex;
        int directions;
    };
    for (const Case& c : std::vector<Case>{
             {"horizontal", 0, 1, true, 0, ktAxisDirection::Horizontal},
             {"vertical", -1, 0, true, 1, ktAxisDirection::Vertical},
             {"tilted", 1, 1, false, 0, 0},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        RecordingTickPainter painter;
        ktLineAxisImage image(&painter);
        const auto axis = std::make_shared<ktLineAxis>(KRGObject(new gline(s_line(c.a, c.b, 0))), c.axisIndex);
        axis->GetDisplayProperties().SetLineColour(wxColour(9, 8, 7));
        image.Draw(&dc, &zoom, axis);
        dc.recorder.End();
        EXPECT_EQ(LinesOf(logDC).size(), 1u);
        EXPECT_EQ(FiledIds(), std::set<int>{ktLineTarget::Axis});
        if (!c.ticks)
        {
            EXPECT_TRUE(painter.calls.empty());
            continue;
        }
        ASSERT_EQ(painter.calls.size(), 1u);
        EXPECT_EQ(painter.calls[0].axisIndex, c.axisIndex);
        EXPECT_EQ(painter.calls[0].directions, c.directions);
        EXPECT_FALSE(painter.calls[0].pageRegion);
        EXPECT_EQ(painter.calls[0].lineColour, wxColour(9, 8, 7));
    }
}

TEST_F(StraightPictures, TheAxisSetsItsZoomedFontAndPassesThePrintingFlagOn)
{
    RecordingTickPainter painter;
    painter.printingPage = true;
    ktLineAxisImage image(&painter);
    const auto axis = std::make_shared<ktLineAxis>(KRGObject(new gline(s_line(0, 1, 0))), 0);
    wxFont font = *wxNORMAL_FONT;
    font.SetPointSize(10);
    axis->GetDisplayProperties().SetTextFont(font);
    ktZoom zoomed(zoom);
    zoomed.ZoomBy(2.7);
    zoomed.CentreOn(s_point(0, 0));
    image.Draw(&dc, &zoomed, axis);
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_TRUE(painter.calls[0].pageRegion);
    EXPECT_EQ(painter.calls[0].fontSize, 27);
}

TEST_F(StraightPictures, AnAxisOutsideTheWindowDrawsNothingAndAsksNoTicks)
{
    RecordingTickPainter painter;
    ktLineAxisImage image(&painter);
    image.Draw(&dc, &zoom, std::make_shared<ktLineAxis>(KRGObject(new gline(s_line(0, 1, -100))), 0));
    EXPECT_TRUE(painter.calls.empty());
    EXPECT_TRUE(LinesOf(logDC).empty());
    EXPECT_TRUE(PenAndBrushCalls().empty());
    // Without a painter the axis line alone.
    ktLineAxisImage alone(nullptr);
    alone.Draw(&dc, &zoom, std::make_shared<ktLineAxis>(KRGObject(new gline(s_line(0, 1, 0))), 0));
    EXPECT_EQ(LinesOf(logDC).size(), 1u);
}

// --- segments ---

TEST_F(StraightPictures, ArrowheadsFollowThePlacementWithTheCharacterWidthsSize)
{
    logDC.SetCharWidth(8);
    // From (-2, 0) to (2, 0): the first point on the left.
    const s_point first = Screen(-2, 0), second = Screen(2, 0);
    const s_point middle = Midpoint(first, second);
    struct ExpectedHead
    {
        s_point tip;
        double directionX;
    };
    struct Case
    {
        const char* name;
        int placement;
        std::vector<ExpectedHead> heads;
    };
    for (const Case& c : std::vector<Case>{
             {"none", ktArrowPlacement::None, {}},
             {"at the first point, outward", ktArrowPlacement::First, {{first, -1}}},
             {"at the second point, outward", ktArrowPlacement::Second, {{second, 1}}},
             {"in the middle, towards the second point", ktArrowPlacement::Middle,
              {{s_point(middle.x.value + 5.2, middle.y.value), 1}}},
             {"at both ends, outward", ktArrowPlacement::Both, {{first, -1}, {second, 1}}},
             {"an unknown placement", 5, {}},
             {"a negative placement", -1, {}},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        const auto segment = SegmentFrom(-2, 0, 2, 0);
        segment->GetDisplayProperties().SetArrowPlacement(c.placement);
        ktLineSegmentImage image;
        image.Draw(&dc, &zoom, segment);
        dc.recorder.End();
        SCOPED_TRACE(Dump(logDC));
        EXPECT_EQ(FiledIds(), std::set<int>{ktLineTarget::Line});
        const std::vector<Head> heads = HeadsOf(logDC);
        ASSERT_EQ(heads.size(), c.heads.size());
        for (std::size_t i = 0; i < heads.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(heads[i].tip.x.value, c.heads[i].tip.x.value, 1.0);
            EXPECT_NEAR(heads[i].tip.y.value, c.heads[i].tip.y.value, 1.0);
            // 1.3 x 8 = 10.4 long, truncated; 0.52 x 8 = 4.16 wide on each side, truncated.
            EXPECT_NEAR(heads[i].Length(), 10.0, 1.0);
            EXPECT_NEAR(heads[i].HalfWidth(), 4.0, 0.5);
            EXPECT_NEAR(heads[i].Direction().x.value, c.heads[i].directionX, 1e-6);
        }
        // The segment itself from end to end.
        bool whole = false;
        for (const Line& line : LinesOf(logDC))
            whole = whole || (std::abs(line.x1 - std::lround(first.x.value)) <= 1 &&
                              std::abs(line.x2 - std::lround(second.x.value)) <= 1);
        EXPECT_TRUE(whole);
    }
}

TEST_F(StraightPictures, TheHeadsAreFilledInTheLineColourAndThePenAndBrushComeBack)
{
    const auto segment = SegmentFrom(-2, 0, 2, 0);
    segment->GetDisplayProperties().SetArrowPlacement(ktArrowPlacement::Both);
    segment->GetDisplayProperties().SetLineColour(wxColour(0, 120, 0));
    logDC.SetPen(wxPen(wxColour(1, 2, 3), 5));
    logDC.SetBrush(wxBrush(wxColour(4, 5, 6)));
    logDC.ClearCalls();
    ktLineSegmentImage image;
    image.Draw(&dc, &zoom, segment);
    const std::vector<wxString> brushes = logDC.CallsStartingWith("SetBrush");
    ASSERT_FALSE(brushes.empty());
    EXPECT_EQ(brushes.front(), "SetBrush(#007800, 100)");
    EXPECT_EQ(brushes.back(), "SetBrush(#040506, 100)");
    EXPECT_EQ(logDC.CallsStartingWith("SetPen").back(), "SetPen(#010203, 5, 100)");
}

TEST_F(StraightPictures, APickNearTheSegmentsScreenMiddleAnswersTheMidpointCategory)
{
    const auto segment = SegmentFrom(-2, 1, 2, -1);
    const wxPoint a = zoom.WorldToScreenPixel(s_point(-2, 1));
    const wxPoint b = zoom.WorldToScreenPixel(s_point(2, -1));
    const wxPoint m((a.x + b.x) / 2, (a.y + b.y) / 2);
    ktLineSegmentImage image;
    struct Case
    {
        const char* name;
        int dx, dy;
        int width;
        int category;
    };
    for (const Case& c : std::vector<Case>{
             {"on the middle", 0, 0, 5, ktItemCategory::SegmentMidpoint},
             {"4 px away with a 5-px pick", 4, 0, 5, ktItemCategory::SegmentMidpoint},
             {"5 px away along a 3-4-5 diagonal", 3, 4, 5, ktItemCategory::SegmentMidpoint},
             {"6 px away with a 5-px pick", 6, 0, 5, ktItemCategory::LineOrCurve},
             {"6 px away with a 7-px pick", 0, 6, 7, ktItemCategory::SegmentMidpoint},
         })
    {
        SCOPED_TRACE(c.name);
        // A square pick whose centre pixel is m + (dx, dy).
        const wxRect pick(m.x + c.dx - c.width / 2, m.y + c.dy - c.width / 2, c.width, c.width);
        EXPECT_EQ(image.GetPickPriority(*segment, &zoom, pick), c.category);
    }
    // Without positions or a transform, the segment's own category.
    const ktLineSegment unplaced{KRGObject()};
    EXPECT_EQ(image.GetPickPriority(unplaced, &zoom, wxRect(m.x, m.y, 5, 5)), ktItemCategory::LineOrCurve);
    EXPECT_EQ(image.GetPickPriority(*segment, nullptr, wxRect(m.x - 2, m.y - 2, 5, 5)), ktItemCategory::LineOrCurve);
}

TEST_F(StraightPictures, HugeOrIndeterminateEndsDrawNoNonFinitePixel)
{
    for (const double x : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()})
    {
        SCOPED_TRACE(x);
        logDC.ClearCalls();
        const auto segment = SegmentFrom(0, 0, x, 1);
        segment->GetDisplayProperties().SetArrowPlacement(ktArrowPlacement::Both);
        ktLineSegmentImage image;
        image.Draw(&dc, &zoom, segment);
        for (const wxString& call : logDC.Calls())
        {
            EXPECT_EQ(call.Find("nan"), wxNOT_FOUND) << call;
            EXPECT_EQ(call.Find("inf"), wxNOT_FOUND) << call;
        }
        for (const Line& line : LinesOf(logDC))
            for (const int v : {line.x1, line.y1, line.x2, line.y2})
                EXPECT_LT(std::abs(v), 1000000) << Dump(logDC);
    }
}

// --- at a trial value of a variable ---

struct StraightTraces : StraightPictures
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    const SymScalar t = Var(L"t", 1.0);
};

TEST_F(StraightTraces, AnInfiniteLineIsDrawnWhereTheEngineEvaluatesIt)
{
    // y = t: the line 0 x + 1 y - t = 0.
    const auto line =
        std::make_shared<ktLineInfinite>(KRGObject(new SymGLine(&algorithms, SymLine(Real(0), Real(1), -t))));
    // y = 1 / t has no line at t = 0.
    const auto steep =
        std::make_shared<ktLineInfinite>(KRGObject(new SymGLine(&algorithms, SymLine(Real(0), Real(1), Real(-1) / t))));
    struct Case
    {
        const char* name;
        std::shared_ptr<ktLineInfinite> item;
        double value;
        bool drawn;
    };
    for (const Case& c : std::vector<Case>{
             {"y = t at 1.5", line, 1.5, true},
             {"y = t at 100, outside the window", line, 100.0, false},
             {"y = 1/t at 0", steep, 0.0, false},
             {"a plain line", LineOf(0, 1, 0), 1.0, false},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        ktLineInfiniteImage image;
        EXPECT_EQ(image.DrawDragged(&dc, &zoom, c.item, nullptr, t, KRReal(c.value)), c.drawn);
        const std::vector<Line> lines = LinesOf(logDC);
        EXPECT_EQ(lines.size(), c.drawn ? 1u : 0u);
        if (c.drawn)
        {
            const int row = static_cast<int>(std::lround(Screen(0, c.value).y.value));
            EXPECT_EQ(lines[0].y1, row);
            EXPECT_EQ(lines[0].y2, row);
        }
    }
}

TEST_F(StraightTraces, ASegmentIsDrawnBetweenItsEvaluatedEnds)
{
    logDC.SetCharWidth(8);
    const KRGObject p(new SymGPoint(&algorithms, SymPoint(t, Real(0))));
    const KRGObject q(new SymGPoint(&algorithms, SymPoint(Real(1) / t, Real(1))));
    auto* engineSegment = new SymGSegment(&algorithms, p.Get(), q.Get());
    const auto segment = std::make_shared<ktLineSegment>(KRGObject(engineSegment));
    segment->GetDisplayProperties().SetArrowPlacement(ktArrowPlacement::Second);
    ktLineSegmentImage image;

    dc.recorder.SetCurrentTarget(7);
    EXPECT_TRUE(image.DrawDragged(&dc, &zoom, segment, nullptr, t, KRReal(2.0)));
    const std::vector<Line> lines = LinesOf(logDC);
    ASSERT_FALSE(lines.empty());
    const wxPoint from = zoom.WorldToScreenPixel(s_point(2, 0));
    const wxPoint to = zoom.WorldToScreenPixel(s_point(0.5, 1));
    EXPECT_NEAR(lines[0].x1, from.x, 1);
    EXPECT_NEAR(lines[0].y1, from.y, 1);
    EXPECT_NEAR(lines[0].x2, to.x, 1);
    EXPECT_NEAR(lines[0].y2, to.y, 1);
    ASSERT_EQ(HeadsOf(logDC).size(), 1u);
    // The trace keeps the caller's target.
    dc.recorder.End();
    EXPECT_EQ(FiledIds(), std::set<int>{7});

    logDC.ClearCalls();
    EXPECT_FALSE(image.DrawDragged(&dc, &zoom, segment, nullptr, t, KRReal(0.0)));
    EXPECT_FALSE(image.DrawDragged(&dc, &zoom, SegmentFrom(0, 0, 1, 1), nullptr, t, KRReal(1.0)));
    EXPECT_FALSE(image.DrawDragged(&dc, &zoom, LineOf(0, 1, 0), nullptr, t, KRReal(1.0)));
    EXPECT_TRUE(logDC.Calls().empty()) << Dump(logDC);
}

} // namespace file_ktLineImagesTest
