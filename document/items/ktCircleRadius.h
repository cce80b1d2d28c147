#pragma once

// The radius items of a circle.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktAnnotation.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

class ktCircleRadius : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
};

class ktCircleRadiusAnnotation : public ktAnnotationOf<ktCircleRadius>
{
public:
    using ktAnnotationOf<ktCircleRadius>::ktAnnotationOf;
    KT_ITEM_ROW_MEMBERS
    int GetSymbolicResultCount() const override { return 0; }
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
