#include "engine/constructions/DivisionPointSteps.h"

#include "engine/constructions/StepSupport.h"
#include "engine/core/Builders.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymbolicStepContext.h"

using namespace step_support;

namespace {

const KRReal kOne(1.0);

SymBasicGeomObjBase* HolderOfInDivisionPointSteps(SymConstruction& step, const KRGObject& object)
{
    return step.step_context().GetSymGeomObj(object.Get());
}

} // namespace

// ---------------------------------------------------------------------------------------
// construct_mid_point

construct_mid_point::construct_mid_point(gobject* firstPoint, gobject* secondPoint, gobject* targetPoint,
                                         int targetIsMidpoint)
    : first(firstPoint), second(secondPoint), target_is_midpoint(targetIsMidpoint), target_(targetPoint)
{
}

int construct_mid_point::ready() const
{
    return has_valid_value(first.Get()) && has_valid_value(second.Get());
}

void construct_mid_point::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_mid_point::store(const s_point& p)
{
    gbasic_geomobj* point = writable(target_);
    if (!point)
    {
        invalidate();
        return;
    }
    point->set_point(p);
    record_success(*this);
}

void construct_mid_point::compute()
{
    const s_point a = first->point();
    const s_point b = second->point();
    if (target_is_midpoint != 0)
        store((a + b) * KRReal(0.5));
    else
        store(KRReal(2.0) * a - b);
}

void construct_mid_point::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

// ---------------------------------------------------------------------------------------
// construct_proportional_point

construct_proportional_point::construct_proportional_point(gobject* firstPoint, gobject* secondPoint,
                                                           gobject* targetPoint, gobject* proportionVertex,
                                                           int targetRole)
    : construct_mid_point(firstPoint, secondPoint, targetPoint, targetRole == 2 ? 1 : 0),
      proportion_vertex(proportionVertex), target_role(targetRole)
{
}

KRReal construct_proportional_point::proportion() const
{
    const auto* vertex = dynamic_cast<const gproportionalpoint*>(proportion_vertex.Get());
    return vertex ? vertex->ratio : KRReal().SetKind(KRReal::Indeterminate);
}

void construct_proportional_point::compute()
{
    const KRReal t = proportion();
    if (!is_finite_value(t))
    {
        invalidate();
        return;
    }
    const s_point a = first->point();
    const s_point b = second->point();
    switch (target_role)
    {
    case 2:
        store((kOne - t) * a + t * b);
        return;
    case 1:
    {
        if (IsNearlyZero(t))
            break;
        const KRReal s = t.Reciprocal();
        store(s * a - ((kOne - t) * s) * b);
        return;
    }
    case 0:
    {
        const KRReal u = kOne - t;
        if (IsNearlyZero(u))
            break;
        const KRReal s = u.Reciprocal();
        store(s * a - (t * s) * b);
        return;
    }
    default:
        break;
    }
    invalidate();
}

// ---------------------------------------------------------------------------------------
// The twins

bool SymConstructMidpoint::ComputeSymbolic()
{
    SymBasicGeomObjBase* a = HolderOfInDivisionPointSteps(*this, first);
    SymBasicGeomObjBase* b = HolderOfInDivisionPointSteps(*this, second);
    SymBasicGeomObjBase* holder = HolderOfInDivisionPointSteps(*this, target_);
    if (!a || !b || !holder)
        return false;
    const SymPoint pa = a->GetPoint();
    const SymPoint pb = b->GetPoint();
    const SymScalar two(2);
    if (target_is_midpoint != 0)
        holder->SetPoint(pa / two + pb / two);
    else
        holder->SetPoint(two * pa - pb);
    return true;
}

void SymConstructProportionalpoint::compute()
{
    construct_proportional_point::compute();
    if (!ComputeSymbolic())
        invalidate();
    if (target_)
        target_->set_plan_flag(plan_flag::Recomputed, true);
}

bool SymConstructProportionalpoint::ComputeSymbolic()
{
    SymBasicGeomObjBase* a = HolderOfInDivisionPointSteps(*this, first);
    SymBasicGeomObjBase* b = HolderOfInDivisionPointSteps(*this, second);
    SymBasicGeomObjBase* holder = HolderOfInDivisionPointSteps(*this, target_);
    if (!a || !b || !holder || !proportion_vertex)
        return false;
    const SymScalar t = step_context().ProportionValue(*proportion_vertex);
    const SymPoint pa = a->GetPoint();
    const SymPoint pb = b->GetPoint();
    const SymScalar one(1);
    switch (target_role)
    {
    case 2:
        holder->SetPoint((one - t) * pa + t * pb);
        return true;
    case 1:
    {
        if (t.IsZero())
            return false;
        const SymScalar s = one / t;
        holder->SetPoint(s * pa - ((one - t) * s) * pb);
        return true;
    }
    case 0:
    {
        if (t.IsOne())
            return false;
        const SymScalar s = one / (one - t);
        holder->SetPoint(s * pa - (t * s) * pb);
        return true;
    }
    default:
        return false;
    }
}
