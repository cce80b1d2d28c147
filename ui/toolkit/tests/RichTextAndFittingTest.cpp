#include "ui/testing/UITesting.h"
#include "ui/toolkit/EllipsizeText.h"
#include "ui/toolkit/wxRichTextXMLHandlerEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace file_RichTextAndFittingTest {

namespace
{
// A text item's formatted text as the toolkit writes it: a green paragraph with a red run and
// a run of its own colour, then a paragraph without colours.
const char* const kColouredText = R"(<?xml version="1.0" encoding="UTF-8"?>
<richtext version="1.0.0.0" xmlns="http://www.wxwidgets.org">
  <paragraphlayout textcolor="#000000" fontpointsize="10">
    <paragraph textcolor="#00FF00">
      <text textcolor="#FF0000">red</text>
      <text>inherited</text>
    </paragraph>
    <paragraph>
      <text fontweight="700">bold</text>
    </paragraph>
  </paragraphlayout>
</richtext>
)";

bool Load(wxRichTextBuffer& buffer, const std::string& text, unsigned char alpha)
{
    wxRichTextXMLHandlerEx handler;
    EXPECT_EQ(handler.GetAlpha(), 255);
    EXPECT_EQ(handler.GetName(), "XML");
    EXPECT_EQ(handler.GetExtension(), "xml");
    EXPECT_EQ(handler.GetType(), wxRICHTEXT_TYPE_XML);
    handler.SetAlpha(alpha);
    wxMemoryInputStream stream(text.data(), text.size());
    return handler.LoadFile(&buffer, stream);
}

wxRichTextParagraph& Paragraph(wxRichTextBuffer& buffer, std::size_t index)
{
    return *dynamic_cast<wxRichTextParagraph*>(buffer.GetChildren()[index]);
}

wxRichTextObject& RunOf(wxRichTextBuffer& buffer, std::size_t paragraph, std::size_t index)
{
    return *Paragraph(buffer, paragraph).GetChildren()[index];
}

TEST(RichTextXMLHandlerExTest, AlphaReachesEveryExplicitTextColourAndNothingElse)
{
    wxRichTextBuffer buffer;
    ASSERT_TRUE(Load(buffer, kColouredText, 128));
    ASSERT_EQ(buffer.GetChildCount(), 2u);
    EXPECT_EQ(buffer.GetText(), "redinherited\nbold");

    EXPECT_EQ(Paragraph(buffer, 0).GetAttributes().GetTextColour(), wxColour(0, 255, 0, 128));
    EXPECT_TRUE(Paragraph(buffer, 0).GetAttributes().HasTextColour());
    ASSERT_EQ(Paragraph(buffer, 0).GetChildCount(), 2u);
    EXPECT_EQ(RunOf(buffer, 0, 0).GetAttributes().GetTextColour(), wxColour(255, 0, 0, 128));
    EXPECT_TRUE(RunOf(buffer, 0, 0).GetAttributes().HasTextColour());
    // A run without its own colour keeps inheriting the paragraph's.
    EXPECT_FALSE(RunOf(buffer, 0, 1).GetAttributes().HasTextColour());
    EXPECT_FALSE(RunOf(buffer, 0, 1).GetAttributes().GetTextColour().IsOk());

    EXPECT_FALSE(Paragraph(buffer, 1).GetAttributes().HasTextColour());
    EXPECT_FALSE(RunOf(buffer, 1, 0).GetAttributes().HasTextColour());
    EXPECT_EQ(RunOf(buffer, 1, 0).GetAttributes().GetFontWeight(), wxFONTWEIGHT_BOLD);
}

TEST(RichTextXMLHandlerExTest, TextWithoutColoursLoadsAsTheToolkitLoadsIt)
{
    const std::string plain = R"(<?xml version="1.0" encoding="UTF-8"?>
<richtext version="1.0.0.0" xmlns="http://www.wxwidgets.org">
  <paragraphlayout><paragraph><text>one</text><text fontstyle="93">two</text></paragraph></paragraphlayout>
</richtext>)";
    wxRichTextBuffer ours, toolkits;
    ASSERT_TRUE(Load(ours, plain, 40));
    wxRichTextXMLHandler handler;
    wxMemoryInputStream stream(plain.data(), plain.size());
    ASSERT_TRUE(handler.LoadFile(&toolkits, stream));
    ASSERT_EQ(ours.GetChildCount(), toolkits.GetChildCount());
    EXPECT_EQ(ours.GetText(), toolkits.GetText());
    ASSERT_EQ(Paragraph(ours, 0).GetChildCount(), Paragraph(toolkits, 0).GetChildCount());
    EXPECT_TRUE(Paragraph(ours, 0).GetAttributes() == Paragraph(toolkits, 0).GetAttributes());
    for (std::size_t i = 0; i < Paragraph(ours, 0).GetChildCount(); ++i)
        EXPECT_TRUE(RunOf(ours, 0, i).GetAttributes() == RunOf(toolkits, 0, i).GetAttributes()) << i;
}

TEST(RichTextXMLHandlerExTest, TheToolkitsOwnRoundTripGetsTheAlpha)
{
    // A text saved by the toolkit, loaded back opaque and half transparent.
    wxRichTextBuffer written;
    written.AddParagraph("title");
    wxRichTextAttr blue;
    blue.SetTextColour(wxColour(0, 0, 255));
    written.SetStyle(wxRichTextRange(0, 4), blue);
    wxStringOutputStream saved;
    wxRichTextXMLHandler writer;
    ASSERT_TRUE(writer.SaveFile(&written, saved));
    const std::string text = saved.GetString().utf8_string();

    for (unsigned char alpha : {255, 0, 200})
    {
        SCOPED_TRACE(alpha);
        wxRichTextBuffer read;
        ASSERT_TRUE(Load(read, text, alpha));
        EXPECT_EQ(read.GetText(), "title");
        bool sawBlue = false;
        for (wxRichTextObject* run : Paragraph(read, 0).GetChildren())
        {
            if (run->GetAttributes().HasTextColour())
            {
                EXPECT_EQ(run->GetAttributes().GetTextColour(), wxColour(0, 0, 255, alpha));
                sawBlue = true;
            }
        }
        EXPECT_TRUE(sawBlue);
    }
}

// Every colour the loader handles, on paragraphs and their plain-text runs, has the alpha.
void ExpectAlpha(wxRichTextBuffer& buffer, unsigned char alpha)
{
    for (wxRichTextObject* child : buffer.GetChildren())
        if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child))
        {
            if (paragraph->GetAttributes().GetTextColour().IsOk())
            {
                EXPECT_EQ(paragraph->GetAttributes().GetTextColour().Alpha(), alpha);
            }
            for (wxRichTextObject* run : paragraph->GetChildren())
            {
                if (dynamic_cast<wxRichTextPlainText*>(run) && run->GetAttributes().GetTextColour().IsOk())
                {
                    EXPECT_EQ(run->GetAttributes().GetTextColour().Alpha(), alpha);
                }
            }
        }
}

std::string Nested(const char* element, int depth)
{
    std::string text = "<richtext><paragraphlayout><paragraph>";
    for (int i = 0; i < depth; ++i)
        text += std::string("<") + element + ">";
    for (int i = 0; i < depth; ++i)
        text += std::string("</") + element + ">";
    return text + "</paragraph></paragraphlayout></richtext>";
}

TEST(RichTextXMLHandlerExTest, DamagedTextLoadsWhatTheToolkitAcceptsWithoutCrashing)
{
    const std::string text = kColouredText;
    struct Case
    {
        const char* name;
        std::string bytes;
        bool loads;
    };
    const std::vector<Case> cases = {
        {"empty", "", false},
        {"cut in the middle", text.substr(0, text.size() / 2), false},
        {"not XML", "\x01\x02garbage<<<>>>", false},
        {"another root", "<?xml version=\"1.0\"?><html><p>hi</p></html>", false},
        {"colours that are not colours",
         R"(<richtext><paragraphlayout><paragraph textcolor="#G"><text textcolor="nonsense">x</text></paragraph></paragraphlayout></richtext>)",
         true},
        {"text outside paragraphs",
         R"(<richtext><paragraphlayout><text textcolor="#FF0000">x</text></paragraphlayout></richtext>)", true},
        {"an encoding the parser does not know",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><richtext><paragraphlayout><paragraph><text textcolor=\"#FF0000\">\xE9</text></paragraph></paragraphlayout></richtext>",
         true},
        {"nested as deep as allowed", Nested("text", wxRichTextXMLHandlerEx::kMaxDepth - 3), true},
        {"nested one level deeper", Nested("text", wxRichTextXMLHandlerEx::kMaxDepth - 2), false},
        {"nested far too deep", Nested("paragraph", 200000), false},
        {"nested far too deep in another encoding",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + Nested("a", 200000), false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        wxRichTextBuffer buffer;
        const CapturedLog log;
        EXPECT_EQ(Load(buffer, test.bytes, 128), test.loads);
        if (wxString(test.name).StartsWith("nested") && !test.loads)
        {
            EXPECT_TRUE(log.Contains("nested more than 256 levels"));
        }
        ExpectAlpha(buffer, 128);
    }
}

// A text of one picture: its type as the toolkit numbers it and its bytes.
std::string WithPicture(int type, const std::vector<unsigned char>& bytes)
{
    std::string hex;
    for (unsigned char byte : bytes)
    {
        static const char digits[] = "0123456789ABCDEF";
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return "<richtext><paragraphlayout><paragraph><text>x</text></paragraph><paragraph><image imagetype=\"" +
           std::to_string(type) + "\"><data>" + hex + "</data></image></paragraph></paragraphlayout></richtext>";
}

int PictureCount(const wxRichTextCompositeObject& parent)
{
    int count = 0;
    for (const wxRichTextObject* child : parent.GetChildren())
    {
        if (dynamic_cast<const wxRichTextImage*>(child))
            ++count;
        else if (const auto* composite = dynamic_cast<const wxRichTextCompositeObject*>(child))
            count += PictureCount(*composite);
    }
    return count;
}

TEST(RichTextXMLHandlerExTest, PicturesTheCheckRefusesAreLeftOutOfTheText)
{
    std::vector<unsigned char> png;
    {
        wxImage image(2, 2);
        wxMemoryOutputStream out;
        ASSERT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
        png.resize(out.GetSize());
        out.CopyTo(png.data(), png.size());
    }
    // A 1 x 1 8-bit run-length bitmap with one absolute run of 255 pixels.
    std::vector<unsigned char> runs(54 + 1024);
    runs[0] = 'B';
    runs[1] = 'M';
    runs[10] = static_cast<unsigned char>(runs.size() & 0xFF);
    runs[11] = static_cast<unsigned char>(runs.size() >> 8);
    runs[14] = 40;
    runs[18] = 1;
    runs[22] = 1;
    runs[26] = 1;
    runs[28] = 8;
    runs[30] = 1;
    runs.insert(runs.end(), {0, 255});
    runs.insert(runs.end(), 256, 7);
    runs.insert(runs.end(), {0, 1});
    struct Case
    {
        const char* name;
        std::string text;
        int pictures;
        const char* message;
    };
    const Case cases[] = {
        {"a PNG", WithPicture(wxBITMAP_TYPE_PNG, png), 1, nullptr},
        {"a run-length bitmap", WithPicture(wxBITMAP_TYPE_BMP, runs), 0, "format is not supported"},
        {"a PNG declared as another type", WithPicture(wxBITMAP_TYPE_TGA, png), 0, "not in the format expected"},
        {"bytes of no picture", WithPicture(wxBITMAP_TYPE_PNG, {1, 2, 3}), 0, "format is not supported"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxRichTextBuffer buffer;
        const CapturedLog log;
        EXPECT_TRUE(Load(buffer, c.text, 255));
        EXPECT_EQ(PictureCount(buffer), c.pictures);
        if (c.message)
        {
            ASSERT_EQ(log.Messages().size(), 1u);
            EXPECT_TRUE(log.Contains("A picture in the formatted text was left out"));
            EXPECT_TRUE(log.Contains(c.message)) << log.Messages()[0];
        }
        else
        {
            EXPECT_TRUE(log.Messages().empty());
        }
        // Laying the text out decodes what is left.
        wxBitmap bitmap(200, 100);
        wxMemoryDC dc(bitmap);
        wxRichTextDrawingContext context(&buffer);
        buffer.Layout(dc, context, wxRect(0, 0, 200, 100), wxRect(0, 0, 200, 100),
                      wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
    }
}

// A memory device context with a fixed font; widths below are measured on it.
class EllipsizeTextTest : public testing::Test
{
protected:
    EllipsizeTextTest() : bitmap_(400, 40), dc_(bitmap_)
    {
        dc_.SetFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    }

    int Width(const wxString& text) { return dc_.GetTextExtent(text).GetWidth(); }

    // The plain definition: every prefix from the longest down, one measurement each.
    wxString PrefixByPrefix(const wxString& text, int maxWidth)
    {
        if (Width(text) <= maxWidth)
            return text;
        if (Width("...") > maxWidth)
            return wxString();
        for (std::size_t n = text.length(); n >= 1; --n)
            if (Width(text.Left(n) + "...") <= maxWidth)
                return text.Left(n) + "...";
        return "...";
    }

    wxBitmap bitmap_;
    wxMemoryDC dc_;
};

TEST_F(EllipsizeTextTest, TheExamples)
{
    const wxString title = "Displacement of the second mass";
    EXPECT_EQ(EllipsizeText(title, &dc_, Width(title)), title);
    EXPECT_EQ(EllipsizeText(title, &dc_, 1000), title);
    EXPECT_EQ(EllipsizeText(title, &dc_, Width("...") - 1), "");
    EXPECT_EQ(EllipsizeText(title, nullptr, 1000), "");

    // One pixel too narrow: every character that fits before the "..." stays.
    const wxString shortened = EllipsizeText(title, &dc_, Width(title) - 1);
    ASSERT_TRUE(shortened.EndsWith("..."));
    const wxString kept = shortened.Left(shortened.length() - 3);
    EXPECT_TRUE(title.StartsWith(kept));
    EXPECT_LE(Width(shortened), Width(title) - 1);
    EXPECT_GT(Width(title.Left(kept.length() + 1) + "..."), Width(title) - 1);
    EXPECT_EQ(shortened, PrefixByPrefix(title, Width(title) - 1));

    // Room for "..." but not for one more character.
    EXPECT_EQ(EllipsizeText(title, &dc_, Width("...")), "...");
    EXPECT_EQ(EllipsizeText("W", &dc_, Width("W") - 1), Width("W") - 1 >= Width("...") ? "..." : "");
    EXPECT_EQ(EllipsizeText("", &dc_, 0), "");
}

TEST_F(EllipsizeTextTest, BisectionGivesThePrefixByPrefixAnswerAtEveryWidth)
{
    for (const wxString& text : {wxString("Trace of P"), wxString("iiiiiWWWWWiiiiiWWWWW"),
                                 wxString::FromUTF8("Länge der Kurve α → β"), wxString(200, 'm')})
    {
        for (int width = -1; width <= Width(text) + 2; width += (text.length() > 50 ? 7 : 1))
        {
            SCOPED_TRACE(text + wxString::Format(" into %d", width));
            ASSERT_EQ(EllipsizeText(text, &dc_, width), PrefixByPrefix(text, width));
        }
    }
}
} // namespace

}  // namespace file_RichTextAndFittingTest
