// Refreshing an expression that holds 100 derivative nodes: each node's value is an
// approximate derivative, so every refresh evaluates its function at several points, each
// evaluation a probe that must leave the figure's values as it found them.
#include "engine/Engine.h"
#include "engine/algebra/Derivatives.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void RefreshDerivativeNodes(benchmark::State& state)
{
    StartEngine();
    const int count = static_cast<int>(state.range(0));
    SymScalar x(L"x", KRReal(0.5), false);
    SymScalar total;
    for (int i = 0; i < count; ++i)
    {
        SymScalar f = sin(x * SymScalar(i + 1)) * exp(x) + pow(x, SymScalar(3));
        total = total + SymScalar(new DerivativeRValue(f, x));
    }

    double point = 0.5;
    for (auto _ : state) {
        point += 1e-3;
        x.SetValue(KRReal(point));
        AdvanceEvaluationCounter();
        total.Node()->RefreshIfStale();
        benchmark::DoNotOptimize(total.Node()->CachedValue());
    }
    state.counters["nodes"] = static_cast<double>(count);
}

} // namespace

BENCHMARK(RefreshDerivativeNodes)->Arg(100);
