#include "ui/rendering/ktRendererServices.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktItem.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnGlyphExtents.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktZoom.h"

#include <cmath>
#include <limits>
#include <memory>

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

wxFont GetZoomedTextFont(ktItem& item, const ktZoom* zoom)
{
    wxFont font = item.GetDisplayProperties().GetTextFont(item.GetDisplayKind());
    if (!font.IsOk())
        font = *wxNORMAL_FONT;
    font.SetPointSize(ScaleToZoom(font.GetPointSize(), GetUsableZoomFactor(zoom)));
    return font;
}

wxSize MeasureTextInFont(vnDC& dc, const wxString& text, const wxFont* font)
{
    wxCoord width = 0;
    wxCoord height = 0;
    if (!dc.GetDC())
        return wxSize(0, 0);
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
