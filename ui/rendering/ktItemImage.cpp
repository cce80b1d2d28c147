#include "ui/rendering/ktItemImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/model/ktDoc.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktInputValidation.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktResourceLocator.h"
#include "ui/toolkit/wxImageEx.h"

#include <wx/docview.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/string.h>

#include <map>

void ktItemImage::DrawWithContext(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                  const ktItem::ItemLookup* /*lookup*/)
{
    Draw(dc, zoom, item);
}

bool ktItemImage::DrawDragged(vnDC* /*dc*/, ktZoom* /*zoom*/, const std::weak_ptr<ktItem>& /*item*/,
                              const ktItem::ItemLookup* /*lookup*/, const SymScalar& /*variable*/,
                              const KRReal& /*value*/)
{
    return false;
}

bool ktItemImage::GetHighlight(const std::weak_ptr<ktItem>& item, int /*targetId*/, int* width, wxColour* colour)
{
    const auto held = item.lock();
    if (!held)
        return false;
    return HighlightOfKind(held->IsSelected() ? DisplayKind::Selection : held->selectionIndex, width, colour);
}

bool ktItemImage::HighlightOfKind(int kind, int* width, wxColour* colour)
{
    if (kind == -1)
        return false;
    // A fresh record answers every kind's defaults, whatever the item itself sets.
    const ktDisplayProperties defaults;
    if (colour)
    {
        const wxColour line = defaults.GetLineColour(kind);
        *colour = wxColour(line.Red(), line.Green(), line.Blue(),
                           static_cast<unsigned char>(TransparencyToAlpha(defaults.GetTransparency(kind))));
    }
    if (width)
        *width = defaults.GetLineWidth(kind);
    return true;
}

int ktItemImage::ValidateInDocument(ktCheckedInput input, wxView* view, const std::weak_ptr<ktItem>& item,
                                    const ktValue& value, int flag)
{
    ktDoc* document = view ? dynamic_cast<ktDoc*>(view->GetDocument()) : nullptr;
    if (!document)
        return 1;
    return ValidateTypedInput(input, *document, item, value.GetExpression(0), flag != 0);
}

std::shared_ptr<ktItemTarget> ktItemImage::GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& /*targetRect*/,
                                                     int targetId)
{
    return std::make_shared<ktItemTarget>(item, targetId);
}

int ktItemImage::ValidateInput(wxView* /*view*/, const std::weak_ptr<ktItem>& /*item*/, const ktValue& /*value*/,
                               int /*flag*/)
{
    return 0;
}

int ktItemImage::GetPickPriority(const ktItem& item, const ktZoom* /*zoom*/, const wxRect& /*pickRect*/)
{
    return item.GetCategory();
}

bool ktItemImage::ShowsStateIcon(const ktItem& item)
{
    const bool hasState =
        item.GetConstraintKind() != ktConstraintKind::None || item.IsMeasurement() || item.IsAnnotation();
    return hasState && (ShowMarkup() || item.GetConstraintFlag());
}

namespace
{
struct StateIcon
{
    wxBitmap bitmap;
    // As an anti-aliased context draws it, made at the first draw there.
    wxGraphicsBitmap converted;
};

// Each location's icon as first read, an empty bitmap for one that could not be read.
// Allocated once and never freed: the windowing toolkit shuts down before static objects are
// destroyed, and a bitmap is not to be let go after that.
std::map<wxString, StateIcon>& StateIcons()
{
    static auto* icons = new std::map<wxString, StateIcon>;
    return *icons;
}

wxBitmap ReadStateBitmap(const wxString& location)
{
    // A missing or unreadable picture is an empty icon, not a message at every repaint.
    wxLogNull quiet;
    const wxImageFS image(location, wxBITMAP_TYPE_ANY);
    if (!image.IsOk())
        return wxBitmap();
    return wxBitmap(image);
}

// The item's icon; null for an item without one or while no locator is registered.
StateIcon* FindStateIcon(const ktItem& item)
{
    const wxString name = item.GetIconName();
    if (name.empty())
        return nullptr;
    const wxString location = LocateResource(name);
    if (location.empty())
    {
        wxLogDebug("No resource locator is registered for the state icon %s.", name);
        return nullptr;
    }
    auto [entry, added] = StateIcons().try_emplace(location);
    if (added)
        entry->second.bitmap = ReadStateBitmap(location);
    return &entry->second;
}
} // namespace

wxBitmap ktItemImage::GetStateBitmap(const ktItem& item)
{
    const StateIcon* icon = FindStateIcon(item);
    return icon ? icon->bitmap : wxBitmap();
}

void ktItemImage::DrawStateIcon(vnDC* dc, const ktItem& item, const wxPoint& at)
{
    if (!dc || !ShowsStateIcon(item))
        return;
    if (StateIcon* icon = FindStateIcon(item))
        dc->DrawBitmap(icon->bitmap, at, false, icon->converted);
    else
        dc->DrawBitmap(wxBitmap(), at, false);
}

void ktItemImage::LayOutStateIcon(vnDC* dc, const ktItem& item, wxRect& rect)
{
    if (!ShowsStateIcon(item))
        return;
    const wxBitmap bitmap = GetStateBitmap(item);
    const int w = bitmap.IsOk() ? bitmap.GetWidth() : 0;
    const int h = bitmap.IsOk() ? bitmap.GetHeight() : 0;
    const int x = rect.x + rect.width + 1;
    rect.width += w + 2;
    int y = rect.y;
    if (rect.height > h)
        y = rect.y + (rect.height - h) / 2;
    else
        rect.height = h;
    DrawStateIcon(dc, item, wxPoint(x, y));
}
