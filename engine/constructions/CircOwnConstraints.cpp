#include "engine/constructions/CircOwnConstraints.h"

#include "engine/constructions/CircThreeDistances.h"
#include "engine/constructions/CircTwoDistances.h"
#include "engine/constructions/StepSupport.h"

using namespace step_support;

namespace {

KRReal RadiusValue(const KRGObject& radiusEdge)
{
    const auto* e = static_cast<const edge*>(radiusEdge.Get());
    return e ? e->value() : KRReal().SetKind(KRReal::Indeterminate);
}

// The radius of a circle about P for which the constraint's condition holds: v + c r from
// the known. About a known circ a circle that now encloses it (its radius above both the
// centre distance and v) keeps enclosing it, whatever the recorded side says.
KRReal ConcentricRadius(const s_point& p, const gobject& known, const KRReal& v, int c, const KRReal& current)
{
    const double coefficient = c;
    if (is_circ_kind(known))
    {
        const KRReal e = distance(p, known.point());
        if (current.value > e.value && current.value > v.value)
            return v + e;
        return KRReal(coefficient) * (e - v);
    }
    const KRReal s = fabs(signed_distance(p, known.line()));
    return KRReal(coefficient) * (s - v);
}

} // namespace

// ---------------------------------------------------------------------------------------
// construct_c_concentric

construct_c_concentric::construct_c_concentric(gobject* targetObject, edge* concentricity)
    : edge1(concentricity), target_(targetObject)
{
}

void construct_c_concentric::pick_branch()
{
    known1 = bind_known(edge1, target_.Get());
    branch_changed = false;
}

int construct_c_concentric::ready() const
{
    return has_valid_value(known1.Get());
}

void construct_c_concentric::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_c_concentric::compute()
{
    gbasic_geomobj* circ = writable(target_);
    if (!circ || !known1 || !is_circ_kind(*known1) || !is_finite_point(known1->point()))
    {
        invalidate();
        return;
    }
    record_success(*this);
    circ->set_center(known1->point());
}

void construct_c_concentric::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

construct_c_concentric_radius::construct_c_concentric_radius(gobject* targetObject, edge* concentricity,
                                                             edge* radius)
    : construct_c_concentric(targetObject, concentricity), radius_edge(radius)
{
}

int construct_c_concentric_radius::ready() const
{
    return has_valid_value(radius_edge.Get());
}

void construct_c_concentric_radius::compute()
{
    gbasic_geomobj* circ = writable(target_);
    const KRReal radius = RadiusValue(radius_edge);
    if (!circ || !is_finite_value(radius))
    {
        invalidate();
        return;
    }
    circ->set_radius(radius);
    construct_c_concentric::compute();
}

// ---------------------------------------------------------------------------------------
// construct_c_concentric_d

construct_c_concentric_d::construct_c_concentric_d(gobject* targetObject, edge* concentricity, edge* distance)
    : edge1(concentricity), edge2(distance), target_(targetObject)
{
}

void construct_c_concentric_d::pick_branch()
{
    known1 = bind_known(edge1, target_.Get());
    known2 = bind_known(edge2, target_.Get());
    const auto* e = static_cast<const edge*>(edge2.Get());
    side1 = e ? edge_side(*e) : -1;
    branch_changed = false;
}

int construct_c_concentric_d::ready() const
{
    return has_valid_value(known1.Get()) && has_valid_value(known2.Get()) && has_valid_value(edge2.Get());
}

void construct_c_concentric_d::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_c_concentric_d::compute()
{
    gbasic_geomobj* circ = writable(target_);
    const auto* e = static_cast<const edge*>(edge2.Get());
    if (!circ || !e || !known1 || !known2 || !is_circ_kind(*known1))
    {
        invalidate();
        return;
    }
    const KRReal current = circ_radius(*circ);
    const KRReal v = edge_value_for_known(*e, *circ, *known2, side1);
    bool targetAtLeastOther = false;
    const int c = edge_radius_coefficient(*e, *circ, side1, current, targetAtLeastOther);
    const s_point p = known1->point();
    if (!is_finite_value(v) || !is_finite_point(p) || !(is_circ_kind(*known2) || is_line_kind(*known2)))
    {
        invalidate();
        return;
    }
    const KRReal radius = ConcentricRadius(p, *known2, v, c, current);
    if (!is_finite_value(radius))
    {
        invalidate();
        return;
    }
    record_success(*this);
    circ->set_circle(s_circle(p, radius));
}

void construct_c_concentric_d::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

// ---------------------------------------------------------------------------------------
// construct_c_radius

construct_c_radius::construct_c_radius(gobject* targetObject, edge* radius)
    : radius_edge(radius), target_(targetObject)
{
}

int construct_c_radius::ready() const
{
    return has_valid_value(radius_edge.Get());
}

void construct_c_radius::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_c_radius::compute()
{
    gbasic_geomobj* circ = writable(target_);
    const KRReal radius = RadiusValue(radius_edge);
    if (!circ || !is_finite_value(radius))
    {
        invalidate();
        return;
    }
    // The setter marks the target valid again and the step solved, so that a pass after a
    // failed one brings the circle and every step reading it back.
    record_success(*this);
    circ->set_radius(radius);
}

void construct_c_radius::mark_target()
{
    if (target_)
        target_->set_dof(2);
}

// ---------------------------------------------------------------------------------------
// construct_c_coordinates and construct_c_equation

construct_c_coordinates::construct_c_coordinates(gobject* targetObject, edge* coordinates)
    : edge1(coordinates), target_(targetObject)
{
}

void construct_c_coordinates::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_c_coordinates::compute()
{
    gbasic_geomobj* circ = writable(target_);
    const auto* e = static_cast<const edge*>(edge1.Get());
    if (!circ || !e)
    {
        invalidate();
        return;
    }
    const s_vector v = e->direction();
    const s_point p(v.x, v.y);
    if (!is_finite_point(p))
    {
        invalidate();
        return;
    }
    record_success(*this);
    circ->set_point(p);
}

void construct_c_coordinates::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

construct_c_equation::construct_c_equation(gobject* targetObject, edge* equation)
    : edge1(equation), target_(targetObject)
{
}

void construct_c_equation::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_c_equation::compute()
{
    gbasic_geomobj* circ = writable(target_);
    const auto* e = static_cast<const edge*>(edge1.Get());
    if (circ && e)
        circ->set_circle(e->circle());
    record_success(*this);
}

void construct_c_equation::mark_target()
{
    if (target_)
        target_->set_dof(0);
}
