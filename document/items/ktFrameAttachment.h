#pragma once

// Placements in a frame that moves with its parent:
// - ktThreePointAttachment keeps the item at fixed coordinates u, v in the parent's ellipse
//   frame (a circle's or conic's centre and two axes), so a label scales and turns with the
//   curve; ktCircleCenterRadiusAttachment does so on a circle, whose reset halves both;
// - ktPointProportionalAttachment keeps a proportional point's label at a distance from the
//   point, turned by an angle from the reference direction of the frame the point writes.
//
// The stored state comes from document files and snapshots: infinite and indeterminate
// numbers travel through KRReal arithmetic. A parent without a frame, or an item of the wrong
// class, places the item at (0, 0) and a drag then stores nothing; a degenerate frame axis
// gives the coordinate 0.

#include "document/items/ktAttachedItemBehavior.h"

class ktThreePointAttachment : public ktAttachedItemBehavior
{
public:
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    s_point GetPosition(const ktAttachedItem& item, int index) const override;
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override;
    // u and v from any frame placement.
    void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other) override;

    // In units of the frame's first and second axis.
    KRReal u{0.0};
    KRReal v{0.0};
};

class ktCircleCenterRadiusAttachment : public ktThreePointAttachment
{
public:
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    // Halfway towards the centre.
    void Reset() override;
    // Index 0 the centre of the circle parent, 1 its radius point; false for any other index
    // or parent.
    bool GetBasePoint(const ktAttachedItem& item, s_point& point, int index) const;
};

// Written by the proportional point from its geometry: q3 - q0 is the reference direction and
// q1 tells the frame's orientation; q2 is the point's own.
struct ktProportionalFrame
{
    s_point q0;
    s_point q1;
    s_point q2;
    s_point q3;
};

class ktPointProportionalAttachment : public ktAttachedItemBehavior
{
public:
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    s_point GetPosition(const ktAttachedItem& item, int index) const override;
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override;
    void ScaleBy(KRReal factor) override;
    // Angle and distance from another ktPointProportionalAttachment.
    void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other) override;

    KRReal angle{0.0};
    // Mutable: the first placement at distance 0 takes the default distance and keeps it.
    mutable KRReal distance{0.0};
    KRReal defaultDistance{0.0};
    mutable bool useDefault = true;
    ktProportionalFrame previousFrame;
    ktProportionalFrame currentFrame;

private:
    // The unit reference direction; turned is set when the frame runs clockwise.
    s_vector ReferenceDirection(bool& turned) const;
};
