#include "engine/constructions/SymCentralConicSteps.h"

#include "engine/constructions/ConicStepSupport.h"
#include "engine/core/Builders.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/solver/SymTransformParts.h"
#include "engine/solver/SymbolicStepContext.h"
#include "engine/solver/Transformations.h"

namespace {

// The focus index the constraint carries; -1 for an edge that is not a focus constraint.
int FocusIndexOf(const KRGObject& focusEdge)
{
    const auto* focus = dynamic_cast<const gconic_focus*>(focusEdge.Get());
    return focus ? focus->focus_index() : -1;
}

bool IsCentralKind(int kind)
{
    return kind == kind_ellipse || kind == kind_hyperbola;
}

// The semi-axis along the focal axis: a hyperbola's first, an ellipse's longer.
KRReal FocalSemiAxis(const s_ellipse& conic)
{
    KRReal a;
    conic.major_semi_axis(a);
    return a;
}

// (cos theta, sin theta).
SymVector UnitAt(const SymScalar& theta)
{
    return SymVector(cos(theta), sin(theta));
}

SymPoint OriginInSymCentralConicSteps()
{
    return SymPoint(SymScalar(0), SymScalar(0));
}

} // namespace

// ---------------------------------------------------------------------------------------
// The frame

template <class NumericStep>
void SymCentralConicTwin<NumericStep>::compute()
{
    NumericStep::compute();
    const KRGObject target = this->target();
    SymGBasicEllipseBase* part = target ? step_context().GetSymEllipsePart(target.Get()) : nullptr;
    if (!part)
        return this->invalidate();
    SymEllipse conic(algorithms());
    if (!SymbolicConicFromImage(conic) && compute_symbolic(conic) != 0)
        return this->invalidate();
    part->SetEllipse(conic);
    target->set_plan_flag(plan_flag::Recomputed, true);
}

template <class NumericStep>
void SymCentralConicTwin<NumericStep>::pick_branch()
{
    if (SymbolicContextBase* symbolic = GetContext())
        symbolic->Refresh();
    NumericStep::pick_branch();
}

template <class NumericStep>
bool SymCentralConicTwin<NumericStep>::KnownPoint(const KRGObject& known, SymPoint& out)
{
    const SymBasicGeomObjBase* holder = known ? step_context().GetSymGeomObj(known.Get()) : nullptr;
    if (!holder)
        return false;
    out = holder->GetPoint();
    return true;
}

template <class NumericStep>
s_ellipse SymCentralConicTwin<NumericStep>::NewConic() const
{
    s_ellipse conic;
    GetConicValue(this->target().Get(), conic);
    return conic;
}

template class SymCentralConicTwin<construct_central_conic_oncurve>;
template class SymCentralConicTwin<construct_central_conic_oncurve2>;
template class SymCentralConicTwin<construct_central_conic_oncurve3>;
template class SymCentralConicTwin<construct_central_conic_oncurve4>;
template class SymCentralConicTwin<construct_central_conic_oncurve5>;
template class SymCentralConicTwin<construct_central_conic_focus>;
template class SymCentralConicTwin<construct_central_conic_focus_focus>;
template class SymCentralConicTwin<construct_central_conic_oncurve_focus>;
template class SymCentralConicTwin<construct_central_conic_oncurve_focus_focus>;

bool ImageOfSourceConic(SymbolicStepContext& context, const KRGObject& imageEdge, SymEllipse& out)
{
    const auto* image = dynamic_cast<const gimage*>(imageEdge.Get());
    if (!image || !image->pair)
        return false;
    gobject* transformation = image->first_end;
    gobject* source = image->pair->other_end(transformation);
    if (!source || (source->plan_flags & plan_flag::Recomputed) == 0)
        return false;
    const SymGBasicEllipseBase* sourcePart = context.GetSymEllipsePart(source);
    const SymGTransformBase* map = SymTransformPartOf(transformation);
    if (!sourcePart || !map)
        return false;
    // A conic made from its defining points is rebuilt from its own givens instead: only
    // coefficients carry over through a map unchanged in form.
    SymEllipse conic = sourcePart->GetEllipse();
    if (conic.definedByPoints)
        return false;
    conic.Transform(image->is_source != 0 ? map->GetTransform().Inverse() : map->GetTransform());
    out = conic;
    return true;
}

// ---------------------------------------------------------------------------------------
// Points on the curve

int SymConstructCentralConicOncurve::compute_symbolic(SymEllipse& out)
{
    SymPoint P = OriginInSymCentralConicSteps();
    if (!KnownPoint(point, P))
        return 1;
    const s_ellipse N = NewConic();
    SymbolicStepContext& names = step_context();
    if (IsCentralKind(N.kind))
    {
        s_point F1, F2;
        N.get_foci(F1, F2);
        const SymPoint G1 = names.NewFreePoint(F1), G2 = names.NewFreePoint(F2);
        const SymScalar s = names.IntroduceDistanceVariable(SymPointDistance(G1, G2), 1);
        const SymScalar d1 = names.IntroduceDistanceVariable(SymPointDistance(G1, P), 1);
        const SymScalar d2 = names.IntroduceDistanceVariable(SymPointDistance(G2, P), 1);
        out = algorithms()->CentralConicFromFociAndPoint(G1, G2, s, d1, d2, P, conic_kind);
    }
    else if (N.kind == kind_parabola)
    {
        // The focus and the axis direction (vertex towards focus) are free; the focal length
        // puts P on the curve, as the numeric step finds it: f = (|P - G| - (P - G).u) / 2.
        const SymPoint G = names.NewFreePoint(N.point2);
        const SymVector u = UnitAt(names.NewThetaVariable(vector_angle(N.point2 - N.point1)));
        const SymVector w = P - G;
        const SymScalar f = (SymPointDistance(G, P) - SymDotProduct(w, u)) / SymScalar(2);
        out = algorithms()->ParabolaFromTwoPoints(G, SymPoint(G - u * f));
    }
    return 0;
}

int SymConstructCentralConicOncurve2::compute_symbolic(SymEllipse& out)
{
    SymPoint P1 = OriginInSymCentralConicSteps(), P2 = OriginInSymCentralConicSteps();
    if (!KnownPoint(point1, P1) || !KnownPoint(point2, P2))
        return 1;
    const s_ellipse N = NewConic();
    const SymPoint C = step_context().NewFreePoint(N.point1);
    out = algorithms()->CentralConicThroughTwoPoints(C, P1, P2, N);
    return 0;
}

int SymConstructCentralConicOncurve3::compute_symbolic(SymEllipse& out)
{
    SymPoint P1 = OriginInSymCentralConicSteps(), P2 = OriginInSymCentralConicSteps(), P3 = OriginInSymCentralConicSteps();
    if (!KnownPoint(point1, P1) || !KnownPoint(point2, P2) || !KnownPoint(point3, P3))
        return 1;
    const s_ellipse N = NewConic();
    const SymPoint C = step_context().NewFreePoint(N.point1);
    out = algorithms()->CentralConicThroughThreePoints(C, P1, P2, P3, N);
    return 0;
}

int SymConstructCentralConicOncurve4::compute_symbolic(SymEllipse& out)
{
    SymPoint P1 = OriginInSymCentralConicSteps(), P2 = OriginInSymCentralConicSteps(), P3 = OriginInSymCentralConicSteps(), P4 = OriginInSymCentralConicSteps();
    if (!KnownPoint(point1, P1) || !KnownPoint(point2, P2) || !KnownPoint(point3, P3) || !KnownPoint(point4, P4))
        return 1;
    quadratic_form nearest;
    NewConic().get_quadratic_form(nearest);
    out = algorithms()->ConicThroughFourPoints(P1, P2, P3, P4, nearest);
    return 0;
}

int SymConstructCentralConicOncurve5::compute_symbolic(SymEllipse& out)
{
    SymPoint P1 = OriginInSymCentralConicSteps(), P2 = OriginInSymCentralConicSteps(), P3 = OriginInSymCentralConicSteps(), P4 = OriginInSymCentralConicSteps(), P5 = OriginInSymCentralConicSteps();
    if (!KnownPoint(point1, P1) || !KnownPoint(point2, P2) || !KnownPoint(point3, P3) || !KnownPoint(point4, P4) ||
        !KnownPoint(point5, P5))
        return 1;
    out = algorithms()->ConicThroughFivePoints(P1, P2, P3, P4, P5);
    return 0;
}

// ---------------------------------------------------------------------------------------
// Foci

int SymConstructCentralConicFocus::compute_symbolic(SymEllipse& out)
{
    SymPoint F = OriginInSymCentralConicSteps();
    if (!KnownPoint(focus, F))
        return 1;
    const s_ellipse N = NewConic();
    SymbolicStepContext& names = step_context();
    if (N.kind == kind_parabola)
    {
        if (FocusIndexOf(focus_edge) == 0)
            out = algorithms()->ParabolaFromTwoPoints(names.NewFreePoint(N.point2), F);
        else
            out = algorithms()->ParabolaFromTwoPoints(F, names.NewFreePoint(N.point1));
    }
    else if (IsCentralKind(N.kind))
    {
        // The numeric step made the given focus the new conic's first focus and kept the
        // other; the size along the focal axis it kept becomes free too.
        s_point F1, F2;
        N.get_foci(F1, F2);
        const SymPoint G = names.NewFreePoint(F2);
        const SymScalar a = names.NewDistanceVariable(FocalSemiAxis(N));
        const SymScalar s = names.IntroduceDistanceVariable(SymPointDistance(F, G), 1);
        out = algorithms()->CentralConicFromFociAndSemiAxis(F, G, s, a, conic_kind);
    }
    return 0;
}

SymConstructCentralConicFocusFocus::SymConstructCentralConicFocusFocus(SymGeometryAlgorithms* symbolicAlgorithms,
                                                                       gobject* targetObject, edge* focusEdge1,
                                                                       edge* focusEdge2, int conicKind,
                                                                       edge* imageEdge)
    : SymCentralConicTwin(symbolicAlgorithms, targetObject, focusEdge1, focusEdge2, conicKind), image_edge(imageEdge)
{
}

bool SymConstructCentralConicFocusFocus::SymbolicConicFromImage(SymEllipse& out)
{
    return ImageOfSourceConic(step_context(), image_edge, out);
}

int SymConstructCentralConicFocusFocus::compute_symbolic(SymEllipse& out)
{
    SymPoint A = OriginInSymCentralConicSteps(), B = OriginInSymCentralConicSteps();
    if (!KnownPoint(focus1, A) || !KnownPoint(focus2, B))
        return 1;
    const s_ellipse N = NewConic();
    const int index = FocusIndexOf(focus_edge1);
    if (N.kind == kind_parabola)
    {
        out = index == 1 ? algorithms()->ParabolaFromTwoPoints(A, B) : algorithms()->ParabolaFromTwoPoints(B, A);
    }
    else if (IsCentralKind(N.kind))
    {
        SymbolicStepContext& names = step_context();
        bool found = false;
        const SymScalar s = names.DistanceBetween(focus1.Get(), focus2.Get(), found);
        const SymScalar a = names.NewDistanceVariable(FocalSemiAxis(N));
        out = index == 0 ? algorithms()->CentralConicFromFociAndSemiAxis(A, B, s, a, conic_kind)
                         : algorithms()->CentralConicFromFociAndSemiAxis(B, A, s, a, conic_kind);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// A point on the curve and foci

int SymConstructCentralConicOncurveFocus::compute_symbolic(SymEllipse& out)
{
    SymPoint P = OriginInSymCentralConicSteps(), F = OriginInSymCentralConicSteps();
    if (!KnownPoint(point, P) || !KnownPoint(focus, F))
        return 1;
    const s_ellipse N = NewConic();
    const int index = FocusIndexOf(focus_edge);
    SymbolicStepContext& names = step_context();
    bool found = false;
    const SymScalar dFP = names.DistanceBetween(focus.Get(), point.Get(), found);
    if (IsCentralKind(N.kind))
    {
        s_point F1, F2;
        N.get_foci(F1, F2);
        const SymPoint G = names.NewFreePoint(index == 1 ? F1 : F2);
        const SymScalar s = names.IntroduceDistanceVariable(SymPointDistance(G, F), 1);
        const SymScalar dG = names.IntroduceDistanceVariable(SymPointDistance(G, P), 1);
        out = index == 1 ? algorithms()->CentralConicFromFociAndPoint(G, F, s, dG, dFP, P, conic_kind)
                         : algorithms()->CentralConicFromFociAndPoint(F, G, s, dFP, dG, P, conic_kind);
        return 0;
    }
    if (N.kind != kind_parabola || (index != 0 && index != 1))
        return 0;
    const s_point numericF = F.GetNumeric();
    const SymVector w = P - F;
    if (index == 0)
    {
        // F is the vertex; in the axis frame P lies at height a and offset c, and the focal
        // length is c^2 / (4 a).
        const SymVector u = UnitAt(names.NewThetaVariable(vector_angle(N.point2 - numericF)));
        const SymScalar a = SymDotProduct(w, u);
        const SymScalar c = SymCrossProduct(w, u);
        const SymScalar t = a / (c * c);
        const SymScalar f = SymScalar(1) / (SymScalar(4) * t);
        out = algorithms()->ParabolaFromTwoPoints(SymPoint(F + u * f), F);
        return 0;
    }
    // F is the focus; u points from it towards the vertex.
    const SymVector u = UnitAt(names.NewThetaVariable(vector_angle(N.point1 - numericF)));
    const SymScalar d = SymPointDistance(P, F);
    const SymScalar c = SymCrossProduct(w, u);
    const SymScalar e = sqrt(d * d - c * c);
    const SymScalar g = SymDotProduct(w, u).IsNumericallyGreater(SymScalar(0)) ? d + e : d - e;
    out = algorithms()->ParabolaFromTwoPoints(F, SymPoint(F + u * (g / SymScalar(2))));
    return 0;
}

SymConstructCentralConicOncurveFocusFocus::SymConstructCentralConicOncurveFocusFocus(
    SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject, edge* curveEdge, edge* focusEdge1,
    edge* focusEdge2, int conicKind, edge* imageEdge)
    : SymCentralConicTwin(symbolicAlgorithms, targetObject, curveEdge, focusEdge1, focusEdge2, conicKind),
      image_edge(imageEdge)
{
}

bool SymConstructCentralConicOncurveFocusFocus::SymbolicConicFromImage(SymEllipse& out)
{
    return ImageOfSourceConic(step_context(), image_edge, out);
}

int SymConstructCentralConicOncurveFocusFocus::compute_symbolic(SymEllipse& out)
{
    SymPoint P = OriginInSymCentralConicSteps(), A = OriginInSymCentralConicSteps(), B = OriginInSymCentralConicSteps();
    if (!KnownPoint(point, P) || !KnownPoint(focus1, A) || !KnownPoint(focus2, B))
        return 1;
    SymbolicStepContext& names = step_context();
    bool found = false;
    const SymScalar s = names.DistanceBetween(focus1.Get(), focus2.Get(), found);
    const SymScalar d1 = names.DistanceBetween(focus1.Get(), point.Get(), found);
    const SymScalar d2 = names.DistanceBetween(point.Get(), focus2.Get(), found);
    out = FocusIndexOf(focus_edge1) == 0
              ? algorithms()->CentralConicFromFociAndPoint(A, B, s, d1, d2, P, conic_kind)
              : algorithms()->CentralConicFromFociAndPoint(B, A, s, d2, d1, P, conic_kind);
    return 0;
}
