// Canonical collection of a 1,000-term sum: 1,000 terms c*x_k over 100 variables, in an
// order that puts like terms far apart, collected into 100 terms. The reference library
// brings the same sum into its own canonical form when it builds it.
#include "Comparison.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Sum.h"
#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"

#include <ginac/ginac.h>

#include <string>
#include <vector>

namespace
{
constexpr int kTerms = 1000;
constexpr int kVariables = 100;

// Term i: coefficient (i % 7) + 1 times variable (i * 37) % kVariables.
int CoefficientOf(int i)
{
    return i % 7 + 1;
}

int VariableOf(int i)
{
    return (i * 37) % kVariables;
}

void CollectSum(benchmark::State& state)
{
    std::vector<SymScalar> variables;
    for (int k = 0; k < kVariables; ++k)
        variables.emplace_back(L"x" + std::to_wstring(k), KRReal(1.0), false);
    SymScalarList terms;
    for (int i = 0; i < kTerms; ++i)
    {
        SymScalarList factors;
        factors.Append(variables[VariableOf(i)]);
        factors.Append(SymScalar(CoefficientOf(i)));
        terms.Append(SymScalar(new ProductRValue(factors)));
    }
    for (auto _ : state)
    {
        SymScalar sum(new SumRValue(terms));
        SymScalar collected = sum.Node()->EvaluateNode();
        benchmark::DoNotOptimize(collected.Node());
        if (collected.Node()->OperandCount() != kVariables)
            state.SkipWithError("the sum did not collect into one term per variable");
    }
}

void CollectSumReference(benchmark::State& state)
{
    std::vector<GiNaC::symbol> variables;
    for (int k = 0; k < kVariables; ++k)
        variables.emplace_back("x" + std::to_string(k));
    GiNaC::exvector terms;
    for (int i = 0; i < kTerms; ++i)
        terms.push_back(GiNaC::mul(variables[VariableOf(i)], GiNaC::numeric(CoefficientOf(i))));
    for (auto _ : state)
    {
        GiNaC::ex sum = GiNaC::add(terms);
        benchmark::DoNotOptimize(sum);
        if (sum.nops() != kVariables)
            state.SkipWithError("the reference sum did not collect into one term per variable");
    }
}
} // namespace

BENCHMARK(CollectSum)->Name("collect_1000_terms/ours");
BENCHMARK(CollectSumReference)->Name("collect_1000_terms/reference");

COMPARISON_MAIN();
