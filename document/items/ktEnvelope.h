#pragma once

// The envelope of a family of curves.

#include "document/items/ktItemRow.h"

class ktEnvelope : public ktSelectedFlag<ktItem>
{
public:
    using ktSelectedFlag<ktItem>::ktSelectedFlag;
    KT_ITEM_ROW_MEMBERS
};
