#include "ui/rendering/ktMath2DImageBuffer.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktValue.h"
#include "engine/core/SymExpression.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktValueBufferSet.h"

#include <wx/brush.h>
#include <wx/gdicmn.h>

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

std::shared_ptr<ktImageBuffer> GetValueImage(vnDC& dc, const ktValue& value, const vnMathStyle& style)
{
    const std::shared_ptr<ktValueBufferSet>& buffers = dc.GetValueBuffers();
    if (!buffers || value.GetSerial() < 0 || style.mode == vnMathStyle::kNumericMode)
        return nullptr;
    if (std::shared_ptr<ktImageBuffer> found = buffers->Find(value.GetSerial()))
    {
        auto* math = dynamic_cast<ktMath2DImageBuffer*>(found.get());
        if (math == nullptr || !math->MatchesStyle(style))
            found->Release();
        return found;
    }
    auto fresh = std::make_shared<ktMath2DImageBuffer>();
    buffers->Insert(fresh, value);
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
