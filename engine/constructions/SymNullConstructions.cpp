#include "engine/constructions/SymNullConstructions.h"

#include "engine/constructions/StepSupport.h"
#include "engine/geometry/SymConic.h"
#include "engine/solver/AddedVariableNotifier.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/solver/SymGTranslationBase.h"
#include "engine/solver/SymbolicStepContext.h"
#include "engine/solver/Transformations.h"

SymNullConstruction::SymNullConstruction(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject)
    : null_construction(targetObject), SymConstruction(symbolicAlgorithms)
{
}

void SymNullConstruction::notify_context()
{
    NotifyChangedEdges(target());
}

SymBasicGeomObjBase* SymNullConstruction::HolderOfKind(bool (*isKind)(const gobject&))
{
    const KRGObject t = target();
    SymBasicGeomObjBase* holder = t && isKind(*t) ? step_context().GetSymGeomObj(t.Get()) : nullptr;
    if (!holder)
        step_support::give_up(*this, t.Get());
    return holder;
}

void SymNullPointConstruction::compute()
{
    SymBasicGeomObjBase* holder = HolderOfKind(is_circ_kind);
    if (!holder)
        return;
    const KRGObject t = target();
    SymbolicStepContext& stepContext = step_context();
    if (t->current_type() == graph_type::PointValue)
    {
        stepContext.AssignPointVariables(t);
        t->set_plan_flag(plan_flag::Recomputed, true);
        return;
    }
    AddedVariableNotifier& store = stepContext.AddedVariableStore();
    const SymPoint centre = stepContext.NewFreePoint(t->point());
    store.ReportCoordinates(t, centre);
    if ((t->view_flags & view_flag::FixedRadius) != 0)
    {
        holder->SetCenter(centre);
        return;
    }
    const SymScalar radius = stepContext.IntroduceFreeScalar(t->radius());
    if (store.Accepts(radius))
        store.RadiusAdded(t, radius);
    holder->SetCircle(SymCircle(centre, radius));
}

void SymNullLineConstruction::compute()
{
    SymBasicGeomObjBase* holder = HolderOfKind(is_line_kind);
    if (!holder)
        return;
    const KRGObject t = target();
    SymbolicStepContext& stepContext = step_context();
    const SymLine line = stepContext.NewFreeLine(t->line());
    holder->SetLine(line);
    t->set_plan_flag(plan_flag::Recomputed, true);
    AddedVariableNotifier& store = stepContext.AddedVariableStore();
    const SymScalar angle = line.GetNormal().Angle();
    if (store.Accepts(angle))
        store.DirectionAdded(KRGObject(), t, angle);
}

void SymNullConicConstruction::compute()
{
    const KRGObject t = target();
    SymbolicStepContext& stepContext = step_context();
    const auto* conic = dynamic_cast<const gellipse*>(t.Get());
    SymGBasicEllipseBase* part = conic ? stepContext.GetSymEllipsePart(conic) : nullptr;
    if (!part)
    {
        step_support::give_up(*this, t.Get());
        return;
    }
    part->SetEllipse(stepContext.NewFreeConic(algorithms(), conic->conic()));
    t->set_plan_flag(plan_flag::Recomputed, true);
}

void SymNullTranslationConstruction::compute()
{
    const KRGObject t = target();
    auto* translation = dynamic_cast<SymGTranslationBase*>(t.Get());
    if (!translation || t->type_code() != graph_type::gtranslation)
    {
        step_support::give_up(*this, t.Get());
        return;
    }
    translation->SetVector(step_context().NewFreePoint(s_point(t->direction())));
}
