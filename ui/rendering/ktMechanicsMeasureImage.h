#pragma once
// The pictures of the mechanics outputs that show one result line.
//
// A reaction (at a pin or of a constraint) is its line "name = value" with a small filled arrow
// standing left of it and pointing up to the line's anchor: with c the average character
// width of the item's text font in pixels, the arrow is 2c long, its head 0.8c long and 1.2c
// wide on a shaft 0.375c wide, and its axis 1.125c left of the text. State icon, arrow and
// text are filed as one area under target 1, and a pick anywhere on it renames the result in
// place.
//
// A resultant acceleration is its line preceded by a double arrow: two rightwards-arrow
// glyphs, the second a quarter of a glyph's width left of the first, with the line starting
// one glyph's width right of the anchor. An item kept only to hold its constraint released
// (its result flag clear) shows nothing.
//
// Anchors: the anchor of a measure hung on an attached item is that item's place plus the
// measure's own offset; on an incidence, the incident point plus the offset (the origin alone
// when the incidence has no point); otherwise its own place. A resultant acceleration whose
// parent is not an attached item is labelled at the origin. An anchor that is not finite draws
// nothing. One instance per view; nothing is kept per item.
#include "ui/rendering/ktItemImage.h"

#include <memory>

class ktMechanicsMeasureImage : public ktItemImage
{
public:
    explicit ktMechanicsMeasureImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The arrow is filled in the item's line colour of the display kind.
    void DrawMeasure(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, int kind);
    // A target renaming the result in place, whatever part was picked.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    // The ktResultFlag flags of the line: the name shown, the anchor its top-left corner.
    virtual int GetLabelFlags() const { return ktResultFlag::ShowName; }
};

class ktResultantAccelerationImage : public ktItemImage
{
public:
    explicit ktResultantAccelerationImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // A target renaming the result in place, whatever part was picked.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
};

// The rightwards arrow of the mechanics labels.
inline constexpr wchar_t kMechanicsArrow[] = L"\u2192";
// The id under which a mechanics measure files everything it draws.
inline constexpr int kMechanicsMeasureTarget = 1;
