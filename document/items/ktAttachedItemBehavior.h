#pragma once

// The placement strategy of an attached item: where its attachment points are relative to
// the current geometry of its parents. The behaviour stores only that relative state (offsets,
// fractions, angles in world units and radians) and no handle to its item: every operation
// receives the item and reads the parents, the placement mode and the label extent through
// it. An item owns its behaviour; a behaviour is shared only while a clone is being made.

#include "engine/core/KRReal.h"
#include "engine/geometry/NumericVector.h"

#include <memory>

class ktAttachedItem;

class ktAttachedItemBehavior
{
public:
    virtual ~ktAttachedItemBehavior() = default;

    // A behaviour of the same class with a copy of the stored state.
    virtual std::shared_ptr<ktAttachedItemBehavior> Clone() const = 0;
    // Moves attachment point 0 by the vector.
    virtual void MoveBy(ktAttachedItem& item, const s_vector& displacement);
    // Called when the item is notified with code 1.
    virtual void Attach(ktAttachedItem& item);
    virtual s_point GetPosition(const ktAttachedItem& item, int index) const = 0;
    // Stores the state that puts attachment point index at the point.
    virtual void SetPosition(ktAttachedItem& item, const s_point& point, int index) = 0;
    virtual void Reset();
    // Multiplies the stored world-unit lengths.
    virtual void ScaleBy(KRReal factor);
    // Takes over the other's placement when it is of the same class.
    virtual void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other);

protected:
    ktAttachedItemBehavior() = default;
    ktAttachedItemBehavior(const ktAttachedItemBehavior&) = default;
    ktAttachedItemBehavior& operator=(const ktAttachedItemBehavior&) = default;
};
