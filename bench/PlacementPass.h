#pragma once

// One paint's placement pass for the placement benchmarks: the position of attachment point 0
// of every item, timed with the allocations it makes.

#include <benchmark/benchmark.h>

#include "document/items/ktAttachedItem.h"
#include "engine/testing/CountingAllocations.h"

#include <memory>
#include <vector>

inline void TimePlacementPass(benchmark::State& state, const std::vector<std::shared_ptr<ktAttachedItem>>& items)
{
    using counting_allocations::allocations;
    using counting_allocations::counting;
    long long allocated = 0;
    for (auto _ : state)
    {
        allocations = 0;
        counting = true;
        double sum = 0.0;
        for (const auto& item : items)
        {
            const s_point p = item->GetAttachmentPoint(0);
            sum += p.x.value + p.y.value;
        }
        counting = false;
        allocated = allocations.load();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(items.size()));
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["allocations_per_call"] = static_cast<double>(allocated) / static_cast<double>(items.size());
}
