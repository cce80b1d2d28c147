#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/ktCustomDialog.h"
#include "ui/toolkit/ktStyleNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace file_ProgramResourcesTest {


// The program's directory as the system reports it, independently of the toolkit.
wxString ExecutableDirectory()
{
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    return wxString::FromUTF8(exe.parent_path().string()) + "/";
}

// Leaves the process-wide resource choices as it found them.
class ResourceLocationTest : public testing::Test
{
protected:
    void TearDown() override
    {
        useCurrentDirectory = false;
        SetUseResourceArchive(true);
        ResetProgramDir();
    }
};


TEST_F(ResourceLocationTest, PathsFollowTheArchiveTheFolderAndTheCurrentDirectory)
{
    const wxString dir = ExecutableDirectory();
    struct Case
    {
        const char* label;
        bool archive;
        bool currentDirectory;
        const char* name;
        wxString expected;
    };
    const Case cases[] = {
        {"archive", true, false, "kt_about.xrc", dir + "res.zip#zip:kt_about.xrc"},
        {"folder", false, false, "kt_about.xrc", dir + "res/kt_about.xrc"},
        {"archive, current directory", true, true, "kt_about.xrc", "res.zip#zip:kt_about.xrc"},
        {"folder, current directory", false, true, "kt_about.xrc", "res/kt_about.xrc"},
        {"archive, empty name", true, false, "", dir + "res.zip#zip:"},
        {"folder, empty name", false, false, "", dir + "res/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ResetProgramDir();
        useCurrentDirectory = c.currentDirectory;
        SetUseResourceArchive(c.archive);
        EXPECT_EQ(BuildResourcePath(c.name), c.expected);
        EXPECT_EQ(GetProgramDir(), c.currentDirectory ? wxString() : dir);
    }
}

TEST_F(ResourceLocationTest, TheProgramDirectoryIsKeptWhenTheWorkingDirectoryChanges)
{
    ResetProgramDir();
    const wxString before = BuildResourcePath("kt_about.xrc");
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const wxString after = BuildResourcePath("kt_about.xrc");
    std::filesystem::current_path(working);
    EXPECT_EQ(before, after);
    EXPECT_TRUE(after.StartsWith(ExecutableDirectory()));
}

TEST(StyleNames, TablesAreBuiltOnceAndCleared)
{
    BuildBrushStyleNames();
    BuildBrushStyleNames();
    BuildPenStyleNames();
    BuildLineWidthNames();
    ASSERT_EQ(GetBrushStyleNames().size(), 8u);
    EXPECT_EQ(GetBrushStyleNames()[2], "Backward diagonal hatch");
    ASSERT_EQ(GetPenStyleNames().size(), 5u);
    EXPECT_EQ(GetPenStyleNames()[4], "Dot dash");
    ASSERT_EQ(GetLineWidthNames().size(), 5u);
    EXPECT_EQ(GetLineWidthNames()[0], "1");
    ClearBrushStyleNames();
    ClearPenStyleNames();
    ClearLineWidthNames();
    EXPECT_TRUE(GetBrushStyleNames().empty());
    EXPECT_TRUE(GetPenStyleNames().empty());
    EXPECT_TRUE(GetLineWidthNames().empty());
}

TEST(CustomDialog, KeepsWhatItWasMadeWith)
{
    auto* dialog = new ktCustomDialog(nullptr, "Title", "<b>Message</b>", "Yes", "No", true, false);
    EXPECT_EQ(dialog->GetTitle(), "Title");
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(dialog->GetMessage(), "<b>Message</b>");
    EXPECT_EQ(dialog->GetFirstText(), "Yes");
    EXPECT_EQ(dialog->GetSecondText(), "No");
    EXPECT_TRUE(dialog->GetFirstFlag());
    EXPECT_FALSE(dialog->GetSecondFlag());
    dialog->Destroy();
}

} // namespace file_ProgramResourcesTest
