#pragma once

// The pictures of picture boxes and plot boxes.
//
// A picture fills its box: the image store's picture at the item's angle (rotated first, so
// the turned picture fills the box), scaled to the box's pixels and faded by the item's
// transparency (every alpha a becomes (100 - t) * a / 100; a picture without alpha gets a
// uniform (100 - t) * 255 / 100). Its hit area is its whole rectangle whatever it shows, also
// when the store has no picture under its key, which then draws nothing.
//
// A plot box shows an optional framed white panel, the plot's title shortened to the box's
// width and centred over it, and the plot in what is left (the plot window draws itself; with
// none registered the box shows its panel and title only). Every draw writes the view's zoom
// factor and the plot's area into the box and gives the plot the box's effective plot
// properties: the box's display properties are the master copy of the plot's look.
//
// Activating a picture changes nothing and leaves no undo step. Activating a plot box runs the
// plot window on a copy of the plot: OK keeps the copy as one undo step "Edit Plot" and marks
// the document modified; any other answer leaves the box's plot as it was.
//
// One instance per view and class; main thread only.

#include "ui/rendering/ktResizeableBoxImage.h"

#include <wx/image.h>

class ktPictureImage : public ktResizeableBoxImage
{
public:
    ktPictureImage();

    void DrawContent(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The pin target for 32, else a picture target with the id.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;

    // The picture as drawn into a box of the size at the transparency (0 to 100, clamped):
    // scaled, with its alpha faded or a uniform one made. Invalid for an invalid picture or
    // a size without area.
    static wxImage MakeFadedPicture(const wxImage& picture, const wxSize& size, int transparency);
};

class ktPlotBoxImage : public ktResizeableBoxImage
{
public:
    // The frame's width in pixels and the gap between the frame and the plot.
    static constexpr int kFrameWidth = 3;
    static constexpr int kFrameInset = 5;

    ktPlotBoxImage();

    void DrawContent(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;

    // Whether the plot stands on a framed white panel; on from construction.
    bool frame = true;
};

class ktPictureItemTarget : public ktResizeableBoxItemTarget
{
public:
    using ktResizeableBoxItemTarget::ktResizeableBoxItemTarget;
    // Opens and closes the "Edit Picture" bracket; no change, no step, no request.
    std::shared_ptr<ktEditRequest> Activate(ktDoc* document, const ktZoom* zoom) override;
};

class ktPlotBoxItemTarget : public ktResizeableBoxItemTarget
{
public:
    using ktResizeableBoxItemTarget::ktResizeableBoxItemTarget;
    // The plot window on the box's plot; always answers no request.
    std::shared_ptr<ktEditRequest> Activate(ktDoc* document, const ktZoom* zoom) override;
};
