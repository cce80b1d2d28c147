#include "engine/geometry/SymbolicContextBase.h"

#include "engine/core/Unfinished.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymLine.h"

SymScalar SymbolicContextBase::IntroduceAngleVariable(const SymScalar&, int)
{
    Unfinished("naming a value (this symbolic context has no name generators)");
}

SymScalar SymbolicContextBase::NewThetaVariable(const KRReal&)
{
    Unfinished("a new free variable (this symbolic context has no name generators)");
}

SymPoint SymbolicContextBase::NewFreePoint(const s_point&)
{
    Unfinished("a new free point (this symbolic context has no name generators)");
}

SymLine SymbolicContextBase::NewFreeLine(const s_line&)
{
    Unfinished("a new free line (this symbolic context has no name generators)");
}

SymEllipse SymbolicContextBase::NewFreeConic(SymGeometryAlgorithms*, const s_ellipse&)
{
    Unfinished("a new free conic (this symbolic context has no name generators)");
}

SymScalar SymbolicContextBase::IntroduceFreeScalar(const KRReal&)
{
    Unfinished("a new free scalar (this symbolic context has no name generators)");
}

SymScalar SymbolicContextBase::NewDistanceVariable(const KRReal&)
{
    Unfinished("a new free distance (this symbolic context has no name generators)");
}

SymPoint SymbolicContextBase::NewFreePointOnLine(SymGeometryAlgorithms*, const SymLine&, const s_point&)
{
    Unfinished("a new free point on a line (this symbolic context has no reference frame)");
}
