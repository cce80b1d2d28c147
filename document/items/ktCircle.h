#pragma once

// The circle item: the holder of one engine circle, kept by its centre and a point on its rim
// (its radius point). Its location is the rim point opposite the radius point, and labels
// attached to it are placed in its frame: the centre with the axes (r, 0) and (0, r). A
// missing engine vertex is no error: the location and frame answer false and the location
// getters the origin.

#include "document/items/ktItemRow.h"

class ktCircle : public ktOnEngineObject<ktItem>
{
public:
    using ktOnEngineObject<ktItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
    int GetSecondCategory() const override { return ktItemCategory::LineOrCurve; }

    // The engine circle's vertices; null when the engine object is no circle or lacks them.
    gobject* GetCenterPoint() const;
    gobject* GetRadiusPoint() const;
    // Their positions; (0, 0) for a missing vertex.
    s_point GetCenterLocation() const;
    s_point GetRadiusPointLocation() const;
    // Whether the circle is the one about the centre a through the radius point b; an
    // argument that is no engine point never matches.
    bool IsDefinedBy(const gobject* centre, const gobject* radiusPoint) const;

    // 2c - p, the rim point opposite the radius point.
    bool GetLocation(s_point& location) const override;
    bool GetEllipseFrame(s_point& centre, s_vector& firstAxis, s_vector& secondAxis) const override;
    // The stored label position when there is one, else the location.
    bool GetLabelAnchor(s_point& anchor) const override;
};
