#include "ui/rendering/ktMath2DImageBuffer.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktValue.h"
#include "engine/core/SymExpression.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktImageBuffer.h"
#include "ui/rendering/ktValueBufferSet.h"
#include "ui/rendering/vnMathStyleKey.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace file_ktMath2DImageBufferTest {

namespace
{
// Every test starts from the start-up style sheet, in radians.
class RenderingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitDefaultDisplayProperties();
        SetDefaultAngleMode(0);
    }
    void TearDown() override { FreeDefaultDisplayProperties(); }
};

ktValue Value(const wchar_t* text)
{
    return ktValue(std::wstring(text), 0);
}

// A drawing context over a logging device, with a formula cache.
struct LoggedView
{
    LoggedView() : dc(&target) { dc.SetValueBuffers(buffers); }

    // A finished picture is copied onto the target as a bitmap.
    std::vector<wxString> Blits() const { return target.CallsStartingWith("DrawBitmap("); }

    LoggingDC target;
    vnDC dc;
    std::shared_ptr<ktValueBufferSet> buffers = std::make_shared<ktValueBufferSet>();
};

ktMath2DImageBuffer* CachedFor(const LoggedView& view, const ktValue& value)
{
    return dynamic_cast<ktMath2DImageBuffer*>(view.buffers->Find(value.GetSerial()).get());
}

TEST_F(RenderingTest, StyleKeysCompareWhatChangesThePicture)
{
    vnMathStyle plain;
    plain.colour = wxColour(10, 20, 30, 255);
    vnMathStyle translucent = plain;
    translucent.colour = wxColour(10, 20, 30, 128);
    vnMathStyle unfontedA = plain;
    unfontedA.font = nullptr;
    vnMathStyle unfontedB = plain;
    unfontedB.font = nullptr;
    vnMathStyle numeric = plain;
    numeric.mode = vnMathStyle::kNumericMode;
    vnMathStyle otherFormat = plain;
    otherFormat.numberFormat = 3;
    vnMathStyle bigger = plain;
    bigger.SetFont(std::make_shared<wxFont>(wxFontInfo(31).Family(wxFONTFAMILY_SWISS)));
    vnMathStyle uncoloured = plain;
    uncoloured.colour = wxColour();

    struct Case
    {
        const char* name;
        vnMathStyleKey a;
        vnMathStyleKey b;
        bool equal;
    };
    const Case cases[] = {
        {"the same style", vnMathStyleKey(plain), vnMathStyleKey(plain), true},
        {"only the colour's alpha differs", vnMathStyleKey(plain), vnMathStyleKey(translucent), false},
        {"neither has a font", vnMathStyleKey(unfontedA), vnMathStyleKey(unfontedB), true},
        {"a font against none", vnMathStyleKey(plain), vnMathStyleKey(unfontedA), false},
        {"another font size", vnMathStyleKey(plain), vnMathStyleKey(bigger), false},
        {"numeric against formula", vnMathStyleKey(plain), vnMathStyleKey(numeric), false},
        {"another number format", vnMathStyleKey(plain), vnMathStyleKey(otherFormat), false},
        {"a colour against none", vnMathStyleKey(plain), vnMathStyleKey(uncoloured), false},
        {"a key against an invalid one", vnMathStyleKey(plain), vnMathStyleKey(), false},
        {"two invalid keys", vnMathStyleKey(), vnMathStyleKey(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

// Keys of the same font are made from the last font's key; a font changed after its key was
// taken, or another font equal to it, keys by what it is now.
TEST_F(RenderingTest, AFontChangedAfterItsKeyWasTakenKeysByItsNewSize)
{
    auto font = std::make_shared<wxFont>(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    vnMathStyle style;
    style.SetFont(font);
    const vnMathStyleKey before(style);
    EXPECT_TRUE(vnMathStyleKey(style) == before);
    font->SetPointSize(20);
    const vnMathStyleKey after(style);
    EXPECT_FALSE(after == before);
    EXPECT_EQ(after.font.pointSize, 20);
    vnMathStyle twin;
    twin.SetFont(std::make_shared<wxFont>(wxFontInfo(20).Family(wxFONTFAMILY_SWISS)));
    EXPECT_TRUE(vnMathStyleKey(twin) == after) << "an equal font of its own keys alike";
    font->SetPointSize(12);
    EXPECT_TRUE(vnMathStyleKey(style) == before);
}

TEST_F(RenderingTest, TheDefaultAngleModeIsPartOfTheKey)
{
    vnMathStyle style;
    const vnMathStyleKey radians(style);
    SetDefaultAngleMode(1);
    EXPECT_EQ(GetDefaultAngleMode(), 1);
    EXPECT_FALSE(vnMathStyleKey(style) == radians);
    SetDefaultAngleMode(0);
    EXPECT_TRUE(vnMathStyleKey(style) == radians);
}

TEST_F(RenderingTest, AnUnchangedFormulaRendersOnceAndBlitsAtEveryPaint)
{
    LoggedView view;
    const ktValue value = Value(L"x^2+1/2");
    vnMathStyle style;
    style.colour = *wxBLUE;

    DrawValue(view.dc, value, wxPoint(100, 100), style);
    DrawValue(view.dc, value, wxPoint(100, 100), style);

    ktMath2DImageBuffer* cached = CachedFor(view, value);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->GetRenderCount(), 1);
    EXPECT_FALSE(cached->IsEmpty());
    EXPECT_EQ(view.Blits().size(), 2u);
    EXPECT_TRUE(view.target.CallsStartingWith("DrawText").empty()) << "the formula was drawn, not blitted";

    // The picture is centred, the odd pixel going right and down.
    const wxSize size = cached->GetSize();
    const wxString expected = wxString::Format("DrawBitmap(%d, %d, %d, %d, ", 100 - size.x / 2, 100 - size.y / 2,
                                               size.x, size.y);
    EXPECT_TRUE(view.Blits()[0].StartsWith(expected)) << view.Blits()[0] << " against " << expected;

    style.colour = *wxRED;
    DrawValue(view.dc, value, wxPoint(100, 100), style);
    EXPECT_EQ(CachedFor(view, value), cached) << "the buffer is kept under the value and rendered again";
    EXPECT_EQ(cached->GetRenderCount(), 2);
    EXPECT_TRUE(cached->GetKey() == vnMathStyleKey(style));

    SetDefaultAngleMode(1);
    DrawValue(view.dc, value, wxPoint(100, 100), style);
    EXPECT_EQ(cached->GetRenderCount(), 3) << "a switch of the angle mode changes the formula drawn";
}

// Values made afresh (a figure read back by Undo, values recomputed) draw the formulas the
// values before them drew: each takes the picture already rendered in its style, and a value
// in another style gets one of its own without redrawing the shared one.
TEST_F(RenderingTest, AValueMadeAfreshTakesThePictureOfItsFormulaInItsStyle)
{
    LoggedView view;
    vnMathStyle blue;
    blue.colour = *wxBLUE;
    vnMathStyle red = blue;
    red.colour = *wxRED;
    const ktValue first = Value(L"sqrt(13)/2");
    const ktValue again = Value(L"sqrt(13)/2");
    const ktValue other = Value(L"sqrt(13)/3");
    ASSERT_NE(first.GetSerial(), again.GetSerial());

    DrawValue(view.dc, first, wxPoint(50, 50), blue);
    ktMath2DImageBuffer* shared = CachedFor(view, first);
    ASSERT_NE(shared, nullptr);
    DrawValue(view.dc, again, wxPoint(50, 50), blue);
    EXPECT_EQ(CachedFor(view, again), shared) << "the same formula in the same style";
    EXPECT_EQ(shared->GetRenderCount(), 1);

    DrawValue(view.dc, other, wxPoint(50, 50), blue);
    ASSERT_NE(CachedFor(view, other), nullptr);
    EXPECT_NE(CachedFor(view, other), shared) << "another formula";

    // The second value turns red (selected): a picture of its own; the first keeps blue.
    DrawValue(view.dc, again, wxPoint(50, 50), red);
    ktMath2DImageBuffer* own = CachedFor(view, again);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_TRUE(own->GetKey() == vnMathStyleKey(red));
    EXPECT_TRUE(shared->GetKey() == vnMathStyleKey(blue));
    EXPECT_EQ(shared->GetRenderCount(), 1);

    // A zoom step forgets the serials; the pictures are found again by formula and style.
    view.buffers->ForgetSerials();
    const std::size_t blits = view.Blits().size();
    DrawValue(view.dc, first, wxPoint(50, 50), blue);
    DrawValue(view.dc, again, wxPoint(50, 50), red);
    EXPECT_EQ(CachedFor(view, first), shared);
    EXPECT_EQ(CachedFor(view, again), own);
    EXPECT_EQ(shared->GetRenderCount(), 1);
    EXPECT_EQ(own->GetRenderCount(), 1);
    EXPECT_EQ(view.Blits().size(), blits + 2);

    // A switch of the angle mode draws another form: nothing kept is taken.
    SetDefaultAngleMode(1);
    const ktValue degrees = Value(L"sqrt(13)/2");
    DrawValue(view.dc, degrees, wxPoint(50, 50), blue);
    EXPECT_NE(CachedFor(view, degrees), shared);
    SetDefaultAngleMode(0);

    // Clear forgets the formulas too.
    view.buffers->Clear();
    EXPECT_EQ(view.buffers->FormulaCount(), 0u);
    const ktValue later = Value(L"sqrt(13)/2");
    DrawValue(view.dc, later, wxPoint(50, 50), blue);
    EXPECT_NE(CachedFor(view, later), shared);
}

// The formulas kept are bounded: a few styles each, and a fresh start past the limit.
TEST_F(RenderingTest, TheBufferSetBoundsTheFormulasItKeeps)
{
    ktValueBufferSet set;
    for (std::size_t k = 0; k < ktValueBufferSet::kMaxStylesPerFormula + 2; ++k)
        set.InsertFormula("f", std::make_shared<ktMath2DImageBuffer>());
    ASSERT_NE(set.FindFormula("f"), nullptr);
    EXPECT_EQ(set.FindFormula("f")->size(), ktValueBufferSet::kMaxStylesPerFormula);
    set.InsertFormula("", std::make_shared<ktMath2DImageBuffer>());
    EXPECT_EQ(set.FindFormula(""), nullptr) << "a value without formula is never kept by it";
    for (std::size_t k = 1; k < ktValueBufferSet::kMaxFormulas; ++k)
        set.InsertFormula(std::to_string(k), std::make_shared<ktMath2DImageBuffer>());
    EXPECT_EQ(set.FormulaCount(), ktValueBufferSet::kMaxFormulas);
    set.InsertFormula("one more", std::make_shared<ktMath2DImageBuffer>());
    EXPECT_EQ(set.FormulaCount(), 1u);
    EXPECT_EQ(set.FindFormula("f"), nullptr);
}

TEST_F(RenderingTest, ANumericStyleIsDrawnDirectlyAndNeverKept)
{
    LoggedView view;
    const ktValue value = Value(L"1/3");
    vnMathStyle numeric;
    numeric.mode = vnMathStyle::kNumericMode;

    EXPECT_EQ(GetValueImage(view.dc, value, numeric), nullptr);
    const wxSize size = GetValueSize(view.dc, value, numeric);
    DrawValue(view.dc, value, wxPoint(50, 50), numeric);
    DrawValue(view.dc, value, wxPoint(50, 50), numeric);
    EXPECT_EQ(view.buffers->Size(), 0u);
    EXPECT_TRUE(view.Blits().empty());
    EXPECT_EQ(view.target.CallsStartingWith("DrawText(").size(), 2 * std::wstring(L"0.3333333").size())
        << "the number, glyph by glyph, twice";
    EXPECT_EQ(size, view.dc.MeasureExpression(value.GetExpression(GetDefaultAngleMode()), numeric));
}

// A number drawn directly against the same number rendered into a formula bitmap and blitted,
// as numbers were drawn before: the same size and, over a white ground and a tinted one, the
// same pixels up to one level in 255 where an anti-aliased edge blends over the ground.
TEST_F(RenderingTest, ANumberDrawnDirectlyLooksAsItsBitmapDid)
{
    struct Case
    {
        const char* name;
        const wchar_t* value;
        wxColour ink;
        wxColour ground;
        int numberFormat;
    };
    const Case cases[] = {
        {"black on white", L"sqrt(7)+7", *wxBLACK, *wxWHITE, 7},
        {"blue on white", L"1/3", wxColour(0, 0, 160), *wxWHITE, 7},
        {"red on a tint", L"-12.5", wxColour(200, 30, 30), wxColour(225, 235, 200), 7},
        {"green on a tint, four digits", L"pi*1000", wxColour(0, 120, 60), wxColour(225, 235, 200), 4},
    };
    const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    const wxPoint centre(75, 30);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ktValue value = Value(c.value);
        vnMathStyle style;
        style.font = &font;
        style.colour = c.ink;
        style.mode = vnMathStyle::kNumericMode;
        style.numberFormat = c.numberFormat;
        wxImage pictures[2];
        wxSize sizes[2];
        for (int bitmapped = 0; bitmapped < 2; ++bitmapped)
        {
            wxBitmap picture(150, 60, 24);
            {
                wxMemoryDC memory(picture);
                memory.SetBackground(wxBrush(c.ground));
                memory.Clear();
                wxGCDCEx smooth(memory);
                smooth.SetUnderlyingDC(&memory);
                vnDC dc(&smooth);
                dc.SetValueBuffers(std::make_shared<ktValueBufferSet>());
                if (bitmapped)
                {
                    ktMath2DImageBuffer buffer;
                    buffer.Render(value, style);
                    ASSERT_FALSE(buffer.IsEmpty());
                    sizes[1] = buffer.GetSize();
                    buffer.Draw(&dc, centre.x + sizes[1].x / -2, centre.y + sizes[1].y / -2);
                }
                else
                {
                    sizes[0] = GetValueSize(dc, value, style);
                    DrawValue(dc, value, centre, style);
                }
            }
            pictures[bitmapped] = picture.ConvertToImage();
        }
        EXPECT_EQ(sizes[0], sizes[1]);
        int largest = 0;
        int inked = 0;
        const unsigned char* direct = pictures[0].GetData();
        const unsigned char* blitted = pictures[1].GetData();
        for (int i = 0; i < 150 * 60 * 3; ++i)
        {
            largest = std::max(largest, std::abs(direct[i] - blitted[i]));
            if (i % 3 == 0 && wxColour(direct[i], direct[i + 1], direct[i + 2]) != c.ground)
                ++inked;
        }
        EXPECT_LE(largest, 1);
        EXPECT_GT(inked, 40) << "the number was drawn";
    }
}

TEST_F(RenderingTest, WithoutACacheOrAValueTheExpressionIsDrawnDirectly)
{
    struct Case
    {
        const char* name;
        bool cache;
        ktValue value;
        bool draws;
    };
    const Case cases[] = {
        {"no cache on the context", false, Value(L"a+b"), true},
        {"an empty value", true, ktValue(), false},
        {"text that does not parse", true, Value(L"1+*"), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoggedView view;
        if (!c.cache)
            view.dc.SetValueBuffers(nullptr);
        vnMathStyle style;
        DrawValue(view.dc, c.value, wxPoint(40, 40), style);
        EXPECT_TRUE(view.Blits().empty());
        EXPECT_EQ(!view.target.CallsStartingWith("DrawText").empty(), c.draws);
        EXPECT_EQ(view.buffers->Size(), 0u) << "an empty value shares serial -1 and is never kept";
        EXPECT_EQ(GetValueSize(view.dc, c.value, style),
                  view.dc.MeasureExpression(c.value.GetExpression(GetDefaultAngleMode()), style));
    }
}

TEST_F(RenderingTest, AFormulaTooLargeForABitmapIsDrawnDirectly)
{
    LoggedView view;
    std::wstring text = L"a0";
    for (int term = 1; term < 1500; ++term)
        text += L"+a" + std::to_wstring(term);
    const ktValue value(text, 0);
    vnMathStyle huge;

    DrawValue(view.dc, value, wxPoint(0, 0), huge);

    ktMath2DImageBuffer* cached = CachedFor(view, value);
    ASSERT_NE(cached, nullptr);
    EXPECT_TRUE(cached->IsEmpty());
    EXPECT_TRUE(view.Blits().empty());
    EXPECT_FALSE(view.target.CallsStartingWith("DrawText").empty());
    EXPECT_GT(GetValueSize(view.dc, value, huge).x, ktMath2DImageBuffer::kMaxImageSide);
}

TEST_F(RenderingTest, TheBufferSetKeepsBuffersBySerial)
{
    ktValueBufferSet set;
    const ktValue value = Value(L"y");
    EXPECT_EQ(set.Find(value.GetSerial()), nullptr);
    EXPECT_EQ(set.Find(12345), nullptr);

    auto buffer = std::make_shared<ktMath2DImageBuffer>();
    set.Insert(buffer, value);
    EXPECT_EQ(set.Find(value.GetSerial()), buffer);
    set.Insert(std::make_shared<ktMath2DImageBuffer>(), ktValue());
    EXPECT_EQ(set.Size(), 1u);

    set.Clear();
    EXPECT_EQ(set.Find(value.GetSerial()), nullptr);
    EXPECT_EQ(set.Size(), 0u);
}

TEST_F(RenderingTest, ABufferDrawsThroughTheContextAndIsPickedInItsRectangle)
{
    ktImageBuffer buffer;
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.GetSize(), wxSize(0, 0));
    vnDC& drawing = buffer.Begin(wxSize(5, 4), wxWHITE_BRUSH);
    ASSERT_TRUE(drawing.IsOk());
    buffer.Finish();
    EXPECT_EQ(buffer.GetSize(), wxSize(5, 4));

    LoggingDC target;
    vnDC dc(&target);
    dc.BeginRecording(7);
    buffer.Draw(&dc, 98, 98);
    // Another raster operation goes through a blit from the buffer's memory context.
    buffer.Draw(&dc, 0, 0, wxINVERT);
    dc.EndRecording();
    ASSERT_EQ(target.CallsStartingWith("DrawBitmap(").size(), 1u);
    EXPECT_EQ(target.CallsStartingWith("DrawBitmap(")[0], "DrawBitmap(98, 98, 5, 4, 0)");
    ASSERT_EQ(target.CallsStartingWith("Blit(").size(), 1u);
    EXPECT_TRUE(target.CallsStartingWith("Blit(")[0].StartsWith("Blit(0, 0, 5, 4, 0, 0"));
    EXPECT_TRUE(dc.recorder.HitTest(wxRect(100, 100, 1, 1), 7));
    EXPECT_TRUE(dc.recorder.HitTest(wxRect(1, 1, 1, 1), 7));
    EXPECT_FALSE(dc.recorder.HitTest(wxRect(104, 100, 1, 1), 7));

    // The bitmap survives a begin of the same size and is drawn into again.
    buffer.Begin(wxSize(5, 4), wxBLACK_BRUSH);
    buffer.Finish();
    EXPECT_EQ(buffer.GetSize(), wxSize(5, 4));

    buffer.Release();
    EXPECT_TRUE(buffer.IsEmpty());
    buffer.Draw(&dc, 0, 0);
    EXPECT_EQ(target.CallsStartingWith("DrawBitmap(").size(), 1u) << "a released buffer draws nothing";
}

TEST_F(RenderingTest, AColourizedBufferTurnsBlackInkIntoTheColourOnATransparentGround)
{
    ktImageBuffer buffer;
    vnDC& dc = buffer.BeginTransparent(wxSize(20, 10), wxColour(200, 0, 0, 255));
    ASSERT_TRUE(dc.IsOk());
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(wxRect(0, 0, 10, 10), false);
    buffer.Finish();
    EXPECT_EQ(buffer.GetMode(), ktImageBuffer::kColourized);

    wxBitmap target(40, 20, 24);
    wxMemoryDC memory(target);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    vnDC onto(&memory);
    buffer.Draw(&onto, 0, 0);
    memory.SelectObject(wxNullBitmap);
    const wxImage image = target.ConvertToImage();
    EXPECT_EQ(wxColour(image.GetRed(3, 5), image.GetGreen(3, 5), image.GetBlue(3, 5)), wxColour(200, 0, 0))
        << "ink becomes the colour";
    EXPECT_EQ(wxColour(image.GetRed(15, 5), image.GetGreen(15, 5), image.GetBlue(15, 5)), *wxWHITE)
        << "the white ground becomes transparent";
}

TEST_F(RenderingTest, AMaskedBufferLetsItsBackgroundColourThrough)
{
    ktImageBuffer buffer;
    vnDC& dc = buffer.BeginMasked(wxSize(20, 10), wxWHITE_BRUSH);
    ASSERT_TRUE(dc.IsOk());
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(wxRect(0, 0, 10, 10), false);
    buffer.Finish();

    wxBitmap target(40, 20, 24);
    wxMemoryDC memory(target);
    memory.SetBackground(*wxRED_BRUSH);
    memory.Clear();
    vnDC onto(&memory);
    buffer.Draw(&onto, 0, 0);
    memory.SelectObject(wxNullBitmap);
    const wxImage image = target.ConvertToImage();
    EXPECT_EQ(wxColour(image.GetRed(3, 5), image.GetGreen(3, 5), image.GetBlue(3, 5)), *wxBLACK);
    EXPECT_EQ(wxColour(image.GetRed(15, 5), image.GetGreen(15, 5), image.GetBlue(15, 5)), *wxRED);
}

TEST_F(RenderingTest, OneCachedFormulaBlittedTwiceGivesTheSamePixelsAtBothPlaces)
{
    wxBitmap picture(300, 100, 24);
    wxMemoryDC memory(picture);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    {
        wxGCDCEx smooth(memory);
        smooth.SetUnderlyingDC(&memory);
        vnDC dc(&smooth);
        auto buffers = std::make_shared<ktValueBufferSet>();
        dc.SetValueBuffers(buffers);
        const ktValue value = Value(L"sqrt(2)/(a+1)");
        vnMathStyle style;
        style.colour = wxColour(0, 90, 0);
        DrawValue(dc, value, wxPoint(75, 50), style);
        DrawValue(dc, value, wxPoint(225, 50), style);
        ASSERT_EQ(buffers->Size(), 1u);
    }
    memory.SelectObject(wxNullBitmap);
    const wxImage image = picture.ConvertToImage();
    // Asked for, kept for a look at what the cache draws.
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        image.SaveFile(wxFileName(folder, "plimsy-value-cache.png").GetFullPath(), wxBITMAP_TYPE_PNG);
    }

    int inked = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 150; ++x)
        {
            ASSERT_EQ(image.GetRed(x, y), image.GetRed(x + 150, y)) << x << "," << y;
            ASSERT_EQ(image.GetGreen(x, y), image.GetGreen(x + 150, y)) << x << "," << y;
            ASSERT_EQ(image.GetBlue(x, y), image.GetBlue(x + 150, y)) << x << "," << y;
            if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255)
                ++inked;
        }
    EXPECT_GT(inked, 20) << "the formula was drawn";
}
} // namespace

} // namespace file_ktMath2DImageBufferTest
