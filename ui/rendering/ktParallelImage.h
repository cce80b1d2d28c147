#pragma once

// The chevrons that show parallel lines: a parallel annotation marks the one line it stands
// on; a parallel group (constraint) marks each of its member lines. The count of chevrons per
// line is the annotation's tic count, or the group's number (one chevron for the first group,
// two for the second, ...), so the groups of one figure tell apart.
//
// A chevron is an open arrowhead of two arms of L = 2c pixels at 30 degrees on either side of
// the line, c the drawn item's character width; the first sits at the line's midpoint (a
// segment or vector) or reference point (an infinite line), the others follow L pixels apart
// along the line. All chevrons of one draw point the same way, the way of the first line
// drawn, whatever way each line's engine object runs.
//
// Both images draw only with the item lookup of the paint (DrawWithContext), which they need
// to see whether a line is shown and to find a group's member items; Draw alone draws
// nothing. A member line that is hidden, deleted or not line-like gets no chevrons, and the
// other members keep their target ids: member m (from 1) is filed under id m, the
// annotation's chevrons under id 0. Lines come from documents: a tic count beyond what can
// reach across the visible rectangle is not drawn chevron by chevron. One instance per
// view; nothing is kept per item.

#include "engine/geometry/NumericVector.h"
#include "ui/rendering/ktItemImage.h"

class KRGObject;

namespace ktParallelTarget
{
inline constexpr int Annotation = 0;
} // namespace ktParallelTarget

// Where a mark sits on a line-like engine object and the unit direction it runs along: a
// segment's or vector's midpoint and its direction from the first end to the second; an
// infinite line's reference point and the unit normal ((x, y) turned to (-y, x)) of the
// normal it keeps. False for an object that is missing, deleted or not line-like.
bool GetLineMarkPlace(const KRGObject& object, s_point& at, s_vector& direction);

class ktParallelImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    // Nothing: the subclasses draw with the lookup.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;

    // count chevrons of arms length pixels, the first at the world point, then advancing
    // along the unit world direction by the world length of length pixels. Nothing for a
    // count of 0 or less.
    static void DrawParallelTicks(vnDC& dc, const ktZoom& zoom, const s_point& at, const s_vector& direction,
                                  int count, int length);
    // count chevrons of arms length pixels (twice the drawn item's character width) on the
    // line item, when the line is shown and line-like. previous is the direction of the
    // chevrons drawn before in this draw (the zero vector at the start); the line's direction
    // is turned to agree with it and then becomes it.
    static void DrawParallelMark(vnDC& dc, const ktZoom& zoom, int length, const std::weak_ptr<ktItem>& line,
                                 int count, s_vector& previous, const ktItem::ItemLookup& lookup);
};

class ktParallelAnnotationImage : public ktParallelImage
{
public:
    using ktParallelImage::ktParallelImage;

    // Its tic count of chevrons on its marked line, in its pen, under id 0.
    void DrawWithContext(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                         const ktItem::ItemLookup* lookup) override;
    // A ktParallelAnnotationItemTarget for every id.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
};

class ktParallelConstraintImage : public ktParallelImage
{
public:
    using ktParallelImage::ktParallelImage;

    // The group's number of chevrons on each member line, member m under id m.
    void DrawWithContext(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                         const ktItem::ItemLookup* lookup) override;
    // A ktParallelConstraintItemTarget for every id.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
};

// The parts of the parallel marks select their whole item: the annotation, or the group
// (whose selection is its own, set and read over all its members).
class ktParallelAnnotationItemTarget : public ktItemTarget
{
public:
    using ktItemTarget::ktItemTarget;
};

class ktParallelConstraintItemTarget : public ktItemTarget
{
public:
    using ktItemTarget::ktItemTarget;
};
