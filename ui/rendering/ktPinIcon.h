#pragma once

// The pin beside the label of a selected screen-placed item (an expression, an annotation
// formula, a box): a pushed-in pin for an item pinned to the window, a standing pin for one
// that moves with the drawing. Clicking it turns the pinning over as one undoable edit.
//
// Every image that shows the pin holds one ktPinPictures, read once from the resource archive
// when the view makes the image, draws it with DrawPinIcon under its pin target id and answers
// a ktPinTarget for that id. The pin is never highlighted: the images answer no highlight for
// its id.
//
// The pictures come from the replaceable resource archive: a missing or broken one is an
// invalid bitmap, which draws nothing and records an empty rectangle. Main thread only.

#include "ui/rendering/ktItemTarget.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <memory>

class ktItem;
class vnDC;

// The two pictures by index; any other index is no picture.
namespace ktPinPicture
{
inline constexpr int Pinned = 0;
inline constexpr int Free = 1;
} // namespace ktPinPicture

class ktPinPictures
{
public:
    // The resource files of the two pictures.
    static constexpr const char* kPinnedFile = "detach_floating.png";
    static constexpr const char* kFreeFile = "detach.png";

    // Reads both through the registered resource locator (ktResourceLocator.h); with none, or
    // where it finds nothing, a picture is invalid.
    ktPinPictures();

    // The picture of the index; an invalid bitmap for an index other than 0 or 1.
    const wxBitmap& Get(int index) const;
    // The index that shows the item's pinning now.
    static int IndexFor(ktItem& item);

private:
    wxBitmap pictures_[2];
};

// Whether the item is pinned to the window, read for its own display kind: the kind by
// which its position follows the pinning (ktExpressionAnnotation::GetViewPosition) and by
// which the document turns it over (ktDoc::SetItemPinned).
bool IsItemPinned(ktItem& item);

// The top-left corner of a pin picture of the size beside the label rectangle: left of the
// label with a gap of half the picture's width, centred on the label's middle pixel row.
wxPoint PinIconTopLeft(const wxRect& label, const wxSize& picture);

// Draws the picture (with its mask) beside the label under the target id, which becomes the
// recorder's current target; its rectangle is recorded (empty for an invalid picture).
void DrawPinIcon(vnDC* dc, const wxRect& label, const wxBitmap& picture, int targetId);

// The pin of one item. Told with the document, it turns the item's pinning over ("Pin item"
// or "Unpin item"); without a document, or once the item is gone, it does nothing. It
// requests no edit.
class ktPinTarget : public ktItemTarget
{
public:
    explicit ktPinTarget(std::weak_ptr<ktItem> item) : ktItemTarget(std::move(item), kWholeItemTarget) {}
    void Notify(ktDoc* document) override;
};
