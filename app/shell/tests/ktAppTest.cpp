#include "app/shell/ktApp.h"
#include "app/shell/ktFrame.h"

#include "ui/toolkit/ConfigHelpers.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace file_ktAppTest {

namespace fs = std::filesystem;

TEST(CheckFrameSize, UsableSizesStayAndUnusableOnesFallBack)
{
    const int screenWidth = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    const int screenHeight = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
    struct Case
    {
        const char* label;
        int width, height;
        bool fallBack;
        int storedWidth, storedHeight; // 0: nothing stored
        bool expectedUsable;
        int expectedWidth, expectedHeight;
        bool expectedMaximized;
    };
    const Case cases[] = {
        {"500 x 200 is usable", 500, 200, false, 0, 0, true, 500, 200, false},
        {"800 x 200 is usable", 800, 200, true, 0, 0, true, 800, 200, false},
        {"300 x 300 is usable", 300, 300, true, 0, 0, true, 300, 300, false},
        {"390 x 290 without fall-back", 390, 290, false, 0, 0, false, 390, 290, false},
        {"390 x 290, nothing stored", 390, 290, true, 0, 0, false, screenWidth, screenHeight, true},
        {"300 x 200, a small size stored", 300, 200, true, 300, 200, false, screenWidth, screenHeight, true},
        {"300 x 200, a usable size stored", 300, 200, true, 640, 100, false, 640, 100, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        wxConfigBase* config = GetConfig(true);
        ASSERT_NE(config, nullptr);
        config->SetPath("/");
        // The cases that store nothing come first: the configuration starts empty.
        if (c.storedWidth)
        {
            config->Write("Frame.Width", c.storedWidth);
            config->Write("Frame.Height", c.storedHeight);
        }
        int width = c.width, height = c.height;
        bool maximized = false;
        EXPECT_EQ(CheckFrameSize(width, height, maximized, c.fallBack), c.expectedUsable);
        EXPECT_EQ(width, c.expectedWidth);
        EXPECT_EQ(height, c.expectedHeight);
        EXPECT_EQ(maximized, c.expectedMaximized);
    }
}

TEST(AppSteps, StartUpAndShutDownRunInTheirOrder)
{
    std::vector<std::string> startup, shutdown;
    for (const ktAppStep& step : ktApp::StartupSteps())
    {
        startup.push_back(step.number);
        EXPECT_NE(step.run, nullptr) << step.name;
    }
    for (const ktAppStep& step : ktApp::ShutdownSteps())
        shutdown.push_back(step.number);
    // The configuration before the command line; the locale before the layouts and the frame;
    // the frame shown before the first documents; the update check last.
    const std::vector<std::string> expectedStartup = {"1",  "2",  "3",  "4",  "5",  "7",  "8",
                                                      "9",  "10", "11", "12", "13", "14", "15", "16",
                                                      "17", "19", "20", "21", "23", "24"};
    EXPECT_EQ(startup, expectedStartup);
    // The configuration goes after everything that still writes to it.
    const std::vector<std::string> expectedShutdown = {"1", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    EXPECT_EQ(shutdown, expectedShutdown);
}

// Every layout identifier and resource name the code spells out must exist in the resources:
// a misspelt one would silently give a fresh number or a path that fails to open.
TEST(ResourceNames, EveryNameTheCodeUsesIsInTheResources)
{
    const fs::path source = PLIMSY_SOURCE_DIR;
    std::string resources;
    std::set<std::string> resourceFiles;
    for (const auto& entry : fs::recursive_directory_iterator(source / "res"))
        if (entry.is_regular_file())
        {
            resourceFiles.insert(fs::relative(entry.path(), source / "res").generic_string());
            std::ifstream file(entry.path());
            resources.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
    ASSERT_FALSE(resourceFiles.empty());

    // Identifiers the program makes for its own events and windows, never from a layout;
    // entries the view looks for in the context menus, whose layouts are not written yet (a
    // missing entry there only moves where the view inserts its own), and the one entry the
    // view removes from the selection menu whenever a layout holds it (ours never do); the two symbol commands
    // whose characters the axis labels take from the symbol table before the symbol menu's
    // layout exists (the identifier is the same either way); the main frame's notebook and
    // the status line's angle choice, which the frame makes itself.
    const std::set<std::string> internal = {"DOC_RESULT_CHANGED", "VIEW_OUTPUT_NOTEBOOK", "EDIT_PROPERTIES", "SEND_TO_MATHEMATICA",
                                            "SYMBOL_DEGREES", "SYMBOL_LC_PI", "FRAME_NOTEBOOK",
                                            "ANGLE_MODE_CHANGE"};
    const std::regex xrcid(R"(XRCID\(\s*\"([^\"]+)\"\s*\))");
    const std::regex resourcePath(R"(GetResourcePath\(\s*\"([^\"]*)\"\s*\))");
    int checked = 0;
    for (const char* folder : {"app", "ui", "document"})
        for (const auto& entry : fs::recursive_directory_iterator(source / folder))
        {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            if (path.generic_string().find("/tests/") != std::string::npos)
                continue;
            std::ifstream file(path);
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // The patterns run only over the sources that name either: the rest are most of
            // them, and a pattern's walk over a whole file is slow (ten times so under the
            // sanitizers).
            const bool namesLayouts = text.find("XRCID") != std::string::npos;
            const bool namesPaths = text.find("GetResourcePath") != std::string::npos;
            if (!namesLayouts && !namesPaths)
                continue;
            for (std::sregex_iterator it = namesLayouts ? std::sregex_iterator(text.begin(), text.end(), xrcid)
                                                        : std::sregex_iterator(),
                                      end;
                 it != end; ++it)
            {
                const std::string name = (*it)[1];
                ++checked;
                if (internal.count(name))
                    continue;
                EXPECT_NE(resources.find("name=\"" + name + "\""), std::string::npos)
                    << name << " in " << path.generic_string();
            }
            for (std::sregex_iterator it = namesPaths ? std::sregex_iterator(text.begin(), text.end(), resourcePath)
                                                      : std::sregex_iterator(),
                                      end;
                 it != end; ++it)
            {
                const std::string name = (*it)[1];
                ++checked;
                if (name.empty())
                    continue;
                if (name.find('*') != std::string::npos)
                {
                    // A pattern must match at least one file.
                    const std::string suffix = name.substr(name.find('*') + 1);
                    bool matched = false;
                    for (const std::string& file : resourceFiles)
                        matched = matched || (file.size() >= suffix.size() &&
                                              file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0);
                    EXPECT_TRUE(matched) << name << " in " << path.generic_string();
                }
                else
                    EXPECT_TRUE(resourceFiles.count(name)) << name << " in " << path.generic_string();
            }
        }
    EXPECT_GT(checked, 0);
}

TEST(ProgramLocale, TheStoredLanguageIsChosenByItsNameAndUnknownNamesGiveEnglish)
{
    struct Case
    {
        const char* stored; // null: nothing stored
        int expected;
    };
    const Case cases[] = {
        {nullptr, wxLANGUAGE_ENGLISH},
        {"de", wxLANGUAGE_GERMAN},
        {"fr", wxLANGUAGE_FRENCH},
        {"no-such-language", wxLANGUAGE_ENGLISH},
        {"", wxLANGUAGE_ENGLISH},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored ? c.stored : "(nothing)");
        wxConfigBase* config = GetConfig(true);
        config->SetPath("/");
        config->DeleteEntry("Locale");
        if (c.stored)
            config->Write("Locale", wxString(c.stored));
        wxLocaleEx locale;
        EXPECT_EQ(StartProgramLocale(locale), c.expected);
        EXPECT_EQ(locale.GetLanguage(), c.expected);
        EXPECT_EQ(locale.GetAvailableLanguages().count("English"), 1u);
    }
}

TEST(ProgramLocale, NumbersKeepTheirPointUnderGerman)
{
    GetConfig(true)->Write("/Locale", wxString("de"));
    wxLocaleEx locale;
    ASSERT_EQ(StartProgramLocale(locale), wxLANGUAGE_GERMAN);
    const std::string messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages.find("de") == std::string::npos)
        GTEST_SKIP() << "the system has no German locale";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%g", 1.5);
    EXPECT_STREQ(printed, "1.5");
    EXPECT_EQ(wxString::Format("%g", 1.5), "1.5");
    EXPECT_EQ(std::stod("2.25"), 2.25);
}

TEST(MainFramePointer, IsClearedWhenTheFrameGoesAndTheEditMenuFollows)
{
    ktFrame* frame = new ktFrame("Plimsy", wxSize(500, 400));
    mainFrame = frame;
    auto* bar = new wxMenuBar;
    auto* edit = new wxMenu;
    edit->Append(wxID_UNDO, "Undo");
    bar->Append(new wxMenu, "File");
    bar->Append(edit, "Edit");
    frame->SetMenuBar(bar);
    EXPECT_EQ(ktApp::GetEditMenu(), edit);
    delete frame;
    EXPECT_EQ(mainFrame, nullptr);
    EXPECT_EQ(ktApp::GetEditMenu(), nullptr);
}

TEST(StartupUpdateCheck, RunsOnlyOnceTheEventLoopTurns)
{
    wxWindow* seen = nullptr;
    int runs = 0;
    SetStartupUpdateCheck([&](wxWindow* parent) {
        seen = parent;
        ++runs;
    });
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Plimsy");
    frame->Show();
    QueueStartupUpdateCheck(frame);
    EXPECT_EQ(runs, 0) << "the check ran inside start-up";
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, frame);
    // The queued check leaves the frame as it was: open, shown, not waiting to be deleted.
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(wxPendingDelete.Member(frame));
    SetStartupUpdateCheck(nullptr);
    QueueStartupUpdateCheck(frame);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(runs, 1);
    frame->Destroy();
}

} // namespace file_ktAppTest
