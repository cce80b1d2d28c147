#include "engine/geometry/SymbolicContextBase.h"

#include "engine/core/Unfinished.h"

SymScalar SymbolicContextBase::IntroduceAngleVariable(const SymScalar&, int)
{
    Unfinished("naming a value (this symbolic context has no name generators)");
}

SymScalar SymbolicContextBase::NewThetaVariable(const KRReal&)
{
    Unfinished("a new free variable (this symbolic context has no name generators)");
}
