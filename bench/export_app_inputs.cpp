// Building the app dialogs' Inputs page for a large figure: 300 variables over a figure of
// 3,000 items. The page looks at the figure's curve parameters once and reuses what it found
// for every variable; set against one fresh look per variable (what asking IsCurveParameter
// for each variable costs), the printed ratio is what that reuse saves. The dialog opens once
// per export: the goal is under 200 ms.

#include "document/model/ktAppletSettings.h"
#include "document/model/ktDoc.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/VariableArray.h"
#include "output/export/ktAppGeneratorDialogs.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ExportVariables.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
constexpr int kVariables = 300;
constexpr int kItems = 3000;

struct Scene : view_benchmark::ViewScene
{
    Scene()
    {
        if (!view)
            return;
        export_benchmark::AddCoordinateVariables(*document, kVariables);
        for (int k = 0; k < kItems; ++k)
            document->AddPoint(s_point(k % 100, k / 100), KRReal(0.0));
    }
};

class PageDialog : public ktJavaScriptGeneratorDialog
{
public:
    using ktJavaScriptGeneratorDialog::ktJavaScriptGeneratorDialog;

    int Build()
    {
        grid_->Freeze();
        BuildAppInputsPage();
        grid_->Thaw();
        return static_cast<int>(GetVariableRows().size());
    }
};

void BuildAppInputsPage(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    int rows = 0;
    for (auto _ : state)
    {
        ktAppletSettings settings;
        PageDialog dialog(scene->frame, *scene->view, settings, "JavaScript Applet Generator");
        rows = dialog.Build();
    }
    if (rows != kVariables)
        state.SkipWithError("the figure did not give 300 variable rows");
    state.counters["rows"] = rows;
}
BENCHMARK(BuildAppInputsPage)->Unit(benchmark::kMillisecond);

// One fresh look at the figure per variable, as asking each variable on its own would take.
void FreshLookPerVariable(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    VariableArray variables;
    scene->document->GetEngineVariables(variables);
    ktAppletSettings settings;
    PageDialog dialog(scene->frame, *scene->view, settings, "JavaScript Applet Generator");
    int draggable = 0;
    for (auto _ : state)
        for (int index = 0; index < variables.Count(); ++index)
            draggable += dialog.IsCurveParameter(variables.GetName(index)) ? 1 : 0;
    benchmark::DoNotOptimize(draggable);
}
BENCHMARK(FreshLookPerVariable)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double page = reporter.Time("BuildAppInputsPage");
        const double fresh = reporter.Time("FreshLookPerVariable");
        if (page > 0)
            std::printf("app inputs page, %d variables over %d items: %.1f ms (goal 200 ms)\n", kVariables, kItems,
                        page);
        if (page > 0 && fresh > 0)
            std::printf("one fresh look per variable alone: %.1f ms, %.2f times the whole page\n", fresh,
                        fresh / page);
    });
}
