#pragma once

// The polygon item: a closed chain of sides, straight or along arcs and N-gons, that the
// engine keeps as a curvilinear polygon. It has no constraints of its own; it is drawn, filled
// and measured.

#include "document/items/ktItemRow.h"

#include <vector>

class GraphDrawTarget;

class ktPolygon : public ktOnEngineObject<ktItem>
{
public:
    using ktOnEngineObject<ktItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS

    // The centroid of the sides' first points; false, the location untouched, without an
    // engine polygon or any side.
    bool GetLocation(s_point& location) const override;
    // The outline to draw, in side order: the first point of each straight side; a side along
    // an arc is sampled into the caller's target (a line-caching one, which keeps what it is
    // given) and its samples are added from the side's first end to its second. Empty without
    // an engine polygon.
    void GetOutlinePoints(std::vector<s_point>& points, GraphDrawTarget& target) const;
};
