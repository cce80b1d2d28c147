#include "DisplayTesting.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayInfo.h"
#include "document/display/ktDisplayProperties.h"
#include "document/testing/TemporaryConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace file_ktDisplayDefaultsTest {

namespace
{
std::vector<wxString> DescribeTable()
{
    std::vector<wxString> kinds;
    for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
        kinds.push_back(wxString::Format("mask %llx\n", static_cast<unsigned long long>(
                                                            GetDefaultDisplayProperties(kind)->GetMask())) +
                        Describe(*GetDefaultDisplayProperties(kind), kind));
    return kinds;
}

TEST(DisplayDefaults, StartUpValues)
{
    const ktDisplayProperties item;
    struct Case
    {
        const char* name;
        int depth;
        ktDisplayKind kind;
        wxString (*read)(const ktDisplayProperties&, ktDisplayKind);
        wxString expected;
    };
    auto lineColour = [](const ktDisplayProperties& r, ktDisplayKind k) { return ColourText(r.GetLineColour(k)); };
    auto textColour = [](const ktDisplayProperties& r, ktDisplayKind k) { return ColourText(r.GetTextColour(k)); };
    auto point = [](const ktDisplayProperties& r, ktDisplayKind k) {
        return ColourText(r.GetPointColour(k)) + wxString::Format(" size %d", r.GetPointSize(k));
    };
    auto fill = [](const ktDisplayProperties& r, ktDisplayKind k) {
        return ColourText(r.GetFillColour(k)) + wxString::Format(" style %d width %d transparency %d",
                                                                  r.GetFillStyle(k), r.GetLineWidth(k),
                                                                  r.GetTransparency(k));
    };
    auto grid = [](const ktDisplayProperties& r, ktDisplayKind k) {
        return wxString::Format("style %d subdivisions %d visible %d", r.GetLineStyle(k), r.GetAxisSubdivisions(k),
                                r.GetVisible(k));
    };
    const Case cases[] = {
        {"point", 24, DisplayKind::Point, point, "(0, 0, 255, 255) size 3"},
        {"circle", 24, DisplayKind::Circle, fill, "(128, 255, 255, 255) style 106 width 2 transparency 40"},
        {"polygon", 24, DisplayKind::Polygon, fill, "(128, 255, 255, 255) style 100 width 1 transparency 40"},
        {"background", 8, DisplayKind::Background, fill, "(255, 255, 255, 255) style 100 width 1 transparency 0"},
        {"mechanics input", 24, DisplayKind::MechanicsInput, fill,
         "(128, 0, 255, 255) style 100 width 1 transparency 40"},
        {"measurement at 24 bits", 24, DisplayKind::Calculation, lineColour, "(140, 140, 140, 255)"},
        {"measurement at 16 bits", 16, DisplayKind::Calculation, lineColour, "(140, 140, 140, 255)"},
        {"measurement at 15 bits", 15, DisplayKind::Calculation, lineColour, "(0, 0, 0, 255)"},
        {"constraint at 16 bits", 16, DisplayKind::Constraint, lineColour, "(130, 130, 255, 255)"},
        {"constraint at 15 bits", 15, DisplayKind::Constraint, lineColour, "(0, 0, 255, 255)"},
        {"constraint text at 8 bits", 8, DisplayKind::Constraint, textColour, "(0, 0, 255, 255)"},
        {"system variable at 8 bits", 8, DisplayKind::SystemVariable, lineColour, "(0, 255, 0, 255)"},
        {"error highlight at 8 bits", 8, DisplayKind::ErrorHighlight, lineColour, "(255, 0, 0, 255)"},
        {"secondary selection", 24, DisplayKind::SecondarySelection, lineColour, "(176, 255, 176, 255)"},
        {"minor grid", 24, DisplayKind::MinorGrid, grid, "style 101 subdivisions 999 visible 1"},
        {"major grid", 24, DisplayKind::MajorGrid, grid, "style 100 subdivisions 0 visible 0"},
        {"curve", 24, DisplayKind::Curve, lineColour, "(255, 0, 0, 255)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedDefaultTable table(c.depth);
        EXPECT_EQ(c.read(item, c.kind), c.expected);
    }

    ScopedDefaultTable table;
    EXPECT_TRUE(item.GetShowArrowheads(DisplayKind::Annotation));
    EXPECT_FALSE(item.GetShowArrowheads(DisplayKind::Line));
    EXPECT_TRUE(item.GetPinned(DisplayKind::Picture));
    EXPECT_EQ(item.GetTicCount(DisplayKind::Point), 0) << "the base style, not the constant 1";
    EXPECT_FALSE(item.GetPermanent(DisplayKind::Point));
    EXPECT_FALSE(GetDefaultDisplayProperties(DisplayKind::Point)->IsSet(DisplayFlag::Permanent));
    // Kind 17 keeps the base style alone.
    EXPECT_EQ(Describe(item, DisplayKind::Unused17), Describe(*GetDefaultDisplayProperties(DisplayKind::Unused17),
                                                              DisplayKind::Unused17));
    EXPECT_EQ(item.GetAngleMode(DisplayKind::Unused17), 1);
    EXPECT_EQ(item.GetLineEquationStyle(DisplayKind::Unused17), 0);
}

TEST(DisplayDefaults, WithoutTableNothingIsKeptOrWritten)
{
    TemporaryConfig config;
    ktDisplayProperties::SetDefaultLineWidth(9, DisplayKind::Line);
    EXPECT_EQ(GetDefaultDisplayProperties(DisplayKind::Line), nullptr);
    EXPECT_EQ(ktDisplayProperties().GetLineWidth(DisplayKind::Line), 1);
    SaveDefaultDisplayProperties();
    EXPECT_EQ(config.Config().GetNumberOfGroups(), 0u);
}

TEST(DisplayDefaults, SavedLayout)
{
    TemporaryConfig config;
    ScopedDefaultTable table;
    SaveDefaultDisplayProperties();
    const struct
    {
        const char* key;
        const char* value;
    } entries[] = {
        {"/DP_00/Point.Color", "255"},
        {"/DP_00/Point.Size", "3"},
        {"/DP_01/Line.Style", "100"},
        {"/DP_01/Line.Size", "2"},
        {"/DP_03/Line.Color", "8553215"},
        {"/DP_16/Angle.Mode", "1"},
        {"/DP_16/PrecisionType", "0"},
        {"/DP_10/Subdivisions", "999"},
        {"/DP_30/Fill.Style", "106"},
        {"/DP_25/Arrowhead.Visible", "1"},
        {"/DP_36/AxisLabels", "1"},
        {"/DP_05/Text.Font.PointSize", "10"},
        {"/DP_05/PlotDisplayPropertiesLine.Size", "1"},
        {"/DP_05/PlotDisplayPropertiesText.Font.Family", "74"},
        {"/DP_05/PlotDisplayProperties.09.Size", "1"},
        {"/DP_05/PlotDisplayProperties.00.Color", "0"},
        {"/DP_05/TableDisplayPropertiesText.Color", "0"},
        {"/DP_05/TableDisplayProperties.ShowLabel", "1"},
        {"/DP_00/AxisUnits", "(absent)"},
        {"/DP_37/Visible", "(absent)"},
    };
    for (const auto& entry : entries)
        EXPECT_EQ(config.Entry(entry.key), entry.value) << entry.key;
    EXPECT_EQ(config.Entry("/DP_05/Text.Font.FaceName"), DefaultDisplayFont().GetFaceName());
    wxString entry;
    long cookie = 0;
    config.Config().SetPath("/DP_00");
    std::vector<wxString> names;
    for (bool more = config.Config().GetFirstEntry(entry, cookie); more;
         more = config.Config().GetNextEntry(entry, cookie))
        names.push_back(entry);
    config.Config().SetPath("/");
    // 27 entries and a font of seven; the plot's axes (four and a font) and ten layers of
    // three; the table's four and a font.
    EXPECT_EQ(names.size(), (27u + 7) + (4 + 7 + 30) + (4 + 7)) << "entries of one kind";
}

TEST(DisplayDefaults, SaveThenLoadChangesNothing)
{
    TemporaryConfig config;
    ScopedDefaultTable table;
    ktDisplayProperties::SetDefaultAxisUnits(3, DisplayKind::Axes);
    GetDefaultDisplayProperties(DisplayKind::Point)->SetVisibleCondition("x>0", 0);
    ktDisplayProperties::SetDefaultLineColour(wxColour(1, 2, 3, 50), DisplayKind::Line);
    SaveDefaultDisplayProperties();

    ktDisplayProperties::SetDefaultAxisUnits(0, DisplayKind::Axes);
    GetDefaultDisplayProperties(DisplayKind::Point)->SetVisibleCondition("", 0);
    ktDisplayProperties::SetDefaultLineColour(wxColour(1, 2, 3), DisplayKind::Line);
    const std::vector<wxString> before = DescribeTable();
    LoadDefaultDisplayProperties();
    const std::vector<wxString> after = DescribeTable();
    for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
        EXPECT_EQ(after[kind], before[kind]) << "kind " << kind;

    // A new start: the start-up values overlaid with the saved ones.
    FreeDefaultDisplayProperties();
    InitDefaultDisplayProperties();
    LoadDefaultDisplayProperties();
    const std::vector<wxString> restarted = DescribeTable();
    for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
        EXPECT_EQ(restarted[kind], before[kind]) << "kind " << kind;
    EXPECT_EQ(ktDisplayProperties().GetAxisUnits(DisplayKind::Axes), 0);
    EXPECT_EQ(ktDisplayProperties().GetVisibleCondition(DisplayKind::Point, 0), "");
}

wxString LinePair(ktDisplayKind kind)
{
    return wxString::Format("%d %d", ktDisplayProperties().GetLineStyle(kind), ktDisplayProperties().GetLineWidth(kind));
}

TEST(DisplayDefaults, LoadOverlaysWhatIsThere)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> entries;
        ktDisplayKind kind;
        wxString (*read)(ktDisplayKind);
        wxString expected;
    } cases[] = {
        {"older layout", {{"/DP_01/Line.Style", "12390"}}, 1,
         LinePair,
         "102 3"},
        {"older layout of 2 x 4096 + 101", {{"/DP_07/Line.Style", "8293"}}, 7,
         LinePair,
         "101 2"},
        {"style and width", {{"/DP_01/Line.Style", "103"}, {"/DP_01/Line.Size", "4"}}, 1,
         LinePair,
         "103 4"},
        {"width alone", {{"/DP_01/Line.Size", "6"}}, 1,
         LinePair,
         "100 6"},
        {"complexity 1", {{"/DP_16/IntVarComplexity", "1"}}, 16,
         [](ktDisplayKind k) { return wxString::Format("%d", ktDisplayProperties().GetIntVarComplexity(k)); }, "15"},
        {"complexity 30", {{"/DP_16/IntVarComplexity", "30"}}, 16,
         [](ktDisplayKind k) { return wxString::Format("%d", ktDisplayProperties().GetIntVarComplexity(k)); }, "30"},
        {"transparency 150", {{"/DP_02/Transparency", "150"}}, 2,
         [](ktDisplayKind k) { return wxString::Format("%d", ktDisplayProperties().GetTransparency(k)); }, "40"},
        {"angle degrees 400", {{"/DP_22/AngleDegrees", "400"}}, 22,
         [](ktDisplayKind k) { return wxString::Format("%d", ktDisplayProperties().GetAngleDegrees(k)); }, "0"},
        {"colour masked to 24 bits", {{"/DP_00/Point.Color", "-16776961"}}, 0,
         [](ktDisplayKind k) { return ColourText(ktDisplayProperties().GetPointColour(k)); }, "(0, 0, 255, 255)"},
        {"colour of another type", {{"/DP_00/Point.Color", "red"}}, 0,
         [](ktDisplayKind k) { return ColourText(ktDisplayProperties().GetPointColour(k)); }, "(0, 0, 255, 255)"},
        {"colour", {{"/DP_00/Point.Color", "16711680"}}, 0,
         [](ktDisplayKind k) { return ColourText(ktDisplayProperties().GetPointColour(k)); }, "(255, 0, 0, 255)"},
        {"boolean of another type", {{"/DP_09/Visible", "yes"}}, 9,
         [](ktDisplayKind k) { return wxString::Format("%d", ktDisplayProperties().GetVisible(k)); }, "0"},
        {"boolean", {{"/DP_09/Visible", "1"}}, 9,
         [](ktDisplayKind k) { return wxString::Format("%d", ktDisplayProperties().GetVisible(k)); }, "1"},
        {"integer past 32 bits", {{"/DP_00/Point.Size", "99999999999"}}, 0,
         [](ktDisplayKind k) { return wxString::Format("%d", ktDisplayProperties().GetPointSize(k)); }, "3"},
        {"integer with a tail", {{"/DP_00/Point.Size", "7px"}}, 0,
         [](ktDisplayKind k) { return wxString::Format("%d", ktDisplayProperties().GetPointSize(k)); }, "3"},
        {"style the toolkit lacks", {{"/DP_01/Line.Style", "99"}, {"/DP_01/Line.Size", "5"}}, 1,
         LinePair,
         "100 5"},
        {"incomplete font",
         {{"/DP_06/Text.Font.PointSize", "30"}, {"/DP_06/Text.Font.Family", "75"}, {"/DP_06/Text.Font.Style", "93"}},
         6, [](ktDisplayKind k) { return FontText(ktDisplayProperties().GetTextFont(k)); },
         FontText(DefaultDisplayFont())},
        {"complete font",
         {{"/DP_06/Text.Font.PointSize", "30"},
          {"/DP_06/Text.Font.Family", "75"},
          {"/DP_06/Text.Font.Style", "93"},
          {"/DP_06/Text.Font.Weight", "700"},
          {"/DP_06/Text.Font.Underlined", "1"},
          {"/DP_06/Text.Font.FaceName", "DejaVu Sans Mono"},
          {"/DP_06/Text.Font.Encoding", "0"}},
         6, [](ktDisplayKind k) { return FontText(ktDisplayProperties().GetTextFont(k)); },
         FontText(wxFont(30, wxFONTFAMILY_MODERN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true, "DejaVu Sans Mono"))},
        {"plot layer with colour",
         {{"/DP_31/PlotDisplayProperties.03.Color", "16711680"}, {"/DP_31/PlotDisplayProperties.03.Style", "8293"}},
         31,
         [](ktDisplayKind k) {
             const ktPlotProperties plot = ktDisplayProperties().GetPlotProperties(k);
             return wxString::Format("%d %d ", plot.GetLayerLineStyle(3), plot.GetLayerLineThickness(3)) +
                    ColourText(plot.GetLayerColour(3));
         },
         "101 2 (255, 0, 0, 255)"},
        {"plot layer without colour",
         {{"/DP_31/PlotDisplayProperties.04.Style", "101"}, {"/DP_31/PlotDisplayProperties.04.Size", "5"}}, 31,
         [](ktDisplayKind k) {
             const ktPlotProperties plot = ktDisplayProperties().GetPlotProperties(k);
             return wxString::Format("%d %d", plot.GetLayerLineStyle(4), plot.GetLayerLineThickness(4));
         },
         "100 1"},
        {"plot axes",
         {{"/DP_31/PlotDisplayPropertiesLine.Style", "103"},
          {"/DP_31/PlotDisplayPropertiesLine.Size", "3"},
          {"/DP_31/PlotDisplayPropertiesLine.Color", "255"}},
         31,
         [](ktDisplayKind k) {
             const ktPlotProperties plot = ktDisplayProperties().GetPlotProperties(k);
             return wxString::Format("%d %d ", plot.axesStyle, plot.axesWidth) + ColourText(plot.axesColour);
         },
         "103 3 (0, 0, 255, 255)"},
        {"table",
         {{"/DP_32/TableDisplayProperties.Horz", "2"},
          {"/DP_32/TableDisplayProperties.Vert", "x"},
          {"/DP_32/TableDisplayProperties.ShowLabel", "0"}},
         32,
         [](ktDisplayKind k) {
             const ktTableProperties table = ktDisplayProperties().GetTableProperties(k);
             return wxString::Format("%d %d %d", table.horizontalAlignment, table.verticalAlignment,
                                     int(table.showLabels));
         },
         "2 0 0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TemporaryConfig config;
        for (const auto& [key, value] : c.entries)
            config.Config().Write(key, wxString(value));
        ScopedDefaultTable table;
        LoadDefaultDisplayProperties();
        EXPECT_EQ(c.read(c.kind), c.expected);
    }
}

// Hand-edited settings: every entry of every kind holding the same odd value still loads to
// a table whose values the setters would accept.
TEST(DisplayDefaults, OddSettingsLeaveUsableValues)
{
    TemporaryConfig config;
    ScopedDefaultTable table;
    SaveDefaultDisplayProperties();
    std::vector<wxString> keys;
    for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
    {
        const wxString group = wxString::Format("/DP_%02d", kind);
        config.Config().SetPath(group);
        wxString entry;
        long cookie = 0;
        for (bool more = config.Config().GetFirstEntry(entry, cookie); more;
             more = config.Config().GetNextEntry(entry, cookie))
            keys.push_back(group + "/" + entry);
        config.Config().SetPath("/");
    }
    ASSERT_EQ(keys.size(), 37u * 86);
    const char* values[] = {"", "abc", "-1", "99999999999", "-2147483648", "2147483647", "4294967295",
                            "1e3", "0x10", " 7 ", "-4096", "\xF0\x9F\x99\x82"};
    for (const char* value : values)
    {
        SCOPED_TRACE(value);
        for (const wxString& key : keys)
            config.Config().Write(key, wxString::FromUTF8(value));
        FreeDefaultDisplayProperties();
        InitDefaultDisplayProperties();
        LoadDefaultDisplayProperties();
        const ktDisplayProperties item;
        for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
        {
            SCOPED_TRACE(kind);
            EXPECT_TRUE(IsPenStyle(item.GetLineStyle(kind)));
            EXPECT_GE(item.GetLineWidth(kind), 0);
            EXPECT_GE(item.GetPointSize(kind), 0);
            EXPECT_GE(item.GetTransparency(kind), 0);
            EXPECT_LE(item.GetTransparency(kind), 100);
            EXPECT_GE(item.GetIntVarComplexity(kind), 2);
            EXPECT_LE(item.GetIntVarComplexity(kind), 100);
            EXPECT_LE(std::abs(item.GetAngleDegrees(kind)), 359);
            EXPECT_EQ(item.GetLineColour(kind).Alpha(), 255);
            EXPECT_TRUE(item.GetTextFont(kind).IsOk());
            const ktPlotProperties plot = item.GetPlotProperties(kind);
            EXPECT_TRUE(IsPenStyle(plot.axesStyle));
            EXPECT_TRUE(IsPenStyle(plot.GetLayerLineStyle(0)));
            EXPECT_GE(plot.GetLayerLineThickness(0), 0);
            EXPECT_TRUE(plot.axesFont.IsOk());
            EXPECT_TRUE(item.GetTableProperties(kind).font.IsOk());
        }
        // The same brushes and pens can be made from every kind.
        for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
        {
            EXPECT_TRUE(item.CreatePen(kind).IsOk());
            EXPECT_TRUE(item.CreateBrush(kind).IsOk());
        }
    }
}

TEST(DisplayDefaults, LoadWithoutInitFillsAnEmptyTable)
{
    TemporaryConfig config;
    config.Config().Write("/DP_00/Point.Size", 4L);
    FixedDisplayDepth depth(24);
    LoadDefaultDisplayProperties();
    ASSERT_NE(GetDefaultDisplayProperties(0), nullptr);
    EXPECT_EQ(ktDisplayProperties().GetPointSize(0), 4);
    EXPECT_EQ(ktDisplayProperties().GetLineWidth(5), 1) << "the line pair is always set";
    FreeDefaultDisplayProperties();
    EXPECT_EQ(GetDefaultDisplayProperties(0), nullptr);
}

// The toolkit's own answer for the depth: the test program runs on a 24-bit virtual screen,
// and once more on a 16-bit one (PLIMSY_EXPECTED_DEPTH).
TEST(RealDisplay, DepthChoosesTheColours)
{
    const char* expected = std::getenv("PLIMSY_EXPECTED_DEPTH");
    const int depth = GetDisplayDepth();
    if (expected)
        EXPECT_EQ(depth, std::atoi(expected));
    else
        EXPECT_GE(depth, 16);
    InitDefaultDisplayProperties();
    EXPECT_EQ(ColourText(ktDisplayProperties().GetLineColour(DisplayKind::Constraint)), "(130, 130, 255, 255)");
    EXPECT_EQ(ColourText(ktDisplayProperties().GetLineColour(DisplayKind::Calculation)), "(140, 140, 140, 255)");
    FreeDefaultDisplayProperties();
}
} // namespace

}  // namespace file_ktDisplayDefaultsTest
