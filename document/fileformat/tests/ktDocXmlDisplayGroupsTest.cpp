// The display-property groups: read onto the current item or into the record being read, with
// the file's older forms and hostile values; written only for what a record sets (or, under
// the force switch, for what applies to the kind); and read back to the same record.

#include "ReaderTesting.h"
#include "document/display/ktDisplayProperties.h"
#include "document/fileformat/ktDocXmlDisplayGroups.h"
#include "document/fileformat/xml/XMLStrings.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktPoint.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include <functional>
#include <string>

namespace file_ktDocXmlDisplayGroupsTest
{
using namespace reader_testing;

// The groups as the writer writes them for the record and kind, without the declaration.
std::wstring Written(const ktDisplayProperties& record, ktDisplayKind kind, bool axis = false)
{
    wxMemoryOutputStream memory;
    wxMBConvUTF16LE conv;
    {
        wxUnicodeOutputStream text(memory, conv, false);
        wxXmlOutputStream stream(&text);
        stream.StartElement("item");
        WriteDisplayPropertyGroups(stream, record, kind);
        if (axis)
            WriteAxisPropertyGroup(stream, record, kind);
        stream.EndElement();
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              static_cast<unsigned char>(bytes[i + 1]) << 8));
    const std::wstring all = WideFromUTF16(units.data(), units.size());
    return all.substr(all.find(L"<item"));
}

class ForcedDisplayProperties
{
public:
    ForcedDisplayProperties() { SetForceDisplayProperties(true); }
    ~ForcedDisplayProperties() { SetForceDisplayProperties(false); }
};

class DisplayGroups : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
    }

    // The record of the point that the text builds, as its groups leave it.
    ktDisplayProperties ReadPointRecord(const std::string& groups)
    {
        ktDocXmlParser reader(document, 0);
        DoubleFamily family(reader);
        const std::string text = DocumentText("<point id=\"p\" x=\"1\" y=\"2\">" + groups + "</point>\n");
        EXPECT_TRUE(ReadText(document, reader, text));
        const auto point = reader.FindItem("p").lock();
        EXPECT_TRUE(point);
        working = reader.GetDisplayProperties();
        return point ? point->GetDisplayProperties() : ktDisplayProperties();
    }

    ktDoc* document = nullptr;
    ktDisplayProperties working;
};

TEST_F(DisplayGroups, GroupsReadOntoTheCurrentItem)
{
    struct Case
    {
        const char* name;
        const char* groups;
        ktPropertyMask set;
        std::function<void(const ktDisplayProperties&)> check;
    };
    namespace F = DisplayFlag;
    const int k = DisplayKind::Line;
    const Case cases[] = {
        {"packed style without width", "<line_properties style=\"8194\"/>", F::LineStyle | F::LineWidth,
         [&](const ktDisplayProperties& r) {
             EXPECT_EQ(r.GetLineStyle(k), 102);
             EXPECT_EQ(r.GetLineWidth(k), 2);
         }},
        {"width wins over the packed one", "<line_properties style=\"8294\" width=\"5\"/>", F::LineStyle | F::LineWidth,
         [&](const ktDisplayProperties& r) {
             EXPECT_EQ(r.GetLineStyle(k), 102);
             EXPECT_EQ(r.GetLineWidth(k), 5);
         }},
        {"width 0", "<line_properties width=\"0\"/>", F::LineWidth,
         [&](const ktDisplayProperties& r) { EXPECT_EQ(r.GetLineWidth(k), 1); }},
        {"width -3", "<line_properties width=\"-3\"/>", F::LineWidth,
         [&](const ktDisplayProperties& r) { EXPECT_EQ(r.GetLineWidth(k), 1); }},
        {"huge packed width", "<line_properties style=\"2147483647\"/>", F::LineWidth,
         [&](const ktDisplayProperties& r) { EXPECT_EQ(r.GetLineWidth(k), kMaxLineWidth); }},
        {"red", "<fill_properties color=\"ff0000\"/>", F::FillColour,
         [&](const ktDisplayProperties& r) { EXPECT_EQ(r.GetFillColour(k), wxColour(255, 0, 0)); }},
        {"blue", "<line_properties color=\"0000ff\"/>", F::LineColour,
         [&](const ktDisplayProperties& r) { EXPECT_EQ(r.GetLineColour(k), wxColour(0, 0, 255)); }},
        {"not a colour", "<point_properties color=\"red\" size=\"x\"/>", 0, [](const ktDisplayProperties&) {}},
        {"text colour keeps the font", "<text_properties color=\"00ff00\"/>", F::TextColour,
         [&](const ktDisplayProperties& r) { EXPECT_EQ(r.GetTextColour(k), wxColour(0, 255, 0)); }},
        {"text font", "<text_properties size=\"15\" family=\"74\" style=\"93\" weight=\"92\" underline=\"1\" name=\"\"/>",
         F::TextFont,
         [&](const ktDisplayProperties& r) {
             EXPECT_EQ(r.GetTextFont(k).GetPointSize(), 15);
             EXPECT_EQ(r.GetTextFont(k).GetStyle(), wxFONTSTYLE_ITALIC);
             EXPECT_TRUE(r.GetTextFont(k).GetUnderlined());
         }},
        {"visible t", "<visible_properties visible=\"t\"/>", F::Visible,
         [&](const ktDisplayProperties& r) { EXPECT_TRUE(r.GetVisible(k)); }},
        {"visible true", "<visible_properties visible=\"true\"/>", F::Visible,
         [&](const ktDisplayProperties& r) { EXPECT_TRUE(r.GetVisible(k)); }},
        {"visible T", "<visible_properties visible=\"T\"/>", F::Visible,
         [&](const ktDisplayProperties& r) { EXPECT_FALSE(r.GetVisible(k)); }},
        {"visible 0", "<visible_properties visible=\"0\"/>", F::Visible,
         [&](const ktDisplayProperties& r) { EXPECT_FALSE(r.GetVisible(k)); }},
        {"condition that does not parse", "<visible_properties visibility_condition=\"((\"/>", 0,
         [](const ktDisplayProperties&) {}},
        {"transparency above 100", "<misc_properties transparency=\"150\"/>", 0, [](const ktDisplayProperties&) {}},
        {"transparency", "<envelope_properties transparency=\"40\" hide_during_drag=\"1\"/>",
         F::Transparency | F::HideDuringDrag,
         [&](const ktDisplayProperties& r) {
             EXPECT_EQ(r.GetTransparency(k), 40);
             EXPECT_TRUE(r.GetHideDuringDrag(k));
         }},
        {"unknown words", "<misc_properties line_eq_style=\"sideways\" pinned=\"1\" tic_count=\"3x\"/>", F::Pinned,
         [&](const ktDisplayProperties& r) { EXPECT_TRUE(r.GetPinned(k)); }},
        {"groups build one record",
         "<line_properties color=\"010203\"/><point_properties size=\"7\"/><misc_properties "
         "line_eq_style=\"slope_intercept\"/>",
         F::LineColour | F::PointSize | F::LineEquationStyle,
         [&](const ktDisplayProperties& r) {
             EXPECT_EQ(r.GetPointSize(k), 7);
             EXPECT_EQ(r.GetLineEquationStyle(k), 1);
         }},
        {"math leaves the item", "<math_properties angle_mode=\"degrees\" decimal_digits=\"4\"/>", 0,
         [](const ktDisplayProperties&) {}},
        {"axis", "<axis_properties units=\"radians3\" subdivisions=\"5\" labels=\"1\"/>",
         F::AxisUnits | F::AxisSubdivisions | F::AxisLabels,
         [&](const ktDisplayProperties& r) {
             EXPECT_EQ(r.GetAxisUnits(k), 3);
             EXPECT_EQ(r.GetAxisSubdivisions(k), 5);
             EXPECT_TRUE(r.GetAxisLabels(k));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ktDisplayProperties record = ReadPointRecord(c.groups);
        EXPECT_EQ(record.GetMask(), c.set);
        c.check(record);
    }
    // The math group went into the record being read all the same.
    ReadPointRecord("<math_properties angle_mode=\"degrees\" decimal_digits=\"4\"/>");
    EXPECT_TRUE(working.IsSet(DisplayFlag::AngleMode | DisplayFlag::DecimalDigits));
    EXPECT_EQ(working.GetAngleMode(k), 1);
}

TEST_F(DisplayGroups, AnItemBuiltAtItsEndTakesTheRecordItsGroupsBuilt)
{
    ktDocXmlParser reader(document, 0);
    DoubleFamily family(reader);
    const std::string text =
        DocumentText(Point("a", "", 0, 0) + Point("b", "", 1, 0) +
                     "<line_segment id=\"s\"><parent id=\"a\"/><parent id=\"b\"/><line_properties width=\"3\"/>"
                     "<math_properties angle_mode=\"degrees\"/></line_segment>\n");
    ASSERT_TRUE(ReadText(document, reader, text));
    const auto a = reader.FindItem("a").lock();
    const auto s = reader.FindItem("s").lock();
    ASSERT_TRUE(a && s);
    // The groups inside the segment did not reach the point registered before it.
    EXPECT_EQ(a->GetDisplayProperties().GetMask(), 0u);
    EXPECT_EQ(s->GetDisplayProperties().GetMask(), DisplayFlag::LineWidth | DisplayFlag::AngleMode);
    EXPECT_EQ(s->GetDisplayProperties().GetLineWidth(s->GetDisplayKind()), 3);
}

TEST(DisplayGroupsWriting, AnUntouchedRecordWritesNothing)
{
    EXPECT_EQ(Written(ktDisplayProperties(), DisplayKind::Point), L"<item/>\n");
}

TEST(DisplayGroupsWriting, TransparencyAloneWritesAnEmptyFillGroupAndTwoTransparencies)
{
    ktDisplayProperties record;
    record.SetTransparency(40);
    EXPECT_EQ(Written(record, DisplayKind::Polygon),
              L"<item>\n\t<fill_properties/>\n\t<misc_properties transparency=\"40\"/>\n"
              L"\t<envelope_properties transparency=\"40\"/>\n</item>\n");
}

TEST(DisplayGroupsWriting, WordsAndFlagsAndColoursTakeTheirFileForms)
{
    ktDisplayProperties record;
    record.SetLineColour(wxColour(0x12, 0xab, 0x0f));
    record.SetLineWidth(2);
    record.SetVisible(false);
    record.SetLineEquationStyle(1);
    record.SetPinned(true);
    record.SetAngleMode(1);
    EXPECT_EQ(Written(record, DisplayKind::Line),
              L"<item>\n\t<line_properties color=\"12ab0f\" width=\"2\"/>\n\t<visible_properties visible=\"0\"/>\n"
              L"\t<misc_properties line_eq_style=\"slope_intercept\" pinned=\"1\"/>\n"
              L"\t<math_properties angle_mode=\"degrees\"/>\n</item>\n");
}

TEST(DisplayGroupsWriting, ForcedAnUntouchedPointWritesItsKindsDefaultsAndTheNumberFormat)
{
    ForcedDisplayProperties forced;
    const ktDisplayProperties record;
    const wxColour colour = record.GetPointColour(DisplayKind::Point);
    // The point's own group from kind 0's defaults; no visibility group for its empty
    // condition; the number format, judged for the numeric defaults' kind, from that kind.
    const std::wstring expected =
        L"<item>\n\t<point_properties color=\"" +
        wxString::Format("%06x", (colour.Red() << 16) | (colour.Green() << 8) | colour.Blue()).ToStdWstring() +
        L"\" size=\"" + std::to_wstring(record.GetPointSize(DisplayKind::Point)) +
        L"\"/>\n\t<math_properties precision_type=\"" +
        (record.GetPrecisionType(DisplayKind::Math) == 0 ? L"significant_figures" : L"decimal_places") +
        L"\" decimal_digits=\"" + std::to_wstring(record.GetDecimalDigits(DisplayKind::Math)) + L"\"/>\n</item>\n";
    EXPECT_EQ(Written(record, DisplayKind::Point), expected);
}

TEST(DisplayGroupsWriting, AxisSubdivisionsOnlyWhenSet)
{
    ktDisplayProperties record;
    record.SetAxisUnits(2);
    EXPECT_EQ(Written(record, DisplayKind::Axes, true),
              L"<item>\n\t<axis_properties units=\"radians\"/>\n</item>\n");
    record.SetAxisSubdivisions(4);
    record.SetAxisLabels(true);
    EXPECT_EQ(Written(record, DisplayKind::Axes, true),
              L"<item>\n\t<axis_properties units=\"radians\" subdivisions=\"4\" labels=\"1\"/>\n</item>\n");
}

TEST_F(DisplayGroups, WrittenGroupsReadBackToTheSameRecord)
{
    ktDisplayProperties record;
    record.SetFillColour(wxColour(1, 2, 3));
    record.SetFillStyle(106);
    record.SetLineColour(wxColour(200, 100, 50));
    record.SetLineStyle(101);
    record.SetLineWidth(4);
    record.SetArrowPlacement(2);
    record.SetShowArrowheads(true);
    record.SetPointColour(wxColour(9, 8, 7));
    record.SetPointSize(6);
    record.SetTextColour(wxColour(0, 0, 255));
    record.SetTextFont(wxFont(wxFontInfo(13).Family(wxFONTFAMILY_SWISS).Bold().Italic()));
    record.SetVisible(true);
    record.SetVisibleCondition("x>1", 0);
    record.SetLineEquationStyle(0);
    record.SetPermanent(true);
    record.SetAngleDegrees(30);
    record.SetTransparency(25);
    record.SetSmartboard(true);
    record.SetTicCount(3);
    record.SetHideSymbol(true);
    record.SetAngleCongruenceStyle(2);
    record.SetHideDuringDrag(true);
    const ktDisplayKind kind = DisplayKind::Point;
    const std::wstring written = Written(record, kind);

    // Read inside an element built at its end, so that the math group counts too.
    const std::string text = DocumentText(Point("a", "", 0, 0) + Point("b", "", 1, 0) +
                                          "<line_segment id=\"s\"><parent id=\"a\"/><parent id=\"b\"/>" +
                                          wxString(written).utf8_string() + "</line_segment>");
    ktDocXmlParser reader(document, 0);
    DoubleFamily family(reader);
    ASSERT_TRUE(ReadText(document, reader, text));
    const auto segment = reader.FindItem("s").lock();
    ASSERT_TRUE(segment);
    const ktDisplayProperties back = segment->GetDisplayProperties();
    EXPECT_EQ(back.GetMask(), record.GetMask());
    EXPECT_EQ(Written(back, kind), written);
    EXPECT_EQ(back.GetTextFont(kind).GetPointSize(), 13);
    EXPECT_EQ(back.GetTextFont(kind).GetNumericWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(back.GetVisibleCondition(kind, 0), record.GetVisibleCondition(kind, 0));
}

TEST(DisplayGroupsWriting, AttachModeWords)
{
    const struct
    {
        int mode;
        const wchar_t* expected;
    } cases[] = {{0, L"<item attach_mode=\"constant_distance\"/>\n"},
                 {1, L"<item attach_mode=\"constant_clearance\"/>\n"},
                 {2, L"<item/>\n"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        wxMemoryOutputStream memory;
        wxMBConvUTF16LE conv;
        {
            wxUnicodeOutputStream text(memory, conv, false);
            wxXmlOutputStream stream(&text);
            stream.StartElement("item");
            WriteAttachMode(stream, c.mode);
            stream.EndElement();
        }
        std::string bytes(memory.GetSize(), '\0');
        memory.CopyTo(bytes.data(), bytes.size());
        std::wstring all;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            all.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                               static_cast<unsigned char>(bytes[i + 1]) << 8));
        EXPECT_EQ(all.substr(all.find(L"<item")), c.expected);
    }
}
} // namespace file_ktDocXmlDisplayGroupsTest
