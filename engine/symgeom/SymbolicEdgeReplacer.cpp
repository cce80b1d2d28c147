#include "engine/symgeom/SymbolicEdgeReplacer.h"

#include "engine/core/Builders.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/CongruenceVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/EdgePatterns.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/GraphTolerances.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/symgeom/SymEdges.h"

#include <cmath>
#include <numbers>

namespace {

// The distances a rule derives stand for the figure's own values: they take no part in the
// variable engine, which ties only the user's constraints to their vertices.
constexpr bool Derived = false;

gobject* Host(const KRGObject& patternObject)
{
    return edge_replacement_rule::partner(patternObject);
}

edge* HostEdge(const KRGObject& patternEdge)
{
    return edge_replacement_rule::partner_edge(patternEdge);
}

// The symbolic value of the host edge bound to the pattern edge.
SymScalar HostValue(const KRGObject& patternEdge)
{
    const edge* e = HostEdge(patternEdge);
    return e ? SymbolicValueOf(*e) : SymScalar(0);
}

// The host angle bound to the pattern edge, turned from one host line to another.
SymScalar HostAngle(const KRGObject& patternAngle, const KRGObject& from, const KRGObject& to)
{
    const auto* angle = dynamic_cast<const gangle*>(HostEdge(patternAngle));
    if (!angle)
        return SymScalar(0);
    return AngleFromTo(*angle, Host(from), Host(to));
}

// An angle edge measured from its first line to its second, without the supplement.
SymAngle* NewDirectedAngle(gobject* first, gobject* second, const SymScalar& value)
{
    auto* angle = new SymAngle(first, second, SymAngleValue(value, false, false));
    angle->set_side_bits(static_cast<std::uint8_t>((angle->sides() & ~gangle::Supplement) | gangle::CounterClockwise));
    return angle;
}

double Dot(const s_vector& u, const s_vector& v)
{
    return u.x.value * v.x.value + u.y.value * v.y.value;
}

s_vector Difference(const s_point& to, const s_point& from)
{
    return s_vector(KRReal(to.x.value - from.x.value), KRReal(to.y.value - from.y.value));
}

// Below the rewriting tolerance; infinities and indeterminates are not.
bool NearlyZeroInSymbolicEdgeReplacer(const KRReal& x)
{
    return x.kind == KRReal::Finite && std::fabs(x.value) < graph_tolerance::ValueEquality;
}

} // namespace

// ---------------------------------------------------------------------------------------
// 1. Distance from the centre to a point on the circle

bool sym_replace_dist_between_center_and_circumference_point::make_replacement()
{
    set_replacement_edge(new SymRadius(Host(circle), HostValue(distance)));
    return true;
}

// ---------------------------------------------------------------------------------------
// 2. Centre of a fixed-radius circle on a line

c_concentric_incidentl_rule::c_concentric_incidentl_rule()
{
    auto* p = add_pattern(new gpoint());
    auto* c = add_pattern(new gbasic_circle());
    auto* l = add_pattern(new gline());
    auto* i = add_pattern(new gincidence(p, l));
    concentric.Reset(add_pattern(new gconcentric(p, c)));
    point.Reset(p);
    circle.Reset(c);
    line.Reset(l);
    incidence.Reset(i);
    set_removed_edge(i);
    set_distinct_pair(c, l);
}

bool c_concentric_incidentl_rule::conditions_hold()
{
    if (!edge_replacement_rule::conditions_hold())
        return false;
    const gobject* p = Host(point);
    return p && (p->view_flags & view_flag::FixedRadius) != 0;
}

bool c_concentric_incidentl_rule::make_replacement()
{
    set_replacement_edge(new SymIncidence(Host(circle), Host(line)));
    return true;
}

// ---------------------------------------------------------------------------------------
// 3. Three points on a line

p_dp_dp_online_replacement_rule::p_dp_dp_online_replacement_rule()
{
    auto* onLine = add_pattern(new gline());
    auto* pa = add_pattern(new gpoint());
    auto* pb = add_pattern(new gpoint());
    auto* pc = add_pattern(new gpoint());
    a_on_line.Reset(add_pattern(new gincidence(pa, onLine)));
    b_on_line.Reset(add_pattern(new gincidence(pb, onLine)));
    c_on_line.Reset(add_pattern(new gincidence(pc, onLine)));
    ab.Reset(add_pattern(new gdistance(pa, pb, 0.0)));
    auto* removed = add_pattern(new gdistance(pb, pc, 0.0));
    bc.Reset(removed);
    line.Reset(onLine);
    a.Reset(pa);
    b.Reset(pb);
    c.Reset(pc);
    set_removed_edge(removed);
    set_distinct_pair(pa, pc);
}

bool p_dp_dp_online_replacement_rule::make_replacement()
{
    const s_point pa = Host(a)->point();
    const s_point pb = Host(b)->point();
    const s_point pc = Host(c)->point();
    const SymScalar s1 = HostValue(ab);
    const SymScalar s2 = HostValue(bc);
    // The order of the points on the line, by their current numeric positions.
    SymScalar ac;
    if (Dot(Difference(pb, pa), Difference(pc, pb)) > 0.0)
        ac = s1 + s2;
    else if (Dot(Difference(pc, pa), Difference(pb, pa)) > 0.0)
        ac = s1 - s2;
    else
        ac = s2 - s1;
    set_replacement_edge(new SymDistance(Host(a), Host(c), ac, Derived));
    return true;
}

// ---------------------------------------------------------------------------------------
// 4. Two angles from one line

line_angle_angle_replacement_rule::line_angle_angle_replacement_rule()
{
    auto* first = add_pattern(new gline());
    auto* second = add_pattern(new gline());
    auto* third = add_pattern(new gline());
    angle12.Reset(add_pattern(new gangle(first, second, 0.0)));
    auto* removed = add_pattern(new gangle(first, third, 0.0));
    angle13.Reset(removed);
    l1.Reset(first);
    l2.Reset(second);
    l3.Reset(third);
    set_removed_edge(removed);
    set_distinct_pair(second, third);
}

bool line_angle_angle_replacement_rule::conditions_hold()
{
    if (!edge_replacement_rule::conditions_hold())
        return false;
    const edge* h12 = HostEdge(angle12);
    const edge* h13 = HostEdge(angle13);
    return h12 && h13 && !h12->is_known() && !h13->is_known();
}

bool line_angle_angle_replacement_rule::make_replacement()
{
    SymScalar v = HostAngle(angle12, l2, l1) + HostAngle(angle13, l1, l3);
    // Each turn is in [0, 2pi]; their sum needs at most one turn off.
    if (v.CachedValue().value > 2.0 * std::numbers::pi)
        v = v - SymScalar(2) * Pi();
    set_replacement_edge(NewDirectedAngle(Host(l2), Host(l3), v));
    return true;
}

// ---------------------------------------------------------------------------------------
// 5. Opposite sides of a rectangle

rectangle_side_length_replacement_rule::rectangle_side_length_replacement_rule()
{
    for (KRGObject& corner : p)
        corner.Reset(add_pattern(new gpoint()));
    for (KRGObject& sideLine : l)
        sideLine.Reset(add_pattern(new gline()));
    // Corner k lies on the lines before and after it: P1 on L4 and L1, P2 on L1 and L2, ...
    for (int k = 0; k < 4; ++k)
    {
        add_pattern(new gincidence(p[k].Get(), l[(k + 3) % 4].Get()));
        add_pattern(new gincidence(p[k].Get(), l[k].Get()));
    }
    auto* removed = add_pattern(new gdistance(p[0].Get(), p[1].Get(), 0.0));
    side.Reset(removed);
    set_removed_edge(removed);
    set_distinct_pair(p[2].Get(), p[3].Get());
}

bool rectangle_side_length_replacement_rule::has_right_angle(const gobject* x, const gobject* y)
{
    const edge* e = x ? x->edge_to(y) : nullptr;
    if (!e || e->type_code() != graph_type::gangle)
        return false;
    const SymScalar v = SymbolicValueOf(*e);
    // Near a right angle by the cached value is not enough: an angle that only comes close
    // would make the figure a rectangle it is not.
    for (const SymScalar& exact : {Pi() / SymScalar(2), Pi() * SymScalar(3) / SymScalar(2)})
    {
        const SymScalar difference = v - exact;
        if (NearlyZeroInSymbolicEdgeReplacer(difference.CachedValue()))
            return difference.EvaluateIV().IsZero();
    }
    return false;
}

bool rectangle_side_length_replacement_rule::is_rectangle() const
{
    int rightAngles = 0;
    for (int k = 0; k < 4; ++k)
    {
        // Three are needed: stop once the corners left cannot make up the count.
        if (rightAngles + (4 - k) < 3)
            break;
        if (has_right_angle(Host(l[k]), Host(l[(k + 1) % 4])))
            ++rightAngles;
    }
    return rightAngles >= 3;
}

bool rectangle_side_length_replacement_rule::conditions_hold()
{
    return edge_replacement_rule::conditions_hold() && is_rectangle();
}

bool rectangle_side_length_replacement_rule::make_replacement()
{
    set_replacement_edge(new SymDistance(Host(p[2]), Host(p[3]), HostValue(side), Derived));
    return true;
}

// ---------------------------------------------------------------------------------------
// 6. A line through two neighbouring corners of an n-gon

l_through_two_ngon_points_rule::l_through_two_ngon_points_rule()
{
    auto* first = add_pattern(new gpoint());
    auto* second = add_pattern(new gpoint());
    auto* through = add_pattern(new gline());
    auto* polygon = add_pattern(new gngon(nullptr, nullptr, 0));
    auto* removed = add_pattern(new gincidence(first, through));
    p2_on_line.Reset(add_pattern(new gincidence(second, through)));
    corner1.Reset(add_pattern(new gngon_point(first, polygon, 0)));
    corner2.Reset(add_pattern(new gngon_point(second, polygon, 0)));
    p1_on_line.Reset(removed);
    p1.Reset(first);
    p2.Reset(second);
    line.Reset(through);
    ngon.Reset(polygon);
    set_removed_edge(removed);
    set_distinct_pair(through, polygon);
}

bool l_through_two_ngon_points_rule::conditions_hold()
{
    if (!edge_replacement_rule::conditions_hold())
        return false;
    const auto* first = dynamic_cast<const gngon_point*>(HostEdge(corner1));
    const auto* second = dynamic_cast<const gngon_point*>(HostEdge(corner2));
    if (!first || !second)
        return false;
    const std::int64_t step = std::int64_t{second->corner_index()} - first->corner_index();
    return step == 1 || step == -1;
}

bool l_through_two_ngon_points_rule::make_replacement()
{
    const auto* first = static_cast<const gngon_point*>(HostEdge(corner1));
    const auto* second = static_cast<const gngon_point*>(HostEdge(corner2));
    set_replacement_edge(new gngon_side(Host(line), Host(ngon), first->corner_index(), second->corner_index()));
    return true;
}

// ---------------------------------------------------------------------------------------
// 7. An angle from a line that another line through the same two points replaces

angle_to_same_line_replacement_rule::angle_to_same_line_replacement_rule()
{
    auto* first = add_pattern(new gpoint());
    auto* second = add_pattern(new gpoint());
    auto* line1 = add_pattern(new gline());
    auto* line2 = add_pattern(new gline());
    auto* line3 = add_pattern(new gline());
    incidences[0].Reset(add_pattern(new gincidence(first, line1)));
    incidences[1].Reset(add_pattern(new gincidence(first, line2)));
    incidences[2].Reset(add_pattern(new gincidence(second, line1)));
    incidences[3].Reset(add_pattern(new gincidence(second, line2)));
    auto* removed = add_pattern(new gangle(line1, line3, 0.0));
    angle.Reset(removed);
    p1.Reset(first);
    p2.Reset(second);
    l1.Reset(line1);
    l2.Reset(line2);
    l3.Reset(line3);
    set_removed_edge(removed);
    set_distinct_pair(line2, line3);
}

bool angle_to_same_line_replacement_rule::make_replacement()
{
    set_replacement_edge(NewDirectedAngle(Host(l2), Host(l3), HostAngle(angle, l1, l3)));
    return true;
}

// ---------------------------------------------------------------------------------------
// 8. The segments of a congruence

congruent_distance_replacement_rule::congruent_distance_replacement_rule()
{
    for (KRGObject& end : p)
        end.Reset(add_pattern(new gpoint()));
    auto* first = new gsegment(p[0].Get(), p[1].Get());
    auto* second = new gsegment(p[2].Get(), p[3].Get());
    s1.Reset(first);
    s2.Reset(second);
    // Its attach step adds the four distance edges from the ends, in end order.
    congruence.Reset(add_pattern(new gcongruence4(first, second)));
    auto* removed = add_pattern(new gdistance(p[0].Get(), p[1].Get(), 0.0));
    side.Reset(removed);
    set_removed_edge(removed);
    set_distinct_pair(p[2].Get(), p[3].Get());
}

bool congruent_distance_replacement_rule::conditions_hold()
{
    if (!edge_replacement_rule::conditions_hold())
        return false;
    const auto* k = dynamic_cast<const gcongruence4*>(Host(congruence));
    return k && k->is_segment_pair(Host(p[2]), Host(p[3]));
}

bool congruent_distance_replacement_rule::make_replacement()
{
    set_replacement_edge(new SymDistance(Host(p[2]), Host(p[3]), HostValue(side), Derived));
    return true;
}

// ---------------------------------------------------------------------------------------
// 9. A radius perpendicular to a line at its point on the line

radius_perpendicular_at_touch_point_rule::radius_perpendicular_at_touch_point_rule()
{
    auto* c = add_pattern(new gbasic_circle());
    auto* i = add_pattern(new gpoint());
    auto* t = add_pattern(new gpoint());
    auto* l = add_pattern(new gline());
    auto* s = add_pattern(new gline());
    add_pattern(new gconcentric(i, c));
    add_pattern(new gincidence(t, c));
    add_pattern(new gincidence(t, l));
    add_pattern(new gincidence(i, s));
    add_pattern(new gincidence(t, s));
    auto* a = add_pattern(new gangle(s, l, KRReal(std::numbers::pi / 2)));
    circle.Reset(c);
    centre.Reset(i);
    touch.Reset(t);
    line.Reset(l);
    radius.Reset(s);
    angle.Reset(a);
    set_removed_edge(a);
    set_distinct_pair(c, l);
}

bool radius_perpendicular_at_touch_point_rule::conditions_hold()
{
    if (!edge_replacement_rule::conditions_hold())
        return false;
    const edge* a = HostEdge(angle);
    return a && rectangle_side_length_replacement_rule::has_right_angle(a->first_end, a->second_end);
}

bool radius_perpendicular_at_touch_point_rule::make_replacement()
{
    set_replacement_edge(new SymTangency(Host(circle), Host(line)));
    return true;
}

// ---------------------------------------------------------------------------------------
// Quadrilaterals drawn convex

namespace {

// The four points as drawn turn the same way at every corner, in this order.
bool DrawnConvex(const gobject* const (&corners)[4])
{
    double sign = 0;
    for (int k = 0; k < 4; ++k)
    {
        if (!corners[k])
            return false;
        const s_point a = corners[k]->point(), b = corners[(k + 1) % 4]->point(), c = corners[(k + 2) % 4]->point();
        const s_vector u = Difference(b, a), v = Difference(c, b);
        const double turn = u.x.value * v.y.value - u.y.value * v.x.value;
        if (!std::isfinite(turn) || turn == 0.0 || turn * sign < 0.0)
            return false;
        sign = turn;
    }
    return true;
}

// Whether the angle edge asks for exactly parallel lines: near 0 or pi by its cached value,
// and exactly so.
bool AsksParallel(const edge* e)
{
    if (!e || e->type_code() != graph_type::gangle)
        return false;
    const SymScalar v = SymbolicValueOf(*e);
    for (const SymScalar& exact : {SymScalar(0), Pi()})
    {
        const SymScalar difference = v - exact;
        if (NearlyZeroInSymbolicEdgeReplacer(difference.CachedValue()))
            return difference.EvaluateIV().IsZero();
    }
    return false;
}

} // namespace

trapezoid_diagonal_rule::trapezoid_diagonal_rule()
{
    for (KRGObject& corner : p)
        corner.Reset(add_pattern(new gpoint()));
    auto* s = add_pattern(new gline());
    auto* t = add_pattern(new gline());
    add_pattern(new gincidence(p[0].Get(), s));
    add_pattern(new gincidence(p[1].Get(), s));
    add_pattern(new gincidence(p[2].Get(), t));
    add_pattern(new gincidence(p[3].Get(), t));
    ab.Reset(add_pattern(new gdistance(p[0].Get(), p[1].Get(), 0.0)));
    cd.Reset(add_pattern(new gdistance(p[2].Get(), p[3].Get(), 0.0)));
    da.Reset(add_pattern(new gdistance(p[3].Get(), p[0].Get(), 0.0)));
    bc.Reset(add_pattern(new gdistance(p[1].Get(), p[2].Get(), 0.0)));
    auto* removed = add_pattern(new gangle(s, t, 0.0));
    base.Reset(s);
    top.Reset(t);
    parallel.Reset(removed);
    set_removed_edge(removed);
    set_distinct_pair(p[0].Get(), p[2].Get());
}

bool trapezoid_diagonal_rule::conditions_hold()
{
    if (!edge_replacement_rule::conditions_hold() || !AsksParallel(HostEdge(parallel)))
        return false;
    const gobject* const corners[4] = {Host(p[0]), Host(p[1]), Host(p[2]), Host(p[3])};
    if (!DrawnConvex(corners))
        return false;
    const double bases = HostValue(ab).CachedValue().value - HostValue(cd).CachedValue().value;
    return std::isfinite(bases) && std::fabs(bases) > graph_tolerance::ValueEquality;
}

bool trapezoid_diagonal_rule::make_replacement()
{
    const SymScalar L = HostValue(ab), l = HostValue(cd), q = HostValue(bc), v = HostValue(da);
    const SymScalar difference = L - l;
    const SymScalar x = (difference * difference - q * q + v * v) / (SymScalar(2) * difference);
    const SymScalar diagonal = sqrt(l * l + SymScalar(2) * x * l + v * v);
    set_replacement_edge(new SymDistance(Host(p[0]), Host(p[2]), diagonal, Derived));
    return true;
}

cyclic_quadrilateral_diagonal_rule::cyclic_quadrilateral_diagonal_rule()
{
    auto* k = add_pattern(new gbasic_circle());
    auto* o = add_pattern(new gpoint());
    add_pattern(new gconcentric(o, k));
    for (KRGObject& corner : p)
        corner.Reset(add_pattern(new gpoint()));
    for (int i = 0; i < 3; ++i)
        add_pattern(new gincidence(p[i].Get(), k));
    auto* removed = add_pattern(new gincidence(p[3].Get(), k));
    for (int i = 0; i < 4; ++i)
        side[i].Reset(add_pattern(new gdistance(p[i].Get(), p[(i + 1) % 4].Get(), 0.0)));
    circle.Reset(k);
    set_removed_edge(removed);
    set_distinct_pair(p[0].Get(), p[2].Get());
}

bool cyclic_quadrilateral_diagonal_rule::conditions_hold()
{
    if (!edge_replacement_rule::conditions_hold())
        return false;
    const gobject* const corners[4] = {Host(p[0]), Host(p[1]), Host(p[2]), Host(p[3])};
    return DrawnConvex(corners);
}

bool cyclic_quadrilateral_diagonal_rule::make_replacement()
{
    const SymScalar ab = HostValue(side[0]), bc = HostValue(side[1]), cd = HostValue(side[2]), da = HostValue(side[3]);
    const SymScalar diagonal = sqrt((ab * cd + bc * da) * (ab * da + bc * cd) / (ab * bc + cd * da));
    set_replacement_edge(new SymDistance(Host(p[0]), Host(p[2]), diagonal, Derived));
    return true;
}

// ---------------------------------------------------------------------------------------
// SymbolicEdgeReplacer

SymbolicEdgeReplacer::SymbolicEdgeReplacer()
{
    rules.reserve(static_cast<std::size_t>(rule_count));
    rules.push_back(std::make_unique<sym_replace_dist_between_center_and_circumference_point>());
    rules.push_back(std::make_unique<c_concentric_incidentl_rule>());
    rules.push_back(std::make_unique<p_dp_dp_online_replacement_rule>());
    rules.push_back(std::make_unique<line_angle_angle_replacement_rule>());
    rules.push_back(std::make_unique<rectangle_side_length_replacement_rule>());
    rules.push_back(std::make_unique<l_through_two_ngon_points_rule>());
    rules.push_back(std::make_unique<angle_to_same_line_replacement_rule>());
    rules.push_back(std::make_unique<congruent_distance_replacement_rule>());
    rules.push_back(std::make_unique<radius_perpendicular_at_touch_point_rule>());
    rules.push_back(std::make_unique<trapezoid_diagonal_rule>());
    rules.push_back(std::make_unique<cyclic_quadrilateral_diagonal_rule>());
}

SymbolicEdgeReplacer::~SymbolicEdgeReplacer() = default;

bool SymbolicEdgeReplacer::replace(constraint_engine& engine)
{
    // The matcher takes a host object with a link for a bound one. The rules drop their own
    // links after each attempt; links anything else left are dropped here, unfollowed.
    engine.objects.clear_partners();
    for (const auto& rule : rules)
        rule->pattern.objects.clear_partners();

    gob_list_iterator walk(engine.objects);
    while (gobject* object = walk.next())
    {
        if (!object->is_edge() || object->is_known())
            continue;
        if (try_rules(engine, static_cast<edge*>(object)))
            return true;
    }
    return false;
}

bool SymbolicEdgeReplacer::try_rules(constraint_engine& engine, edge* hostEdge)
{
    for (const auto& rule : rules)
        if (rule->try_replace(engine, hostEdge))
            return true;
    return false;
}
