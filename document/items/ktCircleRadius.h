#pragma once

// The radius items of a circle.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

class ktCircleRadius : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    wxString GetTypeName() const override;
};

class ktCircleRadiusAnnotation : public ktCircleRadius
{
public:
    using ktCircleRadius::ktCircleRadius;
    KT_ITEM_ROW_MEMBERS
};

class ktCircleRadiusConstraint : public ktOnEngineObject<ktCircleRadius>
{
public:
    using ktOnEngineObject<ktCircleRadius>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};

class ktCircleRadiusMeasure : public ktMeasurementOf<ktCircleRadius>
{
public:
    using ktMeasurementOf<ktCircleRadius>::ktMeasurementOf;
    KT_ITEM_ROW_MEMBERS
};

class ktSystemVariableCircleRadius : public ktOnEngineObject<ktCircleRadius>
{
public:
    using ktOnEngineObject<ktCircleRadius>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};
