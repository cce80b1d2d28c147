// Refreshing a solve request 10^3 times while its parameter moves: each refresh is a numeric
// root search that starts from the root the previous one found, so a figure that moves
// continuously follows one root.
#include "engine/Engine.h"
#include "engine/algebra/SolveRequests.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"

#include <benchmark/benchmark.h>

namespace {

void RefreshSolveRequest(benchmark::State& state)
{
    StartEngine();
    const int refreshes = static_cast<int>(state.range(0));
    SymScalar x(L"x", KRReal(0.0), false);
    SymScalar a(L"a", KRReal(2.0), false);
    // solve(x^2 - a, x): the root sqrt(a).
    SymScalar solve(new SolveRValue(pow(x, SymScalar(2)) - a, x, KRReal(SolveRValue::kDefaultStart)), KRReal(0.0));

    for (auto _ : state) {
        double parameter = 2.0;
        for (int i = 0; i < refreshes; ++i)
        {
            parameter += 1e-3;
            a.SetValue(KRReal(parameter));
            AdvanceEvaluationCounter();
            solve.Node()->RefreshIfStale();
            benchmark::DoNotOptimize(solve.Node()->CachedValue());
        }
    }
    state.counters["refreshes"] = static_cast<double>(refreshes);
    state.counters["root"] = solve.Node()->CachedValue().value;
}

} // namespace

BENCHMARK(RefreshSolveRequest)->Arg(1000)->Unit(benchmark::kMillisecond);
