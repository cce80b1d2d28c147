#include "engine/constructions/SymLineTwoDistances.h"

#include "engine/core/Builders.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymLine.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymbolicStepContext.h"

namespace {

const edge* AsEdgeInSymLineTwoDistances(const KRGObject& e)
{
    return static_cast<const edge*>(e.Get());
}

bool IsTangencyInSymLineTwoDistances(const edge& e)
{
    return e.type_code() == graph_type::gtangency;
}

// The object that stands for a circle's centre in the context's direction records: a
// circle's centre point when it has one, else the object itself.
KRGObject CentreOf(const KRGObject& circle)
{
    if (const auto* c = dynamic_cast<const gcircle*>(circle.Get()))
        if (c->type_code() == graph_type::gcircle && c->centre())
            return KRGObject(c->centre());
    return circle;
}

} // namespace

SymLine SymGeometryAlgorithms::OrientedLineThroughTwoPoints(const SymPoint& P1, const SymPoint& P2, int orientation,
                                                            const SymScalar& s, bool s_known, const SymScalar& t,
                                                            bool use_angle)
{
    SymVector n(SymScalar(0), SymScalar(0));
    if (use_angle)
    {
        SymVector v(new SymPolarVector(SymScalar(1), t));
        if (orientation < 0)
            v = v.Negated();
        n = v.Perpendicular();
    }
    else
    {
        const SymVector v = orientation > 0 ? P2 - P1 : P1 - P2;
        n = v.Perpendicular();
        // A known distance between the points is the normal's length: dividing by it keeps
        // the normal a unit vector without a square root.
        if (s_known)
            n = SymVector(n.GetX() / s, n.GetY() / s, true);
    }
    const SymScalar c = StepContextOf(context).IntroduceDistanceVariable(SymDotProduct(n.Negated(), P1), 0);
    return SymLine(n, c);
}

SymLine SymGeometryAlgorithms::LineAtDistancesFromTwoPoints(const SymPoint& P1, const SymScalar& d1,
                                                            const SymPoint& P2, const SymScalar& d2, int orientation,
                                                            int& status)
{
    status = 0;
    SymbolicStepContext& names = StepContextOf(context);
    const SymVector v = orientation == 1 ? P2 - P1 : P1 - P2;
    const SymScalar e = orientation == 1 ? d1 - d2 : d2 - d1;
    const SymScalar w = names.IntroduceDistanceVariable(SymDotProduct(v, v), 0);
    const SymScalar k = e / w;
    const SymScalar m = sqrt(w - e * e) / w;
    const SymScalar vx = v.GetX(), vy = v.GetY();
    const SymScalar nx = names.IntroduceAngleVariable(-(k * vx) - m * vy, 0);
    const SymScalar ny = names.IntroduceAngleVariable(m * vx - k * vy, 0);
    const SymVector n(nx, ny, true);
    // A tangent from a point: the constant from the point keeps it exactly on the line.
    const SymScalar c = d2.IsZero() ? names.IntroduceAngleVariable(-SymDotProduct(n, P2), 0)
                                    : names.IntroduceAngleVariable(d1 - SymDotProduct(n, P1), 0);
    return SymLine(n, c);
}

bool SymConstructLDD::TangentAtPointOnCircle(const KRGObject& A, SymBasicGeomObjBase& HA, const KRGObject& C,
                                             SymBasicGeomObjBase& HC, SymLine& out)
{
    SymbolicStepContext& context = step_context();
    const KRGObject target = this->target();
    if (!target || !SymbolicStepContext::FindIncidentEdge(target.Get(), C.Get(), graph_type::gtangency) ||
        !SymbolicStepContext::FindIncidentEdge(A.Get(), C.Get(), graph_type::gincidence))
        return false;
    const SymPoint PA = HA.GetPoint();
    SymScalar t;
    SymVector v = context.FindDirection(CentreOf(C), A, t) ? SymVector(new SymPolarVector(SymScalar(1), t))
                                                           : SymVector(PA - HC.GetPoint());
    SymScalar c = SymDotProduct(v.Negated(), PA);
    // (v, c) puts the centre on its negative side; the numeric line decides.
    if (signed_distance(C->point(), target->line()) > KRReal(0))
    {
        v = v.Negated();
        c = -c;
    }
    out = SymLine(v, c);
    return true;
}

int SymConstructLDD::SymbolicLine(SymLine& out)
{
    if (!edge1 || !edge2 || !known1 || !known2)
        return 1;
    SymGeometryAlgorithms& algorithms = *this->algorithms();
    const SymScalar d1 = algorithms.EdgeCenterDistance(*AsEdgeInSymLineTwoDistances(edge1), sign1);
    const SymScalar d2 = algorithms.EdgeCenterDistance(*AsEdgeInSymLineTwoDistances(edge2), sign2);
    if (!is_circ_kind(*known1) || !is_circ_kind(*known2))
        return 1;
    SymbolicStepContext& context = step_context();
    SymBasicGeomObjBase* H1 = context.GetSymGeomObj(known1.Get());
    SymBasicGeomObjBase* H2 = context.GetSymGeomObj(known2.Get());
    if (!H1 || !H2)
        return 1;
    const SymPoint P1 = H1->GetPoint(), P2 = H2->GetPoint();
    SymScalar s(0), t(0);
    const bool s_known = context.FindDistance(known1.Get(), known2.Get(), s);
    bool use_angle = context.FindDirection(known1, known2, t);
    // Points of given coordinates: their difference is as short as an angle and needs no
    // trigonometry.
    SymVector ignored(SymScalar(0), SymScalar(0));
    if (use_angle && context.FindCoordinates(known1.Get(), ignored) && context.FindCoordinates(known2.Get(), ignored))
        use_angle = false;

    const edge& e1 = *AsEdgeInSymLineTwoDistances(edge1);
    const edge& e2 = *AsEdgeInSymLineTwoDistances(edge2);
    if (is_incidence(e1) && is_incidence(e2))
    {
        out = algorithms.OrientedLineThroughTwoPoints(P1, P2, orientation, s, s_known, t, use_angle);
        SymLine existing;
        if (context.FindLineThrough(known1.Get(), known2.Get(), existing))
        {
            const KRReal agree = dot_product(existing.GetNumericValue().normal, out.GetNumericValue().normal);
            out = agree > KRReal(0) ? existing : existing.Negated();
        }
        return 0;
    }
    if (is_incidence(e1) && IsTangencyInSymLineTwoDistances(e2) && TangentAtPointOnCircle(known1, *H1, known2, *H2, out))
        return 0;
    if (IsTangencyInSymLineTwoDistances(e1) && is_incidence(e2) && TangentAtPointOnCircle(known2, *H2, known1, *H1, out))
        return 0;
    int status = 0;
    out = algorithms.LineAtDistancesFromTwoPoints(P1, d1, P2, d2, orientation, status);
    return status;
}

bool SymConstructLDD::ComputeSymbolic()
{
    SymLine line;
    if (SymbolicLine(line) != 0)
        return false;
    SymBasicGeomObjBase* holder = step_context().GetSymGeomObj(target().Get());
    if (!holder)
        return false;
    holder->SetLine(line);
    return true;
}
