#include "ui/testing/UITesting.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/ktColourList.h"

#include <wx/bitmap.h>
#include <wx/config.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace file_ktColourListTest {

namespace
{
const char* const kNamed[] = {
    "BLACK", "BLUE", "BROWN", "DARK GREY", "DARK GREEN", "GREY", "GREEN",
    "LIGHT BLUE", "MAGENTA", "ORANGE", "RED", "YELLOW", "PURPLE", "NAVY"};

std::vector<wxColour> NamedColours()
{
    std::vector<wxColour> colours;
    for (const char* name : kNamed)
        colours.push_back(wxTheColourDatabase->Find(name));
    return colours;
}

std::vector<wxColour> Listed(const ktColourList& list)
{
    std::vector<wxColour> colours;
    for (std::size_t i = 0; i < list.GetCount(); ++i)
        colours.push_back(list.GetColour(i));
    return colours;
}

// The list lives for the whole run; each test starts and ends without one, so that it reads
// and writes only its own settings file.
class ColourListTest : public testing::Test
{
protected:
    void TearDown() override { ktColourList::Destroy(); }

    wxConfigBase& Config() { return *GetConfig(true); }
};

TEST_F(ColourListTest, TheFirstRunOffersTheNamedColoursAndStoresThemAtExit)
{
    ktColourList* list = ktColourList::Get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ktColourList::Get(), list);
    const std::vector<wxColour> named = NamedColours();
    EXPECT_EQ(Listed(*list), named);
    for (const wxColour& colour : named)
        EXPECT_TRUE(colour.IsOk());

    // Nothing is written before the exit.
    EXPECT_FALSE(Config().HasEntry("/Settings/ColorDB/count"));
    ktColourList::Destroy();
    long count = 0;
    ASSERT_TRUE(Config().Read("/Settings/ColorDB/count", &count));
    EXPECT_EQ(count, 14);
    for (int i = 0; i < 14; ++i)
    {
        SCOPED_TRACE(i);
        wxColour stored;
        ASSERT_TRUE(ReadColourSetting(&Config(), wxString::Format("/Settings/ColorDB/color%d", i), &stored));
        EXPECT_EQ(stored, named[i]);
    }
    EXPECT_FALSE(Config().HasEntry("/Settings/ColorDB/color14"));
}

TEST_F(ColourListTest, TheSettingsGiveTheColoursTheyHoldAndFallBackWhenEmpty)
{
    const wxColour red(255, 0, 0), green(0, 128, 0), blue(0, 0, 255);
    const long redValue = 0xFF0000, greenValue = 0x008000, blueValue = 0x0000FF;
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, wxString>> entries;
        std::vector<wxColour> expected;  // empty: the named colours
    };
    const std::vector<Case> cases = {
        {"count 3 with color0 and color2", {{"count", "3"}, {"color0", wxString::Format("%ld", redValue)},
                                            {"color2", wxString::Format("%ld", blueValue)}}, {red, blue}},
        {"count 0", {{"count", "0"}, {"color0", "255"}}, {}},
        {"no count", {{"color0", "255"}}, {}},
        {"a count that is not a number", {{"count", "three"}, {"color0", "255"}}, {}},
        {"a negative count", {{"count", "-4"}, {"color0", "255"}}, {}},
        {"only entries that are not numbers", {{"count", "2"}, {"color0", "red"}, {"color1", ""}}, {}},
        {"entries beyond the count are not read",
         {{"count", "1"}, {"color0", wxString::Format("%ld", greenValue)}, {"color1", "255"}}, {green}},
        {"entries in their order, not the file's",
         {{"count", "3"}, {"color2", wxString::Format("%ld", blueValue)}, {"color0", wxString::Format("%ld", redValue)},
          {"color1", wxString::Format("%ld", greenValue)}}, {red, green, blue}},
        {"keys that only look like entries",
         {{"count", "20"}, {"color01", "255"}, {"color+1", "255"}, {"colour1", "255"}, {"color", "255"},
          {"color3", wxString::Format("%ld", greenValue)}}, {green}},
        {"a huge count with one entry",
         {{"count", "2000000000"}, {"color1999999999", wxString::Format("%ld", redValue)}}, {red}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Config().SetPath("/");
        Config().DeleteGroup("/Settings/ColorDB");
        for (const auto& [key, value] : test.entries)
            Config().Write(wxString("/Settings/ColorDB/") + key, value);
        const std::vector<wxColour> expected = test.expected.empty() ? NamedColours() : test.expected;
        EXPECT_EQ(Listed(*ktColourList::Get()), expected);
        ktColourList::Destroy();
        long count = 0;
        EXPECT_TRUE(Config().Read("/Settings/ColorDB/count", &count));
        EXPECT_EQ(count, static_cast<long>(expected.size()));
    }
}

TEST_F(ColourListTest, AddedColoursReachTheSettingsAtExitAndAShorterListLeavesOldEntries)
{
    Config().Write("/Settings/ColorDB/count", 1L);
    Config().Write("/Settings/ColorDB/color0", 0x102030L);
    Config().Write("/Settings/ColorDB/color1", 0x405060L);
    Config().Write("/Settings/ColorDB/color2", 0x708090L);
    ktColourList* list = ktColourList::Get();
    ASSERT_EQ(list->GetCount(), 1u);
    list->Add(wxColour(1, 2, 3));
    list->Add(wxColour(1, 2, 3));  // duplicates are kept
    EXPECT_EQ(Config().ReadLong("/Settings/ColorDB/count", -1), 1);

    ktColourList::Destroy();
    EXPECT_EQ(Config().ReadLong("/Settings/ColorDB/count", -1), 3);
    EXPECT_EQ(Config().ReadLong("/Settings/ColorDB/color0", -1), 0x102030);
    EXPECT_EQ(Config().ReadLong("/Settings/ColorDB/color1", -1), 0x010203);
    EXPECT_EQ(Config().ReadLong("/Settings/ColorDB/color2", -1), 0x010203);

    // The next run reads what the last one saved.
    EXPECT_EQ(ktColourList::Get()->GetCount(), 3u);
    EXPECT_EQ(ktColourList::Get()->GetColour(2), wxColour(1, 2, 3));
}

TEST_F(ColourListTest, ASwatchIsFilledWithItsColour)
{
    wxBitmap swatch(16, 12, 24);
    FillBitmapWithColour(swatch, wxColour(200, 30, 90));
    const wxImage image = swatch.ConvertToImage();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)), wxColour(200, 30, 90))
                << x << ", " << y;
}
} // namespace

}  // namespace file_ktColourListTest
