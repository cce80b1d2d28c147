#include "engine/solver/SymbolicStepContext.h"

#include "engine/core/Unfinished.h"

SymbolicStepContext& StepContextOf(SymbolicContextBase* context)
{
    auto* stepContext = dynamic_cast<SymbolicStepContext*>(context);
    if (!stepContext)
        Unfinished("a symbolic construction step without a symbolic step context");
    return *stepContext;
}
