#include "engine/constructions/CircTwoDistances.h"

#include "engine/constructions/StepSupport.h"
#include "engine/geometry/CircleIntersections.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/GraphTypeCodes.h"

using namespace step_support;

namespace {

const KRReal kNearlyZero(step_tolerance::NearlyZero);

s_line UnitLine(const gobject& object)
{
    s_line line = object.line();
    line.normalize();
    return line;
}

// +1 when the foot of T on L lies behind (or at) the circ's centre P along L's direction,
// -1 when ahead of it, 0 when the two coincide.
int CircLineSide(const gobject& circ, const gobject& lineObject, const s_point& t)
{
    const s_line line = UnitLine(lineObject);
    const s_point p = circ.point();
    const s_point foot = foot_of_perpendicular(t, line);
    if (nearly_same_point(p, foot))
        return 0;
    const s_line m = line_through_points(p, foot, s_line());
    return dot_product(m.normal, line.normal) >= -kNearlyZero ? 1 : -1;
}

// The change of radius that closes the gap between two loci whose distance apart changes by
// `slope` per unit of radius; none when the radius does not enter (slope 0).
KRReal Closing(const KRReal& gap, int slope)
{
    return slope != 0 ? gap * KRReal(1.0 / slope) : KRReal(0.0);
}

} // namespace

// ---------------------------------------------------------------------------------------
// construct_c_d_d

construct_c_d_d::construct_c_d_d(gobject* targetObject, edge* first, edge* second, edge* aux)
    : edge1(first), edge2(second), aux_edge(aux), target_(targetObject)
{
    bind();
}

void construct_c_d_d::bind()
{
    known1 = bind_known(edge1, target_.Get());
    known2 = bind_known(edge2, target_.Get());
    const auto* aux = static_cast<const edge*>(aux_edge.Get());
    gobject* auxEnd = aux ? aux->other_end(target_.Get()) : nullptr;
    if (auxEnd)
    {
        // The figure's branch as the auxiliary end sees it, reversed. Only a decided
        // measurement is reversed: coincident known centres keep the last branch.
        const int kept = branch;
        KRGObject self = target_;
        target_ = KRGObject(auxEnd);
        branch = 0;
        current_branch();
        target_ = self;
        branch = branch == 0 ? kept : -branch;
    }
    else
    {
        current_branch();
    }
    measured_normal_ = s_vector(0.0, 0.0);
    for (const KRGObject& known : {known1, known2})
        if (known && is_line_kind(*known))
            measured_normal_ = UnitLine(*known).normal;
    side1 = first_edge() ? edge_side(*first_edge()) : -1;
    side2 = second_edge() ? edge_side(*second_edge()) : -1;
}

int construct_c_d_d::measure_branch(const s_point& t) const
{
    if (!known1 || !known2)
        return 0;
    const gobject& a = *known1;
    const gobject& b = *known2;
    if (is_circ_kind(a) && is_circ_kind(b))
    {
        const s_point c1 = a.point();
        const s_point c2 = b.point();
        if (nearly_same_point(c1, c2))
            return 0;
        const s_line through = line_through_points(c1, c2, s_line());
        return signed_distance(t, through) < -kNearlyZero ? 1 : -1;
    }
    if (is_circ_kind(a) && is_line_kind(b))
        return CircLineSide(a, b, t);
    if (is_line_kind(a) && is_circ_kind(b))
        return -CircLineSide(b, a, t);
    if (is_line_kind(a) && is_line_kind(b))
        return 1;
    return 0;
}

int construct_c_d_d::facing_branch() const
{
    for (const KRGObject& known : {known1, known2})
        if (known && is_line_kind(*known) && dot_product(UnitLine(*known).normal, measured_normal_) < KRReal(0.0))
            return -branch;
    return branch;
}

void construct_c_d_d::current_branch()
{
    if (!target_)
        return;
    const int measured = measure_branch(target_->point());
    if (measured != 0)
        branch = measured;
}

void construct_c_d_d::pick_branch()
{
    const int oldSide1 = side1;
    const int oldSide2 = side2;
    const int oldBranch = branch;
    bind();
    const bool firstFlipped = first_edge() && !is_incidence(*first_edge()) && side1 != oldSide1;
    const bool secondFlipped = second_edge() && !is_incidence(*second_edge()) && side2 != oldSide2;
    branch_changed = firstFlipped || secondFlipped || branch != oldBranch;
}

int construct_c_d_d::ready() const
{
    return has_valid_value(edge1.Get()) && has_valid_value(edge2.Get()) && has_valid_value(known1.Get()) &&
           has_valid_value(known2.Get());
}

void construct_c_d_d::invalidate()
{
    give_up(*this, target_.Get());
}

bool construct_c_d_d::centre_distances(const KRReal& radius, KRReal& d1, KRReal& d2) const
{
    if (!first_edge() || !second_edge())
        return false;
    d1 = edge_center_distance(*first_edge(), side1, target_.Get(), radius);
    d2 = edge_center_distance(*second_edge(), side2, target_.Get(), radius);
    return is_finite_value(d1) && is_finite_value(d2);
}

bool construct_c_d_d::place(const KRReal& d1, const KRReal& d2, s_point& centre) const
{
    if (!known1 || !known2 || !target_)
        return false;
    const gobject& a = *known1;
    const gobject& b = *known2;
    const s_point hint = target_->point();
    int flag = 0;
    // The kernels count the branch the other way round.
    if (is_circ_kind(a) && is_circ_kind(b))
    {
        centre = intersect_circles(a.point(), d1, b.point(), d2, -branch, flag, hint);
    }
    else if (is_circ_kind(a) && is_line_kind(b))
    {
        centre = point_at_distances_from_point_and_line(a.point(), d1, UnitLine(b), d2, -facing_branch(), flag);
    }
    else if (is_line_kind(a) && is_circ_kind(b))
    {
        // The branch was measured from the second given, with its sign reversed.
        centre = point_at_distances_from_point_and_line(b.point(), d2, UnitLine(a), d1, facing_branch(), flag);
    }
    else if (is_line_kind(a) && is_line_kind(b))
    {
        centre = point_at_distances_from_lines(UnitLine(a), d1, UnitLine(b), d2, flag, hint);
    }
    else
    {
        return false;
    }
    return flag == 0 && is_finite_point(centre);
}

bool construct_c_d_d::locate(const KRReal& radius, s_point& centre) const
{
    KRReal d1, d2;
    return centre_distances(radius, d1, d2) && place(d1, d2, centre);
}

void construct_c_d_d::compute()
{
    gbasic_geomobj* circ = writable(target_);
    s_point centre;
    if (!circ || !locate(circ_radius(*circ), centre))
    {
        invalidate();
        return;
    }
    record_success(*this);
    circ->set_center(centre);
}

bool construct_c_d_d::solvable()
{
    s_point centre;
    return ready() && target_ && locate(circ_radius(*target_), centre);
}

void construct_c_d_d::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

// ---------------------------------------------------------------------------------------
// construct_c_d_d_radius

construct_c_d_d_radius::construct_c_d_d_radius(gobject* targetObject, edge* first, edge* second, edge* radius)
    : construct_c_d_d(targetObject, first, second, nullptr), radius_edge(radius)
{
}

KRReal construct_c_d_d_radius::radius_value() const
{
    const auto* e = static_cast<const edge*>(radius_edge.Get());
    return e ? e->value() : KRReal().SetKind(KRReal::Indeterminate);
}

int construct_c_d_d_radius::ready() const
{
    // A valid radius alone would let the step build on givens that failed.
    return has_valid_value(radius_edge.Get()) && construct_c_d_d::ready();
}

void construct_c_d_d_radius::compute()
{
    gbasic_geomobj* circ = writable(target_);
    const KRReal radius = radius_value();
    if (!circ || !is_finite_value(radius))
    {
        invalidate();
        return;
    }
    circ->set_radius(radius);
    construct_c_d_d::compute();
}

bool construct_c_d_d_radius::solvable()
{
    s_point centre;
    const KRReal radius = radius_value();
    return ready() && is_finite_value(radius) && locate(radius, centre);
}

// ---------------------------------------------------------------------------------------
// construct_c_d_d_free_radius

int edge_radius_coefficient(const edge& e, const gobject& target, int side, const KRReal& targetRadius,
                            bool& targetAtLeastOther)
{
    targetAtLeastOther = false;
    const gobject* other = e.other_end(&target);
    if (other && other->current_type() == graph_type::CircleValue)
    {
        if (!edge_from_circumference(e, *other))
            return 0;
        if (side < 1)
            return 1;
        targetAtLeastOther = targetRadius >= circ_radius(*other);
        return -1;
    }
    return edge_from_circumference(e, target) ? 1 : 0;
}

construct_c_d_d_free_radius::construct_c_d_d_free_radius(gobject* targetObject, edge* first, edge* second)
    : construct_c_d_d(targetObject, first, second, nullptr)
{
}

void construct_c_d_d_free_radius::pick_branch()
{
    construct_c_d_d::pick_branch();
    if (target_)
        recorded_radius = circ_radius(*target_);
}

void construct_c_d_d_free_radius::mark_target()
{
    if (target_)
        target_->set_dof(1);
}

int construct_c_d_d_free_radius::radius_slope(const edge& e, int side, const KRReal& radius) const
{
    bool targetAtLeastOther = false;
    int slope = edge_radius_coefficient(e, *target_, side, radius, targetAtLeastOther);
    // Inside each other, the centre distance |r - R| grows with the target's radius once the
    // target is the larger circle.
    if (slope == -1 && targetAtLeastOther)
        slope = 1;
    const gobject* other = e.other_end(target_.Get());
    if (other && is_line_kind(*other))
        slope = -side * slope;
    return slope;
}

bool construct_c_d_d_free_radius::solve_free_radius(s_point& centre, KRReal& radius) const
{
    radius = recorded_radius;
    KRReal d1, d2;
    if (!target_ || !known1 || !known2 || !centre_distances(radius, d1, d2))
        return false;
    const gobject& a = *known1;
    const gobject& b = *known2;
    const int c1 = radius_slope(*first_edge(), side1, radius);
    const int c2 = radius_slope(*second_edge(), side2, radius);
    // Plain double comparisons.
    KRReal change(0.0);
    if (is_circ_kind(a) && is_circ_kind(b))
    {
        const KRReal e = distance(a.point(), b.point());
        if (e > d1 + d2)
            change = Closing(e - d1 - d2, c1 + c2);
        else if (d1 > d2 + e)
            change = Closing(d2 + e - d1, c1 - c2);
        else if (d2 > d1 + e)
            change = Closing(d1 + e - d2, c2 - c1);
    }
    else if (is_circ_kind(a) != is_circ_kind(b) && (is_line_kind(a) || is_line_kind(b)))
    {
        const bool circFirst = is_circ_kind(a);
        const gobject& circ = circFirst ? a : b;
        const gobject& line = circFirst ? b : a;
        const KRReal dc = circFirst ? d1 : d2;
        const KRReal dl = circFirst ? d2 : d1;
        const int cc = circFirst ? c1 : c2;
        const int cl = circFirst ? c2 : c1;
        const KRReal s = signed_distance(circ.point(), UnitLine(line));
        if (s > dc + dl)
            change = Closing(s - dc - dl, cc + cl);
        else if (dl > s + dc)
            change = Closing(s + dc - dl, cl - cc);
    }
    d1 = d1 + KRReal(c1) * change;
    d2 = d2 + KRReal(c2) * change;
    radius = radius + change;
    return place(d1, d2, centre);
}

void construct_c_d_d_free_radius::compute()
{
    gbasic_geomobj* circ = writable(target_);
    if (!circ)
    {
        invalidate();
        return;
    }
    circ->set_radius(recorded_radius);
    s_point centre;
    KRReal radius;
    if (!solve_free_radius(centre, radius))
    {
        invalidate();
        return;
    }
    record_success(*this);
    circ->set_center(centre);
    circ->set_radius(radius);
}

bool construct_c_d_d_free_radius::solvable()
{
    s_point centre;
    KRReal radius;
    return ready() && solve_free_radius(centre, radius);
}
