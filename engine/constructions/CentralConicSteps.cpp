#include "engine/constructions/CentralConicSteps.h"

#include "engine/constructions/ConicStepSupport.h"
#include "engine/constructions/StepSupport.h"
#include "engine/geometry/NumericConicConstructions.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"

#include <initializer_list>

using step_support::IsNearlyZero;

namespace {

// The other end of the edge, bound without telling it: these steps record no branch.
KRGObject other_end_of(const KRGObject& givenEdge, const KRGObject& target)
{
    const auto* e = static_cast<const edge*>(givenEdge.Get());
    return KRGObject(e ? e->other_end(target.Get()) : nullptr);
}

s_point positionInCentralConicSteps(const KRGObject& known)
{
    return known->point();
}

// The focus index the constraint carries; -1 for an edge that is not a focus constraint.
int focus_index_of(const KRGObject& focusEdge)
{
    const auto* focusConstraint = dynamic_cast<const gconic_focus*>(focusEdge.Get());
    return focusConstraint ? focusConstraint->focus_index() : -1;
}

bool is_known_kind(int kind)
{
    return kind == kind_ellipse || kind == kind_hyperbola || kind == kind_parabola;
}

bool all_valid(std::initializer_list<const KRGObject*> objects)
{
    for (const KRGObject* object : objects)
        if (!has_valid_value(object->Get()))
            return false;
    return true;
}

} // namespace

conic_value_step::conic_value_step(gobject* targetObject) : target_(targetObject)
{
    branch_changed = false;
    was_solved = true;
    solved = true;
}

void conic_value_step::invalidate()
{
    clear_valid_value(target_.Get());
}

void conic_value_step::compute()
{
    store_value();
}

bool conic_value_step::store_value()
{
    auto* conic = dynamic_cast<gellipse*>(target_.Get());
    s_ellipse value;
    if (!conic || compute_value(value) != 0 || !is_finite_conic(value))
    {
        invalidate();
        return false;
    }
    conic->set_conic(value);
    return true;
}

bool conic_value_step::solvable()
{
    s_ellipse value;
    return dynamic_cast<gellipse*>(target_.Get()) && compute_value(value) == 0 && is_finite_conic(value);
}

void conic_value_step::mark_target()
{
    if (target_)
        target_->set_dof(marked_freedom());
}

s_ellipse conic_value_step::old_conic() const
{
    s_ellipse old;
    GetConicValue(target_.Get(), old);
    return old;
}

// One point on the curve.

construct_central_conic_oncurve::construct_central_conic_oncurve(gobject* targetObject, edge* curveEdge,
                                                                 int conicKind)
    : conic_value_step(targetObject), curve_edge(curveEdge), conic_kind(conicKind)
{
}

int construct_central_conic_oncurve::ready() const
{
    return all_valid({&point, &curve_edge});
}

void construct_central_conic_oncurve::pick_branch()
{
    point = other_end_of(curve_edge, target_);
}

int construct_central_conic_oncurve::compute_value(s_ellipse& out)
{
    const s_ellipse old = old_conic();
    const s_point p = positionInCentralConicSteps(point);
    if (old.kind == kind_ellipse || old.kind == kind_hyperbola)
    {
        s_point f1, f2;
        old.get_foci(f1, f2);
        out = conic_from_foci_and_point(f1, f2, p, conic_kind);
    }
    else if (old.kind == kind_parabola)
    {
        // Focus and axis stay; the focal length is the one that puts P on the curve: with u
        // pointing from the focus towards the vertex, the directrix lies 2f beyond the focus
        // along u, so |P - F| = 2f - (P - F).u.
        const s_point focus = old.point2;
        const s_vector u = (old.point1 - focus).normalized();
        const s_vector w = p - focus;
        const KRReal f = KRReal(0.5) * (w.length() + dot_product(w, u));
        if (!is_finite_value(f) || IsNearlyZero(f))
            return 1;
        out = make_s_ellipse(focus, focus + u * f);
    }
    return 0;
}

// Two to five points on the curve.

construct_central_conic_oncurve2::construct_central_conic_oncurve2(gobject* targetObject, edge* curveEdge1,
                                                                   edge* curveEdge2)
    : conic_value_step(targetObject), curve_edge1(curveEdge1), curve_edge2(curveEdge2)
{
}

int construct_central_conic_oncurve2::ready() const
{
    return all_valid({&point1, &point2});
}

void construct_central_conic_oncurve2::pick_branch()
{
    point1 = other_end_of(curve_edge1, target_);
    point2 = other_end_of(curve_edge2, target_);
}

int construct_central_conic_oncurve2::compute_value(s_ellipse& out)
{
    const s_ellipse old = old_conic();
    out = central_conic_through_two_points(old.point1, positionInCentralConicSteps(point1), positionInCentralConicSteps(point2), old);
    return 0;
}

construct_central_conic_oncurve3::construct_central_conic_oncurve3(gobject* targetObject, edge* curveEdge1,
                                                                   edge* curveEdge2, edge* curveEdge3)
    : conic_value_step(targetObject), curve_edge1(curveEdge1), curve_edge2(curveEdge2), curve_edge3(curveEdge3)
{
}

int construct_central_conic_oncurve3::ready() const
{
    return all_valid({&point1, &point2, &point3});
}

void construct_central_conic_oncurve3::pick_branch()
{
    point1 = other_end_of(curve_edge1, target_);
    point2 = other_end_of(curve_edge2, target_);
    point3 = other_end_of(curve_edge3, target_);
}

int construct_central_conic_oncurve3::compute_value(s_ellipse& out)
{
    const s_ellipse old = old_conic();
    out = central_conic_through_three_points(old.point1, positionInCentralConicSteps(point1), positionInCentralConicSteps(point2), positionInCentralConicSteps(point3), old);
    return 0;
}

construct_central_conic_oncurve4::construct_central_conic_oncurve4(gobject* targetObject, edge* curveEdge1,
                                                                   edge* curveEdge2, edge* curveEdge3,
                                                                   edge* curveEdge4)
    : conic_value_step(targetObject), curve_edge1(curveEdge1), curve_edge2(curveEdge2), curve_edge3(curveEdge3),
      curve_edge4(curveEdge4)
{
}

int construct_central_conic_oncurve4::ready() const
{
    return all_valid({&point1, &point2, &point3, &point4});
}

void construct_central_conic_oncurve4::pick_branch()
{
    point1 = other_end_of(curve_edge1, target_);
    point2 = other_end_of(curve_edge2, target_);
    point3 = other_end_of(curve_edge3, target_);
    point4 = other_end_of(curve_edge4, target_);
}

int construct_central_conic_oncurve4::compute_value(s_ellipse& out)
{
    quadratic_form nearest;
    old_conic().get_quadratic_form(nearest);
    out = conic_through_four_points_nearest(positionInCentralConicSteps(point1), positionInCentralConicSteps(point2), positionInCentralConicSteps(point3), positionInCentralConicSteps(point4),
                                            nearest);
    return 0;
}

construct_central_conic_oncurve5::construct_central_conic_oncurve5(gobject* targetObject, edge* curveEdge1,
                                                                   edge* curveEdge2, edge* curveEdge3,
                                                                   edge* curveEdge4, edge* curveEdge5)
    : conic_value_step(targetObject), curve_edge1(curveEdge1), curve_edge2(curveEdge2), curve_edge3(curveEdge3),
      curve_edge4(curveEdge4), curve_edge5(curveEdge5)
{
}

int construct_central_conic_oncurve5::ready() const
{
    return all_valid({&point1, &point2, &point3, &point4, &point5});
}

void construct_central_conic_oncurve5::pick_branch()
{
    point1 = other_end_of(curve_edge1, target_);
    point2 = other_end_of(curve_edge2, target_);
    point3 = other_end_of(curve_edge3, target_);
    point4 = other_end_of(curve_edge4, target_);
    point5 = other_end_of(curve_edge5, target_);
}

int construct_central_conic_oncurve5::compute_value(s_ellipse& out)
{
    out = conic_through_five_points(positionInCentralConicSteps(point1), positionInCentralConicSteps(point2), positionInCentralConicSteps(point3), positionInCentralConicSteps(point4),
                                    positionInCentralConicSteps(point5));
    return 0;
}

// Foci.

construct_central_conic_focus::construct_central_conic_focus(gobject* targetObject, edge* focusEdge, int conicKind)
    : conic_value_step(targetObject), focus_edge(focusEdge), conic_kind(conicKind)
{
}

int construct_central_conic_focus::ready() const
{
    return all_valid({&focus});
}

void construct_central_conic_focus::pick_branch()
{
    focus = other_end_of(focus_edge, target_);
}

int construct_central_conic_focus::compute_value(s_ellipse& out)
{
    const s_ellipse old = old_conic();
    const s_point f = positionInCentralConicSteps(focus);
    if (old.kind == kind_parabola)
    {
        // An index from a document that names neither point leaves the conic as it is.
        switch (focus_index_of(focus_edge))
        {
        case 0:
            out = make_s_ellipse(old.point2, f);
            return 0;
        case 1:
            out = make_s_ellipse(f, old.point1);
            return 0;
        default:
            return 1;
        }
    }
    if (old.kind == kind_ellipse || old.kind == kind_hyperbola)
    {
        // The moved focus is the old one nearer to it; the other stays, and so does the
        // semi-axis the foci leave open.
        s_point f1, f2;
        old.get_foci(f1, f2);
        const s_point kept = distance(f, f1) > distance(f, f2) ? f1 : f2;
        out = conic_from_foci_and_semi_axis(f, kept, focal_size(old), conic_kind);
    }
    return 0;
}

construct_central_conic_focus_focus::construct_central_conic_focus_focus(gobject* targetObject, edge* focusEdge1,
                                                                         edge* focusEdge2, int conicKind)
    : conic_value_step(targetObject), focus_edge1(focusEdge1), focus_edge2(focusEdge2), conic_kind(conicKind)
{
}

int construct_central_conic_focus_focus::ready() const
{
    return all_valid({&focus1, &focus2});
}

void construct_central_conic_focus_focus::pick_branch()
{
    focus1 = other_end_of(focus_edge1, target_);
    focus2 = other_end_of(focus_edge2, target_);
}

int construct_central_conic_focus_focus::compute_value(s_ellipse& out)
{
    const s_ellipse old = old_conic();
    const KRReal size = focal_size(old);
    const s_point a = positionInCentralConicSteps(focus1);
    const s_point b = positionInCentralConicSteps(focus2);
    const int index = focus_index_of(focus_edge1);
    if (old.kind == kind_ellipse || old.kind == kind_hyperbola)
        out = index == 0 ? conic_from_foci_and_semi_axis(a, b, size, conic_kind)
                         : conic_from_foci_and_semi_axis(b, a, size, conic_kind);
    else if (old.kind == kind_parabola)
        out = index == 1 ? make_s_ellipse(a, b) : make_s_ellipse(b, a);
    return 0;
}

// A point on the curve and foci.

construct_central_conic_oncurve_focus::construct_central_conic_oncurve_focus(gobject* targetObject, edge* curveEdge,
                                                                             edge* focusEdge, int conicKind)
    : conic_value_step(targetObject), curve_edge(curveEdge), focus_edge(focusEdge), conic_kind(conicKind)
{
}

int construct_central_conic_oncurve_focus::ready() const
{
    return all_valid({&point, &focus});
}

void construct_central_conic_oncurve_focus::pick_branch()
{
    point = other_end_of(curve_edge, target_);
    focus = other_end_of(focus_edge, target_);
}

int construct_central_conic_oncurve_focus::compute_value(s_ellipse& out)
{
    const s_ellipse old = old_conic();
    if (!is_known_kind(old.kind))
        return 0;
    const s_point p = positionInCentralConicSteps(point);
    const s_point f = positionInCentralConicSteps(focus);
    const int index = focus_index_of(focus_edge);
    if (old.kind != kind_parabola)
    {
        s_point f1, f2;
        old.get_foci(f1, f2);
        out = index == 1 ? conic_from_foci_and_point(f1, f, p, conic_kind)
                         : conic_from_foci_and_point(f, f2, p, conic_kind);
        return 0;
    }
    if (index == 0)
    {
        // F is the vertex and the axis keeps pointing at the old focus; in the axis frame P
        // lies at height a and offset c, and a = c^2 / (4 f) gives the focal length.
        const s_vector u = (old.point2 - f).normalized();
        const s_vector w = p - f;
        const KRReal a = dot_product(w, u);
        const KRReal c = cross_product(w, u);
        if (IsNearlyZero(c))
            return 1;
        const KRReal t = a * (c * c).Reciprocal();
        if (IsNearlyZero(t))
            return 1;
        const KRReal focal = (KRReal(4.0) * t).Reciprocal();
        out = make_s_ellipse(f + u * focal, f);
        return 0;
    }
    if (index == 1)
    {
        // F is the focus; u points from it towards the old vertex.
        const s_vector u = (old.point1 - f).normalized();
        const s_vector w = p - f;
        const KRReal d = distance(p, f);
        const KRReal c = cross_product(w, u);
        // d >= |c| always; a negative difference is rounding, from a point level with the
        // focus, and is taken as 0.
        KRReal squares = d * d - c * c;
        if (squares < KRReal(0.0))
            squares = KRReal(0.0);
        const KRReal e = sqrt(squares);
        const KRReal a = dot_product(w, u);
        const KRReal g = a > KRReal(0.0) ? d + e : d - e;
        out = make_s_ellipse(f, f + u * (KRReal(0.5) * g));
        return 0;
    }
    return 1;
}

construct_central_conic_oncurve_focus_focus::construct_central_conic_oncurve_focus_focus(gobject* targetObject,
                                                                                         edge* curveEdge,
                                                                                         edge* focusEdge1,
                                                                                         edge* focusEdge2,
                                                                                         int conicKind)
    : conic_value_step(targetObject), curve_edge(curveEdge), focus_edge1(focusEdge1), focus_edge2(focusEdge2),
      conic_kind(conicKind)
{
}

int construct_central_conic_oncurve_focus_focus::ready() const
{
    return all_valid({&point, &focus1, &focus2});
}

void construct_central_conic_oncurve_focus_focus::pick_branch()
{
    point = other_end_of(curve_edge, target_);
    focus1 = other_end_of(focus_edge1, target_);
    focus2 = other_end_of(focus_edge2, target_);
}

int construct_central_conic_oncurve_focus_focus::compute_value(s_ellipse& out)
{
    const s_point p = positionInCentralConicSteps(point);
    const s_point a = positionInCentralConicSteps(focus1);
    const s_point b = positionInCentralConicSteps(focus2);
    out = focus_index_of(focus_edge1) == 0 ? conic_from_foci_and_point(a, b, p, conic_kind)
                                           : conic_from_foci_and_point(b, a, p, conic_kind);
    return 0;
}
