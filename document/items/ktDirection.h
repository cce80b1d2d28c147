#pragma once

// The direction and slope items of a line.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktAnnotation.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

class ktDirection : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }

    // A slope item shows the slope of its line instead of its direction angle.
    bool slope = false;

protected:
    wxString DirectionName() const;
};

class ktDirectionAnnotation : public ktAnnotationOf<ktDirection>
{
public:
    using ktAnnotationOf<ktDirection>::ktAnnotationOf;
    KT_ITEM_ROW_MEMBERS
    int GetSymbolicResultCount() const override { return 0; }
};

class ktDirectionConstraint : public ktOnEngineObject<ktDirection>
{
public:
    using ktOnEngineObject<ktDirection>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};

class ktDirectionMeasure : public ktMeasurementOf<ktDirection>
{
public:
    using ktMeasurementOf<ktDirection>::ktMeasurementOf;
    KT_ITEM_ROW_MEMBERS
};

class ktSystemVariableDirection : public ktOnEngineObject<ktDirection>
{
public:
    using ktOnEngineObject<ktDirection>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};
