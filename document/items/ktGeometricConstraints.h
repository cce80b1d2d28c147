#pragma once

// The constraints without a value that rest on one engine edge: angle bisector, midpoint,
// perpendicular bisector and tangency.

#include "document/items/ktItemRow.h"

class ktAngleBisectorConstraint : public ktOnEngineEdge<ktItem>
{
public:
    using ktOnEngineEdge<ktItem>::ktOnEngineEdge;
    KT_ITEM_ROW_MEMBERS
};

class ktMidpointConstraint : public ktOnEngineEdge<ktItem>
{
public:
    using ktOnEngineEdge<ktItem>::ktOnEngineEdge;
    KT_ITEM_ROW_MEMBERS
};

class ktPerpendicularBisectorConstraint : public ktOnEngineEdge<ktItem>
{
public:
    using ktOnEngineEdge<ktItem>::ktOnEngineEdge;
    KT_ITEM_ROW_MEMBERS
};

class ktTangency : public ktOnEngineEdge<ktItem>
{
public:
    using ktOnEngineEdge<ktItem>::ktOnEngineEdge;
    KT_ITEM_ROW_MEMBERS
};
