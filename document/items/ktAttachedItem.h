#pragma once

// The base of items that annotate, constrain or measure other items: angles, distances, radii,
// coordinates, directions, equations, areas and perimeters, labels, mechanics inputs and
// outputs, transformations, point proportionality and poly-line collections.
//
// An attached item keeps weak handles to its parents, in an order each family defines, and a
// placement strategy (ktAttachedItemBehavior) that puts its attachment points relative to
// them; so the item follows its parents while storing nothing but the strategy's relative
// state. Parent entries may be empty or expired: such an item reports a missing parent, and
// the strategies answer their fall-back positions.

#include "document/items/ktItem.h"

#include <memory>
#include <vector>

class ktAttachedItemBehavior;

namespace ktPlacementMode
{
// Constant clearance keeps the label's box clear of its base by the item's extent.
enum : std::int32_t { ConstantDistance = 0, ConstantClearance = 1 };
}

class ktAttachedItem : public ktItem
{
public:
    ktAttachedItem() = default;
    // The copy has its own clone of the behaviour.
    ktAttachedItem(const ktAttachedItem& other);
    ~ktAttachedItem() override;

    // Grows the list as needed; a negative index does nothing.
    void SetParent(const std::weak_ptr<ktItem>& parent, int index);
    // Empty for an index outside the list.
    std::weak_ptr<ktItem> GetParent(int index) const;
    // The parent itself, without copying its handle first (placements ask on every paint);
    // empty for an index outside the list or a parent that is gone.
    std::shared_ptr<ktItem> LockParent(int index) const;
    int GetParentCount() const { return static_cast<int>(parents.size()); }
    void ClearParents();
    std::shared_ptr<ktAttachedItemBehavior> GetBehavior() const { return behavior; }
    void SetBehavior(std::shared_ptr<ktAttachedItemBehavior> newBehavior);

    std::int32_t GetPlacementMode() const { return placementMode; }
    // With keepPlace the item stays where it is: attachment point 0 is dragged back to where
    // it was before the switch (and without a behaviour nothing changes).
    void SetPlacementMode(std::int32_t mode, bool keepPlace);
    // Where attachment point index would be in the mode; the item is left as it was.
    void GetAttachmentPointForMode(s_point& point, std::int32_t mode, int index);
    // At least one parent, as many as the other's, each resolving to the same item.
    bool HasSameParents(const ktAttachedItem& other) const;

    KRGObject GetFirstParentEngineObject() const;
    bool IsFirstParentEngineObject(const KRGObject& object) const;
    // The two side flags of an angle behaviour; both true for any other behaviour.
    void GetAngleSides(bool& first, bool& second) const;

    void MoveBy(const s_vector& displacement, int flags) override;
    void Notify(int code) override;
    void GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items, const ItemLookup& lookup) const override;
    bool HasMissingParent() const override;
    void CopyDisplayPropertiesFrom(const std::shared_ptr<ktItem>& other) override;

    // (0, 0) without a behaviour.
    virtual s_point GetAttachmentPoint(int index) const;
    virtual void DragAttachment(const s_point& point, int index);
    virtual void ResetAttachment();
    // The extent of the item's label, which the clearance placement keeps clear of the base.
    virtual s_vector GetOffset() const;

private:
    std::vector<std::weak_ptr<ktItem>> parents;
    std::shared_ptr<ktAttachedItemBehavior> behavior;
    std::int32_t placementMode = ktPlacementMode::ConstantClearance;
};

// The angle behaviours answer the sides of their angle through this.
class ktAngleSidesSource
{
public:
    virtual void GetSides(bool& first, bool& second) const = 0;

protected:
    ~ktAngleSidesSource() = default;
};
