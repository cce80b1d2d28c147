#pragma once

// The distance items between two objects, as annotation, constraint, measurement and
// system variable.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

class ktDistance : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
};

class ktDistanceAnnotation : public ktSelectedFlag<ktDistance>
{
public:
    using ktSelectedFlag<ktDistance>::ktSelectedFlag;
    KT_ITEM_ROW_MEMBERS
    int GetSymbolicResultCount() const override { return 0; }
};

class ktDistanceConstraint : public ktOnEngineObject<ktDistance>
{
public:
    using ktOnEngineObject<ktDistance>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};

class ktDistanceMeasure : public ktMeasurementOf<ktDistance>
{
public:
    using ktMeasurementOf<ktDistance>::ktMeasurementOf;
    KT_ITEM_ROW_MEMBERS
};

class ktSystemVariableDistance : public ktOnEngineObject<ktDistance>
{
public:
    using ktOnEngineObject<ktDistance>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};
