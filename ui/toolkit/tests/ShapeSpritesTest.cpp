#include "ui/toolkit/ShapeSprites.h"
#include "ui/toolkit/wxGCDCEx.h"

#include "PaintThrough.h"

#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace file_ShapeSpritesTest
{
constexpr int kWidth = 320;
constexpr int kHeight = 160;

// A memory bitmap painted in a background that is not white, so that every blend shows.
wxImage Paint(const std::function<void(wxDC&)>& draw, bool extended)
{
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(wxBrush(wxColour(230, 200, 120)));
        memory.Clear();
        toolkit_testing::PaintThrough(extended, memory, draw);
    }
    return bitmap.ConvertToImage();
}

int DifferingPixels(const wxImage& a, const wxImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                ++differing;
    return differing;
}

int PixelsOf(const wxImage& image, const wxColour& colour)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                image.GetBlue(x, y) == colour.Blue())
                ++count;
    return count;
}

using Shape = ShapeSprites::Shape;

struct ShapeCase
{
    const char* name;
    Shape shape;
    std::vector<wxPoint> points;
    wxPolygonFillMode fillRule;
};

// An ellipse as the conic images sample it, rounded to pixels.
std::vector<wxPoint> SampledEllipse()
{
    std::vector<wxPoint> points;
    for (int i = 0; i < 180; ++i)
    {
        const double angle = 2 * 3.141592653589793 * i / 180;
        points.emplace_back(static_cast<int>(std::lround(30 * std::cos(angle))),
                            static_cast<int>(std::lround(14 * std::sin(angle))));
    }
    return points;
}

const std::vector<ShapeCase>& Shapes()
{
    static const std::vector<ShapeCase> shapes = {
        {"arrow head", Shape::Polygon, {{0, 0}, {10, 4}, {8, -4}}, wxODDEVEN_RULE},
        {"crossed star, odd-even", Shape::Polygon, {{0, 0}, {20, 6}, {3, 14}, {10, -4}, {17, 14}}, wxODDEVEN_RULE},
        {"crossed star, winding", Shape::Polygon, {{0, 0}, {20, 6}, {3, 14}, {10, -4}, {17, 14}}, wxWINDING_RULE},
        {"tilted line", Shape::Line, {{0, 0}, {38, 7}}, wxODDEVEN_RULE},
        {"level line", Shape::Line, {{0, 0}, {30, 0}}, wxODDEVEN_RULE},
        {"steep line", Shape::Line, {{0, 0}, {-5, 40}}, wxODDEVEN_RULE},
        {"long line", Shape::Line, {{0, 0}, {150, 37}}, wxODDEVEN_RULE},
        {"polyline", Shape::Polyline, {{0, 0}, {12, 9}, {20, -3}, {30, 10}}, wxODDEVEN_RULE},
        {"sampled ellipse of 180 sides", Shape::Polygon, SampledEllipse(), wxODDEVEN_RULE},
        {"disc", Shape::Ellipse, {{0, 0}, {7, 7}}, wxODDEVEN_RULE},
        {"flat ellipse", Shape::Ellipse, {{0, 0}, {24, 9}}, wxODDEVEN_RULE},
    };
    return shapes;
}

// The shape drawn through the DC's own operations, its points moved by the offset.
void DrawThroughDC(wxDC& dc, const ShapeCase& c, const wxPoint& at)
{
    std::vector<wxPoint> points = c.points;
    for (wxPoint& p : points)
        p += at;
    switch (c.shape)
    {
    case Shape::Line: dc.DrawLine(points[0], points[1]); break;
    case Shape::Polyline: dc.DrawLines(static_cast<int>(points.size()), points.data()); break;
    case Shape::Polygon: dc.DrawPolygon(static_cast<int>(points.size()), points.data(), 0, 0, c.fillRule); break;
    case Shape::Ellipse: dc.DrawEllipse(points[0], wxSize(c.points[1].x, c.points[1].y)); break;
    }
}

struct Ink
{
    const char* name;
    wxPen pen;
    wxBrush brush;
};

std::vector<Ink> Inks()
{
    wxPen butt(wxColour(20, 40, 160), 3);
    butt.SetCap(wxCAP_BUTT);
    butt.SetJoin(wxJOIN_MITER);
    return {
        {"black 1 on red", wxPen(*wxBLACK, 1), wxBrush(wxColour(200, 30, 90))},
        {"green 2, translucent", wxPen(wxColour(20, 140, 60, 128), 2), wxBrush(wxColour(10, 10, 200, 90))},
        {"butt mitred 3, no fill", butt, *wxTRANSPARENT_BRUSH},
        {"no pen, fill only", *wxTRANSPARENT_PEN, wxBrush(wxColour(40, 120, 120))},
        {"hairline 0", wxPen(wxColour(90, 0, 0), 0), wxBrush(*wxWHITE)},
    };
}

// Every shape in every ink, twice at each of several places (so that the second is drawn
// from the picture the first made), some half off the bitmap's edge.
void DrawFigure(wxDC& dc)
{
    const std::vector<Ink> inks = Inks();
    const wxPoint places[] = {{8, 8}, {60, 30}, {61, 31}, {-6, 70}, {kWidth - 12, 120}, {130, kHeight - 5}};
    for (const Ink& ink : inks)
    {
        dc.SetPen(ink.pen);
        dc.SetBrush(ink.brush);
        int row = 0;
        for (const ShapeCase& c : Shapes())
        {
            for (const wxPoint& place : places)
                for (int twice = 0; twice < 2; ++twice)
                    DrawThroughDC(dc, c, place + wxPoint(17 * row, 9 * twice));
            ++row;
        }
    }
}

TEST(ShapeSpritesTest, ShapesDrawnFromPicturesHaveTheToolkitsPixels)
{
    const wxImage toolkit = Paint(DrawFigure, false);
    const wxImage extended = Paint(DrawFigure, true);
    EXPECT_GT(DifferingPixels(toolkit, Paint([](wxDC&) {}, false)), 5000) << "the figure draws nothing";
    EXPECT_EQ(DifferingPixels(toolkit, extended), 0);
}

// Over a background whose every pixel and channel differs from its neighbours, in opaque inks
// of every channel's range, the blends of the pictures' coverage runs (a whole row of them at
// a time) give the toolkit's bytes for every pair of coverage and underlying value.
TEST(ShapeSpritesTest, OverAMottledBackgroundThePicturesBlendAsTheToolkit)
{
    wxImage mottled(kWidth, kHeight);
    unsigned state = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            state = state * 1103515245u + 12345u;
            mottled.SetRGB(x, y, (state >> 24) & 0xff, (state >> 16) & 0xff, (state >> 8) & 0xff);
        }
    const wxColour inks[] = {wxColour(0, 0, 0), wxColour(255, 255, 255), wxColour(200, 30, 90),
                             wxColour(1, 254, 128)};
    const auto paint = [&](bool extended) {
        wxBitmap bitmap(mottled, 24);
        {
            wxMemoryDC memory(bitmap);
            const auto draw = [&](wxDC& dc) {
                int row = 0;
                for (const wxColour& ink : inks)
                    for (const int width : {1, 2, 5})
                    {
                        dc.SetPen(wxPen(ink, width));
                        dc.SetBrush(wxBrush(inks[(row + 1) % 4]));
                        for (const ShapeCase& c : Shapes())
                            DrawThroughDC(dc, c, wxPoint(7 + (23 * row) % (kWidth - 40), 5 + (37 * row) % (kHeight - 30)));
                        ++row;
                    }
                // Discs and heads ending a pixel or two either side of the bitmap's right edge,
                // where a row's last pixels are the surface's last.
                dc.SetPen(wxPen(inks[2], 1));
                dc.SetBrush(wxBrush(inks[3]));
                for (int d = 0; d < 10; ++d)
                {
                    dc.DrawEllipse(kWidth - 10 + d, 4 + 12 * d, 7, 7);
                    const wxPoint head[] = {{kWidth - 12 + d, 10 + 12 * d}, {kWidth - 2 + d, 14 + 12 * d},
                                            {kWidth - 4 + d, 6 + 12 * d}};
                    dc.DrawPolygon(3, head);
                }
            };
            toolkit_testing::PaintThrough(extended, memory, draw);
        }
        return bitmap.ConvertToImage();
    };
    const wxImage toolkit = paint(false);
    EXPECT_GT(DifferingPixels(toolkit, mottled), 5000) << "the figure draws nothing";
    EXPECT_EQ(DifferingPixels(toolkit, paint(true)), 0);
}

// Each case straight through the pictures on the graphics context of a plain toolkit DC, next
// to the same shape drawn by that DC: the pictures are used (counted) and give its pixels.
TEST(ShapeSpritesTest, EachShapeAndInkIsTakenFromAPictureWithTheSamePixels)
{
    for (const Ink& ink : Inks())
        for (const ShapeCase& c : Shapes())
        {
            SCOPED_TRACE(std::string(ink.name) + ", " + c.name);
            ShapeSprites sprites;
            bool drawn = true;
            const auto byPictures = [&](wxDC& dc) {
                for (int i = 0; i < 3; ++i)
                {
                    std::vector<wxPoint> points = c.points;
                    for (wxPoint& p : points)
                        p += wxPoint(40 + 50 * i, 50 + 3 * i);
                    if (c.shape == Shape::Ellipse)
                        points[1] = c.points[1];
                    drawn = sprites.Draw(*dc.GetGraphicsContext(), c.shape, static_cast<int>(points.size()),
                                         points.data(), c.fillRule, ink.pen, ink.brush) &&
                            drawn;
                }
            };
            const auto byDC = [&](wxDC& dc) {
                dc.SetPen(ink.pen);
                dc.SetBrush(ink.brush);
                for (int i = 0; i < 3; ++i)
                    DrawThroughDC(dc, c, wxPoint(40 + 50 * i, 50 + 3 * i));
            };
            const wxImage pictures = Paint(byPictures, false);
            // A line without a pen leaves nothing to draw, and nothing to the pictures.
            const bool inked = ink.pen.GetStyle() != wxPENSTYLE_TRANSPARENT || c.shape == Shape::Polygon ||
                               c.shape == Shape::Ellipse;
            EXPECT_EQ(drawn, inked);
            EXPECT_EQ(sprites.Count() > 0, inked);
            EXPECT_EQ(DifferingPixels(pictures, Paint(byDC, false)), 0);
        }
}

// Shapes across each edge of the bitmap and its corners, a pixel or a few dozen off it: the
// pictures are used, drawn as far from their scratch's edge as from the bitmap's, and give
// the pixels of the DC, which rasterises a shape that leaves the surface otherwise.
TEST(ShapeSpritesTest, ShapesTheSurfaceCutsAreCopiedCutAsTheDCCutsThem)
{
    std::vector<wxPoint> places;
    for (const int off : {-25, -13, -6, -3, -1, 0, 2})
    {
        places.emplace_back(off, 60 + off);                       // the left edge
        places.emplace_back(120 - off, off);                      // the top edge
        places.emplace_back(kWidth - 30 - off, 90 + off);         // the right edge
        places.emplace_back(200 + off, kHeight - 20 - off);       // the bottom edge
        places.emplace_back(kWidth - 20 - off, kHeight - 10 - off); // a corner
        places.emplace_back(off - 5, off);                        // the opposite corner
    }
    for (const Ink& ink : Inks())
        for (const ShapeCase& c : Shapes())
        {
            SCOPED_TRACE(std::string(ink.name) + ", " + c.name);
            const bool inked = ink.pen.GetStyle() != wxPENSTYLE_TRANSPARENT || c.shape == Shape::Polygon ||
                               c.shape == Shape::Ellipse;
            ShapeSprites sprites;
            int onSurface = 0, copied = 0;
            const auto byPictures = [&](wxDC& dc) {
                for (const wxPoint& place : places)
                    for (int twice = 0; twice < 2; ++twice)
                    {
                        std::vector<wxPoint> points = c.points;
                        for (wxPoint& p : points)
                            p += place;
                        if (c.shape == Shape::Ellipse)
                            points[1] = c.points[1];
                        // Whether the points' box meets the bitmap.
                        wxRect box(points[0], points[0]);
                        for (const wxPoint& p : points)
                            box.Union(wxRect(p, p));
                        if (c.shape == Shape::Ellipse)
                            box = wxRect(points[0], wxSize(points[1].x, points[1].y));
                        onSurface += box.Intersects(wxRect(0, 0, kWidth, kHeight)) ? 1 : 0;
                        if (sprites.Draw(*dc.GetGraphicsContext(), c.shape, static_cast<int>(points.size()),
                                         points.data(), c.fillRule, ink.pen, ink.brush))
                            ++copied;
                        else
                        {
                            dc.SetPen(ink.pen);
                            dc.SetBrush(ink.brush);
                            DrawThroughDC(dc, c, place);
                        }
                    }
            };
            const auto byDC = [&](wxDC& dc) {
                dc.SetPen(ink.pen);
                dc.SetBrush(ink.brush);
                for (const wxPoint& place : places)
                    for (int twice = 0; twice < 2; ++twice)
                        DrawThroughDC(dc, c, place);
            };
            const wxImage pictures = Paint(byPictures, false);
            EXPECT_EQ(DifferingPixels(pictures, Paint(byDC, false)), 0);
            if (inked)
            {
                EXPECT_GE(copied, onSurface);
            }
        }
}

// The pictures hold coverage, not colour: the same shape in another colour, or at another
// place, after a cached draw is drawn in the new colour; another pen width is another picture.
TEST(ShapeSpritesTest, AChangeAfterACachedDrawDrawsTheNewPicture)
{
    const wxPoint head[] = {{50, 50}, {90, 66}, {82, 34}};
    const wxColour red(220, 0, 0), blue(0, 0, 230);
    ShapeSprites sprites;
    std::size_t countAfterRed = 0;
    const wxImage image = Paint(
        [&](wxDC& dc) {
            wxGraphicsContext& gc = *dc.GetGraphicsContext();
            ASSERT_TRUE(sprites.Draw(gc, Shape::Polygon, 3, head, wxODDEVEN_RULE, wxPen(red, 1), wxBrush(red)));
            countAfterRed = sprites.Count();
            ASSERT_TRUE(sprites.Draw(gc, Shape::Polygon, 3, head, wxODDEVEN_RULE, wxPen(blue, 1), wxBrush(blue)));
            EXPECT_EQ(sprites.Count(), countAfterRed);
            ASSERT_TRUE(sprites.Draw(gc, Shape::Polygon, 3, head, wxODDEVEN_RULE, wxPen(blue, 3), wxBrush(blue)));
            EXPECT_GT(sprites.Count(), countAfterRed);
        },
        false);
    EXPECT_EQ(PixelsOf(image, red), 0);
    EXPECT_GT(PixelsOf(image, blue), 100);
    EXPECT_EQ(countAfterRed, 2u) << "one picture for the fill, one for the stroke";
}

// What the pictures cannot copy exactly is left to the DC: Draw answers false and draws
// nothing.
TEST(ShapeSpritesTest, ShapesThePicturesCannotCopyAreLeftToTheDC)
{
    const wxPoint small[] = {{20, 20}, {30, 24}, {28, 16}};
    const wxPoint large[] = {{20, 20}, {20 + ShapeSprites::kLargestShape + 1, 24}, {28, 16}};
    struct Case
    {
        const char* name;
        std::function<void(wxDC&)> prepare;
        const wxPoint* points;
        wxPen pen;
    };
    const Case cases[] = {
        {"larger than the largest shape", [](wxDC&) {}, large, wxPen(*wxBLACK, 1)},
        {"a dashed pen", [](wxDC&) {}, small, wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH)},
        {"a pen wider than the widest", [](wxDC&) {}, small, wxPen(*wxBLACK, 12)},
        {"a scaled DC", [](wxDC& dc) { dc.SetUserScale(2, 2); }, small, wxPen(*wxBLACK, 1)},
        {"a half-pixel origin", [](wxDC& dc) { dc.GetGraphicsContext()->Translate(0.5, 0); }, small,
         wxPen(*wxBLACK, 1)},
        {"a clip that cuts the shape", [](wxDC& dc) { dc.SetClippingRegion(25, 0, 50, 50); }, small,
         wxPen(*wxBLACK, 1)},
        {"a drawing function other than copying", [](wxDC& dc) { dc.SetLogicalFunction(wxXOR); }, small,
         wxPen(*wxBLACK, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShapeSprites sprites;
        bool drawn = true;
        const wxImage image = Paint(
            [&](wxDC& dc) {
                c.prepare(dc);
                drawn = sprites.Draw(*dc.GetGraphicsContext(), Shape::Polygon, 3, c.points, wxODDEVEN_RULE, c.pen,
                                     *wxBLACK_BRUSH);
            },
            false);
        EXPECT_FALSE(drawn);
        EXPECT_EQ(DifferingPixels(image, Paint([](wxDC&) {}, false)), 0);
    }
}

// Beyond the budget the least recently used pictures go; what is drawn stays exact.
TEST(ShapeSpritesTest, PicturesBeyondTheBudgetAreLetGo)
{
    constexpr std::size_t kBudget = 4096;
    ShapeSprites sprites(kBudget);
    const auto byPictures = [&](wxDC& dc) {
        for (int i = 0; i < 60; ++i)
        {
            const wxPoint ends[] = {{10 + 3 * i, 10 + i % 7}, {30 + 3 * i, 40 + i % 11}};
            EXPECT_TRUE(sprites.Draw(*dc.GetGraphicsContext(), Shape::Line, 2, ends, wxODDEVEN_RULE,
                                     wxPen(*wxBLACK, 1 + i % 3), *wxTRANSPARENT_BRUSH));
            // The two most recent stay, for a shape's fill and stroke.
            EXPECT_TRUE(sprites.Bytes() <= kBudget || sprites.Count() <= 2) << sprites.Bytes();
        }
    };
    const auto byDC = [](wxDC& dc) {
        for (int i = 0; i < 60; ++i)
        {
            dc.SetPen(wxPen(*wxBLACK, 1 + i % 3));
            dc.DrawLine(10 + 3 * i, 10 + i % 7, 30 + 3 * i, 40 + i % 11);
        }
    };
    EXPECT_EQ(DifferingPixels(Paint(byPictures, false), Paint(byDC, false)), 0);
    EXPECT_LT(sprites.Count(), 60u);
    sprites.Clear();
    EXPECT_EQ(sprites.Count(), 0u);
    EXPECT_EQ(sprites.Bytes(), 0u);
}

// Under a drawing function other than copying the DC draws as the toolkit's own does.
TEST(ShapeSpritesTest, UnderOtherDrawingFunctionsTheDCDrawsAsTheToolkits)
{
    for (const wxRasterOperationMode function : {wxINVERT, wxXOR, wxCLEAR})
    {
        SCOPED_TRACE(static_cast<int>(function));
        const auto draw = [function](wxDC& dc) {
            dc.SetLogicalFunction(function);
            DrawFigure(dc);
        };
        EXPECT_EQ(DifferingPixels(Paint(draw, false), Paint(draw, true)), 0);
    }
}

TEST(ShapeSpritesTest, LinesDrawnFromPicturesStillGrowTheBoundingBox)
{
    wxBitmap bitmap(100, 100, 24);
    wxMemoryDC memory(bitmap);
    wxGCDCEx dc(memory);
    dc.SetPen(wxPen(*wxBLACK, 1));
    for (int twice = 0; twice < 2; ++twice)
    {
        dc.ResetBoundingBox();
        dc.DrawLine(12, 30, 40, 18);
        EXPECT_EQ(dc.MinX(), 12);
        EXPECT_EQ(dc.MinY(), 18);
        EXPECT_EQ(dc.MaxX(), 40);
        EXPECT_EQ(dc.MaxY(), 30);
    }
}

// A function graph as the curve images stroke it: a whole-pixel point per column.
std::vector<wxPoint> Graph(int columns, int left = 10)
{
    std::vector<wxPoint> points;
    for (int x = 0; x < columns; ++x)
        points.emplace_back(left + x, static_cast<int>(std::lround(80 + 40 * std::sin(x / 11.0))));
    return points;
}

// A long polyline is stroked directly the first time; from the second on it is copied from
// its picture, also where a pan moved it by whole pixels, with the stroke's own pixels.
TEST(ShapeSpritesTest, LongPolylinesAreCopiedFromTheirSecondStrokeOn)
{
    // Its box grown by the pen's reach stays on the bitmap, also when moved.
    const std::vector<wxPoint> graph = Graph(270, 20);
    ASSERT_GT(graph.size(), 256u);
    const wxPen pen(wxColour(20, 40, 160), 2);
    ShapeSprites sprites;
    std::vector<bool> copied;
    std::vector<std::size_t> counts;
    const auto byPictures = [&](wxDC& dc) {
        for (const wxPoint& shift : {wxPoint(0, 0), wxPoint(0, 0), wxPoint(0, 0), wxPoint(-3, 4)})
        {
            std::vector<wxPoint> points = graph;
            for (wxPoint& p : points)
                p += shift;
            const bool drawn = sprites.Draw(*dc.GetGraphicsContext(), Shape::Polyline, static_cast<int>(points.size()),
                                            points.data(), wxODDEVEN_RULE, pen, *wxTRANSPARENT_BRUSH);
            copied.push_back(drawn);
            counts.push_back(sprites.Count());
            if (!drawn)
            {
                dc.SetPen(pen);
                dc.DrawLines(static_cast<int>(points.size()), points.data());
            }
        }
    };
    const auto byDC = [&](wxDC& dc) {
        dc.SetPen(pen);
        for (const wxPoint& shift : {wxPoint(0, 0), wxPoint(0, 0), wxPoint(0, 0), wxPoint(-3, 4)})
            dc.DrawLines(static_cast<int>(graph.size()), graph.data(), shift.x, shift.y);
    };
    EXPECT_EQ(DifferingPixels(Paint(byPictures, false), Paint(byDC, false)), 0);
    EXPECT_EQ(copied, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 1, 1, 1}));
    EXPECT_GT(sprites.Bytes(), 0u);
}

// Long polylines the pictures cannot copy exactly are stroked directly every time.
TEST(ShapeSpritesTest, LongPolylinesThePicturesCannotCopyAreLeftToTheDC)
{
    std::vector<wxPoint> wide = Graph(290);
    wide.back().x = wide.front().x + ShapeSprites::kLargestStroke + 1;
    struct Case
    {
        const char* name;
        std::vector<wxPoint> points;
        wxPen pen;
    };
    const Case cases[] = {
        {"a translucent pen", Graph(290), wxPen(wxColour(20, 140, 60, 128), 2)},
        {"a dashed pen", Graph(290), wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH)},
        {"a pen wider than the widest", Graph(290), wxPen(*wxBLACK, 12)},
        {"wider than the largest stroke", wide, wxPen(*wxBLACK, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShapeSprites sprites;
        const wxImage image = Paint(
            [&](wxDC& dc) {
                for (int time = 0; time < 3; ++time)
                    EXPECT_FALSE(sprites.Draw(*dc.GetGraphicsContext(), Shape::Polyline,
                                              static_cast<int>(c.points.size()), c.points.data(), wxODDEVEN_RULE,
                                              c.pen, *wxTRANSPARENT_BRUSH));
            },
            false);
        EXPECT_EQ(sprites.Count(), 0u);
        EXPECT_EQ(DifferingPixels(image, Paint([](wxDC&) {}, false)), 0);
    }
}
} // namespace file_ShapeSpritesTest
