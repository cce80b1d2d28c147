// The arc-length images on a real document: the dimension arc of an arc of a circle (its
// clearance from the circle, the stubs beyond the ends, the break around the label), the
// offset curve of an arc of a conic, degenerate arcs, the targets, and a rendered picture.

#include "LoggedDocument.h"
#include "LoggedFigure.h"
#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktCircle.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/geometry/NumericLine.h"
#include "engine/solver/CircVertices.h"
#include "engine/symgeom/SymArcParameters.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktArcDistanceImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktZoom.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

namespace file_ktArcDistanceImageTest {

using rendering_testing::DumpCalls;
using rendering_testing::LoggedFigure;
using rendering_testing::ReadLoggedFigure;
using rendering_testing::LoggedDocument;
using rendering_testing::RendererTest;

constexpr double kPi = std::numbers::pi;

KRMUIObject Text(const wchar_t* text)
{
    return KRMUIObject(std::wstring(text));
}

bool NearPixel(const wxPoint& p, double x, double y, double tolerance = 1.5)
{
    return std::fabs(p.x - x) <= tolerance && std::fabs(p.y - y) <= tolerance;
}

// A document with a logging context and a 96-dpi transform over 400 x 300 pixels centred on
// the origin.
struct ArcDocument : LoggedDocument
{
    // The arc of the circle about the centre through the rim point from angle a0 to a1.
    std::shared_ptr<ktItem> CircleArc(const s_point& centre, double radius, double a0, double a1)
    {
        const auto circle = document->AddCircle(Point(centre), Point(centre + s_vector(radius, 0))).lock();
        EXPECT_TRUE(circle);
        std::weak_ptr<ktItem> start, end;
        const auto arc = document->AddArc(circle, KRReal(a0), KRReal(a1), false, start, end).lock();
        EXPECT_TRUE(arc);
        document->ResolveConstraints();
        return arc;
    }
    std::shared_ptr<ktArcDistanceAnnotation> Annotate(const std::shared_ptr<ktItem>& arc)
    {
        const auto item =
            std::dynamic_pointer_cast<ktArcDistanceAnnotation>(document->AddArcDistanceAnnotation(arc, Text(L"s")).lock());
        EXPECT_TRUE(item);
        return item;
    }
    s_point Screen(const s_point& world) const { return zoom.WorldToScreen(world); }
    double Pixels(double worldLength) const { return worldLength / zoom.WorldUnitsPerPixel(); }
    double World(double pixels) const { return pixels * zoom.WorldUnitsPerPixel(); }
    // The dimension figure alone, as the distance drawing calls it, with the pen and fill it
    // selects; the answer is whether the inline figure was drawn.
    bool DrawFigure(ktArcDistanceImage& image, ktDistance& item, const s_point& anchor, const wxRect& label)
    {
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        const bool inline_ = image.DrawInlineDimension(&dc, item, &zoom, anchor, label);
        if (!inline_)
            image.DrawOutsideDimension(&dc, item, &zoom, anchor, label);
        dc.recorder.End();
        return inline_;
    }
    // The pixel on the circle about the centre (in pixels) at the world angle.
    static wxPoint OnCircle(const s_point& centre, double radius, double angle)
    {
        return wxPoint(static_cast<int>(std::lround(centre.x.value + radius * std::cos(angle))),
                       static_cast<int>(std::lround(centre.y.value - radius * std::sin(angle))));
    }
};

// The quarter arc from 0 to 90 degrees of a circle of radius 2 about the origin.
TEST_F(ArcDocument, TheDimensionArcKeepsAtLeast28PixelsOutsideTheCircle)
{
    const auto arc = CircleArc(s_point(0, 0), 2, 0, kPi / 2);
    const auto item = Annotate(arc);
    ktArcDistanceAnnotationImage image;
    const double r = Pixels(2);
    const s_point c = Screen(s_point(0, 0));
    const int h = GetItemTextHeight(&dc, &zoom, *item);
    const double e = h * std::sqrt(2.0);
    struct Case
    {
        const char* name;
        double anchorRadius; // in pixels from the centre, at 45 degrees
        double expected;     // the dimension arc's radius in pixels
    };
    for (const Case& k : std::vector<Case>{
             {"inside the circle", r / 2, r + 28},
             {"on the circle", r, r + 28},
             {"10 pixels outside", r + 10, r + 28},
             {"60 pixels outside", r + 60, r + 60},
         })
    {
        SCOPED_TRACE(k.name);
        const double a = World(k.anchorRadius) / std::sqrt(2.0);
        // A label far from the arc: nothing to break around.
        const bool drawn = DrawFigure(image, *item, s_point(a, a), wxRect(0, 0, 2, 2));
        EXPECT_TRUE(drawn);
        const LoggedFigure figure = ReadLoggedFigure(logDC);
        SCOPED_TRACE(DumpCalls(logDC));
        const double R = k.expected;
        ASSERT_EQ(figure.arcs.size(), 1u);
        EXPECT_TRUE(NearPixel(figure.arcs[0].start, c.x.value + R, c.y.value, 2));
        EXPECT_TRUE(NearPixel(figure.arcs[0].end, c.x.value, c.y.value - R, 2));
        EXPECT_TRUE(NearPixel(figure.arcs[0].centre, c.x.value, c.y.value));
        // Radial extension lines from one overshoot outside the arc to one past the dimension.
        ASSERT_EQ(figure.lines.size(), 2u);
        const auto& l0 = figure.lines[0];
        EXPECT_NEAR(l0.x1, c.x.value + r + e, 1.5);
        EXPECT_NEAR(l0.x2, c.x.value + R + e, 2);
        EXPECT_NEAR(l0.y1, c.y.value, 1);
        EXPECT_NEAR(l0.y2, c.y.value, 1);
        const auto& l1 = figure.lines[1];
        EXPECT_NEAR(l1.y1, c.y.value - r - e, 1.5);
        EXPECT_NEAR(l1.y2, c.y.value - R - e, 2);
        EXPECT_NEAR(l1.x1, c.x.value, 1);
        // Heads at the arc's ends pointing away from it: down at the start, left at the end.
        ASSERT_EQ(figure.heads.size(), 2u);
        EXPECT_TRUE(NearPixel(figure.heads[0].tip, c.x.value + R, c.y.value, 2));
        EXPECT_GT(figure.heads[0].dy, 0.95);
        EXPECT_TRUE(NearPixel(figure.heads[1].tip, c.x.value, c.y.value - R, 2));
        EXPECT_LT(figure.heads[1].dx, -0.95);
        EXPECT_NEAR(figure.heads[0].length, h * std::cos(kPi / 6), 1.5);
    }
}

TEST_F(ArcDocument, ALabelBeyondTheEndsGetsStubsWhoseHeadsPointIn)
{
    ktArcDistanceAnnotationImage image;
    struct Case
    {
        const char* name;
        double a0, a1;     // the arc's angles
        double labelAngle; // the anchor's, 60 pixels outside the circle
        bool outside;
    };
    for (const Case& k : std::vector<Case>{
             {"past the end", 0, kPi / 2, 3 * kPi / 4, true},
             {"before the start", 0, kPi / 2, 7 * kPi / 4, true},
             {"across 0: on the far side", 3 * kPi / 2, kPi / 2, kPi, true},
             {"across 0: beside angle 0", 3 * kPi / 2, kPi / 2, 0.2, false},
             {"across 0: just after the start", 3 * kPi / 2, kPi / 2, 3 * kPi / 2 + 0.2, false},
         })
    {
        SCOPED_TRACE(k.name);
        const auto arc = CircleArc(s_point(0, 0), 2, k.a0, k.a1);
        const auto item = Annotate(arc);
        const double rho = 2 + World(60);
        const s_point anchor(rho * std::cos(k.labelAngle), rho * std::sin(k.labelAngle));
        const bool drawn = DrawFigure(image, *item, anchor, wxRect(0, 0, 2, 2));
        const LoggedFigure figure = ReadLoggedFigure(logDC);
        SCOPED_TRACE(DumpCalls(logDC));
        EXPECT_EQ(drawn, !k.outside);
        const s_point c = Screen(s_point(0, 0));
        const double R = Pixels(2) + 60;
        ASSERT_EQ(figure.heads.size(), 2u);
        // The start's clockwise tangent on the screen.
        const double t0x = std::sin(k.a0), t0y = std::cos(k.a0);
        const double t1x = std::sin(k.a1), t1y = std::cos(k.a1);
        EXPECT_TRUE(NearPixel(figure.heads[0].tip, c.x.value + R * std::cos(k.a0), c.y.value - R * std::sin(k.a0), 2));
        EXPECT_TRUE(NearPixel(figure.heads[1].tip, c.x.value + R * std::cos(k.a1), c.y.value - R * std::sin(k.a1), 2));
        const double sign = k.outside ? -1 : 1;
        EXPECT_GT(sign * (figure.heads[0].dx * t0x + figure.heads[0].dy * t0y), 0.95);
        EXPECT_GT(-sign * (figure.heads[1].dx * t1x + figure.heads[1].dy * t1y), 0.95);
        if (k.outside)
        {
            // 0.1 radian beyond each end, nothing between.
            ASSERT_EQ(figure.arcs.size(), 2u);
            EXPECT_TRUE(NearPixel(figure.arcs[0].start, c.x.value + R * std::cos(k.a0 - 0.1),
                                  c.y.value - R * std::sin(k.a0 - 0.1), 2));
            EXPECT_TRUE(NearPixel(figure.arcs[0].end, c.x.value + R * std::cos(k.a0), c.y.value - R * std::sin(k.a0), 2));
            EXPECT_TRUE(NearPixel(figure.arcs[1].start, c.x.value + R * std::cos(k.a1), c.y.value - R * std::sin(k.a1), 2));
            EXPECT_TRUE(NearPixel(figure.arcs[1].end, c.x.value + R * std::cos(k.a1 + 0.1),
                                  c.y.value - R * std::sin(k.a1 + 0.1), 2));
        }
        else
        {
            ASSERT_EQ(figure.arcs.size(), 1u);
        }
    }
}

TEST_F(ArcDocument, TheDimensionArcBreaksWhereItCrossesTheLabel)
{
    const auto arc = CircleArc(s_point(0, 0), 2, 0, kPi / 2);
    const auto item = Annotate(arc);
    ktArcDistanceAnnotationImage image;
    const s_point c = Screen(s_point(0, 0));
    const double R = Pixels(2) + 40;
    const double rho = 2 + World(40);
    const s_point anchor(rho / std::sqrt(2.0), rho / std::sqrt(2.0));
    const wxPoint at = zoom.WorldToScreenPixel(anchor);

    // A 40 x 16 label on the dimension arc at 45 degrees.
    const wxRect label(at.x - 20, at.y - 8, 40, 16);
    ASSERT_TRUE(DrawFigure(image, *item, anchor, label));
    LoggedFigure figure = ReadLoggedFigure(logDC);
    SCOPED_TRACE(DumpCalls(logDC));
    ASSERT_EQ(figure.arcs.size(), 2u);
    EXPECT_TRUE(NearPixel(figure.arcs[0].start, c.x.value + R, c.y.value, 2));
    EXPECT_TRUE(NearPixel(figure.arcs[1].end, c.x.value, c.y.value - R, 2));
    // The break's ends lie on the label's edge and on the dimension circle, either side of
    // the label.
    const wxPoint enter = figure.arcs[0].end, leave = figure.arcs[1].start;
    for (const wxPoint& p : {enter, leave})
    {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_NEAR(std::hypot(p.x - c.x.value, p.y - c.y.value), R, 1.5);
        const bool onSide = std::abs(p.x - label.GetLeft()) <= 1 || std::abs(p.x - label.GetRight() - 1) <= 1;
        const bool onTopOrBottom = std::abs(p.y - label.GetTop()) <= 1 || std::abs(p.y - label.GetBottom() - 1) <= 1;
        EXPECT_TRUE(onSide || onTopOrBottom);
    }
    const double enterAngle = std::atan2(c.y.value - enter.y, enter.x - c.x.value);
    const double leaveAngle = std::atan2(c.y.value - leave.y, leave.x - c.x.value);
    EXPECT_LT(enterAngle, kPi / 4);
    EXPECT_GT(leaveAngle, kPi / 4);

    // A label over the arc's end cuts the arc once between the ends: the arc stays whole.
    const wxPoint end = zoom.WorldToScreenPixel(s_point(0, rho));
    ASSERT_TRUE(DrawFigure(image, *item, anchor, wxRect(end.x - 20, end.y - 8, 40, 16)));
    figure = ReadLoggedFigure(logDC);
    ASSERT_EQ(figure.arcs.size(), 1u);
    EXPECT_TRUE(NearPixel(figure.arcs[0].end, c.x.value, c.y.value - R, 2));
}

TEST_F(ArcDocument, DegenerateArcsDrawNoWholeCircleAndNoNonFiniteCoordinate)
{
    ktArcDistanceAnnotationImage image;
    // Engine objects built straight, as a document could hand them over.
    struct Case
    {
        const char* name;
        s_point centre, rim, start, end;
        s_point anchor;
    };
    const double nan = std::nan("");
    for (const Case& k : std::vector<Case>{
             {"zero radius", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}},
             {"coincident ends", {0, 0}, {2, 0}, {2, 0}, {2, 0}, {2.5, 0.1}},
             {"an anchor at the centre", {0, 0}, {2, 0}, {2, 0}, {0, 2}, {0, 0}},
             {"an indeterminate end", {0, 0}, {2, 0}, {2, 0}, {nan, 2}, {3, 3}},
         })
    {
        SCOPED_TRACE(k.name);
        auto* centre = new gpoint(k.centre);
        auto* rim = new gpoint(k.rim);
        const auto centreItem = std::make_shared<ktPoint>(KRGObject(centre));
        const auto rimItem = std::make_shared<ktPoint>(KRGObject(rim));
        const auto startItem = std::make_shared<ktPoint>(KRGObject(new gpoint(k.start)));
        const auto endItem = std::make_shared<ktPoint>(KRGObject(new gpoint(k.end)));
        const auto circle = std::make_shared<ktCircle>(KRGObject(new gcircle(centre, rim)));
        const auto arc = std::make_shared<ktArc>(KRGObject(), circle, startItem, endItem);
        const auto item = std::make_shared<ktArcDistanceAnnotation>(startItem, endItem, arc, Text(L"s"));
        ASSERT_TRUE(ktArcDistanceImage::GetArcCircle(*item));
        DrawFigure(image, *item, k.anchor, wxRect(0, 0, 2, 2));
        EXPECT_FALSE(rendering_testing::HasNonFiniteCall(logDC)) << DumpCalls(logDC);
        for (const auto& a : ReadLoggedFigure(logDC).arcs)
            EXPECT_NE(a.start, a.end) << DumpCalls(logDC);
        // The whole drawing, label and all, goes through as well.
        logDC.ClearCalls();
        image.Draw(&dc, &zoom, item);
        EXPECT_FALSE(rendering_testing::HasNonFiniteCall(logDC)) << DumpCalls(logDC);
    }
    // An arc that is gone: no arc, no circle, nothing drawn of the figure.
    auto gone = std::make_shared<ktArcDistanceAnnotation>();
    EXPECT_FALSE(ktArcDistanceImage::GetArc(*gone));
    EXPECT_FALSE(DrawFigure(image, *gone, s_point(1, 1), wxRect(0, 0, 2, 2)));
    EXPECT_TRUE(ReadLoggedFigure(logDC).arcs.empty());
}

// --- arcs of a conic: the offset curve ---

// The ellipse x^2 / 2.5^2 + y^2 / 2^2 = 1 (foci at -1.5 and 1.5) and its arc from the
// parameter a0 to a1.
struct ConicArc : ArcDocument
{
    static constexpr double kA = 2.5, kB = 2.0;

    std::shared_ptr<ktItem> EllipseArc(double a0, double a1)
    {
        const auto ellipse = document->AddEllipse(Point(s_point(-1.5, 0)), Point(s_point(1.5, 0)),
                                                  Point(s_point(kA, 0))).lock();
        EXPECT_TRUE(ellipse);
        std::weak_ptr<ktItem> start, end;
        const auto arc = document->AddArc(ellipse, KRReal(a0), KRReal(a1), false, start, end).lock();
        EXPECT_TRUE(arc);
        document->ResolveConstraints();
        return arc;
    }
    // The distance of a world point from the ellipse, by dense sampling.
    static double FromEllipse(const s_point& p)
    {
        double best = 1e300;
        for (int i = 0; i < 20000; ++i)
        {
            const double t = 2 * kPi * i / 20000;
            best = std::min(best, std::hypot(p.x.value - kA * std::cos(t), p.y.value - kB * std::sin(t)));
        }
        return best;
    }
    s_point WorldOf(int x, int y) const { return zoom.ScreenToWorld(wxPoint(x, y)); }
};

TEST_F(ConicArc, TheDimensionCurveRunsBesideTheArcThroughTheLabel)
{
    const auto arc = EllipseArc(0, kPi / 2);
    const auto item = Annotate(arc);
    ktArcDistanceAnnotationImage image;
    // The anchor half a unit outside the ellipse's point at the parameter pi / 4.
    const double t = kPi / 4;
    const s_vector normal = s_vector(kB * std::cos(t), kA * std::sin(t)).normalized();
    const double D = 0.5;
    const s_point anchor = s_point(kA * std::cos(t), kB * std::sin(t)) + KRReal(D) * normal;
    ASSERT_TRUE(DrawFigure(image, *item, anchor, wxRect(0, 0, 2, 2)));
    const LoggedFigure figure = ReadLoggedFigure(logDC);
    SCOPED_TRACE(DumpCalls(logDC));
    ASSERT_GT(figure.lines.size(), 10u);
    const int h = GetItemTextHeight(&dc, &zoom, *item);
    const double e = World(h * std::sqrt(2.0));
    // The extension lines: along +x at the start from one overshoot off the ellipse, along +y
    // at the end.
    const auto hasLine = [&](const s_point& from, const s_point& to) {
        const s_point a = Screen(from), b = Screen(to);
        for (const auto& l : figure.lines)
            if (std::fabs(l.x1 - a.x.value) <= 1.5 && std::fabs(l.y1 - a.y.value) <= 1.5 &&
                std::fabs(l.x2 - b.x.value) <= 1.5 && std::fabs(l.y2 - b.y.value) <= 1.5)
                return true;
        return false;
    };
    EXPECT_TRUE(hasLine(s_point(kA + e, 0), s_point(kA + D + e, 0)));
    EXPECT_TRUE(hasLine(s_point(0, kB + e), s_point(0, kB + D + e)));
    // Every other line lies D off the ellipse, outside it, in the first quadrant.
    int curvePieces = 0;
    for (const auto& l : figure.lines)
    {
        const s_point p = WorldOf(l.x1, l.y1);
        if (std::fabs(p.y.value) < 0.05 || std::fabs(p.x.value) < 0.05)
            continue;
        ++curvePieces;
        EXPECT_NEAR(FromEllipse(p), D, World(1.5)) << p.x.value << ", " << p.y.value;
        EXPECT_GT(p.x.value, -World(1.5));
        EXPECT_GT(p.y.value, -World(1.5));
    }
    EXPECT_GT(curvePieces, 8);
    // Heads at the curve's ends pointing away from its middle: down, then left.
    ASSERT_EQ(figure.heads.size(), 2u);
    const s_point q0 = Screen(s_point(kA + D, 0)), q1 = Screen(s_point(0, kB + D));
    EXPECT_TRUE(NearPixel(figure.heads[0].tip, q0.x.value, q0.y.value, 2));
    EXPECT_GT(figure.heads[0].dy, 0.95);
    EXPECT_TRUE(NearPixel(figure.heads[1].tip, q1.x.value, q1.y.value, 2));
    EXPECT_LT(figure.heads[1].dx, -0.95);
}

TEST_F(ConicArc, AnArcAcrossParameterZeroIsDimensionedWhereItIsDrawn)
{
    // From 3 pi / 2 round through 0 to pi / 2: the right half of the ellipse.
    const auto arc = EllipseArc(3 * kPi / 2, kPi / 2);
    const auto item = Annotate(arc);
    ktArcDistanceAnnotationImage image;
    ASSERT_TRUE(DrawFigure(image, *item, s_point(kA + 0.5, 0), wxRect(0, 0, 2, 2)));
    const LoggedFigure figure = ReadLoggedFigure(logDC);
    SCOPED_TRACE(DumpCalls(logDC));
    ASSERT_GT(figure.lines.size(), 10u);
    for (const auto& l : figure.lines)
        EXPECT_GT(WorldOf(l.x1, l.y1).x.value, -World(2));
}

TEST_F(ConicArc, AnArcOfAParabolaRunningBackwardsIsDrawnAsItsForwardTwin)
{
    // The parabola with focus (0, 1) and vertex (0, 0); its arcs between the same two points,
    // once each way.
    const auto parabola = document->AddParabola(Point(s_point(0, 1)), Point(s_point(0, 0))).lock();
    ASSERT_TRUE(parabola);
    std::weak_ptr<ktItem> p, q;
    const auto forward = document->AddArc(parabola, KRReal(-1.0), KRReal(1.0), false, p, q).lock();
    std::weak_ptr<ktItem> back0 = q, back1 = p;
    const auto backward = document->AddArc(parabola, KRReal(1.0), KRReal(-1.0), false, back0, back1).lock();
    ASSERT_TRUE(forward && backward);
    document->ResolveConstraints();
    auto* engine = dynamic_cast<SymGCurveApproximation*>(backward->GetEngineObject().Get());
    ASSERT_TRUE(engine);
    ASSERT_LT(GetVertexScalarOrOverride(*engine).CachedValue().value, GetVertexScalar(*engine).CachedValue().value);
    ktArcDistanceAnnotationImage image;
    const s_point anchor(0, -0.5);
    // The drawing calls only: the font is measured once per context.
    const auto drawn = [this] {
        std::vector<wxString> calls;
        for (const wxString& call : logDC.Calls())
            if (call.StartsWith("Draw"))
                calls.push_back(call);
        return calls;
    };
    ASSERT_TRUE(DrawFigure(image, *Annotate(forward), anchor, wxRect(0, 0, 2, 2)));
    const std::vector<wxString> forwardCalls = drawn();
    ASSERT_TRUE(DrawFigure(image, *Annotate(backward), anchor, wxRect(0, 0, 2, 2)));
    EXPECT_EQ(drawn(), forwardCalls) << DumpCalls(logDC);
    const LoggedFigure figure = ReadLoggedFigure(logDC);
    EXPECT_EQ(figure.heads.size(), 2u);
    EXPECT_GT(figure.lines.size(), 20u);
}

// --- targets ---

TEST_F(ArcDocument, TheAnnotationsLabelOpensItsTextTheMeasureItsOutputName)
{
    const auto arc = CircleArc(s_point(0, 0), 2, 0, kPi / 2);
    const auto annotation = Annotate(arc);
    const auto measure = document->AddArcDistanceMeasure(arc, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    ASSERT_TRUE(measure);
    ktArcDistanceAnnotationImage annotationImage;
    ktArcDistanceMeasureImage measureImage;
    const wxRect rect(10, 20, 30, 40);
    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktItem> item;
        int targetId;
        int kind; // -1: no request
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {"annotation figure", &annotationImage, annotation, ktDistanceTarget::Figure, -1, ""},
             {"annotation label", &annotationImage, annotation, ktDistanceTarget::Label, ktEditKind::Annotation, "s"},
             {"annotation whole", &annotationImage, annotation, kWholeItemTarget, ktEditKind::Annotation, "s"},
             {"measure figure", &measureImage, measure, ktDistanceTarget::Figure, ktEditKind::OutputName, ""},
             {"measure label", &measureImage, measure, ktDistanceTarget::Label, ktEditKind::OutputName, ""},
         })
    {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<ktItemTarget> target = c.image->GetTarget(c.item, rect, c.targetId);
        ASSERT_TRUE(target);
        const std::shared_ptr<ktEditRequest> request = target->GetEditRequest(nullptr);
        if (c.kind < 0)
        {
            EXPECT_FALSE(request);
            continue;
        }
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), c.kind);
        EXPECT_EQ(request->item.lock(), c.item);
        EXPECT_EQ(request->rect, rect);
        EXPECT_EQ(request->text, wxString::FromUTF8(c.text));
    }
    EXPECT_FALSE(annotationImage.GetTarget(measure, rect, 1));
    EXPECT_FALSE(annotationImage.GetTarget(std::weak_ptr<ktItem>(), rect, 1));
    EXPECT_EQ(annotationImage.GetDefaultTargetId(), ktDistanceTarget::Label);
    EXPECT_EQ(measureImage.GetDefaultTargetId(), -1);
    EXPECT_EQ(annotationImage.GetLabelMode(), ktResultFlag::kCentredValue);
    EXPECT_EQ(measureImage.GetLabelMode(), ktResultFlag::kCentredWithName);
    // No arc-length item is a constraint: anything typed is accepted.
    EXPECT_EQ(measureImage.ValidateInput(nullptr, measure, ktValue(), 1), 0);

    // The label and the figure are filed under their ids.
    dc.recorder.Begin(kWholeItemTarget);
    annotationImage.Draw(&dc, &zoom, annotation);
    dc.recorder.End();
    std::set<int> ids = dc.recorder.GetTargetIds();
    ids.erase(kWholeItemTarget);
    EXPECT_EQ(ids, (std::set<int>{ktDistanceTarget::Figure, ktDistanceTarget::Label}));
    // The label's world size is kept for the placement.
    EXPECT_GT(annotation->offset.x.value, 0.0);
}

TEST(ArcAngles, AngleAndPointOnACircleAreInverses)
{
    const s_circle circle(s_point(1, -2), KRReal(3));
    for (const double angle : {0.0, 0.5, kPi / 2, 3.0, 4.5, 2 * kPi - 1e-9})
    {
        SCOPED_TRACE(angle);
        const s_point p = GetPointOnCircle(circle, KRReal(angle));
        EXPECT_NEAR(p.x.value, 1 + 3 * std::cos(angle), 1e-12);
        EXPECT_NEAR(p.y.value, -2 + 3 * std::sin(angle), 1e-12);
        EXPECT_NEAR(GetAngleOnCircle(circle, p).value, angle, 1e-9);
    }
    EXPECT_NEAR(GetAngleOnCircle(circle, s_point(1, -5)).value, 3 * kPi / 2, 1e-12);
}

// --- the rendered picture ---

// An arc-length annotation on the quarter circle of radius 100 pixels about the pixel
// (150, 200), its label outside the circle at 45 degrees, drawn through the view's renderer
// set into a 400 x 300 PNG.
TEST_F(ArcDocument, ARenderedArcLengthAnnotationOnAQuarterCircle)
{
    const s_point centre = zoom.ScreenToWorld(wxPoint(150, 200));
    const double r = World(100);
    const auto arc = CircleArc(centre, r, 0, kPi / 2);
    const auto item = std::dynamic_pointer_cast<ktArcDistanceAnnotation>(
        document->AddArcDistanceAnnotation(arc, Text(L"arc")).lock());
    ASSERT_TRUE(item);
    const double rho = r + World(45);
    item->DragAttachment(centre + KRReal(rho / std::sqrt(2.0)) * s_vector(1, 1), 0);

    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    ktRendererSet renderers(ktRendererSetup{nullptr});
    ktItemImage* image = renderers.Find(*item);
    ASSERT_TRUE(image);
    wxRect label;
    int h = 0;
    {
        vnDC paint(&memory);
        paint.clipRect = wxRect(0, 0, 400, 300);
        paint.recorder.Begin(kWholeItemTarget);
        image->Draw(&paint, &zoom, item);
        paint.recorder.End();
        label = paint.recorder.GetTargetBounds(ktDistanceTarget::Label);
        h = GetItemTextHeight(&paint, &zoom, *item);
    }
    memory.SelectObject(wxNullBitmap);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxString png = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_arc");
    ASSERT_TRUE(bitmap.SaveFile(png, wxBITMAP_TYPE_PNG));
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(png, wxBITMAP_TYPE_PNG));
    wxRemoveFile(png);
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        picture.SaveFile(wxFileName(folder, "plimsy-arc-length.png").GetFullPath(), wxBITMAP_TYPE_PNG);
    ASSERT_EQ(picture.GetSize(), wxSize(400, 300));
    ASSERT_FALSE(label.IsEmpty());
    const auto dark = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < 400 && y < 300 &&
               picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 450;
    };
    const auto darkNear = [&](const wxPoint& p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dark(p.x + dx, p.y + dy))
                    return true;
        return false;
    };
    const s_point c(150, 200);
    const double R = 145;
    // The dimension arc, 45 pixels outside the circle, inked away from the label; the circle
    // itself is not this item's to draw.
    int inked = 0, samples = 0, insideLabel = 0, lightInsideLabel = 0;
    for (int i = 5; i <= 85; ++i)
    {
        const wxPoint p = OnCircle(c, R, i * kPi / 180);
        if (label.Contains(p))
        {
            ++insideLabel;
            lightInsideLabel += !dark(p.x, p.y);
            continue;
        }
        ++samples;
        inked += darkNear(p);
    }
    EXPECT_GE(inked, samples - 1);
    EXPECT_GT(samples, 40);
    EXPECT_FALSE(darkNear(OnCircle(c, 100, kPi / 8)));
    // Interrupted where the label sits.
    ASSERT_GT(insideLabel, 2);
    EXPECT_GE(lightInsideLabel * 2, insideLabel);
    // Radial extension lines at the ends.
    EXPECT_TRUE(darkNear(OnCircle(c, 125, 0)));
    EXPECT_TRUE(darkNear(OnCircle(c, 125, kPi / 2)));
    EXPECT_FALSE(darkNear(OnCircle(c, 125, -0.15)));
    // Filled heads at the ends, their bodies on the arc's side of the tip: above the start
    // (pointing down), right of the end (pointing left).
    const wxPoint e0 = OnCircle(c, R, 0), e1 = OnCircle(c, R, kPi / 2);
    for (const int side : {-2, 2})
    {
        EXPECT_TRUE(dark(e0.x + side, e0.y - h / 2)) << side;
        EXPECT_TRUE(dark(e1.x + h / 2, e1.y + side)) << side;
    }
    EXPECT_FALSE(darkNear(wxPoint(e0.x, e0.y + 4)));
    EXPECT_FALSE(darkNear(wxPoint(e1.x - 4, e1.y)));
}

} // namespace file_ktArcDistanceImageTest
