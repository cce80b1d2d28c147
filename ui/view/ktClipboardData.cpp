#include "ui/view/ktClipboardData.h"

#include "document/fileformat/ktDocIO.h"
#include "document/items/ktLabel.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "engine/core/KRSerialize.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMath2D.h"
#include "ui/drawing/vnMathLabel.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/toolkit/wxEnhMetaFileDC.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>

#include <cstdint>
#include <exception>

namespace file_ktClipboardData
{
constexpr std::size_t kHeaderBytes = 8;
// Between the picture's edge and the formula.
constexpr int kPictureMargin = 2;

// The formula drawn in the style, its top-left corner at the margin.
void DrawExpressionFormula(wxDC& target, const SymExpression& expression, const vnMathStyle& style)
{
    vnDC dc(&target);
    vnMath2D display(&dc, style);
    vnMathLabel label(&display, expression, wxPoint(kPictureMargin, kPictureMargin), vnMathLabel::kTopLeft, style);
    dc.DrawMathLabel(display, label, style);
}

// The picture's size, margins included; empty when the formula shows nothing or the picture
// would pass the bound.
wxSize ExpressionPictureSize(const SymExpression& expression, const vnMathStyle& style)
{
    if (expression.IsEmpty())
        return wxSize();
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC memory(scratch);
    vnDC dc(&memory);
    vnMath2D display(&dc, style);
    const vnMathLabel label(&display, expression, wxPoint(0, 0), vnMathLabel::kTopLeft, style);
    const wxSize size = label.GetRect().GetSize();
    if (size.x <= 0 || size.y <= 0 || size.x > kMaxFormulaPictureSide - 2 * kPictureMargin ||
        size.y > kMaxFormulaPictureSide - 2 * kPictureMargin)
        return wxSize();
    return wxSize(size.x + 2 * kPictureMargin, size.y + 2 * kPictureMargin);
}
} // namespace file_ktClipboardData

const wxDataFormat& GetSymExpressionClipboardFormat()
{
    static const wxDataFormat format("SymExpression");
    return format;
}

std::unique_ptr<wxCustomDataObject> MakeSymExpressionData(const SymExpression& expression)
{
    if (expression.IsEmpty())
        return nullptr;
    try
    {
        const RefCountHandle<KRBufObject> buffer = expression.WriteToBuffer();
        if (!buffer || buffer->GetLength() <= 0)
            return nullptr;
        auto data = std::make_unique<wxCustomDataObject>(GetSymExpressionClipboardFormat());
        data->SetData(static_cast<std::size_t>(buffer->GetLength()), buffer->GetData());
        return data;
    }
    catch (const std::exception&)
    {
        // Too deeply nested to travel: nothing is offered.
        return nullptr;
    }
}

SymExpression ReadSymExpressionData(const void* bytes, std::size_t size)
{
    namespace here = file_ktClipboardData;
    SymExpression expression;
    if (!bytes || size < here::kHeaderBytes)
        return expression;
    const auto* at = static_cast<const unsigned char*>(bytes);
    const std::uint32_t declared = std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) |
                                   (std::uint32_t{at[3]} << 24);
    if (declared < here::kHeaderBytes || declared > size)
        return expression;
    try
    {
        if (!expression.ReadWholeBuffer(bytes, size))
            expression = SymExpression();
    }
    catch (const std::exception&)
    {
        expression = SymExpression();
    }
    return expression;
}

SymExpression ReadSymExpressionData(const wxDataObjectSimple& data)
{
    const auto* custom = dynamic_cast<const wxCustomDataObject*>(&data);
    if (!custom || data.GetFormat() != GetSymExpressionClipboardFormat())
        return SymExpression();
    return ReadSymExpressionData(custom->GetData(), custom->GetSize());
}

std::unique_ptr<wxCustomDataObject> MakeDocumentFragment(ktDoc& document)
{
    auto fragment = std::make_unique<wxCustomDataObject>(GetDocumentClipboardFormat());
    if (!ktDocIO().WriteClipboard(document, *fragment) || fragment->GetSize() == 0)
        return nullptr;
    return fragment;
}

std::unique_ptr<wxTextDataObject> MakeLabelTextData(ktDoc& document)
{
    const std::shared_ptr<ktItem> item = document.GetSingleSelectedItem().lock();
    wxString text;
    if (const auto* label = dynamic_cast<const ktLabel*>(item.get()))
        text = label->GetLabelText();
    else if (const auto* table = dynamic_cast<const ktTableBox*>(item.get()))
        text = table->GetText();
    if (text.empty())
        return nullptr;
    return std::make_unique<wxTextDataObject>(text);
}

std::unique_ptr<wxBitmapDataObject> MakeExpressionBitmapData(const SymExpression& expression)
{
    namespace here = file_ktClipboardData;
    const vnMathStyle style;
    const wxSize size = here::ExpressionPictureSize(expression, style);
    if (size.x <= 0)
        return nullptr;
    wxBitmap bitmap(size.x, size.y, 24);
    if (!bitmap.IsOk())
        return nullptr;
    {
        wxMemoryDC memory(bitmap);
        if (!memory.IsOk())
            return nullptr;
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        here::DrawExpressionFormula(memory, expression, style);
    }
    return std::make_unique<wxBitmapDataObject>(bitmap);
}

std::unique_ptr<wxEnhMetaFileSimpleDataObject> MakeExpressionMetafileData(const SymExpression& expression)
{
    namespace here = file_ktClipboardData;
    const vnMathStyle style;
    const wxSize size = here::ExpressionPictureSize(expression, style);
    if (size.x <= 0)
        return nullptr;
    std::unique_ptr<wxEnhMetaFile> metafile;
    {
        wxEnhMetaFileDC file(wxEmptyString, size.x, size.y, wxEmptyString);
        here::DrawExpressionFormula(file, expression, style);
        metafile.reset(file.Close());
    }
    if (!metafile || !metafile->IsOk())
        return nullptr;
    return std::make_unique<wxEnhMetaFileSimpleDataObject>(*metafile);
}
