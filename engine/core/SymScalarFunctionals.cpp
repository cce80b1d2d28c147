#include "engine/core/SymScalarFunctionals.h"

#include "engine/algebra/TypeCodes.h"
#include "engine/core/SymScalar.h"

// ---------------------------------------------------------------------------------------
// RecurseFirstSymScalarFunctional

void RecurseFirstSymScalarFunctional::Apply(SymScalar& handle)
{
    RecurseFirstStep(handle);
}

bool RecurseFirstSymScalarFunctional::ShouldDescend(SymScalar&)
{
    return true;
}

void RecurseFirstSymScalarFunctional::AlreadyVisited(SymScalar&)
{
}

void RecurseFirstSymScalarFunctional::RecurseFirstStep(SymScalar& handle)
{
    if (!handle.Node() || !ShouldDescend(handle))
        return;
    // Keep the node alive while its operands are walked, whatever a visit does to handles.
    SymScalar keep = handle;
    RValue* node = keep.Node();
    node->Traverse(*this);
    if (node->TypeCode() == RVType::IntermediateVariable && EntersDefinitions())
    {
        if (SymScalar* definition = node->IntermediateDefinitionRef())
        {
            SymScalar copy = *definition;
            Apply(copy);
            *definition = copy;
        }
        if (EntersDefinedVariables())
        {
            if (SymScalar* variable = node->IntermediateVariableRef())
            {
                SymScalar copy = *variable;
                Apply(copy);
                *variable = copy;
            }
        }
    }
    Visit(handle);
}

// ---------------------------------------------------------------------------------------
// ConservativeRecurseFirstSymScalarFunctional

ConservativeRecurseFirstSymScalarFunctional::ConservativeRecurseFirstSymScalarFunctional()
{
    AdvanceEvaluationCounter();
}

void ConservativeRecurseFirstSymScalarFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (!node)
        return;
    EvaluationStamp now = CurrentEvaluationStamp();
    if (node->Stamp() == now)
    {
        AlreadyVisited(handle);
        return;
    }
    node->SetStamp(now);
    RecurseFirstStep(handle);
}

// ---------------------------------------------------------------------------------------
// OrSymScalarFunctional

void OrSymScalarFunctional::Apply(SymScalar& handle)
{
    if (found_ || !handle.Node())
        return;
    Visit(handle);
    if (found_ || !handle.Node())
        return;
    SymScalar keep = handle;
    keep.Node()->Traverse(*this);
}

// ---------------------------------------------------------------------------------------
// The functionals

void ZeroIndexesFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    node->SetSequenceNumber(0);
    node->ZeroAttachedIndexes(*this);
}

void ContainsTypeFunctional::Visit(SymScalar& handle)
{
    if (handle.Node()->TypeCode() == typeCode_)
        found_ = true;
}
