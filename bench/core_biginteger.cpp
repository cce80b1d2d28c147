// Speed of the long BigInteger operations on numbers of 5,000 to 60,000 limbs (the limit is
// 65,534): products, powers and both decimal conversions.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/core/BigInteger.h"

namespace
{
BigInteger RandomInteger(std::size_t limbs, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    BigInteger x;
    x.Resize(std::uint16_t(limbs));
    for (std::size_t i = 0; i < limbs; ++i)
        x.limbs[i] = std::uint16_t(random());
    x.limbs[limbs - 1] |= 0x8000;
    return x;
}

void LimbRange(benchmark::internal::Benchmark* b)
{
    for (int limbs : {5000, 10000, 20000, 40000, 60000})
        b->Arg(limbs);
    b->Unit(benchmark::kMillisecond);
}

// Two factors of half the size: the product has range(0) limbs.
void BM_Multiply(benchmark::State& state)
{
    const std::size_t half = std::size_t(state.range(0)) / 2;
    const BigInteger a = RandomInteger(half, 1);
    const BigInteger b = RandomInteger(half, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(a * b);
}
BENCHMARK(BM_Multiply)->Apply(LimbRange);

// A long factor times a short one.
void BM_MultiplyUnbalanced(benchmark::State& state)
{
    const BigInteger a = RandomInteger(std::size_t(state.range(0)) - 1000, 3);
    const BigInteger b = RandomInteger(999, 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(a * b);
}
BENCHMARK(BM_MultiplyUnbalanced)->Apply(LimbRange);

// A one-limb base near 2^16 (the exponent is 16 bits): the power has about range(0) limbs.
void BM_Pow(benchmark::State& state)
{
    const BigInteger base(std::int32_t(65521));
    const auto exponent = std::uint16_t(state.range(0) - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(base.Pow(exponent));
}
BENCHMARK(BM_Pow)->Apply(LimbRange);

void BM_ToString(benchmark::State& state)
{
    const BigInteger x = RandomInteger(std::size_t(state.range(0)), 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(x.ToString());
}
BENCHMARK(BM_ToString)->Apply(LimbRange);

void BM_FromDecimalText(benchmark::State& state)
{
    const std::wstring text = RandomInteger(std::size_t(state.range(0)), 6).ToString();
    for (auto _ : state)
        benchmark::DoNotOptimize(BigInteger(text));
}
BENCHMARK(BM_FromDecimalText)->Apply(LimbRange);

// Long division, half the dividend's size for the divisor.
void BM_DivMod(benchmark::State& state)
{
    const BigInteger a = RandomInteger(std::size_t(state.range(0)), 7);
    const BigInteger b = RandomInteger(std::size_t(state.range(0)) / 2, 8);
    BigInteger remainder;
    for (auto _ : state)
        benchmark::DoNotOptimize(a.DivMod(b, remainder));
}
BENCHMARK(BM_DivMod)->Apply(LimbRange);

// Two numbers of range(0) / 2 limbs with a common factor.
void BM_Gcd(benchmark::State& state)
{
    const std::size_t quarter = std::size_t(state.range(0)) / 4;
    const BigInteger common = RandomInteger(quarter, 9);
    const BigInteger a = common * RandomInteger(quarter, 10);
    const BigInteger b = common * RandomInteger(quarter, 11);
    for (auto _ : state)
        benchmark::DoNotOptimize(gcd(a, b));
}
BENCHMARK(BM_Gcd)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
} // namespace
