#include "engine/solver/BasicGeomObject.h"

#include "engine/core/CachedCast.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/CongruenceVertices.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTolerances.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/Transformations.h"

#include <utility>

void gbasic_geomobj::mark_value_changed()
{
    set_view_flag(view_flag::Updated, true);
    set_plan_flag(plan_flag::Changed, true);
}

void gbasic_geomobj::set_point(const s_point& p)
{
    previous_ = current_;
    current_.set_point(p);
    mark_value_changed();
}

void gbasic_geomobj::set_circle(const s_circle& c)
{
    previous_ = current_;
    current_.set_circle(c);
    mark_value_changed();
}

void gbasic_geomobj::set_center(const s_point& p)
{
    previous_ = current_;
    current_.move_to(p);
    mark_value_changed();
}

void gbasic_geomobj::set_radius(const KRReal& r)
{
    previous_ = current_;
    current_.f3 = r;
    mark_value_changed();
}

void gbasic_geomobj::SetLine(const s_line& l)
{
    previous_ = current_;
    current_.set_line(l);
    mark_value_changed();
}

void gbasic_geomobj::set_point_if_moved(const s_point& p)
{
    const s_point now = current_.as_point();
    if (fabs(p.x - now.x) < KRReal(graph_tolerance::Moved) && fabs(p.y - now.y) < KRReal(graph_tolerance::Moved))
        return;
    set_point(p);
}

void gbasic_geomobj::set_third_value(const KRReal& v)
{
    previous_ = current_;
    current_.f3 = v;
}

void gbasic_geomobj::set_aux_value(const KRReal& t)
{
    previous_ = current_;
    current_.f4 = t;
}

void gbasic_geomobj::set_aux_value_if_changed(const KRReal& t)
{
    if (fabs(t - current_.f4) < KRReal(graph_tolerance::Moved))
        return;
    set_aux_value(t);
}

void gbasic_geomobj::replace_value(const geom_value& value)
{
    saved_ = current_;
    current_ = value;
}

void gbasic_geomobj::save_state()
{
    saved_ = current_;
    save_flags();
}

int gbasic_geomobj::restore_state()
{
    std::swap(current_, saved_);
    swap_saved_flags();
    return 0;
}

void gbasic_geomobj::transform_value(const transform& t)
{
    previous_ = current_;
    current_.transform_by(t);
    transformed();
}

bool gbasic_geomobj::same_value(const gobject& other) const
{
    const auto* basic = dynamic_cast<const gbasic_geomobj*>(&other);
    return basic && current_ == basic->current_;
}

void gbasic_geomobj::take_value(const gobject& other)
{
    const auto* basic = dynamic_cast<const gbasic_geomobj*>(&other);
    if (!basic)
        return;
    previous_ = current_;
    current_ = basic->current_;
}

void gbasic_geomobj::update_image(gobject* image, gtransform* transformation, bool inverse, int lineSelector)
{
    auto* target = CachedCast<gbasic_geomobj>(image);
    if (!target || !transformation)
        return;
    const transform& t = transformation->get_transform();
    geom_value result = current_;
    result.transform_by(inverse ? t.inverse() : t);
    if (lineSelector == -1)
    {
        if (auto* line = CachedCast<gline>(image))
            line->SetLine(result.as_line().opposite());
        return;
    }
    target->previous_ = target->current_;
    target->current_ = result;
}

namespace {

// A congruence that relays nothing to this object: a gcongruence3 whose common point it is.
const gcongruence* RelayFor(const gobject* object, const gobject* self)
{
    if (!object || object->ce_type() != engine_category::Congruence)
        return nullptr;
    const auto* k = dynamic_cast<const gcongruence*>(object);
    if (!k)
        return nullptr;
    const auto* k3 = dynamic_cast<const gcongruence3*>(k);
    if (k3 && k3->common_point == self)
        return nullptr;
    return k;
}

} // namespace

bool gbasic_geomobj::linked_through_congruence(const gobject* q, const gobject* r) const
{
    const gcongruence* k = RelayFor(q, this);
    if (!k)
        return false;
    gobject* corresponding = k->corresponding_object(this);
    const auto* qVertex = static_cast<const vertex*>(q);
    if (qVertex->is_linked_to(r) && corresponding == r)
        return true;
    const auto* circle = dynamic_cast<const gcircle*>(r);
    if (circle && corresponding && corresponding == circle->centre())
        return true;
    const gcongruence* other = RelayFor(r, this);
    return other && corresponding == other->corresponding_object(this);
}

bool gbasic_geomobj::distance_pair_degenerate(const edge* first, const edge* second) const
{
    if (!first || !second)
        return true;
    const gobject* q = first->other_end(this);
    const gobject* r = second->other_end(this);
    if (!q || !r)
        return true;
    if (linked_through_congruence(q, r) || linked_through_congruence(r, q))
        return true;
    if (q->edge_of_type_to(r, graph_type::gconcentric) || r->edge_of_type_to(q, graph_type::gconcentric))
        return true;
    return q->lines_bound_together(r);
}

bool gbasic_geomobj::mark_from_parts(gobject* a, gobject* b)
{
    if (is_marked())
        return false;
    if (!((a && a->is_marked()) || (b && b->is_marked())))
        return false;
    set_plan_flag(plan_flag::Marked, true);
    return true;
}

bool gbasic_geomobj::mark_parts_pending_of(gobject* a, gobject* b)
{
    if (!is_marked())
        return false;
    bool changed = false;
    for (gobject* part : {a, b})
    {
        if (part && (part->plan_flags & plan_flag::Pending) == 0)
        {
            part->set_plan_flag(plan_flag::Pending, true);
            changed = true;
        }
    }
    return changed;
}

void gbasic_geomobj::settle_parts(gobject* a, gobject* b)
{
    if (is_marked())
        return;
    for (gobject* part : {a, b})
        if (part)
            part->set_plan_flag(plan_flag::Pending, false);
}

void gbasic_geomobj::clear_pending(gobject* a, gobject* b)
{
    for (gobject* e : {a, b})
        if (e)
            e->set_plan_flag(plan_flag::Pending, false);
}
