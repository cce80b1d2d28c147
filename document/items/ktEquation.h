#pragma once

// The equation items of a line, circle or conic.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

class ktEquation : public ktAttachedItem
{
public:
    using ktAttachedItem::ktAttachedItem;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
};

class ktEquationConstraint : public ktOnEngineObject<ktEquation>
{
public:
    using ktOnEngineObject<ktEquation>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};

class ktEquationMeasure : public ktMeasurementOf<ktEquation>
{
public:
    using ktMeasurementOf<ktEquation>::ktMeasurementOf;
    KT_ITEM_ROW_MEMBERS

    // The real value of the equation from the engine's current figure.
    void RecomputeRealValue(Corvane* engine);
};

class ktFunctionEquationMeasure : public ktEquationMeasure
{
public:
    using ktEquationMeasure::ktEquationMeasure;
    KT_ITEM_ROW_MEMBERS
    bool HasSymbolicResult() const override { return false; }
};
