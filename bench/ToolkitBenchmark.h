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
#include <map>
#include <string>
#include <vector>

namespace toolkit_benchmark
{
// Prints as the console does and keeps each run's real time per iteration, so that a
// benchmark's summary can set its runs against each other.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                millis_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    // In the runs' time unit; -1 for a run that did not take place.
    double Time(const std::string& name) const
    {
        const auto found = millis_.find(name);
        return found == millis_.end() ? -1.0 : found->second;
    }

private:
    std::map<std::string, double> millis_;
};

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
