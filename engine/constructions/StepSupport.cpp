#include "engine/constructions/StepSupport.h"

#include "engine/geometry/SymCircle.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymbolicStepContext.h"

namespace step_support {

KRGObject bind_known(const KRGObject& givenEdge, const gobject* target)
{
    const auto* e = static_cast<const edge*>(givenEdge.Get());
    if (!e)
        return KRGObject();
    KRGObject known(e->other_end(target));
    if (known)
        known->congruence_update(const_cast<edge*>(e));
    return known;
}

KRGObject other_end(const KRGObject& givenEdge, const gobject* target)
{
    const auto* e = static_cast<const edge*>(givenEdge.Get());
    return KRGObject(e ? e->other_end(target) : nullptr);
}

void fully_fixed(const KRGObject& target)
{
    if (target)
        target->set_dof(0);
}

void give_up(construction& step, gobject* target)
{
    clear_valid_value(target);
    step.construction::invalidate();
}

void mark_valid(gobject* target)
{
    if (!target)
        return;
    target->set_plan_flag(plan_flag::Changed, true);
    target->set_view_flag(view_flag::Updated, true);
}

void record_success(construction& step)
{
    step.was_solved = step.solved;
    step.solved = true;
}

gbasic_geomobj* writable(const KRGObject& target)
{
    return dynamic_cast<gbasic_geomobj*>(target.Get());
}

bool is_finite_point(const s_point& p)
{
    return is_finite_value(p.x) && is_finite_value(p.y);
}

bool nearly_same_point(const s_point& a, const s_point& b)
{
    return (a - b).max_norm() < KRReal(step_tolerance::NearlyZero);
}

bool ComputeAtConstrainedRadius(SymbolicStepContext& context, const KRGObject& target, const KRGObject& radiusEdge,
                                const std::function<void()>& compute)
{
    gbasic_geomobj* circ = writable(target);
    const auto* e = static_cast<const edge*>(radiusEdge.Get());
    SymBasicGeomObjBase* holder = circ ? context.GetSymGeomObj(circ) : nullptr;
    const SymScalar r = e ? context.EdgeValue(*e) : SymScalar(0);
    if (!circ || !e || !holder || !is_finite_value(r.CachedValue()))
        return false;
    holder->SetCircle(SymCircle(holder->GetPoint(), r));
    circ->set_radius(r.CachedValue());
    const bool wasFixed = (circ->view_flags & view_flag::FixedRadius) != 0;
    circ->set_view_flag(view_flag::FixedRadius, true);
    compute();
    circ->set_view_flag(view_flag::FixedRadius, wasFixed);
    circ->set_plan_flag(plan_flag::Recomputed, true);
    return true;
}

} // namespace step_support
