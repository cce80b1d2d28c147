#include "engine/constructions/SymCircOwnConstraints.h"

#include "engine/constructions/CircTwoDistances.h"
#include "engine/constructions/StepSupport.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymDistances.h"
#include "engine/solver/AddedVariableNotifier.h"
#include "engine/solver/GraphTypeCodes.h"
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

// ---------------------------------------------------------------------------------------
// Concentric circs

bool SymConstructCConcentric::ComputeSymbolic()
{
    SymbolicStepContext& stepContext = step_context();
    SymBasicGeomObjBase* known = known1 ? stepContext.GetSymGeomObj(known1.Get()) : nullptr;
    SymBasicGeomObjBase* holder = stepContext.GetSymGeomObj(target_.Get());
    if (!known || !holder)
        return false;
    const SymPoint centre = known->GetPoint();
    if ((target_->view_flags & view_flag::FixedRadius) != 0)
    {
        holder->SetCenter(centre);
        return true;
    }
    const SymScalar radius = stepContext.IntroduceFreeScalar(target_->radius());
    holder->SetCircle(SymCircle(centre, radius));
    AddedVariableNotifier& store = stepContext.AddedVariableStore();
    if (store.Accepts(radius))
        store.RadiusAdded(target_, radius);
    return true;
}

SymConstructCConcentricRadius::SymConstructCConcentricRadius(SymGeometryAlgorithms* symbolicAlgorithms,
                                                             gobject* targetObject, edge* concentricity,
                                                             edge* radius)
    : SymConstructCConcentric(symbolicAlgorithms, targetObject, concentricity), radius_edge(radius)
{
}

int SymConstructCConcentricRadius::ready() const
{
    return has_valid_value(radius_edge.Get());
}

void SymConstructCConcentricRadius::compute()
{
    if (!step_support::ComputeAtConstrainedRadius(step_context(), target_, radius_edge,
                                                  [this] { SymConstructCConcentric::compute(); }))
        invalidate();
}

bool SymConstructCConcentricD::ComputeSymbolic()
{
    SymbolicStepContext& stepContext = step_context();
    const auto* e = static_cast<const edge*>(edge2.Get());
    if (!e || !known1 || !known2 || !is_circ_kind(*known1))
        return false;
    SymBasicGeomObjBase* h1 = stepContext.GetSymGeomObj(known1.Get());
    SymBasicGeomObjBase* h2 = stepContext.GetSymGeomObj(known2.Get());
    SymBasicGeomObjBase* holder = stepContext.GetSymGeomObj(target_.Get());
    if (!h1 || !h2 || !holder)
        return false;
    const SymScalar z = EdgeOffset(*e, *target_, *known2, side1);
    bool targetAtLeastOther = false;
    const SymScalar t(edge_radius_coefficient(*e, *target_, side1, circ_radius(*target_), targetAtLeastOther));
    const SymPoint pc = h1->GetPoint();
    const int code = e->type_code();
    SymScalar radius;
    if (!is_circ_kind(*known2))
    {
        SymScalar i;
        if (!stepContext.FindDistance(known1.Get(), known2.Get(), i))
            i = SymSignedDistance(pc, h2->GetLine());
        if (i.CachedValue() < KRReal(0.0))
            i = -i;
        radius = code == graph_type::gincidence || code == graph_type::gtangency ? i : t * (i - z);
    }
    else
    {
        bool found = false;
        const SymScalar i = stepContext.DistanceBetween(known1.Get(), known2.Get(), found);
        if (code == graph_type::gincidence)
        {
            stepContext.RecordDirection(known1, known2, (h2->GetPoint() - pc).Angle());
            radius = i;
        }
        else
        {
            const KRReal current = holder->GetRadius().CachedValue();
            if (current.value > i.CachedValue().value && current.value > z.CachedValue().value)
                radius = i + z;
            else
                radius = t * (i - z);
        }
    }
    holder->SetCircle(SymCircle(pc, radius));
    return true;
}
