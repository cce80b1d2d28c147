#include "engine/solver/BasicGeomObject.h"

#include "engine/core/Unfinished.h"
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
    auto* target = dynamic_cast<gbasic_geomobj*>(image);
    if (!target || !transformation)
        return;
    const transform& t = transformation->current_transform();
    geom_value result = current_;
    result.transform_by(inverse ? t.inverse() : t);
    if (lineSelector == -1)
        Unfinished("gbasic_geomobj::update_image: the line setter");
    target->previous_ = target->current_;
    target->current_ = result;
}

bool gbasic_geomobj::distance_pair_degenerate(const edge* first, const edge* second) const
{
    if (!first || !second)
        return true;
    const gobject* q = first->other_end(this);
    const gobject* r = second->other_end(this);
    if (!q || !r)
        return true;
    if (q->edge_of_type_to(r, graph_type::gconcentric) || r->edge_of_type_to(q, graph_type::gconcentric))
        return true;
    return q->lines_bound_together(r);
}
