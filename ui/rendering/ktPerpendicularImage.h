#pragma once

// The right-angle mark of perpendicular lines: two sides of a small square, 2c on a side (c
// the item's character width, so the square keeps its size on the screen), in one of the four
// angles the lines make at their intersection, with the item's state icon at its outer
// corner. A line whose drawn part stops short of the intersection gets an extension from the
// intersection to its near end, drawn long-dashed, or in the item's own line style when the
// user gave it one: every perpendicular is made with the solid style marked as its own (for
// its square), and an extension drawn solid would pass for part of the line, so a line style
// counts as the item's own only when it differs from the one its class starts with.
//
// Which angle: the item keeps the quadrant its mark last stood in, and the mark stays there
// while both lines reach more than a quarter of the square's side beyond the corner into that
// angle (a line with no end on that side reaches without limit). Otherwise the four
// quadrants are scored by the room of the farther-reaching line (both must reach), the first
// of equal scores wins, and the choice is stored in the item. Parallel lines, missing lines
// and lines that are not line-like give no mark and store nothing.
//
// The drawing is one template (Draw) over virtual steps, so the annotation's image and the
// tangency's image (ktTangencyImage.h) reuse it with their own steps. Everything is filed
// under target id 0. One instance per view; nothing is kept per item but the quadrant the
// item stores.

#include "engine/geometry/NumericVector.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktLineRays.h"

#include <cstdint>

class ktLine;

namespace ktPerpendicularTarget
{
inline constexpr int Mark = 0;
} // namespace ktPerpendicularTarget

// One extension of a line to the corner, in world points.
struct ktPerpendicularExtension
{
    bool set = false;
    s_point from;
    s_point to;
};

// What one draw computes, in world units.
struct ktPerpendicularMark
{
    // Per line, its unit direction into the chosen angle, with its back end (nearPoint,
    // against the direction) and front end (farPoint, along it), each where the line has it.
    ktLineRay sides[2];
    // The square's three outer points; mark[1] is its outer corner.
    s_point mark[3];
    // Where the lines meet.
    s_point corner;
    ktPerpendicularExtension extensions[2];
};

class ktPerpendicularImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    // The template: ComputeMark; the two sides of the square in the item's pen; the set
    // extensions; the state icon at the outer corner. Pen and brush are given back.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;

    // Where the lines meet; false for parallel or missing lines.
    virtual bool FindCorner(const std::weak_ptr<ktItem>& item, s_point& corner);
    // mark[0] = corner + size u1, mark[1] = corner + size (u1 + u2), mark[2] = corner + size u2,
    // u1 the first side's direction and u2 its unit normal turned toward the second side.
    virtual void BuildMark(ktZoom* zoom, KRReal size, ktPerpendicularMark& mark);
    // Fills the record: corner, quadrant, extensions, square; false when nothing is drawn.
    virtual bool ComputeMark(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, ktPerpendicularMark& mark);
    // Write and read the quadrant the item keeps (PackQuadrant's form); false for an item
    // that keeps none.
    virtual bool StoreQuadrant(const std::weak_ptr<ktItem>& item, std::uint16_t quadrant);
    virtual bool LoadQuadrant(const std::weak_ptr<ktItem>& item, std::uint16_t& quadrant);
    // The two related line items, null where gone or not lines; false for an item that is no
    // perpendicular.
    virtual bool GetLines(const std::weak_ptr<ktItem>& item, std::shared_ptr<ktLine>& first,
                          std::shared_ptr<ktLine>& second);

    // The world length of 2c pixels, c the item's character width at the zoom.
    static KRReal GetMarkSize(vnDC* dc, const ktZoom* zoom, ktItem& item);
    // The first flag in the low byte, the second in the high byte; any non-zero byte reads as
    // set, so every stored value is a quadrant.
    static std::uint16_t PackQuadrant(const vnAngleQuadrant& quadrant);
    static vnAngleQuadrant UnpackQuadrant(std::uint16_t packed);
    // The sides of the quadrant's angle, directions of unit length; false when a line is
    // missing.
    static bool BuildSides(const vnAngleQuadrant& quadrant, const ktLine* first, const ktLine* second,
                           ktLineRay sides[2]);
    // The room the lines leave for the mark in the angle: the larger free length, less the
    // margin, when both lines reach beyond margin into the angle (+infinity for a line
    // without a front end); -1 when one does not.
    static double ScoreQuadrant(const ktLineRay sides[2], const s_point& corner, double margin);
    // The segment from the corner to the side's back end when the corner lies behind it.
    static void BuildExtension(const ktLineRay& side, const s_point& corner, ktPerpendicularExtension& extension);

protected:
    // The line style every item of the class is made with (solid here).
    virtual int GetPlainLineStyle() const;
    // The stored quadrant while it scores, else the best one (stored); its sides into the
    // mark. False when no quadrant is usable.
    bool ChooseQuadrant(const std::weak_ptr<ktItem>& item, double margin, ktPerpendicularMark& mark);
    // The best-scoring quadrant of the four, in the order (0,0), (1,0), (0,1), (1,1).
    bool SearchQuadrant(const std::weak_ptr<ktItem>& item, const ktLine* first, const ktLine* second,
                        double margin, ktPerpendicularMark& mark);
};

// The mark of a perpendicular annotation: both lines must be there, and the square's second
// side runs along the second line as it is (an annotation does not hold the lines at right
// angles).
class ktPerpendicularAnnotationImage : public ktPerpendicularImage
{
public:
    using ktPerpendicularImage::ktPerpendicularImage;

    void BuildMark(ktZoom* zoom, KRReal size, ktPerpendicularMark& mark) override;
    bool GetLines(const std::weak_ptr<ktItem>& item, std::shared_ptr<ktLine>& first,
                  std::shared_ptr<ktLine>& second) override;
};
