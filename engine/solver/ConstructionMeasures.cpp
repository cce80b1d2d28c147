// The measures of constraints in the current figure that the distance-like plan steps share.

#include "engine/solver/Construction.h"

#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/GraphTypeSets.h"

#include <cmath>

namespace {

// The radius of an end, or the stand-in radius when the end is the target being tried.
struct RadiusReading
{
    const gobject* target = nullptr;
    KRReal radius;

    KRReal of(const gobject& object) const
    {
        return &object == target ? radius : circ_radius(object);
    }
};

KRReal CircCircDistance(const edge& e, const gobject& p, const gobject& q, int side, const RadiusReading& radii)
{
    const KRReal r1 = radii.of(p);
    const KRReal r2 = radii.of(q);
    const KRReal d = e.value();
    switch (e.type_code())
    {
    case graph_type::gincidence:
        return p.current_type() == graph_type::CircleValue ? r1 : r2;
    case graph_type::gtangency:
        return side > 0 ? fabs(r1 - r2) : fabs(r1 + r2);
    case graph_type::gdistance:
        return side > 0 ? fabs(r1 - r2) - d : fabs(r1 + r2) + d;
    default:
        return KRReal(0.0);
    }
}

KRReal CircLineDistance(const edge& e, const gobject& p, int side, const RadiusReading& radii)
{
    const KRReal r = radii.of(p);
    KRReal distance;
    switch (e.type_code())
    {
    case graph_type::gtangency:
        distance = r;
        break;
    case graph_type::gdistance:
        distance = e.value() + r;
        break;
    default:
        return e.value();
    }
    return side > 0 ? -distance : distance;
}

KRReal CenterDistance(const edge& e, int side, const RadiusReading& radii)
{
    const gobject* a = e.first_end;
    const gobject* b = e.second_end;
    if (!a || !b)
        return KRReal(0.0);
    if (is_circ_kind(*a) && is_circ_kind(*b))
        return CircCircDistance(e, *a, *b, side, radii);
    if (is_circ_kind(*a) && is_line_kind(*b))
        return CircLineDistance(e, *a, side, radii);
    if (is_line_kind(*a) && is_circ_kind(*b))
        return CircLineDistance(e, *b, side, radii);
    if (is_line_kind(*a) && is_line_kind(*b))
        return side != 0 ? -e.value() : e.value();
    return KRReal(0.0);
}

} // namespace

bool has_valid_value(const gobject* object)
{
    return object && (object->plan_flags & plan_flag::Changed) != 0;
}

void clear_valid_value(gobject* object)
{
    if (!object)
        return;
    object->set_plan_flag(plan_flag::Changed, false);
    object->set_view_flag(view_flag::Updated, false);
}

bool is_finite_value(const KRReal& x)
{
    return x.IsFinite();
}

bool is_circ_kind(const gobject& object)
{
    const int kind = object.current_type();
    return kind == graph_type::CircleValue || kind == graph_type::PointValue;
}

bool is_line_kind(const gobject& object)
{
    const int kind = object.current_type();
    return kind == graph_type::gline || kind == graph_type::gsegment;
}

KRReal circ_radius(const gobject& object)
{
    return object.current_type() == graph_type::PointValue ? KRReal(0.0) : object.radius();
}

bool is_incidence(const edge& e)
{
    return e.type_code() == graph_type::gincidence;
}

bool edge_from_circumference(const edge& e, const gobject& vertex)
{
    if (!graph_type::IsAnyCircleCode(vertex.type_code()))
        return false;
    if (!is_incidence(e))
        return true;
    const gobject* other = e.other_end(&vertex);
    if (!other)
        return true;
    const int code = other->type_code();
    return !(graph_type::IsAnyCircleCode(code) || code == graph_type::gline || code == graph_type::gsegment ||
             code == graph_type::gvector);
}

KRReal line_edge_value(const edge& e)
{
    return e.value();
}

bool centres_outside_each_other(const s_circle& p, const s_circle& q)
{
    const KRReal d = distance(p.center, q.center);
    return !(d < p.radius || d < q.radius);
}

int edge_side(const edge& e)
{
    const gobject* a = e.first_end;
    const gobject* b = e.second_end;
    if (!a || !b)
        return -1;
    if (is_circ_kind(*a) && is_line_kind(*b))
        return signed_distance(a->point(), b->line()) < KRReal(0.0) ? 1 : -1;
    if (is_line_kind(*a) && is_circ_kind(*b))
        return signed_distance(b->point(), a->line()) < KRReal(0.0) ? 1 : -1;
    if (is_circ_kind(*a) && is_circ_kind(*b))
    {
        const s_circle p(a->point(), circ_radius(*a));
        const s_circle q(b->point(), circ_radius(*b));
        return centres_outside_each_other(p, q) ? -1 : 1;
    }
    if (is_line_kind(*a) && is_line_kind(*b))
        return line_distance(a->line(), b->line()) < KRReal(0.0) ? 1 : -1;
    return -1;
}

KRReal edge_center_distance(const edge& e, int side)
{
    return CenterDistance(e, side, RadiusReading{});
}

KRReal edge_center_distance(const edge& e, int side, const gobject* target, const KRReal& radius)
{
    return CenterDistance(e, side, RadiusReading{target, radius});
}

KRReal circ_circ_center_distance(const edge& e, const gobject& p, const gobject& q, int side)
{
    return CircCircDistance(e, p, q, side, RadiusReading{});
}

KRReal circ_line_center_distance(const edge& e, const gobject& p, const gobject& line, int side)
{
    (void)line;
    return CircLineDistance(e, p, side, RadiusReading{});
}
