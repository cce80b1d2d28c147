// The angle images: the formula-label functions, the marker's radius and geometry, its
// congruence marks and outside style read off a logging context, the parts it files under
// each target id, the targets, highlights and edit requests, the checks of a typed
// constraint value, and a rendered measure in a memory context.

#include "RenderingFixture.h"
#include "TypedInputFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAngleAttachment.h"
#include "document/items/ktItems.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/DisplayDoubles.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/facade/Corvane.h"
#include "engine/parser/AlgebraParser.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktAngleImage.h"
#include "ui/rendering/ktFormulaLabel.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace file_ktAngleImageTest {
using rendering_testing::DocumentView;
using rendering_testing::Typed;

using rendering_testing::RendererTest;

constexpr double kPi = std::numbers::pi;

// --- the formula-label functions ---

TEST(AngleFormulaRounding, HalvesGoAwayFromZero)
{
    struct Case
    {
        double x;
        int rounded;
    };
    for (const Case& c : std::vector<Case>{{-2.5, -3}, {2.5, 3}, {-2.4, -2}, {0.49, 0}, {-0.5, -1}, {7.0, 7}})
    {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(RoundToInt(KRReal(c.x)), c.rounded);
    }
}

class FormulaLabels : public RendererTest
{
protected:
    wxBitmap bitmap{200, 100, 24};
    wxMemoryDC memory{bitmap};
    vnDC dc{&memory};
    vnMathStyle style;
};

TEST_F(FormulaLabels, TheFlagsSayWhetherThePointIsTheCentreOrTheTopLeftCorner)
{
    const KRMUIObject formula(std::wstring(L"x+1"));
    const wxSize size = GetFormulaLabelSize(&dc, formula, style);
    ASSERT_GT(size.x, 0);
    ASSERT_GT(size.y, 0);
    struct Case
    {
        const char* name;
        int flags;
        wxRect expected;
    };
    const wxPoint at(50, 40);
    for (const Case& c : std::vector<Case>{
             {"no flags: top-left corner", 0, wxRect(at, size)},
             {"flags 8 lack 2: top-left corner", 8, wxRect(at, size)},
             {"centred", 2, wxRect(at.x - size.x / 2, at.y - size.y / 2, size.x, size.y)},
             {"centred with the name", 3, wxRect(at.x - size.x / 2, at.y - size.y / 2, size.x, size.y)},
         })
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayOutItemFormula(&dc, formula, at, style, c.flags), c.expected);
        dc.recorder.Begin(7);
        EXPECT_EQ(DrawItemFormula(&dc, formula, at, style, c.flags), c.expected);
        dc.recorder.End();
        // Drawn and recorded as one box under the current target.
        EXPECT_EQ(dc.recorder.GetTargetBounds(7), c.expected);
    }
    // The real point is rounded half away from zero first.
    EXPECT_EQ(DrawFormulaLabel(&dc, formula, s_point(49.5, 39.5), style, 0), wxRect(at, size));
    // The caller's style is left alone.
    EXPECT_EQ(style.mode, 0);
    EXPECT_EQ(style.numberFormat, vnMathStyle().numberFormat);
}

TEST_F(FormulaLabels, NothingIsLaidOutWithoutAFormulaAContextOrAFinitePoint)
{
    const KRMUIObject formula(std::wstring(L"y"));
    EXPECT_TRUE(PlaceItemFormula(nullptr, formula, wxPoint(5, 5), style, 0, true).IsEmpty());
    EXPECT_TRUE(PlaceItemFormula(&dc, KRMUIObject(), wxPoint(5, 5), style, 0, true).IsEmpty());
    for (const double bad : std::vector<double>{std::nan(""), 1e300, -INFINITY})
    {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(DrawFormulaLabel(&dc, formula, s_point(bad, 3), style, 2).IsEmpty());
    }
}

// --- the marker, read off a logging context ---

struct Line
{
    double x1, y1, x2, y2;
};

struct Arc
{
    double x1, y1, x2, y2, xc, yc;
};

// The logged lines, arcs and the tips of the solid heads (the first vertex of each triangle).
struct Figure
{
    std::vector<Line> lines;
    std::vector<Arc> arcs;
    std::vector<s_point> headTips;
};

Figure ReadFigure(const LoggingDC& dc)
{
    Figure figure;
    for (const wxString& call : dc.Calls())
    {
        const std::string text = call.utf8_string();
        int a[6] = {};
        if (std::sscanf(text.c_str(), "DrawLine(%d, %d, %d, %d)", &a[0], &a[1], &a[2], &a[3]) == 4)
            figure.lines.push_back({double(a[0]), double(a[1]), double(a[2]), double(a[3])});
        if (std::sscanf(text.c_str(), "DrawArc(%d, %d, %d, %d, %d, %d)", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]) == 6)
            figure.arcs.push_back({double(a[0]), double(a[1]), double(a[2]), double(a[3]), double(a[4]), double(a[5])});
        if (std::sscanf(text.c_str(), "DrawPolygon([%d %d", &a[0], &a[1]) == 2)
            figure.headTips.emplace_back(a[0], a[1]);
    }
    return figure;
}

std::string Dump(const LoggingDC& dc)
{
    std::string text;
    for (const wxString& call : dc.Calls())
        text += call.utf8_string() + "\n";
    return text;
}

double Distance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x1 - x2, y1 - y2);
}

double Distance(const s_point& a, const s_point& b)
{
    return Distance(a.x.value, a.y.value, b.x.value, b.y.value);
}

// The direction angle on the screen seen with y up, in [0, 2 pi).
double UpAngle(const s_point& from, const s_point& to)
{
    double a = std::atan2(-(to.y.value - from.y.value), to.x.value - from.x.value);
    return a < 0 ? a + 2 * kPi : a;
}

std::shared_ptr<ktLineSegment> SegmentFrom(double x1, double y1, double x2, double y2)
{
    auto* segment = new gsegment(new gpoint(s_point(x1, y1)), new gpoint(s_point(x2, y2)));
    segment->update_line();
    return std::make_shared<ktLineSegment>(KRGObject(segment));
}

vnAngleQuadrant Forward()
{
    return vnAngleQuadrant();
}

// An image whose label is a fixed box, so the marker's tests do not depend on formulas.
class BoxLabelImage : public ktAngleAnnotationImage
{
public:
    wxRect DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style) override
    {
        const auto angle = std::dynamic_pointer_cast<ktAngle>(item.lock());
        sawDrawing = angle && angle->drawing;
        return ktAngleAnnotationImage::DrawLabel(dc, zoom, item, style);
    }
    bool sawDrawing = false;
};

class AngleMarkers : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        dc.recorder.Begin(kWholeItemTarget);
        LastAngleAnnotationStyle() = ktAngleAnnotationStyle();
    }
    void TearDown() override
    {
        LastAngleAnnotationStyle() = ktAngleAnnotationStyle();
        RendererTest::TearDown();
    }
    // The x axis from the origin and a line at the angle (degrees) through it, the angle
    // between their forward directions, no congruence marks.
    std::shared_ptr<ktAngleAnnotation> Opening(double degrees, const wchar_t* label = L"")
    {
        const double a = degrees * kPi / 180;
        lines = {SegmentFrom(0, 0, 1, 0), SegmentFrom(0, 0, std::cos(a), std::sin(a))};
        auto item = std::make_shared<ktAngleAnnotation>(Forward(), lines[0], lines[1],
                                                        *label ? KRMUIObject(std::wstring(label)) : KRMUIObject());
        item->GetDisplayProperties().SetTicCount(0);
        return item;
    }
    int TextHeight(ktAngle& item) { return GetItemTextHeight(&dc, &zoom, item); }
    // The least radius in pixels, as the world length maps back.
    double LeastRadius(ktAngle& item)
    {
        const int h = TextHeight(item);
        const KRReal r = zoom.PixelsToWorldLength(2) + zoom.PixelsToWorldLength(static_cast<int>(3.33 * h));
        return zoom.WorldVectorToScreen(s_vector(r, KRReal(0.0))).length().value;
    }
    ktAngleMarker Compute(ktAngle& item, int index = 0)
    {
        return image.ComputeMarker(&dc, item, &zoom, KRReal(0.0), index);
    }
    Figure DrawMarkerOf(ktAngle& item)
    {
        logDC.ClearCalls();
        const ktAngleMarker marker = Compute(item);
        image.DrawMarker(marker, &dc, item, &zoom, TextHeight(item));
        return ReadFigure(logDC);
    }
    std::set<int> FiledIds() const
    {
        std::set<int> ids = dc.recorder.GetTargetIds();
        ids.erase(kWholeItemTarget);
        return ids;
    }

    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;
    BoxLabelImage image;
    std::vector<std::shared_ptr<ktItem>> lines;
};

TEST_F(AngleMarkers, TheArcRadiusGrowsWithTheCongruenceMarks)
{
    const auto item = Opening(60);
    // Real fonts on a bitmap: find a point size whose text line is 10 pixels high, to check
    // the figures as given.
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC memory(bitmap);
    vnDC dc(&memory);
    int h = 0;
    for (int points = 4; points <= 20 && h != 10; ++points)
    {
        wxFont font = *wxNORMAL_FONT;
        font.SetPointSize(points);
        item->GetDisplayProperties().SetTextFont(font);
        h = GetItemTextHeight(&dc, &zoom, *item);
    }
    struct Case
    {
        const char* name;
        int tics;
        int style;
        int pixels; // at h = 10
    };
    for (const Case& c : std::vector<Case>{
             {"no tics", 0, 0, 33},
             {"two arcs", 2, 0, 53},
             {"ticks", 2, 1, 43},
             {"one arc", 1, 0, 43},
             {"an unknown style", 3, 2, 33},
         })
    {
        SCOPED_TRACE(c.name);
        item->GetDisplayProperties().SetTicCount(c.tics);
        item->GetDisplayProperties().SetAngleCongruenceStyle(c.style);
        int e = static_cast<int>(3.33 * h);
        if (c.tics > 0 && c.style == 0)
            e = static_cast<int>(h * c.tics + e);
        else if (c.tics > 0 && c.style == 1)
            e = h + e;
        EXPECT_EQ(image.GetArcRadius(&zoom, &dc, item), zoom.PixelsToWorldLength(e));
        if (h == 10)
        {
            EXPECT_EQ(e, c.pixels);
        }
    }
    EXPECT_EQ(h, 10) << "no point size gives a 10-pixel line; the figures were checked at h = " << h;
    EXPECT_EQ(image.GetArcRadius(nullptr, &dc, item).value, 0.0);
    EXPECT_EQ(image.GetArcRadius(&zoom, &dc, std::weak_ptr<ktItem>()).value, 0.0);
    EXPECT_EQ(image.GetMarginLength(&zoom), zoom.PixelsToWorldLength(2));
    EXPECT_EQ(image.GetMarginLength(nullptr).value, 0.0);
}

TEST_F(AngleMarkers, AMarkerHasLegsAnArcAndHeadsPointingAtTheLegs)
{
    const auto item = Opening(60);
    const int h = TextHeight(*item);
    const double r = LeastRadius(*item);
    const double leg = r + 4 * h;
    const ktAngleMarker m = Compute(*item);
    EXPECT_FALSE(m.outside);
    EXPECT_NEAR(Distance(m.vertex, m.leg1End), leg, 1.0);
    EXPECT_NEAR(Distance(m.vertex, m.leg2End), leg, 1.0);
    EXPECT_NEAR(UpAngle(m.vertex, m.leg1End), 0.0, 1e-9);
    EXPECT_NEAR(UpAngle(m.vertex, m.leg2End), kPi / 3, 1.0 / leg);
    EXPECT_NEAR(Distance(m.vertex, m.arc1Start), r, 1.0);
    EXPECT_NEAR(Distance(m.vertex, m.arc1End), r, 1.0);
    EXPECT_NEAR(UpAngle(m.vertex, m.arc1Start), 0.0, 1e-9);
    EXPECT_NEAR(UpAngle(m.vertex, m.arc1End), kPi / 3, 1.0 / r);
    // The tails lie on the arc, inside it by the sweep times the head length over the chord.
    const double chord = Distance(m.leg1End, m.leg2End);
    const double t = (kPi / 3) * static_cast<int>(1.5 * h) / chord;
    EXPECT_NEAR(UpAngle(m.vertex, m.tail1), t, 0.01);
    EXPECT_NEAR(UpAngle(m.vertex, m.tail2), kPi / 3 - t, 0.01);

    const Figure figure = DrawMarkerOf(*item);
    SCOPED_TRACE(Dump(logDC));
    ASSERT_EQ(figure.lines.size(), 2u);
    ASSERT_EQ(figure.arcs.size(), 1u);
    EXPECT_NEAR(Distance(figure.arcs[0].x1, figure.arcs[0].y1, m.arc1Start.x.value, m.arc1Start.y.value), 0, 1);
    EXPECT_NEAR(Distance(figure.arcs[0].x2, figure.arcs[0].y2, m.arc1End.x.value, m.arc1End.y.value), 0, 1);
    ASSERT_EQ(figure.headTips.size(), 2u);
    EXPECT_NEAR(Distance(figure.headTips[0], m.arc1Start), 0, 1);
    EXPECT_NEAR(Distance(figure.headTips[1], m.arc1End), 0, 1);

    // Without show-arrowheads: legs, arc and marks only.
    item->GetDisplayProperties().SetShowArrowheads(false);
    item->GetDisplayProperties().SetTicCount(2);
    const Figure bare = DrawMarkerOf(*item);
    EXPECT_EQ(bare.lines.size(), 2u);
    EXPECT_EQ(bare.arcs.size(), 2u);
    EXPECT_TRUE(bare.headTips.empty()) << Dump(logDC);
}

TEST_F(AngleMarkers, CongruenceArcsAlternateInsideAndOutside)
{
    const auto item = Opening(60);
    const int h = TextHeight(*item);
    const double r = LeastRadius(*item);
    struct Case
    {
        const char* name;
        int tics;
        std::vector<double> radii;
    };
    for (const Case& c : std::vector<Case>{
             {"one tic: the plain marker", 1, {r}},
             {"two: one arc inside", 2, {r, r - h}},
             {"three: one inside, one outside", 3, {r, r - h, r + h}},
             {"four", 4, {r, r - h, r + h, r - 2 * h}},
             {"none below one", -3, {r}},
         })
    {
        SCOPED_TRACE(c.name);
        item->GetDisplayProperties().SetTicCount(c.tics);
        item->GetDisplayProperties().SetAngleCongruenceStyle(0);
        const Figure figure = DrawMarkerOf(*item);
        const ktAngleMarker m = Compute(*item);
        ASSERT_EQ(figure.arcs.size(), c.radii.size()) << Dump(logDC);
        for (std::size_t i = 0; i < c.radii.size(); ++i)
        {
            const Arc& arc = figure.arcs[i];
            EXPECT_NEAR(Distance(arc.x1, arc.y1, arc.xc, arc.yc), c.radii[i], 1.5) << i;
            EXPECT_NEAR(Distance(arc.x2, arc.y2, arc.xc, arc.yc), c.radii[i], 1.5) << i;
            EXPECT_NEAR(UpAngle(m.vertex, s_point(arc.x1, arc.y1)), 0.0, 0.05);
            EXPECT_NEAR(UpAngle(m.vertex, s_point(arc.x2, arc.y2)), kPi / 3, 0.05);
        }
        // Each arc has both heads; the legs stay two.
        EXPECT_EQ(figure.headTips.size(), 2 * c.radii.size());
        EXPECT_EQ(figure.lines.size(), 2u);
    }
}

TEST_F(AngleMarkers, ADocumentsHugeTicCountDrawsAtMostTwentyMarks)
{
    const auto item = Opening(60);
    const int h = TextHeight(*item);
    item->GetDisplayProperties().SetTicCount(2000000000);
    for (const int style : {0, 1})
    {
        SCOPED_TRACE(style);
        item->GetDisplayProperties().SetAngleCongruenceStyle(style);
        const Figure figure = DrawMarkerOf(*item);
        EXPECT_EQ(style == 0 ? figure.arcs.size() : figure.lines.size(), 2u + (style == 0 ? 18u : 20u));
        // The radius the label keeps clear of grows as for twenty marks.
        const int e = static_cast<int>(3.33 * h);
        EXPECT_EQ(image.GetArcRadius(&zoom, &dc, item), zoom.PixelsToWorldLength(style == 0 ? 20 * h + e : h + e));
    }
}

TEST_F(AngleMarkers, TicksSitInTheArcsMiddleAtMostTwoTenthsOfARadianApart)
{
    struct Case
    {
        const char* name;
        double degrees;
        std::vector<double> fractions; // of the angle, from leg 1; empty: 0.2 rad apart, centred
    };
    for (const Case& c : std::vector<Case>{
             {"wide: 0.2 apart and centred", 60, {}},
             {"narrow: four equal steps", 30, {0.25, 0.5, 0.75}},
         })
    {
        SCOPED_TRACE(c.name);
        const auto item = Opening(c.degrees);
        item->GetDisplayProperties().SetTicCount(3);
        item->GetDisplayProperties().SetAngleCongruenceStyle(1);
        const int h = TextHeight(*item);
        const ktAngleMarker m = Compute(*item);
        const Figure figure = DrawMarkerOf(*item);
        ASSERT_EQ(figure.lines.size(), 5u) << Dump(logDC);
        EXPECT_EQ(figure.arcs.size(), 1u);
        const double a = c.degrees * kPi / 180;
        std::vector<double> expected;
        if (c.fractions.empty())
            expected = {a / 2 + 0.2, a / 2, a / 2 - 0.2};
        else
            for (auto f = c.fractions.rbegin(); f != c.fractions.rend(); ++f)
                expected.push_back(a * *f);
        const double r = Distance(m.vertex, m.arc1Start);
        for (int i = 0; i < 3; ++i)
        {
            const Line& tick = figure.lines[2 + i];
            const s_point middle((tick.x1 + tick.x2) / 2, (tick.y1 + tick.y2) / 2);
            // From leg 2 back toward leg 1, each tick 2h long across the arc.
            EXPECT_NEAR(UpAngle(m.vertex, middle), expected[i], 0.03) << i;
            EXPECT_NEAR(Distance(m.vertex, middle), r, 1.0);
            EXPECT_NEAR(Distance(tick.x1, tick.y1, tick.x2, tick.y2), 2 * h, 1.5);
        }
    }
}

TEST_F(AngleMarkers, TheOutsideStyleSwitchesOnlyWhenTheAngleCrossesItsThreshold)
{
    struct Case
    {
        const char* name;
        double degrees;
        bool before;
        int tics;
        bool inner;
        bool after;
    };
    for (const Case& c : std::vector<Case>{
             {"narrow: switches on", 5, false, 0, true, true},
             {"narrow: stays on", 5, true, 0, true, true},
             {"wide: stays off", 60, false, 0, true, false},
             {"wide: switches off", 60, true, 0, true, false},
             {"obtuse: never", 120, true, 0, true, false},
             {"a tic count: never", 5, true, 1, true, false},
             {"a cleared side flag: never", 5, true, 0, false, false},
         })
    {
        SCOPED_TRACE(c.name);
        const auto item = Opening(c.degrees);
        item->outsideStyle = c.before;
        item->GetDisplayProperties().SetTicCount(c.tics);
        item->GetAngleAttachment()->innerAngle = c.inner;
        const ktAngleMarker m = Compute(*item);
        EXPECT_EQ(m.outside, c.after);
        EXPECT_EQ(item->outsideStyle, c.after);
    }

    // On the threshold the state stays: the chord of the legs against four head lengths.
    const auto item = Opening(60);
    const int h = TextHeight(*item);
    const double leg = LeastRadius(*item) + 4 * h;
    const double needed = 4 * static_cast<int>(1.5 * h);
    // The angle whose chord equals the four head lengths, and one degree either side.
    const double threshold = 2 * std::asin(needed / (2 * leg)) * 180 / kPi;
    for (const bool before : {false, true})
    {
        SCOPED_TRACE(before);
        auto below = Opening(threshold - 1);
        below->outsideStyle = before;
        EXPECT_TRUE(Compute(*below).outside);
        auto above = Opening(threshold + 1);
        above->outsideStyle = before;
        EXPECT_FALSE(Compute(*above).outside);
    }
}

TEST_F(AngleMarkers, TheOutsideStyleDrawsShortArcsOutsideTheLegsWithHeadsPointingAtThem)
{
    const auto item = Opening(5);
    const ktAngleMarker m = Compute(*item);
    ASSERT_TRUE(m.outside);
    const double r = LeastRadius(*item);
    EXPECT_LT(UpAngle(m.vertex, m.arc1Start), 2 * kPi);
    EXPECT_GT(UpAngle(m.vertex, m.arc1Start), kPi);  // before leg 1, below the x axis
    EXPECT_NEAR(UpAngle(m.vertex, m.arc1End), 0.0, 1e-9);
    EXPECT_NEAR(UpAngle(m.vertex, m.arc2Start), 5 * kPi / 180, 1.0 / r);
    EXPECT_GT(UpAngle(m.vertex, m.arc2End), 5 * kPi / 180);
    EXPECT_NEAR(Distance(m.vertex, m.arc2End), r, 1.0);
    // Each short arc spans the angle whose tangent is five text lines over the radius.
    const double reach = std::atan(5.0 * TextHeight(*item) / r);
    EXPECT_NEAR(2 * kPi - UpAngle(m.vertex, m.arc1Start), reach, 2.0 / r);
    EXPECT_NEAR(UpAngle(m.vertex, m.arc2End) - 5 * kPi / 180, reach, 2.0 / r);
    EXPECT_LT(reach, kPi / 2);
    const Figure figure = DrawMarkerOf(*item);
    SCOPED_TRACE(Dump(logDC));
    EXPECT_EQ(figure.lines.size(), 2u);
    ASSERT_EQ(figure.arcs.size(), 2u);
    ASSERT_EQ(figure.headTips.size(), 2u);
    EXPECT_NEAR(Distance(figure.headTips[0], m.arc1End), 0, 1);
    EXPECT_NEAR(Distance(figure.headTips[1], m.arc2Start), 0, 1);
}

TEST_F(AngleMarkers, AClearedSideFlagShrinksTheArcsButNotTheLegs)
{
    const auto item = Opening(60);
    const ktAngleMarker inner = Compute(*item);
    item->GetAngleAttachment()->innerAngle = false;
    const ktAngleMarker reflex = Compute(*item);
    const double r = LeastRadius(*item);
    EXPECT_NEAR(Distance(inner.vertex, inner.arc1Start), r, 1.0);
    EXPECT_NEAR(Distance(reflex.vertex, reflex.arc1Start), 0.87 * r, 1.0);
    EXPECT_NEAR(Distance(reflex.vertex, reflex.arc1End), 0.87 * r, 1.0);
    EXPECT_NEAR(Distance(reflex.vertex, reflex.leg1End), Distance(inner.vertex, inner.leg2End), 1e-9);
    EXPECT_NEAR(Distance(reflex.vertex, reflex.leg2End), Distance(inner.vertex, inner.leg1End), 1e-9);
    // The reflex side: from the 60 degree leg round to the x axis, the heads turned inward.
    EXPECT_NEAR(UpAngle(reflex.vertex, reflex.arc1Start), kPi / 3, 1.0 / r);
    EXPECT_NEAR(UpAngle(reflex.vertex, reflex.arc1End), 0.0, 1e-9);
    EXPECT_GT(UpAngle(reflex.vertex, reflex.tail1), kPi / 3);
    EXPECT_LT(UpAngle(reflex.vertex, reflex.tail2), 2 * kPi);
    EXPECT_GT(UpAngle(reflex.vertex, reflex.tail2), kPi);
}

TEST_F(AngleMarkers, EachPartIsFiledUnderItsOwnTarget)
{
    struct Case
    {
        const char* name;
        bool hideSymbol;
        double secondMarker;
        std::set<int> ids;
        std::size_t arcs;
    };
    for (const Case& c : std::vector<Case>{
             {"one marker", false, 0.0, {1, 2}, 1},
             {"hide-symbol: the label only", true, 0.0, {2}, 0},
             {"a second marker", false, 0.5, {0, 1, 2}, 2},
             {"a second marker below the tolerance", false, 1e-9, {1, 2}, 1},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        const auto item = Opening(60, L"x");
        item->GetDisplayProperties().SetHideSymbol(c.hideSymbol);
        item->secondMarker = KRReal(c.secondMarker);
        image.sawDrawing = false;
        image.Draw(&dc, &zoom, item);
        dc.recorder.End();
        EXPECT_EQ(FiledIds(), c.ids);
        EXPECT_EQ(ReadFigure(logDC).arcs.size(), c.arcs) << Dump(logDC);
        // The drawing flag is up while the image draws, and down after.
        EXPECT_TRUE(image.sawDrawing);
        EXPECT_FALSE(item->drawing);
        // The label's size and the arc's radius are stored for the placement.
        EXPECT_GT(item->labelExtent.x.value, 0.0);
        EXPECT_GT(item->GetAngleAttachment()->arcRadius.value, 0.0);
    }

    // The second marker marks the vertically opposite angle.
    const auto item = Opening(60);
    const ktAngleMarker first = Compute(*item, 2);
    const ktAngleMarker second = Compute(*item, 1);
    EXPECT_NEAR(UpAngle(second.vertex, second.leg1End), kPi, 1e-9);
    EXPECT_NEAR(UpAngle(second.vertex, second.leg2End), kPi + kPi / 3, 1.0 / Distance(second.vertex, second.leg2End));
    EXPECT_NEAR(Distance(first.vertex, second.vertex), 0, 1e-9);
}

TEST_F(AngleMarkers, ParallelOrCoincidentLinesPutTheVertexBetweenTheReferenceFeet)
{
    struct Case
    {
        const char* name;
        Line second;
        s_point vertex;
    };
    for (const Case& c : std::vector<Case>{
             // A segment's reference foot is its midpoint.
             {"parallel", {0, 2, 1, 2}, s_point(0.5, 1)},
             {"parallel, the other way", {1, -4, 0, -4}, s_point(0.5, -2)},
             // Coincident lines meet: the vertex is where the lines' meeting puts it.
             {"coincident", {2, 0, 3, 0}, s_point(NAN, 0)},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        lines = {SegmentFrom(0, 0, 1, 0), SegmentFrom(c.second.x1, c.second.y1, c.second.x2, c.second.y2)};
        const auto item = std::make_shared<ktAngleAnnotation>(Forward(), lines[0], lines[1],
                                                              KRMUIObject(std::wstring(L"x")));
        const ktAngleMarker m = Compute(*item);
        image.Draw(&dc, &zoom, item);
        dc.recorder.End();
        for (const wxString& call : logDC.Calls())
        {
            EXPECT_EQ(call.Find("nan"), wxNOT_FOUND) << call;
            EXPECT_EQ(call.Find("inf"), wxNOT_FOUND) << call;
        }
        if (std::isnan(c.vertex.x.value))
        {
            EXPECT_TRUE(m.vertex.x.IsFinite() && m.vertex.y.IsFinite());
            continue;
        }
        const s_point expected = zoom.WorldToScreen(c.vertex);
        EXPECT_NEAR(Distance(m.vertex, expected), 0, 1.0);
        // The label goes to the same point.
        const wxRect label = dc.recorder.GetTargetBounds(ktAngleTargetId::Label);
        EXPECT_NEAR(label.x + label.width / 2.0, expected.x.value, 1.5);
        EXPECT_NEAR(label.y + label.height / 2.0, expected.y.value, 1.5);
    }
    // A line that is gone draws nothing at all.
    logDC.ClearCalls();
    auto gone = SegmentFrom(0, 0, 0, 1);
    const auto orphan = std::make_shared<ktAngleAnnotation>(Forward(), SegmentFrom(0, 0, 1, 0), gone, KRMUIObject());
    gone.reset();
    image.Draw(&dc, &zoom, orphan);
    EXPECT_TRUE(ReadFigure(logDC).arcs.empty());
}

// --- targets, highlights, requests and typed values, on a real document ---

struct AngleDocument : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();

    void SetUp() override
    {
        RendererTest::SetUp();
        LastAngleAnnotationStyle() = ktAngleAnnotationStyle();
    }
    void TearDown() override
    {
        document.reset();
        RendererTest::TearDown();
    }
    std::shared_ptr<ktPoint> AddPoint(double x, double y)
    {
        auto point = std::make_shared<ktPoint>(document->GetEngine()->AddPoint(SymScalar(x), SymScalar(y), false));
        document->GetItemSet()->Add(point);
        return point;
    }
    std::shared_ptr<ktLineSegment> AddSegment(double x1, double y1, double x2, double y2)
    {
        const auto a = AddPoint(x1, y1);
        const auto b = AddPoint(x2, y2);
        auto segment = std::make_shared<ktLineSegment>(
            document->GetEngine()->AddSegment(a->GetEngineObject(), b->GetEngineObject(), true));
        document->GetItemSet()->Add(segment);
        return segment;
    }
    ktMeasurementArguments Arguments(const wchar_t* name)
    {
        ktResultSettings settings;
        settings.name = KRName(std::wstring(name));
        return {document->GetResultManager(), document->GetBackgroundHandler(), settings};
    }
    std::shared_ptr<ktAngleMeasure> AddMeasure(const std::shared_ptr<ktItem>& a, const std::shared_ptr<ktItem>& b,
                                               const wchar_t* name = L"a")
    {
        auto measure = std::make_shared<ktAngleMeasure>(
            Arguments(name), Forward(), std::initializer_list<std::weak_ptr<ktItem>>{a, b}, ktValueMode::Real,
            std::optional<ktValue>(ktValue(SymExpression(SymScalar(kPi / 3)), 0)));
        document->GetItemSet()->Add(measure);
        return measure;
    }
    std::shared_ptr<ktAngleConstraint> AddConstraint(const std::shared_ptr<ktLine>& a,
                                                     const std::shared_ptr<ktLine>& b, int degrees)
    {
        int side1 = 0, side2 = 0;
        Forward().GetLineSides(a->GetLineValue(), b->GetLineValue(), &side1, &side2);
        const KRGObject edge = document->GetEngine()->AddAngle(a->GetEngineObject(), b->GetEngineObject(),
                                                               SymScalar(degrees), side1, side2, true);
        EXPECT_TRUE(edge);
        auto constraint = std::make_shared<ktAngleConstraint>(Forward(), edge, a, b);
        document->GetItemSet()->Add(constraint);
        return constraint;
    }
};

std::shared_ptr<ktEditRequest> RequestOf(const std::shared_ptr<ktItemTarget>& target)
{
    return target ? target->GetEditRequest(nullptr) : nullptr;
}

TEST_F(AngleDocument, MarkerAndLabelAreSeparateTargetsWithTheirOwnRequests)
{
    const auto first = AddSegment(0, 0, 3, 0);
    const auto second = AddSegment(0, 0, 1.5, 2.598);
    const auto annotation =
        std::make_shared<ktAngleAnnotation>(Forward(), first, second, KRMUIObject(std::wstring(L"alpha+1")));
    document->GetItemSet()->Add(annotation);
    const auto constraint = AddConstraint(first, second, 60);
    const auto measure = AddMeasure(first, second);
    ktAngleAnnotationImage annotationImage;
    ktAngleConstraintImage constraintImage;
    ktAngleMeasureImage measureImage;
    const wxRect rect(10, 20, 30, 40);
    const wxString constraintText = constraint->GetValueText();
    ASSERT_FALSE(constraintText.empty());

    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktItem> item;
        int targetId;
        int kind; // -1: no request
        wxString text;
        bool angleValue;
    };
    for (const Case& c : std::vector<Case>{
             {"annotation marker", &annotationImage, annotation, 1, -1, "", false},
             {"annotation second marker", &annotationImage, annotation, 0, -1, "", false},
             {"annotation label", &annotationImage, annotation, 2, ktEditKind::Annotation, "alpha+1", true},
             {"annotation whole", &annotationImage, annotation, -1, ktEditKind::Annotation, "alpha+1", true},
             {"constraint marker", &constraintImage, constraint, 1, -1, "", false},
             {"constraint label", &constraintImage, constraint, 2, ktEditKind::Symbolic, constraintText, true},
             {"constraint whole", &constraintImage, constraint, -1, ktEditKind::Symbolic, constraintText, true},
             {"measure marker", &measureImage, measure, 1, -1, "", false},
             {"measure label", &measureImage, measure, 2, ktEditKind::OutputName, "", false},
         })
    {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<ktItemTarget> target = c.image->GetTarget(c.item, rect, c.targetId);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->item.lock(), c.item);
        const std::shared_ptr<ktEditRequest> request = RequestOf(target);
        if (c.kind < 0)
        {
            EXPECT_FALSE(request);
            // The angle's own target, which keeps marker and label apart.
            EXPECT_TRUE(std::dynamic_pointer_cast<ktAngleItemTarget>(target));
            continue;
        }
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), c.kind);
        EXPECT_EQ(request->item.lock(), c.item);
        EXPECT_EQ(request->rect, rect);
        EXPECT_EQ(request->text, c.text);
        EXPECT_EQ(request->angleValue, c.angleValue);
    }
    // The measure's label holds its output name, whatever part the holder was asked for.
    EXPECT_TRUE(std::dynamic_pointer_cast<ktOutputNameTarget>(measureImage.GetTarget(measure, rect, 2)));
    // Foreign and gone items give no target.
    EXPECT_FALSE(annotationImage.GetTarget(measure, rect, 2));
    EXPECT_FALSE(constraintImage.GetTarget(annotation, rect, 2));
    EXPECT_FALSE(measureImage.GetTarget(constraint, rect, 2));
    EXPECT_FALSE(measureImage.GetTarget(first, rect, 1));
    std::weak_ptr<ktItem> gone = std::make_shared<ktAngleAnnotation>();
    EXPECT_FALSE(annotationImage.GetTarget(gone, rect, 2));
    EXPECT_EQ(annotationImage.GetDefaultTargetId(), 2);
    EXPECT_EQ(constraintImage.GetDefaultTargetId(), 2);
    EXPECT_EQ(measureImage.GetDefaultTargetId(), -1);
}

TEST_F(AngleDocument, SelectingATargetSetsItsOwnFlag)
{
    const auto first = AddSegment(0, 0, 3, 0);
    const auto second = AddSegment(0, 0, 0, 3);
    const auto constraint = AddConstraint(first, second, 90);
    const auto measure = AddMeasure(first, second);
    struct Case
    {
        const char* name;
        int targetId;
        bool marker, label;
    };
    for (const std::shared_ptr<ktAngle>& item : {std::static_pointer_cast<ktAngle>(measure),
                                                std::static_pointer_cast<ktAngle>(constraint)})
    {
        for (const Case& c : std::vector<Case>{
                 {"the marker", 1, true, false},
                 {"the label", 2, false, true},
                 {"the whole angle", -1, true, true},
                 {"the second marker", 0, true, true},
             })
        {
            SCOPED_TRACE(c.name);
            item->SetSelected(false);
            ktAngleItemTarget target(item, c.targetId);
            target.SetSelected(true);
            EXPECT_EQ(item->secondSelected, c.marker);
            EXPECT_EQ(item->IsMarked(), c.label);
            EXPECT_TRUE(target.IsSelected());
            // Each part answers its own flag only.
            EXPECT_EQ(ktAngleItemTarget(item, 1).IsSelected(), c.marker);
            EXPECT_EQ(ktAngleItemTarget(item, 2).IsSelected(), c.label);
            target.SetSelected(false);
            EXPECT_FALSE(item->IsSelected());
        }
    }
    // A gone or foreign item is never selected.
    std::weak_ptr<ktItem> gone = std::make_shared<ktAngleAnnotation>();
    ktAngleItemTarget lost(gone, 1);
    lost.SetSelected(true);
    EXPECT_FALSE(lost.IsSelected());
    ktAngleItemTarget foreign(first, -1);
    first->SetSelected(true);
    EXPECT_FALSE(foreign.IsSelected());
}

TEST_F(AngleDocument, TheHighlightFollowsThePartsOwnSelection)
{
    const auto first = AddSegment(0, 0, 3, 0);
    const auto second = AddSegment(0, 0, 0, 3);
    const auto measure = AddMeasure(first, second);
    ktAngleMeasureImage image;
    const ktDisplayProperties defaults;
    const auto highlightOf = [&](ktDisplayKind kind) {
        const wxColour line = defaults.GetLineColour(kind);
        return wxColour(line.Red(), line.Green(), line.Blue(),
                        static_cast<unsigned char>(TransparencyToAlpha(defaults.GetTransparency(kind))));
    };
    struct Case
    {
        const char* name;
        bool marker, label;
        ktDisplayKind code;
        int targetId;
        ktDisplayKind expected; // -1: no highlight
    };
    for (const Case& c : std::vector<Case>{
             {"marker selected, marker asked", true, false, -1, 1, DisplayKind::Selection},
             {"label selected, label asked", false, true, -1, 2, DisplayKind::Selection},
             {"label selected, marker asked: the code", false, true, DisplayKind::SecondarySelection, 1,
              DisplayKind::SecondarySelection},
             {"marker selected, label asked: no code", true, false, -1, 2, -1},
             {"both selected, the whole angle: the code", true, true, DisplayKind::SecondarySelection, -1,
              DisplayKind::SecondarySelection},
             {"both selected, the whole angle, no code", true, true, -1, -1, -1},
         })
    {
        SCOPED_TRACE(c.name);
        measure->secondSelected = c.marker;
        measure->SetMarked(c.label);
        measure->selectionIndex = c.code;
        int width = -5;
        wxColour colour;
        const bool lit = image.GetHighlight(measure, c.targetId, &width, &colour);
        EXPECT_EQ(lit, c.expected != -1);
        if (c.expected == -1)
        {
            EXPECT_EQ(width, -5);
            continue;
        }
        EXPECT_EQ(width, defaults.GetLineWidth(c.expected));
        EXPECT_EQ(colour, highlightOf(c.expected));
    }
    EXPECT_FALSE(image.GetHighlight(first, 1, nullptr, nullptr));
}

TEST_F(AngleDocument, ATypedConstraintValueIsCheckedBeforeItApplies)
{
    RecordingNotifier notifier;
    const auto first = AddSegment(0, 0, 3, 0);
    const auto second = AddSegment(0, 0, 0, 3);
    const auto constraint = AddConstraint(first, second, 90);
    AddMeasure(first, second, L"m");
    ktAngleConstraintImage image;
    auto view = std::make_unique<DocumentView>();
    view->SetDocument(document.get());
    struct Case
    {
        const char* name;
        const wchar_t* text;
        int answer;
        const char* box;
    };
    for (const Case& c : std::vector<Case>{
             {"an equation", L"a=1", 1, "Input cannot be an equation."},
             {"a measurement's name", L"m", 1, "Constraints cannot contain measurement or expression names."},
             {"a number", L"30", 0, nullptr},
             {"a negative angle", L"-30", 0, nullptr},
         })
    {
        SCOPED_TRACE(c.name);
        notifier.messages.clear();
        EXPECT_EQ(image.ValidateInput(view.get(), constraint, ktValue(Typed(c.text), 0), 1), c.answer);
        if (!c.box)
        {
            EXPECT_TRUE(notifier.messages.empty());
            continue;
        }
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages.back().message, wxString::FromUTF8(c.box));
    }
    // Nothing to check against: refused. The other images accept anything.
    EXPECT_EQ(image.ValidateInput(nullptr, constraint, ktValue(Typed(L"30"), 0), 1), 1);
    ktAngleMeasureImage measureImage;
    EXPECT_EQ(measureImage.ValidateInput(view.get(), constraint, ktValue(Typed(L"a=1"), 0), 1), 0);
    view.reset();
}

TEST_F(AngleDocument, AConstraintTheFigureKeepsIsDrawnOnItsInnerSide)
{
    const auto first = AddSegment(0, 0, 3, 0);
    const auto second = AddSegment(0, 0, 1, 2);
    const auto constraint = AddConstraint(first, second, 60);
    document->GetEngine()->ResolveConstraints();
    ASSERT_TRUE(constraint->IsConsistent());
    EXPECT_FALSE(constraint->QuadrantAgrees());
    constraint->GetAngleAttachment()->innerAngle = false;
    LoggingDC logDC;
    vnDC dc(&logDC);
    ktZoom zoom;
    zoom.SetResolution(96, 96);
    ktAngleConstraintImage image;
    image.Draw(&dc, &zoom, constraint);
    EXPECT_TRUE(constraint->GetAngleAttachment()->innerAngle);
}

// A 60 degree measure between two lines crossing at the origin, drawn into a 400 x 300 picture
// centred there, saved as PNG and read back.
TEST_F(AngleDocument, ARenderedSixtyDegreeMeasure)
{
    const double c = std::cos(kPi / 3), s = std::sin(kPi / 3);
    const auto first = AddSegment(-20, 0, 20, 0);
    const auto second = AddSegment(-20 * c, -20 * s, 20 * c, 20 * s);
    const auto measure = AddMeasure(first, second);

    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    vnDC dc(&memory);
    ktZoom zoom;
    zoom.SetResolution(96, 96);
    zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
    zoom.CentreOn(s_point(0, 0));
    const s_point origin = zoom.WorldToScreen(s_point(0, 0));
    ASSERT_NEAR(origin.x.value, 200, 1);
    ASSERT_NEAR(origin.y.value, 150, 1);
    const int h = GetItemTextHeight(&dc, &zoom, *measure);
    dc.recorder.Begin(kWholeItemTarget);
    ktAngleMeasureImage image;
    image.Draw(&dc, &zoom, measure);
    dc.recorder.End();
    const wxRect label = dc.recorder.GetTargetBounds(ktAngleTargetId::Label);
    const s_point anchor = zoom.WorldToScreen(measure->GetAttachmentPoint(0));
    memory.SelectObject(wxNullBitmap);

    const wxString png = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_angle");
    ASSERT_TRUE(bitmap.SaveFile(png, wxBITMAP_TYPE_PNG));
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(png, wxBITMAP_TYPE_PNG));
    if (const char* keep = std::getenv("PLIMSY_KEEP_PNG"))
        wxCopyFile(png, wxString::FromUTF8(keep));
    wxRemoveFile(png);
    ASSERT_EQ(picture.GetSize(), wxSize(400, 300));
    const auto darkness = [&](int x, int y) {
        return 765 - (picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y));
    };
    // Dark within a pixel of the point on either side (a 1-pixel anti-aliased grey stroke is
    // about 300 dark at its middle).
    const auto inked = [&](double x, double y) {
        const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
        for (int dy = -1; dy <= 2; ++dy)
            for (int dx = -1; dx <= 2; ++dx)
                if (darkness(px + dx, py + dy) > 250)
                    return true;
        return false;
    };
    const auto at = [&](double radius, double angle) {
        return s_point(200 + radius * std::cos(angle), 150 - radius * std::sin(angle));
    };
    const double r = 2 + static_cast<int>(3.33 * h);
    const double leg = r + 4 * h;
    // Two straight legs from the vertex along 0 and 60 degrees, and nothing beyond their ends.
    for (const double angle : {0.0, kPi / 3})
    {
        SCOPED_TRACE(angle);
        for (const double along : {r / 2, r + 2.0 * h, leg - 2})
        {
            const s_point p = at(along, angle);
            EXPECT_TRUE(inked(p.x.value, p.y.value)) << along;
        }
        const s_point past = at(leg + 4, angle);
        EXPECT_FALSE(inked(past.x.value, past.y.value));
    }
    // A dark arc between them at the radius, and blank inside and outside it.
    for (const double angle : {kPi / 8, kPi / 6, 5 * kPi / 24})
    {
        SCOPED_TRACE(angle);
        const s_point p = at(r, angle);
        EXPECT_TRUE(inked(p.x.value, p.y.value));
    }
    // Between the heads the arc is a thin stroke.
    const s_point inside = at(r - 5, kPi / 6);
    EXPECT_FALSE(inked(inside.x.value, inside.y.value));
    const s_point outside = at(r + 5, kPi / 6);
    EXPECT_FALSE(inked(outside.x.value, outside.y.value));
    // Two filled heads whose tips touch the legs: their bodies lie on the arc just inside each
    // leg, inked across the arc's width.
    const double headLength = static_cast<int>(1.5 * h);
    for (const double angle : {headLength / (2 * r), kPi / 3 - headLength / (2 * r)})
    {
        SCOPED_TRACE(angle);
        const s_point body = at(r, angle);
        const s_point inner = at(r - 1.5, angle);
        const s_point outer = at(r + 1.5, angle);
        EXPECT_GT(darkness(std::lround(body.x.value), std::lround(body.y.value)), 300);
        EXPECT_GT(darkness(std::lround(inner.x.value), std::lround(inner.y.value)), 300);
        EXPECT_GT(darkness(std::lround(outer.x.value), std::lround(outer.y.value)), 300);
    }
    // The label near attachment point 0: centred on it.
    ASSERT_FALSE(label.IsEmpty());
    EXPECT_NEAR(label.x + label.width / 2.0, anchor.x.value, 1.5);
    EXPECT_NEAR(label.y + label.height / 2.0, anchor.y.value, 1.5);
    bool labelInked = false;
    for (int y = label.GetTop(); y <= label.GetBottom() && !labelInked; ++y)
        for (int x = label.GetLeft(); x <= label.GetRight() && !labelInked; ++x)
            labelInked = darkness(x, y) > 300;
    EXPECT_TRUE(labelInked);
    // The label stands clear of the arc, beyond it on the bisector side.
    EXPECT_GT(Distance(anchor, origin), r);
}

// Two annotations in one 400 x 300 picture: a narrow one in the outside style, and a wide one
// with three congruence ticks.
TEST_F(AngleDocument, ARenderedNarrowAngleGoesRoundTheOutsideAndAWideOneShowsItsTicks)
{
    const auto axis = AddSegment(-20, 0, 20, 0);
    const double narrow = 8 * kPi / 180;
    const auto slim = AddSegment(-20 * std::cos(narrow), -20 * std::sin(narrow), 20 * std::cos(narrow),
                                 20 * std::sin(narrow));
    const auto steep = AddSegment(-20 * std::cos(2 * kPi / 3), -20 * std::sin(2 * kPi / 3), 20 * std::cos(2 * kPi / 3),
                                  20 * std::sin(2 * kPi / 3));
    const auto outside = std::make_shared<ktAngleAnnotation>(Forward(), axis, slim, KRMUIObject());
    outside->GetDisplayProperties().SetTicCount(0);
    const auto ticked = std::make_shared<ktAngleAnnotation>(Forward(), axis, steep, KRMUIObject());
    ticked->GetDisplayProperties().SetTicCount(3);
    ticked->GetDisplayProperties().SetAngleCongruenceStyle(1);

    ktZoom zoom;
    zoom.SetResolution(96, 96);
    zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
    zoom.CentreOn(s_point(0, 0));
    int h = 0;
    // Each in a picture of its own.
    const auto render = [&](const std::shared_ptr<ktAngleAnnotation>& item, const char* name) {
        wxBitmap bitmap(400, 300, 24);
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        vnDC dc(&memory);
        h = GetItemTextHeight(&dc, &zoom, *item);
        ktAngleAnnotationImage image;
        image.Draw(&dc, &zoom, item);
        memory.SelectObject(wxNullBitmap);
        wxImage picture = bitmap.ConvertToImage();
        if (const char* keep = std::getenv("PLIMSY_KEEP_PNG"))
            picture.SaveFile(wxString::FromUTF8(keep) + name, wxBITMAP_TYPE_PNG);
        return picture;
    };
    const wxImage outsidePicture = render(outside, "-outside.png");
    const wxImage tickedPicture = render(ticked, "-ticks.png");
    EXPECT_TRUE(outside->outsideStyle);
    EXPECT_FALSE(ticked->outsideStyle);
    const wxImage* picture = &outsidePicture;
    const auto inked = [&](const s_point& p) {
        const int px = static_cast<int>(std::floor(p.x.value)), py = static_cast<int>(std::floor(p.y.value));
        for (int dy = -1; dy <= 2; ++dy)
            for (int dx = -1; dx <= 2; ++dx)
                if (765 - picture->GetRed(px + dx, py + dy) - picture->GetGreen(px + dx, py + dy) -
                        picture->GetBlue(px + dx, py + dy) > 250)
                    return true;
        return false;
    };
    const auto at = [&](double radius, double angle) {
        return s_point(200 + radius * std::cos(angle), 150 - radius * std::sin(angle));
    };
    const double r = 2 + static_cast<int>(3.33 * h);
    // The narrow angle: short arcs beyond each leg, nothing on the arc between the legs.
    const double beyond = 2.5 * h / r;
    EXPECT_TRUE(inked(at(r, -beyond)));
    EXPECT_TRUE(inked(at(r, narrow + beyond)));
    EXPECT_FALSE(inked(at(r, narrow / 2)));
    picture = &tickedPicture;
    // The wide angle (120 degrees): three ticks 0.2 radians apart about the middle of its arc,
    // each crossing the arc from h inside to h outside, and no tick between them.
    for (const double angle : {kPi / 3 - 0.2, kPi / 3, kPi / 3 + 0.2})
    {
        SCOPED_TRACE(angle);
        EXPECT_TRUE(inked(at(r + h - 2, angle)));
        EXPECT_TRUE(inked(at(r - h + 2, angle)));
    }
    EXPECT_FALSE(inked(at(r + h - 2, kPi / 3 + 0.1)));
    EXPECT_FALSE(inked(at(r - h + 2, kPi / 3 - 0.1)));
}

} // namespace file_ktAngleImageTest
