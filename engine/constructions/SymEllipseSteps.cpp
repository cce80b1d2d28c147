#include "engine/constructions/SymEllipseSteps.h"

#include "engine/constructions/ConicStepSupport.h"
#include "engine/core/Builders.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/SymConic.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/solver/SymbolicStepContext.h"

namespace {

// The conic of centre C and first axis end A with the second semi-axis b, of the numeric
// conic's kind: s = a^2 - c^2 is b^2 for an ellipse and -b^2 for a hyperbola; a parabola
// takes C as its vertex and A as its focus and needs no b.
SymEllipse ConicOfKind(SymGeometryAlgorithms* algorithms, SymbolicStepContext& names, const SymPoint& C,
                       const SymPoint& A, const s_ellipse& N, const s_point& numericCentre)
{
    if (N.kind == kind_parabola)
        return SymEllipse(algorithms, C, A, SymScalar(0), kind_parabola);
    const SymScalar b = names.NewDistanceVariable(distance(N.point3(), numericCentre));
    const SymScalar square = pow(b, SymScalar(2));
    if (N.kind == kind_hyperbola)
        return SymEllipse(algorithms, C, A, -square, kind_hyperbola);
    return SymEllipse(algorithms, C, A, square, kind_ellipse);
}

// The holder's point of a known, or false.
bool KnownPoint(SymbolicStepContext& context, const KRGObject& known, SymPoint& out)
{
    const SymBasicGeomObjBase* holder = known ? context.GetSymGeomObj(known.Get()) : nullptr;
    if (!holder)
        return false;
    out = holder->GetPoint();
    return true;
}

// Stores the conic as the target's symbolic conic; false without a symbolic conic part.
bool StoreConic(SymbolicStepContext& context, const KRGObject& target, const SymEllipse& conic)
{
    SymGBasicEllipseBase* part = target ? context.GetSymEllipsePart(target.Get()) : nullptr;
    if (!part)
        return false;
    part->SetEllipse(conic);
    return true;
}

s_ellipse ConicOf(const KRGObject& object)
{
    s_ellipse conic;
    GetConicValue(object.Get(), conic);
    return conic;
}

SymPoint OriginInSymEllipseSteps()
{
    return SymPoint(SymScalar(0), SymScalar(0));
}

} // namespace

// ---------------------------------------------------------------------------------------
// Ellipses from a centre or an axis end

template <class NumericStep>
bool SymEllipsePointTwin<NumericStep>::ComputeSymbolic()
{
    SymEllipse conic(this->algorithms());
    return compute_symbolic(conic) == 0 && StoreConic(this->step_context(), this->target(), conic);
}

template class SymEllipsePointTwin<construct_ellipse_c>;
template class SymEllipsePointTwin<construct_ellipse_ax>;

int SymConstructEllipseC::compute_symbolic(SymEllipse& out)
{
    SymbolicStepContext& names = step_context();
    SymPoint C = OriginInSymEllipseSteps();
    if (!KnownPoint(names, centre, C))
        return 1;
    const s_ellipse N = ConicOf(target());
    const SymPoint A = names.NewFreePoint(N.point2);
    out = ConicOfKind(algorithms(), names, C, A, N, C.GetNumeric());
    return 0;
}

int SymConstructEllipseAx::compute_symbolic(SymEllipse& out)
{
    SymbolicStepContext& names = step_context();
    SymPoint A = OriginInSymEllipseSteps();
    if (!KnownPoint(names, axis_point, A))
        return 1;
    const s_ellipse N = ConicOf(target());
    const SymPoint C = names.NewFreePoint(N.point1);
    out = ConicOfKind(algorithms(), names, C, A, N, N.point1);
    return 0;
}

// ---------------------------------------------------------------------------------------
// The equation

void SymConstructConicEquation::compute()
{
    construct_ellipse_equation::compute();
    const KRGObject conicTarget = target();
    auto* conic = dynamic_cast<gellipse*>(conicTarget.Get());
    if (!conic || !equation_edge)
        return invalidate();
    SymbolicStepContext& context = step_context();
    const s_ellipse N = conic->conic();
    SymEllipse S = context.EdgeConic(*static_cast<const edge*>(equation_edge.Get()));
    S.SetKind(N.kind);
    s_vector u, v, unused;
    N.axis_vectors(u, unused);
    S.GetNumeric().axis_vectors(v, unused);
    if (dot_product(u, v) < KRReal(0.0))
        S.FlipOrientation();
    if (!StoreConic(context, conicTarget, S))
        return invalidate();
    conicTarget->set_plan_flag(plan_flag::Recomputed, true);
    // The numbers follow the expressions, so that both describe one conic; a value that is
    // not finite is never stored as valid.
    const s_ellipse value = S.GetNumeric();
    if (!is_finite_conic(value))
        return invalidate();
    conic->set_conic(value);
}

// ---------------------------------------------------------------------------------------
// Circs at a conic's special point or focus

void SymConstructCEllipseSpecialPoint::compute()
{
    construct_c_ellipse_special_point::compute();
    if (!ComputeSymbolic())
        return invalidate();
    target()->set_plan_flag(plan_flag::Recomputed, true);
}

bool SymConstructCEllipseSpecialPoint::ComputeSymbolic()
{
    SymbolicStepContext& context = step_context();
    const SymGBasicEllipseBase* part = conic ? context.GetSymEllipsePart(conic.Get()) : nullptr;
    SymBasicGeomObjBase* holder = target() ? context.GetSymGeomObj(target().Get()) : nullptr;
    if (!part || !holder)
        return false;
    const SymEllipse E = part->GetEllipse();
    const SymPoint C = E.center;
    SymPoint P = C;
    if (special_point == 1 || special_point == 2)
    {
        P = special_point == 1 ? E.GetAxisPoint() : E.GetSecondAxisPoint();
        if (side == -1)
            P = SymPoint(SymScalar(2) * C - P);
    }
    holder->SetCenter(P);
    return true;
}

SymConstructCConicFocus::SymConstructCConicFocus(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject,
                                                 edge* focusEdge)
    : construct_c_conic_focus(targetObject, focusEdge), SymConstruction(symbolicAlgorithms)
{
}

void SymConstructCConicFocus::pick_branch()
{
    if (SymbolicContextBase* symbolic = GetContext())
        symbolic->Refresh();
}

void SymConstructCConicFocus::compute()
{
    construct_c_conic_focus::compute();
    s_ellipse N;
    if (!GetConicValue(conic.Get(), N))
        return;
    if (N.kind != kind_ellipse && N.kind != kind_hyperbola && N.kind != kind_parabola)
        return;
    SymbolicStepContext& symbolic = step_context();
    SymGBasicEllipseBase* part = symbolic.GetSymEllipsePart(conic.Get());
    SymBasicGeomObjBase* holder = target_ ? symbolic.GetSymGeomObj(target_.Get()) : nullptr;
    if (!part || !holder)
        return invalidate();
    s_point F1, F2;
    N.get_foci(F1, F2);
    SymEllipse E = part->GetEllipse();
    SymVector G1 = OriginInSymEllipseSteps(), G2 = OriginInSymEllipseSteps();
    E.GetFoci(G1, G2, F1, F2);
    if (focus_index == 0)
        holder->SetCenter(G1);
    else if (focus_index == 1)
        holder->SetCenter(G2);
    target_->set_plan_flag(plan_flag::Recomputed, true);
}
