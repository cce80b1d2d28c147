#include "engine/geometry/SymGeometryAlgorithms.h"

#include "engine/core/Unfinished.h"

SymPoint SymGeometryAlgorithms::IntersectLines(const SymLine&, const SymLine&)
{
    Unfinished("intersecting two symbolic lines (the symbolic constructions are not built yet)");
}

SymPoint SymGeometryAlgorithms::FootOfPerpendicular(const SymVector&, const SymLine&)
{
    Unfinished("the symbolic foot of a perpendicular (the symbolic constructions are not built yet)");
}

int SymGeometryAlgorithms::IntersectQuadraticFormLine(const SymQuadraticForm&, const SymScalar&, const SymScalar&,
                                                      const SymScalar&, SymVector&, SymVector&, int&)
{
    Unfinished("intersecting a symbolic conic with a line (the symbolic constructions are not built yet)");
}
