#pragma once

// The conic item: an ellipse, hyperbola or parabola of the engine, held by its engine conic
// (a gcentral_conic). Its type is read from the engine conic's numeric value, so the item
// shows each kind with its own default style; position, frame and label anchor answer in the
// same three-value frame as the circle item. The engine conic also keeps the point vertices
// it was built from: for an ellipse or hyperbola the two foci and a point on the curve, for a
// parabola its vertex and its focus.
//
// An engine object that is missing or no conic is no error: the type is 5 (not determined),
// the positional queries answer false and write nothing, the vertices are null.

#include "document/items/ktItemRow.h"
#include "engine/geometry/NumericRegion.h"

#include <cstdint>

class gcentral_conic;

namespace ktConicType
{
enum : std::int32_t { Ellipse = 0, Hyperbola = 1, Parabola = 2, LinePair = 3, Unclassified = 4, Undetermined = 5 };
}

class ktConic : public ktOnEngineObject<ktItem>
{
public:
    using ktOnEngineObject<ktItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
    int GetSecondCategory() const override { return ktItemCategory::LineOrCurve; }

    // From a copy of the engine conic's value.
    std::int32_t GetConicType() const;
    // From the kind the engine conic stores, without copying its value (the writer's).
    std::int32_t GetStoredConicType() const;
    // The first defining point (a central conic's centre, a parabola's vertex); the origin
    // without an engine conic.
    s_point GetCenterLocation() const;
    gobject* GetFirstVertex() const;
    gobject* GetSecondVertex() const;
    gobject* GetThirdVertex() const;
    // (0, 0) for a missing vertex.
    s_point GetFirstVertexLocation() const;
    s_point GetThirdVertexLocation() const;
    // An ellipse or hyperbola with the foci a and b, in that order, through the point c.
    bool IsDefinedBy(const gobject* a, const gobject* b, const gobject* c) const;
    // A parabola with the focus a and the vertex b.
    bool IsParabolaDefinedBy(const gobject* a, const gobject* b) const;

    // The centre; a parabola's midpoint of vertex and focus is written but answers false.
    bool GetLocation(s_point& location) const override;
    bool GetEllipseFrame(s_point& centre, s_vector& firstAxis, s_vector& secondAxis) const override;
    // The stored label position when there is one; else the point opposite the third
    // defining point (central conics) or the first defining point.
    bool GetLabelAnchor(s_point& anchor) const override;

private:
    // The engine conic; null when the object is missing or of another class.
    gcentral_conic* EngineConic() const;
    // 27, 29 and 28 for conic types 0, 1 and 2; a line's kind for any other.
    ktDisplayKind ConicDisplayKind() const;
};

// The bounds the view fits around an ellipse item: the axis-parallel box of the ellipse's
// bounding rectangle, which for a slanted ellipse is a little larger than the tight bounds.
// An unset region for any other item or type.
s_region GetConicExtent(const ktConic& conic);
