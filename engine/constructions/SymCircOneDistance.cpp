#include "engine/constructions/SymCircOneDistance.h"

#include "engine/constructions/StepSupport.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/AddedVariableNotifier.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymbolicStepContext.h"

bool SymConstructCD::ComputeSymbolic()
{
    SymbolicStepContext& stepContext = step_context();
    const auto* e = static_cast<const edge*>(edge1.Get());
    gbasic_geomobj* circ = step_support::writable(target_);
    SymBasicGeomObjBase* known = known1 ? stepContext.GetSymGeomObj(known1.Get()) : nullptr;
    SymBasicGeomObjBase* holder = stepContext.GetSymGeomObj(target_.Get());
    if (!e || !circ || !known || !holder)
        return false;
    const SymScalar d = algorithms()->EdgeCenterDistance(*e, side1);
    const s_point q = circ->point();
    AddedVariableNotifier& store = stepContext.AddedVariableStore();
    SymPoint p(SymScalar(0), SymScalar(0));
    const int kind = known1->current_type();
    if (kind != graph_type::CircleValue && kind != graph_type::PointValue)
    {
        const SymLine line = known->GetLine();
        p = is_incidence(*e) ? algorithms()->PointOnLineAtFreeParameter(line, q)
                             : algorithms()->PointAtDistanceFromLineFree(line, d, q);
    }
    else
    {
        SymScalar theta(0);
        p = algorithms()->PointOnCircleAtFreeAngle(known->GetPoint(), d, q, &theta);
        // Around a circle the direction is that from its centre object.
        KRGObject from = known1;
        if (kind == graph_type::CircleValue)
            if (const auto* circle = dynamic_cast<const gcircle*>(known1.Get()); circle && circle->centre())
                from = KRGObject(circle->centre());
        stepContext.RecordDirection(from, target_, theta);
        if (store.Accepts(theta))
            store.DirectionAdded(from, target_, theta);
    }
    const KRReal r0 = circ_radius(*circ);
    stepContext.IntroduceVectorVariables(p, 0);
    if ((circ->view_flags & view_flag::FixedRadius) != 0)
        holder->SetCenter(p);
    else
    {
        const SymScalar radius = stepContext.IntroduceFreeScalar(r0);
        holder->SetCircle(SymCircle(p, radius));
        if (store.Accepts(radius))
            store.RadiusAdded(target_, radius);
    }
    const s_point symbolic(p.GetX().CachedValue(), p.GetY().CachedValue());
    if (step_support::is_finite_point(symbolic) && !(fabs(symbolic.x - q.x) < KRReal(step_tolerance::NearlyZero) &&
                                                     fabs(symbolic.y - q.y) < KRReal(step_tolerance::NearlyZero)))
        circ->set_center(symbolic);
    return true;
}

SymConstructCDRadius::SymConstructCDRadius(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject,
                                           edge* given, edge* radius)
    : SymConstructCD(symbolicAlgorithms, targetObject, given), radius_edge(radius)
{
}

int SymConstructCDRadius::ready() const
{
    // As the numeric radius step: a valid radius alone would build on a given that failed.
    return has_valid_value(radius_edge.Get()) && SymConstructCD::ready();
}

void SymConstructCDRadius::compute()
{
    if (!step_support::ComputeAtConstrainedRadius(step_context(), target_, radius_edge,
                                                  [this] { SymConstructCD::compute(); }))
        invalidate();
}
