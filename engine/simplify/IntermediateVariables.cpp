// The walks over intermediate variables, SubstituteIntoMorpher, and
// RVIntermediateVariable::SimplifyDefinition, which lives here because it runs a strategy.

#include "engine/simplify/IntermediateVariables.h"

#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRName.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"

namespace
{
RVIntermediateVariable* Intermediate(const SymScalar& handle)
{
    return RVIntermediateVariable::From(handle.Node());
}

bool Below(RVIntermediateVariable& intermediate, std::int32_t level)
{
    return intermediate.KindFlag() < level;
}

// Whether the very node is in the list.
bool Handled(const SymScalarList& handled, const SymScalar& handle)
{
    return handled.ContainsNode(handle);
}

bool SameExpressionInIntermediateVariables(const SymScalar& a, const SymScalar& b)
{
    CanonicalComparison canonical;
    return a.Compare(b, canonical) == Order::Equal;
}

// Replaces the handle by (a handle on) the intermediate variable's definition. The copy comes
// first: the assignment may release the variable, and its definition with it.
void SubstituteDefinition(SymScalar& handle, RVIntermediateVariable& intermediate)
{
    SymScalar definition = intermediate.Definition();
    handle = definition;
}
} // namespace

void RVIntermediateVariable::SimplifyDefinition(ExpressionMorpher& strategy)
{
    SymScalar simplified;
    strategy.Morph(simplified, definition_);
    SetDefinition(simplified);
}

// ---------------------------------------------------------------------------------------
// Simplifying and substituting

void SimplifyIVFunctional::Visit(SymScalar& handle)
{
    RVIntermediateVariable* intermediate = Intermediate(handle);
    if (!intermediate || Handled(handled_, handle))
        return;
    intermediate->SimplifyDefinition(strategy_);
    handled_.Insert(handle);
}

bool SubstituteIVListFunctional::ShouldSubstitute(RValue* intermediate)
{
    for (const SymScalar& variable : variables_)
        if (variable.Node() == intermediate)
            return true;
    return false;
}

bool SubstituteSimpleIVFunctional::ShouldSubstitute(RValue* intermediate)
{
    SymScalar* definition = intermediate->IntermediateDefinitionRef();
    return definition && definition->Node() && definition->NodeCount() <= threshold_;
}

void SimplifyAndSubstituteIVFunctional::Visit(SymScalar& handle)
{
    RVIntermediateVariable* intermediate = Intermediate(handle);
    if (!intermediate || !Below(*intermediate, SubstituteIVFunctional::kNamedLevel))
        return;
    if (!Handled(handled_, handle))
    {
        intermediate->SimplifyDefinition(strategy_);
        handled_.Insert(handle);
    }
    SubstituteDefinition(handle, *intermediate);
}

void SelectivelySimplifyAndSubstituteIVFunctional::Visit(SymScalar& handle)
{
    RVIntermediateVariable* intermediate = Intermediate(handle);
    if (!intermediate)
        return;
    if (Selects(intermediate))
    {
        if (!Handled(handled_, handle))
        {
            handled_.Insert(handle);
            intermediate->SimplifyDefinition(strategy_);
        }
        SubstituteDefinition(handle, *intermediate);
    }
    else if (!Handled(handled_, handle))
    {
        NotSelected(handle);
    }
}

bool SelectivelySimplifyAndSubstituteIVFunctional::Selects(RValue*)
{
    return false;
}

void SelectivelySimplifyAndSubstituteIVFunctional::NotSelected(SymScalar&)
{
}

bool SimplifyAndSubstituteSpecificIVFunctional::Selects(RValue* intermediate)
{
    CanonicalComparison canonical;
    return intermediate_.Node() && intermediate->CompareWith(intermediate_.Node(), canonical) == Order::Equal;
}

// ---------------------------------------------------------------------------------------
// Substituting into definitions

bool SelectivelySimplifyAndSubstituteIntoIVFunctional::Selects(const SymScalar&)
{
    return false;
}

SymScalar SelectivelySimplifyAndSubstituteIntoIVFunctional::SimplifyWithSubstitution(const SymScalar& expression)
{
    SymScalar e = expression;
    if (!e.Node() || !Selects(e))
        return e;
    // The substitution assigns inside the nodes it walks: a unique copy keeps them from the
    // expressions that share them (the intermediate variables' definitions stay shared).
    e.MakeUnique();
    NonRecursiveSubstituteIVFunctional substitute;
    substitute.Apply(e);
    SymScalar simplified;
    strategy_.Morph(simplified, e);
    return simplified;
}

void SelectivelySimplifyAndSubstituteIntoIVFunctional::Visit(SymScalar& handle)
{
    RVIntermediateVariable* intermediate = Intermediate(handle);
    if (!intermediate)
        return;
    SymScalar definition = intermediate->Definition();
    if (!Selects(definition) || Handled(handled_, handle))
        return;
    handled_.Insert(handle);
    intermediate->SetDefinition(SimplifyWithSubstitution(definition));
}

bool SubstituteIntoTooSimpleIVFunctional::Selects(const SymScalar& expression)
{
    return expression.ContainsType(RVType::IntermediateVariable) && expression.NodeCount() < threshold_;
}

// ---------------------------------------------------------------------------------------
// Merging and renaming

void FindIdenticalIVsFunctional::Visit(SymScalar& handle)
{
    RVIntermediateVariable* intermediate = Intermediate(handle);
    if (!intermediate || Handled(handled_, handle))
        return;
    for (const SymScalar& earlier : handled_)
    {
        RVIntermediateVariable* before = Intermediate(earlier);
        if (before && SameExpressionInIntermediateVariables(before->Definition(), intermediate->Definition()))
        {
            intermediate->SetDefinition(before->Definition());
            result_.Insert(handle);
        }
    }
    handled_.Append(handle);
}

void AppendToIVNameFunctional::Visit(SymScalar& handle)
{
    RVIntermediateVariable* intermediate = Intermediate(handle);
    if (!intermediate)
        return;
    std::wstring name = NameText(*intermediate) + suffix_;
    SymScalar* variable = intermediate->IntermediateVariableRef();
    if (variable)
        *variable = SymScalar(name, KRReal(0.0), false);
}

// The node's expression text in Java: a name. (The handle's Java text is a whole function
// written by the code generators.)
std::wstring AppendToJavaIVNameFunctional::NameText(RValue& intermediate)
{
    SymScalar* variable = intermediate.IntermediateVariableRef();
    return variable && variable->Node() ? variable->Node()->AsJava(0) : std::wstring();
}

std::wstring AppendToMathematicaIVNameFunctional::NameText(RValue& intermediate)
{
    return intermediate.AsMathematica(0);
}

// ---------------------------------------------------------------------------------------
// The strategy

void SubstituteIntoMorpher::Morph(SymScalar& out, const SymScalar& in)
{
    SubstituteIntoTooSimpleIVFunctional walk(strategy_, threshold_);
    out = walk.SimplifyWithSubstitution(in);
    walk.Apply(out);
}
