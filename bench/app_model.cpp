// An app model of a figure of 2,000 points: each point added through the find-or-create
// builder (twice, the second time found), then every JavaScript section written (goal: under
// 1 s): the recompute function from the model's definitions, the declarations, the compute,
// both bounds passes and the draws. The find-or-create look-up alone, through the list's index
// by engine object against a scan of the list in list order (what the look-up was before).
#include "engine/Engine.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "engine/facade/Corvane.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/Output.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/codegen/AppGenerators.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kPoints = 2000;

struct Figure
{
    Corvane facade;
    std::vector<KRGObject> points;
    Figure()
    {
        for (int i = 0; i < kPoints; ++i)
            points.push_back(facade.AddPoint(algebra_building::Real(i * 0.5), algebra_building::Real(i % 7), true));
    }
};

Figure& TheFigure()
{
    static Figure figure;
    return figure;
}

void AddAndWriteEverySection(benchmark::State& state)
{
    Figure& figure = TheFigure();
    for (auto _ : state)
    {
        std::unique_ptr<AppletModel> model = figure.facade.NewAppletModel();
        for (int pass = 0; pass < 2; ++pass)
            for (const KRGObject& p : figure.points)
                if (AppletGeometryPoint* point = model->AddPoint(p.Get()); pass == 0)
                    model->drawList.push_back(point);
        if (model->objects.Count() != kPoints)
            state.SkipWithError("find-or-create made more than one object per point");
        SymScalarList definitions;
        model->CollectDefinitions(definitions);
        JavaScriptAppletCodeGenerator generator;
        IndentWriter recompute, declarations, compute, bounds, draw;
        generator.WriteOutputsProcedure(L"recalcGeometry", definitions, recompute);
        model->WriteJavaScriptDeclarations(declarations, generator);
        model->WriteJavaScriptCompute(compute);
        model->WriteJavaScriptBounds(bounds);
        model->WriteJavaScriptDraw(draw);
        benchmark::DoNotOptimize(draw.Text().data());
        benchmark::DoNotOptimize(recompute.Text().data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// The look-ups of the second pass above, by the index.
void FindIndexed(benchmark::State& state)
{
    Figure& figure = TheFigure();
    std::unique_ptr<AppletModel> model = figure.facade.NewAppletModel();
    for (const KRGObject& p : figure.points)
        model->AddPoint(p.Get());
    for (auto _ : state)
        for (const KRGObject& p : figure.points)
            benchmark::DoNotOptimize(model->objects.FindByEngineObject(p.Get()));
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// The same look-ups as a scan of the list, first in list order.
void FindByScan(benchmark::State& state)
{
    Figure& figure = TheFigure();
    std::unique_ptr<AppletModel> model = figure.facade.NewAppletModel();
    for (const KRGObject& p : figure.points)
        model->AddPoint(p.Get());
    for (auto _ : state)
        for (const KRGObject& p : figure.points)
        {
            AppletGeometryObjectListIterator it(model->objects);
            AppletGeometryObject* found = it.First();
            while (found && found->GetEngineObject() != p.Get())
                found = it.Next();
            benchmark::DoNotOptimize(found);
        }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
} // namespace

BENCHMARK(AddAndWriteEverySection)->Name("points_2000/add_and_write_javascript")->Unit(benchmark::kMillisecond);
BENCHMARK(FindIndexed)->Name("points_2000/find/index")->Unit(benchmark::kMillisecond);
BENCHMARK(FindByScan)->Name("points_2000/find/scan")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    StartEngine();
    StartOutput();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
