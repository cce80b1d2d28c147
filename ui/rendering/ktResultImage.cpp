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
    if (style.font && style.font->IsOk())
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

// The name half: the name's formula at the top-left point, then the equals sign and a space.
wxSize NamePart(vnDC& dc, const ktResult& result, const vnMathStyle& style, int flags, const wxPoint* topLeft)
{
    const bool shown = IsShown(result.settings, flags);
    if (!(flags & ktResultFlag::ShowName) || ((flags & ktResultFlag::HideNameWhenHidden) && !shown))
        return wxSize(0, 0);
    if (topLeft)
        dc.SetTextForeground(style.Ink());
    int width = 0;
    int height = 0;
    const bool nameDrawn =
        !result.name.AsString().empty() && result.settings.ShowName() && !(flags & ktResultFlag::HideNameWhenHidden);
    if (nameDrawn)
    {
        if (topLeft)
            dc.DrawName(result.name, *topLeft, style.font, style.Ink());
        // Measured on the context it is drawn on, which may be a printer or an export.
        vnMathStyle nameStyle;
        nameStyle.font = style.font;
        const wxSize size = dc.MeasureMathObject(NameFormula(result.name), nameStyle);
        width = size.x;
        height = std::max(size.y, 0);
    }
    if ((shown || (flags & ktResultFlag::KeepRelation)) && (nameDrawn || (flags & ktResultFlag::RelationWithoutName)))
    {
        SelectFont(dc, style);
        ktSymbolDisplay& symbols = ktSymbolDisplay::Get();
        const wxSize symbol = topLeft ? symbols.Draw(dc, ktRelationSymbol::Equals, wxPoint(topLeft->x + width, topLeft->y))
                                      : symbols.Measure(dc, ktRelationSymbol::Equals);
        height = std::max(height, symbol.y);
        width += symbol.x + MeasureTextInFont(dc, wxS(" "), nullptr).x;
    }
    if (style.mode == vnMathStyle::kNumericMode)
        SelectFont(dc, style);
    return wxSize(width, height);
}

struct LineLayout
{
    wxRect line;
    wxRect name;
    wxRect value;
};

LineLayout LayoutResult(vnDC& dc, const ktResult& result, const wxPoint& at, const vnMathStyle& style, int flags)
{
    const wxSize value = ValuePart(dc, result, style, flags, nullptr);
    const wxSize name = NamePart(dc, result, style, flags, nullptr);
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
    const wxPoint nameAt = layout.name.GetTopLeft();
    NamePart(*dc, result, style, flags, &nameAt);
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
