// Curves and filled figures in the view, as a user makes them through the document's edits:
// function graphs counting in the extents of the drawing (also before their first paint), a
// parabola drawn over the page in the program's window, and the rendered picture of a
// hyperbola, a triangle and a regular hexagon with its count label, checked pixel by pixel
// against coordinates computed here.

#include "ViewDocumentFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktFunction.h"
#include "document/items/ktPolyLineCollection.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnShapeRecorder.h"
#include "ui/rendering/ktPolygonImages.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktItemShapeCache.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace file_ktDrawViewCurvesTest {

using namespace algebra_building;

// Blue clearly above red and green: the curves' colour.
bool IsCurveBlue(const wxImage& image, int x, int y)
{
    return image.GetBlue(x, y) > 150 && image.GetRed(x, y) < 120 && image.GetGreen(x, y) < 120;
}

bool Near(const wxImage& image, int x, int y, const wxColour& colour, int tolerance = 40)
{
    return std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
           std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
           std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance;
}

// Whether a blue pixel lies within two pixels of (x, y).
bool BlueNear(const wxImage& image, int x, int y)
{
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
        {
            const int px = x + dx;
            const int py = y + dy;
            if (px >= 0 && py >= 0 && px < image.GetWidth() && py < image.GetHeight() && IsCurveBlue(image, px, py))
                return true;
        }
    return false;
}

class CurvesInView : public view_document_testing::ViewDocumentTest
{
protected:
    // A paint as the canvas makes it, onto a white bitmap of the canvas's size.
    wxImage Paint()
    {
        const wxSize client = view->GetCanvasClientSize();
        wxBitmap bitmap(client.x, client.y, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDCEx context(memory);
            view->GetCanvas()->Render(&context, true, true);
        }
        return bitmap.ConvertToImage();
    }
    wxPoint Pixel(const s_point& world) const { return view->GetZoom()->WorldToScreenPixel(world); }
    std::shared_ptr<ktItem> AddPoint(double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)).lock(); }
    std::shared_ptr<ktItem> AddGraph(const SymScalar& y)
    {
        const auto item = document->AddFunction(X, y, SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock();
        if (item)
        {
            ktDisplayProperties record = item->GetDisplayProperties();
            record.SetLineColour(wxColour(0, 0, 255));
            record.SetLineWidth(2);
            item->SetDisplayProperties(record);
        }
        return item;
    }
    static void Fill(const std::shared_ptr<ktItem>& item, const wxColour& colour)
    {
        ktDisplayProperties record = item->GetDisplayProperties();
        record.SetFillColour(colour);
        record.SetFillStyle(wxBRUSHSTYLE_SOLID);
        record.SetTransparency(0);
        item->SetDisplayProperties(record);
    }

    const SymScalar X = Var(L"x");
};

TEST_F(CurvesInView, AFunctionCountsInTheExtentsEvenBeforeItsFirstPaint)
{
    ASSERT_NE(NewView(), nullptr);
    Paint();
    const auto parabola = AddGraph(X * X / Int(10));
    ASSERT_TRUE(parabola);
    auto* curve = dynamic_cast<ktLineCacheItem*>(parabola.get());
    ASSERT_NE(curve, nullptr);
    curve->InvalidateCache();
    const wxRealRect world = view->GetDrawingExtentWorld();
    EXPECT_TRUE(curve->IsCacheValid()) << "the visit sampled the graph";
    // Over the window's x range the parabola runs from its vertex at the origin up to the
    // window's top edge; one pixel is the tolerance of the pixel extent.
    const double pixel = view->GetZoom()->WorldUnitsPerPixel();
    const s_region visible = view->GetZoom()->GetVisibleRegion();
    const double left = std::min(visible.left.value, visible.right.value);
    const double right = std::max(visible.left.value, visible.right.value);
    EXPECT_NEAR(world.x, left, 3 * pixel);
    EXPECT_NEAR(world.x + world.width, right, 3 * pixel);
    EXPECT_NEAR(world.y, 0.0, 3 * pixel) << "the vertex is the lowest point";

    // A hidden function does not count; the selection extent counts only selected items.
    EXPECT_EQ(view->GetSelectionExtent(), wxRect());
    ktDisplayProperties record = parabola->GetDisplayProperties();
    record.SetVisible(false);
    parabola->SetDisplayProperties(record);
    EXPECT_EQ(view->GetDrawingExtentInWindow(), wxRect());
}

// What a user sees: y = x^2/10 drawn over the page in the program's window.
TEST_F(CurvesInView, AParabolaIsDrawnOverThePageInTheWindow)
{
    frame->SetSize(wxSize(700, 520));
    frame->Show();
    document = dynamic_cast<view_document_testing::FigureDoc*>(manager.CreateDocument("", wxDOC_NEW));
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<ktDrawView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(AddGraph(X * X / Int(10)));
    ktCanvas* canvas = view->GetCanvas();
    canvas->Refresh();
    canvas->Update();
    wxTheApp->Yield(true);
    // A second paint after the first one fixed the transform; the graph is sampled again for
    // it, as after any change of the transform.
    document->InvalidateCurveCache();
    canvas->Refresh();
    canvas->Update();
    wxTheApp->Yield(true);

    const wxSize client = canvas->GetClientSize();
    wxBitmap shot(client.x, client.y, 24);
    {
        wxMemoryDC memory(shot);
        wxClientDC window(canvas);
        ASSERT_TRUE(memory.Blit(0, 0, client.x, client.y, &window, 0, 0));
    }
    const wxImage pixels = shot.ConvertToImage();
    // On the curve, computed here: (x, x^2/10) for a few x in the window.
    for (const double x : {-3.0, -1.0, 0.0, 2.0, 4.0})
    {
        SCOPED_TRACE(x);
        const wxPoint on = Pixel(s_point(x, x * x / 10.0));
        ASSERT_TRUE(wxRect(0, 0, client.x, client.y).Contains(on));
        EXPECT_TRUE(BlueNear(pixels, on.x, on.y));
        const wxPoint off = Pixel(s_point(x, x * x / 10.0 + 1.5));
        EXPECT_FALSE(BlueNear(pixels, off.x, off.y));
    }
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        EXPECT_TRUE(shot.SaveFile(wxFileName(folder, "view-parabola.png").GetFullPath(), wxBITMAP_TYPE_PNG));
    }
    frame->Hide();
}

// y = 1/x over the window, a triangle and a regular hexagon with its count label, rendered at
// 400 x 300 and read back from a PNG.
TEST_F(CurvesInView, TheRenderedFigureShowsTwoBranchesAndTwoFilledPolygons)
{
    ASSERT_NE(NewView(wxSize(400, 300)), nullptr);
    Paint();
    const auto hyperbola = AddGraph(Int(1) / X);
    ASSERT_TRUE(hyperbola);
    const auto a = AddPoint(-3.5, 1.0);
    const auto b = AddPoint(-1.0, 1.0);
    const auto c = AddPoint(-1.0, 2.5);
    ASSERT_TRUE(a && b && c);
    const auto triangle =
        document->AddPolygon({a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {a}).lock();
    ASSERT_TRUE(triangle);
    const auto centre = AddPoint(2.5, -1.5);
    const auto vertex = AddPoint(3.5, -1.5);
    ASSERT_TRUE(centre && vertex);
    const auto hexagon = document->AddNgon(centre, vertex, 6).lock();
    ASSERT_TRUE(hexagon);
    Fill(triangle, wxColour(0, 160, 0));
    Fill(hexagon, wxColour(230, 120, 0));

    wxImage picture = Paint();
    ASSERT_EQ(picture.GetWidth(), 400);
    ASSERT_EQ(picture.GetHeight(), 300);
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxMemoryOutputStream png;
        ASSERT_TRUE(picture.SaveFile(png, wxBITMAP_TYPE_PNG));
        wxMemoryInputStream back(png);
        ASSERT_TRUE(picture.LoadFile(back, wxBITMAP_TYPE_PNG));
        if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        {
            EXPECT_TRUE(picture.SaveFile(wxFileName(folder, "curves-and-polygons.png").GetFullPath(),
                                         wxBITMAP_TYPE_PNG));
        }
    }

    // Two branches: points of y = 1/x on either side of the pole are inked...
    for (const double x : {-3.0, -0.5, 0.5, 3.0})
    {
        SCOPED_TRACE(x);
        const wxPoint on = Pixel(s_point(x, 1.0 / x));
        EXPECT_TRUE(BlueNear(picture, on.x, on.y));
    }
    // ...and nothing crosses the pole's pixel column.
    const int pole = Pixel(s_point(0.0, 0.0)).x;
    for (int y = 0; y < picture.GetHeight(); ++y)
        EXPECT_FALSE(IsCurveBlue(picture, pole, y)) << "row " << y;

    // Both polygons are filled: their interiors wear their fill colours.
    const wxPoint inTriangle = Pixel(s_point(-1.8, 1.4));
    EXPECT_TRUE(Near(picture, inTriangle.x, inTriangle.y, wxColour(0, 160, 0)));
    const wxPoint inHexagon = Pixel(s_point(2.5, -1.2));
    EXPECT_TRUE(Near(picture, inHexagon.x, inHexagon.y, wxColour(230, 120, 0)));
    const wxPoint outside = Pixel(s_point(-2.0, -2.0));
    EXPECT_TRUE(Near(picture, outside.x, outside.y, *wxWHITE));

    // The hexagon shows its count label: its shapes hold a label part.
    vnShapeRecorder shapes;
    ASSERT_TRUE(view->GetShapeCache().GetShapes(hexagon, shapes));
    EXPECT_FALSE(shapes.GetTargetBounds(ktPolyLineTarget::Label).IsEmpty());
    // The count's digit is inked inside the label's box.
    const wxRect label = shapes.GetTargetBounds(ktPolyLineTarget::Label);
    int inked = 0;
    for (int y = label.GetTop(); y <= label.GetBottom(); ++y)
        for (int x = label.GetLeft(); x <= label.GetRight(); ++x)
            if (x >= 0 && y >= 0 && x < picture.GetWidth() && y < picture.GetHeight() && !Near(picture, x, y, *wxWHITE))
                ++inked;
    EXPECT_GT(inked, 10);
    EXPECT_FALSE(shapes.GetTargetBounds(ktPolyLineTarget::Figure).IsEmpty());
    auto* ngon = dynamic_cast<ktPolyLineCollection*>(hexagon.get());
    ASSERT_NE(ngon, nullptr);
    EXPECT_EQ(ngon->GetCountText(), "6");
}
} // namespace file_ktDrawViewCurvesTest
