#pragma once

// The function items: cartesian and polar functions, parametric curves and loci.

#include "document/items/ktItemRow.h"
#include "document/items/ktLineCacheItem.h"

class ktFunction : public ktOnEngineObject<ktLineCacheItem>
{
public:
    using ktOnEngineObject<ktLineCacheItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
};

class ktCartesianFunction : public ktFunction
{
public:
    using ktFunction::ktFunction;
    KT_ITEM_ROW_MEMBERS
};

class ktParametricCurve : public ktFunction
{
public:
    using ktFunction::ktFunction;
    KT_ITEM_ROW_MEMBERS
};

class ktPolarFunction : public ktParametricCurve
{
public:
    using ktParametricCurve::ktParametricCurve;
    KT_ITEM_ROW_MEMBERS
};

class Corvane;

class ktLocus : public ktParametricCurve
{
public:
    using ktParametricCurve::ktParametricCurve;
    KT_ITEM_ROW_MEMBERS

    // The coordinate expressions of the locus from the engine; the engine may be null.
    void UpdateParametricForm(Corvane* engine);
};
