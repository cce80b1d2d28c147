// One common denominator for the sum of the 50 fractions 1/(x + k·y), k = 1..50: the
// numerator is a polynomial of degree 49 with 50 terms and large coefficients, the
// denominator the product of the 50 linear factors. The reference library's normal form
// does the same work on the same input.
#include "Comparison.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"

#include <ginac/ginac.h>

namespace
{
constexpr int kFractions = 50;

SymScalar Fractions()
{
    SymScalar x(std::wstring(L"x"), KRReal(1.0), false);
    SymScalar y(std::wstring(L"y"), KRReal(1.0), false);
    SymScalar sum;
    for (int k = 1; k <= kFractions; ++k)
        sum = sum + pow(x + SymScalar(k) * y, SymScalar(-1));
    return sum.Node()->Evaluate();
}

void Together(benchmark::State& state)
{
    SymScalar fractions = Fractions();
    for (auto _ : state)
    {
        SymScalar together = fractions.Node()->Together();
        benchmark::DoNotOptimize(together.Node());
        SymScalar numerator;
        SymScalar denominator;
        together.Node()->Evaluate().Node()->SplitFraction(numerator, denominator, false);
        if (numerator.Node()->OperandCount() != kFractions)
            state.SkipWithError("wrong number of numerator terms");
    }
}

void TogetherReference(benchmark::State& state)
{
    GiNaC::symbol x("x");
    GiNaC::symbol y("y");
    GiNaC::ex fractions = 0;
    for (int k = 1; k <= kFractions; ++k)
        fractions += 1 / (x + k * y);
    for (auto _ : state)
    {
        GiNaC::ex together = fractions.normal();
        benchmark::DoNotOptimize(together);
        if (GiNaC::numer(together).expand().nops() != std::size_t(kFractions))
            state.SkipWithError("wrong number of numerator terms");
    }
}
} // namespace

BENCHMARK(Together)->Name("together_50_fractions/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(TogetherReference)->Name("together_50_fractions/reference")->Unit(benchmark::kMillisecond);

COMPARISON_MAIN();
