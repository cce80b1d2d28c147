#pragma once

// The base of every item renderer. The view holds one renderer per item class and hands it
// each item of that class with the drawing context and the view transform. A renderer keeps no
// per-item state: each call locks the item's weak handle and does nothing for an item that is
// gone or of another class.
//
// What most renderers inherit unchanged: drawing with the item lookup and at a trial variable
// value forwards to Draw or draws nothing; a pick answers a plain target for the picked part;
// there is no default target; every typed value is accepted; the pick category is the item's
// own; the highlight follows the selection or the item's highlight kind; and the state icon
// (ktItem::GetIconName) stands to the right of the label of a constraint, measurement or
// annotation.
//
// State icons are shown while the markup switch is on (ShowMarkup), and for unlocked
// constraints always. They are read through the registered resource locator
// (ktResourceLocator.h) the first time a location is asked for and held for the rest of the
// program, as the resource archive does not change while the program runs: a paint asks for
// each label's icon twice, and reading it from the archive every time cost a third of a
// paint. Another locator answers other locations, so its icons are read afresh. A file that
// cannot be read gives an empty bitmap, held the same way, which draws nothing and records an
// empty rectangle. Main thread only.

#include "document/evaluation/ktValue.h"
#include "document/items/ktItem.h"
#include "engine/core/KRReal.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktResultImage.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <cstdint>
#include <memory>

class SymScalar;
class ktZoom;
class vnDC;
class wxView;
enum class ktCheckedInput : std::int32_t;

class ktItemImage
{
public:
    // The margin in pixels that the images keep around what they draw.
    static constexpr int kDefaultMargin = 2;

    explicit ktItemImage(int margin = kDefaultMargin) : margin(margin) {}
    virtual ~ktItemImage() = default;
    ktItemImage(const ktItemImage&) = delete;
    ktItemImage& operator=(const ktItemImage&) = delete;

    virtual void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) = 0;
    // Draw; the lookup is for images that find other items while drawing.
    virtual void DrawWithContext(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                 const ktItem::ItemLookup* lookup);
    // The item as it would be with the variable at the value, as envelope tracing needs;
    // whether anything could be drawn. Nothing here, and false.
    virtual bool DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                             const ktItem::ItemLookup* lookup, const SymScalar& variable,
                             const KRReal& value);
    // Whether the target is highlighted, with the pen width and colour (either out may be null):
    // the selection's style (display kind 7) for a selected item, else the style of the item's
    // highlight kind, and none for kind -1. Nothing is written when it answers false.
    virtual bool GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width, wxColour* colour);
    // A plain target for the item and id; the rectangle is not used here.
    virtual std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                                    int targetId);
    // The target the view edits when activation gave no request; -1 for none.
    virtual int GetDefaultTargetId() const { return -1; }
    // Whether a value typed into an in-place editor may be applied: 0 accepts.
    virtual int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag);
    // The category the item is picked under: the lower wins among items hit by one pick.
    virtual int GetPickPriority(const ktItem& item, const ktZoom* zoom, const wxRect& pickRect);
    // Draws the item's state icon with its top-left corner at the point, when the item shows one.
    virtual void DrawStateIcon(vnDC* dc, const ktItem& item, const wxPoint& at);
    // Widens the label rectangle by the state icon and a 2-pixel gap, heightens it to the
    // icon's height when lower (else centres the icon on it) and draws the icon there; leaves
    // the rectangle alone for an item that shows no icon.
    virtual void LayOutStateIcon(vnDC* dc, const ktItem& item, wxRect& rect);

    // The item's state icon, read at the first request for its location: empty for an item
    // without one or a file that cannot be read.
    static wxBitmap GetStateBitmap(const ktItem& item);
    // Whether the item shows its state icon now.
    static bool ShowsStateIcon(const ktItem& item);

    const int margin;
    ktResultImage resultImage;

protected:
    // GetHighlight's answer for a highlight kind already chosen: the kind's default pen
    // width and colour (with the kind's transparency); false, writing nothing, for kind -1.
    static bool HighlightOfKind(int kind, int* width, wxColour* colour);
    // ValidateInput through the input's row, checked against the view's document; a view
    // without a plimsy document cannot be checked and refuses (1).
    static int ValidateInDocument(ktCheckedInput input, wxView* view, const std::weak_ptr<ktItem>& item,
                                  const ktValue& value, int flag);
};
