#pragma once

// The picture of a math item (ktMath2D): its expression laid out as a two-dimensional formula,
// centred on the item's position, in the item's text font and colour at the view's zoom, under
// id 1. The drawing context lays it out through its own formula renderer and leaves it out when
// it clips and the formula misses the visible region. No state icon is drawn.
//
// The image is a formula display too (MathDisplaySystem), answering every measure and drawing
// with the display's own defaults: the formula itself never goes through it. Everything else
// is the base renderer's. One instance per view; nothing is kept per item.

#include "engine/mathlayout/MathDisplaySystem.h"
#include "ui/rendering/ktItemImage.h"

namespace ktMath2DTargetId
{
inline constexpr int Formula = 1;
} // namespace ktMath2DTargetId

class ktMath2DImage : public ktItemImage, public MathDisplaySystem
{
public:
    explicit ktMath2DImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    // Nothing without a context or a transform, or for a gone item or one that is no math item.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
};
