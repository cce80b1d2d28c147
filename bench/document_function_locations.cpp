// Function locations: one paint asks GetLocation of 100 cartesian functions whose anchors are
// already found (each re-evaluates its graph at the anchor's x), goal under 1 ms; and the
// first default-location search of one function (the end check, then the golden-section
// search of the distance to the middle of the view over the visible range), goal under 5 ms.
#include <benchmark/benchmark.h>

#include "EvaluationStart.h"
#include "document/items/ktFunction.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/symgeom/SymFunctionGraphs.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
void SetView()
{
    ktCurveViewValues values;
    values.defaultDomain = KRRealRange(KRReal(-10.0), KRReal(10.0));
    values.secondRange = KRRealRange(KRReal(-20.0), KRReal(20.0));
    values.referencePoint = s_point(0.5, 1.0);
    ktFunction::SetViewValues(values);
}

// y = a (x - b)^2 + c sin x, with each function's own variables.
std::shared_ptr<ktCartesianFunction> Function(Corvane& facade, const SymScalar& x, int i)
{
    const SymScalar a(std::wstring(L"a") + std::to_wstring(i), KRReal(0.1 + 0.01 * i), false);
    const SymScalar b(std::wstring(L"b") + std::to_wstring(i), KRReal(-2.0 + 0.04 * i), false);
    const SymScalar c(std::wstring(L"c") + std::to_wstring(i), KRReal(0.5), false);
    const SymScalar shifted = x - b;
    const SymScalar f = a * shifted * shifted + c * sin(x);
    return std::make_shared<ktCartesianFunction>(KRGObject(new SymGFunction(facade.Algorithms(), f, x)), KRReal(0.0),
                                                 KRReal(0.0));
}

void LocationsOfHundredFunctionsInOnePaint(benchmark::State& state)
{
    StartEvaluationOnce();
    SetView();
    Corvane facade;
    const SymScalar x(std::wstring(L"x"), KRReal(0.0), false);
    std::vector<std::shared_ptr<ktCartesianFunction>> functions;
    s_point location;
    for (int i = 0; i < 100; ++i)
    {
        functions.push_back(Function(facade, x, i));
        if (!functions.back()->GetLocation(location))
            state.SkipWithError("a function found no location");
    }
    for (auto _ : state)
    {
        int found = 0;
        for (const auto& function : functions)
            found += function->GetLocation(location) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(functions.size()));
    ktFunction::SetViewValues(ktCurveViewValues());
}

void FirstDefaultLocationOfOneFunction(benchmark::State& state)
{
    StartEvaluationOnce();
    SetView();
    Corvane facade;
    const SymScalar x(std::wstring(L"x"), KRReal(0.0), false);
    const auto function = Function(facade, x, 7);
    s_point location;
    for (auto _ : state)
    {
        function->InvalidateLocation();
        benchmark::DoNotOptimize(function->GetLocation(location));
    }
    ktFunction::SetViewValues(ktCurveViewValues());
}
} // namespace

BENCHMARK(LocationsOfHundredFunctionsInOnePaint)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstDefaultLocationOfOneFunction)->Unit(benchmark::kMillisecond);
