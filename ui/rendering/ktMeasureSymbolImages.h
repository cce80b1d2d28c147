#pragma once
// Two result pictures without a figure of their own. The area and perimeter measures show
// their result label with a small regular pentagon to its left (two text lines a side,
// standing on its base at the label's height): filled in the line colour for an area, an
// outline in black for a perimeter. The differential-equation box shows the equations of
// motion at its view position, taking over the result its job last produced before drawing.
// A pick anywhere on either edits the output name.
//
// The label and the pentagon are filed under the label's id; the box files its text under
// whatever part is current. A missing context or transform, a gone or foreign item draws
// nothing. One instance per view; nothing is kept per item.
#include "ui/rendering/ktItemImage.h"
#include <vector>
// The id of the label (and of the pentagon beside it).
namespace ktMeasureSymbolTarget
{
inline constexpr int Label = 1;
} // namespace ktMeasureSymbolTarget
class ktAreaPerimeterMeasureImage : public ktItemImage
{
public:
    explicit ktAreaPerimeterMeasureImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The measure's output name, whatever part was picked.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    virtual int GetLabelMode() const { return ktResultFlag::kCentredWithName; }
    // Label and pentagon; an area's pentagon filled in the line colour of fillKind.
    void DrawMeasure(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, int fillKind);
    // The pentagon of side 2 h standing on its base to the left of the label: its base's left
    // end trunc-free at (labelLeft - 1.61803399 x 2 h, anchorY + half its height), corners in
    // the order base-left, up-left, top, up-right, base-right.
    static std::vector<s_point> PentagonBeside(double labelLeft, double anchorY, int textHeight);
};
class ktDifferentialEquation;
class ktDifferentialEquationImage : public ktItemImage
{
public:
    explicit ktDifferentialEquationImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The box's current result at its view position with its state icon; false, drawing
    // nothing, without a context or transform.
    bool DrawEquation(vnDC* dc, ktZoom* zoom, ktDifferentialEquation& equation);
    // The output name, whatever part was picked.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    virtual int GetLabelMode() const { return ktResultFlag::kCentredWithName; }
};
