#pragma once

// The weight of a value: a size measure of its expression by which a result is judged too
// big to draw in the figure. Every node reached adds the weight of its kind; an intermediate
// variable adds 5 more the first time it is met and is entered then, and only its own 1 at
// every later meeting. Other shared sub-expressions count every time they are reached.
//
// Counting every path naively costs time exponential in the depth of a graph that shares
// plain nodes (x1 = x0 + x0, x2 = x1 + x1, ...), and values come from document files. So
// the walk remembers, per node, what a later meeting adds: by then every intermediate
// variable below it has been met, so that amount no longer depends on the order of the
// walk, and a later meeting adds it without descending. The answer is the same as the
// naive count's; the work is one visit per node.

#include "engine/core/SymScalarFunctional.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class RValue;
class SymExpression;

class SizeNumberFunctional : public SymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;

    // The total so far, at most INT32_MAX.
    std::int32_t Count() const;

    // The weight a node of the type code adds by itself.
    static int NodeWeight(int typeCode);

private:
    struct Sums
    {
        std::int64_t first = 0;   // this meeting
        std::int64_t repeat = 0;  // any later meeting
    };

    std::vector<Sums> levels_{Sums{}};
    std::unordered_map<RValue*, std::int64_t> repeat_;
    std::unordered_set<RValue*> seenIntermediates_;
};

// The weight of one form: a scalar's count, a vector's or point's coordinates' counts added,
// 0 for an empty form or any other kind. A graph nested too deep to walk weighs INT32_MAX:
// it is certainly too big to draw. A cancellation passes.
std::int32_t WeightOf(const SymExpression& form);
