#include "engine/constructions/NgonSteps.h"

#include "engine/constructions/StepSupport.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/PolygonVertices.h"

#include <numbers>

using namespace step_support;

namespace {

const KRReal PiInNgonSteps(std::numbers::pi);

gngon* PolygonOf(const KRGObject& object) { return dynamic_cast<gngon*>(object.Get()); }

// 2*pi*k/n over the extended reals: a count of 0 gives a non-finite angle, never a trap.
KRReal VertexAngle(std::int64_t k, std::int32_t n)
{
    return KRReal(2.0) * PiInNgonSteps * KRReal(static_cast<double>(k)) * KRReal(static_cast<double>(n)).Reciprocal();
}

s_point Turned(const s_point& p, const s_point& centre, const KRReal& angle)
{
    return rotation_about(angle, centre).apply_to_point(p);
}

std::int32_t CornerIndex(const KRGObject& e)
{
    const auto* point = dynamic_cast<const gngon_point*>(e.Get());
    return point ? point->corner_index() : 0;
}

// k + n for a negative index, without overflow.
std::int64_t Unwrapped(std::int32_t k, std::int32_t n)
{
    return k < 0 ? static_cast<std::int64_t>(k) + n : k;
}

// Writes the polygon's centre and, when given, its vertex 0, then marks the polygon and both
// points valid and the step solved. A non-finite position or a polygon without its two
// point objects fails the step instead.
void Place(construction& step, const KRGObject& polygon, const s_point& centre, const s_point* vertex0)
{
    gngon* ngon = PolygonOf(polygon);
    auto* centreObject = ngon ? dynamic_cast<gpoint*>(ngon->centre()) : nullptr;
    auto* cornerObject = ngon ? dynamic_cast<gpoint*>(ngon->first_corner()) : nullptr;
    if (!centreObject || !cornerObject || !is_finite_point(centre) || (vertex0 && !is_finite_point(*vertex0)))
    {
        step.invalidate();
        return;
    }
    centreObject->SetLocation(centre);
    if (vertex0)
        cornerObject->SetLocation(*vertex0);
    mark_valid(centreObject);
    mark_valid(cornerObject);
    mark_valid(ngon);
    record_success(step);
}

} // namespace

// ---------------------------------------------------------------------------------------
// construct_ngon_p_p

construct_ngon_p_p::construct_ngon_p_p(gobject* ngon, edge* firstPointEdge, edge* secondPointEdge)
    : point_edge_i(firstPointEdge), point_edge_j(secondPointEdge), target_(ngon)
{
    point_i = other_end(point_edge_i, target_.Get());
    point_j = other_end(point_edge_j, target_.Get());
    i = CornerIndex(point_edge_i);
    j = CornerIndex(point_edge_j);
}

int construct_ngon_p_p::ready() const { return has_valid_value(point_i.Get()) && has_valid_value(point_j.Get()); }

void construct_ngon_p_p::invalidate() { give_up(*this, target_.Get()); }

void construct_ngon_p_p::mark_target() { fully_fixed(target_); }

void construct_ngon_p_p::pick_branch()
{
    point_i = bind_known(point_edge_i, target_.Get());
    point_j = bind_known(point_edge_j, target_.Get());
    i = CornerIndex(point_edge_i);
    j = CornerIndex(point_edge_j);
}

void construct_ngon_p_p::compute()
{
    const gngon* ngon = PolygonOf(target_);
    if (!ngon || !point_i || !point_j)
    {
        invalidate();
        return;
    }
    const std::int32_t n = ngon->corner_count();
    std::int64_t d = static_cast<std::int64_t>(j) - i;
    if (d < 0)
        d += n;
    const KRReal alpha = VertexAngle(d, n);
    const KRReal beta = KRReal(0.5) * (PiInNgonSteps - alpha);
    const s_point pi = point_i->point();
    const s_point pj = point_j->point();
    const s_vector hv = KRReal(0.5) * (pj - pi);
    const KRReal halfPi = KRReal(0.5) * PiInNgonSteps;
    const KRReal tolerance(step_tolerance::NearlyZero);
    KRReal h(0.0);
    if (!(fabs(beta - halfPi) < tolerance) && !(fabs(beta + halfPi) < tolerance))
        h = hv.length() * tan(beta);
    const s_point c = pi + hv - h * hv.left_normal();
    const s_point vertex0 = Turned(pj, c, VertexAngle(j, n));
    Place(*this, target_, c, &vertex0);
}

// ---------------------------------------------------------------------------------------
// construct_ngon_p

construct_ngon_p::construct_ngon_p(gobject* ngon, edge* pointEdge) : point_edge(pointEdge), target_(ngon)
{
    point = other_end(point_edge, target_.Get());
    k = CornerIndex(point_edge);
}

int construct_ngon_p::ready() const { return has_valid_value(point.Get()); }

void construct_ngon_p::invalidate() { give_up(*this, target_.Get()); }

void construct_ngon_p::mark_target() { fully_fixed(target_); }

void construct_ngon_p::pick_branch()
{
    point = bind_known(point_edge, target_.Get());
    k = CornerIndex(point_edge);
}

void construct_ngon_p::compute()
{
    const gngon* ngon = PolygonOf(target_);
    if (!ngon || !point || !ngon->centre())
    {
        invalidate();
        return;
    }
    if (point.Get() == ngon->first_corner())
    {
        const s_point centre = ngon->centre()->point();
        const s_point vertex0 = Turned(point->point(), centre, VertexAngle(k, ngon->corner_count()));
        Place(*this, target_, centre, &vertex0);
        return;
    }
    Place(*this, target_, point->point(), nullptr);
}

// ---------------------------------------------------------------------------------------
// construct_ngon_center_p

construct_ngon_center_p::construct_ngon_center_p(gobject* ngon, edge* centreEdge, edge* pointEdge)
    : centre_edge(centreEdge), point_edge(pointEdge), target_(ngon)
{
    centre = other_end(centre_edge, target_.Get());
    point = other_end(point_edge, target_.Get());
    k = CornerIndex(point_edge);
}

int construct_ngon_center_p::ready() const { return has_valid_value(centre.Get()) && has_valid_value(point.Get()); }

void construct_ngon_center_p::invalidate() { give_up(*this, target_.Get()); }

void construct_ngon_center_p::mark_target() { fully_fixed(target_); }

void construct_ngon_center_p::pick_branch()
{
    centre = bind_known(centre_edge, target_.Get());
    point = bind_known(point_edge, target_.Get());
    k = CornerIndex(point_edge);
}

void construct_ngon_center_p::compute()
{
    const gngon* ngon = PolygonOf(target_);
    if (!ngon || !centre || !point)
    {
        invalidate();
        return;
    }
    const std::int32_t n = ngon->corner_count();
    const std::int64_t index = Unwrapped(k, n);
    const s_point c = centre->point();
    const s_point vertex0 = index == 0 ? point->point() : Turned(point->point(), c, VertexAngle(index, n));
    Place(*this, target_, c, &vertex0);
}

// ---------------------------------------------------------------------------------------
// construct_ngon_center_side

namespace {

void SideIndices(const KRGObject& e, std::int32_t& i, std::int32_t& j)
{
    const auto* side = dynamic_cast<const gngon_side*>(e.Get());
    i = side ? side->first_index : 0;
    j = side ? side->second_index : 0;
}

} // namespace

construct_ngon_center_side::construct_ngon_center_side(gobject* ngon, edge* centreEdge, edge* sideEdge)
    : centre_edge(centreEdge), side_edge(sideEdge), target_(ngon)
{
    centre = other_end(centre_edge, target_.Get());
    side = other_end(side_edge, target_.Get());
    SideIndices(side_edge, i, j);
}

int construct_ngon_center_side::ready() const { return has_valid_value(centre.Get()) && has_valid_value(side.Get()); }

void construct_ngon_center_side::invalidate() { give_up(*this, target_.Get()); }

void construct_ngon_center_side::mark_target() { fully_fixed(target_); }

void construct_ngon_center_side::pick_branch()
{
    centre = bind_known(centre_edge, target_.Get());
    side = bind_known(side_edge, target_.Get());
    SideIndices(side_edge, i, j);
}

void construct_ngon_center_side::compute()
{
    const gngon* ngon = PolygonOf(target_);
    if (!ngon || !centre || !side)
    {
        invalidate();
        return;
    }
    const std::int32_t n = ngon->corner_count();
    const s_point c = centre->point();
    const s_line s = side->line();
    const s_line l1 = rotated_line_through_point(s, KRReal(0.5) * PiInNgonSteps, c);
    const s_line l2 = rotation_about(PiInNgonSteps * KRReal(static_cast<double>(n)).Reciprocal(), c).apply_to_line(l1);
    int flag = 0;
    const s_point v = intersect_lines(l2, s, flag, s_point(0.0, 0.0));
    const std::int64_t index = Unwrapped(std::min(i, j), n);
    const s_point vertex0 = index == 0 ? v : Turned(v, c, VertexAngle(index, n));
    Place(*this, target_, c, &vertex0);
}

// ---------------------------------------------------------------------------------------
// construct_ngon_center

construct_ngon_center::construct_ngon_center(gobject* ngon, edge* centreEdge) : centre_edge(centreEdge), target_(ngon)
{
    centre = other_end(centre_edge, target_.Get());
}

int construct_ngon_center::ready() const { return has_valid_value(centre.Get()); }

void construct_ngon_center::invalidate() { give_up(*this, target_.Get()); }

void construct_ngon_center::mark_target() { fully_fixed(target_); }

void construct_ngon_center::pick_branch() { centre = bind_known(centre_edge, target_.Get()); }

void construct_ngon_center::compute()
{
    if (!centre)
    {
        invalidate();
        return;
    }
    Place(*this, target_, centre->point(), nullptr);
}

// ---------------------------------------------------------------------------------------
// construct_c_ngon_special_point

construct_c_ngon_special_point::construct_c_ngon_special_point(gobject* targetCirc, edge* pointOrSideEdge)
    : point_edge(pointOrSideEdge), target_(targetCirc)
{
    ngon = other_end(point_edge, target_.Get());
}

int construct_c_ngon_special_point::ready() const { return has_valid_value(ngon.Get()); }

void construct_c_ngon_special_point::invalidate() { give_up(*this, target_.Get()); }

void construct_c_ngon_special_point::mark_target() { fully_fixed(target_); }

void construct_c_ngon_special_point::pick_branch() { ngon = bind_known(point_edge, target_.Get()); }

std::int32_t construct_c_ngon_special_point::Index() const
{
    if (const auto* side = dynamic_cast<const gngon_side*>(point_edge.Get()))
        return side->first_index;
    return CornerIndex(point_edge);
}

void construct_c_ngon_special_point::compute()
{
    if (skip)
        return;
    const gngon* polygon = PolygonOf(ngon);
    gbasic_geomobj* circ = writable(target_);
    if (!polygon || !circ || !polygon->centre() || !polygon->first_corner())
    {
        invalidate();
        return;
    }
    const s_point c = polygon->centre()->point();
    const s_point p = Turned(polygon->first_corner()->point(), c, -VertexAngle(Index(), polygon->corner_count()));
    if (!is_finite_point(p))
    {
        invalidate();
        return;
    }
    // The circ keeps its kind and radius: a circle at a vertex stays a circle.
    circ->set_center(p);
    record_success(*this);
}
