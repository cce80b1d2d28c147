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

bool SymbolicStepContext::FindDistance(const gobject*, const gobject*, SymScalar&)
{
    Unfinished("looking up a known symbolic distance (the context's relation lookups are not built yet)");
}

SymScalar SymbolicStepContext::NewPhiVariable(const KRReal&)
{
    Unfinished("SymbolicStepContext::NewPhiVariable");
}

SymScalar SymbolicStepContext::ProportionValue(const gobject&)
{
    Unfinished("SymbolicStepContext::ProportionValue");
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

bool SymbolicStepContext::FindAnimationParameter(const KRGObject&, const KRGObject&, SymScalar&)
{
    Unfinished("SymbolicStepContext::FindAnimationParameter");
}

bool SymbolicStepContext::SkipsLocusTangents() const
{
    Unfinished("SymbolicStepContext::SkipsLocusTangents");
}
