#pragma once

// The placement of a spring, damper or actuator: one sub-placement per element type, so that
// each type keeps its own label place while the item shows another. The item's type code
// (1, 2 or 3) picks the sub-placement a query or drag goes to; an item that is no spring,
// damper or actuator has the code -1 and sits at (0, 0). The linear kind places its labels
// beside the two points, the rotational kind about the vertex of its two lines.
//
// A clone holds copies of the sub-placements: the attached item asks a clone where a label
// would be in another placement mode and drops it, and its own placement must stay as it was.

#include "document/items/ktAttachedItemBehavior.h"

#include <map>

class vnAngleQuadrant;

class ktSpringDamperActuatorAttachment : public ktAttachedItemBehavior
{
public:
    ktSpringDamperActuatorAttachment() = default;
    // Deep: every sub-placement is cloned.
    ktSpringDamperActuatorAttachment(const ktSpringDamperActuatorAttachment& other);

    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    void MoveBy(ktAttachedItem& item, const s_vector& displacement) override;
    void Attach(ktAttachedItem& item) override;
    s_point GetPosition(const ktAttachedItem& item, int index) const override;
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override;
    void ScaleBy(KRReal factor) override;
    // Each sub-placement takes over the other composite's one for the same type code.
    void CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other) override;

    // The sub-placement for the code; null when there is none.
    ktAttachedItemBehavior* GetSubBehavior(int typeCode) const;

    std::map<int, std::shared_ptr<ktAttachedItemBehavior>> subBehaviors;

protected:
    // The sub-placement for the item's current type code; null for none.
    ktAttachedItemBehavior* Current(const ktAttachedItem& item) const;
};

// Codes 1, 2 and 3 each on a two-point placement.
class ktSpringDamperActuatorLinearAttachment : public ktSpringDamperActuatorAttachment
{
public:
    ktSpringDamperActuatorLinearAttachment();
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
};

// Codes 1, 2 and 3 each on a line-line angle placement in the quadrant.
class ktSpringDamperActuatorRotationalAttachment : public ktSpringDamperActuatorAttachment
{
public:
    explicit ktSpringDamperActuatorRotationalAttachment(const vnAngleQuadrant& quadrant);
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
};
