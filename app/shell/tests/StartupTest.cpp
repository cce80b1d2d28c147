// Starts the real program on the test's X server, waits for its main window, closes it
// the way a window manager would and expects a clean exit.
#include <gtest/gtest.h>

#include "app/testing/ProgramUnderX.h"
#include "engine/core/AddressSanitizer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace file_StartupTest {

using app_testing::RunningProgram;
using app_testing::ScratchHome;

// Every file under the folder, read whole, one after the other.
std::string ContentsUnder(const std::filesystem::path& folder)
{
    std::string contents;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file())
        {
            std::ifstream file(entry.path());
            contents += std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
    return contents;
}

// Starts the program with the arguments, waits for its window, closes it and expects a clean
// exit. Standard error goes to errorFile when one is given.
void StartShowAndClose(const std::vector<std::string>& arguments, const std::string& errorFile = std::string())
{
    Display* display = app_testing::OpenTestDisplay();
    ASSERT_NE(display, nullptr) << "no X display; the test runs under a virtual X server";

    std::vector<std::string> argv = {PLIMSY_EXECUTABLE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    RunningProgram program(argv, errorFile);
    ASSERT_TRUE(program.Started());

    const std::optional<app_testing::WindowId> frame =
        app_testing::WaitForWindow(display, program, "Plimsy", std::chrono::seconds(60));
    ASSERT_TRUE(frame.has_value()) << "no window titled Plimsy appeared, or the program ended first";

    app_testing::RequestClose(display, *frame);
    const auto status = program.WaitForExit(std::chrono::seconds(60));
    ASSERT_TRUE(status.has_value()) << "the program did not end after its main window was closed";
    EXPECT_EQ(*status, 0);
    app_testing::CloseTestDisplay(display);
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(Startup, MainWindowAppearsAndClosesCleanly)
{
    ScratchHome home;
    StartShowAndClose({});

    // Shut-down saved the default display styles.
    const std::string settings = ContentsUnder(home.Path());
    EXPECT_NE(settings.find("[DP_00]"), std::string::npos);
    EXPECT_NE(settings.find("[DP_36]"), std::string::npos);
}

TEST(Startup, AnUnknownSwitchPrintsTheUsageAndTheProgramStillStarts)
{
    ScratchHome home;
    const std::string errors = home.Path() + "/stderr.txt";
    StartShowAndClose({"--bogus"}, errors);
    const std::string printed = ReadWhole(errors);
    EXPECT_NE(printed.find("bogus"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Convert .tq to .xml on load"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Use current dir as cwd"), std::string::npos) << printed;
}

TEST(Startup, TheFileHistoryIsKeptAndHandEditedSettingsAreSurvived)
{
    ScratchHome home;
    {
        // Sizes and a language no program would write.
        std::ofstream settings(home.SettingsFile());
        settings << "Locale=xx-nonsense\nFrame.Width=-40\nFrame.Height=many\nFrame.FullScreen=perhaps\n"
                 << "[MRU]\nfile1=/tmp/plimsy-history-first.pz\nfile2=/tmp/plimsy-history-second.pz\n";
    }
    StartShowAndClose({});
    const std::string settings = ReadWhole(home.SettingsFile());
    const auto history = settings.find("[MRU]");
    ASSERT_NE(history, std::string::npos) << settings;
    const auto first = settings.find("file1=/tmp/plimsy-history-first.pz", history);
    const auto second = settings.find("file2=/tmp/plimsy-history-second.pz", history);
    EXPECT_NE(first, std::string::npos) << settings;
    EXPECT_NE(second, std::string::npos) << settings;
    // Saving writes every slot of the history, the unused ones empty.
    EXPECT_NE(settings.find("file3=", history), std::string::npos) << settings;
    EXPECT_NE(settings.find("[DP_00]"), std::string::npos);
}

// The size the window had when the program ended is the size it has at the next start, and
// what the program writes of it then is that size again.
TEST(Startup, TheWindowSizeAndStateComeBackAtTheNextStart)
{
    ScratchHome home;
    {
        std::ofstream settings(home.SettingsFile());
        settings << "Frame.Width=700\nFrame.Height=500\nFrame.FullScreen=0\n";
    }
    StartShowAndClose({});
    const std::string settings = ReadWhole(home.SettingsFile());
    EXPECT_NE(settings.find("Frame.Width=700"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Frame.Height=500"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Frame.FullScreen=0"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Frame.AngleMode="), std::string::npos) << settings;
}

// The panel arrangement of the last run comes back at the next start: a run with a usable
// stored size stores its arrangement at exit; the stored one, changed to hide the drawing
// panel, is what the next run shows and therefore stores again.
TEST(Startup, ThePanelArrangementComesBackAtTheNextStart)
{
    ScratchHome home;
    const std::string size = "Frame.Width=700\nFrame.Height=500\nFrame.FullScreen=0\n";
    std::ofstream(home.SettingsFile()) << size;
    StartShowAndClose({});
    std::string settings = ReadWhole(home.SettingsFile());
    const std::string draw = "name=Draw;caption=";
    const size_t pane = settings.find(draw);
    ASSERT_NE(pane, std::string::npos) << settings;
    const size_t state = settings.find(";state=", pane);
    const size_t end = settings.find(';', state + 1);
    ASSERT_LT(end, settings.find('|', pane)) << settings;
    const long shown = std::stol(settings.substr(state + 7, end - state - 7));
    constexpr long kHiddenBit = 2;
    ASSERT_EQ(shown & kHiddenBit, 0) << settings;
    settings.replace(state + 7, end - state - 7, std::to_string(shown | kHiddenBit));
    std::ofstream(home.SettingsFile()) << settings;

    StartShowAndClose({});
    const std::string after = ReadWhole(home.SettingsFile());
    const size_t again = after.find(draw);
    ASSERT_NE(again, std::string::npos) << after;
    const size_t stateAgain = after.find(";state=", again);
    EXPECT_NE(std::stol(after.substr(stateAgain + 7)) & kHiddenBit, 0) << after;
}

// Two starts and stops of the program built with the address sanitizer, its leak detection
// on: whatever start-up takes, shut-down gives back. The windowing libraries' own lifelong
// allocations are suppressed by the file the GUI tests use; ours are not.
TEST(Startup, TwoStartsAndStopsLeakNothing)
{
#if !PLIMSY_ADDRESS_SANITIZER
    GTEST_SKIP() << "only a program built with the address sanitizer detects its leaks";
#else
    ScratchHome home;
    setenv("LSAN_OPTIONS", "suppressions=" PLIMSY_SOURCE_DIR "/cmake/lsan-gui.supp:print_suppressions=0", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=1", 1);
    Display* display = app_testing::OpenTestDisplay();
    ASSERT_NE(display, nullptr);
    for (int cycle = 1; cycle <= 2; ++cycle)
    {
        SCOPED_TRACE(cycle);
        const std::string errors = home.Path() + "/stderr.txt";
        RunningProgram program({PLIMSY_EXECUTABLE}, errors, true);
        ASSERT_TRUE(program.Started());
        const std::optional<app_testing::WindowId> frame =
            app_testing::WaitForWindow(display, program, "Plimsy", std::chrono::seconds(60));
        ASSERT_TRUE(frame.has_value());
        app_testing::RequestClose(display, *frame);
        const auto status = program.WaitForExit(std::chrono::seconds(60));
        ASSERT_TRUE(status.has_value());
        const std::string printed = ReadWhole(errors);
        EXPECT_EQ(printed.find("LeakSanitizer"), std::string::npos) << printed;
        EXPECT_EQ(*status, 0) << printed;
    }
    app_testing::CloseTestDisplay(display);
#endif
}

}  // namespace file_StartupTest
