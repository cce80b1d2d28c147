#include "engine/solver/Construction.h"

#include "engine/core/Registration.h"
#include "engine/core/Unfinished.h"
#include "engine/solver/SymConstruction.h"

void construction::invalidate()
{
    was_solved = solved;
    solved = false;
}

void null_construction::mark_target()
{
    if (!target_)
        return;
    target_->set_dof(2);
}

void null_construction::pick_branch()
{
    if (!target_)
        return;
    target_->set_plan_flag(plan_flag::Changed, true);
    target_->set_view_flag(view_flag::Updated, true);
}

namespace {

template <class Action>
void ForEachStep(const construction_list& list, Action action)
{
    KRListIterator walk(list);
    while (void* element = walk.Next())
        if (!action(*static_cast<construction*>(element)))
            return;
}

} // namespace

construction_list::~construction_list()
{
    while (!IsEmpty())
        delete static_cast<construction*>(RemoveFirst());
}

void construction_list::prepend(construction* step)
{
    if (step)
        KRList::Prepend(step);
}

void construction_list::execute()
{
    ForEachStep(*this, [](construction& step) {
        if (step.ready() != 0)
        {
            step.compute();
            step.notify_context();
        }
        else
        {
            step.invalidate();
        }
        return true;
    });
}

bool construction_list::has_numeric_path() const
{
    bool all = true;
    ForEachStep(*this, [&](construction& step) {
        const auto* symbolic = dynamic_cast<const SymConstruction*>(&step);
        all = !symbolic || symbolic->HasNumericPath();
        return all;
    });
    return all;
}

void construction_list::execute_numeric()
{
    ForEachStep(*this, [](construction& step) {
        if (step.ready() != 0)
            step.compute_numeric();
        else
            step.invalidate();
        return true;
    });
}

void construction_list::pick_branches()
{
    ForEachStep(*this, [](construction& step) {
        step.branch_changed = false;
        step.pick_branch();
        return true;
    });
}

void construction_list::mark_targets()
{
    ForEachStep(*this, [](construction& step) {
        step.mark_target();
        return true;
    });
}

bool construction_list::any_branch_changed() const
{
    bool any = false;
    ForEachStep(*this, [&](construction& step) {
        any = step.branch_changed;
        return !any;
    });
    return any;
}

bool construction_list::any_newly_solved() const
{
    bool any = false;
    ForEachStep(*this, [&](construction& step) {
        any = step.solved && !step.was_solved;
        return !any;
    });
    return any;
}

construction_factory& the_construction_factory()
{
    construction_factory* factory = Registration<construction_factory>::Get();
    if (!factory)
        Unfinished("construction_factory: the construction steps are not registered");
    return *factory;
}

// The constructions override these as they provide the steps.
construction* construction_factory::make_translation_v(gobject*, gtranslation*)
{
    Unfinished("construction_factory::make_translation_v");
}

construction* construction_factory::make_reflection_l(gobject*, greflection*)
{
    Unfinished("construction_factory::make_reflection_l");
}

construction* construction_factory::make_reflection_p_p(gobject*, gobject*, greflection*)
{
    Unfinished("construction_factory::make_reflection_p_p");
}

construction* construction_factory::make_central_transform_p(gobject*, gcentral_transform*)
{
    Unfinished("construction_factory::make_central_transform_p");
}

construction* construction_factory::make_c_d(gobject*, edge*)
{
    Unfinished("construction_factory::make_c_d");
}

construction* construction_factory::make_c_radius(gobject*, edge*)
{
    Unfinished("construction_factory::make_c_radius");
}

construction* construction_factory::make_p_on_curve(gobject*, edge*)
{
    Unfinished("construction_factory::make_p_on_curve");
}

construction* construction_factory::make_p_animation(gobject*, edge*)
{
    Unfinished("construction_factory::make_p_animation");
}

construction* construction_factory::make_c_curve_approximation_point(gobject*, edge*)
{
    Unfinished("construction_factory::make_c_curve_approximation_point");
}

construction* construction_factory::make_c_concentric(gobject*, edge*)
{
    Unfinished("construction_factory::make_c_concentric");
}

construction* construction_factory::make_c_d_d(gobject*, edge*, edge*, edge*)
{
    Unfinished("construction_factory::make_c_d_d");
}

construction* construction_factory::make_c_d_d_free_radius(gobject*, edge*, edge*)
{
    Unfinished("construction_factory::make_c_d_d_free_radius");
}

construction* construction_factory::make_c_d_radius(gobject*, edge*, edge*)
{
    Unfinished("construction_factory::make_c_d_radius");
}

construction* construction_factory::make_c_d_d_d(gobject*, edge*, edge*, edge*)
{
    Unfinished("construction_factory::make_c_d_d_d");
}

construction* construction_factory::make_c_concentric_d(gobject*, edge*, edge*)
{
    Unfinished("construction_factory::make_c_concentric_d");
}

construction* construction_factory::make_c_concentric_radius(gobject*, edge*, edge*)
{
    Unfinished("construction_factory::make_c_concentric_radius");
}

construction* construction_factory::make_c_equation(gobject*, edge*)
{
    Unfinished("construction_factory::make_c_equation");
}

construction* construction_factory::make_c_coordinates(gobject*, edge*)
{
    Unfinished("construction_factory::make_c_coordinates");
}

construction* construction_factory::make_c_ngon_special_point(gobject*, edge*, edge*)
{
    Unfinished("construction_factory::make_c_ngon_special_point");
}

construction* construction_factory::make_p_vector_difference(gobject*, edge*)
{
    Unfinished("construction_factory::make_p_vector_difference");
}

construction* construction_factory::make_p_central_transform(gobject*, gobject*)
{
    Unfinished("construction_factory::make_p_central_transform");
}

construction* construction_factory::make_transformation_image(gobject*, gobject*, gobject*, int)
{
    Unfinished("construction_factory::make_transformation_image");
}

construction* construction_factory::make_l_d(gobject*, edge*)
{
    Unfinished("construction_factory::make_l_d");
}

construction* construction_factory::make_l_a(gobject*, edge*)
{
    Unfinished("construction_factory::make_l_a");
}

construction* construction_factory::make_l_dir(gobject*, edge*)
{
    Unfinished("construction_factory::make_l_dir");
}

construction* construction_factory::make_l_parallel_d(gobject*, edge*)
{
    Unfinished("construction_factory::make_l_parallel_d");
}

construction* construction_factory::make_l_d_d(gobject*, edge*, edge*)
{
    Unfinished("construction_factory::make_l_d_d");
}

construction* construction_factory::make_l_a_d(gobject*, edge*, edge*)
{
    Unfinished("construction_factory::make_l_a_d");
}

construction* construction_factory::make_l_dir_d(gobject*, edge*, edge*)
{
    Unfinished("construction_factory::make_l_dir_d");
}

construction* construction_factory::make_l_equation(gobject*, edge*)
{
    Unfinished("construction_factory::make_l_equation");
}

construction* construction_factory::make_congruence_endpoint(gobject*, gobject*, gobject*, edge*, gobject*)
{
    Unfinished("construction_factory::make_congruence_endpoint");
}

construction* construction_factory::make_congruence_midpoint(gobject*, gobject*, gobject*)
{
    Unfinished("construction_factory::make_congruence_midpoint");
}

construction* construction_factory::make_mid_point(gobject*, gobject*, gobject*, int)
{
    Unfinished("construction_factory::make_mid_point");
}

construction* construction_factory::make_proportional_point(gobject*, gobject*, gobject*, gobject*, int)
{
    Unfinished("construction_factory::make_proportional_point");
}

construction* construction_factory::make_perpendicular_bisector(gobject*, gobject*, gobject*)
{
    Unfinished("construction_factory::make_perpendicular_bisector");
}

construction* construction_factory::make_reflection(gobject*, gobject*, gobject*)
{
    Unfinished("construction_factory::make_reflection");
}

construction* construction_factory::make_angle_bisector_mid_line(gobject*, gobject*, int, int, gobject*)
{
    Unfinished("construction_factory::make_angle_bisector_mid_line");
}

construction* construction_factory::make_curve_tangent(gobject*, gobject*, gobject*)
{
    Unfinished("construction_factory::make_curve_tangent");
}

construction* construction_factory::make_curve_approximation(gobject*)
{
    Unfinished("construction_factory::make_curve_approximation");
}

construction* construction_factory::make_curve_approximation_p(gobject*, edge*)
{
    Unfinished("construction_factory::make_curve_approximation_p");
}

construction* construction_factory::make_curve_approximation_p_p(gobject*, edge*, edge*)
{
    Unfinished("construction_factory::make_curve_approximation_p_p");
}

construction* construction_factory::make_ngon_p(gobject*, edge*)
{
    Unfinished("construction_factory::make_ngon_p");
}

construction* construction_factory::make_ngon_p_p(gobject*, edge*, edge*)
{
    Unfinished("construction_factory::make_ngon_p_p");
}
