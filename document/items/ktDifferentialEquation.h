#pragma once

// The differential equations of a figure's mechanics.

#include "document/items/ktItemRow.h"

class ktDifferentialEquation : public ktItem
{
public:
    using ktItem::ktItem;
    KT_ITEM_ROW_MEMBERS
    int GetResultCount() const override { return 1; }
    bool HasSymbolicResult() const override { return false; }
    bool CanConvertToReal() const override { return false; }
    bool HasRealResult() const override { return false; }
};
