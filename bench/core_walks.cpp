// The recursive work on a graph of moderate depth, each level of which counts its nesting:
// a tree walk (the node count), a clone, a comparison of two equal graphs, and the release of
// a graph (which queues nodes instead of recursing).
#include <benchmark/benchmark.h>

#include "engine/core/CanonicalComparison.h"
#include "engine/algebra/Sum.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"

namespace
{
using Add = BinarySumRValue;

// A balanced tree of sums over distinct real leaves: 2^levels leaves, no sharing.
SymScalar Tree(int levels, double& next)
{
    if (levels == 0)
        return SymScalar(KRReal(next += 1.0));
    SymScalar left = Tree(levels - 1, next);
    SymScalar right = Tree(levels - 1, next);
    return SymScalar(new Add(left, right));
}

SymScalar Tree(int levels)
{
    double next = 0.0;
    return Tree(levels, next);
}

void NodeCount(benchmark::State& state)
{
    SymScalar tree = Tree(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.NodeCount());
}

void CloneAndRelease(benchmark::State& state)
{
    SymScalar tree = Tree(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        SymScalar copy(tree.Node()->Clone());
        benchmark::DoNotOptimize(copy.Node());
    }
}

void CompareEqual(benchmark::State& state)
{
    SymScalar tree = Tree(static_cast<int>(state.range(0)));
    SymScalar twin = Tree(static_cast<int>(state.range(0)));
    CanonicalComparison canonical;
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.Compare(twin, canonical));
}
} // namespace

BENCHMARK(NodeCount)->Arg(12);
BENCHMARK(CloneAndRelease)->Arg(12);
BENCHMARK(CompareEqual)->Arg(12);
