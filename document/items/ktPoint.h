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
};
