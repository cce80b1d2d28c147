#pragma once

// The node the benchmarks build their graphs from: a two-operand sum whose value is the sum
// of its operands' values.

#include "engine/core/RValueFamilies.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"

namespace benchnodes
{
class Add : public BinaryRValue
{
public:
    Add(const SymScalar& a, const SymScalar& b) : BinaryRValue(a, b) {}
    int TypeCode() const override { return RVType::BinarySum; }
    RValue* Rebuild(const SymScalar& a, const SymScalar& b) override { return new Add(a, b); }
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override { return a + b; }
};
} // namespace benchnodes
