#include "engine/symgeom/SymGeomObj.h"

#include "engine/core/KRList.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalarFunctional.h"
#include "engine/core/TypeCodes.h"
#include "engine/numeric/RootFinders.h"
#include "engine/numeric/SymScalarFunction.h"
#include "engine/solver/VariableEngine.h"

void ControlledVisibilityVertex::SetConditionValue(const KRReal& value)
{
    condition_.SetValue(value);
}

void ControlledVisibilityVertex::AttachCondition(VariableEngine& engine)
{
    engine.ConsolidateVariables(condition_);
    KRGObject vertex;
    const bool made = engine.AddExpressionVertex(condition_, vertex, true);
    conditionVertex_ = made ? vertex : KRGObject();
    if (made)
        PushCondition(engine);
}

void ControlledVisibilityVertex::UpdateCondition(VariableEngine& engine)
{
    if (conditionVertex_)
        SetConditionValue(engine.GetExpressionValue(conditionVertex_));
    else
        EvaluateCondition();
}

int ControlledVisibilityVertex::PushCondition(VariableEngine& engine)
{
    (void)engine;
    if (!conditionVertex_)
        return 0;
    SetReferencedScalarValue(conditionVertex_, VisibleValue());
    return 1;
}

void ControlledVisibilityVertex::RequeueCondition(VariableEngine& engine)
{
    if (conditionVertex_)
        engine.DragVariable(conditionVertex_);
}

void ControlledVisibilityVertex::SolveCondition(SymScalarList& assignments)
{
    OrderedSymScalarSet variables;
    SymScalar condition = condition_;
    condition.VarList(variables);
    if (variables.Count() != 1)
        return;
    SymScalar variable;
    variables.PopBack(variable);
    SymScalarFunction f(condition - SymScalar(VisibleValue()), variable);
    UnknownDomainBisectionRootFinder finder(f, KRReal(0.0), KRReal(1.0), KRReal(0.0001), KRReal(0.0001), 3,
                                            KRReal(100.0), RootDomainAny);
    KRReal root;
    if (finder.FindRoot(root) != 2 || !variable.Node() || variable.Node()->TypeCode() != RVType::Variable)
        return;
    SymScalar assignment;
    if (MakeVariableWithValue(variable, root, assignment))
        assignments.Append(assignment);
}

void ControlledVisibilityVertex::VisitCondition(SymScalarFunctional& functional)
{
    functional.Apply(condition_);
}

void ControlledVisibilityVertex::SetCondition(const SymScalar& condition)
{
    condition_ = condition;
    hasCondition_ = 1;
}

bool ControlledVisibilityVertex::IsVisible() const
{
    return hasCondition_ == 0 || condition_.CachedValue().value != 0.0;
}

void ControlledVisibilityVertex::EvaluateCondition()
{
    SymScalar copy = condition_;
    copy.ReevaluateReals();
    SetConditionValue(copy.CachedValue());
}
