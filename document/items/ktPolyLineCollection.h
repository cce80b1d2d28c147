#pragma once

// The attached poly-line items: curve approximations and N-gons.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

class ktPolyLineCollection : public ktOnEngineObject<ktAttachedItem>
{
public:
    using ktOnEngineObject<ktAttachedItem>::ktOnEngineObject;
    ktDisplayKind GetDisplayKind() const override;
    int GetCategory() const override;
};

class ktCurveApproximation : public ktPolyLineCollection
{
public:
    using ktPolyLineCollection::ktPolyLineCollection;
    KT_ITEM_ROW_MEMBERS
};

class ktNgon : public ktPolyLineCollection
{
public:
    using ktPolyLineCollection::ktPolyLineCollection;
    KT_ITEM_ROW_MEMBERS
};
