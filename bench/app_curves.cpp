// An app model of 100 parametric curves, each x = cos(k t) + a, y = sin(k t) + b with its own
// k: the JavaScript declarations (each curve defines its two coordinate functions through one
// generator and appends the generator's whole auxiliary text, so the text grows with the
// square of the count) and the draws (goal: under 200 ms). The size of the declarations is
// printed as a counter.
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/Output.h"
#include "output/apps/model/AppletGeometryCurve.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/codegen/AppGenerators.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kCurves = 100;

// The curves and their auxiliary points, in a model as AddCurve leaves them.
void AddCurves(AppletModel& model)
{
    using namespace algebra_building;
    const SymScalar t = Var(L"t", 0.0), a = Var(L"a", 1.0), b = Var(L"b", 2.0);
    for (int k = 1; k <= kCurves; ++k)
    {
        auto* point = new SymScalarAppletGeometryPoint(cos(Int(k) * t) + a, sin(Int(k) * t) + b);
        point->noRecompute = true;
        model.objects.Add(point);
        auto* curve = new SymScalarAppletGeometryParametricCurve(point, t, 0.0, 6.283185307179586, 150);
        model.objects.Add(curve);
        model.drawList.push_back(curve);
    }
}

void DeclareAndDrawCurves(benchmark::State& state)
{
    std::size_t declarationSize = 0;
    for (auto _ : state)
    {
        AppletModel model;
        AddCurves(model);
        JavaScriptAppletCodeGenerator generator;
        IndentWriter declarations, draw;
        model.WriteJavaScriptDeclarations(declarations, generator);
        model.WriteJavaScriptDraw(draw);
        declarationSize = declarations.Text().size();
        benchmark::DoNotOptimize(draw.Text().data());
    }
    state.counters["declaration_chars"] = static_cast<double>(declarationSize);
    state.SetItemsProcessed(state.iterations() * kCurves);
}
} // namespace

BENCHMARK(DeclareAndDrawCurves)->Name("curves_100/declare_and_draw_javascript")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    StartEngine();
    StartOutput();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
