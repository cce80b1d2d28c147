#include "engine/core/SymScalarFunctionals.h"

#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/NestingDepth.h"

#include <algorithm>

namespace
{
bool IsIntermediate(RValue* node)
{
    return node->TypeCode() == RVType::IntermediateVariable;
}

bool EqualsCanonically(RValue* node, const SymScalar& expression)
{
    if (!expression.Node())
        return false;
    CanonicalComparison canonical;
    return node->CompareWith(expression.Node(), canonical) == Order::Equal;
}

// Hands one handle held by an intermediate variable to the functional. The walk works on a
// copy, which is stored back: a visit may replace what the handle holds.
void EnterHeld(SymScalar* held, SymScalarFunctional& functional)
{
    if (!held)
        return;
    SymScalar copy = *held;
    functional.Apply(copy);
    *held = copy;
}

// What an intermediate variable's Traverse would hand on under the plain protocol: its
// definition when the functional enters definitions. The caller holds the node.
void EnterDefinition(RValue* node, SymScalarFunctional& functional)
{
    if (IsIntermediate(node) && functional.EntersDefinitions())
        EnterHeld(node->IntermediateDefinitionRef(), functional);
}
} // namespace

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
    NestingGuard level;
    // Keep the node alive while its operands are walked, whatever a visit does to handles.
    SymScalar keep = handle;
    RValue* node = keep.Node();
    node->Traverse(*this);
    if (IsIntermediate(node) && EntersDefinitions())
    {
        EnterHeld(node->IntermediateDefinitionRef(), *this);
        if (EntersDefinedVariables())
            EnterHeld(node->IntermediateVariableRef(), *this);
    }
    Visit(handle);
}

// ---------------------------------------------------------------------------------------
// ConservativeRecurseFirstSymScalarFunctional

ConservativeRecurseFirstSymScalarFunctional::ConservativeRecurseFirstSymScalarFunctional()
    : stamp_(AdvanceEvaluationCounter())
{
}

void ConservativeRecurseFirstSymScalarFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (!node)
        return;
    if (node->Stamp() == stamp_)
    {
        AlreadyVisited(handle);
        return;
    }
    node->SetStamp(stamp_);
    RecurseFirstStep(handle);
}

// ---------------------------------------------------------------------------------------
// OnceIntoEachIVRecurseFirstSymScalarFunctional

void OnceIntoEachIVRecurseFirstSymScalarFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (!node)
        return;
    if (!IsIntermediate(node))
    {
        RecurseFirstStep(handle);
        return;
    }
    if (seenNodes_.count(node))
    {
        AlreadyVisited(handle);
        return;
    }
    // The list records the node that was entered, even if the visit replaced the handle's.
    SymScalar entered = handle;
    RecurseFirstStep(handle);
    seen_.Append(entered);
    seenNodes_.insert(node);
}

// ---------------------------------------------------------------------------------------
// PolyRecurseFirstSymScalarFunctional

void PolyRecurseFirstSymScalarFunctional::Apply(SymScalar& handle)
{
    if (!handle.Node())
        return;
    NestingGuard level;
    SymScalar keep = handle;
    if (keep.Node()->IsPolynomialOperator())
        keep.Node()->Traverse(*this);
    Visit(handle);
}

// ---------------------------------------------------------------------------------------
// RecurseLastSymScalarFunctional

namespace
{
void EnterCopy(const SymScalar* held, SymScalarFunctional& functional)
{
    if (!held)
        return;
    SymScalar copy = *held;
    functional.Apply(copy);
}
} // namespace

void RecurseLastSymScalarFunctional::Apply(SymScalar& handle)
{
    if (!handle.Node())
        return;
    NestingGuard level;
    Visit(handle);
    if (!handle.Node())
        return;
    SymScalar keep = handle;
    RValue* node = keep.Node();
    node->Traverse(*this);
    if (IsIntermediate(node) && EntersDefinitions())
    {
        EnterCopy(node->IntermediateDefinitionRef(), *this);
        if (EntersDefinedVariables())
            EnterCopy(node->IntermediateVariableRef(), *this);
    }
}

// ---------------------------------------------------------------------------------------
// NonPolyRecurseFirstSymScalarFunctional

void NonPolyRecurseFirstSymScalarFunctional::Apply(SymScalar& handle)
{
    if (!handle.Node())
        return;
    NestingGuard level;
    SymScalar keep = handle;
    RValue* node = keep.Node();
    node->Traverse(*this);
    EnterDefinition(node, *this);
    if (!node->IsPolynomialOperator())
    {
        NonRecursiveHelperFunctional operands(*this);
        node->Traverse(operands);
    }
}

void DistributeFunctional::Visit(SymScalar& handle)
{
    if (factor_.Node())
        handle = factor_.Node()->MultiplyExpanded(handle);
}

void PowerFunctional::Visit(SymScalar& handle)
{
    SymScalar power = pow(handle, exponent_);
    handle = power.Node() ? power.Node()->EvaluateNode() : power;
}

void NonRecursiveHelperFunctional::Visit(SymScalar& handle)
{
    if (handle.Node())
        wrapped_.Visit(handle);
}

// ---------------------------------------------------------------------------------------
// The searches

void OrSymScalarFunctional::Apply(SymScalar& handle)
{
    if (found_ || !handle.Node())
        return;
    Visit(handle);
    if (found_ || !handle.Node())
        return;
    NestingGuard level;
    SymScalar keep = handle;
    keep.Node()->Traverse(*this);
    EnterDefinition(keep.Node(), *this);
}

void PolyOrSymScalarFunctional::Apply(SymScalar& handle)
{
    if (found_ || !handle.Node())
        return;
    Visit(handle);
    if (found_ || !handle.Node())
        return;
    NestingGuard level;
    SymScalar keep = handle;
    if (keep.Node()->IsPolynomialOperator())
        keep.Node()->Traverse(*this);
}

RecursiveOrSymScalarFunctional::RecursiveOrSymScalarFunctional() : stamp_(AdvanceEvaluationCounter())
{
}

void RecursiveOrSymScalarFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (!node)
        return;
    if (found_)
    {
        AlreadyVisited(handle);
        return;
    }
    if (node->Stamp() == stamp_)
        return;
    node->SetStamp(stamp_);
    Visit(handle);
    if (found_ || !handle.Node())
        return;
    NestingGuard level;
    SymScalar keep = handle;
    keep.Node()->Traverse(*this);
    EnterDefinition(keep.Node(), *this);
}

void RecursiveOrSymScalarFunctional::Visit(SymScalar& handle)
{
    found_ = found_ || Matches(handle.Node());
}

void RecursiveOrSymScalarFunctional::AlreadyVisited(SymScalar&)
{
}

// ---------------------------------------------------------------------------------------
// SubstituteIVFunctional

void SubstituteIVFunctional::Visit(SymScalar& handle)
{
    SubstituteIfWanted(handle);
}

void SubstituteIVFunctional::AlreadyVisited(SymScalar& handle)
{
    SubstituteIfWanted(handle);
}

bool SubstituteIVFunctional::ShouldSubstitute(RValue* intermediate)
{
    RVIntermediateVariable* variable = RVIntermediateVariable::From(intermediate);
    return variable && variable->KindFlag() < kNamedLevel;
}

void SubstituteIVFunctional::SubstituteIfWanted(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (!IsIntermediate(node) || !ShouldSubstitute(node))
        return;
    SymScalar* definition = node->IntermediateDefinitionRef();
    if (!definition || !definition->Node())
        return;
    // Copy first: the assignment may release the variable, and the definition with it.
    SymScalar replacement = *definition;
    handle = replacement;
    ++count_;
}

// ---------------------------------------------------------------------------------------
// Variable lists

void VarListFunctional::Visit(SymScalar& handle)
{
    if (handle.Node()->IsAnyVariable())
        list_.Insert(handle);
}

void PolyVarListFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (!node->IsPolynomialOperator() && !node->IsNumber())
        list_.Insert(handle);
}

void PolyVarListContainingFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (node->IsPolynomialOperator() || node->IsNumber())
        return;
    ContainsFunctional search(expression_);
    SymScalar root = handle;
    search.Apply(root);
    if (search.Found())
        list_.Insert(handle);
}

void VarListExceptFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (!node->IsAnyVariable())
        return;
    CanonicalComparison canonical;
    if (canonical.Compare(node, variable_.Node()) != Order::Equal)
        list_.Insert(handle);
}

void DeepVarListFunctional::Visit(SymScalar& handle)
{
    int code = handle.Node()->TypeCode();
    bool wanted = code == RVType::Variable || code == RVType::StringDimensionVariable ||
                  (withIntermediate_ && code == RVType::IntermediateVariable);
    if (wanted && !list_.ContainsNode(handle))
        list_.Append(handle);
}

void IntermediateVarListNoDupsFunctional::Visit(SymScalar& handle)
{
    if (IsIntermediate(handle.Node()) && !list_.ContainsNode(handle))
        list_.Append(handle);
}

// ---------------------------------------------------------------------------------------
// Searches

void ContainsTypeFunctional::Visit(SymScalar& handle)
{
    if (handle.Node()->TypeCode() == typeCode_)
        found_ = true;
}

void PolyContainsTypeFunctional::Visit(SymScalar& handle)
{
    if (handle.Node()->TypeCode() == typeCode_)
        found_ = true;
}

void ContainsFunctional::Visit(SymScalar& handle)
{
    if (EqualsCanonically(handle.Node(), expression_))
        found_ = true;
}

void PolyContainsFunctional::Visit(SymScalar& handle)
{
    if (EqualsCanonically(handle.Node(), expression_))
        found_ = true;
}

bool RecursiveContainsFunctional::Matches(RValue* node)
{
    return EqualsCanonically(node, expression_);
}

void ReachesVariableFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (found_ || !node || !seen_.insert(node).second)
        return;
    NestingGuard level;
    Visit(handle);
    if (found_)
        return;
    node->Traverse(*this);
    if (SymScalar* definition = node->IntermediateDefinitionRef())
        Apply(*definition);
    if (SymScalar* variable = node->IntermediateVariableRef())
        Apply(*variable);
}

void ReachesVariableFunctional::Visit(SymScalar& handle)
{
    found_ = found_ || variable_.NameEquals(handle.Node());
}

// ---------------------------------------------------------------------------------------
// Sizes

void NodeCountFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (!node)
        return;
    switch (node->TypeCode())
    {
    case RVType::ExpressionWithAssumptions:
        // The assumptions do not make the expression more complex.
        CheckAlgebraCancel();
        count_ += CountOf(node->GetOperand1());
        return;
    case RVType::EitherOr:
    {
        // Only one branch will be kept; judge by the simpler one.
        CheckAlgebraCancel();
        std::int32_t first = CountOf(node->GetOperand1());
        CheckAlgebraCancel();
        std::int32_t second = CountOf(node->GetOperand2());
        count_ += std::min(first, second);
        return;
    }
    default:
        RecurseFirstStep(handle);
    }
}

void NodeCountFunctional::Visit(SymScalar&)
{
    ++count_;
}

std::int32_t NodeCountFunctional::CountOf(const SymScalar& expression)
{
    NodeCountFunctional count;
    SymScalar root = expression;
    count.Apply(root);
    return count.Count();
}

void ComputeComplexityFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (node->TypeCode() == RVType::Product)
    {
        // A negated expression is no more complex than the expression.
        SymScalar last = node->GetLastOperand();
        if (last.Node() && last.Node()->IsMinusOne())
            return;
    }
    ++count_;
}

std::int32_t ComputeComplexityFunctional::CountOf(const SymScalar& expression)
{
    ComputeComplexityFunctional count;
    SymScalar root = expression;
    count.Apply(root);
    return count.Count();
}

namespace
{
bool IsTrig(RValue* node)
{
    int code = node->TypeCode();
    return code == RVType::Sin || code == RVType::Cos;
}
} // namespace

void CountTrigsFunctional::Visit(SymScalar& handle)
{
    if (handle.Node() && IsTrig(handle.Node()))
        ++count_;
}

void CountExpsFunctional::Visit(SymScalar& handle)
{
    if (handle.Node() && handle.Node()->TypeCode() == RVType::Exp)
        ++count_;
}

void RecursiveCountTrigsFunctional::Visit(SymScalar& handle)
{
    if (IsTrig(handle.Node()))
        ++count_;
}

void IVUseCountFunctional::Visit(SymScalar& handle)
{
    if (IsIntermediate(handle.Node()))
        uses_.CountUse(handle);
}

// ---------------------------------------------------------------------------------------
// Rewrites

void ExpandFunctional::Visit(SymScalar& handle)
{
    SymScalar expanded = handle.Node()->Expand();
    handle = expanded;
}

void ExpandNumDenFunctional::Visit(SymScalar& handle)
{
    SymScalar expanded = handle.Node()->ExpandNumeratorDenominator();
    handle = expanded;
}

void DegreeTrigsToRadianTrigsFunctional::Visit(SymScalar& handle)
{
    SymScalar rewritten = handle.Node()->ToRadians();
    handle = rewritten;
}

void RadianTrigsToDegreeTrigsFunctional::Visit(SymScalar& handle)
{
    SymScalar rewritten = handle.Node()->ToDegrees();
    handle = rewritten;
}

void ClearDependenciesFunctional::Visit(SymScalar& handle)
{
    handle.Node()->SetDependencyMark(Dependence::Unmarked);
}

void ClearDependenciesAndCorrespondinIVFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    node->SetDependencyMark(Dependence::Unmarked);
    if (RVIntermediateVariable* intermediate = RVIntermediateVariable::From(node))
        intermediate->ClearSubstitutionResult();
}

void ZeroIndexesFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    node->SetSequenceNumber(0);
    node->ZeroAttachedIndexes(*this);
}

void EvaluateIVFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (!IsIntermediate(node) || done_.Contains(handle))
        return;
    if (SymScalar* definition = node->IntermediateDefinitionRef(); definition && definition->Node())
    {
        SymScalar evaluated = definition->Node()->Evaluate();
        if (evaluated.Node())
            *definition = evaluated;
    }
    done_.Insert(handle);
}

void KRRealReevaluateFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (!node || IsIntermediate(node))
    {
        OnceIntoEachIVRecurseFirstSymScalarFunctional::Apply(handle);
        return;
    }
    if (entered_.count(node))
    {
        Visit(handle);
        return;
    }
    OnceIntoEachIVRecurseFirstSymScalarFunctional::Apply(handle);
    entered_.insert(node);
}

void KRRealReevaluateFunctional::Visit(SymScalar& handle)
{
    // The handle's cache only. Handing the value to the node as well would change nothing
    // for a free variable (its numeric value is its own value), but would overwrite the own
    // value of a variable with an assigned expression by that expression's value, and the
    // figure's value would be lost once the assignment is cleared.
    handle.SetCachedValue(handle.Node()->NumericValue());
}

void UseVariableInstanceFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (node->TypeCode() == RVType::Variable && node != expression_.Node() && EqualsCanonically(node, expression_))
        handle = expression_;
}

void KRReplaceVariablesExceptFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (node->TypeCode() != RVType::Variable || EqualsCanonically(node, kept_))
        return;
    KRReal value = handle.CachedValue();
    handle = SymScalar(new RVReal(value), value);
}

bool SubstituteIVContainingFunctional::ShouldSubstitute(RValue* intermediate)
{
    SymScalar* definition = intermediate->IntermediateDefinitionRef();
    if (!definition || !definition->Node())
        return false;
    ContainsFunctional search(expression_);
    SymScalar root = *definition;
    search.Apply(root);
    return search.Found();
}
