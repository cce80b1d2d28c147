// The figure browser building a page of 500 panels (250 categories, 250 figures with 120 x 90
// pictures) and laying it out once, with the main panel frozen as the dialog freezes it
// (goal: under 2 s). Beside it the panels' creation alone; the summary prints creation's and
// layout's shares. Needs a display: run under cmake/with-xvfb.

#include "gallery/ui/ktLoadFigureFromDBDialog.h"
#include "ui/toolkit/ProgramResources.h"
#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{
using Dialog = ktLoadFigureFromDBDialog;
constexpr int kEach = 250;

Dialog& Browser()
{
    static Dialog* dialog = [] {
        SetUseResourceArchive(false);
        SetProgramDir(PLIMSY_RESOURCE_DIR "/../");
        auto* made = new Dialog(nullptr, Dialog::kImportMode, true);
        made->Show();
        made->LayoutPanels();
        return made;
    }();
    return *dialog;
}

void MakeRecords(ktCategoryList& categories, ktFigureList& figures)
{
    static const wxBitmap picture(120, 90, 24);
    for (int k = 0; k < kEach; ++k)
    {
        auto category = std::make_unique<ktRepositoryCategory>();
        category->name = wxString::Format("Category %d", k);
        category->numFigures = k;
        categories.push_back(std::move(category));
        auto figure = std::make_unique<ktRepositoryFigure>();
        figure->name = wxString::Format("Figure %d with a name of some words", k);
        figure->picture = picture;
        figures.push_back(std::move(figure));
    }
}

void Run(benchmark::State& state, bool layout)
{
    Dialog::MainPanel& main = *Browser().mainPanel;
    for (auto _ : state)
    {
        state.PauseTiming();
        ktCategoryList categories;
        ktFigureList figures;
        MakeRecords(categories, figures);
        state.ResumeTiming();
        main.Freeze();
        main.AddPage(std::move(categories), std::move(figures), true);
        if (layout)
            main.LayoutPage();
        main.Thaw();
        state.PauseTiming();
        main.PopPage(true);
        state.ResumeTiming();
    }
}

void Panels_AddPageOf500(benchmark::State& state)
{
    Run(state, false);
}
BENCHMARK(Panels_AddPageOf500)->Unit(benchmark::kMillisecond);

void Panels_AddPageAndLayoutOf500(benchmark::State& state)
{
    Run(state, true);
}
BENCHMARK(Panels_AddPageAndLayoutOf500)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double creation = reporter.Time("Panels_AddPageOf500");
        const double whole = reporter.Time("Panels_AddPageAndLayoutOf500");
        if (creation > 0 && whole > 0)
            std::printf("500 panels: %.0f ms in all (goal 2000); creating the panels %.0f%%, laying them out %.0f%%\n",
                        whole, 100.0 * creation / whole, 100.0 * (whole - creation) / whole);
    });
}
