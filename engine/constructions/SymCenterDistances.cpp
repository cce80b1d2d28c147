// The members of SymGeometryAlgorithms that give the symbolic centre distance a constraint
// implies; they make the same case choices as the numeric measures (edge_center_distance).

#include "engine/core/Builders.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymbolicStepContext.h"

namespace {

// The holder's radius; 0 for a point and for an object without a symbolic holder.
SymScalar SymRadiusOf(SymbolicStepContext& stepContext, const gobject& object)
{
    if (object.current_type() == graph_type::PointValue)
        return SymScalar(0);
    const SymBasicGeomObjBase* holder = stepContext.GetSymGeomObj(&object);
    return holder ? holder->GetRadius() : SymScalar(0);
}

// The larger radius minus the smaller, by their cached values.
SymScalar LargerMinusSmaller(const SymScalar& r1, const SymScalar& r2)
{
    return r2.CachedValue() > r1.CachedValue() ? r2 - r1 : r1 - r2;
}

} // namespace

SymScalar SymGeometryAlgorithms::EdgeCenterDistance(const edge& e, int side)
{
    const gobject* a = e.first_end;
    const gobject* b = e.second_end;
    if (!a || !b)
        return SymScalar(0);
    if (is_circ_kind(*a) && is_circ_kind(*b))
        return CircCircCenterDistance(e, *a, *b, side);
    if (is_circ_kind(*a) && is_line_kind(*b))
        return CircLineCenterDistance(e, *a, *b, side);
    if (is_line_kind(*a) && is_circ_kind(*b))
        return CircLineCenterDistance(e, *b, *a, side);
    if (is_line_kind(*a) && is_line_kind(*b))
    {
        const SymScalar value = StepContextOf(context).EdgeValue(e);
        return side != 0 ? -value : value;
    }
    return SymScalar(0);
}

SymScalar SymGeometryAlgorithms::CircCircCenterDistance(const edge& e, const gobject& P, const gobject& Q, int side)
{
    SymbolicStepContext& stepContext = StepContextOf(context);
    const SymScalar R1 = SymRadiusOf(stepContext, P);
    const SymScalar R2 = SymRadiusOf(stepContext, Q);
    switch (e.type_code())
    {
    case graph_type::gincidence:
        return P.current_type() == graph_type::CircleValue ? R1 : R2;
    case graph_type::gtangency:
        return side < 1 ? R1 + R2 : LargerMinusSmaller(R1, R2);
    case graph_type::gdistance: {
        const SymScalar D = stepContext.EdgeValue(e);
        return side < 1 ? (R1 + R2) + D : LargerMinusSmaller(R1, R2) - D;
    }
    default:
        return SymScalar(0);
    }
}

SymScalar SymGeometryAlgorithms::CircLineCenterDistance(const edge& e, const gobject& P, const gobject&, int side)
{
    SymbolicStepContext& stepContext = StepContextOf(context);
    const SymScalar D = stepContext.EdgeValue(e);
    SymScalar distance;
    switch (e.type_code())
    {
    case graph_type::gtangency:
        distance = SymRadiusOf(stepContext, P);
        break;
    case graph_type::gdistance:
        distance = D + SymRadiusOf(stepContext, P);
        break;
    default:
        return D;
    }
    return side > 0 ? -distance : distance;
}
