#pragma once

// A benchmark main for comparisons with a reference library: it starts the engine, runs the
// benchmarks as usual, then prints, for each pair named "<case>/ours" and "<case>/reference",
// how many times slower ours is (below 1: faster).

#include "engine/Engine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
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
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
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
            std::printf("ratio %s: ours / reference = %.2f\n", name.substr(0, at).c_str(), time / found->second);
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
