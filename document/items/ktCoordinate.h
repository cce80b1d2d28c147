#pragma once

// The coordinate items of a point.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktAnnotation.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

class ktCoordinate : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
};

class ktCoordinateAnnotation : public ktAnnotationOf<ktCoordinate>
{
public:
    using ktAnnotationOf<ktCoordinate>::ktAnnotationOf;
    KT_ITEM_ROW_MEMBERS
    int GetSymbolicResultCount() const override { return 0; }
};

class ktCoordinateConstraint : public ktOnEngineObject<ktCoordinate>
{
public:
    using ktOnEngineObject<ktCoordinate>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};

class ktCoordinateMeasure : public ktMeasurementOf<ktCoordinate>
{
public:
    using ktMeasurementOf<ktCoordinate>::ktMeasurementOf;
    KT_ITEM_ROW_MEMBERS
};

class ktSystemVariableCoordinate : public ktOnEngineObject<ktCoordinate>
{
public:
    using ktOnEngineObject<ktCoordinate>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};
