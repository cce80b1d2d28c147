#include "engine/simplify/VariableConsolidation.h"

#include "engine/core/PrintOptions.h"
#include "engine/core/RValue.h"
#include "engine/core/Variables.h"

bool SymScalarLookupMap::Insert(const SymScalar& variable)
{
    if (!variable.Node())
        return false;
    return variables_.emplace(KeyOf(variable), variable).second;
}

SymScalar SymScalarLookupMap::Find(const std::wstring& name, bool& found) const
{
    auto entry = variables_.find(name);
    found = entry != variables_.end();
    return found ? entry->second : SymScalar();
}

std::wstring SymScalarLookupMap::KeyOf(const SymScalar& scalar)
{
    RValue* node = scalar.Node();
    if (!node)
        return std::wstring();
    if (RVVariable* variable = RVVariable::From(node))
        return variable->Name().AsString();
    return node->AsString(kNumberFormatDefault);
}

void VariableConsolidationFunctional::Apply(SymScalar& handle)
{
    struct Level
    {
        int& depth;
        explicit Level(int& d) : depth(d) { ++depth; }
        ~Level() { --depth; }
    };
    {
        Level level(depth_);
        OnceIntoEachIVRecurseFirstSymScalarFunctional::Apply(handle);
    }
    if (depth_ == 0 && replaced_)
    {
        replaced_ = false;
        AdvanceEvaluationCounter();
    }
}

void VariableConsolidationFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (!node || !node->IsVariable())
        return;
    bool found = false;
    SymScalar registered = map_->Find(SymScalarLookupMap::KeyOf(handle), found);
    if (!found)
    {
        map_->Insert(handle);
        return;
    }
    // The handle takes the registered node's current value, not the one it was built with.
    registered.SetValue(registered.Node()->NumericValue());
    // A sign assumption written on the occurrence is kept when the register knows none.
    if (registered.Node()->SignHint() == KnownSign::Unknown && node->SignHint() != KnownSign::Unknown)
        registered.Node()->SetSignHint(node->SignHint());
    replaced_ = replaced_ || registered.Node() != node;
    handle = registered;
}
