#pragma once

// The arc-length items of an arc.

#include "document/items/ktDistance.h"
#include "document/items/ktAnnotation.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

class ktArcDistance : public ktDistance
{
public:
    using ktDistance::ktDistance;
    wxString GetTypeName() const override;
};

class ktArcDistanceAnnotation : public ktAnnotationOf<ktArcDistance>
{
public:
    using ktAnnotationOf<ktArcDistance>::ktAnnotationOf;
    KT_ITEM_ROW_MEMBERS
    int GetSymbolicResultCount() const override { return 0; }
    void GetValue(ktResult& result) const override { result = ktResult(); }
};

class ktArcDistanceMeasure : public ktMeasurementOf<ktArcDistance>
{
public:
    using ktMeasurementOf<ktArcDistance>::ktMeasurementOf;
    KT_ITEM_ROW_MEMBERS
    bool HasSymbolicResult() const override { return false; }
};
