#include "engine/constructions/ConicCircSteps.h"

#include "engine/constructions/ConicStepSupport.h"
#include "engine/constructions/StepSupport.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/ConstraintEdges.h"

using step_support::IsNearlyZero;
using step_support::is_finite_point;
using step_support::writable;

construct_c_ellipse_special_point::construct_c_ellipse_special_point(gobject* targetObject, edge* specialEdge,
                                                                     bool atCentre)
    : special_point(atCentre ? 0 : 1), special_edge(specialEdge), target_(targetObject)
{
}

int construct_c_ellipse_special_point::ready() const
{
    return has_valid_value(conic.Get());
}

void construct_c_ellipse_special_point::invalidate()
{
    step_support::give_up(*this, target_.Get());
}

void construct_c_ellipse_special_point::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

void construct_c_ellipse_special_point::pick_branch()
{
    conic = step_support::bind_known(special_edge, target_.Get());
    s_ellipse value;
    if (special_point == 0 || !target_ || !GetConicValue(conic.Get(), value))
        return;
    const s_point c = value.point1;
    const s_vector w = target_->point() - c;
    const KRReal d1 = dot_product(w, value.point2 - c);
    const KRReal d2 = dot_product(w, value.point3() - c);
    if (!is_finite_value(d1) || !is_finite_value(d2))
        return;
    const int oldPoint = special_point;
    const int oldSide = side;
    // A tie goes to the second axis, a zero projection to the mirror image.
    if (fabs(d1) > fabs(d2))
    {
        special_point = 1;
        side = d1 > KRReal(0.0) ? 1 : -1;
    }
    else
    {
        special_point = 2;
        side = d2 > KRReal(0.0) ? 1 : -1;
    }
    branch_changed = special_point != oldPoint || side != oldSide;
}

void construct_c_ellipse_special_point::compute()
{
    gbasic_geomobj* circ = writable(target_);
    s_ellipse value;
    if (!circ || !GetConicValue(conic.Get(), value))
    {
        invalidate();
        return;
    }
    const s_point c = value.point1;
    s_point p = c;
    if (special_point != 0)
    {
        p = special_point == 1 ? value.point2 : value.point3();
        if (side == -1)
            p = KRReal(2.0) * c - p;
    }
    if (!is_finite_point(p))
    {
        invalidate();
        return;
    }
    circ->set_center(p);
}

construct_c_conic_focus::construct_c_conic_focus(gobject* targetObject, edge* focusEdge)
    : focus_edge(focusEdge), target_(targetObject)
{
    conic = KRGObject(focusEdge ? focusEdge->other_end(targetObject) : nullptr);
    if (const auto* focusConstraint = dynamic_cast<const gconic_focus*>(focusEdge))
        focus_index = focusConstraint->focus_index();
    s_ellipse value;
    if (targetObject && GetConicValue(conic.Get(), value) &&
        (value.kind == kind_ellipse || value.kind == kind_hyperbola))
        offset = targetObject->point() - value.point1;
}

int construct_c_conic_focus::ready() const
{
    return has_valid_value(conic.Get());
}

void construct_c_conic_focus::invalidate()
{
    clear_valid_value(target_.Get());
}

void construct_c_conic_focus::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

void construct_c_conic_focus::place_at(const s_point& p)
{
    gbasic_geomobj* circ = writable(target_);
    if (!circ || !is_finite_point(p))
    {
        invalidate();
        return;
    }
    circ->set_center(p);
}

void construct_c_conic_focus::compute()
{
    s_ellipse value;
    if (!GetConicValue(conic.Get(), value))
    {
        invalidate();
        return;
    }
    s_point f1, f2;
    value.get_foci(f1, f2);
    const auto atIndex = [&] {
        if (focus_index == 0)
            place_at(f1);
        else if (focus_index == 1)
            place_at(f2);
    };
    if (value.kind == kind_parabola)
    {
        atIndex();
        return;
    }
    if (value.kind != kind_ellipse && value.kind != kind_hyperbola)
        return;
    const KRReal g = dot_product(f2 - f1, offset);
    if (!is_finite_value(g))
    {
        invalidate();
        return;
    }
    if (IsNearlyZero(g))
        atIndex();
    else if (g > KRReal(0.0))
    {
        focus_index = 1;
        place_at(f2);
    }
    else
    {
        focus_index = 0;
        place_at(f1);
    }
}
