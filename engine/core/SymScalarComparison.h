#pragma once

#include "engine/core/Order.h"

class RValue;

// A three-way order on expression nodes.
class SymScalarComparison
{
public:
    virtual ~SymScalarComparison() = default;
    virtual Order Compare(RValue* a, RValue* b) = 0;
    virtual SymScalarComparison* Clone() const = 0;
};
