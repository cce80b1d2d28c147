// The pictures of masses, moments of inertia, reaction measures, resultant accelerations and
// prescribed or measured velocities and accelerations, over real mechanics objects in a real
// document: symbol sizes and label places read off a logging context (7 pixels a character
// unless a test says otherwise, text 13 pixels high), the targets and their edit requests, the
// highlighted label, the pen and brush every picture leaves behind, and a rendered figure.

#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktLine.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/Drivers.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/drawing/vnRectInflation.h"
#include "ui/rendering/ktMassMomentImages.h"
#include "ui/rendering/ktMechanicsMeasureImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktVelocityAccelerationImages.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace file_ktMechanicsImagesTest {

using rendering_testing::RendererTest;

// An item whose place (attachment point 0) is a given world point, as a dragged label or a
// parent's label leaves it.
template <class Base>
class Placed : public Base
{
public:
    using Base::Base;
    s_point GetAttachmentPoint(int index) const override
    {
        return index == 0 ? place : Base::GetAttachmentPoint(index);
    }
    s_point place{0.0, 0.0};
};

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

// The numbers of a logged call, "Name(a, b, c)" -> {a, b, c}; text arguments read as nothing.
std::vector<double> NumbersOf(const wxString& call)
{
    std::vector<double> numbers;
    const std::string text = call.utf8_string();
    std::string inner = text.substr(text.find('(') + 1);
    inner = inner.substr(0, inner.rfind(')'));
    std::istringstream parts(inner);
    std::string part;
    while (std::getline(parts, part, ','))
    {
        try
        {
            size_t used = 0;
            const double value = std::stod(part, &used);
            numbers.push_back(value);
        }
        catch (const std::exception&)
        {
        }
    }
    return numbers;
}

// The (x, y) of the logged DrawText calls of the arrow glyph, in order.
std::vector<wxPoint> ArrowGlyphsOf(const LoggingDC& dc)
{
    std::vector<wxPoint> at;
    for (const wxString& call : dc.CallsStartingWith(wxString("DrawText(") + kMechanicsArrow))
    {
        const std::vector<double> n = NumbersOf(call);
        if (n.size() >= 2)
            at.emplace_back(static_cast<int>(n[n.size() - 2]), static_cast<int>(n[n.size() - 1]));
    }
    return at;
}

s_point CentreOf(const wxRect& r)
{
    return s_point(r.x + r.width / 2.0, r.y + r.height / 2.0);
}

// trunc(diagonal) / 2 of a label box.
int HalfDiagonal(const wxRect& r)
{
    return static_cast<int>(std::sqrt(double(r.width) * r.width + double(r.height) * r.height)) / 2;
}

double Distance(const s_point& a, const s_point& b)
{
    return std::hypot(a.x.value - b.x.value, a.y.value - b.y.value);
}

struct MechanicsDocument : RendererTest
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
        // The mechanics system comes with the engine.
        ASSERT_NE(document->GetEngine(), nullptr);
        ASSERT_NE(document->GetMechanicsSystem(), nullptr);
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
            document->GetEngine()->AddSegment(a->GetEngineObject(), b->GetEngineObject(), false));
        document->GetItemSet()->Add(segment);
        return segment;
    }
    // The line a x + b y + c = 0.
    std::shared_ptr<ktLineInfinite> AddLine(double a, double b, double c)
    {
        auto line = std::make_shared<ktLineInfinite>(
            document->GetEngine()->AddLine(SymScalar(a), SymScalar(b), SymScalar(c), false));
        document->GetItemSet()->Add(line);
        return line;
    }
    KRGObject Registered(ForceObject* object)
    {
        KRGObject held(object);
        document->GetMechanicsSystem()->RegisterForce(object);
        return held;
    }
    KRGObject Mass(const std::shared_ptr<ktPoint>& at, double m)
    {
        return Registered(new MassObject(at->GetEngineObject().Get(), SymScalar(m), KRReal(m)));
    }
    KRGObject Moment(const std::shared_ptr<ktItem>& line, double value)
    {
        return Registered(new MomentObject(line->GetEngineObject().Get(), SymScalar(value), KRReal(value)));
    }
    KRGObject MotorObject(const SymScalar& velocity, const SymScalar& acceleration)
    {
        KRGObject motor(new Motor(*document->GetMechanicsSystem(), KRGObject(), velocity, acceleration));
        document->GetMechanicsSystem()->RegisterDriver(static_cast<MechanicsObject*>(motor.Get()));
        return motor;
    }
    KRGObject AppliedVelocityObject(const SymVector& velocity, const SymVector& acceleration)
    {
        KRGObject applied(new AppliedVelocity(*document->GetMechanicsSystem(), KRGObject(), velocity, acceleration));
        document->GetMechanicsSystem()->RegisterDriver(static_cast<MechanicsObject*>(applied.Get()));
        return applied;
    }
    template <class Item>
    std::shared_ptr<Item> Keep(std::shared_ptr<Item> item)
    {
        document->GetItemSet()->Add(item);
        return item;
    }
    // Draws under recording and answers the polygons drawn.
    std::vector<Polygon> DrawItem(ktItemImage& image, const std::shared_ptr<ktItem>& item)
    {
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        image.Draw(&dc, &zoom, item);
        dc.recorder.End();
        return PolygonsOf(logDC);
    }
    s_point Screen(double x, double y) const { return zoom.WorldToScreen(s_point(x, y)); }
    // The world length that is n pixels long on the screen along x.
    double WorldLengthOfPixels(double n) const { return n / zoom.WorldVectorToScreen(s_vector(1, 0)).x.value; }
    void SetPointSize(ktItem& item, int size) { item.GetDisplayProperties().SetPointSize(size); }
    // Characters measure `width` pixels from now on. A context keeps the widths it measured
    // per font, so the item's text font and the context's font become ones not used before.
    void UseCharWidth(ktItem& item, int width)
    {
        static int size = 30;
        ++size;
        logDC.SetCharWidth(width);
        item.GetDisplayProperties().SetTextFont(wxFont(wxFontInfo(size)));
        dc.SetFont(wxFont(wxFontInfo(size + 100)));
    }
    // The targets that hold shapes, without the whole-item target the recording began with.
    std::set<int> DrawnTargets() const
    {
        std::set<int> ids = dc.recorder.GetTargetIds();
        ids.erase(kWholeItemTarget);
        return ids;
    }
    bool NothingDrawn() const
    {
        return logDC.CallsStartingWith("DrawPolygon").empty() && logDC.CallsStartingWith("DrawText").empty() &&
               logDC.CallsStartingWith("DrawEllipse").empty();
    }
};

// =======================================================================================
// Masses

TEST_F(MechanicsDocument, AMassIsADiscOfRadiusPointSizeTimesCharacterWidthWithItsValueBelow)
{
    struct Case
    {
        int pointSize;
        int charWidth;
        // |p c|, by hand.
        int radius;
    };
    for (const Case& c : std::vector<Case>{{3, 7, 21}, {2, 8, 16}, {5, 4, 20}, {1, 10, 10}})
    {
        SCOPED_TRACE(testing::Message() << c.pointSize << " x " << c.charWidth);
        const auto point = AddPoint(1, -2);
        const auto mass = Keep(std::make_shared<Placed<ktMass>>(Mass(point, 5), point));
        mass->place = s_point(1, -2);
        UseCharWidth(*mass, c.charWidth);
        SetPointSize(*mass, c.pointSize);
        ktMassImage image;
        DrawItem(image, mass);
        const s_point s = Screen(1, -2);
        const auto ellipses = logDC.CallsStartingWith("DrawEllipse(");
        ASSERT_EQ(ellipses.size(), 1u);
        const std::vector<double> box = NumbersOf(ellipses[0]);
        ASSERT_EQ(box.size(), 4u);
        EXPECT_NEAR(box[0], s.x.value - c.radius, 1);
        EXPECT_NEAR(box[1], s.y.value - c.radius, 1);
        EXPECT_EQ(box[2], 2 * c.radius);
        EXPECT_EQ(box[3], 2 * c.radius);
        // The disc is filed as the symbol: its centre picks it, the label's target does not.
        const wxRect centrePick(static_cast<int>(s.x.value) - 1, static_cast<int>(s.y.value) - 1, 3, 3);
        EXPECT_TRUE(dc.recorder.HitTest(centrePick, ktInertiaTargetId::Symbol));
        EXPECT_FALSE(dc.recorder.HitTest(centrePick, ktInertiaTargetId::Label));
        // The label's centre lies radius + half its diagonal below the mass point.
        const wxRect label = dc.recorder.GetTargetBounds(ktInertiaTargetId::Label);
        ASSERT_FALSE(label.IsEmpty());
        EXPECT_NEAR(CentreOf(label).x.value, s.x.value, 1.5);
        EXPECT_NEAR(CentreOf(label).y.value, s.y.value + c.radius + HalfDiagonal(label), 1.5);
    }
}

TEST_F(MechanicsDocument, ADraggedMassLabelKeepsItsOffsetAndANegativePointSizeDrawsTheSameDisc)
{
    const auto point = AddPoint(0, 0);
    const auto mass = Keep(std::make_shared<Placed<ktMass>>(Mass(point, 2), point));
    ktMassImage image;
    DrawItem(image, mass);
    const s_point undragged = CentreOf(dc.recorder.GetTargetBounds(ktInertiaTargetId::Label));
    const auto disc = logDC.CallsStartingWith("DrawEllipse(");
    mass->place = s_point(3, 1);
    DrawItem(image, mass);
    const s_point dragged = CentreOf(dc.recorder.GetTargetBounds(ktInertiaTargetId::Label));
    const s_vector offset = zoom.WorldVectorToScreen(s_vector(3, 1));
    EXPECT_NEAR(dragged.x.value - undragged.x.value, offset.x.value, 1.5);
    EXPECT_NEAR(dragged.y.value - undragged.y.value, offset.y.value, 1.5);
    EXPECT_EQ(logDC.CallsStartingWith("DrawEllipse("), disc) << "the disc stays on its point";

    const int size = mass->GetDisplayProperties().GetPointSize(mass->GetDisplayKind());
    SetPointSize(*mass, -size);
    DrawItem(image, mass);
    EXPECT_EQ(logDC.CallsStartingWith("DrawEllipse("), disc) << "the radius is |p c|";
}

TEST_F(MechanicsDocument, AMassWithoutAMassObjectOrOfAnotherClassDrawsNothing)
{
    const auto point = AddPoint(0, 0);
    const auto line = AddSegment(-2, 1, 2, 1);
    ktMassImage massImage;
    ktMomentImage momentImage;
    struct Case
    {
        const char* name;
        std::function<void()> draw;
    };
    for (const Case& c : std::vector<Case>{
             {"mass item on a moment object",
              [&] { massImage.Draw(&dc, &zoom, Keep(std::make_shared<ktMass>(Moment(line, 1), point))); }},
             {"mass item without object",
              [&] { massImage.Draw(&dc, &zoom, Keep(std::make_shared<ktMass>(KRGObject(), point))); }},
             {"moment item on a mass object",
              [&] { momentImage.Draw(&dc, &zoom, Keep(std::make_shared<ktMoment>(Mass(point, 1), line))); }},
             {"a moment drawn by the mass image",
              [&] { massImage.Draw(&dc, &zoom, Keep(std::make_shared<ktMoment>(Moment(line, 1), line))); }},
             {"a gone mass",
              [&] {
                  std::weak_ptr<ktItem> gone = std::make_shared<ktMass>(Mass(point, 1), point);
                  massImage.Draw(&dc, &zoom, gone);
              }},
             {"no context or zoom",
              [&] {
                  const auto mass = Keep(std::make_shared<ktMass>(Mass(point, 1), point));
                  massImage.Draw(nullptr, &zoom, mass);
                  massImage.Draw(&dc, nullptr, mass);
              }},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        c.draw();
        EXPECT_TRUE(NothingDrawn());
    }
}

TEST_F(MechanicsDocument, MassesAndMomentsAtPositionsThatAreNotFiniteOrFarAwayDrawNothingNotFinite)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ktMassImage massImage;
    ktMomentImage momentImage;
    struct Case
    {
        const char* name;
        s_point a, b;
    };
    for (const Case& c : std::vector<Case>{
             {"infinite", s_point(inf, 0), s_point(1, 1)},
             {"not a number", s_point(nan, nan), s_point(1, 1)},
             {"far away", s_point(1e300, -1e300), s_point(2e300, -1e300)},
         })
    {
        SCOPED_TRACE(c.name);
        // Engine points straight from the numbers, as a document's values may leave them.
        const KRGObject a(new gpoint(c.a));
        const KRGObject b(new gpoint(c.b));
        auto* segmentObject = new gsegment(a.Get(), b.Get());
        segmentObject->update_line();
        const KRGObject held(segmentObject);
        const auto point = Keep(std::make_shared<ktPoint>(a));
        const auto segment = Keep(std::make_shared<ktLineSegment>(held));
        const auto mass = Keep(std::make_shared<ktMass>(
            KRGObject(new MassObject(a.Get(), SymScalar(1.0), KRReal(1.0))), point));
        const auto moment = Keep(std::make_shared<ktMoment>(
            KRGObject(new MomentObject(segmentObject, SymScalar(1.0), KRReal(1.0))), segment));
        for (ktItemImage* image : {static_cast<ktItemImage*>(&massImage), static_cast<ktItemImage*>(&momentImage)})
        {
            const std::shared_ptr<ktItem> item = image == &massImage ? std::shared_ptr<ktItem>(mass) : moment;
            EXPECT_NO_THROW(DrawItem(*image, item));
            for (const wxString& call : logDC.Calls())
            {
                EXPECT_EQ(call.Lower().Find("nan"), wxNOT_FOUND) << call;
                EXPECT_EQ(call.Lower().Find("inf"), wxNOT_FOUND) << call;
                if (call.StartsWith("Draw"))
                {
                    for (const double n : NumbersOf(call))
                    {
                        EXPECT_LE(std::fabs(n), 1e9) << call;
                    }
                }
            }
            for (const Polygon& polygon : PolygonsOf(logDC))
                for (const s_point& p : polygon)
                {
                    EXPECT_TRUE(std::fabs(p.x.value) <= 1e9 && std::fabs(p.y.value) <= 1e9);
                }
        }
    }
}

// The user's road: a point and a segment made by the document, a mass and a moment added by its
// edits with typed values, each drawn by the picture the renderer set holds for its class.
TEST_F(MechanicsDocument, AMassAndAMomentAddedByTheDocumentAreDrawnAndEditTheirTypedValues)
{
    logDC.SetCharWidth(6);
    const auto point = document->AddPoint(s_point(2.0, 1.0), KRReal(0.0)).lock();
    ASSERT_TRUE(point);
    const auto mass = document->AddMass(point, ktValue(std::wstring(L"3/4"), 0)).lock();
    ASSERT_NE(std::dynamic_pointer_cast<ktMass>(mass), nullptr);
    const auto segment = AddSegment(-3, -1, 1, -1);
    const auto moment = document->AddMoment(segment, ktValue(std::wstring(L"12"), 0)).lock();
    ASSERT_NE(std::dynamic_pointer_cast<ktMoment>(moment), nullptr);
    ktRendererSet renderers(ktRendererSetup{nullptr});

    // The mass: a disc of |p| x 6 pixels about the point's pixel.
    ktItemImage* massImage = renderers.Find(*mass);
    ASSERT_NE(massImage, nullptr);
    DrawItem(*massImage, mass);
    const int p = mass->GetDisplayProperties().GetPointSize(mass->GetDisplayKind());
    const auto ellipses = logDC.CallsStartingWith("DrawEllipse(");
    ASSERT_EQ(ellipses.size(), 1u);
    const std::vector<double> box = NumbersOf(ellipses[0]);
    ASSERT_EQ(box.size(), 4u);
    EXPECT_EQ(box[2], 2 * std::abs(p) * 6);
    EXPECT_NEAR(box[0] + box[2] / 2, Screen(2, 1).x.value, 1);
    EXPECT_NEAR(box[1] + box[3] / 2, Screen(2, 1).y.value, 1);
    const wxRect label = dc.recorder.GetTargetBounds(ktInertiaTargetId::Label);
    ASSERT_FALSE(label.IsEmpty());
    const auto request =
        massImage->GetTarget(mass, label, ktInertiaTargetId::Label)->Activate(document.get(), &zoom);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->GetKind(), ktEditKind::Symbolic);
    EXPECT_EQ(request->text, std::dynamic_pointer_cast<ktMass>(mass)->GetValueText());
    EXPECT_FALSE(request->text.empty());

    // The moment: two halves of a capsule about the segment's middle (-1, -1).
    ktItemImage* momentImage = renderers.Find(*moment);
    ASSERT_NE(momentImage, nullptr);
    const std::vector<Polygon> halves = DrawItem(*momentImage, moment);
    ASSERT_EQ(halves.size(), 2u);
    const s_point middle = Screen(-1, -1);
    EXPECT_NEAR((halves[0].front().x.value + halves[0].back().x.value) / 2, middle.x.value, 1);
    EXPECT_NEAR(halves[0].front().y.value, middle.y.value, 1);
    const auto edit = momentImage->GetTarget(moment, wxRect(), 1)->Activate(document.get(), &zoom);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text, "12");
}

// =======================================================================================
// Moments of inertia

// A capsule's two halves: each sampled from one end to the other, so the distance of a half's
// first and last point is the straight length plus both end radii.
double CapsuleStraightLength(const std::vector<Polygon>& halves, double r)
{
    EXPECT_EQ(halves.size(), 2u);
    if (halves.size() != 2 || halves[0].size() < 2)
        return -1;
    return Distance(halves[0].front(), halves[0].back()) - 2 * r;
}

TEST_F(MechanicsDocument, TheCapsuleIsSixEndRadiiLongOrAsLongAsAShorterSegmentOnTheScreen)
{
    // Point size 4 at 5 pixels a character: R = 0.7 x 4 x 5 = 14 pixels, 6R = 84.
    logDC.SetCharWidth(5);
    constexpr double r = 14;
    struct Case
    {
        const char* name;
        std::function<std::shared_ptr<ktItem>()> body;
        double straight;
    };
    for (const Case& c : std::vector<Case>{
             {"segment 40 pixels long", [&] { return AddSegment(0, 0, WorldLengthOfPixels(40), 0); }, 40},
             {"segment 100 pixels long", [&] { return AddSegment(0, 0, WorldLengthOfPixels(100), 0); }, 84},
             {"segment 84 pixels long", [&] { return AddSegment(0, 0, WorldLengthOfPixels(84), 0); }, 84},
             {"infinite line", [&] { return AddLine(0, 1, 0); }, 84},
         })
    {
        SCOPED_TRACE(c.name);
        const auto body = c.body();
        const auto moment = Keep(std::make_shared<ktMoment>(Moment(body, 3), body));
        SetPointSize(*moment, 4);
        ktMomentImage image;
        const std::vector<Polygon> halves = DrawItem(image, moment);
        EXPECT_NEAR(CapsuleStraightLength(halves, r), c.straight, 2);
        // The halves lie on either side of the body's axis. Halfway along, a curve of six
        // control points stands (5 + 10 + 10 + 5) / 32 of R off the axis: 13.125 pixels. The
        // first half's control points are moved by R along the quarter turn of (1, 0) on the
        // pixel grid, (0, 1): down the screen.
        ASSERT_EQ(halves.size(), 2u);
        ASSERT_EQ(halves[0].size(), 51u);
        ASSERT_EQ(halves[1].size(), 51u);
        const double axis = halves[0].front().y.value;
        EXPECT_NEAR(halves[0][25].y.value, axis + 13.125, 1);
        EXPECT_NEAR(halves[1][25].y.value, axis - 13.125, 1);
    }
}

TEST_F(MechanicsDocument, TheMomentsLabelStandsBesideTheMiddleOfASegmentAcrossItsDirection)
{
    logDC.SetCharWidth(5);
    const double length = WorldLengthOfPixels(60);
    const auto segment = AddSegment(-length / 2, 1, length / 2, 1);
    const auto moment = Keep(std::make_shared<Placed<ktMoment>>(Moment(segment, 3), segment));
    moment->place = s_point(0, 1);
    SetPointSize(*moment, 4);
    ktMomentImage image;
    DrawItem(image, moment);
    // Horizontal body: the quarter turn of (1, 0) on the pixel grid is (0, 1), straight down.
    const s_point middle = Screen(0, 1);
    const wxRect label = dc.recorder.GetTargetBounds(ktInertiaTargetId::Label);
    ASSERT_FALSE(label.IsEmpty());
    EXPECT_NEAR(CentreOf(label).x.value, middle.x.value, 1.5);
    EXPECT_NEAR(CentreOf(label).y.value, middle.y.value + 14 + HalfDiagonal(label), 1.5);
    const wxRect symbol = dc.recorder.GetTargetBounds(ktInertiaTargetId::Symbol);
    // 60 + 2 x 14 long, 2 x 13.125 high (the halves' bulge), centred on the middle.
    EXPECT_NEAR(symbol.width, 88, 3);
    EXPECT_NEAR(symbol.height, 26, 3);
    EXPECT_NEAR(CentreOf(symbol).x.value, middle.x.value, 1.5);
    EXPECT_NEAR(CentreOf(symbol).y.value, middle.y.value, 1.5);
}

TEST_F(MechanicsDocument, AMomentWhoseBodyIsGoneDrawsNothingAndOneOnAnEndlessSegmentSitsAtTheOrigin)
{
    logDC.SetCharWidth(5);
    ktMomentImage image;
    const auto line = AddSegment(-2, 1, 2, 1);
    std::shared_ptr<ktMoment> orphan;
    {
        auto body = std::make_shared<ktLineSegment>(line->GetEngineObject());
        orphan = Keep(std::make_shared<ktMoment>(Moment(line, 1), body));
    }
    DrawItem(image, orphan);
    EXPECT_TRUE(NothingDrawn());

    // A segment item whose engine object has no ends: at the origin, along x, 6R long.
    const auto endless = Keep(std::make_shared<ktLineSegment>(KRGObject()));
    const auto moment = Keep(std::make_shared<ktMoment>(Moment(line, 1), endless));
    SetPointSize(*moment, 4);
    const std::vector<Polygon> halves = DrawItem(image, moment);
    EXPECT_NEAR(CapsuleStraightLength(halves, 14), 84, 2);
    const wxRect symbol = dc.recorder.GetTargetBounds(ktInertiaTargetId::Symbol);
    EXPECT_NEAR(CentreOf(symbol).x.value, Screen(0, 0).x.value, 1.5);
    EXPECT_NEAR(CentreOf(symbol).y.value, Screen(0, 0).y.value, 1.5);
}

TEST_F(MechanicsDocument, AMassOrMomentLabelOffersItsValueForEditingInPlace)
{
    const auto point = AddPoint(0, 0);
    const auto line = AddSegment(-2, 1, 2, 1);
    const auto mass = Keep(std::make_shared<ktMass>(Mass(point, 2.5), point));
    const auto moment = Keep(std::make_shared<ktMoment>(Moment(line, 7), line));
    ktMassImage massImage;
    ktMomentImage momentImage;
    EXPECT_EQ(massImage.GetDefaultTargetId(), ktInertiaTargetId::Label);
    EXPECT_EQ(momentImage.GetDefaultTargetId(), ktInertiaTargetId::Label);
    struct Case
    {
        const char* name;
        ktItemImage& image;
        std::shared_ptr<ktItem> item;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{"mass", massImage, mass, "2.5"}, {"moment", momentImage, moment, "7"}})
    {
        SCOPED_TRACE(c.name);
        for (const int id : {ktInertiaTargetId::Label, ktInertiaTargetId::Symbol})
        {
            const wxRect rect(10, 20, 30, 14);
            const auto target = c.image.GetTarget(c.item, rect, id);
            ASSERT_NE(target, nullptr);
            const auto request = target->Activate(document.get(), &zoom);
            ASSERT_NE(request, nullptr);
            EXPECT_EQ(request->GetKind(), ktEditKind::Symbolic);
            EXPECT_EQ(request->text, c.text);
            EXPECT_EQ(request->rect, rect);
            EXPECT_EQ(request->item.lock(), c.item);
        }
    }
    EXPECT_EQ(massImage.GetTarget(moment, wxRect(), 1), nullptr);
    EXPECT_EQ(momentImage.GetTarget(mass, wxRect(), 1), nullptr);
    EXPECT_EQ(massImage.GetTarget(std::weak_ptr<ktItem>(), wxRect(), 1), nullptr);
}

// =======================================================================================
// Reaction measures

struct ReactionMeasure : MechanicsDocument
{
    // A reaction of a constraint hung on a point: anchored at its own place.
    std::shared_ptr<Placed<ktReactionForceMeasure>> AddMeasure(const std::shared_ptr<ktItem>& parent,
                                                             const s_point& place)
    {
        auto measure = Keep(std::make_shared<Placed<ktReactionForceMeasure>>());
        if (parent)
            measure->SetParent(parent, 0);
        measure->place = place;
        return measure;
    }
};

TEST_F(ReactionMeasure, TheArrowIsTwoCharactersLongAndStandsLeftOfTheTextPointingUpToTheAnchor)
{
    // Character width 8: tip (x0, y0) with x0 = text left - 9; head 6.4 long and 9.6 wide,
    // shaft 3 wide, tail 16 below the tip.
    logDC.SetCharWidth(8);
    const auto point = AddPoint(0, 0);
    const auto measure = AddMeasure(point, s_point(2, 1));
    ktMechanicsMeasureImage image;
    const std::vector<Polygon> polygons = DrawItem(image, measure);
    ASSERT_EQ(polygons.size(), 1u);
    const wxPoint anchor = zoom.WorldToScreenPixel(s_point(2, 1));
    const double x0 = anchor.x - 9, y0 = Screen(2, 1).y.value;
    const std::vector<s_point> expected = {{x0, y0},          {x0 + 4.8, y0 + 6.4}, {x0 + 1.5, y0 + 6.4},
                                           {x0 + 1.5, y0 + 16}, {x0 - 1.5, y0 + 16}, {x0 - 1.5, y0 + 6.4},
                                           {x0 - 4.8, y0 + 6.4}};
    ASSERT_EQ(polygons[0].size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(polygons[0][i].x.value, expected[i].x.value, 1);
        EXPECT_NEAR(polygons[0][i].y.value, expected[i].y.value, 1);
    }
    // The arrow's fill is the item's line colour of the mechanics outputs, solid.
    const wxColour fill = measure->GetDisplayProperties().GetLineColour(DisplayKind::MechanicsOutput);
    const wxString brush = wxString::Format("SetBrush(%s, %d)", fill.GetAsString(wxC2S_HTML_SYNTAX),
                                            static_cast<int>(wxBRUSHSTYLE_SOLID));
    bool filled = false;
    for (const wxString& call : logDC.CallsStartingWith("SetBrush("))
        filled = filled || call.Lower() == brush.Lower();
    EXPECT_TRUE(filled) << "no " << brush;
}

TEST_F(ReactionMeasure, ArrowAndTextPickAsOneAreaThatRenamesTheResult)
{
    const auto point = AddPoint(0, 0);
    const auto measure = AddMeasure(point, s_point(-1, 2));
    ktMechanicsMeasureImage image;
    const std::vector<Polygon> polygons = DrawItem(image, measure);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(DrawnTargets(), std::set<int>{kMechanicsMeasureTarget});
    const auto pickAt = [](const s_point& p) {
        return wxRect(static_cast<int>(p.x.value) - 1, static_cast<int>(p.y.value) - 1, 3, 3);
    };
    const Polygon& arrow = polygons[0];
    const s_point tail((arrow[3].x.value + arrow[4].x.value) / 2, arrow[3].y.value - 1);
    const wxPoint anchor = zoom.WorldToScreenPixel(s_point(-1, 2));
    for (const s_point& p : {arrow[0], tail, s_point(anchor.x + 3, anchor.y + 3)})
        EXPECT_TRUE(dc.recorder.HitTest(pickAt(p), kMechanicsMeasureTarget)) << p.x.value << ", " << p.y.value;

    for (const int id : {-1, 1, 2, 7})
    {
        const wxRect rect(5, 6, 70, 14);
        const auto target = image.GetTarget(measure, rect, id);
        ASSERT_NE(target, nullptr);
        const auto request = target->Activate(document.get(), &zoom);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->GetKind(), ktEditKind::OutputName);
        EXPECT_EQ(request->rect, rect);
        EXPECT_TRUE(request->text.empty());
        EXPECT_EQ(request->item.lock(), measure);
    }
}

TEST_F(ReactionMeasure, WithMarkupShownTheStateIconStandsRightOfTheTextAndTheArrowKeepsItsPlace)
{
    logDC.SetCharWidth(8);
    const auto point = AddPoint(0, 0);
    const auto measure = AddMeasure(point, s_point(1, -1));
    ktMechanicsMeasureImage image;
    const std::vector<Polygon> plain = DrawItem(image, measure);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_TRUE(logDC.CallsStartingWith("DrawBitmap(").empty());
    const wxRect plainArea = dc.recorder.GetTargetBounds(kMechanicsMeasureTarget);

    SetShowMarkup(true);
    const std::vector<Polygon> marked = DrawItem(image, measure);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0], plain[0]) << "the arrow stays left of the text";
    const auto icons = logDC.CallsStartingWith("DrawBitmap(");
    ASSERT_EQ(icons.size(), 1u);
    const std::vector<double> icon = NumbersOf(icons[0]);
    ASSERT_GE(icon.size(), 2u);
    // The icon begins one pixel right of the text, which begins at the anchor's pixel.
    EXPECT_GT(icon[0], zoom.WorldToScreenPixel(s_point(1, -1)).x);
    const wxRect markedArea = dc.recorder.GetTargetBounds(kMechanicsMeasureTarget);
    EXPECT_EQ(markedArea.x, plainArea.x);
    EXPECT_GE(markedArea.GetRight(), static_cast<int>(icon[0]) + rendering_testing::kIconSide - 1)
        << "the icon picks with the rest";
}

TEST_F(ReactionMeasure, TheAnchorFollowsTheParentsKind)
{
    logDC.SetCharWidth(8);
    const auto point = AddPoint(5, 5);
    auto attachedParent = Keep(std::make_shared<Placed<ktReactionForceMeasure>>());
    attachedParent->place = s_point(-3, 2);
    const auto pointless = Keep(std::make_shared<ktIncidence>());
    struct Case
    {
        const char* name;
        std::shared_ptr<ktItem> parent;
        // The anchor in world units, by hand.
        s_point anchor;
    };
    for (const Case& c : std::vector<Case>{
             {"a point: its own place", point, s_point(1, 1)},
             {"an attached item: the parent's place plus its own", attachedParent, s_point(-2, 3)},
             {"an incidence without a point: the origin alone", pointless, s_point(0, 0)},
             {"no parent: its own place", nullptr, s_point(1, 1)},
         })
    {
        SCOPED_TRACE(c.name);
        const auto measure = AddMeasure(c.parent, s_point(1, 1));
        ktMechanicsMeasureImage image;
        const std::vector<Polygon> polygons = DrawItem(image, measure);
        ASSERT_EQ(polygons.size(), 1u);
        const wxPoint pixel = zoom.WorldToScreenPixel(c.anchor);
        EXPECT_NEAR(polygons[0][0].x.value, pixel.x - 9, 1);
        EXPECT_NEAR(polygons[0][0].y.value, Screen(c.anchor.x.value, c.anchor.y.value).y.value, 1);
    }

    // A gone measure, an item of another class, or no context draws nothing.
    ktMechanicsMeasureImage image;
    logDC.ClearCalls();
    image.Draw(&dc, &zoom, std::weak_ptr<ktItem>());
    image.Draw(&dc, &zoom, point);
    image.Draw(nullptr, &zoom, AddMeasure(point, s_point(0, 0)));
    EXPECT_TRUE(NothingDrawn());
}

// =======================================================================================
// Pen and brush

TEST_F(MechanicsDocument, EveryMechanicsPictureLeavesThePenAndBrushAsItFoundThem)
{
    const auto point = AddPoint(0, 0);
    const auto line = AddSegment(-2, 1, 2, 1);
    auto parent = Keep(std::make_shared<Placed<ktReactionForceMeasure>>());
    parent->place = s_point(1, 1);
    const auto motion = Keep(std::make_shared<Placed<ktVelocityAcceleration>>(
        MotorObject(SymScalar(2.0), SymScalar(1.0)), std::weak_ptr<ktItem>(parent)));
    auto measure = Keep(std::make_shared<ktVelocityAccelerationMeasure>());
    measure->SetParent(point, 0);
    auto acceleration = Keep(std::make_shared<ktResultantAcceleration>(true));
    acceleration->SetParent(parent, 0);
    auto reaction = Keep(std::make_shared<ktReactionForceMeasure>());
    reaction->SetParent(point, 0);
    ktMassImage massImage;
    ktMomentImage momentImage;
    ktMechanicsMeasureImage reactionImage;
    ktResultantAccelerationImage accelerationImage;
    ktVelocityAccelerationImage motionImage;
    ktVelocityAccelerationMeasureImage measureImage;
    struct Case
    {
        const char* name;
        ktItemImage& image;
        std::shared_ptr<ktItem> item;
    };
    for (const Case& c : std::vector<Case>{
             {"mass", massImage, Keep(std::make_shared<ktMass>(Mass(point, 2), point))},
             {"moment", momentImage, Keep(std::make_shared<ktMoment>(Moment(line, 2), line))},
             {"reaction", reactionImage, reaction},
             {"resultant acceleration", accelerationImage, acceleration},
             {"velocity and acceleration", motionImage, motion},
             {"velocity and acceleration measure", measureImage, measure},
         })
    {
        SCOPED_TRACE(c.name);
        const wxPen pen(wxColour(12, 34, 56), 3, wxPENSTYLE_DOT);
        const wxBrush brush(wxColour(200, 100, 50), wxBRUSHSTYLE_CROSSDIAG_HATCH);
        dc.SetPen(pen);
        dc.SetBrush(brush);
        c.item->SetSelected(true);
        DrawItem(c.image, c.item);
        EXPECT_FALSE(logDC.CallsStartingWith("DrawText").empty()) << "something was drawn";
        EXPECT_EQ(logDC.GetPen(), pen);
        EXPECT_EQ(logDC.GetBrush(), brush);
    }
}

// =======================================================================================
// Resultant accelerations

TEST_F(MechanicsDocument, AResultantAccelerationIsADoubleArrowBeforeItsLine)
{
    auto parent = Keep(std::make_shared<Placed<ktReactionForceMeasure>>());
    parent->place = s_point(2, -1);
    struct Case
    {
        const char* name;
        int charWidth;
        std::shared_ptr<ktItem> parent;
        s_point anchor;
    };
    for (const Case& c : std::vector<Case>{
             {"on an attached item, 7 pixels a glyph", 7, parent, s_point(3, 0)},
             {"on an attached item, 9 pixels a glyph", 9, parent, s_point(3, 0)},
             {"without parent: at the origin", 7, nullptr, s_point(0, 0)},
             {"on a point: at the origin", 8, AddPoint(4, 4), s_point(0, 0)},
         })
    {
        SCOPED_TRACE(c.name);
        auto item = Keep(std::make_shared<Placed<ktResultantAcceleration>>(true));
        item->place = s_point(1, 1);
        UseCharWidth(*item, c.charWidth);
        if (c.parent)
            item->SetParent(c.parent, 0);
        ktResultantAccelerationImage image;
        DrawItem(image, item);
        const wxPoint p = zoom.WorldToScreenPixel(c.anchor);
        const int w = c.charWidth;
        const std::vector<wxPoint> glyphs = ArrowGlyphsOf(logDC);
        EXPECT_EQ(glyphs, (std::vector<wxPoint>{p, wxPoint(p.x - w / 4, p.y)}));
        // No name and no value yet: the status text, 13 high like the glyphs, starts one glyph
        // right of the anchor.
        const auto stopped = logDC.CallsStartingWith("DrawText((Stopped)");
        ASSERT_EQ(stopped.size(), 1u);
        const std::vector<double> at = NumbersOf(stopped[0]);
        ASSERT_GE(at.size(), 2u);
        EXPECT_EQ(at[at.size() - 2], p.x + w);
        EXPECT_EQ(at[at.size() - 1], p.y);
        // Arrows and text are one hit area that renames the result.
        EXPECT_EQ(DrawnTargets(), std::set<int>{1});
        const auto request = image.GetTarget(item, wxRect(1, 2, 3, 4), 5)->Activate(document.get(), &zoom);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->GetKind(), ktEditKind::OutputName);
    }
}

TEST_F(MechanicsDocument, AResultantAccelerationKeptOnlyToReleaseItsConstraintShowsNothing)
{
    auto hidden = Keep(std::make_shared<ktResultantAcceleration>(false));
    ktResultantAccelerationImage image;
    DrawItem(image, hidden);
    EXPECT_TRUE(NothingDrawn());
    hidden->resultFlag = true;
    DrawItem(image, hidden);
    EXPECT_EQ(ArrowGlyphsOf(logDC).size(), 2u);
    logDC.ClearCalls();
    image.Draw(&dc, &zoom, Keep(std::make_shared<ktReactionForceMeasure>()));
    EXPECT_TRUE(NothingDrawn());
}

// =======================================================================================
// Velocities and accelerations

struct Motion : MechanicsDocument
{
    std::shared_ptr<Placed<ktReactionForceMeasure>> parent;

    void SetUp() override
    {
        MechanicsDocument::SetUp();
        parent = Keep(std::make_shared<Placed<ktReactionForceMeasure>>());
        parent->place = s_point(-2, 1);
    }
    std::shared_ptr<Placed<ktVelocityAcceleration>> AddMotion(const KRGObject& object)
    {
        auto motion = Keep(std::make_shared<Placed<ktVelocityAcceleration>>(object, std::weak_ptr<ktItem>(parent)));
        motion->place = s_point(1, 1);
        return motion;
    }
    // The label rectangle a result line of the expression has, as the picture measures it.
    wxRect LineOf(ktItem& item, const SymExpression& value, int flags)
    {
        vnMathStyle style = MakeItemMathStyle(item, &zoom);
        style.mode = 0;
        const ktResult result(ktValue(value, 0), ktResultStatus::Complete);
        return ktResultImage().MeasureResult(&dc, result, wxPoint(0, 0), style, flags);
    }
};

TEST_F(Motion, TwoLabelsStackAtTheAnchorWithAGapOfHalfOfThreeHalvesOfACharacter)
{
    struct Case
    {
        int charWidth;
        // ((3c) / 2) / 2, by hand.
        int gap;
    };
    // 21 / 2 = 10, / 2 = 5; 24 / 2 = 12, / 2 = 6; 30 / 2 = 15, / 2 = 7; 15 / 2 = 7, / 2 = 3.
    for (const Case& c : std::vector<Case>{{7, 5}, {8, 6}, {10, 7}, {5, 3}})
    {
        SCOPED_TRACE(c.charWidth);
        const int gap = c.gap;
        const auto motion = AddMotion(MotorObject(SymScalar(2.5), SymScalar(-1.0)));
        UseCharWidth(*motion, c.charWidth);
        ktVelocityAccelerationImage image;
        DrawItem(image, motion);
        // Anchor: the parent's place (-2, 1) plus the item's (1, 1).
        const wxPoint p = zoom.WorldToScreenPixel(s_point(-1, 2));
        const int h1 = LineOf(*motion, SymExpression(SymScalar(2.5)), ktResultFlag::kAnchored).height;
        const int w = c.charWidth;
        const std::vector<wxPoint> glyphs = ArrowGlyphsOf(logDC);
        const wxPoint second(p.x, p.y + h1 + gap);
        EXPECT_EQ(glyphs, (std::vector<wxPoint>{p, second, wxPoint(second.x - w / 4, second.y)}));
        // Each label's text starts one glyph right of its point and picks with its arrow.
        const wxRect first = dc.recorder.GetTargetBounds(ktMotionTargetId::Velocity);
        const wxRect other = dc.recorder.GetTargetBounds(ktMotionTargetId::Acceleration);
        EXPECT_EQ(first.x, p.x);
        EXPECT_EQ(first.y, p.y);
        EXPECT_EQ(other.x, second.x - w / 4);
        EXPECT_EQ(other.y, second.y);
        EXPECT_GT(first.width, w) << "arrow and text in one rectangle";
    }
}

TEST_F(Motion, OnlyTheLastAskedLabelIsFramedAndOnlyWhileTheItemIsSelected)
{
    const auto motion = AddMotion(MotorObject(SymScalar(2.0), SymScalar(3.0)));
    ktVelocityAccelerationImage image;
    const auto frames = [&] { return logDC.CallsStartingWith("DrawRoundedRectangle("); };

    DrawItem(image, motion);
    EXPECT_TRUE(frames().empty()) << "not selected, nothing asked";
    motion->SetSelected(true);
    DrawItem(image, motion);
    EXPECT_TRUE(frames().empty()) << "selected, nothing asked";

    const wxPoint p = zoom.WorldToScreenPixel(s_point(-1, 2));
    const int w = 7;
    const int gap = 5;
    const wxRect firstLine = LineOf(*motion, SymExpression(SymScalar(2.0)), 0);
    const wxRect secondLine = LineOf(*motion, SymExpression(SymScalar(3.0)), 0);
    struct Case
    {
        int asked;
        // The line's rectangle moved right by a glyph and grown by 2 on every side, by hand.
        wxRect frame;
    };
    for (const Case& c : std::vector<Case>{
             {2, wxRect(p.x + w - 2, p.y + firstLine.height + gap - 2, secondLine.width + 4, secondLine.height + 4)},
             {1, wxRect(p.x + w - 2, p.y - 2, firstLine.width + 4, firstLine.height + 4)},
         })
    {
        SCOPED_TRACE(c.asked);
        ASSERT_NE(image.GetTarget(motion, wxRect(), c.asked), nullptr);
        DrawItem(image, motion);
        const auto drawn = frames();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0], wxString::Format("DrawRoundedRectangle(%d, %d, %d, %d, %g)", c.frame.x, c.frame.y,
                                             c.frame.width, c.frame.height, 2.0));
        // The frame's margin is no hit shape: a pick just inside its left edge, beside the
        // label's text but left of it, misses; the text picks its label.
        const int id = c.asked;
        const wxRect margin(c.frame.x, c.frame.y, 1, 1);
        EXPECT_FALSE(dc.recorder.HitTest(margin, id));
        EXPECT_TRUE(dc.recorder.HitTest(wxRect(c.frame.x + 4, c.frame.y + 4, 1, 1), id));
    }
    motion->SetSelected(false);
    DrawItem(image, motion);
    EXPECT_TRUE(frames().empty()) << "deselected";
}

TEST_F(Motion, TheTargetsEditEachValueToFifteenDigits)
{
    // 0.12345678901234568 to 15 significant digits: 0.123456789012346.
    const SymScalar many(0.12345678901234568);
    const auto motor = AddMotion(MotorObject(SymScalar(2.5), SymScalar(0.75)));
    const auto applied = AddMotion(AppliedVelocityObject(SymVector(SymScalar(3.0), SymScalar(4.0)),
                                                         SymVector(SymScalar(0.0), SymScalar(-1.0))));
    const auto digits = AddMotion(MotorObject(many, SymScalar(0.0)));
    ktVelocityAccelerationImage image;
    EXPECT_EQ(image.GetDefaultTargetId(), ktMotionTargetId::Velocity);
    struct Case
    {
        const char* name;
        std::shared_ptr<ktVelocityAcceleration> item;
        int id;
        std::wstring text;
    };
    for (const Case& c : std::vector<Case>{
             {"motor velocity", motor, 1, L"2.5"},
             {"motor acceleration", motor, 2, L"0.75"},
             {"another id", motor, 3, L""},
             {"applied velocity", applied, 1, SymExpression(SymVector(SymScalar(3.0), SymScalar(4.0))).AsString(15)},
             {"applied acceleration", applied, 2,
              SymExpression(SymVector(SymScalar(0.0), SymScalar(-1.0))).AsString(15)},
             {"fifteen digits", digits, 1, L"0.123456789012346"},
         })
    {
        SCOPED_TRACE(c.name);
        const wxRect rect(3, 4, 50, 15);
        const auto target = image.GetTarget(c.item, rect, c.id);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->targetId, c.id);
        EXPECT_EQ(c.item->lastTarget, c.id);
        const auto request = target->Activate(document.get(), &zoom);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->GetKind(), ktEditKind::Symbolic);
        EXPECT_EQ(request->text.ToStdWstring(), c.text);
        EXPECT_EQ(request->valueIndex, c.id);
        EXPECT_EQ(request->rect, rect);
    }
    EXPECT_EQ(image.GetTarget(parent, wxRect(), 1), nullptr);
    EXPECT_EQ(image.GetTarget(std::weak_ptr<ktItem>(), wxRect(), 1), nullptr);
}

TEST_F(Motion, WithoutBothValuesOrAnAttachedParentNothingIsDrawn)
{
    const auto point = AddPoint(0, 0);
    ktVelocityAccelerationImage image;
    struct Case
    {
        const char* name;
        std::function<std::shared_ptr<ktItem>()> make;
    };
    for (const Case& c : std::vector<Case>{
             {"an engine object of another kind",
              [&] { return AddMotion(Registered(new MassObject(point->GetEngineObject().Get(), SymScalar(1.0),
                                                               KRReal(1.0)))); }},
             {"no engine object", [&] { return AddMotion(KRGObject()); }},
             {"a point parent",
              [&] {
                  return Keep(std::make_shared<ktVelocityAcceleration>(MotorObject(SymScalar(1.0), SymScalar(1.0)),
                                                                       std::weak_ptr<ktItem>(point)));
              }},
             {"a gone parent",
              [&] {
                  std::shared_ptr<ktItem> gone = std::make_shared<ktReactionForceMeasure>();
                  return Keep(std::make_shared<ktVelocityAcceleration>(MotorObject(SymScalar(1.0), SymScalar(1.0)),
                                                                       std::weak_ptr<ktItem>(gone)));
              }},
             {"a measure", [&] { return Keep(std::make_shared<ktVelocityAccelerationMeasure>()); }},
         })
    {
        SCOPED_TRACE(c.name);
        DrawItem(image, c.make());
        EXPECT_TRUE(NothingDrawn());
        EXPECT_TRUE(DrawnTargets().empty());
    }
}

TEST_F(Motion, AMeasureShowsItsNamedResultsAlsoWhileTheyAreNotThereYet)
{
    const auto point = AddPoint(0, 0);
    const auto line = AddSegment(-2, 1, 2, 1);
    struct Case
    {
        const char* name;
        std::shared_ptr<ktItem> parent;
        bool drawn;
        s_point anchor;
    };
    for (const Case& c : std::vector<Case>{
             {"on an attached item", parent, true, s_point(-1, 4)},
             {"on a point", point, true, s_point(1, 3)},
             {"on a line", line, true, s_point(1, 3)},
             {"on an incidence", Keep(std::make_shared<ktIncidence>()), false, s_point()},
             {"without parent", nullptr, false, s_point()},
         })
    {
        SCOPED_TRACE(c.name);
        auto measure = Keep(std::make_shared<Placed<ktVelocityAccelerationMeasure>>());
        measure->place = s_point(1, 3);
        if (c.parent)
            measure->SetParent(c.parent, 0);
        ktVelocityAccelerationMeasureImage image;
        DrawItem(image, measure);
        if (!c.drawn)
        {
            EXPECT_TRUE(NothingDrawn());
            continue;
        }
        // Two status lines, 13 high: the second label 13 + 5 below the first.
        const wxPoint p = zoom.WorldToScreenPixel(c.anchor);
        EXPECT_EQ(ArrowGlyphsOf(logDC),
                  (std::vector<wxPoint>{p, wxPoint(p.x, p.y + 18), wxPoint(p.x - 1, p.y + 18)}));
        EXPECT_EQ(logDC.CallsStartingWith("DrawText((Stopped)").size(), 2u);
        EXPECT_EQ(logDC.CallsStartingWith("SetPen(#000000").size() >= 1, true) << "drawn in the stock black pen";

        for (const int id : {1, 2})
        {
            const auto target = image.GetTarget(measure, wxRect(1, 1, 5, 5), id);
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(measure->lastTarget, id);
            const auto request = target->Activate(document.get(), &zoom);
            ASSERT_NE(request, nullptr);
            EXPECT_EQ(request->GetKind(), ktEditKind::OutputName);
            EXPECT_EQ(request->valueIndex, id);
        }
        EXPECT_EQ(image.GetTarget(point, wxRect(), 1), nullptr);
    }
}

// =======================================================================================
// The renderer set

TEST(MechanicsRenderers, EachMechanicsClassHasItsPictureAndTheTwoReactionsShareOne)
{
    ktRendererSet renderers(ktRendererSetup{nullptr});
    EXPECT_NE(dynamic_cast<ktMassImage*>(renderers.FindClass(typeid(ktMass))), nullptr);
    EXPECT_NE(dynamic_cast<ktMomentImage*>(renderers.FindClass(typeid(ktMoment))), nullptr);
    EXPECT_NE(dynamic_cast<ktResultantAccelerationImage*>(renderers.FindClass(typeid(ktResultantAcceleration))),
              nullptr);
    EXPECT_NE(dynamic_cast<ktVelocityAccelerationImage*>(renderers.FindClass(typeid(ktVelocityAcceleration))),
              nullptr);
    EXPECT_NE(dynamic_cast<ktVelocityAccelerationMeasureImage*>(
                  renderers.FindClass(typeid(ktVelocityAccelerationMeasure))),
              nullptr);
    ktItemImage* reaction = renderers.FindClass(typeid(ktReactionForceMeasure));
    EXPECT_NE(dynamic_cast<ktMechanicsMeasureImage*>(reaction), nullptr);
    EXPECT_EQ(renderers.FindClass(typeid(ktPinReactionMeasure)), reaction);
}

// =======================================================================================
// Rendered

// A mass at pixel (80, 100), a moment on a horizontal segment centred at (220, 100) and a
// velocity/acceleration item at (150, 200) in a 400 x 300 picture on a smoothed context.
TEST_F(Motion, ARenderedMassMomentAndMotion)
{
    const s_point massAt = zoom.ScreenToWorld(wxPoint(80, 100));
    const s_point momentAt = zoom.ScreenToWorld(wxPoint(220, 100));
    const double half = WorldLengthOfPixels(30);
    const auto point = AddPoint(massAt.x.value, massAt.y.value);
    const auto mass = Keep(std::make_shared<ktMass>(Mass(point, 5), point));
    const auto segment =
        AddSegment(momentAt.x.value - half, momentAt.y.value, momentAt.x.value + half, momentAt.y.value);
    const auto moment = Keep(std::make_shared<ktMoment>(Moment(segment, 2), segment));
    const wxColour massFill(220, 20, 20), momentFill(20, 20, 220);
    mass->GetDisplayProperties().SetFillColour(massFill);
    moment->GetDisplayProperties().SetFillColour(momentFill);
    parent->place = zoom.ScreenToWorld(wxPoint(150, 200));
    auto motion = Keep(std::make_shared<ktVelocityAcceleration>(MotorObject(SymScalar(2.0), SymScalar(0.5)),
                                                                std::weak_ptr<ktItem>(parent)));

    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    wxImage picture;
    int c = 0;
    const int p = mass->GetDisplayProperties().GetPointSize(mass->GetDisplayKind());
    {
        wxGCDCEx smooth(memory);
        smooth.SetUnderlyingDC(&memory);
        vnDC screen(&smooth);
        c = GetItemCharWidth(&screen, &zoom, *mass);
        ASSERT_GT(c * p, 4);
        screen.recorder.Begin(kWholeItemTarget);
        ktMassImage massImage;
        massImage.Draw(&screen, &zoom, mass);
        ktMomentImage momentImage;
        momentImage.Draw(&screen, &zoom, moment);
        ktVelocityAccelerationImage motionImage;
        motionImage.Draw(&screen, &zoom, motion);
        screen.recorder.End();
    }
    memory.SelectObject(wxNullBitmap);
    const wxString png = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_mechanics");
    ASSERT_TRUE(bitmap.SaveFile(png, wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(picture.LoadFile(png, wxBITMAP_TYPE_PNG));
    if (const char* keep = std::getenv("PLIMSY_KEEP_PNG"))
        wxCopyFile(png, wxString::FromUTF8(keep));
    wxRemoveFile(png);
    ASSERT_EQ(picture.GetSize(), wxSize(400, 300));
    const auto colourAt = [&](int x, int y) {
        return wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
    };
    const auto near = [](const wxColour& a, const wxColour& b) {
        return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) + std::abs(a.Blue() - b.Blue()) < 60;
    };
    // The fills are the items' colours at their kinds' transparency over white: reddish for
    // the mass, bluish for the moment.
    const auto reddish = [&](int x, int y) {
        const wxColour c = colourAt(x, y);
        return c.Red() - c.Green() > 40 && c.Red() - c.Blue() > 40;
    };
    const auto bluish = [&](int x, int y) {
        const wxColour c = colourAt(x, y);
        return c.Blue() - c.Red() > 40 && c.Blue() - c.Green() > 40;
    };
    EXPECT_TRUE(reddish(80, 100)) << "the disc's centre";
    EXPECT_TRUE(reddish(80 + c * p / 2, 100)) << "inside the disc's edge";
    EXPECT_TRUE(bluish(220, 100)) << "the capsule's middle";
    EXPECT_TRUE(bluish(220 + 28, 100)) << "the capsule along the segment";
    EXPECT_TRUE(near(colourAt(80, 40), *wxWHITE)) << "well above the disc";
    EXPECT_TRUE(near(colourAt(220, 60), *wxWHITE)) << "well above the capsule";
    // The motion's arrows and values: ink near the anchor, in the first label's row.
    int inked = 0;
    for (int x = 150; x < 200; ++x)
        for (int y = 200; y < 213; ++y)
            inked += near(colourAt(x, y), *wxWHITE) ? 0 : 1;
    EXPECT_GT(inked, 10);
}

} // namespace file_ktMechanicsImagesTest
