// The main() of the document test programs that need no display: the toolkit and the engine
// are started as the program starts them, and the evaluation's cancel hook is installed once
// for the whole run.

#include "document/testing/TestRun.h"

#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk())
        return 1;
    return RunDocumentTests();
}
