#pragma once

// The placements at an offset from one parent, parent 0 of the attached item:
// - ktPointAttachment: the parent's location plus a stored offset, so the item follows the
//   parent (forces, torques, masses, coordinates, areas, transformations);
// - ktPointBodyAttachment: the same placement, a class of its own so that an item can tell
//   it apart and placement is copied only between body attachments;
// - ktPointOffsetAttachment: an absolute position kept while the parent exists, wherever
//   the parent goes;
// - ktCurveAttachment: the point of the parent's engine curve at a stored parameter plus an
//   offset; a drag slides the parameter to the curve point nearest the drop and keeps the
//   rest as offset.
//
// The stored state comes from document files and snapshots, so it may hold infinite or
// indeterminate numbers: they travel through KRReal arithmetic and never throw. A parent
// that is gone, has no location (or, for the curve, no engine curve) places the item at
// (0, 0), and a drag then stores nothing. Positions are asked for every attached item on
// every paint: none of these operations allocates.

#include "document/items/ktAttachedItemBehavior.h"

// The stored offset, in world units, and what every offset placement does with it: its
// clone, its scaling, and taking it over from a placement of the class Derived or of one
// derived from that.
template <class Derived>
class ktOffsetPlacement : public ktAttachedItemBehavior
{
public:
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override
    {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    void ScaleBy(KRReal factor) override { offset *= factor; }
    void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other) override
    {
        if (const auto* same = dynamic_cast<const Derived*>(other.get()))
            offset = same->offset;
    }

    s_vector offset{0.0, 0.0};
};

// Parent 0's location plus the offset; (0, 0) when the parent is gone or has no location.
s_point PositionFromParentLocation(const ktAttachedItem& item, const s_vector& offset);
// The offset that puts the item at the point; unchanged without a parent location.
void StoreOffsetFromParentLocation(const ktAttachedItem& item, const s_point& point, s_vector& offset);

template <class Derived>
class ktParentOffsetPlacement : public ktOffsetPlacement<Derived>
{
public:
    // The index is ignored: every attachment point sits there.
    s_point GetPosition(const ktAttachedItem& item, int) const override
    {
        return PositionFromParentLocation(item, this->offset);
    }
    void SetPosition(ktAttachedItem& item, const s_point& point, int) override
    {
        StoreOffsetFromParentLocation(item, point, this->offset);
    }
};

class ktPointAttachment : public ktParentOffsetPlacement<ktPointAttachment>
{
};

class ktPointBodyAttachment : public ktParentOffsetPlacement<ktPointBodyAttachment>
{
};

// The offset is the absolute position.
class ktPointOffsetAttachment : public ktOffsetPlacement<ktPointOffsetAttachment>
{
public:
    s_point GetPosition(const ktAttachedItem& item, int index) const override;
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override;
};

// The offset is taken from the curve point at the parameter; scaling leaves the parameter,
// which is no length.
class ktCurveAttachment : public ktOffsetPlacement<ktCurveAttachment>
{
public:
    s_point GetPosition(const ktAttachedItem& item, int index) const override;
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override;
    // Offset and parameter, from another ktCurveAttachment.
    void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other) override;

    // The engine curve's own parameter of the anchor point.
    KRReal parameter{0.0};
};
