#pragma once

// The toolkit, the engine and the evaluation's cancel hook, started once as the program
// starts them, for the benchmarks of background evaluation.

#include "document/evaluation/ktBackgroundEvaluate.h"
#include "engine/Engine.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

inline void StartEvaluationOnce()
{
    static bool started = [] {
        static wxInitializer toolkit;
        StartEngine();
        SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new ktBackgroundEvaluateCancel()));
        return toolkit.IsOk();
    }();
    benchmark::DoNotOptimize(started);
}
