#pragma once

// The circle item.

#include "document/items/ktItemRow.h"

class ktCircle : public ktOnEngineObject<ktItem>
{
public:
    using ktOnEngineObject<ktItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
    int GetSecondCategory() const override { return ktItemCategory::LineOrCurve; }
};
