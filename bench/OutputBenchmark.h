#pragma once

// The main function of the output layer's benchmarks: the engine and the output layer started
// as the program starts them, then the registered benchmarks.

#include "engine/Engine.h"
#include "output/Output.h"

#include <benchmark/benchmark.h>

#define OUTPUT_BENCHMARK_MAIN()                                                                                        \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        StartEngine();                                                                                                 \
        StartOutput();                                                                                                 \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
