#include "engine/constructions/EllipseSteps.h"

#include "engine/constructions/ConicStepSupport.h"
#include "engine/constructions/StepSupport.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"

using step_support::bind_known;

namespace {

s_point positionInEllipseSteps(const KRGObject& known)
{
    return known->point();
}

// d normalised and turned by +90 degrees; a vanishing d normalises to (1, 0), so its normal
// is (0, 1).
s_vector unit_normal(s_vector d)
{
    d.normalize();
    return s_vector(-d.y, d.x);
}

} // namespace

void ellipse_point_step::invalidate()
{
    step_support::give_up(*this, target_.Get());
}

construct_ellipse_c::construct_ellipse_c(gobject* targetObject, edge* centreEdge)
    : ellipse_point_step(targetObject), centre_edge(centreEdge)
{
}

int construct_ellipse_c::ready() const
{
    return has_valid_value(centre.Get());
}

void construct_ellipse_c::pick_branch()
{
    centre = bind_known(centre_edge, target_.Get());
}

int construct_ellipse_c::compute_value(s_ellipse& out)
{
    out = old_conic();
    out.translate(positionInEllipseSteps(centre) - out.point1);
    return 0;
}

construct_ellipse_ax::construct_ellipse_ax(gobject* targetObject, edge* axisEdge)
    : ellipse_point_step(targetObject), axis_edge(axisEdge)
{
}

int construct_ellipse_ax::ready() const
{
    return has_valid_value(axis_point.Get());
}

void construct_ellipse_ax::pick_branch()
{
    axis_point = bind_known(axis_edge, target_.Get());
}

int construct_ellipse_ax::compute_value(s_ellipse& out)
{
    out = old_conic();
    out.translate(positionInEllipseSteps(axis_point) - out.point2);
    return 0;
}

construct_ellipse_c_ax::construct_ellipse_c_ax(gobject* targetObject, edge* centreEdge, edge* axisEdge)
    : ellipse_point_step(targetObject), centre_edge(centreEdge), axis_edge(axisEdge)
{
}

int construct_ellipse_c_ax::ready() const
{
    return has_valid_value(centre.Get()) && has_valid_value(axis_point.Get());
}

bool construct_ellipse_c_ax::solvable()
{
    return ready() && conic_value_step::solvable();
}

void construct_ellipse_c_ax::pick_branch()
{
    centre = bind_known(centre_edge, target_.Get());
    axis_point = bind_known(axis_edge, target_.Get());
}

int construct_ellipse_c_ax::compute_value(s_ellipse& out)
{
    const s_ellipse old = old_conic();
    const s_point x = positionInEllipseSteps(centre);
    const s_point y = positionInEllipseSteps(axis_point);
    s_vector u1, u2;
    old.axis_vectors(u1, u2);
    u1.normalize();
    u2.normalize();
    const s_vector d = y - x;
    const KRReal p1 = fabs(dot_product(d, u1));
    const KRReal p2 = fabs(dot_product(d, u2));
    KRReal a1, a2;
    old.get_semi_axes(a1, a2);
    // The given axis lies nearer the old second axis: the other axis is the old first one.
    const KRReal other = p2 > p1 ? a1 : a2;
    out = s_ellipse(x, y, x + other * unit_normal(d), kind_ellipse);
    return 0;
}

construct_ellipse_c_ax_ax::construct_ellipse_c_ax_ax(gobject* targetObject, edge* centreEdge, edge* axisEdge1,
                                                     edge* axisEdge2)
    : ellipse_point_step(targetObject), centre_edge(centreEdge), axis_edge1(axisEdge1), axis_edge2(axisEdge2)
{
}

int construct_ellipse_c_ax_ax::ready() const
{
    return has_valid_value(centre.Get()) && has_valid_value(axis_point1.Get()) && has_valid_value(axis_point2.Get());
}

bool construct_ellipse_c_ax_ax::solvable()
{
    return ready() && conic_value_step::solvable();
}

void construct_ellipse_c_ax_ax::pick_branch()
{
    centre = bind_known(centre_edge, target_.Get());
    axis_point1 = bind_known(axis_edge1, target_.Get());
    axis_point2 = bind_known(axis_edge2, target_.Get());
}

int construct_ellipse_c_ax_ax::compute_value(s_ellipse& out)
{
    out = s_ellipse(positionInEllipseSteps(centre), positionInEllipseSteps(axis_point1), positionInEllipseSteps(axis_point2), kind_ellipse);
    return 0;
}

construct_ellipse_ax_ax::construct_ellipse_ax_ax(gobject* targetObject, edge* axisEdge1, edge* axisEdge2)
    : ellipse_point_step(targetObject), axis_edge1(axisEdge1), axis_edge2(axisEdge2)
{
}

int construct_ellipse_ax_ax::ready() const
{
    return has_valid_value(axis_point1.Get()) && has_valid_value(axis_point2.Get());
}

void construct_ellipse_ax_ax::pick_branch()
{
    axis_point1 = bind_known(axis_edge1, target_.Get());
    axis_point2 = bind_known(axis_edge2, target_.Get());
}

int construct_ellipse_ax_ax::compute_value(s_ellipse& out)
{
    const s_ellipse old = old_conic();
    const s_point a = positionInEllipseSteps(axis_point1);
    const s_point b = positionInEllipseSteps(axis_point2);
    const s_point middle = KRReal(0.5) * (a + b);
    // The centre goes on the circle over the chord AB, where the axes through A and B meet
    // at a right angle, on the side of the chord the old centre was on.
    s_vector side = old.point1 - KRReal(0.5) * (old.point2 + old.point3());
    side.normalize();
    out = s_ellipse(middle + side * distance(middle, a), a, b, kind_ellipse);
    return 0;
}

construct_ellipse_equation::construct_ellipse_equation(gobject* targetObject, edge* equationEdge)
    : ellipse_point_step(targetObject), equation_edge(equationEdge)
{
}

int construct_ellipse_equation::compute_value(s_ellipse& out)
{
    if (!GetConicValue(dynamic_cast<const gellipse_equation*>(equation_edge.Get()), out))
        return 1;
    s_vector u, v, unused;
    old_conic().axis_vectors(u, unused);
    out.axis_vectors(v, unused);
    // Perpendicular axes keep the equation's own sense.
    if (dot_product(v, u) < KRReal(0.0))
        out.flip_orientation();
    return 0;
}

void construct_ellipse_equation::compute()
{
    if (store_value())
        step_support::record_success(*this);
}
