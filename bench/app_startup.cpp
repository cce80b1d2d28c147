// The program as a user starts it: from the process's start to its main window on the screen,
// with the project's resource archive beside it, on the X server the benchmark runs under
// (cmake/with-xvfb). Goal: under 1 s. The layouts' share is loading every layout of the same
// archive in this process, the step start-up spends on them, set against the whole start.
#include "app/shell/ProgramLayouts.h"
#include "app/testing/ProgramUnderX.h"
#include "bench/ToolkitBenchmark.h"
#include "ui/toolkit/ProgramResources.h"

#include <wx/filename.h>
#include <wx/xrc/xmlres.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace
{
void BM_StartToMainWindow(benchmark::State& state)
{
    Display* display = app_testing::OpenTestDisplay();
    if (!display)
    {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state)
    {
        app_testing::ScratchHome home;
        const auto start = app_testing::Clock::now();
        app_testing::RunningProgram program({PLIMSY_EXECUTABLE});
        const std::optional<app_testing::WindowId> frame =
            app_testing::WaitForWindow(display, program, "Plimsy", std::chrono::seconds(60));
        const auto shown = app_testing::Clock::now();
        if (!frame)
        {
            state.SkipWithError("the main window did not appear");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        app_testing::RequestClose(display, *frame);
        if (program.WaitForExit(std::chrono::seconds(60)) != 0)
        {
            state.SkipWithError("the program did not end cleanly");
            break;
        }
    }
    app_testing::CloseTestDisplay(display);
}
BENCHMARK(BM_StartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadLayouts(benchmark::State& state)
{
    // The program's own archive, as the program finds it beside itself.
    SetProgramDir(wxFileName(PLIMSY_EXECUTABLE).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR));
    SetUseResourceArchive(true);
    for (auto _ : state)
    {
        wxXmlResource layouts;
        LoadProgramLayouts(layouts, false);
        benchmark::DoNotOptimize(layouts.GetVersion());
    }
    ResetProgramDir();
}
BENCHMARK(BM_LoadLayouts)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double whole = reporter.Time("BM_StartToMainWindow/iterations:5/manual_time");
        const double layouts = reporter.Time("BM_LoadLayouts");
        if (whole > 0 && layouts >= 0)
            std::printf("start to main window %.0f ms (goal 1000 ms); layouts %.1f ms, %.0f %% of it\n", whole,
                        layouts, 100.0 * layouts / whole);
    });
}
