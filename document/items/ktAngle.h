#pragma once

// The angle items: an angle between two lines, as annotation, constraint and measurement.

#include "document/items/ktAnnotation.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

class ktAngle : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
};

class ktAngleAnnotation : public ktAnnotationOf<ktAngle>
{
public:
    using ktAnnotationOf<ktAngle>::ktAnnotationOf;
    KT_ITEM_ROW_MEMBERS
    int GetSymbolicResultCount() const override { return 0; }
};

class ktAngleConstraint : public ktOnEngineObject<ktAngle>
{
public:
    using ktOnEngineObject<ktAngle>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};

class ktAngleMeasure : public ktMeasurementOf<ktAngle>
{
public:
    using ktMeasurementOf<ktAngle>::ktMeasurementOf;
    KT_ITEM_ROW_MEMBERS
};
