// The applied force and torque images over real mechanics objects in a real document: the two
// arrow shapes, the arrows and labels read off a logging context for every kind of force, the
// torque's pair of curved arrows, the targets that edit the value, values that are not finite,
// and a rendered force in a memory context.

#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktAppliedForceImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace file_ktAppliedForceImageTest {

using rendering_testing::RendererTest;

// --- the shapes ---

TEST(AppliedLoadShapes, TheStraightArrowIsOneClosedPolygonWithItsTipAtTheOrigin)
{
    const ktShapePolygons& shape = GetStraightArrowShape();
    ASSERT_EQ(shape.size(), 1u);
    const std::vector<wxRealPoint> expected = {{0, 0},     {-0.4, 0.3},  {-0.4, 0.1},  {-1.0, 0.1},
                                               {-1.0, -0.1}, {-0.4, -0.1}, {-0.4, -0.3}, {0, 0}};
    ASSERT_EQ(shape[0].size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(shape[0][i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(shape[0][i].y, expected[i].y);
    }
}

TEST(AppliedLoadShapes, TheCurvedArrowIsABandFrom45To180DegreesWithAHeadAt45)
{
    const ktShapePolygons& shape = GetCurvedArrowShape();
    ASSERT_EQ(shape.size(), 1u);
    const std::vector<wxRealPoint>& p = shape[0];
    // Tip, outer head corner, 28 outer band points, 28 inner band points, inner head corner, tip.
    ASSERT_EQ(p.size(), 60u);
    EXPECT_DOUBLE_EQ(p.front().x, 0.55);
    EXPECT_DOUBLE_EQ(p.front().y, 0.1);
    EXPECT_DOUBLE_EQ(p.back().x, 0.55);
    EXPECT_DOUBLE_EQ(p.back().y, 0.1);
    const auto q = [](double r, double degrees) {
        const double a = degrees * M_PI / 180;
        return wxRealPoint(r * std::cos(a), r * std::sin(a));
    };
    struct Case
    {
        const char* name;
        size_t index;
        wxRealPoint expected;
    };
    for (const Case& c : std::vector<Case>{
             {"outer head corner", 1, q(0.8, 45)},
             {"outer band start", 2, q(0.6, 45)},
             {"outer band at 50", 3, q(0.6, 50)},
             {"outer band end", 29, q(0.6, 180)},
             {"inner band start", 30, q(0.4, 180)},
             {"inner band end", 57, q(0.4, 45)},
             {"inner head corner", 58, q(0.2, 45)},
         })
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(p[c.index].x, c.expected.x, 1e-12);
        EXPECT_NEAR(p[c.index].y, c.expected.y, 1e-12);
    }
}

TEST(AppliedLoadShapes, EachShapeIsBuiltOnceAndSharedByEveryImage)
{
    const ktShapePolygons* straight = &GetStraightArrowShape();
    const ktShapePolygons* curved = &GetCurvedArrowShape();
    ktAppliedForceImage first, second;
    ktAppliedTorqueImage torque;
    (void)first;
    (void)second;
    (void)torque;
    EXPECT_EQ(&GetStraightArrowShape(), straight);
    EXPECT_EQ(&GetCurvedArrowShape(), curved);
}

// --- a document with forces and torques ---

// A polygon drawn on the logging context.
using Polygon = std::vector<s_point>;

std::vector<Polygon> PolygonsOf(const LoggingDC& dc)
{
    std::vector<Polygon> polygons;
    for (const wxString& call : dc.CallsStartingWith("DrawPolygon(["))
    {
        const std::string text = call.utf8_string();
        const size_t open = text.find('['), close = text.find(']');
        std::istringstream numbers(text.substr(open + 1, close - open - 1));
        Polygon polygon;
        double x = 0, y = 0;
        while (numbers >> x >> y)
            polygon.emplace_back(x, y);
        polygons.push_back(polygon);
    }
    return polygons;
}

double Distance(const s_point& a, const s_point& b)
{
    return std::hypot(a.x.value - b.x.value, a.y.value - b.y.value);
}

// A force whose label anchor is a given world point, as a dragged label leaves it.
class AnchoredForce : public ktAppliedForce
{
public:
    using ktAppliedForce::ktAppliedForce;
    s_point GetAttachmentPoint(int index) const override
    {
        return index == 0 && anchor ? *anchor : ktAppliedForce::GetAttachmentPoint(index);
    }
    std::optional<s_point> anchor;
};

struct ForceDocument : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;

    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(0, 0));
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
    template <class Object>
    KRGObject Register(Object* object)
    {
        KRGObject held(object);
        document->GetMechanicsSystem()->RegisterForce(object);
        return held;
    }
    KRGObject Force(const std::shared_ptr<ktPoint>& at, double x, double y)
    {
        return Register(new AppliedForce(at->GetEngineObject().Get(), SymVector(SymScalar(x), SymScalar(y))));
    }
    KRGObject AlongVector(const std::shared_ptr<ktPoint>& from, const std::shared_ptr<ktPoint>& to, double size)
    {
        const KRGObject vector = document->GetEngine()->AddVector(from->GetEngineObject(), to->GetEngineObject(), false);
        EXPECT_TRUE(vector);
        return Register(new AppliedForceAlongVector(vector.Get(), SymScalar(size)));
    }
    KRGObject Friction(const std::shared_ptr<ktPoint>& at, double size)
    {
        return Register(new FrictionForce(at->GetEngineObject().Get(), SymScalar(size), algebra_building::Var(L"s")));
    }
    std::shared_ptr<ktLineSegment> AddSegment(double x1, double y1, double x2, double y2)
    {
        const auto a = AddPoint(x1, y1);
        const auto b = AddPoint(x2, y2);
        auto segment = std::make_shared<ktLineSegment>(
            document->GetEngine()->AddSegment(a->GetEngineObject(), b->GetEngineObject(), false));
        document->GetItemSet()->Add(segment);
        return segment;
    }
    KRGObject Torque(const std::shared_ptr<ktItem>& line, double value)
    {
        return Register(new AppliedTorque(line->GetEngineObject().Get(), SymScalar(value), KRReal(value)));
    }
    template <class Item = ktAppliedForce>
    std::shared_ptr<Item> AddLoad(const KRGObject& object, const std::shared_ptr<ktItem>& parent)
    {
        auto item = std::make_shared<Item>(object, parent);
        document->GetItemSet()->Add(item);
        return item;
    }
    int TextHeight(ktItem& item) { return GetItemTextHeight(&dc, &zoom, item); }
    int PointSize(ktItem& item) { return item.GetDisplayProperties().GetPointSize(item.GetDisplayKind()); }
    // trunc(3h/2) x (p + 1).
    double ForceLength(ktItem& item) { return (TextHeight(item) * 3 / 2) * (PointSize(item) + 1); }
    // Draws under recording and answers the polygons.
    std::vector<Polygon> DrawLoad(ktItemImage& image, const std::shared_ptr<ktItem>& item)
    {
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        image.Draw(&dc, &zoom, item);
        dc.recorder.End();
        return PolygonsOf(logDC);
    }
    s_point Screen(double x, double y) const { return zoom.WorldToScreen(s_point(x, y)); }
};

// The straight arrow's tip, its shaft's far end (midway between the shaft's two tail corners).
struct Arrow
{
    s_point tip;
    s_point tail;
};

Arrow ArrowOf(const Polygon& p)
{
    EXPECT_EQ(p.size(), 8u);
    if (p.size() != 8)
        return {};
    return {p[0], s_point((p[3].x.value + p[4].x.value) / 2, (p[3].y.value + p[4].y.value) / 2)};
}

s_point CentreOf(const wxRect& r)
{
    return s_point(r.x + r.width / 2.0, r.y + r.height / 2.0);
}

// trunc(diagonal) / 2, computed here from the recorded label box.
int HalfDiagonal(const wxRect& r)
{
    return static_cast<int>(std::sqrt(double(r.width) * r.width + double(r.height) * r.height)) / 2;
}

TEST_F(ForceDocument, AForcePointingUpIsDrawnUpWithItsLabelBeyondTheTail)
{
    const auto point = AddPoint(0, 0);
    const auto below = AddPoint(0, -3);
    struct Case
    {
        const char* name;
        std::function<std::shared_ptr<AnchoredForce>()> make;
        // The world point from which the label's offset is measured.
        s_point base;
    };
    for (const Case& c : std::vector<Case>{
             {"force vector at the point", [&] { return AddLoad<AnchoredForce>(Force(point, 0, 5), point); },
              s_point(0, 0)},
             {"force along a vector ending at the point",
              [&] { return AddLoad<AnchoredForce>(AlongVector(below, point, 4), point); }, s_point(0, -1.5)},
         })
    {
        SCOPED_TRACE(c.name);
        const auto force = c.make();
        force->anchor = c.base;
        ktAppliedForceImage image;
        const std::vector<Polygon> polygons = DrawLoad(image, force);
        ASSERT_EQ(polygons.size(), 1u);
        const double length = ForceLength(*force);
        ASSERT_GT(length, 0);
        const s_point tip = Screen(0, 0);
        const Arrow arrow = ArrowOf(polygons[0]);
        EXPECT_NEAR(arrow.tip.x.value, tip.x.value, 1);
        EXPECT_NEAR(arrow.tip.y.value, tip.y.value, 1);
        EXPECT_NEAR(arrow.tail.x.value, tip.x.value, 1);
        EXPECT_NEAR(arrow.tail.y.value, tip.y.value + length, 1);
        const wxRect label = dc.recorder.GetTargetBounds(ktAppliedLoadTargetId::Label);
        ASSERT_FALSE(label.IsEmpty());
        const s_point centre = CentreOf(label);
        EXPECT_NEAR(centre.x.value, tip.x.value, 1.5);
        EXPECT_NEAR(centre.y.value, tip.y.value + length + HalfDiagonal(label), 1.5);
        // The arrow is filed under its own target.
        EXPECT_FALSE(dc.recorder.GetTargetBounds(ktAppliedLoadTargetId::Arrow).IsEmpty());
    }
}

TEST_F(ForceDocument, TheLabelFollowsItsAnchorFromThePointOfApplication)
{
    const auto point = AddPoint(0, 0);
    const auto force = AddLoad<AnchoredForce>(Force(point, 0, 5), point);
    ktAppliedForceImage image;
    DrawLoad(image, force);
    const s_point atPoint = CentreOf(dc.recorder.GetTargetBounds(ktAppliedLoadTargetId::Label));
    force->anchor = s_point(2, 1);
    DrawLoad(image, force);
    const s_point moved = CentreOf(dc.recorder.GetTargetBounds(ktAppliedLoadTargetId::Label));
    const s_vector offset = zoom.WorldVectorToScreen(s_vector(2, 1));
    EXPECT_NEAR(moved.x.value - atPoint.x.value, offset.x.value, 1.5);
    EXPECT_NEAR(moved.y.value - atPoint.y.value, offset.y.value, 1.5);
}

TEST_F(ForceDocument, AZeroForcePointsAlongPlusXAndAZeroFrictionAlongMinusX)
{
    const auto point = AddPoint(0, 0);
    const auto same = AddPoint(0, 0);
    struct Case
    {
        const char* name;
        std::function<std::shared_ptr<ktAppliedForce>()> make;
        double sign;
    };
    for (const Case& c : std::vector<Case>{
             {"zero force vector", [&] { return AddLoad(Force(point, 0, 0), point); }, 1},
             {"force along a vector of no length", [&] { return AddLoad(AlongVector(same, point, 2), point); }, 1},
             {"zero friction", [&] { return AddLoad(Friction(point, 0), point); }, -1},
             {"friction at rest", [&] { return AddLoad(Friction(point, 3), point); }, -1},
         })
    {
        SCOPED_TRACE(c.name);
        const auto force = c.make();
        ktAppliedForceImage image;
        const std::vector<Polygon> polygons = DrawLoad(image, force);
        ASSERT_EQ(polygons.size(), 1u);
        const Arrow arrow = ArrowOf(polygons[0]);
        const double length = ForceLength(*force);
        const s_point tip = Screen(0, 0);
        EXPECT_NEAR(arrow.tip.x.value, tip.x.value, 1);
        EXPECT_NEAR(arrow.tail.x.value, tip.x.value - c.sign * length, 1);
        EXPECT_NEAR(arrow.tail.y.value, tip.y.value, 1);
        // The label lies on the axis beyond the tail.
        const s_point label = CentreOf(dc.recorder.GetTargetBounds(ktAppliedLoadTargetId::Label));
        const int k = HalfDiagonal(dc.recorder.GetTargetBounds(ktAppliedLoadTargetId::Label));
        EXPECT_NEAR(label.x.value, tip.x.value - c.sign * (length + k), 1.5);
    }
}

TEST_F(ForceDocument, TheArrowsLengthFollowsThePointSizeAndTheTextHeight)
{
    const auto point = AddPoint(0, 0);
    const auto force = AddLoad(Force(point, 1, 0), point);
    for (const int size : {0, 1, 3})
    {
        SCOPED_TRACE(size);
        force->GetDisplayProperties().SetPointSize(size);
        ktAppliedForceImage image;
        const std::vector<Polygon> polygons = DrawLoad(image, force);
        ASSERT_EQ(polygons.size(), 1u);
        const Arrow arrow = ArrowOf(polygons[0]);
        const double expected = (TextHeight(*force) * 3 / 2) * (size + 1);
        EXPECT_NEAR(Distance(arrow.tip, arrow.tail), expected, 1.5);
        EXPECT_DOUBLE_EQ(image.DrawArrow(&dc, &zoom, *force, Screen(0, 0), s_vector(1, 0)), expected);
    }
}

TEST_F(ForceDocument, AtPointSizeZeroTheTorqueCollapsesToItsCentreWhileTheForceKeepsItsLength)
{
    const auto line = AddSegment(-2, 1, 2, 1);
    const auto torque = AddLoad<ktAppliedTorque>(Torque(line, 7), line);
    const auto point = AddPoint(0, 0);
    const auto force = AddLoad(Force(point, 1, 0), point);
    torque->GetDisplayProperties().SetPointSize(0);
    force->GetDisplayProperties().SetPointSize(0);
    ktAppliedTorqueImage torqueImage;
    const std::vector<Polygon> arrows = DrawLoad(torqueImage, torque);
    ASSERT_EQ(arrows.size(), 2u);
    const s_point centre = Screen(0, 1);
    for (const Polygon& polygon : arrows)
        for (const s_point& p : polygon)
        {
            EXPECT_NEAR(p.x.value, centre.x.value, 1);
            EXPECT_NEAR(p.y.value, centre.y.value, 1);
        }
    ktAppliedForceImage forceImage;
    const std::vector<Polygon> straight = DrawLoad(forceImage, force);
    ASSERT_EQ(straight.size(), 1u);
    const Arrow arrow = ArrowOf(straight[0]);
    EXPECT_NEAR(Distance(arrow.tip, arrow.tail), TextHeight(*force) * 3 / 2, 1.5);
}

TEST_F(ForceDocument, ATorqueIsTwoCurvedArrowsAboutTheMiddleOfItsLineWithItsLabelBeside)
{
    struct Case
    {
        const char* name;
        double x1, y1, x2, y2;
    };
    for (const Case& c : std::vector<Case>{
             {"horizontal line", -2, 1, 2, 1},
             {"slanted line", -1, -1, 3, 2},
         })
    {
        SCOPED_TRACE(c.name);
        const auto line = AddSegment(c.x1, c.y1, c.x2, c.y2);
        const auto torque = AddLoad<ktAppliedTorque>(Torque(line, 7), line);
        ktAppliedTorqueImage image;
        const std::vector<Polygon> arrows = DrawLoad(image, torque);
        ASSERT_EQ(arrows.size(), 2u);
        const s_point centre = Screen((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2);
        const double length = (TextHeight(*torque) * 3 / 2) * PointSize(*torque);
        ASSERT_GT(length, 0);
        // The line's direction on the pixel grid, from the line item.
        const s_vector d = line->GetDirection();
        const double dl = std::hypot(d.x.value, d.y.value);
        const double ux = d.x.value / dl, uy = -d.y.value / dl;
        // The tip (0.55, 0.1) of each arrow, turned onto u and onto -u.
        for (int i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(i);
            const double sx = i == 0 ? ux : -ux, sy = i == 0 ? uy : -uy;
            const double tx = centre.x.value + length * (0.55 * sx - 0.1 * sy);
            const double ty = centre.y.value + length * (0.55 * sy + 0.1 * sx);
            EXPECT_NEAR(arrows[i].front().x.value, tx, 1.5);
            EXPECT_NEAR(arrows[i].front().y.value, ty, 1.5);
        }
        // Point-symmetric about the centre.
        for (size_t j = 0; j < arrows[0].size(); ++j)
        {
            EXPECT_NEAR(arrows[0][j].x.value + arrows[1][j].x.value, 2 * centre.x.value, 2);
            EXPECT_NEAR(arrows[0][j].y.value + arrows[1][j].y.value, 2 * centre.y.value, 2);
        }
        // The label beside them along u turned by +90 degrees, with the anchor at the middle.
        const wxRect label = dc.recorder.GetTargetBounds(ktAppliedLoadTargetId::Label);
        ASSERT_FALSE(label.IsEmpty());
        const int k = HalfDiagonal(label);
        const s_point expected(centre.x.value - uy * (length + k), centre.y.value + ux * (length + k));
        const s_vector offset = zoom.WorldVectorToScreen(torque->GetAttachmentPoint(0) - s_point(
                                                                                           (c.x1 + c.x2) / 2,
                                                                                           (c.y1 + c.y2) / 2));
        EXPECT_NEAR(CentreOf(label).x.value, expected.x.value + offset.x.value, 1.5);
        EXPECT_NEAR(CentreOf(label).y.value, expected.y.value + offset.y.value, 1.5);
    }
}

TEST_F(ForceDocument, ATorqueOnSomethingOtherThanALineIsDrawnAtTheOriginTurnedAsForPlusX)
{
    const auto point = AddPoint(3, 2);
    const auto line = AddSegment(-2, 1, 2, 1);
    const auto torque = AddLoad<ktAppliedTorque>(Torque(line, 7), point);
    ktAppliedTorqueImage image;
    const std::vector<Polygon> arrows = DrawLoad(image, torque);
    ASSERT_EQ(arrows.size(), 2u);
    const s_point origin = Screen(0, 0);
    const double length = (TextHeight(*torque) * 3 / 2) * PointSize(*torque);
    EXPECT_NEAR(arrows[0].front().x.value, origin.x.value + 0.55 * length, 1.5);
    EXPECT_NEAR(arrows[0].front().y.value, origin.y.value + 0.1 * length, 1.5);
}

TEST_F(ForceDocument, NothingIsDrawnForAGoneItemOrParentOrAnObjectOfAnotherKind)
{
    const auto point = AddPoint(0, 0);
    const auto line = AddSegment(-2, 1, 2, 1);
    struct Case
    {
        const char* name;
        std::function<void(LoggingDC&)> draw;
    };
    ktAppliedForceImage forceImage;
    ktAppliedTorqueImage torqueImage;
    for (const Case& c : std::vector<Case>{
             {"force item on a torque",
              [&](LoggingDC&) { forceImage.Draw(&dc, &zoom, AddLoad(Torque(line, 1), point)); }},
             {"torque item on a force",
              [&](LoggingDC&) { torqueImage.Draw(&dc, &zoom, AddLoad<ktAppliedTorque>(Force(point, 1, 0), line)); }},
             {"force item with no object",
              [&](LoggingDC&) { forceImage.Draw(&dc, &zoom, AddLoad(KRGObject(), point)); }},
             {"a torque drawn by the force image",
              [&](LoggingDC&) { forceImage.Draw(&dc, &zoom, AddLoad<ktAppliedTorque>(Torque(line, 1), line)); }},
             {"a gone force",
              [&](LoggingDC&) {
                  std::weak_ptr<ktItem> gone;
                  {
                      auto force = std::make_shared<ktAppliedForce>(Force(point, 1, 0), point);
                      gone = force;
                  }
                  forceImage.Draw(&dc, &zoom, gone);
              }},
             {"a torque whose line is gone",
              [&](LoggingDC&) {
                  std::shared_ptr<ktAppliedTorque> torque;
                  {
                      auto orphanLine = std::make_shared<ktLineSegment>(line->GetEngineObject());
                      torque = std::make_shared<ktAppliedTorque>(Torque(line, 1), orphanLine);
                  }
                  torqueImage.Draw(&dc, &zoom, torque);
              }},
             {"no context or zoom",
              [&](LoggingDC&) {
                  const auto force = AddLoad(Force(point, 1, 0), point);
                  forceImage.Draw(nullptr, &zoom, force);
                  forceImage.Draw(&dc, nullptr, force);
              }},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        c.draw(logDC);
        EXPECT_TRUE(logDC.CallsStartingWith("DrawPolygon").empty());
        EXPECT_TRUE(logDC.CallsStartingWith("DrawText").empty());
    }
}

TEST_F(ForceDocument, APickOnTheArrowOrTheLabelAnswersTheValueRequestFromAWholeItemHolder)
{
    const auto point = AddPoint(0, 0);
    const auto line = AddSegment(-2, 1, 2, 1);
    const auto force = AddLoad(Force(point, 3, -4), point);
    const auto torque = AddLoad<ktAppliedTorque>(Torque(line, 7), line);
    ktAppliedForceImage forceImage;
    ktAppliedTorqueImage torqueImage;
    EXPECT_EQ(forceImage.GetDefaultTargetId(), 1);
    EXPECT_EQ(torqueImage.GetDefaultTargetId(), 1);
    EXPECT_EQ(forceImage.GetLabelMode(), 2);
    EXPECT_EQ(torqueImage.GetLabelMode(), 2);
    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktAppliedLoad> item;
        int targetId;
    };
    const wxRect rect(10, 20, 30, 40);
    for (const Case& c : std::vector<Case>{
             {"force arrow", &forceImage, force, 2},
             {"force label", &forceImage, force, 1},
             {"torque arrows", &torqueImage, torque, 2},
             {"torque label", &torqueImage, torque, 1},
         })
    {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<ktItemTarget> target = c.image->GetTarget(c.item, rect, c.targetId);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->targetId, kWholeItemTarget);
        const std::shared_ptr<ktEditRequest> request = target->GetEditRequest(nullptr);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), ktEditKind::Symbolic);
        EXPECT_EQ(request->item.lock(), c.item);
        EXPECT_EQ(request->rect, rect);
        EXPECT_FALSE(c.item->GetValueText().IsEmpty());
        EXPECT_EQ(request->text, c.item->GetValueText());
        EXPECT_FALSE(request->angleValue);
        EXPECT_FALSE(request->pairInput);
        // The target answers the same request again: it holds its own share.
        EXPECT_EQ(target->GetEditRequest(nullptr), request);
        // Activation opens the editor with it.
        EXPECT_EQ(target->Activate(nullptr, &zoom), request);
    }
    // The force's value is its vector; the torque's its number.
    EXPECT_NE(force->GetValueText().Find("3"), wxNOT_FOUND);
    EXPECT_NE(torque->GetValueText().Find("7"), wxNOT_FOUND);
    // Foreign or gone items give no target.
    EXPECT_FALSE(forceImage.GetTarget(torque, rect, 1));
    EXPECT_FALSE(torqueImage.GetTarget(force, rect, 1));
    EXPECT_FALSE(forceImage.GetTarget(std::weak_ptr<ktItem>(), rect, 1));
}

TEST_F(ForceDocument, ATargetOfADeletedForceKeepsItsRequest)
{
    const auto point = AddPoint(0, 0);
    auto force = std::make_shared<ktAppliedForce>(Force(point, 1, 0), point);
    ktAppliedForceImage image;
    const std::shared_ptr<ktItemTarget> target = image.GetTarget(force, wxRect(), 2);
    ASSERT_TRUE(target);
    force.reset();
    EXPECT_FALSE(target->IsSelected());
    EXPECT_EQ(target->GetCategory(), 99);
    const std::shared_ptr<ktEditRequest> request = target->GetEditRequest(nullptr);
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->item.lock());
}

TEST_F(ForceDocument, ValuesThatAreNotFiniteDrawNothingThatIsNotFiniteAndNeverThrow)
{
    const auto point = AddPoint(0, 0);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        double x, y;
    };
    for (const Case& c : std::vector<Case>{
             {"infinite x", inf, 0},
             {"infinite both", -inf, inf},
             {"not a number", nan, nan},
             {"huge", 1e300, -1e300},
             {"tiny", 1e-300, 1e-300},
         })
    {
        SCOPED_TRACE(c.name);
        const KRGObject object = Force(point, 1, 0);
        static_cast<AppliedForce*>(object.Get())->SetNumericVector(s_vector(c.x, c.y));
        const auto force = AddLoad(object, point);
        ktAppliedForceImage image;
        std::vector<Polygon> polygons;
        EXPECT_NO_THROW(polygons = DrawLoad(image, force));
        for (const Polygon& polygon : polygons)
            for (const s_point& p : polygon)
            {
                EXPECT_TRUE(std::isfinite(p.x.value) && std::fabs(p.x.value) <= 1e9);
                EXPECT_TRUE(std::isfinite(p.y.value) && std::fabs(p.y.value) <= 1e9);
            }
        // A huge vector still has a direction.
        if (std::string(c.name) == "huge")
        {
            EXPECT_EQ(polygons.size(), 1u);
        }
    }
}

TEST_F(ForceDocument, ArrowsAreFilledWithTheItemsBrushAndThePenAndBrushAreSetBack)
{
    const auto point = AddPoint(0, 0);
    const auto line = AddSegment(-2, 1, 2, 1);
    const auto force = AddLoad(Force(point, 1, 1), point);
    const auto torque = AddLoad<ktAppliedTorque>(Torque(line, 2), line);
    ktAppliedForceImage forceImage;
    ktAppliedTorqueImage torqueImage;
    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktItem> item;
        size_t arrows;
    };
    for (const Case& c : std::vector<Case>{{"force", &forceImage, force, 1}, {"torque", &torqueImage, torque, 2}})
    {
        SCOPED_TRACE(c.name);
        const wxPen pen(wxColour(10, 20, 30), 3);
        const wxBrush brush(wxColour(40, 50, 60));
        dc.SetPen(pen);
        dc.SetBrush(brush);
        const std::vector<Polygon> polygons = DrawLoad(*c.image, c.item);
        ASSERT_EQ(polygons.size(), c.arrows);
        EXPECT_EQ(logDC.GetPen().GetColour(), pen.GetColour());
        EXPECT_EQ(logDC.GetPen().GetWidth(), 3);
        EXPECT_EQ(logDC.GetBrush().GetColour(), brush.GetColour());
        // The polygons were filled with the display kind's brush.
        const wxBrush itemBrush = c.item->GetDisplayProperties().CreateBrush(c.item->GetDisplayKind());
        wxString lastBrush;
        for (const wxString& call : logDC.Calls())
        {
            if (call.StartsWith("SetBrush("))
                lastBrush = call;
            if (call.StartsWith("DrawPolygon("))
                break;
        }
        // As the logging context writes that brush down.
        LoggingDC expected;
        expected.SetBrush(itemBrush);
        ASSERT_FALSE(expected.CallsStartingWith("SetBrush(").empty());
        EXPECT_EQ(lastBrush, expected.CallsStartingWith("SetBrush(").back());
    }
}

TEST_F(ForceDocument, APickWhereTheArrowOrTheLabelWasDrawnFindsItsPartAndOpensTheEditor)
{
    const auto point = AddPoint(0, 0);
    const auto force = AddLoad(Force(point, 0, 2), point);
    ktAppliedForceImage image;
    DrawLoad(image, force);
    const double length = ForceLength(*force);
    const s_point tip = Screen(0, 0);
    struct Case
    {
        const char* name;
        wxPoint at;
        int part;
    };
    const wxRect label = dc.recorder.GetTargetBounds(ktAppliedLoadTargetId::Label);
    for (const Case& c : std::vector<Case>{
             {"on the shaft", wxPoint(int(tip.x.value), int(tip.y.value + 0.7 * length)), ktAppliedLoadTargetId::Arrow},
             {"on the head", wxPoint(int(tip.x.value), int(tip.y.value + 0.2 * length)), ktAppliedLoadTargetId::Arrow},
             {"on the label", wxPoint(label.x + label.width / 2, label.y + label.height / 2),
              ktAppliedLoadTargetId::Label},
         })
    {
        SCOPED_TRACE(c.name);
        const wxRect pick(c.at.x - 1, c.at.y - 1, 3, 3);
        const std::set<int> hit = dc.recorder.GetHitTargetIds(pick);
        ASSERT_EQ(hit.count(c.part), 1u);
        const std::shared_ptr<ktItemTarget> target =
            image.GetTarget(force, dc.recorder.GetTargetBounds(c.part), c.part);
        ASSERT_TRUE(target);
        const std::shared_ptr<ktEditRequest> request = target->Activate(nullptr, &zoom);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), ktEditKind::Symbolic);
        EXPECT_EQ(request->rect, dc.recorder.GetTargetBounds(c.part));
    }
    // Beside the arrow nothing is hit.
    EXPECT_TRUE(dc.recorder.GetHitTargetIds(wxRect(int(tip.x.value + 0.5 * length), int(tip.y.value + 0.7 * length), 2, 2))
                    .empty());
}

TEST_F(ForceDocument, ATorqueOfAnUnboundedValueOrFarAwayLineNeverDrawsOutsideThePixelRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        double value;
        double x1, y1, x2, y2;
    };
    for (const Case& c : std::vector<Case>{
             {"infinite torque", inf, -2, 1, 2, 1},
             {"not a number", std::numeric_limits<double>::quiet_NaN(), -2, 1, 2, 1},
             {"far away line", 3, 1e300, 1e300, 2e300, 1e300},
         })
    {
        SCOPED_TRACE(c.name);
        const auto line = AddSegment(c.x1, c.y1, c.x2, c.y2);
        const auto torque = AddLoad<ktAppliedTorque>(Torque(line, c.value), line);
        ktAppliedTorqueImage image;
        std::vector<Polygon> polygons;
        EXPECT_NO_THROW(polygons = DrawLoad(image, torque));
        for (const Polygon& polygon : polygons)
            for (const s_point& p : polygon)
            {
                EXPECT_TRUE(std::isfinite(p.x.value) && std::fabs(p.x.value) <= 1e9);
                EXPECT_TRUE(std::isfinite(p.y.value) && std::fabs(p.y.value) <= 1e9);
            }
        for (const wxString& call : logDC.CallsStartingWith("DrawText"))
            EXPECT_EQ(call.Find("nan"), wxNOT_FOUND) << call;
    }
}

// --- rendered ---

// A force along +x whose point is at pixel (200, 150) of a 400 x 300 picture, saved as PNG and
// read back.
TEST_F(ForceDocument, ARenderedForceAlongPlusX)
{
    const s_point world = zoom.ScreenToWorld(wxPoint(200, 150));
    const auto point = AddPoint(world.x.value, world.y.value);
    const auto force = AddLoad(Force(point, 5, 0), point);
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    vnDC screen(&memory);
    const s_point tip = zoom.WorldToScreen(world);
    ASSERT_NEAR(tip.x.value, 200, 0.5);
    ASSERT_NEAR(tip.y.value, 150, 0.5);
    const double length = (GetItemTextHeight(&screen, &zoom, *force) * 3 / 2) *
                          (force->GetDisplayProperties().GetPointSize(force->GetDisplayKind()) + 1);
    ASSERT_GT(length, 10);
    screen.recorder.Begin(kWholeItemTarget);
    ktAppliedForceImage image;
    image.Draw(&screen, &zoom, force);
    screen.recorder.End();
    const wxRect label = screen.recorder.GetTargetBounds(ktAppliedLoadTargetId::Label);
    memory.SelectObject(wxNullBitmap);

    const wxString png = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_force");
    ASSERT_TRUE(bitmap.SaveFile(png, wxBITMAP_TYPE_PNG));
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(png, wxBITMAP_TYPE_PNG));
    if (const char* keep = std::getenv("PLIMSY_KEEP_PNG"))
        wxCopyFile(png, wxString::FromUTF8(keep));
    wxRemoveFile(png);
    ASSERT_EQ(picture.GetSize(), wxSize(400, 300));
    // The fill is the item's colour at its transparency: clearly off the white background.
    const auto inked = [&](double x, double y) {
        const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
        return 765 - (picture.GetRed(px, py) + picture.GetGreen(px, py) + picture.GetBlue(px, py)) > 100;
    };
    struct Probe
    {
        const char* name;
        double x, y;
        bool ink;
    };
    for (const Probe& p : std::vector<Probe>{
             {"just behind the tip", 198, 150, true},
             {"head, above the axis", 200 - 0.3 * length, 150 - 0.15 * length, true},
             {"head, below the axis", 200 - 0.3 * length, 150 + 0.15 * length, true},
             {"shaft middle", 200 - 0.7 * length, 150, true},
             {"shaft near the tail", 200 - 0.95 * length, 150, true},
             {"beside the shaft", 200 - 0.7 * length, 150 - 0.25 * length, false},
             {"beyond the tip", 206, 150, false},
             {"beside the tip", 200, 150 - 0.2 * length, false},
         })
    {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(inked(p.x, p.y), p.ink) << p.x << ", " << p.y;
    }
    // The label beyond the tail, on the axis, and inked.
    ASSERT_FALSE(label.IsEmpty());
    EXPECT_LT(label.GetRight(), 200 - length);
    EXPECT_NEAR(label.y + label.height / 2.0, 150, 1.5);
    bool labelInked = false;
    for (int y = label.GetTop(); y <= label.GetBottom() && !labelInked; ++y)
        for (int x = label.GetLeft(); x <= label.GetRight() && !labelInked; ++x)
            labelInked = inked(x, y);
    EXPECT_TRUE(labelInked);
}

} // namespace file_ktAppliedForceImageTest
