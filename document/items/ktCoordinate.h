#pragma once

// The coordinate items of a point.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

class ktCoordinate : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    wxString GetTypeName() const override;
};

class ktCoordinateAnnotation : public ktCoordinate
{
public:
    using ktCoordinate::ktCoordinate;
    KT_ITEM_ROW_MEMBERS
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
