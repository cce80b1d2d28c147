#include "ui/rendering/ktResultImage.h"

#include "document/evaluation/ktResult.h"
#include "engine/core/KRName.h"
#include "engine/geometry/NumericVector.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathRendering.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktMath2DImageBuffer.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktSymbolDisplay.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
bool IsShown(const ktResultSettings& settings, int flags)
{
    return (flags & ktResultFlag::UseOutputSetting) ? settings.ShowInOutput() : settings.ShowInDiagram();
}

void SelectFont(vnDC& dc, const vnMathStyle& style)
{
    // Selecting a font costs an anti-aliased context a new text engine font; the line selects
    // the style's font several times, and mostly it is still there.
    if (style.font && style.font->IsOk() && !(dc.GetDC() && dc.GetDC()->GetFont().IsSameAs(*style.font)))
        dc.SetFont(*style.font);
}

// The value half of the line, measured, or drawn centred on a point.
wxSize ValuePart(vnDC& dc, const ktResult& result, const vnMathStyle& style, int flags, const wxPoint* centre)
{
    if (!IsShown(result.settings, flags))
        return wxSize(0, 0);
    wxString text = result.text;
    if (text.empty())
    {
        if (result.status == ktResultStatus::None)
            text = _("(Stopped)");
        else if (result.status == ktResultStatus::Pending)
            text = _("(Calculating...)");
    }
    const ktValue value = result.GetValue();
    if (text.empty())
    {
        if (centre)
        {
            DrawValue(dc, value, *centre, style);
            return wxSize(0, 0);
        }
        return GetValueSize(dc, value, style);
    }
    const wxSize size = MeasureTextInFont(dc, text, style.font);
    if (centre)
    {
        SelectFont(dc, style);
        dc.SetTextForeground(style.Ink());
        dc.DrawText(text, centre->x - size.x / 2, centre->y - size.y / 2);
    }
    return size;
}

// The name half, as measured: the name's formula, then the equals sign and a space. The draw
// places what the measure found, so that a line lays its name out once to measure it and once
// to draw it.
struct NamePart
{
    // False when the flags leave the name part out altogether.
    bool present = false;
    bool nameDrawn = false;
    bool relation = false;
    // The name's formula; (0, 0) when it is not drawn.
    wxSize name;
    wxSize size;
};

NamePart MeasureNamePart(vnDC& dc, const ktResult& result, const vnMathStyle& style, int flags)
{
    NamePart part;
    const bool shown = IsShown(result.settings, flags);
    if (!(flags & ktResultFlag::ShowName) || ((flags & ktResultFlag::HideNameWhenHidden) && !shown))
        return part;
    part.present = true;
    int width = 0;
    int height = 0;
    part.nameDrawn =
        !result.name.AsString().empty() && result.settings.ShowName() && !(flags & ktResultFlag::HideNameWhenHidden);
    if (part.nameDrawn)
    {
        // Measured on the context it is drawn on, which may be a printer or an export.
        vnMathStyle nameStyle;
        nameStyle.font = style.font;
        part.name = dc.MeasureMathObject(NameFormula(result.name), nameStyle);
        width = part.name.x;
        height = std::max(part.name.y, 0);
    }
    part.relation =
        (shown || (flags & ktResultFlag::KeepRelation)) && (part.nameDrawn || (flags & ktResultFlag::RelationWithoutName));
    if (part.relation)
    {
        SelectFont(dc, style);
        const wxSize symbol = ktSymbolDisplay::Get().Measure(dc, ktRelationSymbol::Equals);
        height = std::max(height, symbol.y);
        width += symbol.x + MeasureTextInFont(dc, wxS(" "), nullptr).x;
    }
    if (style.mode == vnMathStyle::kNumericMode)
        SelectFont(dc, style);
    part.size = wxSize(width, height);
    return part;
}

// The name part with its top-left corner at the point.
void DrawNamePart(vnDC& dc, const ktResult& result, const vnMathStyle& style, const NamePart& part,
                  const wxPoint& topLeft)
{
    if (!part.present)
        return;
    dc.SetTextForeground(style.Ink());
    if (part.nameDrawn)
        dc.DrawName(result.name, topLeft, style.font, style.Ink());
    if (part.relation)
    {
        SelectFont(dc, style);
        ktSymbolDisplay::Get().Draw(dc, ktRelationSymbol::Equals, wxPoint(topLeft.x + part.name.x, topLeft.y));
    }
    if (style.mode == vnMathStyle::kNumericMode)
        SelectFont(dc, style);
}

struct LineLayout
{
    wxRect line;
    wxRect name;
    wxRect value;
    NamePart namePart;
};

LineLayout LayoutResult(vnDC& dc, const ktResult& result, const wxPoint& at, const vnMathStyle& style, int flags)
{
    const wxSize value = ValuePart(dc, result, style, flags, nullptr);
    const NamePart namePart = MeasureNamePart(dc, result, style, flags);
    const wxSize name = namePart.size;
    const int height = std::max(value.y, name.y);
    const int width = value.x + name.x;
    int left = at.x;
    int top = at.y;
    int middle = at.y + height / 2;
    if (flags & ktResultFlag::Centred)
    {
        left = at.x - width / 2;
        top = at.y - height / 2;
        middle = at.y;
    }
    LineLayout layout;
    layout.name = wxRect(left, middle - name.y / 2, name.x, name.y);
    layout.value = wxRect(left + name.x, middle - value.y / 2, value.x, value.y);
    layout.line = wxRect(left, top, width, height);
    layout.namePart = namePart;
    return layout;
}

// Half away from zero; nothing for a coordinate a pixel cannot hold.
std::optional<int> RoundToPixel(double x)
{
    if (!std::isfinite(x) || std::fabs(x) > 1e9)
        return std::nullopt;
    return static_cast<int>(x > 0 ? x + 0.5 : x - 0.5);
}
} // namespace

wxRect ktResultImage::DrawResult(vnDC* dc, const ktResult& result, const wxPoint& at, vnMathStyle& style,
                                 int flags) const
{
    if (!dc || !dc->GetDC())
        return wxRect();
    const wxPen pen = dc->GetDC()->GetPen();
    const wxBrush brush = dc->GetDC()->GetBrush();
    style.showIntermediateVariables = result.settings.intermediate;
    const LineLayout layout = LayoutResult(*dc, result, at, style, flags);
    DrawNamePart(*dc, result, style, layout.namePart, layout.name.GetTopLeft());
    dc->SetPen(pen);
    dc->SetBrush(brush);
    const wxPoint valueCentre(layout.value.x + layout.value.width / 2, layout.value.y + layout.value.height / 2);
    ValuePart(*dc, result, style, flags, &valueCentre);
    dc->recorder.CollapseToBounds();
    return layout.line;
}

wxRect ktResultImage::MeasureResult(vnDC* dc, const ktResult& result, const wxPoint& at, vnMathStyle& style,
                                    int flags) const
{
    if (!dc || !dc->GetDC())
        return wxRect();
    style.showIntermediateVariables = result.settings.intermediate;
    return LayoutResult(*dc, result, at, style, flags).line;
}

wxSize ktResultImage::GetResultSize(vnDC* dc, const ktResult& result, vnMathStyle& style, int flags) const
{
    return MeasureResult(dc, result, wxPoint(0, 0), style, flags).GetSize();
}

wxRect ktResultImage::DrawResultAt(vnDC* dc, const ktResult& result, const s_point& at, vnMathStyle& style,
                                   int flags) const
{
    if (!dc)
        return wxRect();
    const std::optional<int> x = RoundToPixel(at.x.value);
    const std::optional<int> y = RoundToPixel(at.y.value);
    if (!x || !y || at.x.kind != KRReal::Finite || at.y.kind != KRReal::Finite)
        return wxRect();
    return DrawResult(dc, result, wxPoint(*x, *y), style, flags);
}
