// Simplification of the arcsine of a symbolic argument. Every call passes the cheap tests
// (real leaf, sign, zero, one, one half) and reaches the table of special arguments, so the
// run measures the lookup; the table itself is built once per thread, not per call.
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"

#include <benchmark/benchmark.h>

namespace {

void ArcSinOfSymbolicArgument(benchmark::State& state)
{
    StartEngine();
    SymScalar x(L"x", KRReal(0.25), false);
    SymScalar y(L"y", KRReal(0.125), false);
    SymScalar argument = (x + y).Node()->Evaluate();
    SymScalar arcsine = asin(argument);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(arcsine.Node()->EvaluateNode());
    }
    state.counters["simplifications"] = 10000;
}

} // namespace

BENCHMARK(ArcSinOfSymbolicArgument)->Unit(benchmark::kMillisecond);
