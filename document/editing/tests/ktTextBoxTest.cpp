// Text boxes with the real rich-text buffer, HTML parser and colour database: HTML from the
// text tool becomes rich text once, with every piece of its text kept however the HTML is
// written, and a change of the box's font and colour restyles the text.

#include "EditingTesting.h"
#include "document/display/ktDisplayProperties.h"
#include "document/items/ktResizeableBox.h"
#include "document/items/ktTextHTML.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/toolkit/wxRichTextXMLHandlerEx.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace file_ktTextBoxTest {

// One paragraph as read back from the stored rich text: its text, its alignment and the
// style of its first run over the paragraph's own.
struct Paragraph
{
    wxString text;
    wxRichTextAttr style;
};

// The stored text loaded into a fresh buffer; empty when it is no rich text.
std::vector<Paragraph> Paragraphs(const wxString& stored, wxRichTextAttr* basic = nullptr)
{
    wxRichTextBuffer buffer;
    wxRichTextXMLHandlerEx handler;
    wxStringInputStream in(stored);
    std::vector<Paragraph> paragraphs;
    if (!handler.LoadFile(&buffer, in))
        return paragraphs;
    if (basic)
        *basic = buffer.GetBasicStyle();
    for (std::size_t i = 0; i < buffer.GetChildCount(); ++i)
    {
        auto* paragraph = wxDynamicCast(buffer.GetChild(i), wxRichTextParagraph);
        if (!paragraph)
            continue;
        Paragraph read;
        read.text = buffer.GetParagraphText(static_cast<long>(i));
        read.style = paragraph->GetAttributes();
        if (paragraph->GetChildCount() > 0)
            read.style.Apply(paragraph->GetChild(0)->GetAttributes());
        paragraphs.push_back(read);
    }
    return paragraphs;
}

std::vector<wxString> Texts(const std::vector<Paragraph>& paragraphs)
{
    std::vector<wxString> texts;
    for (const Paragraph& p : paragraphs)
        texts.push_back(p.text);
    return texts;
}

wxString Converted(const wxString& html)
{
    ktText box(0, 0, 100, 50, KRGObject());
    box.SetHTML(html);
    return box.text;
}

bool IsBold(const wxRichTextAttr& style)
{
    return style.HasFontWeight() && style.GetFontWeight() == wxFONTWEIGHT_BOLD;
}

TEST(TextBoxes, ParagraphsKeepTheirAlignment)
{
    const auto paragraphs = Paragraphs(Converted("<html><p align=\"center\">a</p><p>b</p></html>"));
    ASSERT_EQ(Texts(paragraphs), (std::vector<wxString>{"a", "b"}));
    ASSERT_TRUE(paragraphs[0].style.HasAlignment());
    EXPECT_EQ(paragraphs[0].style.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_FALSE(paragraphs[1].style.HasAlignment() &&
                 paragraphs[1].style.GetAlignment() == wxTEXT_ALIGNMENT_CENTRE);

    const struct
    {
        const char* align;
        wxTextAttrAlignment expected;
    } alignments[] = {{"left", wxTEXT_ALIGNMENT_LEFT}, {"right", wxTEXT_ALIGNMENT_RIGHT}};
    for (const auto& c : alignments)
    {
        SCOPED_TRACE(c.align);
        const auto aligned = Paragraphs(Converted(wxString::Format("<html><P ALIGN=%s>x</P></html>", c.align)));
        ASSERT_EQ(aligned.size(), 1u);
        EXPECT_EQ(aligned[0].style.GetAlignment(), c.expected);
    }
    // An alignment the reader does not know sets none.
    const auto unknown = Paragraphs(Converted("<html><p align=\"justify\">x</p></html>"));
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_FALSE(unknown[0].style.HasAlignment());
}

TEST(TextBoxes, BoldItalicAndUnderlinedRuns)
{
    const auto paragraphs = Paragraphs(Converted("<html><b>strong</b><i>slanted</i><u>lined</u></html>"));
    ASSERT_EQ(Texts(paragraphs), (std::vector<wxString>{"strong", "slanted", "lined"}));
    EXPECT_TRUE(IsBold(paragraphs[0].style));
    EXPECT_FALSE(IsBold(paragraphs[1].style));
    EXPECT_EQ(paragraphs[1].style.GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(paragraphs[2].style.GetFontUnderlined());
}

TEST(TextBoxes, SpanStylesThatReadAndThoseIgnored)
{
    const wxColour none;
    const struct
    {
        const char* name;
        const char* style;
        int points;
        wxColour colour;
        const char* face;
    } cases[] = {
        {"size and quoted hexadecimal colour", "font-size: 12pt; color: 'ff0000'", 12, wxColour(255, 0, 0), ""},
        {"an HTML colour name", "color: navy", 0, wxColour(0, 0, 128), ""},
        {"another HTML colour name", "color:teal", 0, wxColour(0, 128, 128), ""},
        {"a colour after a hash sign", "color: #ff0000", 0, none, ""},
        {"a quoted face", "font-family: 'Arial'", 0, none, "Arial"},
        {"an unquoted face is kept whole", "font-family: Serif", 0, none, "Serif"},
        {"a size too short for its unit", "font-size: pt", 0, none, ""},
        {"a size without unit, cut to nothing", "font-size: 9", 0, none, ""},
        {"a size that is no number", "font-size: bigpt", 0, none, ""},
        {"a zero size", "font-size: 0pt", 0, none, ""},
        {"a size beyond any font", "font-size: 99999999999pt", 0, none, ""},
        {"a lone quote", "color: '", 0, none, ""},
        {"empty quotes", "color: ''", 0, none, ""},
        {"quotes around no hexadecimal", "color: 'zz'", 0, none, ""},
        {"a lone face quote", "font-family: '", 0, none, ""},
        {"parts without a colon or a name", "color; :red; ;", 0, none, ""},
        {"an unknown property", "margin: 4pt", 0, none, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto paragraphs =
            Paragraphs(Converted(wxString::Format("<html><span style=\"%s\">text</span></html>", c.style)));
        ASSERT_EQ(Texts(paragraphs), std::vector<wxString>{"text"});
        const wxRichTextAttr& style = paragraphs[0].style;
        EXPECT_EQ(style.HasFontPointSize() ? style.GetFontSize() : 0, c.points);
        EXPECT_EQ(style.HasTextColour() ? style.GetTextColour() : wxColour(), c.colour);
        EXPECT_EQ(style.HasFontFaceName() ? style.GetFontFaceName() : wxString(), wxString(c.face));
    }
}

TEST(TextBoxes, OnlyALowerCaseMarkerIsConverted)
{
    const struct
    {
        const char* name;
        wxString text;
    } unchanged[] = {
        {"capitals", "<HTML><b>x</b></HTML>"},
        {"plain text", "  just words  "},
        {"empty", ""},
        {"a marker later in the text", "text <html><b>x</b></html>"},
    };
    for (const auto& c : unchanged)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Converted(c.text), c.text);
    }
    // Blanks before the marker do not stop the conversion.
    EXPECT_EQ(Texts(Paragraphs(Converted("  \n<html><b>x</b></html>\n"))), std::vector<wxString>{"x"});
}

TEST(TextBoxes, NoCharacterDataIsLost)
{
    const struct
    {
        const char* name;
        const char* html;
        std::vector<wxString> paragraphs;
    } cases[] = {
        {"text outside every element", "<html>hello</html>", {"hello"}},
        {"text after the last element", "<html><b>bold</b> plain</html>", {"bold", "plain"}},
        {"elements the reader does not know", "<html>a<font color=red>b</font>c<br>d</html>", {"a", "b", "c", "d"}},
        {"an element left open", "<html><b>open", {"open"}},
        {"a line feed inside a run", "<html><b>one\ntwo</b></html>", {"onetwo"}},
        {"entities", "<html><p>a &amp; b &lt; c</p></html>", {"a & b < c"}},
        {"nested styles", "<html><p><b>x<i>y</i></b></p></html>", {"x", "y"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(Paragraphs(Converted(c.html))), c.paragraphs);
    }
    // The plain word after a bold one is not bold.
    const auto mixed = Paragraphs(Converted("<html><b>bold</b> plain</html>"));
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_TRUE(IsBold(mixed[0].style));
    EXPECT_FALSE(IsBold(mixed[1].style));
}

TEST(TextBoxes, TextNestedTooDeeplyBecomesOnePlainParagraph)
{
    const int depth = 20000;
    wxString html = "<html>";
    for (int i = 0; i < depth; ++i)
        html += "<b>";
    html += "deep &amp; kept";
    for (int i = 0; i < depth; ++i)
        html += "</b>";
    html += "</html>";
    EXPECT_GT(ktText::HTMLParser::NestingDepth(html), ktText::HTMLParser::kMaxDepth);
    const auto paragraphs = Paragraphs(Converted(html));
    ASSERT_EQ(Texts(paragraphs), std::vector<wxString>{"deep & kept"});
    EXPECT_FALSE(IsBold(paragraphs[0].style));

    // Elements that hold nothing do not deepen the nesting.
    wxString lines = "<html>";
    for (int i = 0; i < 1000; ++i)
        lines += "line<br>";
    lines += "</html>";
    EXPECT_EQ(ktText::HTMLParser::NestingDepth(lines), 1);
}

TEST(TextBoxes, TheBoxsFontAndColourRestyleItsText)
{
    ktText box(0, 0, 100, 50, KRGObject());
    box.SetHTML("<html><b>bold</b><p>plain</p></html>");
    ktDisplayProperties properties;
    properties.SetTextFont(wxFont(wxFontInfo(17).FaceName("Serif")));
    properties.SetTextColour(wxColour(0, 128, 0));
    box.SetDisplayProperties(properties);

    wxRichTextAttr basic;
    const auto paragraphs = Paragraphs(box.text, &basic);
    ASSERT_EQ(Texts(paragraphs), (std::vector<wxString>{"bold", "plain"}));
    EXPECT_EQ(basic.GetFontSize(), 17);
    EXPECT_EQ(basic.GetFontFaceName(), "Serif");
    EXPECT_EQ(basic.GetTextColour(), wxColour(0, 128, 0));
    // The explicit style of a run stays.
    EXPECT_TRUE(IsBold(paragraphs[0].style));

    // Nothing to restyle: an empty text, or one that is no rich text, stays as it is.
    for (const wxString& text : {wxString(), wxString("<HTML>x</HTML>")})
    {
        ktText other(0, 0, 100, 50, KRGObject());
        other.text = text;
        other.RestyleText(wxFont(wxFontInfo(9)), *wxRED);
        EXPECT_EQ(other.text, text);
    }
}

class TextBoxEdits : public EditingFramework
{
};

// The converted text's buffer writes its own paragraph list; what it writes must stay what the
// toolkit writes for the same buffer, including the box's properties and partial flag.
TEST(TextBoxes, TheConvertedBufferWritesWhatTheToolkitWrites)
{
    const wxString html = "<html><p align=\"right\">one <b>two</b></p><span style=\"font-size: 14pt; "
                          "color: 'a0522d'\">three</span> four &amp; <i>five</i> <u>six</u></html>";
    for (const bool partial : {false, true})
    {
        ktText::HTMLParser parser;
        parser.Convert(html);
        ktHtmlRichTextBuffer& converted = static_cast<ktHtmlRichTextBuffer&>(parser.GetBuffer());
        converted.GetProperties().SetProperty("owner", "text box");
        converted.SetPartialParagraph(partial);
        wxRichTextBuffer plain;
        plain.Copy(converted);
        plain.SetPartialParagraph(partial);
        ASSERT_EQ(plain.GetChildCount(), converted.GetChildCount());
        ASSERT_GE(converted.GetChildCount(), 6U);

        wxString written[2];
        wxRichTextBuffer* buffers[2] = {&converted, &plain};
        for (int i = 0; i < 2; ++i)
        {
            wxRichTextXMLHandlerEx handler;
            wxStringOutputStream out(&written[i]);
            ASSERT_TRUE(handler.SaveFile(buffers[i], out));
        }
        EXPECT_EQ(written[0], written[1]) << "partial " << partial;
        EXPECT_NE(written[0].Find("owner"), wxNOT_FOUND);
    }
}

TEST_F(TextBoxEdits, TheTextToolsHtmlBecomesTheBoxsRichText)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    std::weak_ptr<ktItem> added;
    document->AddText(added, wxRealRect(10, 10, 200, 80), "<html><span style=\"color: 'ff0000'\">red</span></html>");
    const auto box = std::dynamic_pointer_cast<ktText>(added.lock());
    ASSERT_TRUE(box);
    // The edit stores the text as given; the HTML is converted on arrival.
    box->SetHTML(box->text);
    const auto paragraphs = Paragraphs(box->text);
    ASSERT_EQ(Texts(paragraphs), std::vector<wxString>{"red"});
    EXPECT_EQ(paragraphs[0].style.GetTextColour(), wxColour(255, 0, 0));
}

} // namespace file_ktTextBoxTest
