#include "document/testing/TestRun.h"

#include "document/evaluation/ktBackgroundEvaluate.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

int RunDocumentTests()
{
    StartEngine();
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new ktBackgroundEvaluateCancel()));
    const int failed = RUN_ALL_TESTS();
    // Workers a test abandoned end once released; join them before the toolkit goes.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ktBackgroundEvaluate::ReapAbandoned() > 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::yield();
    // A worker still running would poll a freed hook.
    if (ktBackgroundEvaluate::GetRunningCount() == 0)
        ClearAlgebraCancel();
    return failed;
}
