#include "engine/constructions/CircOneDistance.h"

#include "engine/constructions/StepSupport.h"
#include "engine/geometry/CircleIntersections.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/GraphTypeCodes.h"

using namespace step_support;

namespace {

// Where the target's centre goes beside a known line at signed distance d: first carried
// along by the line's turn since its previous value, when that turn is noticeable, then
// dropped onto the parallel at d. A line without a previous line value has not turned.
s_point BesideLine(const gobject& known, const s_point& current, const KRReal& d)
{
    s_line now = known.line();
    now.normalize();
    s_point t = current;
    const auto* basic = dynamic_cast<const gbasic_geomobj*>(&known);
    if (basic && basic->previous_value().code == graph_type::LineValue)
    {
        s_line before = basic->previous_value().as_line();
        before.normalize();
        const KRReal turn = KRReal(1.0) - fabs(dot_product(now.normal, before.normal));
        if (turn > KRReal(step_tolerance::LineTurn))
            t = line_to_line_transform(before, now).apply_to_point(t);
    }
    return foot_on_offset_line(now, d, t);
}

} // namespace

construct_c_d::construct_c_d(gobject* targetObject, edge* given) : edge1(given), target_(targetObject)
{
    bind();
}

void construct_c_d::bind()
{
    known1 = bind_known(edge1, target_.Get());
    const auto* e = static_cast<const edge*>(edge1.Get());
    side1 = e ? edge_side(*e) : -1;
}

void construct_c_d::pick_branch()
{
    const int oldSide = side1;
    bind();
    const auto* e = static_cast<const edge*>(edge1.Get());
    branch_changed = e && !is_incidence(*e) && side1 != oldSide;
}

int construct_c_d::ready() const
{
    return has_valid_value(known1.Get()) && has_valid_value(edge1.Get());
}

void construct_c_d::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_c_d::compute()
{
    gbasic_geomobj* circ = writable(target_);
    const auto* e = static_cast<const edge*>(edge1.Get());
    if (!circ || !e || !known1)
    {
        invalidate();
        return;
    }
    const KRReal d = edge_center_distance(*e, side1);
    if (!is_finite_value(d))
    {
        invalidate();
        return;
    }
    const s_point current = circ->point();
    s_point centre;
    if (is_circ_kind(*known1))
        centre = point_at_distance(known1->point(), d, current);
    else if (is_line_kind(*known1))
        centre = BesideLine(*known1, current, d);
    else
        centre = s_point(KRReal().SetKind(KRReal::Indeterminate), KRReal());
    if (!is_finite_point(centre))
    {
        invalidate();
        return;
    }
    record_success(*this);
    circ->set_center(centre);
}

void construct_c_d::mark_target()
{
    if (target_)
        target_->set_dof(1);
}

construct_c_d_radius::construct_c_d_radius(gobject* targetObject, edge* given, edge* radius)
    : construct_c_d(targetObject, given), radius_edge(radius)
{
}

int construct_c_d_radius::ready() const
{
    // A valid radius alone would let the step build on a given that failed.
    return has_valid_value(radius_edge.Get()) && construct_c_d::ready();
}

void construct_c_d_radius::compute()
{
    gbasic_geomobj* circ = writable(target_);
    const auto* e = static_cast<const edge*>(radius_edge.Get());
    const KRReal radius = e ? e->value() : KRReal().SetKind(KRReal::Indeterminate);
    if (!circ || !is_finite_value(radius))
    {
        invalidate();
        return;
    }
    circ->set_radius(radius);
    construct_c_d::compute();
}
