#include "engine/symgeom/SymCurveTangent.h"

#include "engine/constructions/CurvePointSteps.h"

SymGCurveTangent::SymGCurveTangent(SymGeometryAlgorithms* algorithms, gobject* curve, gobject* point, gobject* line)
    : gcurve_tangent(curve, point, line), SymGeomObj(algorithms)
{
}

construction* SymGCurveTangent::make_step(int part)
{
    if (!Algorithms())
        return gcurve_tangent::make_step(part);
    return new SymConstructCurveTangent(Algorithms(), first_part(), second_part(), derived_part());
}
