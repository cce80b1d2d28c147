// The refresh of the document's variable and function containers from the engine. The
// engine's variable-change notification runs it after every change of the variables, so on
// every step of a slider or an animation: for a figure of 200 variables and 20 user functions,
// both containers must be refreshed after such a change in under 2 ms.
//
// The figure ties each variable to the distance from a pinned origin to a free point of its
// own, so that each is a variable of the real facade's variable engine; the functions are the
// user's, X^1 to X^20. A step changes one variable's value in the engine, as a slider does.
#include <benchmark/benchmark.h>

#include "document/model/ktDoc.h"
#include "engine/Engine.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/algebra/Power.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/VariableArray.h"

#include <wx/init.h>

#include <string>

namespace
{
void RefreshVariablesAndFunctionsAfterAnEngineChange(benchmark::State& state)
{
    static wxInitializer toolkit;
    StartEngine();
    const int variableCount = 200;
    const int functionCount = 20;
    ktDoc document;
    Corvane* engine = document.GetEngine();
    const KRGObject origin = engine->AddPoint(SymScalar(0), SymScalar(0), true);
    origin->anchor_flags = anchor_flag::Fixed;
    for (int i = 0; i < variableCount; ++i)
    {
        const KRGObject point = engine->AddPoint(SymScalar(KRReal(1.0 + i)), SymScalar(0), true);
        const std::wstring name = L"v" + std::to_wstring(i);
        engine->AddDistance(origin, point, SymScalar(name, KRReal(1.0 + i), false));
    }
    engine->ResolveConstraints();

    const SymScalar X(std::wstring(L"X"), KRReal(0.0), false);
    FunctionArray functions;
    functions.Resize(functionCount);
    for (int k = 0; k < functionCount; ++k)
    {
        const SymScalar body(new PowerRValue(X, SymScalar(k + 1)));
        functions.SetFunction(k, SymFunction(new SymGenericFunction(KRName(L"f" + std::to_wstring(k)),
                                                                   SymFunction(new SymFunctionBody(body, X)), 1)));
    }
    // The engine's notification fills both containers.
    document.SetFunctions(functions);

    VariableArray engineVariables;
    document.GetEngineVariables(engineVariables);
    ktVariableContainer& variables = document.GetVariableContainer();
    ktFunctionContainer& userFunctions = document.GetFunctionContainer();
    int step = 0;
    for (auto _ : state)
    {
        engineVariables.SetValue(step % engineVariables.Count(), KRReal(0.5 * step));
        ++step;
        variables.Refresh();
        userFunctions.Refresh();
    }
    state.counters["variables"] = variables.Count();
    state.counters["functions"] = userFunctions.Count();
}
} // namespace

BENCHMARK(RefreshVariablesAndFunctionsAfterAnEngineChange)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
