#include "engine/solver/BasicGeomObject.h"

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
