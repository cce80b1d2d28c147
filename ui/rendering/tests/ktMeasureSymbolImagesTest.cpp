// The area and perimeter measures' pentagon beside their label, and the differential-equation
// box, on a real document: the pentagon's geometry, its fill, the output-name targets.

#include "LoggedDocument.h"
#include "LoggedFigure.h"
#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktDifferentialEquation.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktMeasureSymbolImages.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace file_ktMeasureSymbolImagesTest {

using rendering_testing::DumpCalls;
using rendering_testing::LoggedDocument;
using rendering_testing::RendererTest;

TEST(Pentagon, ARegularPentagonOfSideTwoTextLinesStandsLeftOfTheLabel)
{
    // Text height 10: side 20, width 32.36, height 30.77.
    const std::vector<s_point> q = ktAreaPerimeterMeasureImage::PentagonBeside(100, 50, 10);
    ASSERT_EQ(q.size(), 5u);
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (std::size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(distance(q[i], q[(i + 1) % 5]).value, 20.0, 1e-9);
        left = std::min(left, q[i].x.value);
        right = std::max(right, q[i].x.value);
        top = std::min(top, q[i].y.value);
        bottom = std::max(bottom, q[i].y.value);
    }
    EXPECT_NEAR(right - left, 32.36, 0.01);
    EXPECT_NEAR(bottom - top, 30.77, 0.01);
    // On its base at the bottom, centred on the anchor's height, 0.309 x 20 left of the label.
    EXPECT_NEAR(q[0].y.value, bottom, 1e-9);
    EXPECT_NEAR(q[4].y.value, bottom, 1e-9);
    EXPECT_NEAR((top + bottom) / 2, 50, 0.01);
    EXPECT_NEAR(right, 100 - 0.309017 * 20, 1e-4);
    // Its apex above the base's middle (the screen's y grows downward).
    EXPECT_NEAR(q[2].x.value, (q[0].x.value + q[4].x.value) / 2, 1e-9);
    EXPECT_NEAR(q[2].y.value, top, 1e-9);
}

struct MeasureDocument : LoggedDocument
{
};

struct Polygon
{
    std::vector<wxPoint> corners;
};

std::vector<Polygon> Polygons(const LoggingDC& dc)
{
    std::vector<Polygon> polygons;
    for (const wxString& call : dc.Calls())
    {
        const std::string text = call.utf8_string();
        if (text.rfind("DrawPolygon([", 0) != 0)
            continue;
        Polygon polygon;
        const char* p = text.c_str() + 13;
        int x = 0, y = 0, used = 0;
        while (std::sscanf(p, "%d %d%n", &x, &y, &used) == 2)
        {
            polygon.corners.emplace_back(x, y);
            p += used;
        }
        polygons.push_back(polygon);
    }
    return polygons;
}

TEST_F(MeasureDocument, TheAreaPentagonIsFilledInTheLineColourThePerimeterOneHollow)
{
    const auto circle = document->AddCircle(Point(s_point(0, 0)), Point(s_point(1, 0))).lock();
    ASSERT_TRUE(circle);
    ktAreaPerimeterMeasureImage image;
    struct Case
    {
        const char* name;
        bool area;
    };
    for (const Case& c : std::vector<Case>{{"area", true}, {"perimeter", false}})
    {
        SCOPED_TRACE(c.name);
        const auto measure = std::dynamic_pointer_cast<ktAreaPerimeterMeasure>(
            (c.area ? document->AddAreaMeasure(circle, ktValueMode::Real, nullptr, nullptr, false)
                    : document->AddPerimeterMeasure(circle, ktValueMode::Real, nullptr, nullptr, false))
                .lock());
        ASSERT_TRUE(measure);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        image.Draw(&dc, &zoom, measure);
        dc.recorder.End();
        SCOPED_TRACE(DumpCalls(logDC));
        const std::vector<Polygon> polygons = Polygons(logDC);
        ASSERT_EQ(polygons.size(), 1u);
        ASSERT_EQ(polygons[0].corners.size(), 5u);
        // The brush just before it: the line colour of the measurement kind, solid for an
        // area, transparent for a perimeter; the pen black.
        const wxColour line = measure->GetDisplayProperties().GetLineColour(DisplayKind::Calculation);
        wxString brush, pen;
        for (const wxString& call : logDC.Calls())
        {
            if (call.StartsWith("DrawPolygon"))
                break;
            if (call.StartsWith("SetBrush"))
                brush = call;
            if (call.StartsWith("SetPen"))
                pen = call;
        }
        EXPECT_TRUE(brush.Contains(line.GetAsString(wxC2S_HTML_SYNTAX))) << brush;
        EXPECT_TRUE(brush.EndsWith(c.area ? ", 100)" : ", 106)")) << brush;
        EXPECT_TRUE(pen.StartsWith("SetPen(#000000")) << pen;
        // Two text lines a side, left of the label's box, at the anchor's height.
        const int h = GetItemTextHeight(&dc, &zoom, *measure);
        int left = 100000, right = -100000, top = 100000, bottom = -100000;
        for (const wxPoint& p : polygons[0].corners)
        {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        EXPECT_NEAR(right - left, 1.618034 * 2 * h, 1.5);
        EXPECT_NEAR(bottom - top, 1.538388 * 2 * h, 1.5);
        const wxPoint anchor = zoom.WorldToScreenPixel(measure->GetAttachmentPoint(0));
        EXPECT_NEAR((top + bottom) / 2.0, anchor.y, 1.5);
        const wxRect both = dc.recorder.GetTargetBounds(ktMeasureSymbolTarget::Label);
        EXPECT_LE(both.GetLeft(), left);
        EXPECT_GT(both.GetRight(), right + 0.309 * 2 * h);
        // The measure's pick edits its output name whatever was picked.
        for (const int picked : {kWholeItemTarget, 0, ktMeasureSymbolTarget::Label})
        {
            const auto target = image.GetTarget(measure, wxRect(1, 2, 3, 4), picked);
            ASSERT_TRUE(target);
            const auto request = target->GetEditRequest(nullptr);
            ASSERT_TRUE(request);
            EXPECT_EQ(request->GetKind(), ktEditKind::OutputName);
        }
    }
    // Gone and foreign items draw nothing.
    logDC.ClearCalls();
    image.Draw(&dc, &zoom, circle);
    image.Draw(&dc, &zoom, std::weak_ptr<ktItem>());
    EXPECT_TRUE(Polygons(logDC).empty());
}

TEST_F(MeasureDocument, TheEquationBoxShowsItsResultAndAnyPickRenamesIt)
{
    ktResultSettings settings;
    settings.name = KRName(std::wstring(L"ode"));
    const ktMeasurementArguments arguments{document->GetResultManager(), document->GetBackgroundHandler(), settings};
    const auto equation = std::make_shared<ktDifferentialEquation>(
        120.0, 80.0, 0, arguments, std::optional<ktValue>(ktValue(std::wstring(L"x=1"), 0)));
    ktDifferentialEquationImage image;
    logDC.ClearCalls();
    dc.recorder.Begin(kWholeItemTarget);
    image.Draw(&dc, &zoom, equation);
    dc.recorder.End();
    EXPECT_FALSE(dc.recorder.GetTargetBounds(kWholeItemTarget).IsEmpty()) << DumpCalls(logDC);
    for (const int picked : {kWholeItemTarget, 0, 1, 7})
    {
        SCOPED_TRACE(picked);
        const auto target = image.GetTarget(equation, wxRect(1, 2, 3, 4), picked);
        ASSERT_TRUE(target);
        const auto request = target->GetEditRequest(nullptr);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), ktEditKind::OutputName);
        EXPECT_EQ(request->item.lock(), equation);
    }
    // A missing transform or a foreign item draws nothing.
    logDC.ClearCalls();
    image.Draw(&dc, nullptr, equation);
    image.Draw(&dc, &zoom, std::make_shared<ktAreaMeasure>());
    EXPECT_TRUE(logDC.Calls().empty()) << DumpCalls(logDC);
}

} // namespace file_ktMeasureSymbolImagesTest
