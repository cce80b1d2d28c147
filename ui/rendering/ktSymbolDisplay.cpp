#include "ui/rendering/ktSymbolDisplay.h"

#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktRendererServices.h"

namespace
{
constexpr int kDefaultPointSize = 12;

wxString SymbolText(int code)
{
    switch (code)
    {
    case ktRelationSymbol::Tilde:
        return wxString(wxUniChar(126));
    case ktRelationSymbol::Equals:
        return wxString(wxUniChar(61));
    case ktRelationSymbol::Colon:
        return wxString(wxUniChar(58));
    default:
        return wxString();
    }
}
} // namespace

ktSymbolDisplay& ktSymbolDisplay::Get()
{
    static ktSymbolDisplay display;
    return display;
}

ktSymbolDisplay::ktSymbolDisplay() : font_(wxFontInfo(kDefaultPointSize).FaceName(wxS("Symbol"))) {}

wxFont ktSymbolDisplay::FontFor(vnDC& dc) const
{
    wxFont font = font_;
    if (wxDC* target = dc.GetDC())
    {
        const wxFont& current = target->GetFont();
        if (current.IsOk() && current.GetPointSize() > 0)
            font.SetPointSize(current.GetPointSize());
    }
    return font;
}

wxSize ktSymbolDisplay::Measure(vnDC& dc, int code)
{
    const wxString text = SymbolText(code);
    if (text.empty())
        return wxSize(0, 0);
    const wxFont font = FontFor(dc);
    return MeasureTextInFont(dc, text, &font);
}

wxSize ktSymbolDisplay::Draw(vnDC& dc, int code, const wxPoint& topLeft)
{
    const wxString text = SymbolText(code);
    if (text.empty() || !dc.GetDC())
        return wxSize(0, 0);
    const wxFont font = FontFor(dc);
    const wxFont previous = dc.GetDC()->GetFont();
    dc.SetFont(font);
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetMultiLineTextExtent(text, &width, &height);
    dc.DrawText(text, topLeft.x, topLeft.y);
    dc.SetFont(previous.IsOk() ? previous : wxNullFont);
    return wxSize(width, height);
}
