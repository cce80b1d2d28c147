#pragma once

// The pictures of the straight items:
//   - an infinite line, cut to the world region the window (or, while the context clips, its
//     clip rectangle) shows, filed under target id 1;
//   - an axis, cut to the window's region, filed under id 0, with the view's ticks and
//     numbers when it runs exactly horizontally or vertically on the screen;
//   - a segment between its defining points, filed under id 1 with its arrowheads: filled
//     heads 1.3 character widths long and 0.52 wide on each side, at the first point, the
//     second, both (pointing outward) or one in the middle pointing from the first point to
//     the second, by the arrow placement of its display kind. A pick close to the segment's
//     middle on the screen answers the midpoint category, so that a click there can place a
//     midpoint.
// Lines and segments also draw as they would be with one variable of the figure at a trial
// value, for the envelope traces.
//
// Every picture saves the context's pen and brush and sets them back; one that draws nothing
// leaves them untouched. Positions come from documents and drags: the drawing layer's
// clipped primitives draw nothing for ends that are not finite and cut huge ones to the
// visible region, so no such coordinate reaches the toolkit. One instance per view; nothing
// is kept per item.

#include "engine/geometry/NumericLine.h"
#include "ui/rendering/ktItemImage.h"

class ktAxisTickPainter;
class ktLine;

// The ids the straight pictures record under.
namespace ktLineTarget
{
inline constexpr int Axis = 0;
inline constexpr int Line = 1;
} // namespace ktLineTarget

// The arrow placements of a segment (ktDisplayProperties::GetArrowPlacement); other values
// draw no head.
namespace ktArrowPlacement
{
inline constexpr int None = 0;
inline constexpr int First = 1;
inline constexpr int Second = 2;
inline constexpr int Middle = 3;
inline constexpr int Both = 4;
} // namespace ktArrowPlacement

class ktLineInfiniteImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    // The item's current line.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The engine line's value with the variable at the value; false, drawing nothing, when the
    // engine cannot evaluate it or the line misses the visible region.
    bool DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                     const ktItem::ItemLookup* lookup, const SymScalar& variable,
                     const KRReal& value) override;

    // The world region a line is cut to: the clip rectangle while the context clips, else
    // the window's pixels.
    static s_region GetVisibleWorldRegion(const vnDC& dc, const ktZoom& zoom);

protected:
    // The line cut to the region in the item's zoomed pen, under the line id; false when it
    // misses the region, with nothing recorded and pen and brush untouched.
    static bool DrawClippedLine(vnDC& dc, const ktZoom& zoom, ktLine& item, const s_line& line,
                                const s_region& region, int targetId);
};

class ktLineAxisImage : public ktLineInfiniteImage
{
public:
    // The painter (the view) must outlive the picture; null draws no ticks.
    explicit ktLineAxisImage(ktAxisTickPainter* painter, int margin = kDefaultMargin)
        : ktLineInfiniteImage(margin), painter_(painter)
    {
    }

    // The axis cut to the window, then its ticks.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;

private:
    ktAxisTickPainter* painter_;
};

class ktLineSegmentImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    // Between the item's defining points, nothing when either has no position.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // Between the engine segment's ends with the variable at the value, under the target the
    // caller set; false, drawing nothing, when the engine cannot evaluate them.
    bool DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                     const ktItem::ItemLookup* lookup, const SymScalar& variable,
                     const KRReal& value) override;
    // ktItemCategory::SegmentMidpoint when the pick's centre lies within half its width plus 3
    // pixels of the segment's middle on the screen; else the item's own category.
    int GetPickPriority(const ktItem& item, const ktZoom* zoom, const wxRect& pickRect) override;

    // The segment and its heads between world points a and b.
    static void DrawSegmentBetween(vnDC& dc, const ktZoom& zoom, ktLine& item, const s_point& a, const s_point& b);
};
