#pragma once

// A benchmark main for comparisons with a reference library: it starts the engine, runs the
// benchmarks as usual, then prints, for each pair named "<case>/ours" and "<case>/reference",
// how many times slower ours is (below 1: faster). With --benchmark_repetitions the ratio is
// of the medians.

#include "engine/Engine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace comparison
{
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians.count(run.benchmark_name()))
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                const std::string name = run.run_name.str();
                seconds[name] = run.GetAdjustedRealTime();
                medians.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    std::set<std::string> medians;
};

inline void PrintRatios(const std::map<std::string, double>& seconds)
{
    const std::string ours = "/ours";
    for (const auto& [name, time] : seconds)
    {
        std::size_t at = name.find(ours);
        if (at == std::string::npos)
            continue;
        std::string reference = name.substr(0, at) + "/reference" + name.substr(at + ours.size());
        auto found = seconds.find(reference);
        if (found != seconds.end() && found->second > 0)
            std::printf("ratio %s: ours / reference = %.3g\n", name.substr(0, at).c_str(), time / found->second);
    }
}
} // namespace comparison

#define COMPARISON_MAIN()                                                 \
    int main(int argc, char** argv)                                       \
    {                                                                     \
        StartEngine();                                                    \
        benchmark::Initialize(&argc, argv);                               \
        comparison::RecordingReporter reporter;                           \
        benchmark::RunSpecifiedBenchmarks(&reporter);                     \
        comparison::PrintRatios(reporter.seconds);                        \
        benchmark::Shutdown();                                            \
        return 0;                                                         \
    }
