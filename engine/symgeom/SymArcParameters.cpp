#include "engine/symgeom/SymArcParameters.h"

#include "engine/symgeom/SymCurveApproximation.h"

SymScalar GetVertexScalar(const SymGCurveApproximation& arc)
{
    return arc.StartParameter();
}

SymScalar GetVertexScalarOrOverride(const SymGCurveApproximation& arc)
{
    return arc.EffectiveEndParameter();
}
