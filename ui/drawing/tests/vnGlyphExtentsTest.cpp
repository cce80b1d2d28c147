// The glyph extents kept across DCs: which DCs share a table, what a table of a DC known only
// by its address becomes when the DCs may be gone, and that what one DC measured is what
// another DC sharing its table measures itself.

#include "ui/drawing/vnGlyphExtents.h"

#include "ui/drawing/vnDC.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/affinematrix2d.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace file_vnGlyphExtentsTest
{
namespace
{
wxFont DejaVu(int points)
{
    return wxFont(wxFontInfo(points).FaceName("DejaVu Sans"));
}

// A bitmap with the anti-aliased DC over it, as a screen paint makes them.
struct Surface
{
    explicit Surface(wxSize size = wxSize(120, 60)) : bitmap(size.x, size.y, 24), memory(bitmap), smooth(memory)
    {
        smooth.SetUnderlyingDC(&memory);
    }

    wxBitmap bitmap;
    wxMemoryDC memory;
    wxGCDCEx smooth;
};

wxSize Measured(wxDC& dc, const wxFont& font, const wxString& text)
{
    dc.SetFont(font);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    return wxSize(width, height);
}

TEST(GlyphExtentsTest, DCsOfOneDeviceShareTheirTablesAndMeasureAlike)
{
    vnGlyphExtents cache;
    const wxFont font = DejaVu(13);
    const auto first = std::make_unique<Surface>();
    vnGlyphTable& table = cache.For(first->smooth, font);
    // A second surface of another size, made while the first lives, and a third after it
    // went: one device, one table.
    const auto second = std::make_unique<Surface>(wxSize(300, 40));
    EXPECT_EQ(&cache.For(second->smooth, font), &table);
    // What the table keeps from one DC is what the other measures.
    for (const wxString text : {wxString(L"x"), wxString(L"W"), wxString(L"Ag"), wxString(L"P12 = 3.5")})
        EXPECT_EQ(Measured(first->smooth, font, text), Measured(second->smooth, font, text)) << text;
    cache.ForgetDevices();
    {
        Surface third;
        EXPECT_EQ(&cache.For(third.smooth, font), &table);
    }
    EXPECT_EQ(cache.GetDeviceCount(), 1u);
    // Another font is another table of the device; a copy of the font is the same font.
    EXPECT_NE(&cache.For(first->smooth, DejaVu(20)), &table);
    const wxFont copy = font;
    EXPECT_EQ(&cache.For(first->smooth, copy), &table);
}

TEST(GlyphExtentsTest, AnotherScaleOrTransformIsAnotherDevice)
{
    vnGlyphExtents cache;
    const wxFont font = DejaVu(13);
    Surface plain;
    vnGlyphTable& table = cache.For(plain.smooth, font);
    Surface scaled;
    scaled.smooth.SetUserScale(2.0, 2.0);
    EXPECT_NE(&cache.For(scaled.smooth, font), &table);
    Surface rotated;
    wxAffineMatrix2D matrix;
    matrix.Rotate(0.4);
    rotated.smooth.SetTransformMatrix(matrix);
    vnGlyphTable& turned = cache.For(rotated.smooth, font);
    EXPECT_NE(&turned, &table);
    // Only the linear part counts: a DC moved by a translation measures as the plain one.
    Surface moved;
    wxAffineMatrix2D shift;
    shift.Translate(17, -5);
    moved.smooth.SetTransformMatrix(shift);
    EXPECT_EQ(&cache.For(moved.smooth, font), &table);
    // A DC given a transform after it was seen becomes the other device.
    plain.smooth.SetTransformMatrix(matrix);
    EXPECT_EQ(&cache.For(plain.smooth, font), &turned);
}

TEST(GlyphExtentsTest, ATableOfADCKnownByItsAddressGoesWhenTheDevicesAreForgotten)
{
    vnGlyphExtents cache;
    const wxFont font = DejaVu(13);
    Surface surface;
    vnGlyphTable& shared = cache.For(surface.smooth, font);
    shared.charSize = wxSize(7, 15);
    shared.glyphs[L'x'] = wxSize(8, 16);
    {
        // A DC without a graphics context is known by itself: the same DC finds its table
        // until the devices are forgotten.
        LoggingDC logging;
        vnGlyphTable& own = cache.For(logging, font);
        EXPECT_NE(&own, &shared);
        own.charSize = wxSize(99, 98);
        EXPECT_EQ(&cache.For(logging, font), &own);
        cache.ForgetDevices();
        EXPECT_EQ(cache.For(logging, font).charSize, wxSize(-1, -1));
    }
    // The cairo device's table stays as it was.
    cache.ForgetDevices();
    EXPECT_EQ(&cache.For(surface.smooth, font), &shared);
    EXPECT_EQ(shared.charSize, wxSize(7, 15));
    EXPECT_EQ(shared.glyphs.at(L'x'), wxSize(8, 16));
}

TEST(GlyphExtentsTest, AContextGivenADCForgetsTheDevicesOfTheCacheItShares)
{
    auto cache = std::make_shared<vnGlyphExtents>();
    const wxFont font = DejaVu(13);
    LoggingDC logging;
    vnGlyphTable* before = nullptr;
    {
        vnDC context;
        context.SetGlyphExtents(cache);
        context.SetDC(&logging);
        before = &context.GlyphExtents().For(logging, font);
        before->charSize = wxSize(99, 98);
        EXPECT_EQ(&context.GlyphExtents(), cache.get());
    }
    // The next context over the same DC address measures afresh.
    vnDC next;
    next.SetGlyphExtents(cache);
    next.SetDC(&logging);
    EXPECT_EQ(next.GlyphExtents().For(logging, font).charSize, wxSize(-1, -1));
}
} // namespace
} // namespace file_vnGlyphExtentsTest
