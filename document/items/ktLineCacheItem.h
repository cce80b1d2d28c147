#pragma once

// The base of items drawn as sampled curves, and the arc.

#include "document/items/ktItemRow.h"

class ktLineCacheItem : public ktItem
{
public:
    using ktItem::ktItem;

    // The sampled curve is drawn again from the figure's current state.
    virtual void InvalidateCache();
};

class ktArc : public ktOnEngineObject<ktLineCacheItem>
{
public:
    using ktOnEngineObject<ktLineCacheItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};
