// The staged simplification of a measurement result: the distance from the origin to the
// end of a chain of 20 segments whose end points are held by 40 intermediate variables (the
// x and y of each point, each defined through the previous point), over four free angles
// and a free length. The full run (all stages) substitutes every intermediate variable and
// simplifies the whole; the partial stage 1 substitutes by cost and simplifies by
// definition.
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/simplify/StagedSimplification.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

SymScalar Evaluated(const SymScalar& s)
{
    return s.Node()->Evaluate();
}

SymScalar Named(const std::wstring& name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(SymScalar(name, KRReal(0.0), false), definition, 0));
}

// sqrt(X_20^2 + Y_20^2), X_k = X_(k-1) + r*k*cos(a_(k mod 4)), Y_k likewise with sin.
SymScalar MeasurementResult()
{
    SymScalar angles[4] = {SymScalar(L"a", KRReal(0.3), false), SymScalar(L"b", KRReal(0.7), false),
                           SymScalar(L"c", KRReal(1.1), false), SymScalar(L"d", KRReal(1.9), false)};
    SymScalar r(L"r", KRReal(2.0), false);
    SymScalar x(0);
    SymScalar y(0);
    for (int k = 1; k <= 20; ++k) {
        const SymScalar& angle = angles[k % 4];
        x = Named(L"x" + std::to_wstring(k), Evaluated(x + r * SymScalar(k) * cos(angle)));
        y = Named(L"y" + std::to_wstring(k), Evaluated(y + r * SymScalar(k) * sin(angle)));
    }
    return Evaluated(sqrt(x * x + y * y));
}

void FullStagesOnAMeasurement(benchmark::State& state)
{
    StartEngine();
    for (auto _ : state) {
        // Fresh definitions each time: the stages rewrite them in place.
        state.PauseTiming();
        SymScalar result = MeasurementResult();
        state.ResumeTiming();
        benchmark::DoNotOptimize(FullSubstituteAndSimplifyMorpher::Stage(result, -1, false));
    }
}

void PartialStageOneOnAMeasurement(benchmark::State& state)
{
    StartEngine();
    for (auto _ : state) {
        state.PauseTiming();
        SymScalar result = MeasurementResult();
        state.ResumeTiming();
        PartialSubstituteAndSimplifyMorpher partial(4, 40, 0);
        benchmark::DoNotOptimize(partial.Stage(result, 1));
    }
}

// One full stage at a time, each on the previous one's output, to find the slowest.
void FullStageByStage(benchmark::State& state)
{
    StartEngine();
    const int stage = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        SymScalar input = MeasurementResult();
        for (int before : {1, 3, 4}) {
            if (before >= stage)
                break;
            input = FullSubstituteAndSimplifyMorpher::Stage(input, before, false);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(FullSubstituteAndSimplifyMorpher::Stage(input, stage, false));
    }
}

} // namespace

BENCHMARK(FullStagesOnAMeasurement)->Unit(benchmark::kMillisecond);
BENCHMARK(PartialStageOneOnAMeasurement)->Unit(benchmark::kMillisecond);
BENCHMARK(FullStageByStage)->Arg(1)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
