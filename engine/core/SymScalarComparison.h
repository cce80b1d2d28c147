#pragma once

class RValue;

// A three-way order on expression nodes: 0 equal, 1 the first sorts after the second,
// 2 the first sorts before it.
class SymScalarComparison
{
public:
    virtual ~SymScalarComparison() = default;
    virtual int Compare(RValue* a, RValue* b) = 0;
    virtual SymScalarComparison* Clone() const = 0;
};
