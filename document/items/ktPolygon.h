#pragma once

// The polygon item.

#include "document/items/ktItemRow.h"

class ktPolygon : public ktOnEngineObject<ktItem>
{
public:
    using ktOnEngineObject<ktItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};
