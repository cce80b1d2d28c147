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

class ktPointAttachment : public ktAttachedItemBehavior
{
public:
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    s_point GetPosition(const ktAttachedItem& item, int index) const override;
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override;
    void ScaleBy(KRReal factor) override;
    // From another ktPointAttachment or a class derived from it.
    void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other) override;

    // From the parent's location, in world units.
    s_vector offset{0.0, 0.0};
};

class ktPointBodyAttachment : public ktAttachedItemBehavior
{
public:
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    s_point GetPosition(const ktAttachedItem& item, int index) const override;
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override;
    void ScaleBy(KRReal factor) override;
    // From another ktPointBodyAttachment only.
    void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other) override;

    s_vector offset{0.0, 0.0};
};

class ktPointOffsetAttachment : public ktAttachedItemBehavior
{
public:
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    s_point GetPosition(const ktAttachedItem& item, int index) const override;
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override;
    void ScaleBy(KRReal factor) override;
    // From another ktPointOffsetAttachment only.
    void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other) override;

    // The absolute position, in world units.
    s_vector offset{0.0, 0.0};
};

class ktCurveAttachment : public ktAttachedItemBehavior
{
public:
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    s_point GetPosition(const ktAttachedItem& item, int index) const override;
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override;
    // The offset only: the parameter is no length.
    void ScaleBy(KRReal factor) override;
    // Offset and parameter, from another ktCurveAttachment.
    void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other) override;

    // From the curve point at the parameter, in world units.
    s_vector offset{0.0, 0.0};
    // The engine curve's own parameter of the anchor point.
    KRReal parameter{0.0};
};
