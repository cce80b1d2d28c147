// The main() of the document test programs that draw or ask the display (pens, brushes,
// fonts, the display depth): the toolkit is started as a GUI application on the test's X
// server, then the tests run as in every document test program.

#include "document/testing/TestRun.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

namespace
{
class TestApp : public wxApp
{
public:
    // The toolkit's own command-line parsing would refuse the test runner's arguments.
    bool OnInit() override { return true; }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!wxEntryStart(argc, argv) || !wxTheApp || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "the toolkit did not start (is there a display?)\n");
        return 1;
    }
    // Messages go to the test's error output: the toolkit's own log target would show them in
    // a modal box at exit, which nobody closes under a virtual X server.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxGetApp().SetAppName("Plimsy");
    wxTheApp->SetVendorName("Plimsy");
    const int failed = RunDocumentTests();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return failed;
}
