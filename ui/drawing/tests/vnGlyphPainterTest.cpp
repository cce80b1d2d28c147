#include "ui/drawing/vnGlyphPainter.h"

#include "engine/core/FormulaLayout.h"
#include "engine/testing/LayoutBuilding.h"
#include "engine/geometry/NumericVector.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnGlyphExtents.h"
#include "ui/drawing/vnMath2D.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/affinematrix2d.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace file_vnGlyphPainterTest {

namespace
{
using layout_building::Row;
using layout_building::Str;

constexpr int kWidth = 420;
constexpr int kHeight = 260;

wxFont DejaVu(int points)
{
    return wxFont(wxFontInfo(points).FaceName("DejaVu Sans"));
}

// Formulas with every kind of text the renderer draws: letters, digits and operators at
// three script levels, the large summation and integral signs, Greek letters and symbols,
// spaces, and a character no installed font has (the text engine draws a box for it, which
// the painter leaves to the toolkit).
std::vector<KRMUIObject> Formulas()
{
    MUIFactory& make = RequiredMUIFactory("the glyph painter's tests");
    return {
        make.MakeDivide(Str(L"a\u00b7x+12"), Str(L"b\u22123y")),
        Row({make.MakeSqrt(Row({make.MakeSuperscript(make.MakeParentheses(Str(L"x\u2081\u2212x\u2082")), Str(L"2")),
                                Str(L"+"), make.MakeSuperscript(Str(L"y"), make.MakeSuperscript(Str(L"n"), Str(L"k")))})),
             Str(L"+7")}),
        make.MakeSummation(Str(L"n"), Str(L"k=1"), make.MakeDivide(Str(L"1"), make.MakeSuperscript(Str(L"k"), Str(L"2")))),
        make.MakeIntegration(Str(L"\u03c0"), Str(L"0"), Str(L"sin \u03b8 d\u03b8")),
        Row({make.MakeSubscript(Str(L"r"), Str(L"k+1")), Str(L" \u2264 \u221e, \u03b1\u03b2\u03b3 \u00b1 \u2202f"),
             make.MakeAbs(Str(L"W\u00e6ve"))}),
        Str(L"\u4e2d=fi"),
    };
}

// How the DC is set up before the formulas are drawn.
struct DeviceSetup
{
    const char* name;
    int points = 11;
    wxColour colour = *wxBLACK;
    std::function<void(wxDC&)> prepare;
};

struct Rendered
{
    wxImage image;
    wxRect boundingBox;
    wxRect recorded;
};

// The formulas drawn into a bitmap through the anti-aliased DC or the plain memory DC (which
// under GTK 3 draws through a cairo graphics context as well), with the glyph painter or with
// every glyph through the toolkit's DrawText.
Rendered Render(const DeviceSetup& setup, bool antiAliased, bool painted)
{
    const wxFont font = DejaVu(setup.points);
    wxBitmap bitmap(kWidth, kHeight, 24);
    Rendered out;
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        std::unique_ptr<wxGCDCEx> smooth;
        wxDC* target = &memory;
        if (antiAliased)
        {
            smooth = std::make_unique<wxGCDCEx>(memory);
            smooth->SetUnderlyingDC(&memory);
            target = smooth.get();
        }
        if (setup.prepare)
            setup.prepare(*target);
        vnDC dc(target);
        dc.paintGlyphs = painted;
        vnMathStyle style;
        style.font = &font;
        style.colour = setup.colour;
        dc.BeginRecording(0);
        int row = 0;
        for (const KRMUIObject& formula : Formulas())
        {
            dc.DrawMathObject(formula, wxPoint(110 + 200 * (row % 2), 30 + 70 * (row / 2)), style);
            ++row;
        }
        dc.EndRecording();
        out.boundingBox = wxRect(wxPoint(target->MinX(), target->MinY()), wxPoint(target->MaxX(), target->MaxY()));
        out.recorded = dc.recorder.GetBounds();
    }
    out.image = bitmap.ConvertToImage();
    return out;
}

// Pixels that differ between two images of one size, and the first of them.
int DifferingPixels(const wxImage& a, const wxImage& b, wxPoint& first)
{
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (std::memcmp(a.GetData() + 3 * (y * a.GetWidth() + x), b.GetData() + 3 * (y * b.GetWidth() + x), 3) !=
                0)
            {
                if (count++ == 0)
                    first = wxPoint(x, y);
            }
    return count;
}

int InkedPixels(const wxImage& image)
{
    int count = 0;
    const unsigned char* data = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        if (data[3 * i] != 255 || data[3 * i + 1] != 255 || data[3 * i + 2] != 255)
            ++count;
    return count;
}

TEST(GlyphPainterTest, FormulasDrawTheToolkitsPixelsUnderEveryDeviceState)
{
    const DeviceSetup setups[] = {
        {"plain", 11, *wxBLACK, {}},
        {"small font", 7, *wxBLACK, {}},
        {"large font", 20, *wxBLACK, {}},
        {"translucent colour", 11, wxColour(200, 30, 90, 128), {}},
        {"user scale", 11, *wxBLUE, [](wxDC& dc) { dc.SetUserScale(1.5, 1.25); }},
        {"origins", 11, *wxBLACK,
         [](wxDC& dc) {
             dc.SetDeviceOrigin(17, -9);
             dc.SetLogicalOrigin(-5, 3);
         }},
        {"clipped through the formulas", 11, *wxBLACK,
         [](wxDC& dc) { dc.SetClippingRegion(wxRect(95, 20, 230, 150)); }},
        {"rotated", 11, *wxBLACK,
         [](wxDC& dc) {
             wxAffineMatrix2D matrix;
             matrix.Translate(40, -30);
             matrix.Rotate(0.3);
             dc.SetTransformMatrix(matrix);
         }},
        {"exclusive-or strokes", 11, wxColour(0, 128, 40), [](wxDC& dc) { dc.SetLogicalFunction(wxXOR); }},
        {"text background set but transparent", 11, *wxBLACK,
         [](wxDC& dc) { dc.SetTextBackground(*wxRED); }},
    };
    for (const bool antiAliased : {true, false})
        for (const DeviceSetup& setup : setups)
        {
            SCOPED_TRACE(std::string(setup.name) + (antiAliased ? ", anti-aliased DC" : ", memory DC"));
            const Rendered toolkit = Render(setup, antiAliased, false);
            const Rendered painted = Render(setup, antiAliased, true);
            ASSERT_GT(InkedPixels(toolkit.image), 500);
            wxPoint first;
            const int differing = DifferingPixels(toolkit.image, painted.image, first);
            EXPECT_EQ(differing, 0) << "first at " << first.x << ", " << first.y;
            EXPECT_EQ(painted.boundingBox, toolkit.boundingBox);
            EXPECT_EQ(painted.recorded, toolkit.recorded);
        }
}

// A bitmap with both DCs over it and a glyph cache, as the formula renderer holds them.
struct Canvas
{
    Canvas() : bitmap(80, 40, 24), memory(bitmap), smooth(memory)
    {
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        smooth.SetFont(font);
        memory.SetFont(font);
        logging.SetFont(font);
    }

    // Through the painter, as the drawing context draws a measured glyph.
    bool Draw(wxDC& dc, wchar_t glyph)
    {
        vnGlyphTable& table = cache.For(dc, dc.GetFont());
        wxCoord width = 0, height = 0;
        dc.GetTextExtent(wxString(1, glyph), &width, &height);
        return cache.Painter().Draw(dc, table, glyph, 10, 5, wxSize(width, height));
    }

    bool Blank()
    {
        smooth.GetGraphicsContext()->Flush();
        return InkedPixels(bitmap.ConvertToImage()) == 0;
    }

    wxFont font = DejaVu(14);
    wxBitmap bitmap;
    wxMemoryDC memory;
    wxGCDCEx smooth;
    LoggingDC logging;
    vnGlyphExtents cache;
};

TEST(GlyphPainterTest, TheAntiAliasedDCTakesThePainterAndGrowsItsBoundingBox)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.Draw(canvas.smooth, L'x'));
    wxCoord width = 0, height = 0;
    canvas.smooth.GetTextExtent(L"x", &width, &height);
    EXPECT_EQ(wxRect(wxPoint(canvas.smooth.MinX(), canvas.smooth.MinY()),
                     wxPoint(canvas.smooth.MaxX(), canvas.smooth.MaxY())),
              wxRect(10, 5, width + 1, height + 1));
    EXPECT_FALSE(canvas.Blank());
    // Drawn again from the glyph's layout, kept in the font's table.
    vnGlyphTable& table = canvas.cache.For(canvas.smooth, canvas.font);
    ASSERT_EQ(table.shapes.count(L'x'), 1u);
    const auto shape = table.shapes[L'x'];
    EXPECT_TRUE(canvas.Draw(canvas.smooth, L'x'));
    EXPECT_EQ(table.shapes[L'x'], shape);
}

TEST(GlyphPainterTest, WhatThePainterDoesNotCoverIsLeftToTheToolkitUndrawn)
{
    struct Case
    {
        const char* name;
        std::function<wxDC&(Canvas&)> prepare;
        wchar_t glyph;
    };
    const Case cases[] = {
        {"a DC without a graphics context", [](Canvas& c) -> wxDC& { return c.logging; }, L'x'},
        {"an opaque text background",
         [](Canvas& c) -> wxDC& {
             c.smooth.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
             return c.smooth;
         },
         L'x'},
        {"an underlined font",
         [](Canvas& c) -> wxDC& {
             c.smooth.SetFont(c.font.Underlined());
             return c.smooth;
         },
         L'x'},
        {"a struck-out font",
         [](Canvas& c) -> wxDC& {
             c.smooth.SetFont(c.font.Strikethrough());
             return c.smooth;
         },
         L'x'},
        {"a control character", [](Canvas& c) -> wxDC& { return c.smooth; }, L'\n'},
        {"a glyph no font has", [](Canvas& c) -> wxDC& { return c.smooth; }, L'\u4e2d'},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        EXPECT_FALSE(canvas.Draw(c.prepare(canvas), c.glyph));
        EXPECT_TRUE(canvas.Blank());
    }
}

// A run is drawn from its first glyph up to the first one the painter leaves to the toolkit,
// which the caller then draws itself; the answer is how many were drawn.
TEST(GlyphPainterTest, ARunIsDrawnUpToTheFirstGlyphThePainterLeaves)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        bool logging;
        std::size_t drawn;
    };
    const Case cases[] = {
        {"digits", L"3.14159", false, 7},
        {"one glyph", L"x", false, 1},
        {"a control character inside", L"12\n45", false, 2},
        {"a glyph no font has inside", L"1\u4e2d2", false, 1},
        {"a glyph no font has first", L"\u4e2d12", false, 0},
        {"a DC without a graphics context", L"123", true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        wxDC& dc = c.logging ? static_cast<wxDC&>(canvas.logging) : canvas.smooth;
        vnGlyphTable& table = canvas.cache.For(dc, dc.GetFont());
        std::vector<vnPlacedGlyph> run;
        int x = 4;
        for (const wchar_t* glyph = c.text; *glyph != 0; ++glyph)
        {
            wxCoord width = 0, height = 0;
            dc.GetTextExtent(wxString(1, *glyph), &width, &height);
            run.push_back({*glyph, x, 5, wxSize(width, height)});
            x += width;
        }
        EXPECT_EQ(canvas.cache.Painter().DrawRun(dc, table, run.data(), run.size()), c.drawn);
        EXPECT_EQ(canvas.Blank(), c.drawn == 0);
    }
}

// The glyph x drawn on the smooth DC, which is then rotated: the table it was laid out in and
// its layout there.
struct LaidOutThenRotated
{
    explicit LaidOutThenRotated(Canvas& canvas)
        : drawn(canvas.Draw(canvas.smooth, L'x')), table(canvas.cache.For(canvas.smooth, canvas.font)),
          before(table.shapes[L'x'])
    {
        wxAffineMatrix2D matrix;
        matrix.Rotate(0.5);
        canvas.smooth.SetTransformMatrix(matrix);
    }
    bool drawn;
    vnGlyphTable& table;
    std::shared_ptr<vnGlyphShape> before;
};

TEST(GlyphPainterTest, ANewTransformLaysTheGlyphsOutAgain)
{
    Canvas canvas;
    const LaidOutThenRotated laid(canvas);
    ASSERT_TRUE(laid.drawn);
    // The rotated DC is another device, with a table of its own; the glyph is laid out anew
    // under the new transform, and the table of the old one keeps its layout.
    vnGlyphTable& rotated = canvas.cache.For(canvas.smooth, canvas.font);
    ASSERT_NE(&rotated, &laid.table);
    ASSERT_TRUE(canvas.Draw(canvas.smooth, L'x'));
    ASSERT_EQ(rotated.shapes.count(L'x'), 1u);
    EXPECT_NE(rotated.shapes[L'x'], laid.before);
    EXPECT_EQ(laid.table.shapes[L'x'], laid.before);
}

// The painter itself notices a new transform even where the table stays: a glyph laid out
// under the old one is laid out again before it is drawn.
TEST(GlyphPainterTest, AGlyphLaidOutUnderAnotherTransformIsLaidOutAgain)
{
    Canvas canvas;
    const LaidOutThenRotated laid(canvas);
    ASSERT_TRUE(laid.drawn);
    wxCoord width = 0, height = 0;
    canvas.smooth.GetTextExtent(L"x", &width, &height);
    ASSERT_TRUE(canvas.cache.Painter().Draw(canvas.smooth, laid.table, L'x', 10, 5, wxSize(width, height)));
    EXPECT_NE(laid.table.shapes[L'x'], laid.before);
}
// Labels as the renderers draw them, through DrawTextAt and DrawText, with the painter or
// through the toolkit; ligatures, kerning pairs, other scripts, right-to-left text, a glyph
// no font has and a control character among them.
Rendered RenderTexts(const DeviceSetup& setup, bool antiAliased, bool painted, bool underlined)
{
    const std::vector<wxString> texts = {
        L"P0", L"P123", L"AB_1 x", L"W\u00e6ve ffi fl", L"AVATAR To", L"\u03b1\u03b2\u03b3 \u2264 \u221e",
        L"\u05e9\u05dc\u05d5\u05dd", L"\u0645\u0631\u062d\u0628\u0627", L"\u4e2d=fi", L"a\tb",
    };
    wxFont font = DejaVu(setup.points);
    if (underlined)
        font.MakeUnderlined();
    wxBitmap bitmap(kWidth, kHeight, 24);
    Rendered out;
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        std::unique_ptr<wxGCDCEx> smooth;
        wxDC* target = &memory;
        if (antiAliased)
        {
            smooth = std::make_unique<wxGCDCEx>(memory);
            smooth->SetUnderlyingDC(&memory);
            target = smooth.get();
        }
        if (setup.prepare)
            setup.prepare(*target);
        // Twice: the second paint draws from the layouts the first one made.
        for (int paint = 0; paint < 2; ++paint)
        {
            vnDC dc(target);
            dc.paintGlyphs = painted;
            dc.SetFont(font);
            dc.SetTextForeground(setup.colour);
            dc.BeginRecording(0);
            int row = 0;
            for (const wxString& text : texts)
            {
                const int x = 20 + 190 * (row % 2) + 3 * paint;
                const int y = 15 + 45 * (row / 2) + 2 * paint;
                if (row % 3 == 0)
                    dc.DrawText(text, x, y);
                else
                    dc.DrawTextAt(text, s_point(x + 0.4, y - 0.3));
                ++row;
            }
            dc.EndRecording();
            out.recorded = dc.recorder.GetBounds();
        }
        out.boundingBox = wxRect(wxPoint(target->MinX(), target->MinY()), wxPoint(target->MaxX(), target->MaxY()));
    }
    out.image = bitmap.ConvertToImage();
    return out;
}

TEST(GlyphPainterTest, LabelsDrawTheToolkitsPixelsAndExtents)
{
    const DeviceSetup setups[] = {
        {"plain", 11, *wxBLACK, {}},
        {"small font", 7, *wxBLACK, {}},
        {"large font", 20, *wxBLACK, {}},
        {"translucent colour", 11, wxColour(200, 30, 90, 128), {}},
        {"user scale", 11, *wxBLUE, [](wxDC& dc) { dc.SetUserScale(1.5, 1.25); }},
        {"clipped through the labels", 11, *wxBLACK, [](wxDC& dc) { dc.SetClippingRegion(wxRect(35, 20, 230, 150)); }},
        {"rotated", 11, *wxBLACK,
         [](wxDC& dc) {
             wxAffineMatrix2D matrix;
             matrix.Translate(40, -30);
             matrix.Rotate(0.3);
             dc.SetTransformMatrix(matrix);
         }},
        {"opaque text background", 11, *wxBLACK,
         [](wxDC& dc) {
             dc.SetTextBackground(*wxRED);
             dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
         }},
    };
    for (const bool underlined : {false, true})
        for (const bool antiAliased : {true, false})
            for (const DeviceSetup& setup : setups)
            {
                SCOPED_TRACE(std::string(setup.name) + (antiAliased ? ", anti-aliased DC" : ", memory DC") +
                             (underlined ? ", underlined" : ""));
                const Rendered toolkit = RenderTexts(setup, antiAliased, false, underlined);
                const Rendered painted = RenderTexts(setup, antiAliased, true, underlined);
                ASSERT_GT(InkedPixels(toolkit.image), 500);
                wxPoint first;
                const int differing = DifferingPixels(toolkit.image, painted.image, first);
                EXPECT_EQ(differing, 0) << "first at " << first.x << ", " << first.y;
                EXPECT_EQ(painted.boundingBox, toolkit.boundingBox);
                EXPECT_EQ(painted.recorded, toolkit.recorded);
            }
}

TEST(GlyphPainterTest, ALabelIsMeasuredHereOnlyWhereItCanBeDrawnHere)
{
    Canvas canvas;
    wxSize extent;
    std::shared_ptr<const vnGlyphShape> shape;
    ASSERT_TRUE(vnGlyphPainter::MeasureText(canvas.smooth, L"P12", extent, shape));
    wxCoord width = 0, height = 0;
    canvas.smooth.GetTextExtent(L"P12", &width, &height);
    EXPECT_EQ(extent, wxSize(width, height));
    ASSERT_NE(shape, nullptr);
    // The same layout serves again.
    std::shared_ptr<const vnGlyphShape> again;
    ASSERT_TRUE(vnGlyphPainter::MeasureText(canvas.smooth, L"P12", extent, again));
    EXPECT_EQ(again, shape);
    EXPECT_TRUE(vnGlyphPainter::DrawText(canvas.smooth, *shape, 10, 5));
    EXPECT_EQ(wxRect(wxPoint(canvas.smooth.MinX(), canvas.smooth.MinY()),
                     wxPoint(canvas.smooth.MaxX(), canvas.smooth.MaxY())),
              wxRect(10, 5, width + 1, height + 1));
    EXPECT_FALSE(canvas.Blank());
    // Left to the toolkit: an empty text, a control character, a DC without a graphics context.
    EXPECT_FALSE(vnGlyphPainter::MeasureText(canvas.smooth, L"", extent, shape));
    EXPECT_FALSE(vnGlyphPainter::MeasureText(canvas.smooth, L"a\nb", extent, shape));
    EXPECT_FALSE(vnGlyphPainter::MeasureText(canvas.logging, L"P12", extent, shape));
}
} // namespace

}  // namespace file_vnGlyphPainterTest
