// Expanding powers of sums through the builders: (x1 + ... + x8)^4, 330 terms, and
// (x + y + z)^20, 231 terms. The reference library expands the same powers.
#include "Comparison.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"

#include <ginac/ginac.h>

#include <string>
#include <vector>

namespace
{
SymScalar SumOfVariables(const std::vector<std::wstring>& names)
{
    SymScalar sum;
    for (const std::wstring& name : names)
        sum = sum + SymScalar(name, KRReal(1.0), false);
    return sum;
}

GiNaC::ex ReferenceSum(const std::vector<std::string>& names)
{
    GiNaC::ex sum = 0;
    for (const std::string& name : names)
        sum += GiNaC::symbol(name);
    return sum;
}

void Expand(benchmark::State& state, const std::vector<std::wstring>& names, int exponent, int terms)
{
    SymScalar power = pow(SumOfVariables(names), SymScalar(exponent));
    for (auto _ : state)
    {
        SymScalar expanded = power.Expand();
        benchmark::DoNotOptimize(expanded.Node());
        if (expanded.Node()->OperandCount() != terms)
            state.SkipWithError("wrong number of terms");
    }
}

void ExpandReference(benchmark::State& state, const std::vector<std::string>& names, int exponent, int terms)
{
    GiNaC::ex power = GiNaC::pow(ReferenceSum(names), exponent);
    for (auto _ : state)
    {
        GiNaC::ex expanded = power.expand();
        benchmark::DoNotOptimize(expanded);
        if (expanded.nops() != std::size_t(terms))
            state.SkipWithError("wrong number of terms");
    }
}

const std::vector<std::wstring> kEight = {L"x1", L"x2", L"x3", L"x4", L"x5", L"x6", L"x7", L"x8"};
const std::vector<std::string> kEightReference = {"x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8"};
const std::vector<std::wstring> kThree = {L"x", L"y", L"z"};
const std::vector<std::string> kThreeReference = {"x", "y", "z"};
} // namespace

BENCHMARK_CAPTURE(Expand, eight_variables_to_4, kEight, 4, 330)->Name("eight_to_4/ours");
BENCHMARK_CAPTURE(ExpandReference, eight_variables_to_4, kEightReference, 4, 330)->Name("eight_to_4/reference");
BENCHMARK_CAPTURE(Expand, three_variables_to_20, kThree, 20, 231)->Name("three_to_20/ours");
BENCHMARK_CAPTURE(ExpandReference, three_variables_to_20, kThreeReference, 20, 231)->Name("three_to_20/reference");

COMPARISON_MAIN();
