// The writers' preparation of an app model whose values form a shared chain: n intermediate
// values, each defined through the one before it twice, so that a walk that entered every use
// of a value would take 2^n steps. A point of the model stands at the last and the middle value
// and an output shows the last. Prepare looks through each value once: the time per value stays
// flat from 500 to 2,000 values (goal: 2,000 under 1 s).
#include "OutputBenchmark.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/Variables.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/writers/AppletWriter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
using namespace algebra_building;

void PrepareSharedChain(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const SymScalar a = Var(L"a", 0.5), b = Var(L"b", 0.25);
    std::vector<SymScalar> chain{a + b};
    for (int i = 1; i < count; ++i)
    {
        const SymScalar& before = chain.back();
        chain.push_back(SymScalar(new RVIntermediateVariable(L"w" + std::to_wstring(i), before + before * a)));
    }
    AppletModel model;
    model.objects.Add(new SymScalarAppletGeometryPoint(chain.back(), chain[count / 2]));
    model.outputs.Append(new OutputScalarUIElement(chain.back()));
    for (auto _ : state)
    {
        AppletWriter writer(&model, L"");
        writer.Prepare();
        if (writer.internalInputs.Count() != 2)
            state.SkipWithError("the chain's variables were not collected");
        benchmark::DoNotOptimize(writer.internalOutputs.Count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
} // namespace

BENCHMARK(PrepareSharedChain)->Name("prepare/shared_chain")->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

OUTPUT_BENCHMARK_MAIN()
