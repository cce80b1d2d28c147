#include "ui/toolkit/wxLocaleEx.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include <filesystem>
#include <fstream>
#include <string>

namespace file_wxLocaleExTest {

namespace
{
class LocaleTest : public testing::Test
{
protected:
    LocaleTest()
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("plimsy-locale-" + std::to_string(wxGetProcessId()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name()) /
                  "locale";
        std::filesystem::create_directories(folder_);
    }
    ~LocaleTest() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_.parent_path(), ignored);
    }

    void Catalogs(const std::string& code, bool toolkit, bool program)
    {
        std::filesystem::create_directories(folder_ / code);
        if (toolkit)
            std::ofstream(folder_ / code / "wx.mo") << "catalog";
        if (program)
            std::ofstream(folder_ / code / "VQ.mo") << "catalog";
    }

    wxString Folder() const { return wxString::FromUTF8(folder_.string()); }

    std::filesystem::path folder_;
};

TEST_F(LocaleTest, OnlyLanguagesWithBothCatalogsAreOffered)
{
    Catalogs("fr", true, false);
    Catalogs("de", true, true);
    Catalogs("pt_BR", true, true);
    Catalogs("notalanguage", true, true);
    Catalogs("English", true, true);
    wxLocaleEx locale;
    locale.ScanLanguages(Folder());
    const auto& languages = locale.GetAvailableLanguages();
    ASSERT_EQ(languages.size(), 3u);
    EXPECT_EQ(languages.count(wxLocale::GetLanguageInfo(wxLANGUAGE_GERMAN)->Description), 1u);
    EXPECT_EQ(languages.count(wxLocale::GetLanguageInfo(wxLANGUAGE_PORTUGUESE_BRAZILIAN)->Description), 1u);
    EXPECT_EQ(languages.count(wxLocale::FindLanguageInfo("en")->Description), 1u);
}

// A compiled message catalog holding the given translations (and the header entry).
void WriteCatalog(const std::filesystem::path& file, std::vector<std::pair<std::string, std::string>> entries)
{
    entries.insert(entries.begin(), {"", "Content-Type: text/plain; charset=UTF-8\n"});
    const std::uint32_t count = static_cast<std::uint32_t>(entries.size());
    std::vector<std::uint32_t> words = {0x950412de, 0, count, 28, 28 + 8 * count, 0, 28 + 16 * count};
    std::string strings;
    const std::uint32_t base = 28 + 16 * count;
    std::vector<std::uint32_t> originals, translations;
    for (const auto& entry : entries)
    {
        originals.push_back(static_cast<std::uint32_t>(entry.first.size()));
        originals.push_back(base + static_cast<std::uint32_t>(strings.size()));
        strings += entry.first + '\0';
    }
    for (const auto& entry : entries)
    {
        translations.push_back(static_cast<std::uint32_t>(entry.second.size()));
        translations.push_back(base + static_cast<std::uint32_t>(strings.size()));
        strings += entry.second + '\0';
    }
    words.insert(words.end(), originals.begin(), originals.end());
    words.insert(words.end(), translations.begin(), translations.end());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
    out << strings;
}

TEST_F(LocaleTest, AnOfferedLanguageLoadsItsCatalogs)
{
    std::filesystem::create_directories(folder_ / "de");
    WriteCatalog(folder_ / "de" / "wx.mo", {{"Cancel", "Abbrechen"}});
    WriteCatalog(folder_ / "de" / "VQ.mo", {{"Add Circle", "Kreis einf\xC3\xBCgen"}});
    wxLocaleEx locale;
    locale.ScanLanguages(Folder());
    ASSERT_EQ(locale.GetAvailableLanguages().count(wxLocale::GetLanguageInfo(wxLANGUAGE_GERMAN)->Description), 1u);
    // The start-up's sequence, with the scanned folder as the search path.
    locale.Init(wxLANGUAGE_GERMAN, wxLOCALE_DONT_LOAD_DEFAULT);
    wxLocale::AddCatalogLookupPathPrefix(Folder());
    EXPECT_TRUE(locale.AddCatalog("wx"));
    EXPECT_TRUE(locale.AddCatalog("VQ"));
    EXPECT_EQ(locale.GetString("Add Circle", "VQ"), wxString::FromUTF8("Kreis einf\xC3\xBCgen"));
    EXPECT_EQ(locale.GetString("Cancel", "wx"), "Abbrechen");
}

TEST_F(LocaleTest, CatalogsAreLookedForBelowTheScannedFolderNotTheWorkingOne)
{
    Catalogs("de", true, true);
    const wxString previous = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(std::filesystem::temp_directory_path().string())));
    EXPECT_TRUE(CatalogsInstalled(Folder(), "de"));
    EXPECT_FALSE(CatalogsInstalled(Folder(), "fr"));
    wxSetWorkingDirectory(previous);
}

TEST_F(LocaleTest, AMissingFolderOffersEnglishOnly)
{
    wxLocaleEx locale;
    locale.ScanLanguages(Folder() + "/missing");
    EXPECT_EQ(locale.GetAvailableLanguages().size(), 1u);
}

TEST(LanguageCode, IsTheLanguagePartOfTheCanonicalName)
{
    EXPECT_EQ(GetLanguageCode(wxLANGUAGE_ENGLISH_UK), "en");
    EXPECT_EQ(GetLanguageCode(wxLANGUAGE_GERMAN), "de");
    EXPECT_EQ(GetLanguageCode(wxLANGUAGE_CHINESE_TRADITIONAL), "zh");
    EXPECT_EQ(GetLanguageCode(-12345), "");
}

TEST(MenuTidying, ExtraSeparatorsGoAndOthersStay)
{
    struct Case
    {
        const char* name;
        const char* before; // i item, s separator
        const char* after;
    };
    const Case cases[] = {{"doubled and trailing", "issis", "isi"},
                          {"leading kept", "sisi", "sisi"},
                          {"only separators", "sss", ""},
                          {"runs", "isssisss", "isi"},
                          {"empty", "", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxMenu menu;
        for (const char* kind = c.before; *kind; ++kind)
            if (*kind == 'i')
                menu.Append(wxID_ANY, "item");
            else
                menu.AppendSeparator();
        RemoveExtraSeparators(&menu);
        std::string after;
        for (const wxMenuItem* item : menu.GetMenuItems())
            after += item->IsSeparator() ? 's' : 'i';
        EXPECT_EQ(after, c.after);
    }
    RemoveExtraSeparators(nullptr);
    RemoveExtraSeparatorsFromMenuBar(nullptr);
}

TEST(MenuTidying, DeleteMenuItemRemovesDirectItemsOnly)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "menus");
    auto* bar = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(100, "direct");
    file->AppendSeparator();
    file->AppendSeparator();
    auto* sub = new wxMenu;
    sub->Append(200, "nested");
    file->AppendSubMenu(sub, "sub");
    auto* edit = new wxMenu;
    edit->Append(100, "also direct");
    edit->Append(300, "other");
    bar->Append(file, "File");
    bar->Append(edit, "Edit");
    frame->SetMenuBar(bar);

    DeleteMenuItem(bar, 100);
    DeleteMenuItem(bar, 200);
    DeleteMenuItem(nullptr, 300);
    EXPECT_EQ(file->FindItem(100), nullptr);
    EXPECT_EQ(edit->FindItem(100), nullptr);
    EXPECT_NE(sub->FindItem(200), nullptr);
    EXPECT_NE(edit->FindItem(300), nullptr);
    RemoveExtraSeparatorsFromMenuBar(bar);
    EXPECT_EQ(file->GetMenuItemCount(), 2u);
    frame->Destroy();
}
} // namespace

}  // namespace file_wxLocaleExTest
