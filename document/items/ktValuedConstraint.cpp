#include "document/items/ktValuedConstraint.h"

#include "engine/symgeom/SymEdges.h"

bool ReadEdgeValue(const KRGObject& object, int edgeType, ktValue& value)
{
    if (!object || object->type_code() != edgeType)
        return false;
    // A numeric edge of the type (one the solver made for itself) carries no expression;
    // the value then stays as it was.
    if (const auto* edge = dynamic_cast<const SymEdge*>(object.Get()))
        value.AssignScalar(edge->GetValue());
    return true;
}
