#pragma once

// The mark of a reflection on its mirror: a diamond whose diagonals lie along and across the
// mirror line, each 2L long with L the world length of 2c pixels (c the item's character
// width, so the diamond keeps its size on the screen whatever the world's scale), centred on
// a segment's or vector's midpoint or on an infinite line's reference point. Filed under
// target id 0 in the item's pen. A reflection whose mirror is gone or not line-like draws
// nothing. One instance per view; nothing is kept per item.

#include "ui/rendering/ktItemImage.h"

namespace ktReflectionTarget
{
inline constexpr int Diamond = 0;
} // namespace ktReflectionTarget

class ktReflectionImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    // The four sides C-A, B-C, D-A and B-D, with A and B along the mirror and C and D across.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
};
