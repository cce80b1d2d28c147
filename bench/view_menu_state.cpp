// One idle round of the update events of the view's menu-state entries (drawing order,
// recalculation, hidden items, file and export entries, the result-display settings, the
// conversions, the output pane) on a 2,000-item figure with one selected result: the toolkit
// sends them at every idle time, so the round must stay under 1 ms.

#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/xrc/xmlres.h>

#include <cstdio>
#include <vector>

namespace
{
const char* const kEntries[] = {
    "CALC_GO",
    "CALC_STOP",
    "VIEW_SHOW",
    "VIEW_TOGGLE_MARKUP",
    "FILE_LOAD_FIGURE_FROM_DB",
    "FILE_EXPORT_ANIM",
    "MECHANICS_DIFFERENTIAL_EQUATIONS_SYMBOLIC",
    "CALC_USE_IV",
    "CALC_USE_ASSUMPTIONS",
    "CALC_SHOW_NAME",
    "CALC_SHOW_IV",
    "CALC_SHOW_IN_OUTPUT_WINDOW",
    "CALC_SHOW_ON_DIAGRAM",
    "CALC_TOO_BIG_FOR_DIAGRAM",
    "EDIT_CONVERT_REAL_TO_SYMBOLIC",
    "EDIT_CONVERT_SYMBOLIC_TO_REAL",
    "EDIT_CONVERT_MEASUREMENT_TO_CONSTRAINT",
    "EDIT_CONVERT_CONSTRAINT_TO_MEASUREMENT",
    "VIEW_OUTPUT",
};

struct Scene : view_benchmark::UpdateEventScene
{
    Scene()
    {
        if (!view)
            return;
        // 700 points with their labels, 450 segments and 150 distance constraints, and one
        // symbolic distance measurement, selected.
        const std::vector<std::shared_ptr<ktItem>> points = AddRowFigure(700, 35, 450, 150);
        const auto measure =
            document->AddDistanceMeasure(points[0], points[2], ktValueMode::Symbolic, nullptr, nullptr, true);
        document->UpdateSymbolicResults(true);
        document->SetSelection({measure}, true, true);
        for (const char* command : kEntries)
            ids.push_back(wxXmlResource::GetXRCID(command));
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void MenuStateRound(benchmark::State& state)
{
    view_benchmark::UpdateRounds<Scene>(state);
}
BENCHMARK(MenuStateRound)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double round = reporter.Time("MenuStateRound");
        if (round > 0)
            std::printf("%d entries on %d items: a round %.3f ms (goal 1 ms)\n",
                        static_cast<int>(TheScene().ids.size()),
                        static_cast<int>(TheScene().document->GetItemSet()->GetCount()), round);
    });
}
