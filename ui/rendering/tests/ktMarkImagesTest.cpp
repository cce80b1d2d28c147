// The relation marks: chevrons on parallel lines (an annotation's on its line, a group's on
// each member), the right-angle square of perpendiculars with its corner kept and chosen
// again and its extensions, the tangency's square and guides, and the reflection's diamond
// on its mirror. Drawn on a logging context; expected pixels are worked out here from the
// figures' coordinates and the view transform.

#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktLine.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPoint.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktParallelImage.h"
#include "ui/rendering/ktPerpendicularImage.h"
#include "ui/rendering/ktReflectionImage.h"
#include "ui/rendering/ktTangencyImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace file_ktMarkImagesTest {

using rendering_testing::RendererTest;

// Every character 5 pixels wide: chevron arms and square sides of 10 pixels.
constexpr int kCharWidth = 5;
constexpr int kMarkPixels = 2 * kCharWidth;

struct Stroke
{
    int x1, y1, x2, y2;
    bool operator==(const Stroke& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

void PrintTo(const Stroke& s, std::ostream* out)
{
    *out << "(" << s.x1 << ", " << s.y1 << ") - (" << s.x2 << ", " << s.y2 << ")";
}

std::vector<Stroke> StrokesOf(const LoggingDC& dc)
{
    std::vector<Stroke> strokes;
    for (const wxString& call : dc.Calls())
    {
        Stroke s{};
        if (std::sscanf(call.utf8_str().data(), "DrawLine(%d, %d, %d, %d)", &s.x1, &s.y1, &s.x2, &s.y2) == 4)
            strokes.push_back(s);
    }
    return strokes;
}

std::string Dump(const LoggingDC& dc)
{
    std::string text;
    for (const wxString& call : dc.Calls())
        text += call.utf8_string() + "\n";
    return text;
}

// Pixels as the drawing layer rounds them: halves away from zero.
wxPoint Round(const s_point& p)
{
    return wxPoint(static_cast<int>(std::round(p.x.value)), static_cast<int>(std::round(p.y.value)));
}

Stroke StrokeOf(const s_point& from, const s_point& to)
{
    const wxPoint a = Round(from);
    const wxPoint b = Round(to);
    return Stroke{a.x, a.y, b.x, b.y};
}

// The chevron's two arms from the device tip, pointing along the unit device direction: arms
// of kMarkPixels at +-30 degrees from the reversed direction.
std::vector<Stroke> ChevronAt(const s_point& tip, double dx, double dy)
{
    const double a = M_PI / 6;
    std::vector<Stroke> arms;
    for (const double turn : {a, -a})
    {
        const double x = -dx * std::cos(turn) + dy * std::sin(turn);
        const double y = -dx * std::sin(turn) - dy * std::cos(turn);
        arms.push_back(StrokeOf(tip, s_point(tip.x.value + kMarkPixels * x, tip.y.value + kMarkPixels * y)));
    }
    return arms;
}

// The same strokes in the same order, each end within a pixel: ends worked out in pixels
// here and ends mapped from world points may round apart.
bool NearlyEqual(const std::vector<Stroke>& a, const std::vector<Stroke>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x1 - b[i].x1) > 1 || std::abs(a[i].y1 - b[i].y1) > 1 || std::abs(a[i].x2 - b[i].x2) > 1 ||
            std::abs(a[i].y2 - b[i].y2) > 1)
            return false;
    return true;
}

// A context that keeps every pen set on it.
class PenKeepingDC : public vnDC
{
public:
    using vnDC::vnDC;
    void SetPen(const wxPen& pen) override
    {
        pens.push_back(pen);
        vnDC::SetPen(pen);
    }
    std::vector<wxPen> pens;
};

std::vector<wxDash> DashesOf(const wxPen& pen)
{
    wxDash* dashes = nullptr;
    const int count = pen.GetDashes(&dashes);
    return std::vector<wxDash>(dashes, dashes + std::max(count, 0));
}

struct MarkPictures : RendererTest
{
    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(0, 0));
        dc.clipRect = wxRect(0, 0, 400, 300);
        dc.recorder.Begin(kWholeItemTarget);
        logDC.SetCharWidth(kCharWidth);
    }
    std::set<int> FiledIds()
    {
        dc.recorder.End();
        std::set<int> ids = dc.recorder.GetTargetIds();
        ids.erase(kWholeItemTarget);
        return ids;
    }
    void Restart()
    {
        logDC.ClearCalls();
        dc.pens.clear();
        dc.recorder.End();
        dc.recorder.Begin(kWholeItemTarget);
    }
    // World points at whole pixels apart, so that expected strokes are exact.
    s_point AtPixel(double x, double y) const { return zoom.ScreenToWorld(wxPoint(static_cast<int>(x), static_cast<int>(y))); }
    KRReal Side() const { return zoom.PixelsToWorldLength(kMarkPixels); }
    Stroke WorldStroke(const s_point& a, const s_point& b) const
    {
        return StrokeOf(zoom.WorldToScreen(a), zoom.WorldToScreen(b));
    }

    KRGObject Point(const s_point& p)
    {
        KRGObject object(new gpoint(p));
        object->set_plan_flag(plan_flag::Known, true);
        objects.push_back(object);
        return object;
    }
    std::shared_ptr<ktLineSegment> Segment(const s_point& a, const s_point& b)
    {
        auto* segment = new gsegment(Point(a).Get(), Point(b).Get());
        segment->update_line();
        KRGObject object(segment);
        object->set_plan_flag(plan_flag::Known, true);
        objects.push_back(object);
        return std::make_shared<ktLineSegment>(object);
    }
    std::shared_ptr<ktLineInfinite> Line(const s_line& line)
    {
        KRGObject object(new gline(line));
        object->set_plan_flag(plan_flag::Known, true);
        objects.push_back(object);
        return std::make_shared<ktLineInfinite>(object);
    }
    KRGObject Circle(const s_point& centre, double radius)
    {
        auto* circle = new gcircle(Point(centre).Get(), Point(s_point(centre.x.value + radius, centre.y.value)).Get());
        circle->set_circle(s_circle(centre, KRReal(radius)));
        KRGObject object(circle);
        objects.push_back(object);
        return object;
    }

    LoggingDC logDC;
    PenKeepingDC dc{&logDC};
    ktZoom zoom;
    std::vector<KRGObject> objects;
};

// --- chevrons ---

TEST_F(MarkPictures, ChevronsArePointedArrowheadsOfTwoArmsSpacedTheirLengthApart)
{
    struct Case
    {
        const char* name;
        int count;
        std::vector<Stroke> strokes;
    };
    const std::vector<Case> cases{
        // The arms end at (91, 95) and (91, 105), not at x 92 as a truncating head would.
        {"one", 1, {{100, 100, 91, 95}, {100, 100, 91, 105}}},
        {"two", 2, {{100, 100, 91, 95}, {100, 100, 91, 105}, {110, 100, 101, 95}, {110, 100, 101, 105}}},
        {"none", 0, {}},
        {"a negative count", -3, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        ktParallelImage::DrawParallelTicks(dc, zoom, AtPixel(100, 100), s_vector(1, 0), c.count, kMarkPixels);
        EXPECT_EQ(StrokesOf(logDC), c.strokes) << Dump(logDC);
    }
}

TEST_F(MarkPictures, AHugeTicCountStopsOnceTheChevronsCrossTheVisibleRectangle)
{
    // Chevrons 10 pixels apart from x = 0 rightward; the visible rectangle (the clip rectangle
    // grown by 50 pixels on every side) ends at x = 449, so 45 or 46 of them show. The call
    // returns at once rather than walking two thousand million chevrons.
    ktParallelImage::DrawParallelTicks(dc, zoom, AtPixel(0, 150), s_vector(1, 0), 2000000000, kMarkPixels);
    const std::size_t strokes = StrokesOf(logDC).size();
    EXPECT_GE(strokes, 2u * 45u);
    EXPECT_LE(strokes, 2u * 47u);
}

// --- perpendicular marks ---

struct PerpendicularMarks : MarkPictures
{
    std::shared_ptr<ktPerpendicularConstraint> Between(const std::shared_ptr<ktItem>& first,
                                                        const std::shared_ptr<ktItem>& second, int quadrant)
    {
        // The item holds its lines weakly.
        lines.push_back(first);
        lines.push_back(second);
        auto item = std::make_shared<ktPerpendicularConstraint>(KRGObject(), first, second);
        item->markQuadrant = static_cast<std::uint16_t>(quadrant);
        return item;
    }
    // The square in the quadrant given by the unit world directions of its two sides.
    std::vector<Stroke> SquareAt(const s_point& corner, const s_vector& u1, const s_vector& u2) const
    {
        const KRReal s = Side();
        const s_point q0(corner + s * u1);
        const s_point q1(corner + s * (u1 + u2));
        const s_point q2(corner + s * u2);
        return {WorldStroke(q0, q1), WorldStroke(q1, q2)};
    }
    std::vector<std::shared_ptr<ktItem>> lines;
    ktPerpendicularImage image;
};

TEST_F(PerpendicularMarks, TheSquareStandsInTheStoredCornerInTheItemsPen)
{
    const s_point corner = AtPixel(100, 200);
    const auto x = Segment(corner, AtPixel(300, 200));
    const auto y = Segment(corner, AtPixel(100, 20));
    const auto item = Between(x, y, 0x0101);
    item->GetDisplayProperties().SetLineColour(wxColour(0, 0, 200));
    logDC.SetPen(wxPen(wxColour(1, 2, 3), 5));
    logDC.SetBrush(wxBrush(wxColour(4, 5, 6)));
    Restart();
    image.Draw(&dc, &zoom, item);
    // Both lines run forward from the corner: the square between +x and +y, no extension.
    EXPECT_EQ(StrokesOf(logDC), SquareAt(corner, s_vector(1, 0), s_vector(0, 1))) << Dump(logDC);
    EXPECT_EQ(logDC.CallsStartingWith("SetPen(#0000C8"), std::vector<wxString>{"SetPen(#0000C8, 1, 100)"});
    EXPECT_EQ(FiledIds(), std::set<int>{ktPerpendicularTarget::Mark});
    EXPECT_EQ(item->markQuadrant, 0x0101);
    EXPECT_EQ(logDC.GetPen().GetColour(), wxColour(1, 2, 3));
    EXPECT_EQ(logDC.GetBrush().GetColour(), wxColour(4, 5, 6));
}

TEST_F(PerpendicularMarks, TheCornerIsKeptWhileBothLinesReachIntoItThenTheRoomiestIsStored)
{
    const KRReal s = Side();
    const double quarter = 0.25 * s.value;
    struct Case
    {
        const char* name;
        // The second line runs from (0, from) to (0, to), in world units times the side.
        double from, to;
        int stored;
        int chosen;
        s_vector u2;
    };
    const std::vector<Case> cases{
        {"both reach far: kept", -5, 8, 0x0101, 0x0101, s_vector(0, 1)},
        {"the second reaches just beyond a quarter: kept", -5, 0.3, 0x0101, 0x0101, s_vector(0, 1)},
        {"the second reaches less than a quarter: the lower angle", -5, 0.2, 0x0101, 0x0001, s_vector(0, -1)},
        {"a stored angle the lines do not reach: the roomiest", 1, 8, 0x0000, 0x0101, s_vector(0, 1)},
        // Reaching 5 down and 3 up: (1, 0) and (1, 1) both score 10 - m; the first wins.
        {"equal room: the first of the order", -3, 3, 0x0000, 0x0001, s_vector(0, -1)},
        // A byte of any value is a set flag.
        {"any stored byte reads as a flag", -5, 8, 0xFF7F, 0xFF7F, s_vector(0, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        const auto x = Segment(s_point(0, 0), s_point(KRReal(10.0) * s, 0));
        const auto y = Segment(s_point(0, KRReal(c.from) * s), s_point(0, KRReal(c.to) * s));
        const auto item = Between(x, y, c.stored);
        image.Draw(&dc, &zoom, item);
        EXPECT_EQ(item->markQuadrant, c.chosen);
        std::vector<Stroke> square = SquareAt(s_point(0, 0), s_vector(1, 0), c.u2);
        std::vector<Stroke> drawn = StrokesOf(logDC);
        drawn.resize(std::min<std::size_t>(drawn.size(), 2));
        EXPECT_EQ(drawn, square) << Dump(logDC);
        (void)quarter;
    }
}

TEST_F(PerpendicularMarks, ALineWithoutEndsOnASideLeavesItUnlimitedRoom)
{
    const KRReal s = Side();
    // The x axis and the line x = 0, neither with ends: every angle has unlimited room, so
    // whatever is stored stays.
    for (const int stored : {0x0000, 0x0001, 0x0100, 0x0101})
    {
        SCOPED_TRACE(stored);
        Restart();
        const auto item = Between(Line(s_line(0, 1, 0)), Line(s_line(1, 0, 0)), stored);
        image.Draw(&dc, &zoom, item);
        EXPECT_EQ(item->markQuadrant, stored);
        EXPECT_EQ(StrokesOf(logDC).size(), 2u);
    }
    // The x axis and a segment above it that stops short: only the upper angles are open, and
    // both have unlimited room along the axis; the first of them in the order, (0, 1), wins.
    // The axis's direction for normal (0, 1) is (1, 0).
    const auto item = Between(Line(s_line(0, 1, 0)), Segment(s_point(0, KRReal(2.0) * s), s_point(0, KRReal(6.0) * s)),
                              0x0000);
    Restart();
    image.Draw(&dc, &zoom, item);
    EXPECT_EQ(item->markQuadrant, 0x0100);
    const std::vector<Stroke> drawn = StrokesOf(logDC);
    ASSERT_EQ(drawn.size(), 3u) << Dump(logDC);
    EXPECT_EQ(drawn[0], SquareAt(s_point(0, 0), s_vector(-1, 0), s_vector(0, 1))[0]);
    // The segment's extension down to the axis; the axis needs none.
    EXPECT_EQ(drawn[2], WorldStroke(s_point(0, 0), s_point(0, KRReal(2.0) * s)));
}

TEST_F(PerpendicularMarks, ParallelMissingOrForeignLinesGiveNoMarkAndStoreNothing)
{
    const KRReal s = Side();
    struct Case
    {
        const char* name;
        std::shared_ptr<ktItem> first, second;
    };
    const auto gone = [&] { return std::shared_ptr<ktItem>(); };
    const std::vector<Case> cases{
        {"parallel segments", Segment(s_point(0, 0), s_point(4, 0)), Segment(s_point(0, 1), s_point(4, 1))},
        {"one line twice", Line(s_line(0, 1, 0)), Line(s_line(0, 1, 0))},
        {"a missing line", Segment(s_point(0, 0), s_point(4, 0)), gone()},
        {"a point for a line", Segment(s_point(0, 0), s_point(4, 0)), std::make_shared<ktPoint>(Point(s_point(1, 1)))},
        {"a line item over a point", Segment(s_point(0, 0), s_point(4, 0)),
         std::make_shared<ktLineInfinite>(Point(s_point(1, 1)))},
    };
    (void)s;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        const auto item = Between(c.first, c.second, 0x0001);
        image.Draw(&dc, &zoom, item);
        EXPECT_TRUE(logDC.Calls().empty()) << Dump(logDC);
        EXPECT_EQ(item->markQuadrant, 0x0001);
    }
    // Nothing for a gone item, an item of another class, or without a context or transform.
    const auto x = Segment(s_point(0, 0), s_point(4, 0));
    const auto y = Segment(s_point(0, 0), s_point(0, 4));
    Restart();
    image.Draw(&dc, &zoom, std::weak_ptr<ktItem>());
    image.Draw(&dc, &zoom, x);
    image.Draw(nullptr, &zoom, Between(x, y, 0));
    image.Draw(&dc, nullptr, Between(x, y, 0));
    EXPECT_TRUE(logDC.Calls().empty()) << Dump(logDC);
}

TEST_F(PerpendicularMarks, SegmentsShortOfTheCornerGetExtensionsDashedUnlessStyledOtherwise)
{
    const KRReal s = Side();
    const s_point corner(0, 0);
    const s_point a(KRReal(3.0) * s, 0);
    const s_point c(0, KRReal(2.0) * s);
    struct Case
    {
        const char* name;
        int ownStyle;
        int penStyle;
        std::vector<wxDash> dashes;
    };
    const std::vector<Case> cases{
        {"as made: long dashes", -1, wxPENSTYLE_USER_DASH, {18, 7}},
        {"given solid: still long dashes", wxPENSTYLE_SOLID, wxPENSTYLE_USER_DASH, {18, 7}},
        {"given dots: dots", wxPENSTYLE_DOT, wxPENSTYLE_USER_DASH, {3, 3}},
    };
    for (const Case& cs : cases)
    {
        SCOPED_TRACE(cs.name);
        Restart();
        const auto item = Between(Segment(a, s_point(KRReal(9.0) * s, 0)), Segment(c, s_point(0, KRReal(9.0) * s)), 0x0101);
        if (cs.ownStyle >= 0)
            item->GetDisplayProperties().SetLineStyle(cs.ownStyle);
        image.Draw(&dc, &zoom, item);
        std::vector<Stroke> expected = SquareAt(corner, s_vector(1, 0), s_vector(0, 1));
        expected.push_back(WorldStroke(corner, a));
        expected.push_back(WorldStroke(corner, c));
        EXPECT_EQ(StrokesOf(logDC), expected) << Dump(logDC);
        // Pens: the square's, none, the extensions', none, the saved one.
        ASSERT_EQ(dc.pens.size(), 5u);
        EXPECT_EQ(dc.pens[2].GetStyle(), cs.penStyle);
        EXPECT_EQ(DashesOf(dc.pens[2]), cs.dashes);
    }
}

TEST_F(PerpendicularMarks, TheAnnotationsSquareFollowsItsSecondLineTheConstraintsStaysSquare)
{
    const KRReal s = Side();
    const auto x = Segment(s_point(0, 0), s_point(KRReal(8.0) * s, 0));
    const auto slanted = Segment(s_point(0, 0), s_point(KRReal(6.0) * s, KRReal(8.0) * s));
    const s_vector along(0.6, 0.8);
    ktPerpendicularAnnotationImage annotationImage;
    struct Case
    {
        const char* name;
        ktPerpendicularImage* image;
        std::shared_ptr<ktItem> item;
        s_vector u2;
    };
    const auto annotation = std::make_shared<ktPerpendicularAnnotation>(x, slanted);
    annotation->markQuadrant = 0x0101;
    const std::vector<Case> cases{
        {"annotation", &annotationImage, annotation, along},
        {"constraint", &image, Between(x, slanted, 0x0101), s_vector(0, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        c.image->Draw(&dc, &zoom, c.item);
        EXPECT_EQ(StrokesOf(logDC), SquareAt(s_point(0, 0), s_vector(1, 0), c.u2)) << Dump(logDC);
    }
    // An annotation whose second line is gone draws nothing.
    std::weak_ptr<ktItem> goneLine;
    std::shared_ptr<ktPerpendicularAnnotation> orphan;
    {
        const auto line = Segment(s_point(0, 0), s_point(0, 4));
        goneLine = line;
        orphan = std::make_shared<ktPerpendicularAnnotation>(x, line);
    }
    Restart();
    annotationImage.Draw(&dc, &zoom, orphan);
    EXPECT_TRUE(logDC.Calls().empty()) << Dump(logDC);
}

TEST(PerpendicularQuadrant, StoredValuesPackBothFlagsAndEveryValueReadsAsOne)
{
    struct Case
    {
        std::uint16_t packed;
        bool first, second;
    };
    for (const Case& c : std::vector<Case>{{0x0000, false, false},
                                           {0x0001, true, false},
                                           {0x0100, false, true},
                                           {0x0101, true, true},
                                           {0x00FE, true, false},
                                           {0x8000, false, true},
                                           {0xFFFF, true, true}})
    {
        SCOPED_TRACE(c.packed);
        const vnAngleQuadrant quadrant = ktPerpendicularImage::UnpackQuadrant(c.packed);
        EXPECT_EQ(quadrant.firstForward, c.first);
        EXPECT_EQ(quadrant.secondForward, c.second);
        const std::uint16_t again = ktPerpendicularImage::PackQuadrant(quadrant);
        EXPECT_EQ(ktPerpendicularImage::UnpackQuadrant(again).firstForward, c.first);
        EXPECT_EQ(again, static_cast<std::uint16_t>((c.first ? 1 : 0) | (c.second ? 0x100 : 0)));
    }
}

// --- tangency marks ---

struct TangencyMarks : MarkPictures
{
    std::shared_ptr<ktTangency> Touching(const KRGObject& first, const KRGObject& second)
    {
        KRGObject edge(new gtangency(first.Get(), second.Get()));
        objects.push_back(edge);
        return std::make_shared<ktTangency>(edge);
    }
    KRGObject SegmentObject(const s_point& a, const s_point& b)
    {
        const auto item = Segment(a, b);
        return item->GetEngineObject();
    }
    ktTangencyImage image;
};

TEST_F(TangencyMarks, TwoCirclesGetTheirCentresJoinedAndTheSquarePointingIntoTheLarger)
{
    struct Case
    {
        const char* name;
        s_point c1;
        double r1;
        s_point c2;
        double r2;
        s_point contact, towards, away;
    };
    const std::vector<Case> cases{
        {"larger first", s_point(0, 0), 2, s_point(3, 0), 1, s_point(2, 0), s_point(0, 0), s_point(3, 0)},
        {"larger second", s_point(3, 0), 1, s_point(0, 0), 2, s_point(2, 0), s_point(0, 0), s_point(3, 0)},
        {"equal radii: the second", s_point(0, 0), 2, s_point(4, 0), 2, s_point(2, 0), s_point(4, 0), s_point(0, 0)},
        {"inside, upright", s_point(0, 0), 3, s_point(0, 1), 2, s_point(0, 3), s_point(0, 0), s_point(0, 1)},
    };
    const KRReal s = Side();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        const auto item = Touching(Circle(c.c1, c.r1), Circle(c.c2, c.r2));
        image.Draw(&dc, &zoom, item);
        const std::vector<Stroke> drawn = StrokesOf(logDC);
        ASSERT_EQ(drawn.size(), 4u) << Dump(logDC);
        // The normal guide from centre to centre.
        EXPECT_EQ(drawn[2], WorldStroke(c.towards, c.away));
        // The tangent guide as long, centred on the contact point, across the normal.
        const s_vector normal = (c.towards - c.away).normalized();
        const s_vector across(-normal.y, normal.x);
        const KRReal half = (c.towards - c.away).length() * KRReal(0.5);
        const Stroke guide = drawn[3];
        const Stroke one = WorldStroke(s_point(c.contact - half * across), s_point(c.contact + half * across));
        const Stroke other = WorldStroke(s_point(c.contact + half * across), s_point(c.contact - half * across));
        EXPECT_TRUE(guide == one || guide == other) << Dump(logDC);
        // The square's first side runs from the contact point toward the larger circle's centre.
        const s_point q0(c.contact + s * normal);
        const wxPoint q0Pixel = Round(zoom.WorldToScreen(q0));
        EXPECT_EQ(wxPoint(drawn[0].x1, drawn[0].y1), q0Pixel) << Dump(logDC);
        // Its other side lies across, on the guide's side where the tangent side points.
        const wxPoint t = Round(zoom.WorldToScreen(c.contact));
        const wxPoint q2(drawn[1].x2, drawn[1].y2);
        EXPECT_NEAR(std::hypot(q2.x - t.x, q2.y - t.y), kMarkPixels, 1.5);
        EXPECT_EQ(FiledIds(), std::set<int>{ktPerpendicularTarget::Mark});
        // A tangency keeps no corner.
        EXPECT_EQ(item->markQuadrant, 0);
    }
}

TEST_F(TangencyMarks, ALineAndACircleGetARadiusLongGuidesAndTheSquareInsideTheCircle)
{
    const KRReal s = Side();
    for (const bool circleFirst : {true, false})
    {
        SCOPED_TRACE(circleFirst);
        Restart();
        const KRGObject circle = Circle(s_point(1, 1), 1);
        const KRGObject axis = SegmentObject(s_point(-10, 0), s_point(10, 0));
        const auto item = circleFirst ? Touching(circle, axis) : Touching(axis, circle);
        image.Draw(&dc, &zoom, item);
        const std::vector<Stroke> drawn = StrokesOf(logDC);
        ASSERT_EQ(drawn.size(), 4u) << Dump(logDC);
        EXPECT_EQ(wxPoint(drawn[0].x1, drawn[0].y1), Round(zoom.WorldToScreen(s_point(1, s))));
        EXPECT_EQ(drawn[2], WorldStroke(s_point(1, 1), s_point(1, 0)));
        const Stroke guide = drawn[3];
        EXPECT_TRUE(guide == WorldStroke(s_point(0.5, 0), s_point(1.5, 0)) ||
                    guide == WorldStroke(s_point(1.5, 0), s_point(0.5, 0)))
            << Dump(logDC);
    }
}

TEST_F(TangencyMarks, CoincidingGuideEndsTakeTheLastQuadrant)
{
    // A circle centred on the line: the contact point is the centre, both guides shrink to it.
    const auto item = Touching(Circle(s_point(1, 0), 1), SegmentObject(s_point(-10, 0), s_point(10, 0)));
    ktTangencyMarkGeometry geometry;
    ASSERT_TRUE(item->GetMarkGeometry(geometry));
    image.Draw(&dc, &zoom, item);
    const std::vector<Stroke> drawn = StrokesOf(logDC);
    ASSERT_EQ(drawn.size(), 4u) << Dump(logDC);
    const KRReal s = Side();
    const s_point t(1, 0);
    // Quadrant (1, 1): the normal's own direction, then the tangent's.
    const s_vector u1 = LineDirection(geometry.normal);
    const s_vector u2 = LineDirection(geometry.tangent);
    EXPECT_EQ(drawn[0], WorldStroke(s_point(t + s * u1), s_point(t + s * (u1 + u2))));
    EXPECT_EQ(drawn[1], WorldStroke(s_point(t + s * (u1 + u2)), s_point(t + s * u2)));
    const wxPoint p = Round(zoom.WorldToScreen(t));
    EXPECT_EQ(drawn[2], (Stroke{p.x, p.y, p.x, p.y}));
    EXPECT_EQ(drawn[3], (Stroke{p.x, p.y, p.x, p.y}));
}

TEST_F(TangencyMarks, TheGuidesAreLongDashedUnlessTheUserGaveAnotherStyle)
{
    struct Case
    {
        const char* name;
        int ownStyle;
        int penStyle;
        std::vector<wxDash> dashes;
    };
    for (const Case& c : std::vector<Case>{{"as made", -1, wxPENSTYLE_USER_DASH, {18, 7}},
                                           {"given solid", wxPENSTYLE_SOLID, wxPENSTYLE_SOLID, {}}})
    {
        SCOPED_TRACE(c.name);
        Restart();
        const auto item = Touching(Circle(s_point(0, 0), 2), Circle(s_point(3, 0), 1));
        if (c.ownStyle >= 0)
            item->GetDisplayProperties().SetLineStyle(c.ownStyle);
        image.Draw(&dc, &zoom, item);
        ASSERT_EQ(dc.pens.size(), 5u);
        EXPECT_EQ(dc.pens[2].GetStyle(), c.penStyle);
        EXPECT_EQ(DashesOf(dc.pens[2]), c.dashes);
    }
}

TEST_F(TangencyMarks, ATangencyWithoutCurvesOrContactDrawsNothing)
{
    const KRGObject circle = Circle(s_point(0, 0), 2);
    std::vector<std::shared_ptr<ktItem>> items{
        std::make_shared<ktTangency>(),
        std::make_shared<ktTangency>(Point(s_point(1, 1))),
        std::make_shared<ktTangency>(KRGObject(new gincidence(circle.Get(), circle.Get()))),
        std::make_shared<ktPoint>(Point(s_point(1, 1))),
    };
    for (const auto& item : items)
        image.Draw(&dc, &zoom, item);
    image.Draw(&dc, &zoom, std::weak_ptr<ktItem>());
    EXPECT_TRUE(logDC.Calls().empty()) << Dump(logDC);
    s_point corner(7, 7);
    EXPECT_FALSE(image.FindCorner(items[0], corner));
    EXPECT_FALSE(image.FindCorner(items[3], corner));
    EXPECT_EQ(corner.x.value, 7);
    std::uint16_t quadrant = 0;
    EXPECT_FALSE(image.StoreQuadrant(items[3], 0x0101));
    EXPECT_TRUE(image.StoreQuadrant(items[0], 0x0100));
    EXPECT_TRUE(image.LoadQuadrant(items[0], quadrant));
    EXPECT_EQ(quadrant, 0x0100);
}

// --- reflection marks ---

struct ReflectionMarks : MarkPictures
{
    ktReflectionImage image;
};

TEST_F(ReflectionMarks, TheDiamondSitsOnTheMirrorWithDiagonalsAlongAndAcrossIt)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<ktItem> mirror;
        s_point centre;
        s_vector along;
    };
    const KRGObject a = Point(s_point(0, 0));
    const KRGObject b = Point(s_point(4, 0));
    auto* vector = new gvector(a.Get(), b.Get());
    vector->update_line();
    KRGObject vectorObject(vector);
    objects.push_back(vectorObject);
    auto* slanted = new gline(s_line(0.6, 0.8, -2.0));
    slanted->reference_point = s_point(3, 5);
    KRGObject slantedObject(slanted);
    objects.push_back(slantedObject);
    const std::vector<Case> cases{
        {"segment: its midpoint", Segment(s_point(0, 0), s_point(4, 2)), s_point(2, 1), s_vector(2, 1)},
        {"vector: its midpoint", std::make_shared<ktVector>(vectorObject), s_point(2, 0), s_vector(1, 0)},
        // The foot of the reference point on 0.6 x + 0.8 y = 2.
        {"infinite line: its reference point", std::make_shared<ktLineInfinite>(slantedObject),
         s_point(3 - 0.6 * 3.8, 5 - 0.8 * 3.8), s_vector(-0.8, 0.6)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        const auto reflection = std::make_shared<ktReflection>(KRGObject(), c.mirror);
        image.Draw(&dc, &zoom, reflection);
        const s_point p = zoom.WorldToScreen(c.centre);
        s_vector d = zoom.WorldVectorToScreen(c.along.normalized());
        d.normalize();
        const s_vector n(-d.y, d.x);
        const double l = kMarkPixels;
        const s_point pa(p - l * d), pb(p + l * d), pc(p - l * n), pd(p + l * n);
        const std::vector<Stroke> expected{StrokeOf(pc, pa), StrokeOf(pb, pc), StrokeOf(pd, pa), StrokeOf(pb, pd)};
        const std::vector<Stroke> swapped{StrokeOf(pd, pa), StrokeOf(pb, pd), StrokeOf(pc, pa), StrokeOf(pb, pc)};
        const std::vector<Stroke> drawn = StrokesOf(logDC);
        EXPECT_TRUE(NearlyEqual(drawn, expected) || NearlyEqual(drawn, swapped)) << Dump(logDC);
        EXPECT_EQ(FiledIds(), std::set<int>{ktReflectionTarget::Diamond});
    }
}

TEST_F(ReflectionMarks, TheDiamondKeepsItsPixelSizeAtAnyZoom)
{
    const auto mirror = Segment(s_point(0, 0), s_point(2, 0));
    const auto reflection = std::make_shared<ktReflection>(KRGObject(), mirror);
    for (const double factor : {0.25, 1.0, 3.0})
    {
        SCOPED_TRACE(factor);
        Restart();
        ktZoom zoomed(zoom);
        zoomed.ZoomBy(factor);
        // Wherever the zoom puts the mirror, the context shows it.
        dc.clipRect = wxRect(-10000, -10000, 20000, 20000);
        image.Draw(&dc, &zoomed, reflection);
        const std::vector<Stroke> drawn = StrokesOf(logDC);
        ASSERT_EQ(drawn.size(), 4u) << Dump(logDC);
        int minX = drawn[0].x1, maxX = drawn[0].x1, minY = drawn[0].y1, maxY = drawn[0].y1;
        for (const Stroke& s : drawn)
            for (const wxPoint& p : {wxPoint(s.x1, s.y1), wxPoint(s.x2, s.y2)})
            {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
        EXPECT_NEAR(maxX - minX, 2 * kMarkPixels, 1);
        EXPECT_NEAR(maxY - minY, 2 * kMarkPixels, 1);
        const wxPoint mid = Round(zoomed.WorldToScreen(s_point(1, 0)));
        EXPECT_NEAR((maxX + minX) / 2.0, mid.x, 1);
        EXPECT_NEAR((maxY + minY) / 2.0, mid.y, 1);
    }
}

TEST_F(ReflectionMarks, AGoneOrNonLineMirrorDrawsNothing)
{
    std::shared_ptr<ktReflection> orphan;
    {
        const auto mirror = Segment(s_point(0, 0), s_point(2, 0));
        orphan = std::make_shared<ktReflection>(KRGObject(), mirror);
    }
    image.Draw(&dc, &zoom, orphan);
    image.Draw(&dc, &zoom, std::make_shared<ktReflection>(KRGObject(), std::make_shared<ktPoint>(Point(s_point(1, 1)))));
    image.Draw(&dc, &zoom, std::make_shared<ktPoint>(Point(s_point(1, 1))));
    image.Draw(&dc, &zoom, std::weak_ptr<ktItem>());
    image.Draw(nullptr, &zoom, std::make_shared<ktReflection>(KRGObject(), Segment(s_point(0, 0), s_point(2, 0))));
    EXPECT_TRUE(logDC.Calls().empty()) << Dump(logDC);
}

} // namespace file_ktMarkImagesTest
