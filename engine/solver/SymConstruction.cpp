#include "engine/solver/SymConstruction.h"

#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/core/Builders.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymBasicGeomObjBase.h"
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

// ---------------------------------------------------------------------------------------
// The offsets of circ constraints.

SymScalar SymConstruction::CircEdgeOffset(const edge& e, const gobject& given, int side)
{
    SymbolicStepContext& stepContext = step_context();
    SymScalar s = stepContext.EdgeValue(e);
    if (edge_from_circumference(e, given))
    {
        if (side >= 0)
            s = -s;
        const SymBasicGeomObjBase* holder = stepContext.GetSymGeomObj(&given);
        s = s + (holder ? holder->GetCircle().radius : SymScalar(circ_radius(given)));
    }
    return s;
}

SymScalar SymConstruction::LineEdgeOffset(const edge& e)
{
    return step_context().EdgeValue(e);
}

SymScalar SymConstruction::EdgeOffset(const edge& e, const gobject& target, const gobject& given, int side)
{
    (void)target;
    const int kind = given.current_type();
    if (kind == graph_type::CircleValue || kind == graph_type::PointValue)
        return CircEdgeOffset(e, given, side);
    if (kind == graph_type::gline || kind == graph_type::gsegment)
        return LineEdgeOffset(e);
    return SymScalar(0);
}
