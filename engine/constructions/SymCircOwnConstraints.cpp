#include "engine/constructions/SymCircOwnConstraints.h"

#include "engine/constructions/StepSupport.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymbolicStepContext.h"

SymConstructCRadius::SymConstructCRadius(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject,
                                         edge* radius)
    : SymNullPointConstruction(symbolicAlgorithms, targetObject), radius_edge(radius)
{
}

int SymConstructCRadius::ready() const
{
    return has_valid_value(radius_edge.Get());
}

void SymConstructCRadius::compute()
{
    const KRGObject t = target();
    SymNullPointConstruction::compute();
    SymBasicGeomObjBase* holder = t ? step_context().GetSymGeomObj(t.Get()) : nullptr;
    gbasic_geomobj* circ = step_support::writable(t);
    const auto* e = static_cast<const edge*>(radius_edge.Get());
    if (!holder || !circ || !e || !has_valid_value(t.Get()))
    {
        step_support::give_up(*this, t.Get());
        return;
    }
    const SymScalar r = step_context().EdgeValue(*e);
    if (!is_finite_value(r.CachedValue()))
    {
        step_support::give_up(*this, t.Get());
        return;
    }
    holder->SetCircle(SymCircle(holder->GetPoint(), r));
    step_support::record_success(*this);
    circ->set_radius(r.CachedValue());
    t->set_plan_flag(plan_flag::Recomputed, true);
}

bool SymConstructCCoordinates::ComputeSymbolic()
{
    const auto* e = static_cast<const edge*>(edge1.Get());
    SymBasicGeomObjBase* holder = step_context().GetSymGeomObj(target_.Get());
    if (!holder || !e)
        return false;
    holder->SetCenter(step_context().EdgeCoordinates(*e));
    return true;
}

void SymConstructCEquation::compute()
{
    construct_c_equation::compute();
    if (!ComputeSymbolic())
    {
        invalidate();
        return;
    }
    target_->set_plan_flag(plan_flag::Recomputed, true);
}

bool SymConstructCEquation::ComputeSymbolic()
{
    const auto* e = static_cast<const edge*>(edge1.Get());
    SymBasicGeomObjBase* holder = target_ ? step_context().GetSymGeomObj(target_.Get()) : nullptr;
    if (!holder || !e)
        return false;
    holder->SetCircle(step_context().EdgeCircle(*e));
    return true;
}
