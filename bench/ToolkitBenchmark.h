#pragma once

// A benchmark main for the windowing toolkit's benchmarks: it starts the toolkit (which needs
// an X display: run them under cmake/with-xvfb) with the picture handlers, runs the benchmarks
// and shuts the toolkit down.

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

namespace toolkit_benchmark
{
class App : public wxApp
{
public:
    // The benchmark's own arguments are not the toolkit's.
    bool OnInit() override { return true; }
};

// With a reporter, the runs go to it; `after` runs once they are done, with the toolkit up.
inline int Run(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr,
               const std::function<void()>& after = {})
{
    benchmark::Initialize(&argc, argv);
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv) || !wxTheApp || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "the toolkit did not start (is there a display?)\n");
        return 1;
    }
    wxInitAllImageHandlers();
    benchmark::RunSpecifiedBenchmarks(reporter);
    if (after)
        after();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
} // namespace toolkit_benchmark

#define TOOLKIT_BENCHMARK_MAIN()                                                                                       \
    wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);                                                                   \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return toolkit_benchmark::Run(argc, argv);                                                                     \
    }
