#pragma once

// The envelope of a family of curves.

#include "document/items/ktItemRow.h"

class ktEnvelope : public ktItem
{
public:
    using ktItem::ktItem;
    KT_ITEM_ROW_MEMBERS
};
