#pragma once

// The applied force and torque, mechanics inputs attached to the item they act on.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

class ktAppliedForce : public ktOnEngineObject<ktAttachedItem>
{
public:
    using ktOnEngineObject<ktAttachedItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
    // A force is drawn at its point even while that point is hidden.
    bool IgnoresReferencedVisibility() const override { return true; }
};

class ktAppliedTorque : public ktOnEngineObject<ktAttachedItem>
{
public:
    using ktOnEngineObject<ktAttachedItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};
