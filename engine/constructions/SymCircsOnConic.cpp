#include "engine/constructions/SymCircsOnConic.h"

#include "engine/constructions/StepSupport.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/solver/SymbolicStepContext.h"

#include <algorithm>
#include <optional>

namespace {

int SignOfInSymCircsOnConic(const KRReal& x)
{
    return x > KRReal(0.0) ? 1 : -1;
}

} // namespace

// ---------------------------------------------------------------------------------------
// SymConicCircStep

SymConicCircStep::SymConicCircStep(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetCirc,
                                   edge* tangencyEdge)
    : SymConicTouchStep(symbolicAlgorithms, targetCirc, tangencyEdge, 0)
{
}

void SymConicCircStep::place(const SymVector& P)
{
    SymBasicGeomObjBase* holder = target_ ? step_context().GetSymGeomObj(target_.Get()) : nullptr;
    gbasic_geomobj* circ = step_support::writable(target_);
    const s_point p = P.GetNumeric();
    if (!holder || !circ || !step_support::is_finite_point(p))
    {
        invalidate();
        return;
    }
    holder->SetCenter(P);
    circ->set_center(p);
    target_->set_plan_flag(plan_flag::Recomputed, true);
    step_support::record_success(*this);
}

// ---------------------------------------------------------------------------------------
// SymConstructCTouchesEllipse

SymConstructCTouchesEllipse::SymConstructCTouchesEllipse(SymGeometryAlgorithms* symbolicAlgorithms,
                                                         gobject* targetCirc, edge* tangencyEdge)
    : SymConicCircStep(symbolicAlgorithms, targetCirc, tangencyEdge)
{
}

void SymConstructCTouchesEllipse::pick_branch()
{
    const std::optional<SymEllipse> held = bind_conic() ? symbolic_conic() : std::nullopt;
    if (!target_ || !held)
        return;
    const SymEllipse& E = *held;
    const s_point C = E.center.GetNumeric();
    const s_vector nu = (E.axisPoint.GetNumeric() - C).left_normal();
    const int previous = side;
    // The half of the conic the target stands on; on the axis itself the +nu half.
    side = dot_product(target_->point() - C, nu) < KRReal(0.0) ? -1 : 1;
    branch_changed = side != previous;
}

void SymConstructCTouchesEllipse::compute()
{
    const std::optional<SymEllipse> held = symbolic_conic();
    if (!target_ || !held)
    {
        invalidate();
        return;
    }
    const SymEllipse& E = *held;
    const SymPoint& C = E.center;
    const SymVector u = E.axisPoint - C;
    const SymVector nu = u.UnitNormal();
    const s_vector un = u.ToNumeric();
    KRReal t0 = dot_product(target_->point() - C.GetNumeric(), un) * dot_product(un, un).Reciprocal();
    if (!is_finite_value(t0))
    {
        invalidate();
        return;
    }
    // Start the parameter where the conic has a point: a target dragged beyond an ellipse's
    // extent (or between a hyperbola's branches) goes to the nearest axis end.
    const KRReal one(1.0), zero(0.0);
    switch (E.kind)
    {
    case SymConicKind::Hyperbola:
        if (-one < t0 && t0 < one)
            t0 = t0 < zero ? -one : one;
        break;
    case SymConicKind::Parabola:
        if (t0 < zero)
            t0 = zero;
        break;
    default:
        t0 = t0 < -one ? -one : (one < t0 ? one : t0);
        break;
    }
    const SymScalar t = step_context().NewDistanceVariable(t0);
    // A parabola (vertex C, focus A, focal length |u|) has y^2 = 4|u|x in its own frame; a
    // central conic x^2/a^2 + y^2/s = 1 with x = t*a.
    SymScalar h = E.kind == SymConicKind::Parabola ? (SymScalar(2) * u.Length()) * sqrt(t)
                                                   : sqrt(E.secondParameter * (SymScalar(1) - pow(t, SymScalar(2))));
    if (side == -1)
        h = -h;
    place(C + t * u + h * nu);
}

// ---------------------------------------------------------------------------------------
// SymConstructCTouchesEllipseOnLine

SymConstructCTouchesEllipseOnLine::SymConstructCTouchesEllipseOnLine(SymGeometryAlgorithms* symbolicAlgorithms,
                                                                     gobject* targetCirc, edge* tangencyEdge,
                                                                     edge* incidenceEdge)
    : SymConicCircStep(symbolicAlgorithms, targetCirc, tangencyEdge), incidence_edge(incidenceEdge)
{
}

int SymConstructCTouchesEllipseOnLine::ready() const
{
    return SymConicCircStep::ready() && has_valid_value(line.Get()) ? 1 : 0;
}

int SymConstructCTouchesEllipseOnLine::branch_at(const s_ellipse& numeric, const s_point& p) const
{
    const KRReal* c = numeric.coefficients;
    // Half the gradient of the conic's left side: the factor 2 does not change a sign.
    const s_vector gradient(c[0] * p.x + c[2] * p.y + c[3], c[2] * p.x + c[1] * p.y + c[4]);
    // The coefficients hold the equation up to a factor of either sign, and the conic's
    // numeric value and its symbolic one need not agree on it: the gradient is turned to point
    // away from the conic's inside (its centre, a parabola's focus) first.
    const s_point q = numeric.kind == kind_parabola ? numeric.point2 : numeric.point1;
    const KRReal inside = c[0] * q.x * q.x + c[1] * q.y * q.y + KRReal(2.0) * (c[2] * q.x * q.y + c[3] * q.x + c[4] * q.y) + c[5];
    const int outward = inside > KRReal(0.0) ? -1 : 1;
    return outward * SignOfInSymCircsOnConic(cross_product(gradient, line->line().normal));
}

int SymConstructCTouchesEllipseOnLine::current_branch() const
{
    return dot_product(line->line().normal, picked_normal_) < KRReal(0.0) ? -branch : branch;
}

void SymConstructCTouchesEllipseOnLine::pick_branch()
{
    line = step_support::bind_known(incidence_edge, target_.Get());
    // Read on the numeric conic: the held symbolic one is not built before the first plan runs.
    const auto* numeric = bind_conic() ? dynamic_cast<const gellipse*>(conic.Get()) : nullptr;
    if (!target_ || !line || !numeric)
        return;
    const int previous = branch;
    branch = branch_at(numeric->conic(), target_->point());
    picked_normal_ = line->line().normal;
    branch_changed = branch != previous;
}

void SymConstructCTouchesEllipseOnLine::compute()
{
    SymbolicStepContext& context = step_context();
    const std::optional<SymEllipse> held = symbolic_conic();
    const SymBasicGeomObjBase* lineHolder = line ? context.GetSymGeomObj(line.Get()) : nullptr;
    if (!target_ || !lineHolder || !held)
    {
        invalidate();
        return;
    }
    const SymEllipse& E = *held;

    // A crossing recorded for the pair (the touch point of a tangent step) is the target.
    if (gobject* recorded = context.FindIntersectionResult(conic.Get(), line.Get()))
    {
        if (const SymBasicGeomObjBase* holder = context.GetSymGeomObj(recorded))
        {
            place(holder->GetPoint());
            if (has_valid_value(target_.Get()))
                context.ReplaceInIntersections(recorded, target_.Get());
            return;
        }
    }

    const SymLine L = lineHolder->GetLine();
    const SymScalar a = L.GetA(), b = L.GetB();
    const SymScalar E1 = E.GetCoefficient1(), E2 = E.GetCoefficient2(), E3 = E.GetCoefficient3();
    const SymScalar E4 = E.GetCoefficient4(), E5 = E.GetCoefficient5();
    // The diameter conjugate to the line's direction: it halves every chord of that direction.
    const SymScalar k3 =
        E.a13.IsZero() && E.a23.IsZero() ? SymScalar(0) : context.IntroduceAngleVariable(E5 * a - E4 * b, 0);
    const SymScalar k1 = context.IntroduceAngleVariable(E3 * a - E1 * b, 0);
    const SymScalar k2 = context.IntroduceAngleVariable(E2 * a - E3 * b, 0);
    const SymLine X(k1, k2, k3);

    if (step_support::IsNearlyZero(cross_product(L.GetNumericValue().normal, X.GetNumericValue().normal)))
    {
        compute_asymptotic(E, L);
        return;
    }
    const SymPoint M = algorithms()->IntersectLines(L, X);
    if (gobject* known = line->common_recomputed_carrier(conic.Get()))
    {
        if (const SymBasicGeomObjBase* holder = known != target_.Get() ? context.GetSymGeomObj(known) : nullptr)
        {
            const SymPoint V = holder->GetPoint();
            if (current_branch() * branch_at(E.GetNumeric(), known->point()) > 0)
                place(V);
            else
                place(SymScalar(2) * M - V);
            return;
        }
    }
    if (conic->edge_of_type_to(line.Get(), graph_type::gellipse_tangency) ||
        line->edge_of_type_to(conic.Get(), graph_type::gellipse_tangency))
    {
        place(M);
        return;
    }
    SymPoint Q1(SymScalar(0), SymScalar(0)), Q2 = Q1;
    int fail = 0;
    algorithms()->IntersectLineConic(E, L, Q1, Q2, fail);
    if (fail)
    {
        invalidate();
        return;
    }
    place(current_branch() * branch_at(E.GetNumeric(), Q1.GetNumeric()) > 0 ? Q1 : Q2);
}

void SymConstructCTouchesEllipseOnLine::compute_asymptotic(const SymEllipse& E, const SymLine& L)
{
    // The line meets the conic at most once: the elimination's first point.
    SymQuadraticForm form(algorithms());
    E.GetQuadraticForm(form);
    SymVector Q(SymScalar(0), SymScalar(0)), other = Q;
    int fail = 0;
    const int count = algorithms()->IntersectQuadraticFormLine(form, L.GetA(), L.GetB(), L.GetC(), Q, other, fail);
    if (fail || count < 1)
    {
        invalidate();
        return;
    }
    if (E.kind == SymConicKind::Parabola)
    {
        // Parallel to the axis, the crossing lies |A - P1|^2/(4g) along the axis from A, A the
        // line's foot on the vertex's perpendicular; the elimination's quadratic has lost its
        // leading term there, so where the line's normal is orthogonal to the axis this
        // crossing is taken instead.
        SymbolicStepContext& names = step_context();
        const SymPoint& P1 = E.center;
        const SymPoint& P2 = E.axisPoint;
        const SymScalar g = SymPointDistance(P1, P2);
        const SymVector u = P2 - P1;
        const SymPoint A = algorithms()->IntersectLines(SymLine(u, P1), L);
        const SymScalar f = names.IntroduceDistanceVariable(SymPointDistance(P1, A), 0);
        const SymScalar h = names.IntroduceDistanceVariable((f * f) / ((SymScalar(4) * g) * g), 0);
        const SymVector R = h * u + A;
        const SymScalar test = SymDotProduct(L.GetNormal(), u);
        Q = SymVector(MakeIfZero(test, R.GetX(), Q.GetX()), MakeIfZero(test, R.GetY(), Q.GetY()));
    }
    place(Q);
}

// ---------------------------------------------------------------------------------------
// SymConstructCOnConicAtFocalDistance

SymConstructCOnConicAtFocalDistance::SymConstructCOnConicAtFocalDistance(SymGeometryAlgorithms* symbolicAlgorithms,
                                                                         gobject* targetPoint, edge* onCurveEdge,
                                                                         edge* distanceEdge)
    : SymConicCircStep(symbolicAlgorithms, targetPoint, onCurveEdge), distance_edge(distanceEdge)
{
}

bool SymConstructCOnConicAtFocalDistance::IsFocusOf(const gobject* point, const gobject* conic)
{
    const auto* central = conic && conic->type_code() == graph_type::gcentral_conic
                              ? dynamic_cast<const gcentral_conic*>(conic)
                              : nullptr;
    if (!point || !central)
        return false;
    // A parabola's first defining object is its vertex, the second its focus.
    if (central->kind() == kind_parabola)
        return point == central->second_object();
    return point == central->first_object() || point == central->second_object();
}

int SymConstructCOnConicAtFocalDistance::ready() const
{
    return SymConicCircStep::ready() && has_valid_value(focus.Get()) && has_valid_value(distance_edge.Get()) ? 1 : 0;
}

void SymConstructCOnConicAtFocalDistance::pick_branch()
{
    focus = step_support::bind_known(distance_edge, target_.Get());
    // Read on the numeric conic: the held symbolic one is not built before the first plan runs.
    const auto* numeric = bind_conic() ? dynamic_cast<const gellipse*>(conic.Get()) : nullptr;
    if (!target_ || !numeric)
        return;
    const s_point C = numeric->conic().point1;
    const s_vector u = numeric->conic().point2 - C;
    const int previousSide = side;
    const int previousBranch = branch;
    side = dot_product(target_->point() - C, u.left_normal()) < KRReal(0.0) ? -1 : 1;
    branch = dot_product(target_->point() - C, u) < KRReal(0.0) ? -1 : 1;
    branch_changed = side != previousSide || branch != previousBranch;
}

void SymConstructCOnConicAtFocalDistance::compute()
{
    const std::optional<SymEllipse> held = symbolic_conic();
    const auto* e = static_cast<const edge*>(distance_edge.Get());
    if (!target_ || !held || !e || !focus)
    {
        invalidate();
        return;
    }
    const SymEllipse& E = *held;
    const SymPoint& C = E.center;
    const SymVector u = E.axisPoint - C;
    const SymVector nu = u.UnitNormal();
    const SymScalar a = u.Length();
    const SymScalar r = step_context().EdgeValue(*e);
    const s_point c0 = C.GetNumeric();
    const s_vector u0 = u.ToNumeric();
    const KRReal one(1.0), zero(0.0);

    SymScalar t;
    SymScalar h;
    if (E.kind == SymConicKind::Parabola)
    {
        // y^2 = 4|u|x in the conic's frame, and the focal distance is x + |u|.
        t = r / a - SymScalar(1);
        if (!(t.CachedValue() >= zero))
        {
            invalidate();
            return;
        }
        h = (SymScalar(2) * a) * sqrt(t);
    }
    else
    {
        // The centre's distance from a focus: sqrt(a^2 - s), s the signed squared second
        // semi-axis; the focus is the one on the side of u that the focus point stands on.
        const SymScalar c = sqrt(pow(a, SymScalar(2)) - E.secondParameter);
        const bool plusSide = dot_product(focus->point() - c0, u0) >= zero;
        if (E.kind == SymConicKind::Hyperbola)
        {
            // |c t -+ a| = r: the branch where the target stands (t >= 1 or t <= -1) has one
            // solution at most.
            const SymScalar offset = plusSide ? a : -a;
            t = branch > 0 ? (offset + r) / c : (offset - r) / c;
            const KRReal tv = t.CachedValue();
            if (!(branch > 0 ? tv >= one : tv <= -one))
            {
                invalidate();
                return;
            }
        }
        else
        {
            t = plusSide ? (a - r) / c : (r - a) / c;
            const KRReal tv = t.CachedValue();
            if (!(tv >= -one && tv <= one))
            {
                invalidate();
                return;
            }
        }
        h = sqrt(E.secondParameter * (SymScalar(1) - pow(t, SymScalar(2))));
    }
    if (side == -1)
        h = -h;
    place(C + t * u + h * nu);
}
