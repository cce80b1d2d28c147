#pragma once

// The perpendicularity of two lines, as constraint and annotation.

#include "document/items/ktItemRow.h"

class ktPerpendicular : public ktItem
{
public:
    using ktItem::ktItem;
    wxString GetTypeName() const override;
};

class ktPerpendicularAnnotation : public ktSelectedFlag<ktPerpendicular>
{
public:
    using ktSelectedFlag<ktPerpendicular>::ktSelectedFlag;
    KT_ITEM_ROW_MEMBERS
};

class ktPerpendicularConstraint : public ktOnEngineEdge<ktPerpendicular>
{
public:
    using ktOnEngineEdge<ktPerpendicular>::ktOnEngineEdge;
    KT_ITEM_ROW_MEMBERS
};
