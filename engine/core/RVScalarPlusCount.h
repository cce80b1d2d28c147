#pragma once

// A scalar with a use count: the element of the lists that count how often each node is met
// (SymScalarList::CountUse). It stands for its scalar in value, text and derivative; the count
// is bookkeeping of whoever owns the list and travels with the node's copies, but not into the
// object-graph form, which writes the scalar alone and never reads this class back.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

#include <cstdint>

class RVScalarPlusCount : public NodeOf<RVScalarPlusCount, RVType::ScalarPlusCount, UnaryRValue>
{
public:
    RVScalarPlusCount() = default;
    RVScalarPlusCount(const SymScalar& scalar, std::int32_t count) : NodeOf(scalar), count_(count) {}

    std::int32_t Count() const { return count_; }
    // Only the owner of a use-count list calls this, while it owns the list.
    void AddUse() { ++count_; }

    // The scalar's text in the engine's own syntax; elsewhere a function of no name.
    void Print(Printer& printer) override;
    const Spellings& Words() const override;

    // The scalar's negation and derivative, without a count.
    SymScalar Negated() override;
    SymScalar Derivative(const SymScalar& variable) override;
    // Keeps the count.
    RValue* Rebuild(const SymScalar& operand) override;
    KRReal ApplyNumeric(const KRReal& x) override { return x; }

private:
    std::int32_t count_ = 0;
};
