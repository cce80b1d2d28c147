#pragma once

// The inert wrapper: shields its operand while polynomial work runs over the expression
// around it. A pass marks the atoms it must not touch with a tag of its own and later removes
// exactly the wrappers with that tag, so passes nested inside one another keep their marks
// apart. The tag lives only between those two passes: it is not part of the object-graph
// form, and a wrapper read back has tag 0.

#include "engine/core/NodeOf.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"

#include <cstdint>

class InertRValue : public NodeOf<InertRValue, RVType::Inert, UnaryRValue>
{
public:
    InertRValue() = default;
    InertRValue(const SymScalar& operand, std::int32_t tag) : NodeOf(operand), tag_(tag) {}

    std::int32_t Tag() const { return tag_; }

    int Precedence() const override { return 10; }
    // "inert"
    const Spellings& Words() const override;

    // Keeps the tag.
    RValue* Rebuild(const SymScalar& operand) override;
    // The operand's value.
    KRReal ApplyNumeric(const KRReal& x) override;

private:
    std::int32_t tag_ = 0;
};
