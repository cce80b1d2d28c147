#pragma once

// The proportional point: a point dividing its carrier in a given proportion.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

class ktPointProportional : public ktOnEngineObject<ktAttachedItem>
{
public:
    using ktOnEngineObject<ktAttachedItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
    bool IsValuedConstraint() const override { return false; }
    // Whether its point and carrier are these very objects.
    bool UsesObjects(const KRGObject& point, const KRGObject& carrier) const;
};

class ktSystemVariablePointProportional : public ktPointProportional
{
public:
    using ktPointProportional::ktPointProportional;
    KT_ITEM_ROW_MEMBERS
};
