#include "document/items/ktCircle.h"

#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphTypeCodes.h"

namespace
{
const gobject* AsPoint(const gobject* object)
{
    return object && object->type_code() == graph_type::gpoint ? object : nullptr;
}

s_point PositionOf(const gobject* vertex)
{
    return vertex ? vertex->point() : s_point(0.0, 0.0);
}
} // namespace

gobject* ktCircle::GetCenterPoint() const
{
    const gobject* object = engineObject.Get();
    if (!object || object->type_code() != graph_type::gcircle)
        return nullptr;
    const auto* circle = dynamic_cast<const gcircle*>(object);
    return circle ? circle->centre() : nullptr;
}

gobject* ktCircle::GetRadiusPoint() const
{
    const gobject* object = engineObject.Get();
    if (!object || object->type_code() != graph_type::gcircle)
        return nullptr;
    const auto* circle = dynamic_cast<const gcircle*>(object);
    return circle ? circle->through_point() : nullptr;
}

s_point ktCircle::GetCenterLocation() const
{
    return PositionOf(GetCenterPoint());
}

s_point ktCircle::GetRadiusPointLocation() const
{
    return PositionOf(GetRadiusPoint());
}

bool ktCircle::IsDefinedBy(const gobject* centre, const gobject* radiusPoint) const
{
    const gobject* c = GetCenterPoint();
    const gobject* p = GetRadiusPoint();
    return c && p && c == AsPoint(centre) && p == AsPoint(radiusPoint);
}

bool ktCircle::GetLocation(s_point& location) const
{
    const gobject* c = GetCenterPoint();
    const gobject* p = GetRadiusPoint();
    if (!c || !p)
        return false;
    const s_point centre = c->point();
    location = (centre - p->point()) + centre;
    return true;
}

bool ktCircle::GetEllipseFrame(s_point& centre, s_vector& firstAxis, s_vector& secondAxis) const
{
    const gobject* c = GetCenterPoint();
    const gobject* p = GetRadiusPoint();
    if (!c || !p)
        return false;
    centre = c->point();
    const KRReal r = (p->point() - centre).length();
    firstAxis = s_vector(r, KRReal(0.0));
    secondAxis = s_vector(KRReal(0.0), r);
    return true;
}

bool ktCircle::GetLabelAnchor(s_point& anchor) const
{
    if (hasStoredPosition)
    {
        anchor = storedPosition;
        return true;
    }
    return GetLocation(anchor);
}
