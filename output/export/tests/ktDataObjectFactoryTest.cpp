// The clipboard's data objects: the "SymExpression" block and the outside bytes offered under
// its name, the formula pictures of one or more results, and what the view's copy, copy-as
// and paste put on and take from the real X clipboard with the factory registered.
//
// Picture sizes are worked from the drawing layer's own measure of each formula (the service
// the factory stands on): a stack of formulas of sizes (w1, h1), (w2, h2) is a bitmap of
// (w1 + w2 + 1) x (h1 + h2 + 1) pixels with the first formula's ink in its band [0, h1) and the
// second's in [h1, h1 + h2), each centred on half its own width.

#include "ExportFigureFixture.h"

#include "document/fileformat/ktDocIO.h"
#include "document/items/ktDistance.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "output/export/ktDataObjectFactory.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/testing/EmfRecords.h"
#include "ui/toolkit/wxEnhMetaFileDC.h"
#include "ui/view/ktClipboardData.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace file_ktDataObjectFactoryTest
{
using DataObjectFactoryTest = export_testing::FigureDocumentTest;

std::uint32_t LittleEndianWord(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | (std::uint32_t{bytes[at + 1]} << 8) | (std::uint32_t{bytes[at + 2]} << 16) |
           (std::uint32_t{bytes[at + 3]} << 24);
}

void SetLittleEndianWord(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

std::vector<unsigned char> BytesOf(const wxCustomDataObject& data)
{
    const auto* start = static_cast<const unsigned char*>(data.GetData());
    return std::vector<unsigned char>(start, start + data.GetSize());
}

TEST_F(DataObjectFactoryTest, AnExpressionTravelsAsItsObjectGraphBlockAndBrokenBlocksAreRefused)
{
    SymExpression expression;
    ASSERT_TRUE(KRMUIObject(std::wstring(L"x^2+1")).ParseExpression(expression, false, false));
    const std::unique_ptr<wxCustomDataObject> data = ktDataObjectFactory::CreateSymExpressionDataObject(expression);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetFormat(), ktDataObjectFactory::GetSymExpressionFormat());
    EXPECT_EQ(ktDataObjectFactory::GetSymExpressionFormat().GetId(), "SymExpression");
    const std::vector<unsigned char> bytes = BytesOf(*data);
    ASSERT_GT(bytes.size(), 8u);
    // The header: the whole block's length, then the object count plus one (a sum, a power
    // or product, the variable and the numbers: several objects).
    EXPECT_EQ(LittleEndianWord(bytes, 0), bytes.size());
    EXPECT_GE(LittleEndianWord(bytes, 4), 3u);

    const SymExpression back = ReadSymExpressionData(*data);
    ASSERT_FALSE(back.IsEmpty());
    EXPECT_EQ(back.AsString(15), expression.AsString(15));
    EXPECT_EQ(back.AsString(15), L"((x)^(2)+1)");
    // Another format's object holds no expression.
    const wxTextDataObject text("x^2+1");
    EXPECT_TRUE(ReadSymExpressionData(text).IsEmpty());

    // Bytes any program may offer under the name: each block is read from a buffer of exactly
    // its own size, so a read past it would show under the address sanitizer.
    std::vector<unsigned char> longer = bytes;
    SetLittleEndianWord(longer, 0, static_cast<std::uint32_t>(bytes.size() + 1));
    std::vector<unsigned char> tooManyObjects = bytes;
    SetLittleEndianWord(tooManyObjects, 4, 0x7FFFFFFFu);
    std::vector<unsigned char> shortHeader = bytes;
    SetLittleEndianWord(shortHeader, 0, 4);
    std::vector<unsigned char> trailing = bytes;
    trailing.push_back(0);
    SetLittleEndianWord(trailing, 0, static_cast<std::uint32_t>(trailing.size()));
    const struct
    {
        const char* name;
        std::vector<unsigned char> block;
    } broken[] = {
        {"seven bytes", std::vector<unsigned char>(bytes.begin(), bytes.begin() + 7)},
        {"a length beyond the data", longer},
        {"a length inside the header", shortHeader},
        {"an object count beyond the reader's bound", tooManyObjects},
        {"a byte that belongs to no object", trailing},
        {"nothing", {}},
    };
    for (const auto& c : broken)
    {
        SCOPED_TRACE(c.name);
        const auto copy = std::make_unique<unsigned char[]>(c.block.size() + 1);
        std::copy(c.block.begin(), c.block.end(), copy.get());
        EXPECT_TRUE(ReadSymExpressionData(c.block.empty() ? nullptr : copy.get(), c.block.size()).IsEmpty());
        wxCustomDataObject offered(ktDataObjectFactory::GetSymExpressionFormat());
        offered.SetData(c.block.size(), copy.get());
        EXPECT_TRUE(ReadSymExpressionData(offered).IsEmpty());
    }
    EXPECT_EQ(ktDataObjectFactory::CreateSymExpressionDataObject(SymExpression()), nullptr);
}

// The ink's bounding box in a band of rows; empty when the band is white.
wxRect InkIn(const wxImage& image, int top, int bottom)
{
    int left = image.GetWidth(), right = -1, first = bottom, last = top - 1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 128 || image.GetGreen(x, y) < 128 || image.GetBlue(x, y) < 128)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                first = std::min(first, y);
                last = std::max(last, y);
            }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, first), wxPoint(right, last));
}

std::vector<unsigned char> MetafileBytes(const wxEnhMetaFileSimpleDataObject& data)
{
    return data.GetMetafile().GetData();
}

// Records that draw (lines, shapes, text, paths), as opposed to the header, the end and the
// records that set or select the drawing state.
std::size_t DrawingRecords(const std::vector<unsigned char>& bytes)
{
    const emf_testing::EmfWalk walk = emf_testing::WalkEmf(bytes);
    EXPECT_TRUE(walk.problem.empty()) << walk.problem;
    std::size_t count = 0;
    for (const emf_testing::EmfRecord& record : walk.records)
    {
        // EMR_POLYBEZIER .. EMR_POLYPOLYGON (2-8), EMR_SETPIXELV (15), the lines, shapes and
        // arcs (54-58, 40-47), the paths' fills and strokes (62-64), the poly16 family
        // (85-92), the text outputs (83, 84, 96, 97).
        const std::uint32_t t = record.type;
        if ((t >= 2 && t <= 8) || t == 15 || (t >= 40 && t <= 47) || (t >= 54 && t <= 58) || (t >= 62 && t <= 64) ||
            (t >= 83 && t <= 92) || t == 96 || t == 97)
            ++count;
    }
    return count;
}

TEST_F(DataObjectFactoryTest, FormulasStandOneUnderAnotherFlushLeftInTheirBitmapAndMetafile)
{
    const std::vector<KRMUIObject> formulas = {KRMUIObject(std::wstring(L"x+1")),
                                               KRMUIObject(std::wstring(L"a/b+c"))};
    const vnMathStyle style = ktDataObjectFactory::FormulaStyle();
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC memory(scratch);
    vnDC measure(&memory);
    const wxSize first = measure.MeasureMathObject(formulas[0], style);
    const wxSize second = measure.MeasureMathObject(formulas[1], style);
    ASSERT_GT(first.x, 0);
    ASSERT_GT(second.y, 0);

    const std::unique_ptr<wxBitmapDataObject> bitmap = ktDataObjectFactory::CreateBitmapDataObject(formulas);
    ASSERT_NE(bitmap, nullptr);
    const wxImage image = bitmap->GetBitmap().ConvertToImage();
    EXPECT_EQ(image.GetWidth(), first.x + second.x + 1);
    EXPECT_EQ(image.GetHeight(), first.y + second.y + 1);
    const wxRect upper = InkIn(image, 0, first.y);
    const wxRect lower = InkIn(image, first.y, first.y + second.y);
    ASSERT_FALSE(upper.IsEmpty());
    ASSERT_FALSE(lower.IsEmpty());
    // Each centred on half its own width, so within its own width: flush left.
    EXPECT_NEAR(upper.x + upper.width / 2.0, first.x / 2.0, 3.0);
    EXPECT_NEAR(lower.x + lower.width / 2.0, second.x / 2.0, 3.0);
    EXPECT_LE(upper.GetRight(), first.x);
    EXPECT_LE(lower.GetRight(), second.x);
    EXPECT_TRUE(InkIn(image, first.y + second.y, image.GetHeight()).IsEmpty());
    // The white corner on the right.
    const int right = image.GetWidth() - 1;
    EXPECT_EQ(image.GetRed(right, 0), 255);
    EXPECT_EQ(image.GetGreen(right, image.GetHeight() - 1), 255);

    const std::unique_ptr<wxEnhMetaFileSimpleDataObject> both = ktDataObjectFactory::CreateMetafileDataObject(formulas);
    const std::unique_ptr<wxEnhMetaFileSimpleDataObject> alone =
        ktDataObjectFactory::CreateMetafileDataObject({formulas[0]});
    const std::unique_ptr<wxEnhMetaFileSimpleDataObject> other =
        ktDataObjectFactory::CreateMetafileDataObject({formulas[1]});
    ASSERT_TRUE(both && alone && other);
    const std::size_t drawn = DrawingRecords(MetafileBytes(*both));
    EXPECT_GT(DrawingRecords(MetafileBytes(*alone)), 0u);
    EXPECT_EQ(drawn, DrawingRecords(MetafileBytes(*alone)) + DrawingRecords(MetafileBytes(*other)));
    // Its frame is the stack's: as wide as the wider formula and as high as both.
    EXPECT_EQ(both->GetMetafile().GetWidth(), std::max(first.x, second.x));
    EXPECT_EQ(both->GetMetafile().GetHeight(), first.y + second.y);

    // Nothing to typeset, or a stack beyond the picture bound, gives neither picture.
    EXPECT_EQ(ktDataObjectFactory::CreateBitmapDataObject({}), nullptr);
    EXPECT_EQ(ktDataObjectFactory::CreateMetafileDataObject({}), nullptr);
    const std::vector<KRMUIObject> wide(static_cast<std::size_t>(kMaxFormulaPictureSide / first.x + 1), formulas[0]);
    EXPECT_EQ(ktDataObjectFactory::CreateBitmapDataObject(wide), nullptr);
    EXPECT_EQ(ktDataObjectFactory::CreateMetafileDataObject(wide), nullptr);
}

// One expression's picture, as the formula editors copy it: made for a small formula, refused
// for one wider than the picture bound.
TEST_F(DataObjectFactoryTest, AnExpressionsPictureIsMadeOnlyWithinThePictureBound)
{
    SymExpression small;
    ASSERT_TRUE(KRMUIObject(std::wstring(L"a/b+1")).ParseExpression(small, false, false));
    EXPECT_NE(ktDataObjectFactory::CreateExpressionMetafileDataObject(small), nullptr);
    EXPECT_NE(MakeExpressionBitmapData(small), nullptr);
    // 2,000 terms of at least two characters each: far wider than 16,000 pixels.
    std::wstring terms = L"v1";
    for (int i = 2; i <= 2000; ++i)
        terms += L"+v" + std::to_wstring(i);
    SymExpression wide;
    ASSERT_TRUE(KRMUIObject(terms).ParseExpression(wide, false, false));
    EXPECT_EQ(ktDataObjectFactory::CreateExpressionMetafileDataObject(wide), nullptr);
    EXPECT_EQ(MakeExpressionBitmapData(wide), nullptr);
    EXPECT_EQ(ktDataObjectFactory::CreateExpressionMetafileDataObject(SymExpression()), nullptr);
}

TEST_F(DataObjectFactoryTest, TheSelectionsFormulasAreThoseOfItsOneSelectedItem)
{
    const auto ab = Distance(a, b, ktValueMode::Symbolic);
    ASSERT_TRUE(ab);
    std::vector<KRMUIObject> formulas;
    SelectOnly({ab});
    ktDataObjectFactory::CollectSelectionFormulas(*document, formulas);
    EXPECT_EQ(formulas.size(), 1u);
    const auto annotation = document->AddDistanceAnnotation(a, c, KRMUIObject(std::wstring(L"d"))).lock();
    ASSERT_TRUE(annotation);
    SelectOnly({annotation});
    formulas.clear();
    ktDataObjectFactory::CollectSelectionFormulas(*document, formulas);
    ASSERT_EQ(formulas.size(), 1u);
    EXPECT_EQ(formulas[0]->ToLinearText(), L"d");
    for (const std::vector<std::shared_ptr<ktItem>>& selection :
         {std::vector<std::shared_ptr<ktItem>>{a}, {ab, annotation}, {}})
    {
        SelectOnly(selection);
        formulas.clear();
        ktDataObjectFactory::CollectSelectionFormulas(*document, formulas);
        EXPECT_TRUE(formulas.empty());
        EXPECT_EQ(ktDataObjectFactory::CreateSelectionBitmapDataObject(*document), nullptr);
        EXPECT_EQ(ktDataObjectFactory::CreateSelectionMetafileDataObject(*document), nullptr);
    }
}

// The user's copy of a selected measurement, then each copy-as command, read back from the
// clipboard; the copied fragment pasted into a second document.
TEST_F(DataObjectFactoryTest, CopyOffersTheFragmentItsMathMLAndPicturesAndCopyAsOnlyItsText)
{
    const auto ab = Distance(a, b);
    ASSERT_TRUE(ab);
    SelectOnly({ab});
    ktDrawView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    view->ProcessEvent(copy);
    {
        wxClipboardLocker locker;
        ASSERT_FALSE(!locker);
        ASSERT_TRUE(wxTheClipboard->IsSupported(ktDataObjectFactory::GetXMLFormat()));
        wxCustomDataObject fragment(ktDataObjectFactory::GetXMLFormat());
        ASSERT_TRUE(wxTheClipboard->GetData(fragment));
        const std::unique_ptr<wxCustomDataObject> written = ktDataObjectFactory::CreateXMLDataObject(*document);
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(BytesOf(fragment), BytesOf(*written));
        // UTF-16LE from the declaration on: no byte-order mark.
        const std::vector<unsigned char> bytes = BytesOf(fragment);
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(bytes[0], '<');
        EXPECT_EQ(bytes[1], 0);

        wxTextDataObject text;
        ASSERT_TRUE(wxTheClipboard->IsSupported(wxDF_UNICODETEXT));
        ASSERT_TRUE(wxTheClipboard->GetData(text));
        EXPECT_EQ(text.GetText(), ktDataObjectFactory::CreateExpressionText(*document, 0));
        EXPECT_TRUE(text.GetText().StartsWith("<math"));
        EXPECT_NE(text.GetText().Find("annotation-xml"), wxNOT_FOUND);

        EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
        wxBitmapDataObject picture;
        ASSERT_TRUE(wxTheClipboard->GetData(picture));
        const std::unique_ptr<wxBitmapDataObject> formula = ktDataObjectFactory::CreateSelectionBitmapDataObject(*document);
        ASSERT_NE(formula, nullptr);
        EXPECT_EQ(picture.GetBitmap().GetSize(), formula->GetBitmap().GetSize());
        EXPECT_TRUE(wxTheClipboard->IsSupported(wxEnhMetaFileSimpleDataObject::Format()));
    }

    for (const auto& [command, syntax] : std::vector<std::pair<const char*, int>>{
             {"COPY_CONTENT_MATHML", 1}, {"COPY_TEX_INLINE", 4}, {"COPY_MAXIMA_INPUT", 10}, {"COPY_C", 13},
             {"COPY_LUA", 19}, {"COPY_MATLAB", 22}})
    {
        SCOPED_TRACE(command);
        wxCommandEvent copyAs(wxEVT_MENU, wxXmlResource::GetXRCID(command));
        view->ProcessEvent(copyAs);
        wxClipboardLocker locker;
        wxTextDataObject text;
        ASSERT_TRUE(wxTheClipboard->GetData(text));
        EXPECT_EQ(text.GetText(), ktDataObjectFactory::CreateExpressionText(*document, syntax));
        EXPECT_FALSE(text.GetText().empty());
        EXPECT_FALSE(wxTheClipboard->IsSupported(ktDataObjectFactory::GetXMLFormat()));
        EXPECT_FALSE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    }

    // The fragment of the measurement and its points pastes into a second document.
    SelectOnly({a, b, ab});
    wxCommandEvent copyAgain(wxEVT_MENU, wxID_COPY);
    view->ProcessEvent(copyAgain);
    ktDoc* second = NewDocument();
    ASSERT_NE(second, nullptr);
    ktDrawView* secondView = ViewOf(second);
    ASSERT_NE(secondView, nullptr);
    {
        wxClipboardLocker locker;
        ASSERT_TRUE(wxTheClipboard->IsSupported(ktDataObjectFactory::GetXMLFormat())) << "no fragment to paste";
    }
    wxCommandEvent paste(wxEVT_MENU, wxID_PASTE);
    secondView->ProcessEvent(paste);
    EXPECT_TRUE(notifier.messages.empty()) << notifier.messages.front();
    std::shared_ptr<ktItem> pasted;
    for (const std::weak_ptr<ktItem>& handle : second->GetSelectedItems())
        if (const std::shared_ptr<ktItem> item = handle.lock(); dynamic_cast<ktDistanceMeasure*>(item.get()))
            pasted = item;
    ASSERT_TRUE(pasted);
    const ktResult result = Settled(pasted, second);
    EXPECT_NEAR(std::strtod(ktDataObjectFactory::MathMLVisitor::ResultText(result, 12).utf8_str(), nullptr), 5.0,
                1e-9);
}
} // namespace file_ktDataObjectFactoryTest
