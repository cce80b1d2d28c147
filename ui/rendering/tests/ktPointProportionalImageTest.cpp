// The proportional point's picture on real engine objects: the value text at the label's place,
// the two marks (witness line and arrow) at the carrier's start and at the point against
// positions worked out here, the marks hidden with the symbol, the direction rule of the
// arrows, the targets and the checks of a typed proportion.

#include "RenderingFixture.h"
#include "TypedInputFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktFrameAttachment.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointProportional.h"
#include "document/model/ktDoc.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/DisplayDoubles.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/core/Builders.h"
#include "engine/parser/AlgebraParser.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/FacadeFigure.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktPointProportionalImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <wx/docview.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace file_ktPointProportionalImageTest {

using namespace algebra_building;
using rendering_testing::DocumentView;
using rendering_testing::RendererTest;

void ExpectAt(const s_point& p, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(p.x.value, x, tolerance);
    EXPECT_NEAR(p.y.value, y, tolerance);
}

// A (0, 0), B (4, 0) and their segment with P (1, 0) on it; the segment from B back to A; the
// circle about C (10, 0) through D (12, 0) with Q (10, 2) on it.
struct ProportionalPictures : RendererTest, FacadeFigure
{
    KRGObject a = Point(0, 0);
    KRGObject b = Point(4, 0);
    KRGObject ab = facade.AddSegment(a, b, true);
    KRGObject ba = facade.AddSegment(b, a, true);
    KRGObject p = Point(1, 0);
    KRGObject c = Point(10, 0);
    KRGObject d = Point(12, 0);
    KRGObject circle = facade.AddCircle(c, d, true);
    KRGObject q = Point(10, 2);
    std::shared_ptr<ktItem> pItem = std::make_shared<ktPoint>(p);
    std::shared_ptr<ktItem> qItem = std::make_shared<ktPoint>(q);

    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;
    ktPointProportionalImage image;

    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(2, 0));
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        dc.clipRect = wxRect(0, 0, 400, 300);
        dc.recorder.Begin(kWholeItemTarget);
    }
    std::shared_ptr<ktPointProportional> OnSegment(const KRGObject& segment)
    {
        return std::make_shared<ktPointProportional>(KRGObject(), pItem, p, segment,
                                                     ktValue(SymExpression(Real(0.25)), 0));
    }
};

TEST_F(ProportionalPictures, TheMarksStandAcrossTheCarrierAtItsStartAndAtThePoint)
{
    const auto item = OnSegment(ab);
    ktProportionalFrame start;
    ktProportionalFrame at;
    ktPointProportionalImage::ComputeMarks(item.get(), &zoom, &dc, start, at);
    // Worked out here: c the character width, the segment's normal (0, ±1) and its direction x.
    const int c = GetItemCharWidth(&dc, &zoom, *item);
    ASSERT_GT(c, 0);
    const double unit = zoom.PixelsToWorldLength(c).value;
    const s_vector normal = item->GetNormalAtStart();
    const double ny = normal.y.value;
    ExpectAt(start.q0, 0, 0);
    ExpectAt(start.q1, 0, 3 * unit * ny);
    ExpectAt(start.q2, 0, 1.5 * unit * ny);
    ExpectAt(at.q0, 1, 0);
    ExpectAt(at.q1, 1, 3 * unit * ny);
    // On a segment the arrows run backwards along the turned normal: the one at the start
    // against it, the one at the point with it.
    const double turnedX = -ny;
    ExpectAt(start.q3, -2 * unit * turnedX, 1.5 * unit * ny);
    ExpectAt(at.q3, 1 + 2 * unit * turnedX, 1.5 * unit * ny);

    // From B to A the start lies right of the end: the witness lines turn over.
    ktProportionalFrame reversedStart;
    ktProportionalFrame reversedAt;
    const auto reversed = OnSegment(ba);
    ktPointProportionalImage::ComputeMarks(reversed.get(), &zoom, &dc, reversedStart, reversedAt);
    const double rny = reversed->GetNormalAtStart().y.value;
    ExpectAt(reversedStart.q0, 4, 0);
    ExpectAt(reversedStart.q1, 4, -3 * unit * rny);
}

TEST_F(ProportionalPictures, TheValueStandsAtTheLabelPlaceAndTheMarksHideWithTheSymbol)
{
    for (const bool hidden : {false, true})
    {
        SCOPED_TRACE(hidden);
        const auto item = OnSegment(ab);
        ktDisplayProperties record = item->GetDisplayProperties();
        record.SetHideSymbol(hidden);
        item->SetDisplayProperties(record);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        image.Draw(&dc, &zoom, item);
        dc.recorder.End();
        const wxRect value = dc.recorder.GetTargetBounds(ktPointProportionalTargetId::Value);
        EXPECT_FALSE(value.IsEmpty());
        // The text's top-left corner is the label's place.
        const wxPoint place = zoom.WorldToScreenPixel(item->GetAttachmentPoint(0));
        EXPECT_NEAR(value.GetLeft(), place.x, 2);
        EXPECT_NEAR(value.GetTop(), place.y, 2);
        EXPECT_EQ(dc.recorder.GetTargetBounds(ktPointProportionalTargetId::Marks).IsEmpty(), hidden);
        // Per mark: the witness line, the shaft, and the arrow with its own shaft and solid head.
        EXPECT_EQ(logDC.CallsStartingWith("DrawLine(").size(), hidden ? 0u : 6u);
        EXPECT_EQ(logDC.CallsStartingWith("DrawPolygon").size(), hidden ? 0u : 2u);
    }
}

TEST_F(ProportionalPictures, TheArrowsRunForwardOnCirclesAndByTheWitnessLineOnLinesAndGraphs)
{
    const auto onCircle = std::make_shared<ktPointProportional>(KRGObject(), qItem, q, circle, ktValue());
    const auto onSegment = OnSegment(ab);
    ktProportionalFrame a;
    ktProportionalFrame b;
    EXPECT_TRUE(ktPointProportionalImage::UseForwardArrows(*onCircle, a, b));
    EXPECT_FALSE(ktPointProportionalImage::UseForwardArrows(*onSegment, a, b));
    // On a circle the start frame stands at the point of angle 0, wherever the point is.
    ktPointProportionalImage::ComputeMarks(onCircle.get(), &zoom, &dc, a, b);
    ExpectAt(a.q0, 12, 0);
    ExpectAt(b.q0, 10, 2);

    // A line: the rule reads the witness line at the start and the order of the x coordinates.
    const KRGObject line = facade.AddLine(Real(0), Real(1), Real(0), true);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->type_code(), graph_type::gline);
    const auto onLine = std::make_shared<ktPointProportional>(KRGObject(), pItem, p, line, ktValue());
    struct Case
    {
        const char* name;
        double startX, witnessDy, pointX;
        bool forward;
    };
    for (const Case& k : {
             Case{"horizontal witness, start left", 0.0, 0.0, 1.0, false},
             Case{"horizontal witness, start right", 2.0, 0.0, 1.0, false},
             Case{"witness down, start left", 0.0, -1.0, 1.0, true},
             Case{"witness up, start left", 0.0, 1.0, 1.0, false},
             Case{"witness up, start right", 2.0, 1.0, 1.0, true},
             Case{"witness down, start right", 2.0, -1.0, 1.0, false},
         })
    {
        SCOPED_TRACE(k.name);
        ktProportionalFrame start;
        ktProportionalFrame point;
        start.q0 = s_point(k.startX, 0.0);
        // D = P0 - P1: a witness end below the start gives D.y > 0.
        start.q1 = s_point(k.startX, k.witnessDy);
        point.q0 = s_point(k.pointX, 0.0);
        EXPECT_EQ(ktPointProportionalImage::UseForwardArrows(*onLine, start, point), k.forward);
    }
}

TEST_F(ProportionalPictures, OnlyTheMarksOpenNoEditorAndOtherItemsGetNoTarget)
{
    const auto item = OnSegment(ab);
    for (const int id : {ktPointProportionalTargetId::Value, 2, -1})
    {
        const auto target = image.GetTarget(item, wxRect(3, 4, 5, 6), id);
        ASSERT_TRUE(target);
        const auto request = target->Activate(nullptr, &zoom);
        ASSERT_TRUE(request) << id;
        EXPECT_EQ(request->GetKind(), ktEditKind::Symbolic);
        EXPECT_EQ(request->text, "0.25");
        EXPECT_EQ(request->rect, wxRect(3, 4, 5, 6));
    }
    EXPECT_FALSE(image.GetTarget(item, wxRect(), ktPointProportionalTargetId::Marks)->Activate(nullptr, &zoom));
    EXPECT_FALSE(image.GetTarget(pItem, wxRect(), 1));
    EXPECT_FALSE(image.GetTarget(std::weak_ptr<ktItem>(), wxRect(), 1));
}

struct ProportionDocument : RendererTest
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

TEST_F(ProportionDocument, ATypedProportionIsAScalarNumberAndNoEquation)
{
    RecordingNotifier notifier;
    auto view = std::make_unique<DocumentView>();
    view->SetDocument(document.get());
    const auto item = std::make_shared<ktPointProportional>();
    ktPointProportionalImage image;
    rendering_testing::ExpectTypedAnswers(image, view.get(), item, notifier,
                                          {
                                              {"a fraction", L"0.25", 0, nullptr},
                                              {"beyond the carrier's end", L"1.5", 0, nullptr},
                                              {"an equation", L"x=2", 1, nullptr},
                                              {"a pair", L"(1,2)", 1, nullptr},
                                          });
}
} // namespace file_ktPointProportionalImageTest
