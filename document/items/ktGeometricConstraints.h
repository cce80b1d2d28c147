#pragma once

// The constraints without a value that rest on one engine object: angle bisector, midpoint,
// perpendicular bisector and tangency.

#include "document/items/ktItemRow.h"
#include "engine/solver/GraphTypeCodes.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <cstdint>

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
    // IsBetween, and the quadrant, read with a as its first line and b as its second, means
    // the same angle as the item's, whichever order the item holds the lines in.
    bool Matches(const KRGObject& a, const KRGObject& b, const vnAngleQuadrant& quadrant,
                 const KRGObject& bisector = KRGObject()) const;
};

// A constraint over one derived engine object of the type DerivedType, whose first two parts
// are the defining points and whose third is what it constrains. The object comes from edits
// and document files: one of another type (a damaged file) names no points and defines
// nothing.
template <int DerivedType>
class ktDerivedPartsConstraint : public ktOnEngineObject<ktItem>
{
public:
    explicit ktDerivedPartsConstraint(KRGObject object = KRGObject()) : ktOnEngineObject<ktItem>(std::move(object)) {}
    // The items of the first point, the second point and what it constrains, in that order;
    // an empty handle for each that no item stands for.
    void GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items, const ItemLookup& lookup) const override;
    // Empty without an object of the type.
    KRGObject GetFirstPoint() const;
    KRGObject GetSecondPoint() const;
    KRGObject GetConstructedObject() const;
    // Whether its two points are a and b in either order and, when c is given, c is what
    // it constrains.
    bool IsDefinedBy(const KRGObject& a, const KRGObject& b, const KRGObject& c) const;
};

// The constraint that a point is the midpoint of two points, over the engine's midpoint
// object.
class ktMidpointConstraint : public ktDerivedPartsConstraint<graph_type::gmidpoint>
{
public:
    using ktDerivedPartsConstraint::ktDerivedPartsConstraint;
    KT_ITEM_ROW_MEMBERS
};

// The constraint that a line (what it constrains) is the perpendicular bisector of two
// points, over the engine's perpendicular-bisector object.
class ktPerpendicularBisectorConstraint : public ktDerivedPartsConstraint<graph_type::gperpendicular_bisector>
{
public:
    using ktDerivedPartsConstraint::ktDerivedPartsConstraint;
    KT_ITEM_ROW_MEMBERS
};

// Where and how a tangency is marked, in world units: the common tangent and the normal at
// the contact point (both through it, at right angles), the contact point and the two ends
// of the guide along the normal. For two circles the ends are their centres, a the centre of
// the circle with the strictly larger radius (else of the second); for a line and a circle
// the circle's centre and the contact point; for other pairs a point one unit along the
// normal and the contact point.
struct ktTangencyMarkGeometry
{
    s_line tangent;
    s_line normal;
    s_point contact;
    s_point a;
    s_point b;
};

// The constraint that two curves touch: a tangency edge, a conic tangency edge or a tangent
// to a curve at a point. Any other engine object touches nothing: it has no curves, refers
// to no items and gives no contact point.
class ktTangency : public ktOnEngineObject<ktItem>
{
public:
    // The contact point item is kept for the document file; the item does not consult it.
    explicit ktTangency(KRGObject object = KRGObject(), std::weak_ptr<ktItem> contactPoint = {});
    KT_ITEM_ROW_MEMBERS
    // The items of the first and the second curve, empty handles included.
    void GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items, const ItemLookup& lookup) const override;
    // The engine object when it is a tangency of one of the three kinds; null otherwise.
    gobject* GetTangencyObject() const;
    // The two ends of a tangency edge; for a tangent to a curve, the curve and the tangent.
    KRGObject GetFirstCurve() const;
    KRGObject GetSecondCurve() const;
    // The point of a tangent to a curve; empty for the tangency edges.
    KRGObject GetTangentPoint() const;
    const std::weak_ptr<ktItem>& GetContactPointItem() const { return contactPointItem; }
    // Whether its two curves are a and b, in either order.
    bool IsBetween(const KRGObject& a, const KRGObject& b) const;
    // Where the two curves touch, from their current numeric values: two circles, a circle
    // and a line, a tangent to a curve, or a central conic and a line. The point is left as
    // it was for any other pair.
    void GetContactPoint(s_point& point) const;
    // The mark's geometry from the curves' current values; false, the record left as it
    // was, when the curves are gone or their contact cannot be found (a curve tangent
    // without its point, a curve and a line without one).
    bool GetMarkGeometry(ktTangencyMarkGeometry& geometry) const;

    // The quadrant a mark renderer may keep here, packed as the perpendicular's is; the
    // tangency's own mark follows its normal guide and does not consult it.
    std::uint16_t markQuadrant = 0;

private:
    std::weak_ptr<ktItem> contactPointItem;
};
