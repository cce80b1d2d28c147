#include "engine/constructions/SymConicTouchStep.h"

#include "engine/constructions/StepSupport.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/solver/SymbolicStepContext.h"

SymConicTouchStep::SymConicTouchStep(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject,
                                     edge* tangencyEdge, int freedomMark)
    : SymConstruction(symbolicAlgorithms), tangency_edge(tangencyEdge), target_(targetObject),
      freedom_mark_(freedomMark)
{
}

int SymConicTouchStep::ready() const
{
    return has_valid_value(conic.Get()) ? 1 : 0;
}

void SymConicTouchStep::invalidate()
{
    clear_valid_value(target_.Get());
}

void SymConicTouchStep::mark_target()
{
    if (target_)
        target_->set_dof(freedom_mark_);
}

bool SymConicTouchStep::bind_conic()
{
    conic = step_support::bind_known(tangency_edge, target_.Get());
    return conic && step_context().GetSymEllipsePart(conic.Get());
}

std::optional<SymEllipse> SymConicTouchStep::symbolic_conic()
{
    // A copy of the held value: building an empty conic first would cost its coefficients.
    const SymGBasicEllipseBase* part = conic ? step_context().GetSymEllipsePart(conic.Get()) : nullptr;
    if (!part)
        return std::nullopt;
    return part->GetEllipse();
}
