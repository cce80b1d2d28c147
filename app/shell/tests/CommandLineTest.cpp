#include "app/shell/ktCommandLine.h"

#include "document/display/ktDisplayProperties.h"
#include "ui/toolkit/ProgramResources.h"

#include <gtest/gtest.h>

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <filesystem>
#include <fstream>

namespace file_CommandLineTest {


namespace fs = std::filesystem;

// Puts back every process-wide choice the command line makes, and the working directory.
class CommandLineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        working_ = fs::current_path();
        scratch_ = fs::temp_directory_path() / ("plimsy-cmdline-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "docs");
        std::ofstream(scratch_ / "docs" / "a.pz") << "x";
        std::ofstream(scratch_ / "docs" / "b.pz") << "x";
    }

    void TearDown() override
    {
        fs::current_path(working_);
        fs::remove_all(scratch_);
        useCurrentDirectory = false;
        SetUseResourceArchive(true);
        ResetProgramDir();
        GeometryMoveDefault = true;
        SetForceDisplayProperties(false);
        SetConvertOnLoad(false);
    }

    // Parses the arguments (after the program's name) as the program does and applies them,
    // started from the scratch folder.
    ktStartOptions Run(const wxString& arguments, bool* parsed = nullptr)
    {
        fs::current_path(scratch_);
        wxCmdLineParser parser;
        DescribeCommandLine(parser);
        parser.SetCmdLine(arguments);
        const int result = parser.Parse(false);
        if (parsed)
            *parsed = result == 0;
        ktStartOptions options;
        ApplyCommandLine(parser, wxString::FromUTF8(scratch_.string()), "plimsy", options);
        return options;
    }

    wxString Scratch(const char* relative) const { return wxString::FromUTF8((scratch_ / relative).string()); }

    fs::path working_;
    fs::path scratch_;
};

// Collects what is logged on this thread while it lives.
class LogCapture : public wxLog
{
public:
    explicit LogCapture(wxString& text) : text_(text) { previous_ = wxLog::SetActiveTarget(this); }
    ~LogCapture() override { wxLog::SetActiveTarget(previous_); }

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { text_ += text + "\n"; }

private:
    wxString& text_;
    wxLog* previous_;
};


TEST_F(CommandLineTest, EachSwitchHasItsEffect)
{
    struct Case
    {
        const char* arguments;
        bool convert, skipSplash, testMenu, xml, force, geometryMove;
    };
    const Case cases[] = {
        {"", false, false, false, false, false, true},
        {"-c", true, false, false, false, false, true},
        {"--convert", true, false, false, false, false, true},
        {"-s", false, true, false, false, false, true},
        {"-t", false, false, true, false, false, true},
        {"-x", false, false, false, true, false, true},
        {"-f", false, false, false, false, true, true},
        {"--zoom", false, false, false, false, false, false},
        {"-c -t -f -z", true, false, true, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        GeometryMoveDefault = true;
        bool parsed = false;
        const ktStartOptions options = Run(c.arguments, &parsed);
        EXPECT_TRUE(parsed);
        EXPECT_EQ(options.convertOnLoad, c.convert);
        EXPECT_EQ(IsConvertingOnLoad(), c.convert);
        EXPECT_EQ(options.skipSplash, c.skipSplash);
        EXPECT_EQ(options.testMenu, c.testMenu);
        EXPECT_EQ(options.xmlDocuments, c.xml);
        EXPECT_EQ(IsForcingDisplayProperties(), c.force);
        EXPECT_EQ(GeometryMoveDefault, c.geometryMove);
        EXPECT_TRUE(options.files.empty());
    }
}

TEST_F(CommandLineTest, TheResourceLocationFollowsTheArchiveAndTheSwitches)
{
    struct Case
    {
        const char* arguments;
        bool archivePresent;
        bool expectedArchive;
    };
    // With "cwd" the working directory (the scratch folder) is where the archive is looked for.
    const Case cases[] = {
        {"-q", true, true},
        {"-q", false, false},
        {"-q -r", true, false},
        {"--cwd --res", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.arguments) + (c.archivePresent ? " with res.zip" : " without res.zip"));
        fs::remove(scratch_ / "res.zip");
        if (c.archivePresent)
            std::ofstream(scratch_ / "res.zip") << "PK";
        const ktStartOptions options = Run(c.arguments);
        EXPECT_EQ(options.useResourceArchive, c.expectedArchive);
        EXPECT_EQ(GetUseResourceArchive(), c.expectedArchive);
        EXPECT_TRUE(GetProgramDir().empty());
        EXPECT_EQ(fs::current_path(), scratch_);
        EXPECT_EQ(BuildResourcePath("kt_about.xrc"),
                  c.expectedArchive ? "res.zip#zip:kt_about.xrc" : "res/kt_about.xrc");
    }
}

TEST_F(CommandLineTest, WithoutCwdTheWorkingDirectoryBecomesTheProgramsAndDocumentsStayWhereTheUserMeant)
{
    const ktStartOptions options = Run("docs/a.pz " + Scratch("docs/b.pz"));
    // The working directory moved to the program's folder, yet the relative path names the
    // document beside the folder the program was started from.
    const fs::path programDir = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(fs::current_path(), programDir);
    ASSERT_EQ(options.files.size(), 2u);
    EXPECT_EQ(options.files[0], Scratch("docs/a.pz"));
    EXPECT_EQ(options.files[1], Scratch("docs/b.pz"));
}

TEST_F(CommandLineTest, ANameThatCouldNotBeReadAsTextIsReportedAndSkipped)
{
    ktStartOptions options;
    wxString logged;
    {
        LogCapture capture(logged);
        // The system's converter hands an argument it cannot read as text on empty.
        const ktStartOptions run = Run("\"\" docs/a.pz");
        options = run;
    }
    ASSERT_EQ(options.files.size(), 1u);
    EXPECT_EQ(options.files[0], Scratch("docs/a.pz"));
    EXPECT_NE(logged.find("could not be read"), wxString::npos) << logged;
}

TEST_F(CommandLineTest, AMissingDocumentIsReportedAndStillHandedOn)
{
    ktStartOptions options;
    wxString logged;
    {
        LogCapture capture(logged);
        const ktStartOptions run = Run("-q missing.pz docs/a.pz");
        options = run;
    }
    ASSERT_EQ(options.files.size(), 2u);
    EXPECT_EQ(options.files[0], Scratch("missing.pz"));
    EXPECT_EQ(options.files[1], Scratch("docs/a.pz"));
    EXPECT_NE(logged.find("missing.pz"), wxString::npos) << logged;
    EXPECT_EQ(logged.find("a.pz"), wxString::npos) << logged;
}

// The parser stops at the unknown switch; what it read before it still counts.
TEST_F(CommandLineTest, AnUnknownSwitchIsRefusedByTheParserButWhatCameBeforeStillApplies)
{
    bool parsed = true;
    const ktStartOptions options = Run("-t --bogus", &parsed);
    EXPECT_FALSE(parsed);
    EXPECT_TRUE(options.testMenu);
}

TEST_F(CommandLineTest, TheUsageTextListsTheEightSwitches)
{
    wxCmdLineParser parser;
    DescribeCommandLine(parser);
    const wxString usage = parser.GetUsageString();
    for (const char* text : {"--convert", "Convert .tq to .xml on load", "--res", "Load resources from res folder",
                             "--skipsplash", "--test", "Enable test menu", "--xml", "--zoom", "Zoom by default",
                             "--cwd", "Use current dir as cwd", "--force", "Force display properties", "file(s)"})
    {
        SCOPED_TRACE(text);
        EXPECT_NE(usage.find(text), wxString::npos) << usage;
    }
    EXPECT_EQ(usage.find("--help"), wxString::npos);
}

} // namespace file_CommandLineTest
