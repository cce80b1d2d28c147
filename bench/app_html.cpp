// Writing the HTML app of a model of 2,000 points with 20 controls: the script section by
// section and the page around it (goal: under 200 ms).
#include "OutputBenchmark.h"
#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/writers/AppletWriter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace algebra_building;

constexpr int kPoints = 2000;
constexpr int kControls = 20;

std::unique_ptr<AppletModel> PointsModel()
{
    auto model = std::make_unique<AppletModel>();
    std::vector<SymScalar> variables;
    for (int i = 0; i < kControls; ++i)
    {
        variables.push_back(Var((L"u" + std::to_wstring(i)).c_str(), i * 0.25));
        model->inputs.Append(new TextInputScalarUIElement(variables.back(), KRReal(i * 0.25), 5));
    }
    for (int i = 0; i < kPoints; ++i)
    {
        const SymScalar& u = variables[static_cast<std::size_t>(i % kControls)];
        auto* point = new SymScalarAppletGeometryPoint(u + SymScalar(i), u * SymScalar(2));
        model->objects.Add(point);
        model->drawList.push_back(point);
    }
    return model;
}

void WriteHtmlApp(benchmark::State& state)
{
    std::unique_ptr<AppletModel> model = PointsModel();
    for (auto _ : state)
    {
        JavaScriptAppletWriter writer(model.get(), L"app", true, true);
        IndentWriter script, head, tail;
        writer.WriteJavaScriptApp(script, head, tail);
        benchmark::DoNotOptimize(script.Text().data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
} // namespace

BENCHMARK(WriteHtmlApp)->Name("points_2000_controls_20/write_html_app")->Unit(benchmark::kMillisecond);

OUTPUT_BENCHMARK_MAIN()
