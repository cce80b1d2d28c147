#pragma once

// The coefficient items of a vector.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

class ktVectorCoefficient : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    wxString GetTypeName() const override;
};

class ktVectorCoefficientAnnotation : public ktVectorCoefficient
{
public:
    using ktVectorCoefficient::ktVectorCoefficient;
    KT_ITEM_ROW_MEMBERS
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
