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

// The name half of a line: the name's formula, then the relation symbol and a space. The draw
// places what the measure found, so that a line lays its name out once to measure it and once
// to draw it. It lives for one measure or draw and reads the result it was made from.
class ktResultNameLabel
{
public:
    ktResultNameLabel(const ktResult& result, int flags, int relation)
        : flags_(flags), name_(result.name), settings_(result.settings), relation_(relation)
    {
    }

    // Into the line's record.
    void Measure(vnDC& dc, const vnMathStyle& style, ktMeasuredResult& line) const
    {
        const bool shown = IsShown(settings_, flags_);
        if (!(flags_ & ktResultFlag::ShowName) || ((flags_ & ktResultFlag::HideNameWhenHidden) && !shown))
            return;
        line.namePresent = true;
        int width = 0;
        int height = 0;
        line.nameDrawn =
            !name_.AsString().empty() && settings_.ShowName() && !(flags_ & ktResultFlag::HideNameWhenHidden);
        if (line.nameDrawn)
        {
            // Measured on the context it is drawn on, which may be a printer or an export.
            vnMathStyle nameStyle;
            nameStyle.font = style.font;
            line.nameFormula = dc.MeasureMathObject(NameFormula(name_), nameStyle);
            width = line.nameFormula.x;
            height = std::max(line.nameFormula.y, 0);
        }
        line.relation = (shown || (flags_ & ktResultFlag::KeepRelation)) &&
                        (line.nameDrawn || (flags_ & ktResultFlag::RelationWithoutName));
        if (line.relation)
        {
            SelectFont(dc, style);
            const wxSize symbol = ktSymbolDisplay::Get().Measure(dc, relation_);
            height = std::max(height, symbol.y);
            width += symbol.x + MeasureTextInFont(dc, wxS(" "), nullptr).x;
        }
        if (style.mode == vnMathStyle::kNumericMode)
            SelectFont(dc, style);
        line.name = wxSize(width, height);
    }

    // With its top-left corner at the point, as the line's record measured it.
    void Draw(vnDC& dc, const vnMathStyle& style, const ktMeasuredResult& line, const wxPoint& topLeft) const
    {
        if (!line.namePresent)
            return;
        dc.SetTextForeground(style.Ink());
        if (line.nameDrawn)
            dc.DrawName(name_, topLeft, style.font, style.Ink());
        if (line.relation)
        {
            SelectFont(dc, style);
            ktSymbolDisplay::Get().Draw(dc, relation_, wxPoint(topLeft.x + line.nameFormula.x, topLeft.y));
        }
        if (style.mode == vnMathStyle::kNumericMode)
            SelectFont(dc, style);
    }

private:
    int flags_;
    // The result's own, read while the label lives: a paint makes one for every line twice.
    const KRName& name_;
    const ktResultSettings& settings_;
    // A ktRelationSymbol code.
    int relation_;
};

// Half away from zero; nothing for a coordinate a pixel cannot hold.
std::optional<int> RoundToPixel(double x)
{
    if (!std::isfinite(x) || std::fabs(x) > 1e9)
        return std::nullopt;
    return static_cast<int>(x > 0 ? x + 0.5 : x - 0.5);
}

// The point rounded to a pixel; nothing for a point that is not finite or lies beyond the
// pixel range.
std::optional<wxPoint> PixelOf(const s_point& at)
{
    const std::optional<int> x = RoundToPixel(at.x.value);
    const std::optional<int> y = RoundToPixel(at.y.value);
    if (!x || !y || at.x.kind != KRReal::Finite || at.y.kind != KRReal::Finite)
        return std::nullopt;
    return wxPoint(*x, *y);
}
} // namespace

wxSize ktResultImage::DrawResultValue(vnDC& dc, const ktResult& result, const vnMathStyle& style, int flags,
                                      const wxPoint* centre)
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

ktResultImage::LineLayout ktResultImage::LayoutResult(const ktMeasuredResult& measured, const wxPoint& at, int flags)
{
    const wxSize value = measured.value;
    const wxSize name = measured.name;
    const wxSize size = measured.GetSize();
    int left = at.x;
    int top = at.y;
    int middle = at.y + size.y / 2;
    if (flags & ktResultFlag::Centred)
    {
        left = at.x - size.x / 2;
        top = at.y - size.y / 2;
        middle = at.y;
    }
    LineLayout layout;
    layout.name = wxRect(left, middle - name.y / 2, name.x, name.y);
    layout.value = wxRect(left + name.x, middle - value.y / 2, value.x, value.y);
    layout.line = wxRect(wxPoint(left, top), size);
    return layout;
}

ktMeasuredResult ktResultImage::MeasureLine(vnDC& dc, const ktResult& result, const vnMathStyle& style, int flags)
{
    ktMeasuredResult line;
    line.value = DrawResultValue(dc, result, style, flags, nullptr);
    ktResultNameLabel(result, flags, ktRelationSymbol::Equals).Measure(dc, style, line);
    return line;
}

wxSize ktMeasuredResult::GetSize() const
{
    return wxSize(value.x + name.x, std::max(value.y, name.y));
}

wxRect ktResultImage::DrawResult(vnDC* dc, const ktResult& result, const wxPoint& at, vnMathStyle& style,
                                 int flags) const
{
    if (!dc || !dc->GetDC())
        return wxRect();
    const wxPen pen = dc->GetDC()->GetPen();
    const wxBrush brush = dc->GetDC()->GetBrush();
    style.showIntermediateVariables = result.settings.intermediate;
    return DrawLine(*dc, result, MeasureLine(*dc, result, style, flags), at, style, flags, pen, brush);
}

wxRect ktResultImage::DrawLine(vnDC& dc, const ktResult& result, const ktMeasuredResult& measured, const wxPoint& at,
                               vnMathStyle& style, int flags, const wxPen& pen, const wxBrush& brush) const
{
    const LineLayout layout = LayoutResult(measured, at, flags);
    ktResultNameLabel(result, flags, ktRelationSymbol::Equals).Draw(dc, style, measured, layout.name.GetTopLeft());
    dc.SetPen(pen);
    dc.SetBrush(brush);
    const wxPoint valueCentre(layout.value.x + layout.value.width / 2, layout.value.y + layout.value.height / 2);
    DrawResultValue(dc, result, style, flags, &valueCentre);
    dc.recorder.CollapseToBounds();
    return layout.line;
}

wxRect ktResultImage::MeasureResult(vnDC* dc, const ktResult& result, const wxPoint& at, vnMathStyle& style,
                                    int flags) const
{
    if (!dc || !dc->GetDC())
        return wxRect();
    style.showIntermediateVariables = result.settings.intermediate;
    return LayoutResult(MeasureLine(*dc, result, style, flags), at, flags).line;
}

wxSize ktResultImage::GetResultSize(vnDC* dc, const ktResult& result, vnMathStyle& style, int flags) const
{
    return MeasureResult(dc, result, wxPoint(0, 0), style, flags).GetSize();
}

ktMeasuredResult ktResultImage::MeasureResultLine(vnDC* dc, const ktResult& result, vnMathStyle& style,
                                                  int flags) const
{
    if (!dc || !dc->GetDC())
        return ktMeasuredResult();
    style.showIntermediateVariables = result.settings.intermediate;
    return MeasureLine(*dc, result, style, flags);
}

wxRect ktResultImage::DrawResultAt(vnDC* dc, const ktResult& result, const s_point& at, vnMathStyle& style,
                                   int flags) const
{
    const std::optional<wxPoint> pixel = dc ? PixelOf(at) : std::nullopt;
    if (!pixel)
        return wxRect();
    return DrawResult(dc, result, *pixel, style, flags);
}

wxRect ktResultImage::DrawMeasuredResultAt(vnDC* dc, const ktResult& result, const ktMeasuredResult& measured,
                                           const s_point& at, vnMathStyle& style, int flags) const
{
    const std::optional<wxPoint> pixel = dc && dc->GetDC() ? PixelOf(at) : std::nullopt;
    if (!pixel)
        return wxRect();
    style.showIntermediateVariables = result.settings.intermediate;
    return DrawLine(*dc, result, measured, *pixel, style, flags, dc->GetDC()->GetPen(), dc->GetDC()->GetBrush());
}
