// The pictures of polygons, n-gons and the poly-line items' count label and grip: the fill and
// outline read off a logging context, the trace of a polygon at a trial value, the three
// separately selected parts with their highlights and edit requests, the count shown only above
// 1, and the typed count checked in a real document.

#include "RenderingFixture.h"
#include "TypedInputFixture.h"

#include "document/items/ktPoint.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/DisplayDoubles.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/parser/AlgebraParser.h"
#include "engine/solver/GobList.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktPolygonImages.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <wx/docview.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace file_ktPolygonImagesTest {

using namespace algebra_building;
using rendering_testing::DocumentView;
using rendering_testing::RendererTest;

// The pen style in effect at each logged polygon: the style of the last pen set before it.
std::vector<int> PenStylesAtPolygons(const LoggingDC& log)
{
    std::vector<int> styles;
    int style = -1;
    for (const wxString& call : log.Calls())
    {
        if (call.StartsWith("SetPen("))
        {
            long value = -1;
            call.AfterLast(' ').BeforeFirst(')').ToLong(&value);
            style = static_cast<int>(value);
        }
        if (call.StartsWith("DrawPolygon"))
            styles.push_back(style);
    }
    return styles;
}

struct PolygonPictures : RendererTest
{
    Corvane facade;
    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;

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
    }
    KRGObject Point(double x, double y) { return facade.AddPoint(Real(x), Real(y), true); }
    std::shared_ptr<ktNgon> Ngon(int count)
    {
        bool added = false;
        const KRGObject centre = Point(0, 0);
        const KRGObject first = Point(2, 0);
        const KRGObject engine = facade.AddNgon(centre, first, SymScalar(count), added);
        return std::make_shared<ktNgon>(engine, KRGObject(), nullptr, SymScalar(count));
    }
};

TEST_F(PolygonPictures, ATriangleIsFilledAndOutlinedInTheItemsStyle)
{
    bool added = false;
    const KRGObject engine = facade.AddPolygonFromPoints({Point(0, 0), Point(3, 0), Point(0, 2)}, added);
    ASSERT_TRUE(added);
    const auto polygon = std::make_shared<ktPolygon>(engine);
    ktDisplayProperties& properties = polygon->GetDisplayProperties();
    properties.SetFillColour(wxColour(10, 200, 30));
    properties.SetLineColour(wxColour(200, 0, 0));
    logDC.SetPen(wxPen(wxColour(1, 2, 3), 5));
    logDC.SetBrush(wxBrush(wxColour(4, 5, 6)));
    logDC.ClearCalls();
    ktPolygonImage image;
    image.Draw(&dc, &zoom, polygon);
    const std::vector<wxString> polygons = logDC.CallsStartingWith("DrawPolygon");
    ASSERT_EQ(polygons.size(), 1u);
    for (const s_point& corner : {s_point(0, 0), s_point(3, 0), s_point(0, 2)})
    {
        const wxPoint pixel = zoom.WorldToScreenPixel(corner);
        EXPECT_NE(polygons[0].Find(wxString::Format("%d %d", pixel.x, pixel.y)), wxNOT_FOUND) << polygons[0];
    }
    EXPECT_EQ(PenStylesAtPolygons(logDC), std::vector<int>{wxPENSTYLE_SOLID});
    EXPECT_NE(logDC.CallsStartingWith("SetPen(#C80000").size(), 0u);
    EXPECT_NE(logDC.CallsStartingWith("SetBrush(#0AC81E").size(), 0u);
    EXPECT_EQ(logDC.GetPen().GetColour(), wxColour(1, 2, 3));
    EXPECT_EQ(logDC.GetBrush().GetColour(), wxColour(4, 5, 6));
    dc.recorder.End();
    EXPECT_TRUE(dc.recorder.GetTargetBounds(ktPolygonTarget::Fill).Contains(zoom.WorldToScreenPixel(s_point(1, 0.5))));
}

TEST_F(PolygonPictures, NothingIsDrawnForAGoneForeignOrEmptyPolygon)
{
    ktPolygonImage image;
    std::weak_ptr<ktItem> gone = std::make_shared<ktPolygon>(KRGObject());
    image.Draw(&dc, &zoom, gone);
    image.Draw(&dc, &zoom, std::make_shared<ktPolygon>(KRGObject()));
    image.Draw(&dc, &zoom, std::make_shared<ktPolygon>(facade.AddEmptyPolygon()));
    image.Draw(&dc, &zoom, std::make_shared<ktPoint>(Point(0, 0)));
    EXPECT_TRUE(logDC.CallsStartingWith("Draw").empty());
}

// A triangle whose corner (2t, 1) and (1/t, 0) move with t, built straight on the engine.
TEST_F(PolygonPictures, ATracedPolygonIsDrawnWhereItCanBeEvaluatedElseNothingAndFalse)
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    const SymScalar t = Var(L"t", 1.0);
    KRGObject a(new SymGPoint(&algorithms, SymPoint(t * Real(2), Real(1))));
    KRGObject b(new SymGPoint(&algorithms, SymPoint(Real(1) / t, Real(0))));
    KRGObject c(new SymGPoint(&algorithms, SymPoint(Real(0), Real(-2))));
    auto* engine = new gcurvilinear_polygon;
    KRGObject held(engine);
    gob_list corners;
    corners.append(a.Get());
    corners.append(b.Get());
    corners.append(c.Get());
    ASSERT_TRUE(engine->build_from_points(corners, true));
    const auto polygon = std::make_shared<ktPolygon>(held);
    ktPolygonImage image;
    struct Case
    {
        const char* name;
        double value;
        bool drawn;
    };
    for (const Case& k : {Case{"t = 1", 1.0, true}, Case{"t = 0: 1/t has no value", 0.0, false}})
    {
        SCOPED_TRACE(k.name);
        logDC.ClearCalls();
        EXPECT_EQ(image.DrawDragged(&dc, &zoom, polygon, nullptr, t, KRReal(k.value)), k.drawn);
        EXPECT_EQ(logDC.CallsStartingWith("DrawPolygon").size(), k.drawn ? 1u : 0u);
        if (!k.drawn)
        {
            EXPECT_TRUE(logDC.Calls().empty());
        }
    }
    const wxPoint corner = zoom.WorldToScreenPixel(s_point(2.0, 1.0));
    logDC.ClearCalls();
    image.DrawDragged(&dc, &zoom, polygon, nullptr, t, KRReal(1.0));
    EXPECT_NE(logDC.CallsStartingWith("DrawPolygon")[0].Find(wxString::Format("%d %d", corner.x, corner.y)),
              wxNOT_FOUND);
    // A polygon without an engine polygon traces nothing.
    EXPECT_FALSE(image.DrawDragged(&dc, &zoom, std::make_shared<ktPolygon>(KRGObject()), nullptr, t,
                                   KRReal(1.0)));
}

TEST_F(PolygonPictures, AnNgonIsFilledWithoutOutlineEvenWithALineStyle)
{
    const auto hexagon = Ngon(6);
    ktDisplayProperties& properties = hexagon->GetDisplayProperties();
    properties.SetLineStyle(wxPENSTYLE_SHORT_DASH);
    properties.SetLineWidth(4);
    ktNgonImage image;
    image.Draw(&dc, &zoom, hexagon);
    const std::vector<wxString> polygons = logDC.CallsStartingWith("DrawPolygon");
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(PenStylesAtPolygons(logDC), std::vector<int>{wxPENSTYLE_TRANSPARENT});
    // Six corners on the circle of radius 2 about the origin.
    const wxString corners = polygons[0].AfterFirst('[').BeforeFirst(']');
    EXPECT_EQ(wxSplit(corners, ' ').size(), 12u);
    const wxPoint vertex = zoom.WorldToScreenPixel(s_point(2.0, 0.0));
    EXPECT_NE(corners.Find(wxString::Format("%d %d", vertex.x, vertex.y)), wxNOT_FOUND) << corners;
}

// The count is the engine's, which keeps an n-gon at three corners at least: without an engine
// object there is no count.
TEST_F(PolygonPictures, ACountOfOneOrLessShowsNoLabelNoGripAndNoFill)
{
    ktNgonImage ngonImage;
    ktCurveApproximationImage approximationImage;
    const auto ngon = std::make_shared<ktNgon>();
    const auto approximation = std::make_shared<ktCurveApproximation>();
    struct Case
    {
        const char* name;
        ktItemImage& image;
        std::shared_ptr<ktPolyLineCollection> item;
    };
    for (const Case& c : {Case{"an n-gon", ngonImage, ngon}, Case{"a curve approximation", approximationImage,
                                                                   approximation}})
    {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.item->GetCountValue().value > 1.0);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        c.image.Draw(&dc, &zoom, c.item);
        dc.recorder.End();
        EXPECT_TRUE(logDC.CallsStartingWith("Draw").empty());
        EXPECT_TRUE(dc.recorder.GetTargetBounds(ktPolyLineTarget::Label).IsEmpty());
        EXPECT_TRUE(dc.recorder.GetTargetBounds(ktPolyLineTarget::Grip).IsEmpty());
    }
}

TEST_F(PolygonPictures, AnNgonShowsItsCountBesideItAndADottedGripBetweenItsEnds)
{
    const auto hexagon = Ngon(6);
    ktNgonImage image;
    image.Draw(&dc, &zoom, hexagon);
    dc.recorder.End();
    EXPECT_FALSE(dc.recorder.GetTargetBounds(ktPolyLineTarget::Label).IsEmpty());
    EXPECT_GT(hexagon->offset.x.value, 0.0) << "the label's world size is kept for its placement";
    EXPECT_GT(hexagon->gripLength.value, 0.0);
    // The grip: two dotted ticks and three discs between vertex 5 and vertex 0.
    EXPECT_EQ(logDC.CallsStartingWith("DrawLine(").size(), 2u);
    EXPECT_EQ(logDC.CallsStartingWith("DrawEllipse(").size(), 3u);
    EXPECT_NE(logDC.CallsStartingWith("SetPen").size(), 0u);
    bool dotted = false;
    for (const wxString& call : logDC.CallsStartingWith("SetPen"))
        dotted = dotted || call.EndsWith(wxString::Format(", %d)", static_cast<int>(wxPENSTYLE_DOT)));
    EXPECT_TRUE(dotted);
    s_point g0;
    s_point g1;
    ASSERT_TRUE(hexagon->GetAttachmentSegment(g0, g1));
    wxRect grip = dc.recorder.GetTargetBounds(ktPolyLineTarget::Grip);
    EXPECT_TRUE(grip.Inflate(2).Contains(zoom.WorldToScreenPixel(g0 + KRReal(0.5) * (g1 - g0))));
}

// One table for the three parts and the whole item: what each target reads and sets.
TEST_F(PolygonPictures, EachPartIsSelectedOnItsOwnAndTheWholeItemSetsAllThree)
{
    struct Case
    {
        int id;
        bool figure, label, grip;
        bool request;
    };
    const Case cases[] = {
        {ktPolyLineTarget::Figure, true, false, false, false},
        {ktPolyLineTarget::Label, false, true, false, true},
        {ktPolyLineTarget::Grip, false, false, true, false},
        {0, true, true, true, true},
        {7, true, true, true, false},
        {-1, true, true, true, false},
    };
    ktNgonImage image;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        bool added = false;
        const KRGObject engine = facade.AddNgon(Point(0, 0), Point(2, 0), SymScalar(5), added);
        // A count edge of its own, as the document gives every n-gon.
        const KRGObject countEdge(new gpoint(s_point(0, 0)));
        const auto ngon = std::make_shared<ktNgon>(engine, countEdge, nullptr, SymScalar(5));
        const std::shared_ptr<ktItemTarget> target = image.GetTarget(ngon, wxRect(1, 2, 3, 4), c.id);
        ASSERT_TRUE(target);
        EXPECT_FALSE(target->IsSelected());
        target->SetSelected(true);
        EXPECT_TRUE(target->IsSelected());
        EXPECT_EQ(ngon->GetEngineObject().IsSelected(), c.figure);
        EXPECT_EQ(ngon->IsCountEdgeSelected(), c.label);
        EXPECT_EQ(ngon->IsGripSelected(), c.grip);
        const std::shared_ptr<ktEditRequest> request = target->Activate(nullptr, &zoom);
        EXPECT_EQ(request != nullptr, c.request);
        if (request)
        {
            EXPECT_EQ(request->GetKind(), ktEditKind::Symbolic);
            EXPECT_EQ(request->text, "5");
            EXPECT_EQ(request->rect, wxRect(1, 2, 3, 4));
        }
        target->SetSelected(false);
        EXPECT_FALSE(target->IsSelected());
    }
    EXPECT_FALSE(image.GetTarget(std::make_shared<ktPoint>(Point(0, 0)), wxRect(), 0));
    EXPECT_FALSE(image.GetTarget(std::weak_ptr<ktItem>(), wxRect(), 0));
}

TEST_F(PolygonPictures, ASelectedGripHighlightsOnlyTheGrip)
{
    bool added = false;
    const KRGObject engine = facade.AddNgon(Point(0, 0), Point(2, 0), SymScalar(5), added);
    const auto ngon = std::make_shared<ktNgon>(engine, KRGObject(new gpoint(s_point(0, 0))), nullptr, SymScalar(5));
    ngon->selectionIndex = -1;
    ktNgonImage image;
    image.GetTarget(ngon, wxRect(), ktPolyLineTarget::Grip)->SetSelected(true);
    wxColour colour;
    int width = 0;
    EXPECT_TRUE(image.GetHighlight(ngon, ktPolyLineTarget::Grip, &width, &colour));
    const ktDisplayProperties defaults;
    EXPECT_EQ(colour.GetRGB(), defaults.GetLineColour(DisplayKind::Selection).GetRGB());
    EXPECT_EQ(width, defaults.GetLineWidth(DisplayKind::Selection));
    EXPECT_FALSE(image.GetHighlight(ngon, ktPolyLineTarget::Figure, nullptr, nullptr));
    EXPECT_FALSE(image.GetHighlight(ngon, ktPolyLineTarget::Label, nullptr, nullptr));
    EXPECT_TRUE(image.GetHighlight(ngon, 0, nullptr, nullptr)) << "the whole item counts the grip";
    EXPECT_FALSE(image.GetHighlight(std::weak_ptr<ktItem>(), 0, nullptr, nullptr));
}

// --- the typed count, in a real document ---

struct CountDocument : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();

    void TearDown() override
    {
        document.reset();
        RendererTest::TearDown();
    }
};

TEST_F(CountDocument, ATypedCountIsAWholeNumberFromThreeToAHundred)
{
    RecordingNotifier notifier;
    auto view = std::make_unique<DocumentView>();
    view->SetDocument(document.get());
    const auto ngon = std::make_shared<ktNgon>();
    ktNgonImage image;
    rendering_testing::ExpectTypedAnswers(image, view.get(), ngon, notifier,
                                          {
                                              {"three", L"3", 0, nullptr},
                                              {"a hundred", L"100", 0, nullptr},
                                              {"two", L"2", 1, nullptr},
                                              {"a hundred and one", L"101", 1, nullptr},
                                              {"a fraction", L"4.5", 1, nullptr},
                                              {"negative", L"-6", 1, nullptr},
                                          });
    ktCurveApproximationImage approximation;
    EXPECT_EQ(approximation.ValidateInput(view.get(), ngon, ktValue(rendering_testing::Typed(L"2"), 0), 0), 1);
    EXPECT_EQ(image.ValidateInput(nullptr, ngon, ktValue(rendering_testing::Typed(L"5"), 0), 0), 1)
        << "without a document nothing can be checked";
}
} // namespace file_ktPolygonImagesTest
