#pragma once

// The picture of a point item: a filled disc in the point colour, its radius the point size
// scaled by the zoom factor (truncated, at least 1 pixel), with a 2-pixel rim in the same
// colour. The disc is filed under target id 1. A trace asks the engine point where it stands
// for a trial value of one variable and draws the same disc there.
//
// Positions come from documents and drags: the drawing layer draws nothing for a disc whose
// centre is not finite and clips one beyond the toolkit's range, so no coordinate that is
// huge or indeterminate reaches the toolkit. One instance per view; nothing is kept per item.

#include "ui/rendering/ktItemImage.h"

class s_point;

// The id the disc is recorded under.
namespace ktPointTarget
{
inline constexpr int Disc = 1;
} // namespace ktPointTarget

class ktPointImage : public ktItemImage
{
public:
    // The view passes 5; nothing here reads it.
    static constexpr int kViewArgument = 5;

    explicit ktPointImage(int margin = kViewArgument) : ktItemImage(margin) {}

    // The disc at the item's position.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The disc where the engine point stands with the variable at the value; false, having
    // drawn nothing, when the engine gives no position there or there is nothing to draw on.
    bool DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                     const ktItem::ItemLookup* lookup, const SymScalar& variable,
                     const KRReal& value) override;
};

// The disc of a point item at a device point: trunc(point size x zoom factor), at least 1,
// pixels in radius; the context's pen and brush are set back afterwards.
void DrawPointMark(vnDC* dc, const ktZoom* zoom, ktItem& item, const s_point& at);
// That radius.
int GetPointMarkRadius(ktItem& item, const ktZoom* zoom);
