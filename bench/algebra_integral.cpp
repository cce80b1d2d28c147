// Refreshing an expression that holds 100 definite integrals: each one runs Simpson's rule
// (41 samples of its integrand) once per evaluation pass. And the closed form of a power sum,
// which builds a Bernoulli polynomial of (m + 1)(m + 2)/2 terms and expands it.
#include "engine/Engine.h"
#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/Integral.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"

#include <benchmark/benchmark.h>

namespace {

void RefreshDefiniteIntegrals(benchmark::State& state)
{
    StartEngine();
    const int count = static_cast<int>(state.range(0));
    SymScalar x(L"x", KRReal(0.0), false);
    SymScalar b(L"b", KRReal(1.0), false);
    SymScalar total;
    for (int i = 0; i < count; ++i)
    {
        SymScalar f = sin(x * SymScalar(i + 1)) * exp(x) + pow(x, SymScalar(3));
        total = total + SymScalar(new IntegralRValue(f, x, SymScalar(0), b));
    }

    double upper = 1.0;
    for (auto _ : state) {
        upper += 1e-3;
        b.SetValue(KRReal(upper));
        AdvanceEvaluationCounter();
        total.Node()->RefreshIfStale();
        benchmark::DoNotOptimize(total.Node()->CachedValue());
    }
    state.counters["integrals"] = static_cast<double>(count);
}

void PowerSumClosedForm(benchmark::State& state)
{
    StartEngine();
    SymScalar k(L"k", KRReal(0.0), false);
    SymScalar n(L"n", KRReal(0.0), false);
    SymScalar summand = pow(k, SymScalar(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto* sum = new UnevaluatedSumRValue(summand, k, SymScalar(1), n);
        SymScalar held(sum);
        benchmark::DoNotOptimize(sum->EvaluateClosedForm());
    }
    state.counters["power"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(RefreshDefiniteIntegrals)->Arg(100);
BENCHMARK(PowerSumClosedForm)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);
