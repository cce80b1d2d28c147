#include "ui/drawing/vnDC.h"

#include "engine/geometry/NumericRegion.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxGCDCEx.h"

#include "ShapeKinds.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>
#include "engine/testing/DynamicType.h"

namespace file_vnDCTest {

namespace
{
// A drawing context over a logging DC, recording under target 1.
class DrawingContextTest : public testing::Test
{
protected:
    DrawingContextTest() : dc_(&target_) {}

    vnShapeSet Recorded()
    {
        dc_.recorder.End();
        vnShapeSet shapes;
        dc_.recorder.LoadShapes(shapes, 1);
        return shapes;
    }

    LoggingDC target_;
    vnDC dc_;
};

TEST_F(DrawingContextTest, WithoutAClipRectangleTheVisibleRegionIsLarge)
{
    EXPECT_EQ(dc_.GetClipRect(), wxRect(-100, -100, 100000, 100000));
    EXPECT_EQ(dc_.GetVisibleRect(), wxRect(-150, -150, 100100, 100100));
    s_region region;
    dc_.GetVisibleRegion(region);
    EXPECT_EQ(region.left.value, -150);
    EXPECT_EQ(region.right.value, 99949);
    dc_.clipRect = wxRect(0, 0, 640, 480);
    EXPECT_EQ(dc_.GetVisibleRect(), wxRect(-50, -50, 740, 580));
}

TEST_F(DrawingContextTest, PrimitivesDrawAndRecordTheirShapes)
{
    dc_.BeginRecording(1);
    dc_.SetPen(wxPen(*wxBLACK, 2));
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    target_.ClearCalls();
    dc_.DrawRectangle(wxRect(20, 0, -10, 5), true);
    dc_.DrawRectangle(wxRect(0, 0, 3, 3), false);
    const wxPoint one[] = {{1, 1}};
    dc_.DrawLines(1, one);
    const wxPoint two[] = {{1, 1}, {5, 5}};
    dc_.DrawLines(2, two, 10, 0);
    dc_.DrawCircle(50, 50, 10);
    dc_.DrawArc(60, 50, 50, 40, 50, 50);
    dc_.DrawEllipse(wxPoint(0, 0), wxSize(4, 4));
    dc_.DrawRoundedRectangle(wxRect(0, 0, 4, 4), 1);
    dc_.DrawLine(wxPoint(0, 0), wxPoint(3, 4));
    EXPECT_EQ(target_.Calls(), (std::vector<wxString>{
                                   "DrawRectangle(10, 0, 10, 5)",
                                   "DrawRectangle(0, 0, 3, 3)",
                                   "DrawLines([1 1 5 5], 10, 0)",
                                   "DrawEllipse(40, 40, 20, 20)",
                                   "DrawArc(60, 50, 50, 40, 50, 50)",
                                   "DrawEllipse(0, 0, 4, 4)",
                                   "DrawRoundedRectangle(0, 0, 4, 4, 1)",
                                   "DrawLine(0, 0, 3, 4)",
                               }));
    const vnShapeSet shapes = Recorded();
    ASSERT_EQ(shapes.size(), 5u);
    EXPECT_EQ(shapes[0]->GetBounds(), wxRect(10, 0, 10, 5));
    EXPECT_EQ(CountOf<vnShapeSet::PolyLine>(shapes), 1);
    EXPECT_EQ(shapes[1]->GetBounds(), wxRect(11, 1, 5, 5));
    EXPECT_EQ(CountOf<vnShapeSet::Circle>(shapes), 1);
    EXPECT_EQ(CountOf<vnShapeSet::Arc>(shapes), 1);
    const auto* segment = dynamic_cast<const vnShapeSet::Segment*>(shapes[4].get());
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->width, 2);
}

TEST_F(DrawingContextTest, TheBrushDecidesBetweenOutlinesAndSolidShapes)
{
    dc_.BeginRecording(1);
    dc_.SetPen(wxPen(*wxBLACK, 1));
    dc_.SetBrush(*wxBLACK_BRUSH);
    dc_.DrawCircle(wxPoint(50, 50), 10);
    dc_.DrawArc(60, 50, 50, 40, 50, 50);
    dc_.DrawEllipticArc(wxPoint(0, 0), wxSize(20, 10), 0, 90, true);
    const wxPoint triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    dc_.DrawPolygon(3, triangle, 0, 0, true);
    dc_.DrawPolygon(3, triangle, 0, 0, false);
    const vnShapeSet shapes = Recorded();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(DynamicType(shapes[0]), typeid(vnShapeSet::SolidCircle));
    EXPECT_EQ(DynamicType(shapes[1]), typeid(vnShapeSet::SolidPolygon));
    EXPECT_EQ(DynamicType(shapes[2]), typeid(vnShapeSet::Polygon));
    // A 1 x 1 pick at the centre: the disc is hit unless only outlines count.
    EXPECT_TRUE(shapes[0]->HitTest(wxRect(50, 50, 1, 1), false));
    EXPECT_FALSE(shapes[0]->HitTest(wxRect(50, 50, 1, 1), true));
}

TEST_F(DrawingContextTest, ATransparentCircleIsMissedAtItsCentre)
{
    dc_.BeginRecording(1);
    dc_.SetPen(wxPen(*wxBLACK, 1));
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    dc_.DrawCircle(50, 50, 10);
    dc_.EndRecording();
    EXPECT_FALSE(dc_.recorder.HitTest(wxRect(50, 50, 1, 1), 1));
    EXPECT_FALSE(dc_.recorder.HitTestOutline(wxRect(50, 50, 1, 1), 1));
    EXPECT_TRUE(dc_.recorder.HitTest(wxRect(60, 50, 1, 1), 1));
}

TEST_F(DrawingContextTest, EllipticArcsRecordTheirEndsOnTheEllipse)
{
    dc_.BeginRecording(1);
    dc_.SetPen(wxPen(*wxBLACK, 3));
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    dc_.DrawEllipticArc(wxPoint(0, 0), wxSize(100, 40), 0, 90, true);
    dc_.DrawEllipticArc(wxPoint(0, 0), wxSize(100, 40), 0, 90, false);
    const vnShapeSet shapes = Recorded();
    ASSERT_EQ(shapes.size(), 1u);
    const auto* arc = dynamic_cast<const vnShapeSet::EllipticalArc*>(shapes[0].get());
    ASSERT_TRUE(arc);
    EXPECT_EQ(wxPoint(arc->x1, arc->y1), wxPoint(100, 20));
    EXPECT_EQ(wxPoint(arc->x2, arc->y2), wxPoint(50, 0));
    EXPECT_EQ(arc->ellipse, wxRect(0, 0, 100, 40));
    EXPECT_EQ(arc->width, 3);
    EXPECT_DOUBLE_EQ(arc->endAngle, 90);
}

TEST_F(DrawingContextTest, WithDrawingOffNothingReachesTheDCButShapesAndStateDo)
{
    dc_.BeginRecording(1);
    dc_.DrawText("Plimsy", 5, 6);
    dc_.drawing = false;
    target_.ClearCalls();
    dc_.SetPen(wxPen(*wxBLUE, 4));
    dc_.DrawText("Plimsy", 5, 6);
    dc_.DrawLine(0, 0, 10, 10);
    dc_.DrawCircle(5, 5, 5);
    dc_.Clear();
    dc_.DrawLabel("label", wxNullBitmap, wxRect(0, 0, 50, 20));
    dc_.DrawBitmap(wxNullBitmap, wxPoint(3, 4));
    EXPECT_TRUE(dc_.Blit(1, 2, 30, 40, nullptr, 0, 0));
    EXPECT_EQ(dc_.GetCharHeight(), 13);
    EXPECT_EQ(target_.Calls(), (std::vector<wxString>{"SetPen(#0000FF, 4, 100)"}));
    const vnShapeSet shapes = Recorded();
    ASSERT_EQ(shapes.size(), 6u);
    EXPECT_EQ(shapes[0]->GetBounds(), wxRect(5, 6, 42, 13));
    EXPECT_EQ(shapes[1]->GetBounds(), shapes[0]->GetBounds());
    EXPECT_EQ(shapes[4]->GetBounds(), wxRect(3, 4, 0, 0));
    EXPECT_EQ(shapes[5]->GetBounds(), wxRect(1, 2, 30, 40));
}

TEST_F(DrawingContextTest, StateAndQueriesAreForwarded)
{
    dc_.SetUserScale(2, 3);
    double x = 0, y = 0;
    dc_.GetUserScale(&x, &y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
    dc_.SetLogicalOrigin(4, 5);
    dc_.SetDeviceOrigin(6, 7);
    dc_.SetAxisOrientation(true, true);
    dc_.SetTextForeground(*wxRED);
    dc_.SetLogicalFunction(wxCOPY);
    dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    EXPECT_TRUE(dc_.StartDoc("doc"));
    dc_.StartPage();
    dc_.EndPage();
    dc_.EndDoc();
    EXPECT_EQ(target_.Calls(),
              (std::vector<wxString>{"SetUserScale(2, 3)", "SetLogicalOrigin(4, 5)", "SetDeviceOrigin(6, 7)",
                                     "SetAxisOrientation(1, 1)", "SetTextForeground(#FF0000)",
                                     "SetLogicalFunction(5)", "SetBackgroundMode(106)", "StartDoc(doc)",
                                     "StartPage()", "EndPage()", "EndDoc()"}));
    wxCoord width = 0, height = 0, line = 0;
    dc_.GetMultiLineTextExtent("ab\ncde", &width, &height, &line);
    EXPECT_EQ(width, 21);
    EXPECT_EQ(height, 26);
    EXPECT_EQ(dc_.GetPPI(), wxSize(96, 96));
    EXPECT_TRUE(dc_.IsOk());
    EXPECT_TRUE(dc_.CanGetTextExtent());
}

TEST_F(DrawingContextTest, RecordingNestsAndStartsOnceWithTheOuterTarget)
{
    EXPECT_EQ(dc_.EndRecording(), 0);
    dc_.BeginRecording(4);
    dc_.BeginRecording(9);
    dc_.DrawLine(0, 0, 5, 5);
    EXPECT_EQ(dc_.EndRecording(), 1);
    EXPECT_TRUE(dc_.recorder.IsRecording());
    EXPECT_EQ(dc_.EndRecording(), 0);
    EXPECT_FALSE(dc_.recorder.IsRecording());
    EXPECT_EQ(dc_.recorder.GetTargetIds(), (std::set<int>{4}));
    EXPECT_EQ(dc_.EndRecording(), 0);
}

TEST_F(DrawingContextTest, PoppingAClipRectangleLeavesTheOnesBelow)
{
    dc_.PushClippingRect(wxRect(0, 0, 100, 100));
    dc_.PushClippingRect(50, 50, 100, 100);
    dc_.PopClippingRect();
    dc_.PopClippingRect();
    dc_.PopClippingRect();
    EXPECT_EQ(target_.Calls(), (std::vector<wxString>{"SetClippingRegion(0, 0, 100, 100)",
                                                      "SetClippingRegion(50, 50, 100, 100)",
                                                      "DestroyClippingRegion()", "SetClippingRegion(0, 0, 100, 100)",
                                                      "DestroyClippingRegion()"}));
}

TEST_F(DrawingContextTest, TheRecordedEllipseIsTheCircleOfItsBox)
{
    dc_.BeginRecording(1);
    dc_.SetPen(wxPen(*wxBLACK, 2));
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    dc_.RecordEllipse(wxRect(10, 20, 21, 21));
    const vnShapeSet shapes = Recorded();
    ASSERT_EQ(shapes.size(), 1u);
    const auto* circle = dynamic_cast<const vnShapeSet::Circle*>(shapes[0].get());
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->x, 20);
    EXPECT_EQ(circle->y, 30);
    EXPECT_EQ(circle->radius, 10);
    EXPECT_EQ(circle->width, 2);
}

// Used before it has a DC, the context asserts in debug builds and otherwise does nothing.
TEST(vnDCWithoutDCTest, OperationsDoNothingAndMeasuresAnswerZero)
{
    vnDC dc;
    EXPECT_FALSE(dc.IsOk());
    dc.BeginRecording(1);
    EXPECT_DEBUG_DEATH(dc.DrawLine(0, 0, 5, 5), "device context");
    EXPECT_DEBUG_DEATH(dc.SetPen(*wxBLACK_PEN), "device context");
    EXPECT_DEBUG_DEATH(dc.DrawText("text", 0, 0), "device context");
    EXPECT_DEBUG_DEATH(dc.PushClippingRect(0, 0, 5, 5), "device context");
#ifdef NDEBUG
    EXPECT_EQ(dc.GetCharHeight(), 0);
    EXPECT_EQ(dc.GetPPI(), wxSize(0, 0));
    EXPECT_FALSE(dc.StartDoc("doc"));
    double x = 1, y = 1;
    dc.GetLogicalScale(&x, &y);
    EXPECT_EQ(x, 0);
#endif
    dc.EndRecording();
    EXPECT_TRUE(dc.recorder.GetTargetIds().empty());
}

TEST(vnDCOwnershipTest, AnOwnedDCIsReleasedWhenAnotherTakesItsPlace)
{
    auto owned = std::make_shared<LoggingDC>();
    std::weak_ptr<LoggingDC> watch = owned;
    vnDC dc;
    dc.SetOwnedDC(std::move(owned));
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(dc.GetDC(), watch.lock().get());
    dc.SetDC(dc.GetDC());
    EXPECT_FALSE(watch.expired());
    LoggingDC other;
    dc.SetDC(&other);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(dc.GetDC(), &other);
}

// On a real bitmap DC: the clipping the toolkit reports after a pop, and highlights.
class MemoryDrawingTest : public testing::Test
{
protected:
    MemoryDrawingTest() : bitmap_(200, 100, 24), memory_(bitmap_), dc_(&memory_)
    {
        memory_.SetBackground(*wxWHITE_BRUSH);
        memory_.Clear();
    }

    wxBitmap bitmap_;
    wxMemoryDC memory_;
    vnDC dc_;
};

TEST_F(MemoryDrawingTest, TheDeviceIsClippedToTheRectanglesLeftOnTheStack)
{
    dc_.PushClippingRect(wxRect(10, 10, 50, 50));
    dc_.PushClippingRect(wxRect(30, 30, 100, 100));
    wxRect box;
    memory_.GetClippingBox(box);
    EXPECT_EQ(box, wxRect(30, 30, 30, 30));
    dc_.PopClippingRect();
    memory_.GetClippingBox(box);
    EXPECT_EQ(box, wxRect(10, 10, 50, 50));
    dc_.DestroyClippingRegion();
    dc_.PopClippingRect();
    memory_.GetClippingBox(box);
    EXPECT_EQ(box, wxRect(0, 0, 200, 100));
}

// Coordinates from document geometry: negative sizes, empty lists and polygons of one point
// reach the toolkit without an assertion and leave no shape that a pick could hit.
TEST_F(MemoryDrawingTest, UntrustedSizesDrawNothingHittable)
{
    dc_.BeginRecording(1);
    dc_.SetPen(wxPen(*wxBLACK, 1));
    dc_.SetBrush(*wxBLACK_BRUSH);
    const wxPoint one[] = {{5, 5}};
    dc_.DrawCircle(5, 5, -5);
    dc_.DrawLines(0, nullptr);
    dc_.DrawLineList(nullptr);
    dc_.DrawPolygon(0, nullptr, 0, 0, true);
    dc_.DrawPolygon(1, one, 0, 0, true);
    dc_.DrawPolygonList(nullptr, 0, 0, false);
    dc_.DrawEllipticArc(wxPoint(5, 5), wxSize(0, 0), 0, 90, true);
    dc_.DrawEllipticArc(wxPoint(5, 5), wxSize(0, 7), 0, 90, true);
    dc_.DrawEllipticArc(wxPoint(5, 5), wxSize(-4, -6), 0, 90, true);
    dc_.DrawEllipse(wxPoint(5, 5), wxSize(0, 0));
    dc_.DrawEllipse(wxPoint(5, 5), wxSize(-4, 6));
    dc_.DrawRoundedRectangle(wxRect(5, 5, -4, 0), 3);
    dc_.DrawArc(5, 5, 5, 5, 5, 5);
    dc_.DrawRectangle(wxRect(5, 5, 0, -3), true);
    dc_.Blit(5, 5, -10, -10, nullptr, 0, 0);
    dc_.EndRecording();
    EXPECT_FALSE(dc_.recorder.HitTest(wxRect(0, 0, 11, 11), 1));
    EXPECT_EQ(dc_.recorder.GetBounds(), wxRect(0, 0, 0, 0));
    EXPECT_FALSE(dc_.recorder.HitTest(wxRect(0, 0, 11, 11), 99));
    EXPECT_EQ(dc_.recorder.GetTargetBounds(99), wxRect(0, 0, 0, 0));
}

bool IsRed(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
}

// A filled rectangle (target 1) and a 1-pixel diagonal (target 2), then the diagonal drawn
// again as a red highlight widened by 2: about 5 pixels wide, the rectangle untouched.
TEST_F(MemoryDrawingTest, ATargetIsHighlightedFromItsRecordedShapes)
{
    dc_.BeginRecording(1);
    dc_.SetPen(wxPen(*wxBLUE, 1));
    dc_.SetBrush(*wxBLUE_BRUSH);
    dc_.DrawRectangle(wxRect(120, 20, 60, 60), true);
    dc_.recorder.SetCurrentTarget(2);
    dc_.SetPen(wxPen(*wxBLACK, 1));
    dc_.DrawLine(10, 10, 90, 90);
    dc_.EndRecording();
    ASSERT_EQ(dc_.recorder.GetTargetIds(), (std::set<int>{1, 2}));

    dc_.recorder.DrawTarget(&dc_, *wxRED, 2, 2);
    memory_.SelectObject(wxNullBitmap);
    const wxImage image = bitmap_.ConvertToImage();
    ASSERT_TRUE(image.SaveFile("HighlightedDiagonal.png", wxBITMAP_TYPE_PNG));

    for (int t = 20; t <= 80; t += 10)
    {
        SCOPED_TRACE(t);
        int red = 0;
        for (int dx = -6; dx <= 6; ++dx)
            red += IsRed(image, t + dx, t);
        EXPECT_GE(red, 4);
        EXPECT_LE(red, 9);
    }
    EXPECT_FALSE(IsRed(image, 50, 20));
    for (int x = 122; x < 178; x += 5)
        for (int y = 22; y < 78; y += 5)
        {
            ASSERT_EQ(image.GetBlue(x, y), 255) << x << ", " << y;
            ASSERT_EQ(image.GetRed(x, y), 0) << x << ", " << y;
        }
    EXPECT_EQ(image.GetRed(190, 50), 255);
}

TEST_F(MemoryDrawingTest, AWidenedSolidRectangleIsARoundedRectangleOnTheDC)
{
    vnShapeSet shapes;
    shapes.AddSolidRect(wxRect(50, 40, 20, 20));
    shapes.Draw(&dc_, *wxRED, 2);
    memory_.SelectObject(wxNullBitmap);
    const wxImage image = bitmap_.ConvertToImage();
    EXPECT_TRUE(IsRed(image, 49, 50));
    EXPECT_TRUE(IsRed(image, 70, 50));
    EXPECT_TRUE(IsRed(image, 60, 39));
    EXPECT_FALSE(IsRed(image, 46, 50));
    EXPECT_FALSE(IsRed(image, 48, 38)); // the rounded corner
}

// A bitmap drawn with its converted form kept: on an anti-aliased context the same pixels and
// hit rectangle as the toolkit's own draw, converted once for every draw after; a masked
// bitmap drawn without its mask covers its masked pixels; a context that is not anti-aliased
// draws as DrawBitmap does, and so does a plain memory context, whose graphics context draws
// bitmaps its own way.
TEST(ConvertedBitmapTest, DrawsAsTheToolkitDoesAndConvertsOnce)
{
    wxImage picture(6, 4);
    picture.SetRGB(wxRect(0, 0, 6, 4), 30, 140, 60);
    picture.SetRGB(wxRect(0, 0, 3, 4), 255, 255, 255);
    wxBitmap masked(picture);
    masked.SetMask(new wxMask(masked, *wxWHITE));
    for (const bool ours : {false, true})
    for (const bool useMask : {true, false})
    {
        SCOPED_TRACE(ours ? "the program's anti-aliased context" : "the toolkit's anti-aliased context");
        SCOPED_TRACE(useMask ? "with the mask" : "without the mask");
        wxImage drawn[2];
        wxGraphicsBitmap converted;
        for (int kept = 0; kept < 2; ++kept)
        {
            wxBitmap target(20, 10, 24);
            {
                wxMemoryDC memory(target);
                memory.SetBackground(*wxRED_BRUSH);
                memory.Clear();
                std::unique_ptr<wxDC> smooth;
                if (ours)
                    smooth = std::make_unique<wxGCDCEx>(memory);
                else
                    smooth = std::make_unique<wxGCDC>(memory);
                vnDC dc(smooth.get());
                dc.BeginRecording(1);
                if (kept)
                {
                    dc.DrawBitmap(masked, wxPoint(5, 3), useMask, converted);
                    const wxGraphicsBitmap first = converted;
                    ASSERT_FALSE(first.IsNull());
                    dc.DrawBitmap(masked, wxPoint(5, 3), useMask, converted);
                    EXPECT_TRUE(converted.GetRefData() == first.GetRefData()) << "converted once";
                }
                else
                {
                    dc.DrawBitmap(masked, wxPoint(5, 3), useMask);
                }
                dc.EndRecording();
                EXPECT_EQ(dc.recorder.GetTargetBounds(1), wxRect(5, 3, 6, 4));
            }
            drawn[kept] = target.ConvertToImage();
        }
        EXPECT_EQ(std::vector<unsigned char>(drawn[0].GetData(), drawn[0].GetData() + 20 * 10 * 3),
                  std::vector<unsigned char>(drawn[1].GetData(), drawn[1].GetData() + 20 * 10 * 3));
        const bool red = drawn[1].GetRed(6, 4) == 255 && drawn[1].GetGreen(6, 4) == 0;
        EXPECT_EQ(red, useMask) << "the masked half";
    }

    LoggingDC logged;
    vnDC plain(&logged);
    wxGraphicsBitmap unused;
    plain.DrawBitmap(masked, wxPoint(1, 2), false, unused);
    EXPECT_EQ(logged.CallsStartingWith("DrawBitmap(").size(), 1u);
    EXPECT_TRUE(unused.IsNull());
    wxBitmap target(20, 10, 24);
    wxMemoryDC memory(target);
    vnDC onMemory(&memory);
    onMemory.DrawBitmap(masked, wxPoint(1, 2), false, unused);
    EXPECT_TRUE(unused.IsNull());
}
} // namespace

}  // namespace file_vnDCTest
