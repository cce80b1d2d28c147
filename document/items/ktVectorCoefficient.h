#pragma once

// The coefficient items of a vector.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktAnnotation.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

class ktVectorCoefficient : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
};

class ktVectorCoefficientAnnotation : public ktAnnotationOf<ktVectorCoefficient>
{
public:
    using ktAnnotationOf<ktVectorCoefficient>::ktAnnotationOf;
    KT_ITEM_ROW_MEMBERS
    int GetSymbolicResultCount() const override { return 0; }
};

class ktVectorCoefficientConstraint : public ktOnEngineObject<ktVectorCoefficient>
{
public:
    using ktOnEngineObject<ktVectorCoefficient>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};

class ktVectorCoefficientMeasure : public ktMeasurementOf<ktVectorCoefficient>
{
public:
    using ktMeasurementOf<ktVectorCoefficient>::ktMeasurementOf;
    KT_ITEM_ROW_MEMBERS
};
