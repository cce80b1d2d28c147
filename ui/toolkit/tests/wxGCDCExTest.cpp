#include "ui/toolkit/wxGCDCEx.h"

#include "PaintThrough.h"

#include "ui/testing/Screenshots.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace file_wxGCDCExTest {

namespace
{
struct Box
{
    wxCoord minX, minY, maxX, maxY;
};

Box BoxOf(const wxDC& dc)
{
    return {dc.MinX(), dc.MinY(), dc.MaxX(), dc.MaxY()};
}

void ExpectBox(const wxDC& dc, const Box& expected)
{
    const Box box = BoxOf(dc);
    EXPECT_EQ(box.minX, expected.minX);
    EXPECT_EQ(box.minY, expected.minY);
    EXPECT_EQ(box.maxX, expected.maxX);
    EXPECT_EQ(box.maxY, expected.maxY);
}

// A DC over a memory bitmap, with the origin moved to its middle so that negative
// coordinates are drawn too.
class GCDCExTest : public testing::Test
{
protected:
    GCDCExTest() : bitmap_(100, 100, 24), memory_(bitmap_), dc_(memory_) {}

    wxBitmap bitmap_;
    wxMemoryDC memory_;
    wxGCDCEx dc_;
};

TEST_F(GCDCExTest, ArcsAddTheBoxOfThePartOfTheCircleTheyCover)
{
    ASSERT_TRUE(dc_.IsOk());
    struct Case
    {
        const char* name;
        wxPoint start, end;
        Box box;
    };
    const Case cases[] = {
        {"upper half", {10, 0}, {-10, 0}, {-10, -10, 10, 0}},
        {"lower half", {-10, 0}, {10, 0}, {-10, 0, 10, 10}},
        {"three quarters from the top", {0, -10}, {10, 0}, {-10, -10, 10, 10}},
        // The toolkit draws an arc as a pie and adds its centre to the box itself.
        {"small arc across angle 0", {10, 2}, {10, -2}, {0, -2, 10, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        dc_.ResetBoundingBox();
        dc_.DrawArc(c.start, c.end, wxPoint(0, 0));
        ExpectBox(dc_, c.box);
    }
}

TEST_F(GCDCExTest, EllipsesPolylinesAndPolygonsAddTheirPoints)
{
    dc_.ResetBoundingBox();
    dc_.DrawEllipse(5, 5, 10, 4);
    ExpectBox(dc_, {5, 5, 15, 9});

    const wxPoint points[] = {{0, 0}, {10, 5}, {3, 20}};
    dc_.ResetBoundingBox();
    dc_.DrawLines(3, points, 100, 200);
    ExpectBox(dc_, {100, 200, 110, 220});
    dc_.ResetBoundingBox();
    dc_.DrawPolygon(3, points, -50, -60);
    ExpectBox(dc_, {-50, -60, -40, -40});
}

TEST_F(GCDCExTest, TheUnderlyingDCIsKeptOnlyWhenSet)
{
    EXPECT_EQ(dc_.GetUnderlyingDC(), nullptr);
    dc_.SetUnderlyingDC(&memory_);
    EXPECT_EQ(dc_.GetUnderlyingDC(), &memory_);
    const wxGCDCEx empty;
    EXPECT_EQ(empty.GetUnderlyingDC(), nullptr);
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("wxGCDCEx"));
    EXPECT_NE(dynamic_cast<wxGCDCEx*>(made.get()), nullptr);
}

TEST(GCDCExTargetTest, WindowsGetAGraphicsContextAndOtherDCsOneThatOnlyMeasures)
{
    wxFrame frame(nullptr, wxID_ANY, "Plimsy");
    frame.Show();
    wxClientDC client(&frame);
    wxGCDCEx onWindow(client);
    EXPECT_TRUE(onWindow.IsOk());
    EXPECT_NE(onWindow.GetGraphicsContext(), nullptr);

    wxScreenDC screen;
    wxGCDCEx onScreen(screen);
    wxCoord width = 0, height = 0;
    onScreen.GetTextExtent("Plimsy", &width, &height);
    EXPECT_GT(width, 0);
    onScreen.DrawEllipse(1, 2, 3, 4);
    EXPECT_EQ(onScreen.MaxX(), 4);
}

TEST(GCDCExRenderTest, ACircleIsDrawnAntiAliased)
{
    wxBitmap bitmap(100, 100, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx dc(memory);
        dc.SetPen(wxPen(*wxBLACK, 1));
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawCircle(50, 50, 40);
    }
    const wxImage image = bitmap.ConvertToImage();
    ASSERT_TRUE(image.SaveFile("AntiAliasedCircle.png", wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetRed(5, 5), 255);
    EXPECT_EQ(image.GetRed(50, 50), 0);
    int grey = 0;
    for (int x = 0; x < 100; ++x)
    {
        const int value = image.GetRed(x, 50);
        if (value > 0 && value < 255)
            ++grey;
    }
    for (int y = 0; y < 100; ++y)
    {
        const int value = image.GetRed(50 + 28, y);
        if (value > 0 && value < 255)
            ++grey;
    }
    EXPECT_GT(grey, 0) << "no anti-aliased pixel on the circle's edge";
}
// A scene that changes fonts, text colours, pens and brushes between primitives, and comes
// back to earlier ones (which the DC then selects from the graphics objects it made before).
void DrawStateScene(wxDC& dc)
{
    const wxFont plain(wxFontInfo(11).FaceName("DejaVu Sans"));
    const wxFont large(wxFontInfo(17).FaceName("DejaVu Sans").Bold());
    const wxColour colours[] = {*wxBLACK, wxColour(200, 30, 90), wxColour(20, 140, 60, 128), *wxBLUE};
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 8; ++i)
        {
            const wxColour& colour = colours[(i + round) % 4];
            const int x = 10 + 45 * i, y = 10 + 100 * round;
            // A fresh pen and brush of the same colour every time, as the renderers make them.
            wxPen pen(colour, 1 + i % 3);
            if (i % 4 == 3)
                pen.SetCap(wxCAP_BUTT);
            if (i == 5)
                pen.SetStyle(wxPENSTYLE_SHORT_DASH);
            dc.SetPen(pen);
            dc.SetBrush(i == 6 ? *wxTRANSPARENT_BRUSH : wxBrush(colours[(i + 1) % 4]));
            dc.DrawLine(x, y, x + 30, y + 25);
            const wxPoint head[] = {{x, y + 30}, {x + 14, y + 36}, {x + 3, y + 44}};
            dc.DrawPolygon(3, head);
            dc.DrawCircle(x + 25, y + 40, 4 + i % 3);
            dc.SetFont(i % 2 == 0 ? plain : large);
            dc.SetTextForeground(colour);
            dc.DrawText(wxString::Format("P%d", i + 8 * round), x, y + 52);
            dc.SetTextForeground(colours[(i + 2) % 4]);
            dc.DrawText(L"ab", x + 12, y + 70);
            dc.SetPen(wxNullPen);
            dc.SetBrush(wxNullBrush);
            dc.DrawRectangle(x, y + 88, 10, 5);
        }
}

wxImage RenderStateScene(bool extended)
{
    wxBitmap bitmap(380, 200, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        toolkit_testing::PaintThrough(extended, memory, DrawStateScene);
    }
    return bitmap.ConvertToImage();
}

TEST(GCDCExRenderTest, FontsPensAndBrushesDrawAsTheToolkitsOwn)
{
    const wxImage toolkit = RenderStateScene(false);
    const wxImage extended = RenderStateScene(true);
    ASSERT_EQ(toolkit.GetSize(), extended.GetSize());
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < toolkit.GetHeight(); ++y)
        for (int x = 0; x < toolkit.GetWidth(); ++x)
        {
            if (toolkit.GetRed(x, y) != 255 || toolkit.GetGreen(x, y) != 255 || toolkit.GetBlue(x, y) != 255)
                ++inked;
            if (toolkit.GetRed(x, y) != extended.GetRed(x, y) || toolkit.GetGreen(x, y) != extended.GetGreen(x, y) ||
                toolkit.GetBlue(x, y) != extended.GetBlue(x, y))
                ++differing;
        }
    EXPECT_GT(inked, 2000);
    EXPECT_EQ(differing, 0);
}

TEST(GCDCExRenderTest, TheSelectedFontPenAndBrushAreAnswered)
{
    wxBitmap bitmap(20, 20, 24);
    wxMemoryDC memory(bitmap);
    wxGCDCEx dc(memory);
    const wxFont font(wxFontInfo(9).FaceName("DejaVu Sans"));
    const wxPen pen(wxColour(10, 20, 30), 3);
    const wxBrush brush(wxColour(40, 50, 60));
    dc.SetFont(font);
    dc.SetTextForeground(*wxRED);
    dc.SetPen(pen);
    dc.SetBrush(brush);
    EXPECT_TRUE(dc.GetFont().IsSameAs(font));
    EXPECT_EQ(dc.GetTextForeground(), *wxRED);
    EXPECT_EQ(dc.GetPen(), pen);
    EXPECT_EQ(dc.GetBrush(), brush);
    dc.SetPen(wxNullPen);
    EXPECT_FALSE(dc.GetPen().IsOk());
}

// Long polylines as the renderers draw them, in whole pixels: a function graph at a point per
// column, a circle at a point per pixel of its rim and a parabola branch of 17 points that
// runs out of the picture; thin and wide pens.
void DrawLongPolylines(wxDC& dc)
{
    std::vector<wxPoint> graph;
    for (int x = -20; x < 420; ++x)
        graph.emplace_back(x, static_cast<int>(std::lround(90 + 50 * std::sin(x / 15.0))));
    std::vector<wxPoint> circle;
    for (int k = 0; k <= 600; ++k)
        circle.emplace_back(static_cast<int>(std::lround(280 + 95 * std::cos(k * 2 * M_PI / 600))),
                            static_cast<int>(std::lround(190 + 95 * std::sin(k * 2 * M_PI / 600))));
    std::vector<wxPoint> branch;
    for (int k = 0; k <= 16; ++k)
    {
        const double t = -1 + k / 8.0;
        branch.emplace_back(static_cast<int>(std::lround(120 + 260 * t)),
                            static_cast<int>(std::lround(290 - 330 * t * t)));
    }
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.DrawLines(static_cast<int>(graph.size()), graph.data());
    dc.SetPen(wxPen(wxColour(20, 20, 160), 1));
    dc.DrawLines(static_cast<int>(circle.size()), circle.data());
    dc.SetPen(wxPen(wxColour(160, 0, 0), 3));
    dc.DrawLines(static_cast<int>(branch.size()), branch.data());
}

// Three times over, each time lower down, so that the later strokes are drawn from the
// pictures the DC keeps of the earlier ones; parts run off the bitmap, and with `clipped` the
// DC is clipped to a rectangle that cuts every polyline.
wxImage RenderLongPolylines(bool extended, bool clipped)
{
    wxBitmap bitmap(400, 300, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(wxBrush(wxColour(250, 240, 200)));
        memory.Clear();
        const auto draw = [clipped](wxDC& dc) {
            if (clipped)
                dc.SetClippingRegion(30, 25, 310, 230);
            for (int pass = 0; pass < 3; ++pass)
            {
                dc.SetDeviceOrigin(0, 23 * pass);
                DrawLongPolylines(dc);
            }
        };
        toolkit_testing::PaintThrough(extended, memory, draw);
    }
    return bitmap.ConvertToImage();
}

// Each paint on a new DC, as the view paints: the later ones draw from the pictures the
// earlier DCs left.
TEST(GCDCExRenderTest, LongPolylinesHaveTheToolkitsPixelsAlsoWhenDrawnAgain)
{
    for (int paint = 0; paint < 3; ++paint)
        for (bool clipped : {false, true})
        {
            SCOPED_TRACE(clipped ? "clipped" : "whole");
            SCOPED_TRACE(paint);
            const wxImage toolkit = RenderLongPolylines(false, clipped);
            const wxImage extended = RenderLongPolylines(true, clipped);
            KeepScreenshot(extended, clipped ? "LongPolylinesClipped.png" : "LongPolylines.png");
            ASSERT_EQ(toolkit.GetSize(), extended.GetSize());
            int inked = 0, differing = 0;
            for (int y = 0; y < toolkit.GetHeight(); ++y)
                for (int x = 0; x < toolkit.GetWidth(); ++x)
                {
                    inked += toolkit.GetRed(x, y) < 128;
                    differing += toolkit.GetRed(x, y) != extended.GetRed(x, y) ||
                                 toolkit.GetGreen(x, y) != extended.GetGreen(x, y) ||
                                 toolkit.GetBlue(x, y) != extended.GetBlue(x, y);
                }
            EXPECT_GT(inked, clipped ? 2000 : 3000);
            EXPECT_EQ(differing, 0);
        }
}
} // namespace

}  // namespace file_wxGCDCExTest
