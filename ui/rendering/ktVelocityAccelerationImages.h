#pragma once
// The pictures of a prescribed motion and of a measured one: two labels stacked at the
// anchor, the first a rightwards arrow and the velocity, the second a double arrow (a second
// glyph a quarter of its width to the left) and the acceleration. With c the item's average
// character width in pixels, the second label's top stands ((3c) / 2) / 2 pixels below the
// first line's bottom.
//
// The prescribed motion shows its values alone and only once both are complete; a value of
// the motor is a scalar, of an applied velocity a vector, and an engine object of any other
// kind shows nothing. A pick on a label edits that value in place. The measured motion shows
// its two results with their names, also while they are being computed, and a pick renames
// the result in place.
//
// Each item keeps the label whose target was asked for last; while the item is selected that
// label is framed by a rounded rectangle the image's margin larger than its text. The frame is
// never a hit shape: arrow and text of a label form one hit rectangle under the label's id
// (1 the velocity, 2 the acceleration).
//
// Anchors: the motion's parent must be an attached item, and the anchor is its place plus the
// item's offset; the measure's parent may be an attached item (the same sum), a point or a
// line (the measure's own place). Any other parent, or a gone one, shows nothing. One instance
// per view; only the items' last asked label is written.
#include "ui/rendering/ktItemImage.h"

#include <memory>

class ktResult;
class vnMathStyle;

namespace ktMotionTargetId
{
inline constexpr int Velocity = 1;
inline constexpr int Acceleration = 2;
} // namespace ktMotionTargetId

class ktVelocityAccelerationImage : public ktItemImage
{
public:
    explicit ktVelocityAccelerationImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // Remembers the id as the item's last asked label and answers a target editing that
    // value; empty for anything but a living velocity/acceleration item.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktMotionTargetId::Velocity; }
    // The ktResultFlag flags of the labels: the value alone, the point its top-left corner.
    virtual int GetLabelFlags() const { return ktResultFlag::kAnchored; }

    // One label at the pixel point in the colour, its arrows in the style's font; answers the
    // result line's rectangle (empty without a context). lineRect is the line measured where
    // the label point is, before the arrow pushes it right.
    wxRect DrawArrowLabel(vnDC* dc, const ktResult& result, bool doubleArrow, const wxPoint& at,
                          const wxRect& lineRect, vnMathStyle& style, int flags, const wxColour& colour,
                          bool highlighted);
};

class ktVelocityAccelerationMeasureImage : public ktItemImage
{
public:
    explicit ktVelocityAccelerationMeasureImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // Remembers the id as the measure's last asked label and answers a target renaming that
    // result; empty for anything but a living velocity/acceleration measure.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    // The name shown, the point the line's top-left corner.
    virtual int GetLabelFlags() const { return ktResultFlag::ShowName; }

    // As the motion's, with the arrows in the context's current font.
    wxRect DrawArrowLabel(vnDC* dc, const ktResult& result, bool doubleArrow, const wxPoint& at,
                          const wxRect& lineRect, vnMathStyle& style, int flags, const wxColour& colour,
                          bool highlighted);
};

// The targets: the label's id and the request made with it.
class ktVelocityAccelerationTarget : public ktItemTarget
{
public:
    ktVelocityAccelerationTarget(std::weak_ptr<ktItem> item, int targetId,
                                 std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), targetId), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};

class ktVelocityAccelerationMeasureTarget : public ktItemTarget
{
public:
    ktVelocityAccelerationMeasureTarget(std::weak_ptr<ktItem> item, int targetId,
                                        std::shared_ptr<ktEditRequestOutputName> request)
        : ktItemTarget(std::move(item), targetId), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestOutputName> request_;
};
