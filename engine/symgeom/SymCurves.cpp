#include "engine/symgeom/SymCurves.h"

#include "engine/core/Builders.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/GraphTypeSets.h"
#include "engine/solver/SymbolicStepContext.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"

namespace
{
bool HasWholeObject(int code)
{
    return graph_type::IsSymbolicCurveCode(code) || code == graph_type::gcentral_conic;
}

// The step context of the curve's algorithms; null without one (a curve made outside a
// facade then names nothing).
SymbolicStepContext* StepContextOf(const SymGeomObj& curve)
{
    SymGeometryAlgorithms* algorithms = curve.Algorithms();
    if (!algorithms || !algorithms->context)
        return nullptr;
    return &StepContextOf(algorithms->context);
}

void NameVector(SymbolicStepContext* context, SymVector& v)
{
    if (context)
        context->IntroduceVectorVariables(v, 0);
}
} // namespace

SymGCurve* GetSymCurvePart(const gobject* object)
{
    const int code = object ? object->type_code() : -1;
    if (code != graph_type::gcircle && !HasWholeObject(code))
        return nullptr;
    return dynamic_cast<SymGCurve*>(const_cast<gobject*>(object));
}

gobject* GetCurveOwner(const SymGCurve* curve)
{
    if (!curve || !HasWholeObject(curve->GetTypeCode()))
        return nullptr;
    return dynamic_cast<gobject*>(const_cast<SymGCurve*>(curve));
}

SymLine SymGCurve::TangentAtCurvePoint(const KRGObject& point)
{
    gobject* owner = GetCurveOwner(this);
    if (!owner)
        return TangentAtPoint(SymbolicPointOf(point.Get()));
    SymScalar t;
    SymbolicStepContext* context = StepContextOf(*this);
    const KRGObject curve(owner);
    if (!context || !context->FindAnimationParameter(point, curve, t))
    {
        const SymBasicGeomObj* part = GetSymGeomObj(point.Get());
        t = part ? part->GetCurveParameter() : SymScalar(0);
    }
    return TangentAtParameter(t);
}

SymLine SymGCurve::TangentAtParameter(const SymScalar& t)
{
    return TangentAtPoint(PointAtParameter(t));
}

SymLine SymGCurve::TangentAtPoint(const SymPoint& p)
{
    (void)p;
    return SymLine();
}

SymParametricCurve SymGCurve::OffsetCurve(const SymScalar& t, const SymScalar& s)
{
    SymbolicStepContext* context = StepContextOf(*this);
    SymVector n = TangentAtParameter(t).GetNormal();
    NameVector(context, n);
    n.Representation().Normalize();
    NameVector(context, n);
    SymVector p = PointAtParameter(t);
    NameVector(context, p);
    return SymParametricCurve(p.GetX() + n.GetX() * s, p.GetY() + n.GetY() * s, t);
}

bool SymGCurve::GetParametricEquations(SymScalar& x, SymScalar& y, bool keepSymbolic)
{
    (void)x, (void)y, (void)keepSymbolic;
    return false;
}

bool SymGCurve::GetImplicitEquation(SymScalar& equation, bool symbolic)
{
    (void)equation, (void)symbolic;
    return false;
}
