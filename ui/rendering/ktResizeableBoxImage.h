#pragma once

// What the pictures of the four boxes (picture, plot, table, text) share. A box is a rectangle
// of the view stage, not of the figure: it keeps its size on the screen when the figure is
// zoomed, and the item decides how it follows the figure (pinned or not). The subclass draws
// the content inside the rectangle (DrawContent) and records the rectangle as the box's hit
// target; this class then draws, while the box is selected and shows its handles, a one-pixel
// frame, eight 7 x 7 resize handles and the pin, each recorded under its own target id.
//
// Target ids: 16 the rectangle and frame, 16 plus an edge mask for a handle (the mask's bits
// are the ktBoxEdge bits: 1 left, 2 right, 4 top, 8 bottom) and 32 the pin. Selecting a target
// stores its edge mask in the box, so that the view's drag of the selection then moves exactly
// those edges: the rectangle's mask is all four edges, and every id that names no handle (19
// and 23 among them) maps to 0, which clears the selection.
//
// The pin pictures and the pin's target are the ones every screen-placed item shares
// (ktPinIcon.h); only where a box stands its pin is its own.
//
// Boxes come from documents. A gone item, an item of another class, a null context or
// transform draw nothing; a box whose rectangle is not finite or has no positive width and
// height is degenerate and draws and records nothing. One instance per view and box class;
// nothing is kept per item. Main thread only.

#include "document/display/ktPropertyMask.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktPinIcon.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <cstddef>
#include <utility>

class ktResizeableBox;

// The box's target ids.
namespace ktBoxTargetId
{
inline constexpr int Rectangle = 16;
inline constexpr int LeftHandle = 17;
inline constexpr int RightHandle = 18;
inline constexpr int TopHandle = 20;
inline constexpr int TopLeftHandle = 21;
inline constexpr int TopRightHandle = 22;
inline constexpr int BottomHandle = 24;
inline constexpr int BottomLeftHandle = 25;
inline constexpr int BottomRightHandle = 26;
inline constexpr int Pin = 32;
} // namespace ktBoxTargetId

// The ktBoxEdge bits that selecting the target marks in the box: all four for the rectangle,
// the handle's own edges for a handle, 0 for any other id.
int BoxTargetEdgeMask(int targetId);

// The box's rectangle in pixels at the transform, spanning both corner pixels; false for a
// degenerate box (a rectangle that is not finite or has no positive width and height).
bool GetBoxPixelRect(ktResizeableBox& box, const ktZoom& zoom, wxRect& pixels);

// The pin drawn with its mask above and left of the box's top-left corner with a 3-pixel gap,
// its rectangle recorded under the recorder's current target; an empty picture draws nothing
// and records an empty rectangle there.
void DrawBoxPin(vnDC& dc, const wxBitmap& pin, const wxPoint& corner);

// The title of a plot or table box: in its font scaled to the zoom (at least 1 point), cut
// to the box's width with an ellipsis, centred at the top of the box in its colour at the
// alpha. With a background colour the box is first filled with it. The text is drawn only
// where the box holds it whole; the band it takes (its height and a tenth of it above and
// below) is answered either way, and taken from the content's area by the caller.
int DrawBoxTitle(wxDC& target, const wxRect& pixels, const wxString& text, wxFont font, const wxColour& colour,
                 unsigned char alpha, double zoomFactor, const wxColour* background = nullptr);

// What a box's content starts from: the box's rectangle in pixels, the usable zoom factor (the
// scale the box draws its window at) and the recorder's target set to the rectangle (id 16).
// False, nothing set, without a context or a transform, or for a degenerate box.
bool StartBoxContent(vnDC* dc, ktZoom* zoom, ktResizeableBox& box, wxRect& pixels, double& zoomFactor);

// Gives the context back its font and text colour when the content's drawing ends.
class BoxTextKeeper
{
public:
    explicit BoxTextKeeper(wxDC& target)
        : target_(target), font_(target.GetFont()), colour_(target.GetTextForeground())
    {
    }
    ~BoxTextKeeper()
    {
        target_.SetFont(font_);
        target_.SetTextForeground(colour_);
    }
    BoxTextKeeper(const BoxTextKeeper&) = delete;
    BoxTextKeeper& operator=(const BoxTextKeeper&) = delete;

private:
    wxDC& target_;
    wxFont font_;
    wxColour colour_;
};

// The boxes' pin is the one every pinnable item has.
using ktResizeableBoxPinTarget = ktPinTarget;

class ktResizeableBoxImage : public ktItemImage
{
public:
    // The side of a handle's square, in pixels.
    static constexpr int kHandleSide = 7;

    // kind: the display kind whose "pinned" setting chooses the pin picture.
    explicit ktResizeableBoxImage(ktDisplayKind kind);

    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // A set highlight kind wins over the selection's kind 7; an unselected box without a
    // highlight kind has none. True for the rectangle; for another target only while the box's
    // edge mask is that target's.
    bool GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width, wxColour* colour) override;
    // A pin target for id 32; empty for every other id.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    // The box's content inside its rectangle, with the rectangle recorded under id 16; nothing
    // here.
    virtual void DrawContent(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item);

    ktDisplayKind GetDisplayKind() const { return kind_; }
    // The pin picture of the index (ktPinPicture).
    const wxBitmap& GetPinPicture(int index) const { return pins_.Get(index); }

private:
    // The frame, the handles and the pin of a selected box whose rectangle is R (corners A, B).
    void DrawSelection(vnDC& dc, ktResizeableBox& box, const wxRect& pixels);

    ktDisplayKind kind_;
    ktPinPictures pins_;
};

// The targets of a box's rectangle and handles. Selecting one marks its edges in the box
// (BoxTargetEdgeMask), and it counts as selected while the box's mark equals them. A box is
// never edited in place: its activation opens the box's own editor, if any, and answers no
// request.
class ktResizeableBoxItemTarget : public ktItemTarget
{
public:
    using ktItemTarget::ktItemTarget;

    bool IsSelected() const override;
    void SetSelected(bool selected) override;
    bool EditsInPlace() const override { return false; }
};
