#pragma once

// The incidence of a point on a curve, and its temporary preview.

#include "document/items/ktItemRow.h"

class ktIncidence : public ktOnEngineEdge<ktItem>
{
public:
    using ktOnEngineEdge<ktItem>::ktOnEngineEdge;
    KT_ITEM_ROW_MEMBERS
    // Drawn only while it or one of its items is selected, or while a conflict emphasises it.
    bool IsShownOnlyWhenSelected() const override { return true; }
    // Whether the incidence edge joins p and q, in either order.
    bool Joins(const KRGObject& p, const KRGObject& q) const;
};

class ktTempIncidence : public ktIncidence
{
public:
    using ktIncidence::ktIncidence;
    KT_ITEM_ROW_MEMBERS
};
