#pragma once

// The point item: the document's holder of one engine point, whose position it always reads
// from the engine.

#include "document/items/ktItemRow.h"

class ktPoint : public ktOnEngineObject<ktItem>
{
public:
    using ktOnEngineObject<ktItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS

    // The engine point's current position; false without an engine point.
    bool GetLocation(s_point& location) const override;
    // Another point (derived classes count) at the same place; never the item itself.
    bool IsEquivalentTo(const std::shared_ptr<ktItem>& other) const override;
    // Whether the kernel distance to the other object's position is exactly 0, which holds
    // up to 1e-6 apart; an empty handle stands at the origin.
    bool IsAtSamePosition(const KRGObject& other) const;
};
