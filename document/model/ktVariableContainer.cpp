#include "document/model/ktVariableContainer.h"

#include "document/model/ktDoc.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/TypeCodes.h"
#include "engine/solver/VariableArray.h"

#include <vector>

namespace
{
// The engine's node of a variable: the stored value when it is the variable's own node (as
// the engine handed it over), else a new variable of the name holding the value's number.
SymScalar EngineVariable(const ktVariable& variable)
{
    const RValue* node = variable.value.Node();
    if (node && node->TypeCode() == RVType::Variable)
        return variable.value;
    return SymScalar(variable.name, variable.value.CachedValue(), false);
}

// The range a variable new to the document starts with when the engine gives none: [x/2, 2x]
// for a positive value x, [2x, x/2] for a negative one, else [0, 1].
void SetDefaultRange(ktVariable& variable)
{
    const KRReal x = variable.value.CachedValue();
    variable.minimum = KRReal(0.0);
    variable.maximum = KRReal(1.0);
    if (IsPositiveNumber(x))
    {
        variable.minimum = KRReal(0.5) * x;
        variable.maximum = KRReal(2.0) * x;
    }
    else if (x.IsNegative())
    {
        variable.minimum = KRReal(2.0) * x;
        variable.maximum = KRReal(0.5) * x;
    }
}

// The generic function of the entry's application, when the value is one.
SymFunction AppliedFunction(const ktFunctionVariable& function)
{
    const FunctionApplication* application = FunctionApplication::From(function.value.Node());
    return application ? application->Function() : SymFunction();
}

// A user function of one argument: a named function whose values come from a body.
bool IsUserFunction(const SymFunction& function)
{
    if (!function || function->Kind() != FunctionKind::Generic)
        return false;
    const SymFunction definition = function->Definition();
    return definition && definition->Kind() == FunctionKind::Body;
}

// A new named function of the entry's name over the stored application's definition, as the
// engine takes a user's definition; empty unless the value applies a function.
SymFunction RebuiltFunction(const ktFunctionVariable& entry)
{
    const SymFunction applied = AppliedFunction(entry);
    if (!applied)
        return SymFunction();
    SymFunction definition = applied->Definition();
    if (!definition)
        definition = applied;
    return SymFunction(new SymGenericFunction(entry.name, definition, 1));
}
} // namespace

// ---------------------------------------------------------------------------------------
// ktVariableBaseContainer

bool ktVariableBaseContainer::Apply(const std::wstring&)
{
    return false;
}

void ktVariableBaseContainer::UpdateEngine()
{
}

void ktVariableBaseContainer::MarkDocumentModified()
{
    if (document_)
        document_->Modify(true);
}

// ---------------------------------------------------------------------------------------
// ktVariableContainer

void ktVariableContainer::SyncFromEngine()
{
    VariableArray variables;
    document_->GetEngineVariables(variables);
    for (int i = 0; i < variables.Count(); ++i)
    {
        if (!variables.IsAdjustable(i))
            continue;
        const KRName name = variables.GetName(i);
        const bool locked = variables.GetMode(i) != 0;
        // The array shares the engine's node; the handle keeps the number it holds now.
        SymScalar value = variables.GetVariable(i);
        KRReal number;
        variables.GetValue(i, number);
        value.SetCachedValue(number);

        const std::wstring key = name.AsString();
        const auto found = entries_.find(key);
        if (found == entries_.end())
        {
            ktVariable variable(name, value, locked);
            KRReal lower, upper;
            if (variables.GetRange(i, lower, upper))
                variable.minimum = lower, variable.maximum = upper;
            else
                SetDefaultRange(variable);
            entries_.emplace(key, std::move(variable));
            continue;
        }
        ktVariable& stored = found->second;
        stored.value = value;
        stored.locked = locked;
        stored.stale = 0;
    }
}

void ktVariableContainer::UpdateEngine()
{
    if (!document_)
        return;
    VariableArray variables;
    document_->GetEngineVariables(variables);
    for (int i = 0; i < variables.Count(); ++i)
    {
        if (!variables.IsAdjustable(i))
            continue;
        const auto found = entries_.find(variables.GetName(i).AsString());
        if (found == entries_.end())
            continue;
        variables.SetMode(i, found->second.locked ? 1 : 0);
        variables.SetValue(i, found->second.value.CachedValue());
    }
    // The engine's change notification refreshes this container: nothing stored may be held
    // across the hand-over.
    document_->SetVariables(variables);
}

bool ktVariableContainer::Apply(const std::wstring& name)
{
    if (!document_)
        return false;
    const auto found = entries_.find(name);
    if (found == entries_.end())
        return false;
    const ktVariable& variable = found->second;
    VariableArray one;
    one.Resize(1);
    one.SetVariable(0, EngineVariable(variable));
    one.SetValue(0, variable.value.CachedValue());
    one.SetMode(0, variable.locked ? 1 : 0);
    one.SetRange(0, variable.minimum, variable.maximum);
    // The hand-over refreshes this container, which may drop the entry: it is not used again.
    document_->SetVariables(one);
    MarkDocumentModified();
    return true;
}

void ktVariableContainer::FillArray(VariableArray& variables) const
{
    variables.Resize(Count());
    int i = 0;
    for (const auto& [key, variable] : entries_)
    {
        variables.SetVariable(i, EngineVariable(variable));
        variables.SetValue(i, variable.value.CachedValue());
        variables.SetMode(i, variable.locked ? 1 : 0);
        variables.SetRange(i, variable.minimum, variable.maximum);
        ++i;
    }
}

// ---------------------------------------------------------------------------------------
// ktFunctionContainer

void ktFunctionContainer::SyncFromEngine()
{
    FunctionArray functions;
    document_->GetEngineFunctions(functions);
    const SymScalar parameter = FunctionParameter();
    for (int i = 0; i < functions.Count(); ++i)
    {
        const SymFunction function = functions.GetFunction(i);
        if (!IsUserFunction(function))
            continue;
        const SymScalar application(new FunctionApplication(function, parameter));
        const KRName name = functions.GetName(i);
        const std::wstring key = name.AsString();
        const auto found = entries_.find(key);
        if (found == entries_.end())
        {
            entries_.emplace(key, ktFunctionVariable(name, application));
            continue;
        }
        found->second.value = application;
        found->second.stale = 0;
    }
}

void ktFunctionContainer::UpdateEngine()
{
    if (!document_)
        return;
    FunctionArray functions;
    document_->GetEngineFunctions(functions);
    for (int i = 0; i < functions.Count(); ++i)
    {
        const auto found = entries_.find(functions.GetName(i).AsString());
        if (found == entries_.end())
            continue;
        if (const SymFunction applied = AppliedFunction(found->second))
            functions.SetFunction(i, applied);
    }
    document_->SetFunctions(functions);
}

bool ktFunctionContainer::Apply(const std::wstring& name)
{
    if (!document_)
        return false;
    const auto found = entries_.find(name);
    if (found == entries_.end())
        return false;
    const SymFunction function = RebuiltFunction(found->second);
    if (!function)
        return false;
    FunctionArray one;
    one.Resize(1);
    one.SetFunction(0, function);
    document_->SetFunctions(one);
    return true;
}

void ktFunctionContainer::FillArray(FunctionArray& functions) const
{
    std::vector<SymFunction> rebuilt;
    for (const auto& [key, entry] : entries_)
        if (SymFunction function = RebuiltFunction(entry))
            rebuilt.push_back(function);
    functions.Resize(static_cast<int>(rebuilt.size()));
    for (std::size_t i = 0; i < rebuilt.size(); ++i)
        functions.SetFunction(static_cast<int>(i), rebuilt[i]);
}
