// The members of SymScalar that run a tree walk.

#include "engine/core/SymScalar.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/PolynomialOperations.h"
#include "engine/core/Registration.h"
#include "engine/core/SubstitutionPass.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/Unfinished.h"

#include <atomic>

// ---------------------------------------------------------------------------------------
// The family's walk slots

void SymScalar::VarList(OrderedSymScalarList& list)
{
    VarListFunctional walk(list);
    SymScalar root = *this;
    walk.Apply(root);
}

SymExpression SymScalar::SubstituteAsExpression(const SymScalar& variable, const SymScalar& replacement,
                                                IntermediateVariables intermediates)
{
    SymScalar substituted = Substitute(variable, replacement, intermediates);
    if (!substituted.node_)
        return SymExpression(substituted);
    return SymExpression(substituted.node_->Evaluate());
}

void SymScalar::ReevaluateReals()
{
    KRRealReevaluateFunctional walk;
    walk.Apply(*this);
}

SymExpressionObject* SymScalar::ToDegreesCopy()
{
    return new SymScalar(RadianTrigsToDegreeTrigs());
}

SymExpressionObject* SymScalar::ToRadiansCopy()
{
    return new SymScalar(DegreeTrigsToRadianTrigs());
}

void SymScalar::ShareWith(const SymScalar& other)
{
    if (!node_ || !other.node_)
        return;
    CanonicalComparison canonical;
    if (Compare(other, canonical) == Order::Equal)
    {
        *this = other;
        return;
    }
    UseVariableInstanceFunctional walk(other);
    walk.Apply(*this);
}

// ---------------------------------------------------------------------------------------
// Variable lists and searches

void SymScalar::VarListExcept(OrderedSymScalarList& list, const SymScalar& variable) const
{
    VarListExceptFunctional walk(list, variable);
    SymScalar root = *this;
    walk.Apply(root);
}

void SymScalar::PolyVarList(OrderedSymScalarList& list) const
{
    PolyVarListFunctional walk(list);
    SymScalar root = *this;
    walk.Apply(root);
}

void SymScalar::PolyVarListContaining(OrderedSymScalarList& list, const SymScalar& expression) const
{
    PolyVarListContainingFunctional walk(list, expression);
    SymScalar root = *this;
    walk.Apply(root);
}

void SymScalar::DeepVarList(SymScalarList& list, bool withIntermediate) const
{
    DeepVarListFunctional walk(list, withIntermediate);
    SymScalar root = *this;
    walk.Apply(root);
}

void SymScalar::IntermediateVarList(SymScalarList& list) const
{
    IntermediateVarListNoDupsFunctional walk(list);
    SymScalar root = *this;
    walk.Apply(root);
}

bool SymScalar::PolyContainsType(int typeCode) const
{
    PolyContainsTypeFunctional search(typeCode);
    SymScalar root = *this;
    search.Apply(root);
    return search.Found();
}

bool SymScalar::PolyContains(const SymScalar& expression) const
{
    PolyContainsFunctional search(expression);
    SymScalar root = *this;
    search.Apply(root);
    return search.Found();
}

bool SymScalar::Contains(const SymScalar& expression, bool deep) const
{
    SymScalar root = *this;
    if (deep)
    {
        RecursiveContainsFunctional search(expression);
        search.Apply(root);
        return search.Found();
    }
    ContainsFunctional search(expression);
    search.Apply(root);
    return search.Found();
}

// ---------------------------------------------------------------------------------------
// Sizes

int SymScalar::NodeCount() const
{
    NodeCountFunctional count;
    SymScalar root = *this;
    count.Apply(root);
    return count.Count();
}

int SymScalar::ComputeComplexity() const
{
    ComputeComplexityFunctional count;
    SymScalar root = *this;
    count.Apply(root);
    return count.Count();
}

// ---------------------------------------------------------------------------------------
// Substitution, derivative and rewrites

SymScalar SymScalar::Substitute(const SymScalar& variable, const SymScalar& replacement,
                                IntermediateVariables intermediates) const
{
    if (!node_)
        return *this;
    SymScalar expression = *this;
    SymScalar with = variable;
    SymScalar by = replacement;
    // Marks left by an earlier pass (or by a pass against another variable) would keep
    // sub-trees that do depend on this variable from being rewritten.
    {
        ClearDependenciesAndCorrespondinIVFunctional clear;
        clear.Apply(expression);
    }
    expression.node_->MarkDependence(with);
    SymScalar result;
    {
        SubstitutionPass pass(with, by, intermediates);
        result = expression.node_->Substitute(with, by, intermediates);
    }
    // The next pass must not take this pass's marks or intermediate results for its own.
    // The input is cleared too: an intermediate variable replaced in the result would
    // otherwise keep this pass's result (a whole rewritten graph) alive in the input.
    ClearDependenciesAndCorrespondinIVFunctional clear;
    clear.Apply(result);
    clear.Apply(expression);
    return result;
}

SymScalar SymScalar::Derivative(const SymScalar& variable) const
{
    if (!node_)
        return *this;
    SymScalar expression = EvaluateIV();
    if (!expression.node_)
        return expression;
    SymScalar with = variable;
    {
        ClearDependenciesFunctional clear;
        clear.Apply(expression);
    }
    expression.node_->MarkDependence(with);
    return expression.node_->Derivative(with);
}

SymScalar SymScalar::EvaluateIV() const
{
    if (!node_)
        return *this;
    SymScalar result = node_->Evaluate();
    EvaluateIVFunctional walk;
    walk.Apply(result);
    return result;
}

namespace
{
// A unique copy, rewritten in place by the walk, then evaluated.
template <class Rewrite>
SymScalar RewrittenCopy(const SymScalar& scalar)
{
    SymScalar copy = scalar;
    if (!copy.Node())
        return copy;
    copy.MakeUnique();
    Rewrite walk;
    walk.Apply(copy);
    if (!copy.Node())
        return copy;
    return copy.Node()->Evaluate();
}
}

void ThrowExpansionTooLarge()
{
    throw AlgebraException("The expansion would have more than " + std::to_string(kMaxExpandedTerms) + " terms.");
}

// The walk rewrites operand handles in place, so it runs on a unique copy: nodes shared with
// other expressions stay as they are.
SymScalar SymScalar::Expand() const
{
    SymScalar copy = *this;
    if (!copy.Node())
        return copy;
    if (PolynomialArithmetic* arithmetic = Registration<PolynomialArithmetic>::Get())
    {
        SymScalar expanded;
        if (arithmetic->ExpandQuickly(copy, expanded))
            return expanded;
    }
    copy.MakeUnique();
    ExpandFunctional walk;
    walk.Apply(copy);
    if (!copy.Node())
        return copy;
    if (copy.Node()->OperandCount() > kMaxExpandedTerms)
        ThrowExpansionTooLarge();
    return copy.Node()->Evaluate();
}

namespace
{
InertMarker& RequiredInertMarker()
{
    InertMarker* marker = Registration<InertMarker>::Get();
    if (!marker)
        Unfinished("inert marks (no inert marker registered: the engine was not started)");
    return *marker;
}

// Only grows; atomic so that evaluation threads never take the same tag.
std::atomic<int> inertTags{0};
}

void RegisterInertMarker(InertMarker* marker)
{
    Registration<InertMarker>::Set(marker);
}

// The marks are placed and taken off by rewriting operand handles, so both work on a copy
// made unique: nodes this expression shares with others keep their shape.
int SymScalar::MakeInert()
{
    int tag = inertTags.fetch_add(1, std::memory_order_relaxed) + 1;
    MakeUnique();
    RequiredInertMarker().MakeInert(*this, tag);
    return tag;
}

void SymScalar::RemoveInert(int tag)
{
    MakeUnique();
    RequiredInertMarker().RemoveInert(*this, tag);
}

SymScalar SymScalar::ExpandNumDen() const
{
    return RewrittenCopy<ExpandNumDenFunctional>(*this);
}

SymScalar SymScalar::DegreeTrigsToRadianTrigs() const
{
    return RewrittenCopy<DegreeTrigsToRadianTrigsFunctional>(*this);
}

SymScalar SymScalar::RadianTrigsToDegreeTrigs() const
{
    return RewrittenCopy<RadianTrigsToDegreeTrigsFunctional>(*this);
}

SymScalar SymScalar::Normalize() const
{
    SymScalar copy = *this;
    if (!copy.node_)
        return copy;
    copy.MakeUnique();
    SymScalar normal = copy.node_->Normalize();
    if (!normal.node_)
        return normal;
    return normal.node_->Evaluate();
}

SymScalar SymScalar::SubstituteIVContaining(const SymScalar& expression)
{
    if (!node_)
        return *this;
    SubstituteIVContainingFunctional walk(expression);
    walk.Apply(*this);
    if (!node_)
        return *this;
    return node_->Evaluate();
}
