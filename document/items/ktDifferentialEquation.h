#pragma once

// The differential equations of a figure's mechanics.

#include "document/items/ktItemRow.h"

class ktDifferentialEquation : public ktSelectedFlag<ktItem>
{
public:
    using ktSelectedFlag<ktItem>::ktSelectedFlag;
    KT_ITEM_ROW_MEMBERS
    int GetResultCount() const override { return 1; }
    bool HasSymbolicResult() const override { return false; }
    bool CanConvertToReal() const override { return false; }
    bool HasRealResult() const override { return false; }
    int GetSymbolicResultCount() const override { return 1; }
};
