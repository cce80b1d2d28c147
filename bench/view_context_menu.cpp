// Building the drawing's selection menu, as a right click does, for 50 selected points in a
// 2,000-item figure: the layout loaded, the conversions and display-property entries added and
// every submenu's entries asked whether the selection enables them. A click must not wait for
// it: the goal is under 5 ms.

#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>
#include <wx/menu.h>

#include <cstdio>
#include <vector>

namespace
{
struct Scene : view_benchmark::ViewScene
{
    Scene()
    {
        if (!view)
            return;
        wxXmlResourceEx::Get()->InitAllHandlers();
        // The program's own layouts.
        const wxString resources = PLIMSY_RESOURCE_DIR "/";
        layouts = wxXmlResourceEx::Get()->Load(resources + "kt_context_menu_draw.xrc") &&
                  wxXmlResourceEx::Get()->Load(resources + "kt_context_menu_convert.xrc");
        // 700 points with their labels, 450 segments and 150 distance constraints.
        const std::vector<std::shared_ptr<ktItem>> points = AddRowFigure(700, 35, 450, 150);
        std::vector<std::weak_ptr<ktItem>> selection;
        for (int i = 0; i < 50; ++i)
            selection.push_back(points[static_cast<std::size_t>(i) * 7]);
        document->SetSelection(selection, true, true);
    }

    bool layouts = false;
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

void BuildSelectionMenu(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    if (!scene->layouts || !scene->view->BuildContextMenu())
    {
        state.SkipWithError("no selection menu");
        return;
    }
    for (auto _ : state)
    {
        std::unique_ptr<wxMenu> menu = scene->view->BuildContextMenu();
        benchmark::DoNotOptimize(menu.get());
    }
    state.counters["items"] = static_cast<double>(scene->document->GetItemSet()->GetCount());
    state.counters["selected"] = static_cast<double>(scene->document->GetSelectionCount());
}
BENCHMARK(BuildSelectionMenu)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double build = reporter.Time("BuildSelectionMenu");
        if (build > 0)
            std::printf("selection menu for %d of %d items: %.3f ms (goal 5 ms)\n",
                        static_cast<int>(TheScene().document->GetSelectionCount()),
                        static_cast<int>(TheScene().document->GetItemSet()->GetCount()), build);
    });
}
