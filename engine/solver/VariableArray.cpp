#include "engine/solver/VariableArray.h"

#include "engine/core/RValue.h"
#include "engine/core/Variables.h"

#include <algorithm>

namespace
{
RVVariable* VariableOf(const SymScalar& scalar)
{
    return RVVariable::From(scalar.Node());
}
} // namespace

void VariableArray::Resize(int n)
{
    const auto count = static_cast<std::size_t>(std::max(n, 0));
    values_.assign(count, SymScalar());
    modes_.assign(count, 0);
}

void VariableArray::SetVariable(int i, const SymScalar& variable)
{
    if (Valid(i))
        values_[static_cast<std::size_t>(i)] = variable;
}

SymScalar VariableArray::GetVariable(int i) const
{
    return Valid(i) ? values_[static_cast<std::size_t>(i)] : SymScalar();
}

KRName VariableArray::GetName(int i) const
{
    RVVariable* variable = Valid(i) ? VariableOf(values_[static_cast<std::size_t>(i)]) : nullptr;
    return variable ? variable->Name() : KRName();
}

void VariableArray::GetValue(int i, KRReal& value) const
{
    if (!Valid(i))
        return;
    const SymScalar& scalar = values_[static_cast<std::size_t>(i)];
    RVVariable* variable = VariableOf(scalar);
    value = variable ? variable->Value() : scalar.CachedValue();
}

void VariableArray::SetValue(int i, const KRReal& value)
{
    if (Valid(i))
        values_[static_cast<std::size_t>(i)].SetValue(value);
}

bool VariableArray::GetRange(int i, KRReal& lower, KRReal& upper) const
{
    RVVariable* variable = Valid(i) ? VariableOf(values_[static_cast<std::size_t>(i)]) : nullptr;
    return variable && variable->GetRange(lower, upper);
}

void VariableArray::SetRange(int i, const KRReal& lower, const KRReal& upper)
{
    if (Valid(i))
        values_[static_cast<std::size_t>(i)].SetRange(lower, upper);
}

void VariableArray::SetMode(int i, std::uint8_t mode)
{
    if (Valid(i))
        modes_[static_cast<std::size_t>(i)] = mode;
}

std::uint8_t VariableArray::GetMode(int i) const
{
    return Valid(i) ? modes_[static_cast<std::size_t>(i)] : 0;
}

bool VariableArray::IsAdjustable(int i) const
{
    RVVariable* variable = Valid(i) ? VariableOf(values_[static_cast<std::size_t>(i)]) : nullptr;
    return variable && !variable->IsExcluded() && !variable->IsBound();
}

void FunctionArray::Resize(int n)
{
    functions_.assign(static_cast<std::size_t>(std::max(n, 0)), SymFunction());
}

void FunctionArray::SetFunction(int i, const SymFunction& function)
{
    if (Valid(i))
        functions_[static_cast<std::size_t>(i)] = function;
}

SymFunction FunctionArray::GetFunction(int i) const
{
    return Valid(i) ? functions_[static_cast<std::size_t>(i)] : SymFunction();
}

KRName FunctionArray::GetName(int i) const
{
    const SymFunction function = GetFunction(i);
    return function ? function->Name() : KRName();
}

SymFunction FunctionArray::GetDefinition(int i) const
{
    const SymFunction function = GetFunction(i);
    return function ? function->Definition() : SymFunction();
}

int FunctionArray::SetDefinition(int i, const SymFunction& definition)
{
    const SymFunction function = GetFunction(i);
    if (!function)
        return -1;
    const int kind = function->Kind();
    if (kind == FunctionKind::Generic)
        function->Define(definition);
    return kind;
}
