#pragma once

// The label of an item: it shows the name of its parent's engine object.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

class ktLabel : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    KT_ITEM_ROW_MEMBERS
    bool IsSelected() const override { return selected; }
    void SetSelected(bool on) override { selected = on; }

    bool selected = false;
};
