#include "engine/constructions/SymTangentLinesToConic.h"

#include "engine/constructions/StepSupport.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/solver/SymbolicStepContext.h"

#include <optional>

namespace {

int SignOfInSymTangentLinesToConic(const KRReal& x)
{
    return x > KRReal(0.0) ? 1 : -1;
}

bool IsFiniteLineInSymTangentLinesToConic(const s_line& l)
{
    return is_finite_value(l.normal.x) && is_finite_value(l.normal.y) && is_finite_value(l.c);
}

} // namespace

// ---------------------------------------------------------------------------------------
// SymConicTangentLineStep

SymConicTangentLineStep::SymConicTangentLineStep(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetLine,
                                                 edge* tangencyEdge, int freedomMark)
    : SymConicTouchStep(symbolicAlgorithms, targetLine, tangencyEdge, freedomMark)
{
}

s_line SymConicTangentLineStep::current_line()
{
    // The symbolic line's value is the one the last compute wrote; a target that has none
    // yet (or none that is finite) answers with its numeric line.
    if (const SymBasicGeomObjBase* holder = target_ ? step_context().GetSymGeomObj(target_.Get()) : nullptr)
    {
        const s_line l = holder->GetLine().GetNumericValue();
        if (IsFiniteLineInSymTangentLinesToConic(l) && l.normal.length() > KRReal(0.0))
            return l;
    }
    return target_ ? target_->line() : s_line();
}

int SymConicTangentLineStep::side_from_figure()
{
    const std::optional<SymEllipse> held = symbolic_conic();
    if (!held)
        return 1;
    const SymEllipse& E = *held;
    const s_point centre = E.GetNumeric().point1;
    const s_line L = current_line();
    const KRReal c0 = -dot_product(L.normal, centre);
    const int side = L.c > c0 ? 1 : -1;
    return E.kind == SymConicKind::Hyperbola ? -side : side;
}

void SymConicTangentLineStep::finish_with_normal(const SymVector& N, int side)
{
    const std::optional<SymEllipse> held = symbolic_conic();
    if (!held)
    {
        invalidate();
        return;
    }
    const SymEllipse& E = *held;
    SymbolicContextBase& names = algorithms()->FreeVariableContext();
    const SymScalar a = N.GetX(), b = N.GetY();
    const SymScalar p = names.IntroduceAngleVariable(algorithms()->ConicDirectionQuadratic(E, a, b), 0);
    const SymScalar s = names.IntroduceAngleVariable(E.NegatedDeterminant(), 0);
    int fail = 0;
    const SymLine line = algorithms()->ConicTangentWithNormal(E, a, b, p, s, side, fail);
    if (fail || !store_line(line))
    {
        invalidate();
        return;
    }
    step_support::record_success(*this);
}

bool SymConicTangentLineStep::store_line(const SymLine& line)
{
    SymBasicGeomObjBase* holder = target_ ? step_context().GetSymGeomObj(target_.Get()) : nullptr;
    gbasic_geomobj* numeric = step_support::writable(target_);
    s_line value = line.GetNumericValue();
    if (!holder || !numeric || !IsFiniteLineInSymTangentLinesToConic(value))
        return false;
    // Line vertices keep their numeric value normalised.
    value.normalize();
    holder->SetLine(line);
    numeric->SetLine(value);
    target_->set_plan_flag(plan_flag::Recomputed, true);
    return true;
}

// ---------------------------------------------------------------------------------------
// SymConstructLTangentEllipse

SymConstructLTangentEllipse::SymConstructLTangentEllipse(SymGeometryAlgorithms* symbolicAlgorithms,
                                                         gobject* targetLine, edge* tangencyEdge)
    : SymConicTangentLineStep(symbolicAlgorithms, targetLine, tangencyEdge, 1)
{
}

void SymConstructLTangentEllipse::pick_branch()
{
    if (!bind_conic())
        return;
    const int previous = side;
    side = side_from_figure();
    branch_changed = side != previous;
}

void SymConstructLTangentEllipse::compute()
{
    if (!conic)
    {
        invalidate();
        return;
    }
    const SymScalar theta = step_context().NewThetaVariable(line_angle(current_line()));
    finish_with_normal(SymVector(new SymPolarVector(SymScalar(1), theta)), side);
}

// ---------------------------------------------------------------------------------------
// SymConstructLTangentEllipseDirection

SymConstructLTangentEllipseDirection::SymConstructLTangentEllipseDirection(SymGeometryAlgorithms* symbolicAlgorithms,
                                                                           gobject* targetLine, edge* tangencyEdge,
                                                                           edge* directionEdge)
    : SymConicTangentLineStep(symbolicAlgorithms, targetLine, tangencyEdge), direction_edge(directionEdge)
{
}

void SymConstructLTangentEllipseDirection::pick_branch()
{
    if (!bind_conic())
        return;
    const int previousSide = side, previousOrientation = orientation;
    side = side_from_figure();
    // A direction given as a vector fixes the line's sense; one given as a slope (1, m) does
    // not, and the line keeps the sense it has.
    orientation = 1;
    const auto* direction = dynamic_cast<const gdirection*>(direction_edge.Get());
    if (direction && direction->IsSlopeDirection())
        orientation = SignOfInSymTangentLinesToConic(dot_product(current_line().normal, direction->direction().left_normal()));
    branch_changed = side != previousSide || orientation != previousOrientation;
}

void SymConstructLTangentEllipseDirection::compute()
{
    const auto* direction = dynamic_cast<const edge*>(direction_edge.Get());
    if (!conic || !direction)
    {
        invalidate();
        return;
    }
    const SymVector d = step_context().GetSymDirection(*direction) * SymScalar(orientation);
    finish_with_normal(d.Perpendicular(), side);
}

// ---------------------------------------------------------------------------------------
// SymConstructLTangentEllipseAngle

SymConstructLTangentEllipseAngle::SymConstructLTangentEllipseAngle(SymGeometryAlgorithms* symbolicAlgorithms,
                                                                   gobject* targetLine, edge* tangencyEdge,
                                                                   edge* angleEdge)
    : SymConicTangentLineStep(symbolicAlgorithms, targetLine, tangencyEdge), angle_edge(angleEdge)
{
}

int SymConstructLTangentEllipseAngle::ready() const
{
    return SymConicTangentLineStep::ready() && has_valid_value(other_line.Get()) ? 1 : 0;
}

void SymConstructLTangentEllipseAngle::pick_branch()
{
    other_line = step_support::bind_known(angle_edge, target_.Get());
    if (!bind_conic())
        return;
    const int previousSide = side;
    const bool previousSense = angle_sense;
    side = side_from_figure();
    if (const auto* angle = dynamic_cast<const gangle*>(angle_edge.Get()))
        angle_sense = ((angle->sides() & gangle::CounterClockwise) != 0) != (angle->first_end == target_.Get());
    branch_changed = side != previousSide || angle_sense != previousSense;
}

void SymConstructLTangentEllipseAngle::compute()
{
    const auto* angle = dynamic_cast<const gangle*>(angle_edge.Get());
    const SymBasicGeomObjBase* other = other_line ? step_context().GetSymGeomObj(other_line.Get()) : nullptr;
    const std::optional<SymEllipse> held = symbolic_conic();
    if (!angle || !other || !held)
    {
        invalidate();
        return;
    }
    const SymEllipse& E = *held;
    SymScalar phi = step_context().EdgeValue(*angle);
    if (angle->sides() & gangle::Supplement)
        phi = phi + Pi();
    if (!angle_sense)
        phi = -phi;
    const SymLine direction = SymGeometryAlgorithms::LineThroughPointAtAngle(other->GetLine(), phi, E.center);
    finish_with_normal(direction.GetNormal(), side);
}

// ---------------------------------------------------------------------------------------
// SymConstructLTangentEllipseTP

SymConstructLTangentEllipseTP::SymConstructLTangentEllipseTP(SymGeometryAlgorithms* symbolicAlgorithms,
                                                             gobject* targetLine, edge* tangencyEdge,
                                                             edge* incidenceEdge)
    : SymConicTangentLineStep(symbolicAlgorithms, targetLine, tangencyEdge), incidence_edge(incidenceEdge)
{
}

int SymConstructLTangentEllipseTP::ready() const
{
    return SymConicTangentLineStep::ready() && has_valid_value(point.Get()) ? 1 : 0;
}

void SymConstructLTangentEllipseTP::signs_of(const s_ellipse& numeric, const s_line& line, int& cross,
                                             int& dot) const
{
    s_line diameter;
    numeric.diameter_through(diameter, point->point());
    cross = SignOfInSymTangentLinesToConic(cross_product(diameter.normal, line.normal));
    dot = SignOfInSymTangentLinesToConic(dot_product(diameter.normal, line.normal));
}

void SymConstructLTangentEllipseTP::pick_branch()
{
    point = step_support::bind_known(incidence_edge, target_.Get());
    if (!bind_conic() || !point)
        return;
    const int previousCross = cross_sign, previousDot = dot_sign;
    signs_of(symbolic_conic()->GetNumeric(), current_line(), cross_sign, dot_sign);
    branch_changed = cross_sign != previousCross || dot_sign != previousDot;
}

bool SymConstructLTangentEllipseTP::point_on_conic() const
{
    const gobject* p = point.Get();
    const gobject* c = conic.Get();
    if (p->edge_of_type_to(c, graph_type::gon_curve) || p->edge_of_type_to(c, graph_type::ganimation))
        return true;
    // A parabola's vertex is its focus constraint of index 0.
    const auto* conicPart = step_context().GetSymEllipsePart(c);
    if (!conicPart || conicPart->GetEllipse().kind != SymConicKind::Parabola)
        return false;
    const auto* focus = dynamic_cast<const gconic_focus*>(p->edge_to(c));
    return focus && focus->type_code() == graph_type::gconic_focus && focus->focus_index() == 0;
}

void SymConstructLTangentEllipseTP::compute()
{
    const std::optional<SymEllipse> held = symbolic_conic();
    const SymBasicGeomObjBase* pointHolder = point ? step_context().GetSymGeomObj(point.Get()) : nullptr;
    if (!conic || !pointHolder || !held)
    {
        invalidate();
        return;
    }
    const SymEllipse& E = *held;
    SymbolicStepContext& names = step_context();
    const SymPoint P = pointHolder->GetPoint();
    const SymScalar Px = P.GetX(), Py = P.GetY();
    const SymScalar E1 = E.GetCoefficient1(), E2 = E.GetCoefficient2(), E3 = E.GetCoefficient3();
    const SymScalar E4 = E.GetCoefficient4(), E5 = E.GetCoefficient5(), E6 = E.GetCoefficient6();
    const SymLine polar(names.IntroduceAngleVariable(E1 * Px + E3 * Py + E4, 0),
                        names.IntroduceAngleVariable(E3 * Px + E2 * Py + E5, 0),
                        names.IntroduceAngleVariable(E4 * Px + E5 * Py + E6, 0));

    if (point_on_conic())
    {
        // At a point of the conic its polar is the tangent; it keeps the current orientation.
        const int agrees = SignOfInSymTangentLinesToConic(dot_product(current_line().normal, polar.GetNumericValue().normal));
        if (!store_line(agrees == 1 ? polar : polar.Negated()))
        {
            invalidate();
            return;
        }
        step_support::record_success(*this);
        return;
    }

    SymPoint Q1(SymScalar(0), SymScalar(0)), Q2 = Q1;
    int fail = 0;
    algorithms()->IntersectLineConic(E, polar, Q1, Q2, fail);
    if (fail)
    {
        invalidate();
        return;
    }
    const s_ellipse numeric = E.GetNumeric();
    const SymLine unused(SymScalar(1), SymScalar(0), SymScalar(0));
    // The first touch point's line is the target when it is the same one of the two tangents
    // (the product of the signs does not change when a line is turned round); then either
    // line takes the recorded orientation.
    SymVector T = Q1;
    names.IntroduceVectorVariables(T, 0);
    SymLine tangent = SymGeometryAlgorithms::LineThroughTwoPoints(P, SymPoint(T), unused);
    int cross = 1, dot = 1;
    signs_of(numeric, tangent.GetNumericValue(), cross, dot);
    if (cross * dot != cross_sign * dot_sign)
    {
        T = Q2;
        names.IntroduceVectorVariables(T, 0);
        tangent = SymGeometryAlgorithms::LineThroughTwoPoints(P, SymPoint(T), unused);
        signs_of(numeric, tangent.GetNumericValue(), cross, dot);
    }
    if (dot != dot_sign)
        tangent = tangent.Negated();
    if (!store_line(tangent))
    {
        invalidate();
        return;
    }
    step_support::record_success(*this);
    record_touch_point(T, polar);
}

void SymConstructLTangentEllipseTP::record_touch_point(const SymVector& T, const SymLine& polar)
{
    SymbolicStepContext& records = step_context();
    const KRGObject touch = records.NewPointObject(algorithms(), SymPoint(T));
    records.AddIntersectionRelation(conic, target_, touch);
    gobject* earlier = records.FindIntersectionResult(conic.Get(), point.Get());
    if (!earlier)
    {
        records.AddIntersectionRelation(conic, point, touch);
        return;
    }
    // A second tangent from the same point: the two touch points lie on the point's polar.
    records.AddIntersectionRelation(touch, KRGObject(earlier), records.NewLineObject(algorithms(), polar));
}
