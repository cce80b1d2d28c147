#include "ui/rendering/ktMath2DImageBuffer.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktValue.h"
#include "engine/core/SymExpression.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktValueBufferSet.h"

#include "engine/core/AlgebraCancel.h"

#include <wx/brush.h>
#include <wx/gdicmn.h>

#include <string>

bool ktMath2DImageBuffer::MatchesStyle(const vnMathStyle& style) const
{
    return key_ == vnMathStyleKey(style);
}

void ktMath2DImageBuffer::Render(const ktValue& value, const vnMathStyle& style)
{
    key_ = vnMathStyleKey();
    ++renders_;
    const SymExpression expression = value.GetExpression(GetDefaultAngleMode());
    if (expression.IsEmpty())
    {
        Release();
        return;
    }
    // Measured on the buffer's own kind of context, so that the bitmap fits what is drawn.
    vnDC& measuring = Begin(wxSize(1, 1), nullptr);
    if (!measuring.IsOk())
    {
        Release();
        return;
    }
    const wxSize size = measuring.MeasureExpression(expression, style);
    if (size.x <= 0 || size.y <= 0 || size.x > kMaxImageSide || size.y > kMaxImageSide)
    {
        Release();
        return;
    }
    const wxPoint centre(size.x / 2, size.y / 2);
    if (wxDisplayDepth() >= 16)
    {
        // Drawn black on white and coloured afterwards, so that anti-aliased edges become
        // partial opacity of the style's colour instead of a blend with white.
        vnMathStyle black = style;
        black.colour = *wxBLACK;
        vnDC& dc = BeginTransparent(size, style.Ink());
        dc.DrawExpression(expression, centre, black);
    }
    else
    {
        vnDC& dc = BeginMasked(size, wxWHITE_BRUSH);
        dc.DrawExpression(expression, centre, style);
    }
    Finish();
    key_ = vnMathStyleKey(style);
}

namespace
{
// The bytes of the formula a value's picture draws (its form in the default angle mode); empty
// when it has none or it cannot be written.
std::string FormulaBytes(const ktValue& value)
{
    const SymExpression expression = value.GetExpression(GetDefaultAngleMode());
    if (expression.IsEmpty())
        return {};
    try
    {
        const RefCountHandle<KRBufObject> buffer = expression.WriteToBuffer();
        if (!buffer)
            return {};
        return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetLength());
    }
    catch (const AlgebraException&)
    {
        return {};
    }
}

// A rendered picture of the formula in the style, kept for an earlier value; null when none.
std::shared_ptr<ktImageBuffer> KeptInStyle(const ktValueBufferSet& buffers, const std::string& formula,
                                           const vnMathStyle& style)
{
    const auto* kept = formula.empty() ? nullptr : buffers.FindFormula(formula);
    if (!kept)
        return nullptr;
    for (const std::shared_ptr<ktImageBuffer>& picture : *kept)
    {
        const auto* math = dynamic_cast<const ktMath2DImageBuffer*>(picture.get());
        if (math != nullptr && !math->IsEmpty() && math->MatchesStyle(style))
            return picture;
    }
    return nullptr;
}
} // namespace

std::shared_ptr<ktImageBuffer> GetValueImage(vnDC& dc, const ktValue& value, const vnMathStyle& style)
{
    const std::shared_ptr<ktValueBufferSet>& buffers = dc.GetValueBuffers();
    if (!buffers || value.GetSerial() < 0 || style.mode == vnMathStyle::kNumericMode)
        return nullptr;
    if (std::shared_ptr<ktImageBuffer> found = buffers->Find(value.GetSerial()))
    {
        auto* math = dynamic_cast<ktMath2DImageBuffer*>(found.get());
        if (math != nullptr && math->MatchesStyle(style))
            return found;
        const std::string formula = FormulaBytes(value);
        if (std::shared_ptr<ktImageBuffer> same = KeptInStyle(*buffers, formula, style))
        {
            buffers->Insert(same, value);
            return same;
        }
        // Held by this value's serial, its formula and this handle only, it is redrawn in the
        // new style; a picture other values show as well stays theirs, and this value gets
        // its own.
        if (found.use_count() <= 3)
        {
            found->Release();
            return found;
        }
        auto fresh = std::make_shared<ktMath2DImageBuffer>();
        buffers->Insert(fresh, value);
        buffers->InsertFormula(formula, fresh);
        return fresh;
    }
    const std::string formula = FormulaBytes(value);
    if (std::shared_ptr<ktImageBuffer> same = KeptInStyle(*buffers, formula, style))
    {
        buffers->Insert(same, value);
        return same;
    }
    auto fresh = std::make_shared<ktMath2DImageBuffer>();
    buffers->Insert(fresh, value);
    buffers->InsertFormula(formula, fresh);
    return fresh;
}

namespace
{
// The buffer, rendered first when it is an empty formula buffer.
void RenderIfEmpty(const std::shared_ptr<ktImageBuffer>& buffer, const ktValue& value, const vnMathStyle& style)
{
    if (auto* math = dynamic_cast<ktMath2DImageBuffer*>(buffer.get()); math != nullptr && math->IsEmpty())
        math->Render(value, style);
}
} // namespace

void DrawValue(vnDC& dc, const ktValue& value, const wxPoint& centre, const vnMathStyle& style)
{
    const std::shared_ptr<ktImageBuffer> buffer = GetValueImage(dc, value, style);
    RenderIfEmpty(buffer, value, style);
    if (buffer && !buffer->IsEmpty())
    {
        const wxSize size = buffer->GetSize();
        buffer->Draw(&dc, centre.x + size.x / -2, centre.y + size.y / -2);
        return;
    }
    dc.DrawExpression(value.GetExpression(GetDefaultAngleMode()), centre, style);
}

wxSize GetValueSize(vnDC& dc, const ktValue& value, const vnMathStyle& style)
{
    const std::shared_ptr<ktImageBuffer> buffer = GetValueImage(dc, value, style);
    RenderIfEmpty(buffer, value, style);
    if (buffer && !buffer->IsEmpty())
        return buffer->GetSize();
    return dc.MeasureExpression(value.GetExpression(GetDefaultAngleMode()), style);
}
