#include "engine/solver/SymbolicStepContext.h"

#include "engine/core/Unfinished.h"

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
