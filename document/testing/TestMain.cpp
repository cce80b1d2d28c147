// The main() of every document test program: the toolkit and the engine are started as the
// program starts them, and the evaluation's cancel hook is installed once for the whole run.

#include "document/evaluation/ktBackgroundEvaluate.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <chrono>
#include <thread>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk())
        return 1;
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
