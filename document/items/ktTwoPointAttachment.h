#pragma once

// The placements beside a segment between two base points, for distance labels and linear
// springs, dampers and actuators. The base points come from the parents: two points
// (ktTwoPointAttachment), a point and its foot on a line (ktPointLineAttachment), or the
// feet of a common perpendicular of two lines (ktLineLineAttachment). The item sits at
// alongOffset from the segment's midpoint along it and, on the chosen side, normalOffset
// beyond a clearance: in constant-clearance mode the half-width of the item's box across the
// segment plus gap, so that a label never covers the line it labels; otherwise nothing.
//
// A drag across the base line flips the side. While clampNormal is set, a label dragged into
// its clearance (a negative normalOffset) is put back at the clearance when next placed; a
// group move suspends the clamp until the item is attached again.
//
// The stored state comes from document files and snapshots: infinite and indeterminate
// numbers travel through KRReal arithmetic. Coincident base points give the direction (1, 0);
// a parent that is gone or of the wrong class places the item at (0, 0) and a drag then
// stores nothing.

#include "document/items/ktAttachedItemBehavior.h"
#include "engine/geometry/NumericLine.h"

#include <memory>

class ktItem;

// Rebuilt for every query from the current base points.
struct ktTwoPointFrame
{
    s_point origin;
    // Unit length.
    s_vector direction{1.0, 0.0};
    // The left normal of the direction.
    s_vector normal{0.0, 1.0};
};

class ktTwoPointAttachment : public ktAttachedItemBehavior
{
public:
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    void MoveBy(ktAttachedItem& item, const s_vector& displacement) override;
    // Gives the clamp back as it was before the last MoveBy.
    void Attach(ktAttachedItem& item) override;
    s_point GetPosition(const ktAttachedItem& item, int index) const override;
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override;
    void ScaleBy(KRReal factor) override;
    // Side and the two offsets from any two-point placement; not the gap or the clamp.
    void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other) override;

    // Base point 0 or 1; false when it cannot be determined. Parent index must be a point.
    virtual bool GetBasePoint(const ktAttachedItem& item, s_point& point, int index) const;
    // The midpoint, the unit direction from base point 0 to 1 and its left normal.
    virtual bool BuildFrame(const ktAttachedItem& item, ktTwoPointFrame& frame) const;

    bool leftSide = true;
    // Mutable: placing a clamped item stores the clamped offset.
    mutable KRReal normalOffset{0.0};
    KRReal alongOffset{0.0};
    KRReal gap{0.0};
    // Written by the owning item.
    bool clampNormal = false;
    bool savedClamp = false;

private:
    // The half-width of the item's box across the base line, plus the gap, for attachment
    // point 0 in constant-clearance mode; else 0.
    KRReal Clearance(const ktAttachedItem& item, int index, const ktTwoPointFrame& frame) const;
};

// A point and a line in either order: the point and its foot on the line.
class ktPointLineAttachment : public ktTwoPointAttachment
{
public:
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    bool GetBasePoint(const ktAttachedItem& item, s_point& point, int index) const override;
};

// Two lines: the feet on each line of the perpendicular from the midpoint of their
// locations, so that parallel lines share one common perpendicular.
class ktLineLineAttachment : public ktTwoPointAttachment
{
public:
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    bool GetBasePoint(const ktAttachedItem& item, s_point& point, int index) const override;
};

// The numeric line (n, c) of parent index's engine object, n of unit length; false when the
// parent is gone or its engine object is not line-like.
bool GetParentLine(const ktAttachedItem& item, int index, s_line& line);
// The foot of the perpendicular from the point on the line.
s_point FootOnLine(const s_line& line, const s_point& point);

// The placement for two parents: points, a point and a line, or lines; empty for any other
// pair or for a handle that does not lock.
std::shared_ptr<ktTwoPointAttachment> CreateTwoPointAttachment(const std::weak_ptr<ktItem>& first,
                                                               const std::weak_ptr<ktItem>& second);
