#include "ui/testing/UITesting.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/wxConfigEx.h"

#include <wx/colour.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/textfile.h>

#include <gtest/gtest.h>

#include <memory>

namespace file_ConfigHelpersTest {

namespace
{
TEST(ConfigHelpersTest, AColourIsStoredAsOneIntegerAndReadBackOpaque)
{
    wxConfigBase* config = GetConfig(true);
    ASSERT_TRUE(WriteColourSetting(config, "/Colours/Point", wxColour(18, 52, 86, 7)));
    long stored = 0;
    ASSERT_TRUE(config->Read("/Colours/Point", &stored));
    EXPECT_EQ(stored, 1193046);

    wxColour colour;
    ASSERT_TRUE(ReadColourSetting(config, "/Colours/Point", &colour));
    EXPECT_EQ(colour, wxColour(18, 52, 86, 255));
}

TEST(ConfigHelpersTest, ReadingAColourUsesTheLowTwentyFourBitsOnly)
{
    wxConfigBase* config = GetConfig(true);
    config->Write("/Colours/Wide", static_cast<long>(0xFF123456));
    config->Write("/Colours/Negative", -1L);
    wxColour colour;
    ASSERT_TRUE(ReadColourSetting(config, "/Colours/Wide", &colour));
    EXPECT_EQ(colour, wxColour(0x12, 0x34, 0x56, 255));
    ASSERT_TRUE(ReadColourSetting(config, "/Colours/Negative", &colour));
    EXPECT_EQ(colour, wxColour(255, 255, 255, 255));
}

TEST(ConfigHelpersTest, AMissingOrHandEditedColourLeavesTheCallersDefault)
{
    wxConfigBase* config = GetConfig(true);
    config->Write("/Colours/Words", "light blue");
    config->Write("/Colours/Empty", "");
    const wxColour fallback(1, 2, 3);
    for (const char* key : {"/Colours/Missing", "/Colours/Words", "/Colours/Empty"})
    {
        SCOPED_TRACE(key);
        wxColour colour = fallback;
        EXPECT_FALSE(ReadColourSetting(config, key, &colour));
        EXPECT_EQ(colour, fallback);
    }
    EXPECT_FALSE(ReadColourSetting(config, "/Colours/Missing", nullptr));
    EXPECT_FALSE(ReadColourSetting(nullptr, "/Colours/Missing", &const_cast<wxColour&>(fallback)));
}

wxFont SampleFont()
{
    return wxFont(wxFontInfo(13).Family(wxFONTFAMILY_SWISS).Style(wxFONTSTYLE_ITALIC).Bold().Underlined()
                      .FaceName("DejaVu Sans").Encoding(wxFONTENCODING_UTF8));
}

TEST(ConfigHelpersTest, AFontWrittenAndReadBackIsTheSame)
{
    wxConfigBase* config = GetConfig(true);
    const wxFont written = SampleFont();
    ASSERT_TRUE(WriteFontSetting(config, "/Fonts/Label", written));
    EXPECT_TRUE(config->HasEntry("/Fonts/Label.PointSize"));
    EXPECT_TRUE(config->HasEntry("/Fonts/Label.Underlined"));

    wxFont read = *wxNORMAL_FONT;
    ASSERT_TRUE(ReadFontSetting(config, "/Fonts/Label", &read));
    EXPECT_EQ(read.GetPointSize(), written.GetPointSize());
    EXPECT_EQ(read.GetFamily(), written.GetFamily());
    EXPECT_EQ(read.GetStyle(), written.GetStyle());
    EXPECT_EQ(read.GetWeight(), written.GetWeight());
    EXPECT_EQ(read.GetFaceName(), written.GetFaceName());
    EXPECT_EQ(read.GetUnderlined(), written.GetUnderlined());
    EXPECT_EQ(read.GetEncoding(), written.GetEncoding());
}

TEST(ConfigHelpersTest, AFaceThisSystemLacksFallsBackAndKeepsTheRestOfTheFont)
{
    // Settings travel between machines: the stored face may not be installed here.
    wxConfigBase* config = GetConfig(true);
    config->DeleteAll();
    ASSERT_TRUE(WriteFontSetting(config, "/Fonts/Moved", SampleFont()));
    config->Write("/Fonts/Moved.FaceName", wxString("Plimsy Missing Face 7"));

    wxFont read = *wxNORMAL_FONT;
    ASSERT_TRUE(ReadFontSetting(config, "/Fonts/Moved", &read));
    ASSERT_TRUE(read.IsOk());
    EXPECT_EQ(read.GetPointSize(), 13);
    EXPECT_EQ(read.GetFamily(), wxFONTFAMILY_SWISS);
    EXPECT_EQ(read.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(read.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(read.GetUnderlined());
    EXPECT_EQ(read.GetEncoding(), wxFONTENCODING_UTF8);
    EXPECT_NE(read.GetFaceName(), "Plimsy Missing Face 7");
}

TEST(ConfigHelpersTest, ReadingAFontStopsAtTheFirstMissingOrUnusableEntry)
{
    // Entries are applied in the order point size, family, style, weight, face name,
    // underline, encoding; "applied" counts those set before reading stopped.
    struct Case
    {
        const char* name;
        const char* entry;
        const char* value;  // null: removed
        int applied;
    };
    const Case cases[] = {
        {"weight missing", ".Weight", nullptr, 3},
        {"point size missing", ".PointSize", nullptr, 0},
        {"point size zero", ".PointSize", "0", 0},
        {"point size absurd", ".PointSize", "99999999", 0},
        {"family out of range", ".Family", "12", 1},
        {"style in words", ".Style", "italic", 2},
        {"weight out of range", ".Weight", "5000", 3},
        {"face name missing", ".FaceName", nullptr, 4},
        {"underline in words", ".Underlined", "maybe", 5},
        {"encoding out of range", ".Encoding", "100000", 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxConfigBase* config = GetConfig(true);
        config->DeleteAll();
        ASSERT_TRUE(WriteFontSetting(config, "/Fonts/Text", SampleFont()));
        const wxString entry = wxString("/Fonts/Text") + c.entry;
        if (c.value)
            config->Write(entry, wxString(c.value));
        else
            config->DeleteEntry(entry);

        const wxFont before(wxFontInfo(9).Family(wxFONTFAMILY_ROMAN).FaceName("DejaVu Serif"));
        wxFont font = before;
        EXPECT_FALSE(ReadFontSetting(config, "/Fonts/Text", &font));
        EXPECT_EQ(font.GetPointSize(), c.applied > 0 ? 13 : 9);
        EXPECT_EQ(font.GetStyle(), c.applied > 2 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
        EXPECT_EQ(font.GetWeight(), c.applied > 3 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        EXPECT_EQ(font.GetUnderlined(), c.applied > 5);
        // On this toolkit setting the family also names a face, so the face name is only
        // known before the family is set and after the face name is.
        if (c.applied < 2)
        {
            EXPECT_EQ(font.GetFamily(), before.GetFamily());
            EXPECT_EQ(font.GetFaceName(), before.GetFaceName());
        }
        if (c.applied > 4)
        {
            EXPECT_EQ(font.GetFaceName(), "DejaVu Sans");
        }
    }
    wxFont font = *wxNORMAL_FONT;
    EXPECT_FALSE(ReadFontSetting(GetConfig(true), "/Fonts/Text", nullptr));
    EXPECT_FALSE(ReadFontSetting(nullptr, "/Fonts/Text", &font));
}

TEST(ConfigHelpersTest, SetConfigInstallsTheSameObjectForTheToolkit)
{
    wxConfigBase* first = GetConfig(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetConfig(true), first);
    EXPECT_EQ(wxConfigBase::Get(false), first);

    wxConfigEx other("Plimsy", "Plimsy", TestConfigFile() + ".other", wxString(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(SetConfig(&other), first);
    EXPECT_EQ(GetConfig(true), &other);
    EXPECT_EQ(GetConfig(false), &other);
    EXPECT_EQ(wxConfigBase::Get(false), &other);
    EXPECT_EQ(SetConfig(first), &other);
    wxRemoveFile(TestConfigFile() + ".other");
}

TEST(ConfigHelpersTest, WithNothingInstalledGetConfigMakesOneUnderTheApplicationsName)
{
    wxConfigBase* installed = SetConfig(nullptr);
    EXPECT_EQ(GetConfig(false), nullptr);

    wxConfigBase* made = GetConfig(true);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<wxConfigEx*>(made), nullptr);
    EXPECT_EQ(wxConfigBase::Get(false), made);
    EXPECT_EQ(GetConfig(true), made);
    EXPECT_EQ(made->GetAppName(), "Plimsy");
    // The test main pointed HOME at a scratch folder, so this is not the user's file.
    made->Write("/Settings/Probe", 7L);
    made->Flush();
    EXPECT_TRUE(wxFileName::FileExists(wxFileName::GetHomeDir() + "/.Plimsy"));

    EXPECT_EQ(SetConfig(installed), made);
    delete made;
    wxRemoveFile(wxFileName::GetHomeDir() + "/.Plimsy");
}

TEST(ConfigHelpersTest, TheConfigurationKeepsItsSettingsInTheUsersFileWhateverTheStyle)
{
    // The start-up asks for the global file only; settings must still reach the user's file.
    const wxString path = TestConfigFile() + ".style";
    {
        wxConfigEx config("Plimsy", "Plimsy", path, wxString(), wxCONFIG_USE_GLOBAL_FILE);
        ASSERT_TRUE(WriteColourSetting(&config, "/Settings/Colour", *wxRED));
    }
    {
        wxConfigEx config("Plimsy", "Plimsy", path, wxString(), 0);
        wxColour colour;
        EXPECT_TRUE(ReadColourSetting(&config, "/Settings/Colour", &colour));
        EXPECT_EQ(colour, *wxRED);
    }
    wxTextFile file(path);
    ASSERT_TRUE(file.Open());
    EXPECT_NE(file.GetFirstLine(), wxString());
    wxRemoveFile(path);
}
} // namespace

}  // namespace file_ConfigHelpersTest
