// Speed of the extended reals: every numeric evaluation of an expression runs through them.

#include "engine/core/KRReal.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<KRReal> SampleValues()
{
    std::vector<KRReal> values;
    for (int i = 0; i < 256; ++i)
        values.emplace_back(0.37 * i - 40.0);
    values[17].SetKind(KRReal::PlusInfinity);
    values[101].SetKind(KRReal::MinusInfinity);
    values[200].SetKind(KRReal::Indeterminate);
    return values;
}

void BM_AddMultiplyChain(benchmark::State& state)
{
    const std::vector<KRReal> values = SampleValues();
    for (auto _ : state) {
        KRReal sum(0.0);
        for (const KRReal& v : values)
            sum = sum * KRReal(0.5) + v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_AddMultiplyChain);

void BM_ReciprocalAndCompare(benchmark::State& state)
{
    const std::vector<KRReal> values = SampleValues();
    for (auto _ : state) {
        int below = 0;
        for (const KRReal& v : values) {
            const KRReal r = v.Reciprocal();
            below += (r < KRReal(0.1)) + (r <= v) + (r == v);
        }
        benchmark::DoNotOptimize(below);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_ReciprocalAndCompare);

void BM_ElementaryFunctions(benchmark::State& state)
{
    const std::vector<KRReal> values = SampleValues();
    for (auto _ : state) {
        for (const KRReal& v : values) {
            const KRReal small = v * KRReal(0.02);
            benchmark::DoNotOptimize(sin(v) + cos(v) + tan(v));
            benchmark::DoNotOptimize(exp(small) + log(fabs(v)) + sqrt(fabs(v)));
            benchmark::DoNotOptimize(asin(small) + acos(small) + atan(v) + atan2(v, small));
            benchmark::DoNotOptimize(asinh(v) + acosh(fabs(v)) + atanh(small) + pow(fabs(v), small));
            benchmark::DoNotOptimize(NormalizeAngle(v * KRReal(3.0)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_ElementaryFunctions);

void BM_AsString(benchmark::State& state)
{
    const std::vector<KRReal> values = SampleValues();
    const int flags = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (const KRReal& v : values) {
            std::wstring text = v.AsString(flags);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_AsString)->Arg(15)->Arg(35);

void BM_ParseLiteral(benchmark::State& state)
{
    const std::wstring literal = L"  -1234.5678e-3";
    for (auto _ : state) {
        const KRReal parsed(literal);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseLiteral);

} // namespace
