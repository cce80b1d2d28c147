// The generic list: sorting shuffled and already sorted lists on both sides of the switch from
// bubble sort to the node quicksort, and appending at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/KRList.h"

namespace
{
class IntComparison : public EntityComparison
{
public:
    Order Compare(void* a, void* b) override
    {
        int x = *static_cast<int*>(a);
        int y = *static_cast<int*>(b);
        return x == y ? Order::Equal : (x > y ? Order::After : Order::Before);
    }
};

void Sort(benchmark::State& state, bool shuffled)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<int> values(n);
    for (int k = 0; k < n; ++k)
        values[k] = k;
    if (shuffled)
        std::shuffle(values.begin(), values.end(), std::mt19937(7u));
    IntComparison comparison;
    for (auto _ : state)
    {
        state.PauseTiming();
        KRList list;
        for (int& v : values)
            list.Append(&v);
        state.ResumeTiming();
        list.Sort(comparison);
        benchmark::DoNotOptimize(list.FirstNode());
    }
}

void SortShuffled(benchmark::State& state)
{
    Sort(state, true);
}

void SortSorted(benchmark::State& state)
{
    Sort(state, false);
}

void Append(benchmark::State& state)
{
    int value = 1;
    for (auto _ : state)
    {
        KRList list;
        for (int k = 0; k < 10000; ++k)
            list.Append(&value);
        benchmark::DoNotOptimize(list.LastNode());
    }
}
} // namespace

BENCHMARK(SortShuffled)->Arg(149)->Arg(150)->Arg(1000)->Arg(20000);
BENCHMARK(SortSorted)->Arg(149)->Arg(20000);
BENCHMARK(Append);
