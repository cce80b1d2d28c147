#include "engine/solver/SymbolicStepContext.h"

#include "engine/core/Unfinished.h"
#include "engine/geometry/SymVector.h"

SymbolicStepContext& StepContextOf(SymbolicContextBase* context)
{
    auto* stepContext = dynamic_cast<SymbolicStepContext*>(context);
    if (!stepContext)
        Unfinished("a symbolic construction step without a symbolic step context");
    return *stepContext;
}

SymScalar SymbolicStepContext::NewPhiVariable(const KRReal&)
{
    Unfinished("SymbolicStepContext::NewPhiVariable");
}

SymScalar SymbolicStepContext::ProportionValue(const gobject&)
{
    Unfinished("SymbolicStepContext::ProportionValue");
}

SymVector SymbolicStepContext::VectorDifferenceValue(const edge&)
{
    Unfinished("SymbolicStepContext::VectorDifferenceValue");
}

SymScalar SymbolicStepContext::AnimationParameter(const edge&)
{
    Unfinished("SymbolicStepContext::AnimationParameter");
}

void SymbolicStepContext::SetDistanceValue(edge&, const SymScalar&)
{
    Unfinished("SymbolicStepContext::SetDistanceValue");
}

SymGCurveBase* SymbolicStepContext::GetSymCurvePart(const gobject*)
{
    Unfinished("SymbolicStepContext::GetSymCurvePart");
}

SymScalar SymbolicStepContext::DistanceBetween(const KRGObject&, const KRGObject&, bool&)
{
    Unfinished("SymbolicStepContext::DistanceBetween");
}

void SymbolicStepContext::AddDistanceRelation(const KRGObject&, const KRGObject&, const SymScalar&)
{
    Unfinished("SymbolicStepContext::AddDistanceRelation");
}

bool SymbolicStepContext::FindAnimationParameter(const KRGObject&, const KRGObject&, SymScalar&)
{
    Unfinished("SymbolicStepContext::FindAnimationParameter");
}

bool SymbolicStepContext::SkipsLocusTangents() const
{
    Unfinished("SymbolicStepContext::SkipsLocusTangents");
}
