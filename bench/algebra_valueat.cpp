// Numeric evaluation at a point of a graph with heavy sharing: every level adds the
// previous level to itself, so the tree it stands for has 2^levels paths while the graph
// has one node per level. Each pass must evaluate every shared node once.
#include "engine/algebra/Sum.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/SymScalar.h"

#include <benchmark/benchmark.h>

namespace {

using Add = BinarySumRValue;

void ValueAtOnSharedGraph(benchmark::State& state)
{
    const int levels = static_cast<int>(state.range(0));
    SymScalar x(L"x", KRReal(1.0), false);
    SymScalar expression = x;
    for (int i = 0; i < levels; ++i)
        expression = SymScalar(new Add(expression, expression));

    double point = 0.0;
    for (auto _ : state) {
        point += 1.0;
        benchmark::DoNotOptimize(expression.ValueAt(x, KRReal(point)));
    }
    state.counters["paths"] = static_cast<double>(1ull << levels);
}

} // namespace

BENCHMARK(ValueAtOnSharedGraph)->Arg(30)->Arg(60);
