// The point picture: the disc's radius from the point size and the zoom, read off the
// recorded shape and off the pixels of a memory picture, the disc's colours and the context's
// pen and brush afterwards, and the disc at a trial value of a variable.

#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "engine/core/Builders.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CircVertices.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktPointImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace file_ktPointImageTest {

using namespace algebra_building;
using rendering_testing::RendererTest;

std::shared_ptr<ktPoint> PlainPointAt(double x, double y)
{
    return std::make_shared<ktPoint>(KRGObject(new gpoint(s_point(x, y))));
}

struct PointPictures : RendererTest
{
    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(0, 0));
        dc.recorder.Begin(kWholeItemTarget);
    }
    // The disc's recorded bounds.
    wxRect Disc() const { return dc.recorder.GetTargetBounds(ktPointTarget::Disc); }

    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;
    ktPointImage image;
};

// A 41 x 41 picture with a white background and a black point of size 3 drawn on the centre
// of pixel (20, 20).
wxImage DrawnDisc(ktPointImage& image, double zoomFactor)
{
    wxBitmap bitmap(41, 41, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    {
        wxGCDCEx smooth(memory);
        vnDC dc(&smooth);
        ktZoom zoom;
        zoom.SetResolution(96, 96);
        zoom.ZoomBy(zoomFactor);
        const s_point centre = zoom.ScreenToWorld(wxPoint(20, 20));
        const auto point = PlainPointAt(centre.x.value, centre.y.value);
        point->GetDisplayProperties().SetPointSize(3);
        point->GetDisplayProperties().SetPointColour(wxColour(0, 0, 0));
        image.Draw(&dc, &zoom, point);
    }
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

bool Inked(const wxImage& picture, int x, int y)
{
    return picture.GetRed(x, y) < 128 && picture.GetGreen(x, y) < 128;
}

TEST_F(PointPictures, TheDiscsRadiusIsThePointSizeTimesTheZoomTruncatedAndAtLeastOne)
{
    struct Case
    {
        const char* name;
        int pointSize;
        double zoomFactor;
        int radius;
    };
    for (const Case& c : std::vector<Case>{
             {"size 3 at zoom 0.3", 3, 0.3, 1},
             {"size 3 at zoom 1", 3, 1.0, 3},
             {"size 3 at zoom 2", 3, 2.0, 6},
             {"size 3 at zoom 2.9 truncates", 3, 2.9, 8},
             {"size 0 still draws one pixel", 0, 1.0, 1},
             {"a tiny zoom still draws one pixel", 5, 0.01, 1},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        ktZoom zoomed(zoom);
        zoomed.ZoomBy(c.zoomFactor);
        ASSERT_NEAR(zoomed.GetZoomFactor().value, c.zoomFactor, 1e-9);
        const auto point = PlainPointAt(0.5, -0.25);
        point->GetDisplayProperties().SetPointSize(c.pointSize);
        EXPECT_EQ(GetPointMarkRadius(*point, &zoomed), c.radius);
        image.Draw(&dc, &zoomed, point);
        dc.recorder.End();
        const wxPoint centre = zoomed.WorldToScreenPixel(s_point(0.5, -0.25));
        const std::vector<wxString> ellipses = logDC.CallsStartingWith("DrawEllipse");
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_EQ(ellipses[0], wxString::Format("DrawEllipse(%d, %d, %d, %d)", centre.x - c.radius,
                                                centre.y - c.radius, 2 * c.radius, 2 * c.radius));
        EXPECT_TRUE(Disc().Contains(centre));
    }
}

TEST_F(PointPictures, TheDiscIsFilledInThePointColourAndThePenAndBrushComeBack)
{
    const auto point = PlainPointAt(0, 0);
    point->GetDisplayProperties().SetPointColour(wxColour(200, 0, 0));
    logDC.SetPen(wxPen(wxColour(1, 2, 3), 5));
    logDC.SetBrush(wxBrush(wxColour(4, 5, 6)));
    logDC.ClearCalls();
    image.Draw(&dc, &zoom, point);
    const std::vector<wxString> expected = {
        "SetPen(#C80000, 2, 100)", "SetBrush(#C80000, 100)", "SetBrush(null)", "SetPen(null)",
        "SetPen(#010203, 5, 100)", "SetBrush(#040506, 100)",
    };
    std::vector<wxString> state;
    for (const wxString& call : logDC.Calls())
        if (call.StartsWith("SetPen") || call.StartsWith("SetBrush"))
            state.push_back(call);
    EXPECT_EQ(state, expected);
    EXPECT_EQ(logDC.GetPen().GetColour(), wxColour(1, 2, 3));
    EXPECT_EQ(logDC.GetBrush().GetColour(), wxColour(4, 5, 6));
}

TEST_F(PointPictures, NothingIsDrawnForAGoneOrForeignItemOrWithoutContextOrZoom)
{
    const auto segment = std::make_shared<ktLineSegment>(KRGObject());
    std::weak_ptr<ktItem> gone;
    {
        const auto point = PlainPointAt(0, 0);
        gone = point;
        image.Draw(nullptr, &zoom, point);
        image.Draw(&dc, nullptr, point);
    }
    image.Draw(&dc, &zoom, gone);
    image.Draw(&dc, &zoom, segment);
    EXPECT_TRUE(logDC.Calls().empty());
}

TEST_F(PointPictures, HugeOrIndeterminatePositionsNeverReachTheToolkitAsNonFinitePixels)
{
    for (const double x : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()})
    {
        SCOPED_TRACE(x);
        logDC.ClearCalls();
        image.Draw(&dc, &zoom, PlainPointAt(x, 0));
        for (const wxString& call : logDC.CallsStartingWith("DrawEllipse"))
            ADD_FAILURE() << call;
    }
}

// --- at a trial value of a variable ---

struct PointTraces : PointPictures
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    const SymScalar t = Var(L"t", 1.0);

    std::shared_ptr<ktPoint> SymbolicPoint(const SymScalar& x, const SymScalar& y)
    {
        return std::make_shared<ktPoint>(KRGObject(new SymGPoint(&algorithms, SymPoint(x, y))));
    }
};

TEST_F(PointTraces, ADiscStandsWhereTheEngineEvaluatesThePointElseNothingAndFalse)
{
    struct Case
    {
        const char* name;
        SymScalar x;
        double value;
        bool drawn;
        double expectedX;
    };
    for (const Case& c : std::vector<Case>{
             {"2t at 1.5", t * Real(2), 1.5, true, 3.0},
             {"2t at -1", t * Real(2), -1.0, true, -2.0},
             {"1/t at 0", Real(1) / t, 0.0, false, 0.0},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        const auto point = SymbolicPoint(c.x, Real(1));
        EXPECT_EQ(image.DrawDragged(&dc, &zoom, point, nullptr, t, KRReal(c.value)), c.drawn);
        dc.recorder.End();
        if (!c.drawn)
        {
            EXPECT_TRUE(logDC.Calls().empty());
            EXPECT_TRUE(Disc().IsEmpty());
            continue;
        }
        const wxPoint centre = zoom.WorldToScreenPixel(s_point(c.expectedX, 1));
        EXPECT_EQ(logDC.CallsStartingWith("DrawEllipse").size(), 1u);
        EXPECT_EQ(Disc().GetLeft() + Disc().GetWidth() / 2, centre.x);
        EXPECT_EQ(Disc().GetTop() + Disc().GetHeight() / 2, centre.y);
    }
}

TEST_F(PointTraces, APlainPointAGoneItemOrAMissingContextAnswerFalse)
{
    const auto symbolic = SymbolicPoint(t, Real(0));
    EXPECT_FALSE(image.DrawDragged(&dc, &zoom, PlainPointAt(1, 1), nullptr, t, KRReal(1.0)));
    EXPECT_FALSE(image.DrawDragged(nullptr, &zoom, symbolic, nullptr, t, KRReal(1.0)));
    EXPECT_FALSE(image.DrawDragged(&dc, nullptr, symbolic, nullptr, t, KRReal(1.0)));
    EXPECT_FALSE(image.DrawDragged(&dc, &zoom, std::weak_ptr<ktItem>(), nullptr, t, KRReal(1.0)));
    EXPECT_FALSE(image.DrawDragged(&dc, &zoom, std::make_shared<ktLineSegment>(KRGObject()), nullptr, t,
                                   KRReal(1.0)));
    EXPECT_TRUE(logDC.Calls().empty());
}

// --- the pixels ---

TEST_F(PointPictures, TheDiscsPixelsReachItsRadiusAndStopShortOfThreeMore)
{
    // The rim (width 2) reaches about one pixel past the radius, anti-aliased.
    struct Case
    {
        const char* name;
        double zoomFactor;
        int radius;
    };
    for (const Case& c : std::vector<Case>{{"zoom 0.3", 0.3, 1}, {"zoom 1", 1.0, 3}, {"zoom 2", 2.0, 6}})
    {
        SCOPED_TRACE(c.name);
        const wxImage picture = DrawnDisc(image, c.zoomFactor);
        EXPECT_TRUE(Inked(picture, 20, 20));
        for (const wxPoint& direction : {wxPoint(1, 0), wxPoint(-1, 0), wxPoint(0, 1), wxPoint(0, -1)})
        {
            SCOPED_TRACE(testing::Message() << direction.x << ", " << direction.y);
            EXPECT_TRUE(Inked(picture, 20 + direction.x * c.radius, 20 + direction.y * c.radius));
            EXPECT_FALSE(Inked(picture, 20 + direction.x * (c.radius + 3), 20 + direction.y * (c.radius + 3)));
        }
    }
}

} // namespace file_ktPointImageTest
