#pragma once

// The label of an item: it shows the name of its parent's engine object.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

class ktLabel : public ktSelectedFlag<ktAttachedItem>
{
public:
    using ktSelectedFlag<ktAttachedItem>::ktSelectedFlag;
    KT_ITEM_ROW_MEMBERS
};
