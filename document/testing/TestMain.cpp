// The main() of every document test program: the toolkit and the engine are started as the
// program starts them, and the evaluation's cancel hook is installed once for the whole run.

#include "document/evaluation/ktBackgroundEvaluate.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk())
        return 1;
    StartEngine();
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new ktBackgroundEvaluateCancel()));
    const int failed = RUN_ALL_TESTS();
    // A worker still running would poll a freed hook.
    if (ktBackgroundEvaluate::GetRunningCount() == 0)
        ClearAlgebraCancel();
    return failed;
}
