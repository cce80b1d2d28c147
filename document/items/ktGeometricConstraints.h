#pragma once

// The constraints without a value that rest on one engine edge: angle bisector, midpoint,
// perpendicular bisector and tangency.

#include "document/items/ktItemRow.h"
#include "ui/drawing/vnAngleQuadrant.h"

// Makes its bisector line halve the angle two lines make; the engine object names the two
// lines, the bisector and which of the four angles is meant. An object of another type (a
// damaged file) bisects nothing: it is between no lines and has both sides forward.
class ktAngleBisectorConstraint : public ktOnEngineEdge<ktItem>
{
public:
    using ktOnEngineEdge<ktItem>::ktOnEngineEdge;
    KT_ITEM_ROW_MEMBERS
    // The items of the first line, the second line and the bisector, those that have one.
    void GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items, const ItemLookup& lookup) const override;
    vnAngleQuadrant GetQuadrant() const;
    // Whether a and b are its two lines in either order and, when a bisector is given, it is
    // the bisector line.
    bool IsBetween(const KRGObject& a, const KRGObject& b, const KRGObject& bisector = KRGObject()) const;
    // IsBetween, and the quadrant is its own for a and b in its order, or with the sides
    // swapped for the other order.
    bool Matches(const KRGObject& a, const KRGObject& b, const vnAngleQuadrant& quadrant,
                 const KRGObject& bisector = KRGObject()) const;
};

class ktMidpointConstraint : public ktOnEngineEdge<ktItem>
{
public:
    using ktOnEngineEdge<ktItem>::ktOnEngineEdge;
    KT_ITEM_ROW_MEMBERS
    // Whether its two points are a and b in either order and, when c is given, c is what
    // it constrains.
    bool IsDefinedBy(const KRGObject& a, const KRGObject& b, const KRGObject& c) const;
};

class ktPerpendicularBisectorConstraint : public ktOnEngineEdge<ktItem>
{
public:
    using ktOnEngineEdge<ktItem>::ktOnEngineEdge;
    KT_ITEM_ROW_MEMBERS
    // Whether its two points are a and b in either order and, when c is given, c is what
    // it constrains.
    bool IsDefinedBy(const KRGObject& a, const KRGObject& b, const KRGObject& c) const;
};

class ktTangency : public ktOnEngineEdge<ktItem>
{
public:
    using ktOnEngineEdge<ktItem>::ktOnEngineEdge;
    KT_ITEM_ROW_MEMBERS
    // Whether its two curves are a and b, in either order.
    bool IsBetween(const KRGObject& a, const KRGObject& b) const;
};
