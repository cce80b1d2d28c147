#pragma once

// The angle items: an angle between two lines, as annotation, constraint and measurement.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

class ktAngle : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    wxString GetTypeName() const override;
};

class ktAngleAnnotation : public ktAngle
{
public:
    using ktAngle::ktAngle;
    KT_ITEM_ROW_MEMBERS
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
