// Naming 10,000 points in a document that defines 1,000 variables of its own. The user's
// variables take every other letter code of the point sequence (A, C, E, ...), so the point
// generator probes past a taken candidate for each of its first 1,000 names and checks every
// candidate against the nine name spaces of the facade's object names: the eight per-kind
// spaces and the variable engine's map of user variables.

#include "engine/Engine.h"
#include "engine/core/NameGenerators.h"
#include "engine/core/NameSpaces.h"
#include "engine/solver/VariableArray.h"
#include "engine/solver/VariableEngine.h"
#include "engine/solver/VariableNameSpaces.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kUserVariables = 1000;
constexpr int kPoints = 10000;

void BM_PointNamesBesideUserVariables(benchmark::State& state)
{
    StartEngine();
    VariableEngine engine;
    AlphabetNameGenerator codes(L'A', 26);
    VariableArray variables;
    variables.Resize(kUserVariables);
    for (int i = 0; i < kUserVariables; ++i)
        variables.SetVariable(i, SymScalar(codes.CandidateAt(2 * i), KRReal(1.0), false));
    engine.SetVariables(variables);

    KRName last;
    for (auto _ : state)
    {
        NameSpaceArray spaces(9);
        GeometryNameGenerator names(&spaces);
        spaces.push(std::make_unique<SymScalarLookupMapNameSpace>(engine));
        for (int i = 0; i < kPoints; ++i)
            last = names.NewName(GeometryNameGenerator::Point);
        benchmark::DoNotOptimize(last);
    }
    state.counters["names"] = kPoints;
    const std::wstring text = last.AsString();
    state.SetLabel("last " + std::string(text.begin(), text.end()));
}

} // namespace

BENCHMARK(BM_PointNamesBesideUserVariables)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
