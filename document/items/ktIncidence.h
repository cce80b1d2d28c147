#pragma once

// The incidence of a point on a curve, and its temporary preview. The item holds one engine
// edge, an incidence (type code 40) or a point-on-curve edge (71); one of its two ends is the
// point, the other the line, circle or curve it lies on.

#include "document/items/ktItemRow.h"
#include "engine/geometry/NumericLine.h"

class ktIncidence : public ktOnEngineEdge<ktItem>
{
public:
    using ktOnEngineEdge<ktItem>::ktOnEngineEdge;
    KT_ITEM_ROW_MEMBERS
    // Drawn only while it or one of its items is selected, or while a conflict emphasises it.
    bool IsShownOnlyWhenSelected() const override { return true; }
    // Whether the incidence edge joins p and q, in either order; point-on-curve edges never do.
    bool Joins(const KRGObject& p, const KRGObject& q) const;

    // The end that is a point (the first when both are); empty when neither is.
    KRGObject GetPointObject() const;
    // The end that is not the point; empty when both ends are points.
    KRGObject GetCurveObject() const;
    // The point's position and its parameter on the curve (0 without a curve that has one);
    // false without a point end.
    bool GetPointLocation(s_point& location, KRReal& parameter) const;
    // The item of the point, then the item of the curve; an entry stays empty when the lookup
    // knows no item for it.
    void GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items,
                            const ktItem::ItemLookup& lookup) const override;
    // The curve's tangent at the point: a line's own line, else normalised; false without
    // both ends, for a point on a circle's centre and for curves without tangents.
    virtual bool GetTangentLine(s_line& line) const;

private:
    // The edge's two ends when it is an incidence or point-on-curve edge with both set.
    bool GetEnds(const gobject*& first, const gobject*& second) const;
};

// The view's preview of an incidence between the selected items: an incidence edge that was
// never inserted into the constraint graph, and the numeric line the view draws it with. The
// item owns both; as an edge does not count its ends, the item holds them itself, so that the
// preview stays sound while the figure changes under it.
class ktTempIncidence : public ktIncidence
{
public:
    using ktIncidence::ktIncidence;
    ktTempIncidence(KRGObject incidence, const s_line& line);
    // The edge goes before its ends.
    ~ktTempIncidence() override { engineObject = KRGObject(); }
    KT_ITEM_ROW_MEMBERS
    const s_line& GetLine() const { return line_; }

private:
    s_line line_;
    KRGObject firstEnd_;
    KRGObject secondEnd_;
};
