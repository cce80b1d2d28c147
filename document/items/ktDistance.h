#pragma once

// The distance items between two objects, as annotation, constraint, measurement and
// system variable.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktAnnotation.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

class ktDistance : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
};

class ktDistanceAnnotation : public ktAnnotationOf<ktDistance>
{
public:
    using ktAnnotationOf<ktDistance>::ktAnnotationOf;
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
