// Printing the leaves of expressions in each syntax through the nodes' named entry points:
// numbers of every kind, pi, an infinity and variables, the kinds whose spellings differ most
// between syntaxes. Measures the cost of one print call, the printer it needs included.
#include "engine/core/BigInteger.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<SymScalar> Leaves()
{
    std::vector<SymScalar> leaves;
    for (int k = 0; k < 50; ++k)
    {
        leaves.push_back(SymScalar(k * 7919 - 100000));
        leaves.push_back(SymScalar(new RVRational(k + 1, 2 * k + 3)));
        leaves.push_back(SymScalar(KRReal(k * 0.125 - 3.0)));
        leaves.push_back(SymScalar(new RVPi()));
        leaves.push_back(SymScalar(new RVInfiniteNumber(k % 2 ? 1 : -1)));
        leaves.push_back(SymScalar(L"x" + std::to_wstring(k), KRReal(k), false));
    }
    return leaves;
}

template <class Print>
void PrintAll(benchmark::State& state, Print print)
{
    std::vector<SymScalar> leaves = Leaves();
    std::size_t characters = 0;
    for (auto _ : state)
        for (SymScalar& leaf : leaves)
            characters += print(*leaf.Node()).size();
    benchmark::DoNotOptimize(characters);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * leaves.size()));
}

void Engine(benchmark::State& state)
{
    PrintAll(state, [](RValue& node) { return node.AsString(15); });
}

void Mathematica(benchmark::State& state)
{
    PrintAll(state, [](RValue& node) { return node.AsMathematica(1); });
}

void Java(benchmark::State& state)
{
    PrintAll(state, [](RValue& node) { return node.AsJava(0); });
}

void C(benchmark::State& state)
{
    PrintAll(state, [](RValue& node) { return node.AsC(); });
}

void Maxima(benchmark::State& state)
{
    PrintAll(state, [](RValue& node) { return node.AsMaxima(1); });
}

} // namespace

BENCHMARK(Engine);
BENCHMARK(Mathematica);
BENCHMARK(Java);
BENCHMARK(C);
BENCHMARK(Maxima);
