// The outputs of an app: 50 scalar outputs, each the document's result wrapped in an
// intermediate value named after it over a chain of 20 intermediate values, added to an app
// model. Each is deep-copied, renamed with its output's suffix and, for every target but
// Mathematica, its definition simplified again (goal: under 1 s; the export does this on the
// main thread). The Mathematica road, which renames only, shows the second simplification's
// share.
//
// The last one is a single output whose every value the next one uses twice: the staged
// simplification's walks that enter definitions (applied everywhere, the definitions'
// simplification) enter a definition at each of its uses, so their cost doubles with every
// level of such a chain; it measures that, for whoever makes those walks enter each
// definition once.
#include "engine/Engine.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/Output.h"
#include "output/apps/model/AppletModel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using namespace algebra_building;

constexpr int kOutputs = 50;
constexpr int kChain = 20;

SymScalar Named(const std::wstring& name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(name, definition));
}

// The results as a figure's construction leaves them: each step a named value of the one
// before and the free variables, with terms the simplification can still gather. With
// `usedTwice` each step uses the one before twice.
std::vector<SymScalar> Results(int outputs, bool usedTwice)
{
    const SymScalar x = Var(L"x", 1.25), y = Var(L"y", -0.5), z = Var(L"z", 2);
    std::vector<SymScalar> results;
    for (int i = 0; i < outputs; ++i)
    {
        SymScalar step = Named(L"t0", Evaluated(Sum({Product({x, x}), Product({Int(i + 1), y})})));
        for (int k = 1; k < kChain; ++k)
        {
            const SymScalar second = usedTwice ? Product({step, z}) : Product({z, z});
            const SymScalar root = Pow(Evaluated(Sum({Product({step, x}), second})), Rational(1, 2));
            step = Named(L"t" + std::to_wstring(k), Sum({root, y, y}));
        }
        results.push_back(Named(L"P" + std::to_wstring(i), Sum({step, x, x})));
    }
    return results;
}

void AddOutputs(benchmark::State& state, const std::vector<SymScalar>& results, bool mathematica)
{
    for (auto _ : state)
    {
        AppletModel model;
        for (const SymScalar& result : results)
            model.AddScalarOutput(result, L"", 5, false, mathematica);
        benchmark::DoNotOptimize(model.outputs.Count());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(results.size()));
}

void AddOutputsSimplifiedAgain(benchmark::State& state)
{
    AddOutputs(state, Results(kOutputs, false), false);
}

void AddOutputsRenamedOnly(benchmark::State& state)
{
    AddOutputs(state, Results(kOutputs, false), true);
}

void AddOutputUsingEachValueTwice(benchmark::State& state)
{
    AddOutputs(state, Results(1, true), false);
}
} // namespace

BENCHMARK(AddOutputsSimplifiedAgain)->Name("outputs_50x20/renamed_and_simplified")->Unit(benchmark::kMillisecond);
BENCHMARK(AddOutputsRenamedOnly)->Name("outputs_50x20/renamed_only")->Unit(benchmark::kMillisecond);
BENCHMARK(AddOutputUsingEachValueTwice)
    ->Name("outputs_1x20_each_value_used_twice/renamed_and_simplified")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    StartEngine();
    StartOutput();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
