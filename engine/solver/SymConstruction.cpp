#include "engine/solver/SymConstruction.h"

#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/GobList.h"
#include "engine/solver/SymbolicStepContext.h"

SymConstruction::SymConstruction(SymGeometryAlgorithms* symbolicAlgorithms)
    : algorithms_(symbolicAlgorithms), context_(symbolicAlgorithms ? symbolicAlgorithms->context : nullptr)
{
}

SymbolicStepContext& SymConstruction::step_context() const
{
    return StepContextOf(context_);
}

void SymConstruction::NotifyChangedEdges(KRGObject target)
{
    if (!target || !target->incidence())
        return;
    // Its own walk: the context may walk incidence lists while it notes an edge.
    gob_list_iterator walk(*target->incidence());
    while (gobject* object = walk.next())
    {
        if ((object->plan_flags & plan_flag::Relaxed) == 0 || !object->is_edge())
            continue;
        auto* e = static_cast<edge*>(object);
        const gobject* other = e->other_end(target.Get());
        if (!other || (other->plan_flags & plan_flag::Recomputed) != 0)
            step_context().NoteStaleEdge(e);
    }
}
