#pragma once

// The coordinate items of a point.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

class ktCoordinate : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
};

class ktCoordinateAnnotation : public ktSelectedFlag<ktCoordinate>
{
public:
    using ktSelectedFlag<ktCoordinate>::ktSelectedFlag;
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
