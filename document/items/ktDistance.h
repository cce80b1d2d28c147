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
};

class ktDistanceAnnotation : public ktDistance
{
public:
    using ktDistance::ktDistance;
    KT_ITEM_ROW_MEMBERS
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
