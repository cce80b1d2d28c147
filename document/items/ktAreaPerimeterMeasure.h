#pragma once

// The area and perimeter measures of a closed figure; both are real-valued.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

class ktAreaPerimeterMeasure : public ktMeasurementOf<ktAttachedItem>
{
public:
    using ktMeasurementOf<ktAttachedItem>::ktMeasurementOf;
    ktDisplayKind GetDisplayKind() const override;
    int GetCategory() const override;
    bool HasSymbolicResult() const override { return false; }
};

class ktAreaMeasure : public ktAreaPerimeterMeasure
{
public:
    using ktAreaPerimeterMeasure::ktAreaPerimeterMeasure;
    KT_ITEM_ROW_MEMBERS
};

class ktPerimeterMeasure : public ktAreaPerimeterMeasure
{
public:
    using ktAreaPerimeterMeasure::ktAreaPerimeterMeasure;
    KT_ITEM_ROW_MEMBERS
};
