// One idle round of the view's update events over its whole command table (about 680
// entries), as the toolkit sends them to every menu entry, tool-panel button and toolbar
// toggle, on a 2,000-item figure whose selection has not changed: each rule must be a lookup
// and a bit test, so the round must stay under 2 ms. The availability set itself is computed
// once before the round (its recompute has a benchmark of its own).

#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
struct Scene : view_benchmark::UpdateEventScene
{
    Scene()
    {
        if (!view)
            return;
        // 700 points with their labels, 450 segments and 150 distance constraints.
        const std::vector<std::shared_ptr<ktItem>> points = AddRowFigure(700, 35, 450, 150);
        document->SetSelection({points[0], points[1]}, true, true);
        // Every entry of the table gets its event, with a rule of the view or without one.
        for (const ktDrawView::CommandEntry& entry : ktDrawView::GetCommandTable())
            ids.push_back(ktDrawView::GetCommandId(entry));
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void UpdateRound(benchmark::State& state)
{
    view_benchmark::UpdateRounds<Scene>(state);
}
BENCHMARK(UpdateRound)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double round = reporter.Time("UpdateRound");
        if (round > 0)
            std::printf("%d entries on %d items: a round %.3f ms (goal 2 ms)\n",
                        static_cast<int>(TheScene().ids.size()),
                        static_cast<int>(TheScene().document->GetItemSet()->GetCount()), round);
    });
}
