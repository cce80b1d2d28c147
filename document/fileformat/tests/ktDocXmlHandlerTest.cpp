// The readings every element handler shares: integers, reals and points, colours, fonts and
// the attach mode, all read whole from untrusted texts; and the operations that hand what an
// element read to its item.

#include "ReaderTesting.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktLabel.h"

#include <gtest/gtest.h>
#include <wx/font.h>

#include <limits>
#include <optional>

namespace file_ktDocXmlHandlerTest
{
using Handler = ktDocXmlParser::ktDocXmlHandler;
using namespace reader_testing;

TEST(DocXmlHandlerReadings, IntegersAreReadWholeOrGiveMinusOne)
{
    struct Case
    {
        const wchar_t* text;
        int expected;
    };
    const Case cases[] = {
        {L"12", 12},
        {L" 12", 12},
        {L"\t\n12", 12},
        {L"-3", -3},
        {L"+7", 7},
        {L"0", 0},
        {L"2147483647", std::numeric_limits<int>::max()},
        {L"-2147483648", std::numeric_limits<int>::min()},
        {L"", -1},
        {L"12a", -1},
        {L"12 ", -1},
        {L"99999999999", -1},
        {L"2147483648", -1},
        {L"+-3", -1},
        {L"--3", -1},
        {L"0x10", -1},
        {L"1.5", -1},
        {L"\u0661\u0662", -1}, // digits of another script
        {L"-", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.text).utf8_string());
        EXPECT_EQ(Handler::ParseInt(c.text), c.expected);
    }
    // A stored -1 and a failed reading are told apart where it matters.
    EXPECT_EQ(Handler::ReadInt("-1"), std::optional<int>(-1));
    EXPECT_EQ(Handler::ReadInt("x"), std::nullopt);
}

TEST(DocXmlHandlerReadings, RealsAreFiniteAsciiDecimalsReadWhole)
{
    struct Case
    {
        const wchar_t* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {L"1.5000000000", 1.5},
        {L"-0.2500000000", -0.25},
        {L"+3", 3.0},
        {L" 2", 2.0},
        {L"6.674e-11", 6.674e-11},
        {L"0.0000000000", 0.0},
        {L"", std::nullopt},
        {L"nan", std::nullopt},
        {L"inf", std::nullopt},
        {L"-infinity", std::nullopt},
        {L"1e400", std::nullopt},
        {L"1,5", std::nullopt},
        {L"1.5x", std::nullopt},
        {L"0x1p3", std::nullopt},
        {L"+-1", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.text).utf8_string());
        EXPECT_EQ(Handler::ReadReal(c.text), c.expected);
    }
}

TEST(DocXmlHandlerReadings, PointTellsWhetherBothCoordinatesRead)
{
    s_point point(7.0, 8.0);
    EXPECT_TRUE(Handler::ParsePoint("1.2500000000", "-2.0000000000", point));
    EXPECT_DOUBLE_EQ(point.x.value, 1.25);
    EXPECT_DOUBLE_EQ(point.y.value, -2.0);
    // Either coordinate unread leaves the point as it was.
    for (const auto& [x, y] : {std::pair<const char*, const char*>{"nan", "1"}, {"1", ""}, {"1e999", "0"}})
    {
        SCOPED_TRACE(std::string(x) + "," + y);
        s_point kept(7.0, 8.0);
        EXPECT_FALSE(Handler::ParsePoint(x, y, kept));
        EXPECT_DOUBLE_EQ(kept.x.value, 7.0);
        EXPECT_DOUBLE_EQ(kept.y.value, 8.0);
    }
}

TEST(DocXmlHandlerReadings, ColoursAreHexadecimalDigitsMaskedTo24Bits)
{
    struct Case
    {
        const char* text;
        bool read;
        unsigned rgb;
    };
    const Case cases[] = {
        {"ff0000", true, 0xff0000},
        {"00ff00", true, 0x00ff00},
        {"0000FF", true, 0x0000ff},
        {"1a2b3c", true, 0x1a2b3c},
        {"ff", true, 0x0000ff},
        {"123456789", true, 0x456789},
        {"", false, 0},
        {"ff00zz", false, 0},
        {"#ff0000", false, 0},
        {" ff0000", false, 0},
        {"-1", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        wxColour colour(1, 2, 3);
        EXPECT_EQ(Handler::ParseColour(c.text, colour), c.read);
        const unsigned expected = c.read ? c.rgb : 0x010203;
        EXPECT_EQ(colour.Red(), (expected >> 16) & 0xff);
        EXPECT_EQ(colour.Green(), (expected >> 8) & 0xff);
        EXPECT_EQ(colour.Blue(), expected & 0xff);
        EXPECT_EQ(colour.Alpha(), wxALPHA_OPAQUE);
    }
}

TEST(DocXmlHandlerReadings, FontsTakeTheFilesCodesAndTheToolkitsDefaultsElsewhere)
{
    // The family is not checked: the toolkit answers the family of the face it chose, not the
    // one asked for.
    const int defaultSize = wxFont(wxFontInfo()).GetPointSize();
    struct Case
    {
        const char* name;
        const char* size;
        const char* family;
        const char* style;
        const char* weight;
        const char* underline;
        int expectedSize;
        wxFontStyle expectedStyle;
        int expectedWeight;
        bool expectedUnderline;
    };
    const Case cases[] = {
        {"file's normal", "12", "74", "90", "90", "0", 12, wxFONTSTYLE_NORMAL, 400, false},
        {"file's light italic", "10", "72", "93", "91", "1", 10, wxFONTSTYLE_ITALIC, 300, true},
        {"file's bold", "9", "76", "94", "92", "0", 9, wxFONTSTYLE_SLANT, 700, false},
        {"numeric weights", "11", "75", "90", "100", "0", 11, wxFONTSTYLE_NORMAL, 100, false},
        {"heaviest", "11", "75", "90", "900", "0", 11, wxFONTSTYLE_NORMAL, 900, false},
        {"codes out of range", "12", "1000", "-5", "1000", "0", 12, wxFONTSTYLE_NORMAL, 400,
         false},
        {"size not a number", "12pt", "74", "90", "90", "", defaultSize, wxFONTSTYLE_NORMAL, 400,
         false},
        {"huge size", "99999999", "74", "90", "90", "0", defaultSize, wxFONTSTYLE_NORMAL, 400,
         false},
        {"negative size", "-4", "74", "90", "90", "0", defaultSize, wxFONTSTYLE_NORMAL, 400,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxFont font = Handler::ParseFont(c.size, c.family, c.style, c.weight, c.underline, "");
        ASSERT_TRUE(font.IsOk());
        EXPECT_EQ(font.GetPointSize(), c.expectedSize);
        EXPECT_EQ(font.GetStyle(), c.expectedStyle);
        EXPECT_EQ(font.GetNumericWeight(), c.expectedWeight);
        EXPECT_EQ(font.GetUnderlined(), c.expectedUnderline);
    }
}

TEST(DocXmlHandlerReadings, AFaceTheSystemLacksKeepsTheRestOfTheFont)
{
    const wxFont font = Handler::ParseFont("14", "74", "93", "92", "1", "No Such Face Anywhere 9f3c");
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetPointSize(), 14);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(font.GetNumericWeight(), 700);
    EXPECT_TRUE(font.GetUnderlined());
}

TEST(DocXmlHandlerReadings, AttachModeIsClearanceUnlessConstantDistance)
{
    struct Case
    {
        const char* text;
        bool present;
        int expected;
    };
    const Case cases[] = {
        {"", false, ktPlacementMode::ConstantClearance},
        {"constant_clearance", true, ktPlacementMode::ConstantClearance},
        {"constant_distance", true, ktPlacementMode::ConstantDistance},
        {"something_else", true, ktPlacementMode::ConstantDistance},
        {"", true, ktPlacementMode::ConstantClearance},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        wxStringToStringHashMap attributes;
        if (c.present)
            attributes["attach_mode"] = c.text;
        EXPECT_EQ(Handler::ParseAttachMode(attributes), c.expected);
    }
}

class DocXmlHandlerOperations : public ReaderFramework
{
};

TEST_F(DocXmlHandlerOperations, AttachModeAndPositionReachOnlyAttachedItems)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    ktDocXmlParser reader(document, 0);
    Handler handler(&reader);
    const std::weak_ptr<ktItem> point = document->AddPoint(s_point(1.0, 2.0), KRReal(0.0));
    const std::weak_ptr<ktItem> label = document->FindLabelForPoint(point);
    auto attached = std::dynamic_pointer_cast<ktAttachedItem>(label.lock());
    ASSERT_TRUE(attached);
    ASSERT_EQ(attached->GetPlacementMode(), ktPlacementMode::ConstantClearance);

    // The state -1 changes nothing.
    handler.Reset();
    handler.ApplyAttachMode(label);
    EXPECT_EQ(attached->GetPlacementMode(), ktPlacementMode::ConstantClearance);
    handler.state = ktPlacementMode::ConstantDistance;
    handler.ApplyAttachMode(label);
    EXPECT_EQ(attached->GetPlacementMode(), ktPlacementMode::ConstantDistance);
    handler.ApplyAttachMode(point); // not attached: nothing, no crash
    handler.ApplyAttachMode({});

    EXPECT_FALSE(handler.SetAttachedPosition(point, s_point(5.0, 5.0)));
    EXPECT_FALSE(handler.SetAttachedPosition({}, s_point(5.0, 5.0)));
    EXPECT_TRUE(handler.SetAttachedPosition(label, s_point(4.0, 6.0)));
}

TEST_F(DocXmlHandlerOperations, RecordAndResultSettingsReachTheItemOnlyWhenThereIsOne)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    ktDocXmlParser reader(document, 0);
    Handler handler(&reader);
    const std::weak_ptr<ktItem> point = document->AddPoint(s_point(1.0, 2.0), KRReal(0.0));

    ktDisplayProperties record;
    record.SetPointSize(9);
    EXPECT_FALSE(handler.ApplyDisplayProperties({}, record));
    EXPECT_TRUE(handler.ApplyDisplayProperties(point, record));
    EXPECT_EQ(point.lock()->GetDisplayProperties().GetPointSize(DisplayKind::Point), 9);
    EXPECT_TRUE(point.lock()->GetDisplayProperties().IsSet(DisplayFlag::PointSize));

    // No result settings were read for the element: nothing to hand over.
    EXPECT_FALSE(handler.ApplyResultSettings(point));
    reader.SetResultSettings(ktResultSettings());
    EXPECT_FALSE(handler.ApplyResultSettings({}));
    EXPECT_TRUE(handler.ApplyResultSettings(point));
    // A new element starts without them.
    reader.RegisterItem("2", point, -1);
    EXPECT_FALSE(handler.ApplyResultSettings(point));
}

TEST(DocXmlHandlerWithoutReader, DoesNothing)
{
    Handler handler(nullptr);
    EXPECT_EQ(handler.GetDocument(), nullptr);
    EXPECT_FALSE(handler.ApplyResultSettings({}));
    ktDocXmlParser reader(nullptr, 0);
    Handler orphan(&reader);
    EXPECT_EQ(orphan.GetDocument(), nullptr);
    const std::string text = DocumentText(Point("1", "", 1, 1));
    EXPECT_FALSE(reader.ParseBuffer(text.data(), text.size()));
}
} // namespace file_ktDocXmlHandlerTest
