#include "engine/solver/GeomValue.h"

#include "engine/geometry/NumericTransform.h"
#include "engine/solver/GraphTolerances.h"
#include "engine/solver/GraphTypeCodes.h"

void geom_value::set_vector(const s_vector& v)
{
    code = graph_type::VectorValue;
    f1 = v.x;
    f2 = v.y;
    f3 = 0.0;
}

void geom_value::set_point(const s_point& p)
{
    code = graph_type::PointValue;
    f1 = p.x;
    f2 = p.y;
}

void geom_value::set_line(const s_line& line)
{
    code = graph_type::LineValue;
    f1 = line.normal.x;
    f2 = line.normal.y;
    f3 = line.c;
}

void geom_value::set_circle(const s_circle& circle)
{
    code = graph_type::CircleValue;
    f1 = circle.center.x;
    f2 = circle.center.y;
    f3 = circle.radius;
}

void geom_value::move_to(const s_point& p)
{
    f1 = p.x;
    f2 = p.y;
}

void geom_value::transform_by(const transform& t)
{
    switch (code)
    {
    case graph_type::CircleValue:
        move_to(t.apply_to_point(as_point()));
        f3 = f3 * t.scale_factor();
        break;
    case graph_type::PointValue:
        move_to(t.apply_to_point(as_point()));
        break;
    case graph_type::LineValue:
        set_line(t.apply_to_line(as_line()));
        break;
    case graph_type::VectorValue:
        move_to(t.apply_to_vector(as_vector()));
        break;
    default:
        break;
    }
}

namespace {

bool Near(const KRReal& a, const KRReal& b)
{
    return fabs(a - b) < KRReal(graph_tolerance::ValueEquality);
}

} // namespace

bool operator==(const geom_value& a, const geom_value& b)
{
    if (a.code != b.code)
        return false;
    switch (a.code)
    {
    case graph_type::CircleValue:
    case graph_type::LineValue:
        return Near(a.f3, b.f3) && Near(a.f1, b.f1) && Near(a.f2, b.f2);
    case graph_type::PointValue:
    case graph_type::VectorValue:
        return Near(a.f1, b.f1) && Near(a.f2, b.f2);
    default:
        return false;
    }
}
