#pragma once
// The tick marks that show congruent segments: a congruence annotation marks the one segment
// it stands on with its tic count of ticks; a congruence group (constraint) marks each of its
// member segments with as many ticks as its group number, so the groups of one figure tell
// apart. A tick is a stroke two text lines long across the segment; ticks lie one text line
// apart, grouped about the segment's midpoint (an infinite line's reference point): one on
// it, two at it and one further toward the second end, three about it.
//
// Both images draw only with the item lookup of the paint (DrawWithContext), which they need
// to see whether a segment is shown and to find a group's member items; Draw alone draws
// nothing. A member that is hidden, gone or not line-like gets no ticks and no state icon, and
// the others keep their ids: member k (from 1) is filed under id k, and selecting that id
// selects that member alone. Counts come from documents: only the ticks that can reach the
// visible rectangle are drawn. Congruence items are not edited in place. One instance per
// view; nothing is kept per item.
#include "engine/geometry/NumericVector.h"
#include "ui/rendering/ktItemImage.h"
class ktCongruenceImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;
    // Nothing: the subclasses draw with the lookup.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // count ticks across the world direction, grouped about the world point, sized by the
    // item's text height, in the context's pen. Nothing for a count of 0 or less.
    void DrawTicks(vnDC* dc, ktZoom* zoom, ktItem& item, const s_point& at, const s_vector& direction, int count);
};
class ktCongruenceAnnotationImage : public ktCongruenceImage
{
public:
    using ktCongruenceImage::ktCongruenceImage;
    // Its tic count of ticks and its state icon on its marked segment, in its pen.
    void DrawWithContext(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                         const ktItem::ItemLookup* lookup) override;
    // The base rule, for congruence annotations only.
    bool GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width, wxColour* colour) override;
    // A ktCongruenceAnnotationItemTarget for every id.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
};
class ktCongruenceConstraintImage : public ktCongruenceImage
{
public:
    using ktCongruenceImage::ktCongruenceImage;
    // The group's number of ticks on each member segment, member k under id k.
    void DrawWithContext(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                         const ktItem::ItemLookup* lookup) override;
    // The base rule with the picked member's selection: a selected member lights up alone.
    bool GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width, wxColour* colour) override;
    // A ktCongruenceConstraintItemTarget for every id.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
};
// The annotation's target selects the annotation.
class ktCongruenceAnnotationItemTarget : public ktItemTarget
{
public:
    using ktItemTarget::ktItemTarget;
    bool IsSelected() const override;
    void SetSelected(bool selected) override;
};
// A group member's target (id k) selects member k - 1 alone.
class ktCongruenceConstraintItemTarget : public ktItemTarget
{
public:
    using ktItemTarget::ktItemTarget;
    bool IsSelected() const override;
    void SetSelected(bool selected) override;
};
