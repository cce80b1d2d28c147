// The cancel poll made at every operand visit: a loop of 10^6 polls with no hook installed
// and with a hook that never cancels (two flag reads, as the application's hook does).
#include <benchmark/benchmark.h>

#include <atomic>

#include "engine/core/AlgebraCancel.h"

namespace
{
class QuietCancel : public AlgebraCancel
{
public:
    bool ShouldCancel() const override
    {
        return cancel_.load(std::memory_order_relaxed) && !exempt_.load(std::memory_order_relaxed);
    }

private:
    std::atomic<bool> cancel_{false};
    std::atomic<bool> exempt_{false};
};

constexpr int kSteps = 1000000;

void PollLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        int done = 0;
        for (int i = 0; i < kSteps; ++i)
        {
            CheckAlgebraCancel();
            benchmark::DoNotOptimize(++done);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_PollWithoutHook(benchmark::State& state)
{
    ClearAlgebraCancel();
    PollLoop(state);
}

void BM_PollWithHook(benchmark::State& state)
{
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new QuietCancel));
    PollLoop(state);
    ClearAlgebraCancel();
}
}

BENCHMARK(BM_PollWithoutHook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PollWithHook)->Unit(benchmark::kMillisecond);
