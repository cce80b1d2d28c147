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
    // Whether its two lines are a and b, in either order.
    bool IsBetween(const KRGObject& a, const KRGObject& b) const;
};

class ktPerpendicularConstraint : public ktOnEngineEdge<ktPerpendicular>
{
public:
    using ktOnEngineEdge<ktPerpendicular>::ktOnEngineEdge;
    KT_ITEM_ROW_MEMBERS
    // Whether its two lines are a and b, in either order.
    bool IsBetween(const KRGObject& a, const KRGObject& b) const;
};
