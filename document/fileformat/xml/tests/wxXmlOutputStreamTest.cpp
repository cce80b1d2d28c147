// The streaming XML writer: its exact bytes, its layout, and that whatever user text it is
// given, the reading layer parses the result back.

#include <gtest/gtest.h>

#include "document/fileformat/xml/NewGuidString.h"
#include "document/fileformat/xml/XMLChString.h"
#include "document/fileformat/xml/XMLStrings.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"

#include <wx/mstream.h>
#include <wx/strconv.h>

#include <clocale>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace file_wxXmlOutputStreamTest {

namespace {

const std::wstring kDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";

std::string Bytes(wxMemoryOutputStream& out)
{
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::wstring Decoded(const std::string& bytes)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              static_cast<unsigned char>(bytes[i + 1]) << 8));
    return WideFromUTF16(units.data(), units.size());
}

class XmlOutput : public testing::Test
{
protected:
    // The text written after the declaration line.
    std::wstring Body()
    {
        const std::wstring all = Decoded(Bytes(out));
        EXPECT_EQ(all.substr(0, kDeclaration.size()), kDeclaration);
        return all.substr(kDeclaration.size());
    }

    wxMemoryOutputStream out;
    wxMBConvUTF16LE conv;
    wxUnicodeOutputStream stream{out, conv, false};
    wxXmlOutputStream xml{&stream};
};

TEST_F(XmlOutput, AFreshWriterHoldsTheDeclarationAsUTF16LEWithoutByteOrderMark)
{
    const std::string bytes = Bytes(out);
    ASSERT_EQ(bytes.size(), 80u);
    for (std::size_t i = 0; i < kDeclaration.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(bytes[2 * i], static_cast<char>(kDeclaration[i]));
        EXPECT_EQ(bytes[2 * i + 1], '\0');
    }
    EXPECT_EQ(bytes.substr(78), std::string("\n\0", 2));
}

TEST(UnicodeOutputStream, WritesCodeUnitsLowByteFirstWithoutAnyTranslation)
{
    wxMemoryOutputStream out;
    wxMBConvUTF16LE conv;
    // The end-of-line mode given is bypassed: a line feed stays one unit.
    wxUnicodeOutputStream stream(out, conv, true, wxEOL_DOS);
    stream.WriteString(wxString(std::wstring(L"a\n") + wchar_t(0x1D400)));
    stream << wxInt32(42) << wxString(L"\n");
    const char16_t units[] = {0x00E9, 0x20AC};
    stream.WriteUnits(units, 2);
    stream.WriteUnit(0x0041);
    const std::string expected("\xFF\xFE" "a\0\n\0" "\x35\xD8\x00\xDC" "4\0" "2\0\n\0"
                               "\xE9\0" "\xAC\x20" "A\0",
                               22);
    EXPECT_EQ(Bytes(out), expected);
}

TEST_F(XmlOutput, NestedElementsAreIndentedByTabsAndEmptyOnesClosedInPlace)
{
    xml.StartElement(L"a");
    xml.WriteAttribute(L"x", 1);
    xml.StartElement(L"b");
    EXPECT_EQ(xml.GetIndent(), L"\t");
    xml.EndElement();
    xml.EndElement();
    EXPECT_EQ(Body(), L"<a x=\"1\">\n\t<b/>\n</a>\n");
    EXPECT_EQ(xml.GetIndent(), L"");
}

TEST_F(XmlOutput, AnElementHoldingOnlyTextEndsOnTheTextsLine)
{
    xml.StartElement(L"r");
    xml.StartElement(L"t");
    xml.WriteText(L"hello");
    xml.EndElement();
    xml.StartElement(L"e");
    xml.WriteAttribute(L"k", L"v");
    xml.EndElement();
    xml.EndElement();
    EXPECT_EQ(Body(), L"<r>\n\t<t>\n\t\thello</t>\n\t<e k=\"v\"/>\n</r>\n");
}

TEST_F(XmlOutput, ContentClosesTheStartTagAndLaterAttributesAreDropped)
{
    xml.WriteComment(L"top");
    xml.StartElement(L"a");
    xml.WriteText(L"x");
    xml.WriteAttribute(L"late", 1);
    xml.WriteAttribute(L"late", L"v");
    xml.EndElement();
    xml.WriteAttribute(L"after", 2.0);
    xml.StartElement(L"c");
    xml.WriteComment(L"note");
    xml.WriteCData(L"<m/>");
    xml.EndElement();
    EXPECT_EQ(Body(), L"<!--top-->\n<a>\n\tx</a>\n<c>\n\t<!--note-->\n\t<![CDATA[<m/>]]>\n</c>\n");
}

TEST_F(XmlOutput, AttributeValuesOfEveryOverload)
{
    struct Case
    {
        const char* name;
        std::function<void(wxXmlOutputStream&)> write;
        std::wstring value;
    };
    const std::vector<Case> cases = {
        {"negative integer", [](wxXmlOutputStream& w) { w.WriteAttribute(L"v", std::int32_t(-7)); }, L"-7"},
        {"unsigned -1", [](wxXmlOutputStream& w) { w.WriteAttribute(L"v", std::uint32_t(-1)); }, L"4294967295"},
        {"double", [](wxXmlOutputStream& w) { w.WriteAttribute(L"v", 2.5); }, L"2.5000000000"},
        {"negative double", [](wxXmlOutputStream& w) { w.WriteAttribute(L"v", -0.125); }, L"-0.1250000000"},
        {"tiny double", [](wxXmlOutputStream& w) { w.WriteAttribute(L"v", 1e-11); }, L"0.00000000001"},
        {"gravitational constant", [](wxXmlOutputStream& w) { w.WriteAttribute(L"v", 6.674e-11); },
         L"0.00000000006674"},
        {"beyond ten decimals", [](wxXmlOutputStream& w) { w.WriteAttribute(L"v", 0.1 + 0.2); },
         L"0.30000000000000004"},
        {"large double", [](wxXmlOutputStream& w) { w.WriteAttribute(L"v", 1e22); },
         L"10000000000000000000000.0000000000"},
        {"tab, line feed and return", [](wxXmlOutputStream& w) { w.WriteAttribute(L"v", wxString(L"a\tb\nc\rd")); },
         L"a&#9;b&#10;c&#13;d"},
        {"markup", [](wxXmlOutputStream& w) { w.WriteAttribute(L"v", wxString(L"&<>\"'")); },
         L"&amp;&lt;&gt;&quot;&apos;"},
        {"entity escaped again", [](wxXmlOutputStream& w) { w.WriteAttribute(L"v", L"&amp;"); }, L"&amp;amp;"},
        {"null wide text", [](wxXmlOutputStream& w) { w.WriteAttribute(L"v", static_cast<const wchar_t*>(nullptr)); },
         L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxMemoryOutputStream target;
        wxMBConvUTF16LE conv;
        wxUnicodeOutputStream stream(target, conv, false);
        wxXmlOutputStream writer(&stream);
        writer.StartElement(L"e");
        c.write(writer);
        writer.EndElement();
        EXPECT_EQ(Decoded(Bytes(target)), kDeclaration + L"<e v=\"" + c.value + L"\"/>\n");
    }
}

// The names the program spells in its source take their own overloads: every element and
// attribute comes out as it does from the same name held in a wxString, the end tags of
// nested elements too, and a name with a byte past ASCII converts as the wxString would.
TEST(XmlOutputNames, ANameSpeltInTheSourceWritesAsTheSameNameHeldInAString)
{
    const auto written = [](const std::function<void(wxXmlOutputStream&)>& write) {
        wxMemoryOutputStream target;
        wxMBConvUTF16LE conv;
        wxUnicodeOutputStream stream(target, conv, false);
        wxXmlOutputStream writer(&stream);
        write(writer);
        return Bytes(target);
    };
    for (const char* name : {"point", "draw_index", "a", "caf\xc3\xa9", ""})
    {
        SCOPED_TRACE(name);
        const wxString held(name);
        // The same elements and attributes, their names given as one type or the other.
        const auto writeAll = [](wxXmlOutputStream& w, const auto& element, const auto& inner) {
            w.StartElement(element);
            w.WriteAttribute(element, std::int32_t(-3));
            w.WriteAttribute(element, std::uint32_t(7));
            w.WriteAttribute(element, 0.5);
            w.WriteAttribute(element, wxString("a<b"));
            w.WriteAttribute(element, L"c");
            w.StartElement(element);
            w.WriteText("t");
            w.EndElement();
            w.StartElement(inner);
            w.EndElement();
            w.EndElement();
        };
        const std::string spelt = written([&](wxXmlOutputStream& w) { writeAll(w, name, "inner"); });
        const std::string kept = written([&](wxXmlOutputStream& w) { writeAll(w, held, wxString("inner")); });
        EXPECT_EQ(spelt, kept);
    }
    const std::wstring plain = Decoded(written([](wxXmlOutputStream& w) {
        w.StartElement("point");
        w.WriteAttribute("x", 2.5);
        w.StartElement("parent");
        w.WriteAttribute("id", std::int32_t(4));
        w.EndElement();
        w.EndElement();
    }));
    EXPECT_EQ(plain, kDeclaration + L"<point x=\"2.5000000000\">\n\t<parent id=\"4\"/>\n</point>\n");
}

TEST_F(XmlOutput, DoublesKeepTheFullStopUnderAnotherNumericLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    xml.StartElement(L"e");
    xml.WriteAttribute(L"a", 2.5);
    xml.WriteAttribute(L"b", 1e-11);
    xml.EndElement();
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_STREQ(probe, "2,5");
    EXPECT_EQ(Body(), L"<e a=\"2.5000000000\" b=\"0.00000000001\"/>\n");
}

TEST_F(XmlOutput, BannerCommentLinesShareOneLength)
{
    xml.WriteBannerComment(L"page settings", L"*", 3);
    const std::wstring stars(21, L'*');
    EXPECT_EQ(Body(), L"<!--" + stars + L"-->\n<!--*** page settings ***-->\n<!--" + stars + L"-->\n");
}

TEST_F(XmlOutput, ATwoCharacterFillDoublesTheBorder)
{
    xml.WriteBannerComment(L"t", L"=+", 1);
    std::wstring border;
    // One fill per character of "=+ t =+".
    for (int i = 0; i < 7; ++i)
        border += L"=+";
    EXPECT_EQ(Body(), L"<!--" + border + L"-->\n<!--=+ t =+-->\n<!--" + border + L"-->\n");
}

TEST_F(XmlOutput, NonPositiveCountsLeaveTheTitleBare)
{
    xml.WriteBannerComment(L"t", L"*", 0);
    EXPECT_EQ(Body(), L"<!--***-->\n<!-- t -->\n<!--***-->\n");
}

// Writes the value as an attribute, as an element's text, as a CDATA section and as a comment,
// and parses the bytes back with the reading layer.
class RoundTrip : public XMLDOMVisitor
{
public:
    explicit RoundTrip(const std::wstring& value)
    {
        wxMemoryOutputStream target;
        wxMBConvUTF16LE conv;
        wxUnicodeOutputStream stream(target, conv, false);
        {
            wxXmlOutputStream writer(&stream);
            writer.StartElement(L"r");
            writer.WriteAttribute(L"v", wxString(value));
            writer.StartElement(L"t");
            writer.WriteText(wxString(value));
            writer.EndElement();
            writer.StartElement(L"c");
            writer.WriteCData(wxString(value));
            writer.EndElement();
            writer.StartElement(L"m");
            writer.WriteComment(wxString(value));
            writer.EndElement();
            writer.EndElement();
        }
        ktXMLDOM dom;
        parsed = dom.Parse(Decoded(Bytes(target)));
        error = dom.ErrorMessage();
        if (parsed)
            dom.Walk(*this);
    }

    void StartElement(const XMLDOMNode& node) override
    {
        open_.push_back(node.TagName());
        if (open_.back() == L"r")
            node.Attribute(L"v", attribute);
    }
    void EndElement(const XMLDOMNode&) override { open_.pop_back(); }
    void EnterNode(const XMLDOMNode& node) override
    {
        if (node.NodeType() == XMLDOMNode::Element || open_.empty())
            return;
        // Only the layout's whitespace is text outside "t".
        if (node.NodeType() == XMLDOMNode::Text && open_.back() != L"t")
            return;
        content[open_.back()] += node.Value();
    }

    bool parsed = false;
    std::wstring error;
    std::wstring attribute;
    std::map<std::wstring, std::wstring> content;

private:
    std::vector<std::wstring> open_;
};

TEST(XmlOutputRoundTrip, AwkwardUserTextParsesBack)
{
    InstallXMLDOMReader();
    const std::wstring replaced(1, wchar_t(0xFFFD));
    const std::wstring mathBold(1, wchar_t(0x1D400));
    struct Case
    {
        const char* name;
        std::wstring value;
        std::wstring expected; // as read from the attribute, the text and the CDATA section
        std::wstring comment;  // as read from the comment
    };
    const std::vector<Case> cases = {
        {"control characters", std::wstring(L"a\x01" L"b\x1F" L"c\x0B", 6),
         L"a" + replaced + L"b" + replaced + L"c" + replaced, L""},
        {"null character", std::wstring(L"a\0b", 3), L"a" + replaced + L"b", L""},
        {"lone surrogate", L"x" + std::wstring(1, wchar_t(0xD800)) + L"y", L"x" + replaced + L"y", L""},
        {"non-characters", std::wstring(1, wchar_t(0xFFFE)) + std::wstring(1, wchar_t(0xFFFF)),
         replaced + replaced, L""},
        {"end of CDATA", L"a]]>b]]>", L"a]]>b]]>", L""},
        {"double hyphen", L"a--b---", L"a--b---", L"a- -b- - - "},
        {"trailing hyphen", L"a-", L"a-", L"a- "},
        {"markup", L"<x a=\"1\">&amp;'</x>", L"<x a=\"1\">&amp;'</x>", L""},
        {"beyond the basic plane", L"b" + mathBold, L"b" + mathBold, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RoundTrip trip(c.value);
        ASSERT_TRUE(trip.parsed) << std::string(trip.error.begin(), trip.error.end());
        EXPECT_EQ(trip.attribute, c.expected);
        EXPECT_EQ(trip.content[L"t"], L"\n\t\t" + c.expected);
        EXPECT_EQ(trip.content[L"c"], c.expected);
        EXPECT_EQ(trip.content[L"m"], c.comment.empty() ? c.expected : c.comment);
    }
}

TEST(XmlOutputRoundTrip, TabLineFeedAndReturnInAnAttributeParseBack)
{
    InstallXMLDOMReader();
    RoundTrip trip(L"a\tb\nc\rd\r\n");
    ASSERT_TRUE(trip.parsed);
    EXPECT_EQ(trip.attribute, L"a\tb\nc\rd\r\n");
}

TEST_F(XmlOutput, ANonFiniteDoubleAttributeIsLeftOut)
{
    xml.StartElement(L"e");
    xml.WriteAttribute(L"a", std::numeric_limits<double>::quiet_NaN());
    xml.WriteAttribute(L"b", -std::numeric_limits<double>::infinity());
    xml.WriteAttribute(L"c", 1.0);
    xml.EndElement();
    EXPECT_EQ(Body(), L"<e c=\"1.0000000000\"/>\n");
}

TEST_F(XmlOutput, ACDataSectionIsSplitAtEachEndMarker)
{
    xml.WriteCData(L"a]]>b");
    EXPECT_EQ(Body(), L"<![CDATA[a]]]]><![CDATA[>b]]>\n");
}

TEST(XMLChString, ConvertsBothWaysWithSurrogatePairs)
{
    const XMLCh units[] = {u'a', 0xD835, 0xDC00, 0};
    XMLChString text(units);
    EXPECT_EQ(text.ToStdWstring(), L"a" + std::wstring(1, wchar_t(0x1D400)));
    const XMLCh* back = text.GetXMLCh();
    EXPECT_EQ(std::u16string(back), std::u16string(units));
    // Kept: later changes of the string do not reach the copy already made.
    text += L"z";
    EXPECT_EQ(text.GetXMLCh(), back);
    EXPECT_EQ(std::u16string(text.GetXMLCh()), std::u16string(units));
    XMLChString copy(text);
    EXPECT_EQ(std::u16string(copy.GetXMLCh()), std::u16string(u"a\xD835\xDC00z"));
}

// The documents and snapshots are written into a byte vector: the same writes give it the
// bytes the toolkit's memory stream receives, past its first reserve too.
TEST(ByteVectorTarget, HoldsTheBytesAMemoryStreamHoldsForTheSameWrites)
{
    const auto write = [](wxOutputStream& target) {
        wxMBConvUTF16LE conv;
        wxUnicodeOutputStream text(target, conv, false);
        wxXmlOutputStream xml(&text);
        xml.StartElement("figure");
        xml.WriteBannerComment(L"points", L"*", 3);
        for (int i = 0; i < 400; ++i)
        {
            xml.StartElement("point");
            xml.WriteAttribute("id", i);
            xml.WriteAttribute("x", i * 0.5);
            xml.WriteAttribute(L"name", wxString::Format(L"P_%d <%d>", i, i));
            xml.WriteComment(L"a--b-");
            xml.EndElement();
        }
        xml.EndElement();
    };
    wxMemoryOutputStream memory;
    write(memory);
    wxByteVectorOutputStream vector;
    write(vector);
    const std::string expected = Bytes(memory);
    ASSERT_GT(expected.size(), 64u * 1024u);
    EXPECT_TRUE(vector.IsOk());
    EXPECT_EQ(vector.GetLength(), static_cast<wxFileOffset>(expected.size()));
    const std::vector<std::uint8_t>& bytes = vector.GetBytes();
    EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == expected);
    EXPECT_EQ(Decoded(expected).substr(0, kDeclaration.size()), kDeclaration);
}

TEST(XMLChString, ANullTextIsEmpty)
{
    XMLChString text(static_cast<const XMLCh*>(nullptr));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.GetXMLCh()[0], 0);
}

TEST(NewGuidString, IsLowerCaseHexadecimalWithFourHyphensAndNewEachTime)
{
    const wxString first = NewGuidString();
    ASSERT_EQ(first.length(), 36u);
    for (std::size_t i = 0; i < first.length(); ++i)
    {
        SCOPED_TRACE(i);
        const wchar_t c = first[i];
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(c, L'-');
        else
            EXPECT_TRUE((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'));
    }
    EXPECT_NE(NewGuidString(), first);
}

} // namespace

}  // namespace file_wxXmlOutputStreamTest
