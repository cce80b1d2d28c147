#include "ui/rendering/ktRendererServices.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktItem.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnGlyphExtents.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktZoom.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace
{
bool markupShown = false;
}

double GetUsableZoomFactor(const ktZoom* zoom)
{
    if (!zoom)
        return 1.0;
    const KRReal factor = zoom->GetZoomFactor();
    if (!factor.IsFinite() || factor.value <= 0.0)
        return 1.0;
    return factor.value;
}

int ScaleToZoom(int size, double factor)
{
    const double scaled = std::trunc(static_cast<double>(size) * factor);
    if (!(scaled >= 1.0))
        return 1;
    // The view refuses zooms beyond 1e4, but a size read from a document may be huge.
    if (scaled >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(scaled);
}

wxPen CreateZoomedPen(const ktDisplayProperties& properties, ktDisplayKind kind, const ktZoom* zoom)
{
    wxPen pen = properties.CreatePen(kind);
    pen.SetWidth(ScaleToZoom(pen.GetWidth(), GetUsableZoomFactor(zoom)));
    return pen;
}

namespace
{
// At most this many zoomed fonts are kept; beyond, the zooms a session went through are let go.
constexpr std::size_t kMaxZoomedFonts = 64;

// Each zoomed font by the shared data of the font it was made from and its size, beside a copy
// of that font, which keeps the shared data alive so that its address is never another
// font's. Never freed: fonts are not to be let go after the windowing toolkit has shut down.
std::map<std::pair<const wxObjectRefData*, int>, std::pair<wxFont, wxFont>>& ZoomedFonts()
{
    static auto* fonts = new std::map<std::pair<const wxObjectRefData*, int>, std::pair<wxFont, wxFont>>;
    return *fonts;
}
} // namespace

wxFont GetZoomedTextFont(ktItem& item, const ktZoom* zoom)
{
    wxFont font = item.GetDisplayProperties().GetTextFont(item.GetDisplayKind());
    if (!font.IsOk())
        font = *wxNORMAL_FONT;
    const int size = ScaleToZoom(font.GetPointSize(), GetUsableZoomFactor(zoom));
    if (size == font.GetPointSize() && font.GetFractionalPointSize() == size)
        return font;
    // Every item of a paint asks for its font at the view's zoom, mostly one of a few; the
    // same font object is known again by the glyph tables and by a context that holds it.
    auto& fonts = ZoomedFonts();
    const auto key = std::make_pair(font.GetRefData(), size);
    if (const auto found = fonts.find(key); found != fonts.end())
        return found->second.second;
    if (fonts.size() >= kMaxZoomedFonts)
        fonts.clear();
    wxFont zoomed = font;
    zoomed.SetPointSize(size);
    fonts.emplace(key, std::make_pair(font, zoomed));
    return zoomed;
}

namespace
{
wxSize MeasureNow(vnDC& dc, const wxString& text, const wxFont* font)
{
    wxCoord width = 0;
    wxCoord height = 0;
    if (!font || !font->IsOk())
    {
        dc.GetMultiLineTextExtent(text, &width, &height);
        return wxSize(width, height);
    }
    const wxFont previous = dc.GetDC()->GetFont();
    dc.SetFont(*font);
    dc.GetMultiLineTextExtent(text, &width, &height);
    dc.SetFont(previous.IsOk() ? previous : wxNullFont);
    return wxSize(width, height);
}
} // namespace

wxSize MeasureTextInFont(vnDC& dc, const wxString& text, const wxFont* font)
{
    if (!dc.GetDC())
        return wxSize(0, 0);
    // A line of text (the relation sign and the space of every result line, the renderers'
    // line height) is measured once per context and font, in the table the formulas' glyphs
    // share: each measure costs the toolkit a text layout. A single character shares the
    // formulas' own entries.
    const wxFont& measured = font && font->IsOk() ? *font : dc.GetDC()->GetFont();
    if (text.empty() || text.find('\n') != wxString::npos || !measured.IsOk())
        return MeasureNow(dc, text, font);
    vnGlyphTable& table = dc.GlyphExtents().For(*dc.GetDC(), measured);
    if (text.length() == 1)
    {
        auto [entry, added] = table.glyphs.try_emplace(static_cast<wchar_t>(text[0].GetValue()));
        if (added)
            entry->second = MeasureNow(dc, text, font);
        return entry->second;
    }
    auto [entry, added] = table.texts.try_emplace(text);
    if (added)
        entry->second = MeasureNow(dc, text, font);
    return entry->second;
}

int GetItemTextHeight(vnDC* dc, const ktZoom* zoom, ktItem& item)
{
    if (!dc)
        return 0;
    const wxFont font = GetZoomedTextFont(item, zoom);
    return MeasureTextInFont(*dc, wxS("Ag"), &font).y;
}

int GetItemCharWidth(vnDC* dc, const ktZoom* zoom, ktItem& item)
{
    if (!dc || !dc->GetDC())
        return 0;
    wxFont font;
    if (zoom)
        font = GetZoomedTextFont(item, zoom);
    else
    {
        font = item.GetDisplayProperties().GetTextFont(item.GetDisplayKind());
        if (!font.IsOk())
            font = *wxNORMAL_FONT;
    }
    // Measured once per font and context: comparing fonts and asking the text engine for a
    // width each cost a text layout, and a paint asks for every item.
    vnGlyphTable& table = dc->GlyphExtents().For(*dc->GetDC(), font);
    if (table.charSize.x >= 0)
        return table.charSize.x;
    const wxFont current = dc->GetDC()->GetFont();
    dc->SetFont(font);
    table.charSize = wxSize(dc->GetCharWidth(), dc->GetCharHeight());
    if (current.IsOk())
        dc->SetFont(current);
    else
        dc->SetFont(wxNullFont);
    return table.charSize.x;
}

vnMathStyle MakeItemMathStyle(ktItem& item, const ktZoom* zoom)
{
    vnMathStyle style;
    style.SetFont(std::make_shared<wxFont>(GetZoomedTextFont(item, zoom)));
    ktDisplayProperties& properties = item.GetDisplayProperties();
    style.colour = properties.GetTextColour(item.GetDisplayKind());
    style.numberFormat = properties.GetNumberFormat(DisplayKind::Math);
    style.penWidth = ScaleToZoom(1, GetUsableZoomFactor(zoom));
    return style;
}

bool ShowMarkup()
{
    return markupShown;
}

void SetShowMarkup(bool show)
{
    markupShown = show;
}
