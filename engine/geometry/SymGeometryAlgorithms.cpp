#include "engine/geometry/SymGeometryAlgorithms.h"

#include "engine/core/Builders.h"
#include "engine/core/Unfinished.h"
#include "engine/geometry/SymbolicContextBase.h"

SymPoint SymGeometryAlgorithms::IntersectLines(const SymLine& L1, const SymLine& L2)
{
    const SymScalar a1 = L1.GetA(), b1 = L1.GetB(), c1 = L1.GetC();
    const SymScalar a2 = L2.GetA(), b2 = L2.GetB(), c2 = L2.GetC();
    // Both coordinates divide by the determinant: one name keeps it from being spelled twice.
    SymScalar D = SymCrossProduct(L1.GetNormal(), L2.GetNormal());
    if (context)
        D = context->IntroduceAngleVariable(D, 0);
    return SymPoint(((-b2) * c1 + b1 * c2) / D, (a2 * c1 - a1 * c2) / D);
}

SymPoint SymGeometryAlgorithms::FootOfPerpendicular(const SymVector& P, const SymLine& L)
{
    const SymScalar a = L.GetA(), b = L.GetB(), c = L.GetC();
    const SymScalar px = P.GetX(), py = P.GetY();
    // A unit normal's squared length is the number 1, which keeps the quotient away.
    const SymScalar q = L.GetNormal().Representation().SquaredLength();
    return SymPoint((b * b * px - a * b * py - a * c) / q, (a * a * py - a * b * px - b * c) / q);
}

SymbolicContextBase& SymGeometryAlgorithms::FreeVariableContext() const
{
    if (!context)
        Unfinished("a new free variable (the symbolic algorithms have no context)");
    return *context;
}

int SymGeometryAlgorithms::IntersectQuadraticFormLine(const SymQuadraticForm&, const SymScalar&, const SymScalar&,
                                                      const SymScalar&, SymVector&, SymVector&, int&)
{
    Unfinished("intersecting a symbolic conic with a line (the symbolic constructions are not built yet)");
}
