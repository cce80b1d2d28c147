#include "ui/rendering/ktSymbolDisplay.h"

#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnGlyphExtents.h"
#include "ui/rendering/ktRendererServices.h"

namespace
{
constexpr int kDefaultPointSize = 12;
constexpr std::size_t kMaxSizes = 32;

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

const wxFont& ktSymbolDisplay::FontFor(vnDC& dc)
{
    int size = kDefaultPointSize;
    if (wxDC* target = dc.GetDC())
    {
        const wxFont& current = target->GetFont();
        if (current.IsOk() && current.GetPointSize() > 0)
            size = current.GetPointSize();
    }
    // One font per size, so that the drawing contexts' glyph tables know it again; the sizes
    // a session zooms through are let go now and then.
    if (sized_.size() >= kMaxSizes && sized_.find(size) == sized_.end())
        sized_.clear();
    auto [entry, added] = sized_.try_emplace(size);
    if (added)
    {
        entry->second = font_;
        entry->second.SetPointSize(size);
    }
    return entry->second;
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
    const wxSize size = MeasureTextInFont(dc, text, &font);
    const wxFont previous = dc.GetDC()->GetFont();
    dc.SetFont(font);
    // Drawn as a formula glyph is, with the toolkit's pixels, without laying the text out
    // again to measure it.
    const wchar_t glyph = static_cast<wchar_t>(text[0].GetValue());
    dc.DrawMeasuredGlyph(glyph, topLeft.x, topLeft.y, size, &dc.GlyphExtents().For(*dc.GetDC(), font));
    dc.SetFont(previous.IsOk() ? previous : wxNullFont);
    return size;
}
