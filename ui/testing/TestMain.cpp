// The main() of the user interface's test programs: the toolkit is started on the test's X
// server as the program starts it (names, image handlers, the engine), and every test gets a
// configuration of its own on a temporary file.

#include "engine/Engine.h"
#include "ui/testing/UITesting.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/wxConfigEx.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
std::filesystem::path scratch;
wxString currentConfigFile;

class TestApp : public wxApp
{
public:
    // The toolkit's own command-line parsing would refuse the test runner's arguments.
    bool OnInit() override { return true; }

    // A destroyed top-level window lives on, still on screen, until the application next goes
    // idle; tests run one after another in a program, so the next test would find it over its
    // own windows (and in its screenshots).
    void DeleteDestroyedWindows() { DeletePendingObjects(); }
};

// A toolkit assertion is a fault of the code under test, never a dialog to click away.
void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assertion in " << function.utf8_str().data() << ": " << condition.utf8_str().data() << " "
        << message.utf8_str().data();
}

class ConfigurationPerTest : public testing::EmptyTestEventListener
{
public:
    void OnTestStart(const testing::TestInfo& test) override
    {
        const std::string name = std::string(test.test_suite_name()) + "." + test.name() + ".conf";
        currentConfigFile = wxString::FromUTF8((scratch / name).string());
        std::error_code ignored;
        std::filesystem::remove(currentConfigFile.utf8_string(), ignored);
        config_ = new wxConfigEx("Plimsy", "Plimsy", currentConfigFile, wxString(), wxCONFIG_USE_LOCAL_FILE);
        SetConfig(config_);
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        StopRepeating();
        static_cast<TestApp*>(wxTheApp)->DeleteDestroyedWindows();
        SetConfig(nullptr);
        delete config_;
        config_ = nullptr;
        std::error_code ignored;
        std::filesystem::remove(currentConfigFile.utf8_string(), ignored);
    }

private:
    wxConfigEx* config_ = nullptr;
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

wxString TestConfigFile()
{
    return currentConfigFile;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    // Whatever path the toolkit derives for settings, and every temporary file a test makes,
    // lies in a folder of this run, removed when it ends.
    char folder[] = "/tmp/plimsy-ui-test-XXXXXX";
    if (!mkdtemp(folder))
    {
        std::perror("mkdtemp");
        return 1;
    }
    scratch = folder;
    setenv("HOME", folder, 1);
    setenv("XDG_CONFIG_HOME", folder, 1);
    setenv("TMPDIR", folder, 1);

    if (!wxEntryStart(argc, argv) || !wxTheApp || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "the toolkit did not start (is there a display?)\n");
        return 1;
    }
    wxGetApp().SetAppName("Plimsy");
    wxTheApp->SetVendorName("Plimsy");
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(FailOnAssert);
    wxInitAllImageHandlers();
    StartEngine();

    testing::UnitTest::GetInstance()->listeners().Append(new ConfigurationPerTest);
    const int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return result;
}
