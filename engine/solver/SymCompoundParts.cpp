// The parts of the symbolic curve approximation and defined curves that the steps define
// themselves, and the stops of the operations the symbolic objects give later.

#include "engine/core/Builders.h"
#include "engine/core/Unfinished.h"
#include "engine/solver/SymCurveDefinitionParts.h"
#include "engine/solver/SymGCurveApproximationBase.h"

void SymGCurveApproximationBase::SetEndParameter(const SymScalar& u)
{
    end_ = u;
    has_end_ = true;
    step_ = u - start_;
}

void SymGDefinedCurveBase::SetDefinition(const SymScalar&, const SymScalar&)
{
    Unfinished("a curve defined by two expressions");
}

void SymGDefinedCurveBase::SetDefinition(const SymScalar&, const SymScalar&, const SymScalar&)
{
    Unfinished("a curve defined by three expressions");
}
