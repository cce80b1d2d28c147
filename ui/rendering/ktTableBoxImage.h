#pragma once

// The picture of a table box: a framed panel in the table's background colour, the table's
// title shortened to the box's width and centred at its top, and the grid in what is left
// inside a 2-pixel margin (the grid window draws itself; with none registered the box shows
// its panel and title only). The title's band is th + 2 trunc(th / 10) high, th the title's
// height, and is taken from the grid also when the title does not fit and is not drawn. The
// item's transparency fades the frame, the panel, the title and the grid alike.
//
// Every draw writes the view's zoom factor into the box and gives the table the box's
// effective table properties: the box's display properties are the master copy of its look.
//
// Activating the box runs the table window on a copy of the table: OK keeps the copy as one
// undo step "Edit Table" and marks the document modified; any other answer sets the box's
// former table on it again.
//
// One instance per view; main thread only.

#include "ui/rendering/ktResizeableBoxImage.h"

class ktTableBoxImage : public ktResizeableBoxImage
{
public:
    static constexpr int kFrameWidth = 3;
    // The margin between the box's edge and the grid.
    static constexpr int kGridInset = 2;

    ktTableBoxImage();

    void DrawContent(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
};

class ktTableBoxItemTarget : public ktResizeableBoxItemTarget
{
public:
    using ktResizeableBoxItemTarget::ktResizeableBoxItemTarget;
    // The table window on the box's table; always answers no request.
    std::shared_ptr<ktEditRequest> Activate(ktDoc* document, const ktZoom* zoom) override;
};
