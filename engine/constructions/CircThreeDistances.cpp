#include "engine/constructions/CircThreeDistances.h"

#include "engine/constructions/CircTwoDistances.h"
#include "engine/constructions/StepSupport.h"
#include "engine/geometry/CirclesAtDistances.h"

KRReal edge_value_from_circ(const edge& e, const gobject& known, int side)
{
    const KRReal d = e.value();
    if (!edge_from_circumference(e, known))
        return d;
    const KRReal r = circ_radius(known);
    return side >= 0 ? r - d : r + d;
}

KRReal edge_value_for_known(const edge& e, const gobject& target, const gobject& known, int side)
{
    (void)target;
    if (is_circ_kind(known))
        return edge_value_from_circ(e, known, side);
    if (is_line_kind(known))
        return line_edge_value(e);
    return KRReal(0.0);
}

namespace {

// One given read for the kernels: |X - centre| = v + c r, or signed distance v + c r from
// the (normalised) line, the sign of the recorded side included as `sign`.
struct GivenInCircThreeDistances
{
    bool circ = false;
    s_point centre;
    s_line line;
    KRReal v;
    int c = 0;
    int sign = 1;
};

bool ReadGiven(const KRGObject& edgeObject, const KRGObject& known, const gobject& target, int side, GivenInCircThreeDistances& given)
{
    const auto* e = static_cast<const edge*>(edgeObject.Get());
    if (!e || !known)
        return false;
    given.circ = is_circ_kind(*known);
    if (!given.circ && !is_line_kind(*known))
        return false;
    given.v = edge_value_for_known(*e, target, *known, side);
    bool targetAtLeastOther = false;
    given.c = edge_radius_coefficient(*e, target, side, circ_radius(target), targetAtLeastOther);
    given.sign = -side;
    if (given.circ)
        given.centre = known->point();
    else
    {
        given.line = known->line();
        given.line.normalize();
    }
    return true;
}

// The givens in kernel order: circs first, then lines, each in edge order; the count of circs.
int Arrange(GivenInCircThreeDistances (&givens)[3], const GivenInCircThreeDistances* (&ordered)[3])
{
    int n = 0;
    for (const GivenInCircThreeDistances& g : givens)
        if (g.circ)
            ordered[n++] = &g;
    const int circs = n;
    for (const GivenInCircThreeDistances& g : givens)
        if (!g.circ)
            ordered[n++] = &g;
    return circs;
}

// The side test by which the case's kernel numbers its solutions, for centre t and radius r.
int MeasureBranch(const GivenInCircThreeDistances* const (&g)[3], int circs, const s_point& t, const KRReal& r)
{
    switch (circs)
    {
    case 3:
        return side_of_orthogonal_circle(g[0]->centre, g[0]->v, g[1]->centre, g[1]->v, g[2]->centre, g[2]->v, t, r);
    case 2:
        return side_of_line_through_points(g[0]->centre, g[1]->centre, t);
    case 1:
        return side_of_line_pair(g[0]->centre, g[1]->line, g[2]->line, t);
    default:
        return 1;
    }
}

} // namespace

construct_c_d_d_d::construct_c_d_d_d(gobject* targetObject, edge* first, edge* second, edge* third)
    : edge1(first), edge2(second), edge3(third), target_(targetObject)
{
    bind();
}

void construct_c_d_d_d::bind()
{
    known1 = step_support::bind_known(edge1, target_.Get());
    known2 = step_support::bind_known(edge2, target_.Get());
    known3 = step_support::bind_known(edge3, target_.Get());
    const KRGObject* edges[] = {&edge1, &edge2, &edge3};
    int* sides[] = {&side1, &side2, &side3};
    for (int i = 0; i < 3; ++i)
    {
        const auto* e = static_cast<const edge*>(edges[i]->Get());
        *sides[i] = e ? edge_side(*e) : -1;
    }
    if (!target_)
        return;
    GivenInCircThreeDistances givens[3];
    if (!ReadGiven(edge1, known1, *target_, side1, givens[0]) || !ReadGiven(edge2, known2, *target_, side2, givens[1]) ||
        !ReadGiven(edge3, known3, *target_, side3, givens[2]))
        return;
    const GivenInCircThreeDistances* ordered[3];
    const int circs = Arrange(givens, ordered);
    if (circs == 3)
        aux = -1;
    branch = MeasureBranch(ordered, circs, target_->point(), circ_radius(*target_));
}

void construct_c_d_d_d::pick_branch()
{
    const int oldBranch = branch;
    const int oldSides[] = {side1, side2, side3};
    bind();
    const int sides[] = {side1, side2, side3};
    const KRGObject* edges[] = {&edge1, &edge2, &edge3};
    bool changed = branch != oldBranch;
    for (int i = 0; i < 3; ++i)
    {
        const auto* e = static_cast<const edge*>(edges[i]->Get());
        if (e && !is_incidence(*e) && sides[i] != oldSides[i])
            changed = true;
    }
    branch_changed = changed;
}

int construct_c_d_d_d::ready() const
{
    return has_valid_value(known1.Get()) && has_valid_value(known2.Get()) && has_valid_value(known3.Get());
}

void construct_c_d_d_d::invalidate()
{
    step_support::give_up(*this, target_.Get());
}

bool construct_c_d_d_d::solve(s_circle& result) const
{
    if (!target_)
        return false;
    GivenInCircThreeDistances givens[3];
    if (!ReadGiven(edge1, known1, *target_, side1, givens[0]) || !ReadGiven(edge2, known2, *target_, side2, givens[1]) ||
        !ReadGiven(edge3, known3, *target_, side3, givens[2]))
        return false;
    for (const GivenInCircThreeDistances& g : givens)
        if (!is_finite_value(g.v))
            return false;
    const GivenInCircThreeDistances* g[3];
    const int circs = Arrange(givens, g);
    int status = 0;
    switch (circs)
    {
    case 3:
        // The kernel's |X - C| = |r - s v| is v + c r with s = -c.
        result = circle_touching_three_circles(g[0]->centre, g[0]->v, -g[0]->c, g[1]->centre, g[1]->v, -g[1]->c,
                                               g[2]->centre, g[2]->v, -g[2]->c, branch, status);
        break;
    case 2:
        result = circle_touching_two_circles_and_line(g[0]->centre, g[0]->v, g[0]->c, g[1]->centre, g[1]->v, g[1]->c,
                                                      g[2]->line, g[2]->v, g[2]->c, g[2]->sign, branch, status);
        break;
    case 1:
        result = circle_touching_circle_and_two_lines(g[0]->centre, g[0]->v, g[0]->c, g[1]->line, g[1]->v, g[1]->c,
                                                      g[1]->sign, g[2]->line, g[2]->v, g[2]->c, g[2]->sign, branch,
                                                      status);
        break;
    default:
        result = circle_touching_three_lines(g[0]->line, g[0]->v, g[0]->c, g[0]->sign, g[1]->line, g[1]->v, g[1]->c,
                                             g[1]->sign, g[2]->line, g[2]->v, g[2]->c, g[2]->sign, status);
        break;
    }
    return status == 0 && step_support::is_finite_point(result.center) && is_finite_value(result.radius);
}

void construct_c_d_d_d::compute()
{
    gbasic_geomobj* circ = step_support::writable(target_);
    s_circle result;
    if (!circ || !solve(result))
    {
        invalidate();
        return;
    }
    step_support::record_success(*this);
    circ->set_circle(result);
}

bool construct_c_d_d_d::solvable()
{
    s_circle result;
    return ready() && solve(result);
}

void construct_c_d_d_d::mark_target()
{
    if (target_)
        target_->set_dof(0);
}
