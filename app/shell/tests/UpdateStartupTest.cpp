// The real program asks the update service once its window is up, as a new user meets it: the
// service runs on 127.0.0.1 in the test, named in the settings the program starts with.
#include <gtest/gtest.h>

#include "app/testing/ProgramUnderX.h"
#include "ui/testing/LocalHttpServer.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace file_UpdateStartupTest {

using app_testing::Clock;

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(UpdateAtStartup, TheProgramAsksOnceAndRemembersTheDay)
{
    LocalHttpServer server([](const LocalHttpRequest&) {
        return LocalHttpServer::Reply("<ktupdate_result result=\"1\"/>");
    });
    ASSERT_TRUE(server.IsOk());
    app_testing::ScratchHome home;
    {
        std::ofstream settings(home.SettingsFile());
        settings << "[Updates]\nBaseUrl=http://127.0.0.1:" << server.Port() << "\n";
    }
    Display* display = app_testing::OpenTestDisplay();
    ASSERT_NE(display, nullptr);
    app_testing::RunningProgram program({PLIMSY_EXECUTABLE});
    ASSERT_TRUE(program.Started());
    const std::optional<app_testing::WindowId> frame = app_testing::WaitForWindow(display, program, "Plimsy", std::chrono::seconds(60));
    ASSERT_TRUE(frame.has_value());

    // The answer "up to date" shows nothing at start-up; the day is stored once it came.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (ReadWhole(home.SettingsFile()).find("Year=") == std::string::npos && Clock::now() < deadline)
        ASSERT_FALSE(program.WaitForExit(std::chrono::milliseconds(20)).has_value()) << "the program ended";
    const std::string settings = ReadWhole(home.SettingsFile());
    EXPECT_NE(settings.find("Year="), std::string::npos) << settings;
    EXPECT_NE(settings.find("build=44"), std::string::npos) << settings;
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/updates/checkForUpdates.php?major=3&minor=0&build=44&platform=1");

    app_testing::RequestClose(display, *frame);
    const auto status = program.WaitForExit(std::chrono::seconds(60));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(server.Requests().size(), 1u);
    app_testing::CloseTestDisplay(display);
}

} // namespace file_UpdateStartupTest
