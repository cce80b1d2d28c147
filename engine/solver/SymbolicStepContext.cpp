#include "engine/solver/SymbolicStepContext.h"

#include "engine/core/Unfinished.h"
#include "engine/geometry/SymCircle.h"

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

SymPoint SymbolicStepContext::EdgeCoordinates(const edge&)
{
    Unfinished("the symbolic point of a coordinates constraint (the context does not give it yet)");
}

SymCircle SymbolicStepContext::EdgeCircle(const edge&)
{
    Unfinished("the symbolic circle of a circle-equation constraint (the context does not give it yet)");
}

SymScalar SymbolicStepContext::CenterDistance(const gobject*, const gobject*, bool&)
{
    Unfinished("the symbolic distance of two circs' centres (the context does not give it yet)");
}

void SymbolicStepContext::RecordDirectionOriented(const KRGObject&, const KRGObject&, const SymScalar&)
{
    Unfinished("recording an oriented direction (the context does not give it yet)");
}

void SymbolicStepContext::RecordDirection(const KRGObject&, const KRGObject&, const SymScalar&)
{
    Unfinished("recording a direction (the context does not give it yet)");
}

void SymbolicStepContext::IntroducePointVariables(SymPoint&, int)
{
    Unfinished("naming a point's coordinates (the context does not give it yet)");
}
