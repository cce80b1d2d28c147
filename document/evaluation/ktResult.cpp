#include "document/evaluation/ktResult.h"

#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"

#include <atomic>
#include <string>

namespace
{
std::atomic<std::int32_t> nextJobIndex{0};
} // namespace

ktResult::ktResult(const ktValue& value, int newStatus) : firstValue(value), currentValue(value), status(newStatus)
{
}

ktResult::ktResult(int newStatus) : status(newStatus)
{
}

void ktResult::AssignIndex()
{
    index = nextJobIndex.fetch_add(1, std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------------
// ktResultTable

ktResult ktResultTable::Lookup(std::int32_t index) const
{
    auto entry = entries_.find(index);
    if (index == -1 || entry == entries_.end() || !entry->second.HasBuffer())
        return ktResult();
    ktResult result(ktValue(entry->second), ktResultStatus::Complete);
    result.index = index;
    return result;
}

void ktResultTable::Store(std::int32_t index, const ktSerializedValue& record)
{
    if (index == -1)
        return;
    entries_.erase(index);
    entries_.emplace(index, record);
}

// ---------------------------------------------------------------------------------------
// GetExpressionName

namespace
{
// The name of a plain variable node (type code 8), or null.
const KRName* VariableName(const SymScalar& scalar)
{
    RValue* node = scalar.Node();
    if (!node || node->TypeCode() != RVType::Variable)
        return nullptr;
    return &static_cast<RVVariable*>(node)->Name();
}
} // namespace

void GetExpressionName(const SymExpression& expression, KRName& name)
{
    SymExpressionObject* object = expression.Object();
    if (!object)
        return;
    if (object->Kind() == SymKind::Scalar)
    {
        if (const KRName* variable = VariableName(*static_cast<SymScalar*>(object)))
            name = *variable;
        return;
    }
    if (object->Kind() != SymKind::Vector && object->Kind() != SymKind::Point)
        return;
    auto* vector = static_cast<SymVector*>(object);
    const KRName* x = VariableName(vector->GetX());
    const KRName* y = VariableName(vector->GetY());
    if (!x || !y)
        return;
    std::wstring xBase, xSubscript, yBase, ySubscript;
    if (!x->Name().SplitSubscript(xBase, xSubscript) || !y->Name().SplitSubscript(yBase, ySubscript))
        return;
    if (xBase != yBase || xSubscript.empty() || ySubscript.empty() || xSubscript.back() != L'x' ||
        ySubscript.back() != L'y')
        return;
    std::wstring prefix = xSubscript.substr(0, xSubscript.size() - 1);
    if (prefix != ySubscript.substr(0, ySubscript.size() - 1))
        return;
    name = prefix.empty() ? KRName(xBase) : KRName(xBase, prefix);
}
