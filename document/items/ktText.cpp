// The members of ktText: its HTML reader and the restyling of its rich text.

#include "document/items/ktTextHTML.h"

#include "document/display/ktDisplayProperties.h"
#include "ui/toolkit/wxRichTextXMLHandlerEx.h"

#include <wx/gdicmn.h>
#include <wx/html/htmlpars.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

namespace file_ktText
{
// The HTML colour names, added to the toolkit's colour database once it exists.
struct NamedColour
{
    const char* name;
    unsigned char red, green, blue;
};
constexpr NamedColour kHtmlColours[] = {
    {"aqua", 0, 255, 255},   {"gray", 128, 128, 128}, {"navy", 0, 0, 128},     {"silver", 192, 192, 192},
    {"black", 0, 0, 0},      {"green", 0, 128, 0},    {"olive", 128, 128, 0},  {"teal", 0, 128, 128},
    {"blue", 0, 0, 255},     {"lime", 0, 255, 0},     {"purple", 128, 0, 128}, {"white", 255, 255, 255},
    {"fuchsia", 255, 0, 255}, {"maroon", 128, 0, 0},  {"red", 255, 0, 0},      {"yellow", 255, 255, 0},
};

// Set once the names are in; a database made later (none yet) is tried again next time.
bool htmlColoursAdded = false;

void AddHtmlColours()
{
    if (htmlColoursAdded || !wxTheColourDatabase)
        return;
    for (const NamedColour& colour : kHtmlColours)
        wxTheColourDatabase->AddColour(colour.name, wxColour(colour.red, colour.green, colour.blue));
    htmlColoursAdded = true;
}

// No real text asks for more; a size in the millions would make the toolkit render glyphs
// of that size.
constexpr int kMaxFontPoints = 1000;

// A decimal integer of ASCII digits and nothing else; false otherwise.
bool ReadDecimal(const wxString& text, int& value)
{
    const std::string digits = text.ToStdString(wxConvUTF8);
    if (digits.empty())
        return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}

bool IsHexadecimal(const wxString& text)
{
    if (text.empty())
        return false;
    for (const wxUniChar c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

bool IsQuote(wxUniChar c)
{
    return c == '\'' || c == '"';
}

// The value without its surrounding quotes when it has them, else as it is; empty for a
// quote left open.
wxString Unquoted(const wxString& value)
{
    if (value.empty() || (!IsQuote(value[0]) && !IsQuote(value.Last())))
        return value;
    if (value.length() >= 2 && value[0] == value.Last())
        return value.Mid(1, value.length() - 2);
    return wxString();
}

bool IsHandledTag(const wxString& name)
{
    // Wide literals: a narrow one is converted through the C library at every comparison.
    return name == wxS("B") || name == wxS("I") || name == wxS("U") || name == wxS("P") || name == wxS("SPAN");
}

// Elements that never hold content, so never deepen the nesting.
bool IsVoidElement(const wxString& name)
{
    static const wxString kVoid[] = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                     "link", "meta", "param", "source", "track", "wbr"};
    for (const wxString& element : kVoid)
        if (name.IsSameAs(element, false))
            return true;
    return false;
}

// The buffer as rich-text XML, or nothing when the writer fails. Written to bytes and decoded
// once: a string stream decodes every one of the writer's many small writes on its own.
std::optional<wxString> SavedXml(wxRichTextBuffer& buffer)
{
    wxRichTextXMLHandlerEx handler;
    wxMemoryOutputStream out;
    if (!handler.SaveFile(&buffer, out))
        return std::nullopt;
    const wxStreamBuffer& bytes = *out.GetOutputStreamBuffer();
    return wxString::FromUTF8(static_cast<const char*>(bytes.GetBufferStart()), out.GetSize());
}

// The character data of a text too deep to parse: every tag removed, the entities decoded.
wxString PlainText(const wxString& html)
{
    wxString plain;
    plain.reserve(html.length());
    bool inTag = false;
    for (const wxUniChar c : html)
    {
        if (inTag)
            inTag = c != '>';
        else if (c == '<')
            inTag = true;
        else
            plain += c;
    }
    wxHtmlEntitiesParser entities;
    return entities.Parse(plain);
}
} // namespace file_ktText

// --- the buffer ---

bool ktHtmlRichTextBuffer::ExportXML(wxOutputStream& stream, int indent, wxRichTextXMLHandler* handler)
{
    wxRichTextXMLHelper& helper = handler->GetHelper();
    wxString style = helper.AddAttributes(this, true);
    if (GetPartialParagraph())
        style << wxS(" partialparagraph=\"true\"");
    const wxString name = GetXMLNodeName();
    helper.OutputIndentation(stream, indent);
    helper.OutputString(stream, wxS("<") + name + style + wxS(">"));
    if (GetProperties().GetCount() > 0)
        helper.WriteProperties(stream, GetProperties(), indent);
    for (wxRichTextObject* child : GetChildren())
        child->ExportXML(stream, indent + 1, handler);
    helper.OutputIndentation(stream, indent);
    helper.OutputString(stream, wxS("</") + name + wxS(">"));
    return true;
}

// --- the parser ---

ktText::HTMLParser::HTMLParser()
{
    AddTagHandler(new BTagHandler(this));
    AddTagHandler(new ITagHandler(this));
    AddTagHandler(new PTagHandler(this));
    AddTagHandler(new SpanTagHandler(this));
    AddTagHandler(new UTagHandler(this));
    file_ktText::AddHtmlColours();
}

void ktText::HTMLParser::Convert(const wxString& html)
{
    if (NestingDepth(html) > kMaxDepth)
        AddParagraphText(file_ktText::PlainText(html));
    else
    {
        Parse(html);
        // The character data after the last element.
        Flush();
    }
    buffer_.UpdateRanges();
    buffer_.Invalidate(wxRICHTEXT_ALL);
}

wxString ktText::HTMLParser::TakePendingText()
{
    wxString text;
    text.swap(pending_);
    text.Replace(wxS("\r"), wxString());
    text.Replace(wxS("\n"), wxString());
    return text;
}

void ktText::HTMLParser::Flush()
{
    if (!pending_.empty())
        AddParagraphText(TakePendingText());
}

void ktText::HTMLParser::AddParagraphText(const wxString& text)
{
    wxString trimmed(text);
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty())
        return;
    // As the buffer's own AddParagraph makes it, in the current style split into its
    // paragraph and character parts, but without renumbering the whole buffer for every
    // paragraph (which made a long text quadratic): the ranges are renumbered once, at the
    // end of Convert.
    wxRichTextAttr paragraphStyle;
    wxRichTextAttr characterStyle;
    wxRichTextSplitParaCharStyles(buffer_.GetDefaultStyle(), paragraphStyle, characterStyle);
    auto* paragraph = new wxRichTextParagraph(trimmed, &buffer_, &paragraphStyle, &characterStyle);
    paragraph->GetAttributes().GetTextBoxAttr().Reset();
    buffer_.AppendChild(paragraph);
}

void ktText::HTMLParser::AddText(const wxString& text)
{
    pending_ += text;
}

void ktText::HTMLParser::AddTag(const wxHtmlTag& tag)
{
    if (file_ktText::IsHandledTag(tag.GetName()))
    {
        wxHtmlParser::AddTag(tag);
        return;
    }
    // Around the elements no handler knows, so that their text and the text before them is
    // kept.
    Flush();
    wxHtmlParser::AddTag(tag);
    Flush();
}

int ktText::HTMLParser::NestingDepth(const wxString& html)
{
    int depth = 0;
    int deepest = 0;
    const std::size_t length = html.length();
    for (std::size_t i = 0; i + 1 < length; ++i)
    {
        if (html[i] != '<')
            continue;
        const wxUniChar next = html[i + 1];
        if (next == '/')
        {
            if (depth > 0)
                --depth;
            continue;
        }
        if (!wxIsalpha(next))
            continue;
        std::size_t end = i + 1;
        while (end < length && (wxIsalnum(html[end]) || html[end] == '-' || html[end] == ':'))
            ++end;
        const wxString name = html.Mid(i + 1, end - i - 1);
        std::size_t close = end;
        while (close < length && html[close] != '>')
            ++close;
        const bool selfClosing = close < length && close > i && html[close - 1] == '/';
        if (!selfClosing && !file_ktText::IsVoidElement(name))
            deepest = std::max(deepest, ++depth);
        i = close < length ? close : length;
    }
    return deepest;
}

// --- the tag handlers ---

void ktText::TagHandler::WriteText(const wxString& text)
{
    if (owner_)
        owner_->AddParagraphText(text);
}

bool ktText::TagHandler::HandleStyled(const wxHtmlTag& tag, const wxRichTextAttr& style)
{
    if (!owner_)
        return false;
    WriteText(owner_->TakePendingText());
    wxRichTextBuffer& buffer = owner_->GetBuffer();
    buffer.BeginStyle(style);
    ParseInner(tag);
    WriteText(owner_->TakePendingText());
    buffer.EndStyle();
    return true;
}

bool ktText::BTagHandler::HandleTag(const wxHtmlTag& tag)
{
    wxRichTextAttr style;
    style.SetFontWeight(wxFONTWEIGHT_BOLD);
    return HandleStyled(tag, style);
}

bool ktText::ITagHandler::HandleTag(const wxHtmlTag& tag)
{
    wxRichTextAttr style;
    style.SetFontStyle(wxFONTSTYLE_ITALIC);
    return HandleStyled(tag, style);
}

bool ktText::UTagHandler::HandleTag(const wxHtmlTag& tag)
{
    wxRichTextAttr style;
    style.SetFontUnderlined(true);
    return HandleStyled(tag, style);
}

bool ktText::PTagHandler::HandleTag(const wxHtmlTag& tag)
{
    wxRichTextAttr style;
    if (tag.HasParam(wxS("align")))
    {
        const wxString align = tag.GetParam(wxS("align"));
        if (align == wxS("left"))
            style.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
        else if (align == wxS("center"))
            style.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
        else if (align == wxS("right"))
            style.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    }
    return HandleStyled(tag, style);
}

bool ktText::SpanTagHandler::HandleTag(const wxHtmlTag& tag)
{
    const wxRichTextAttr style = tag.HasParam(wxS("style")) ? StyleFromText(tag.GetParam(wxS("style"))) : wxRichTextAttr();
    return HandleStyled(tag, style);
}

wxRichTextAttr ktText::SpanTagHandler::StyleFromText(const wxString& styleText)
{
    using namespace file_ktText;
    wxRichTextAttr style;
    wxStringTokenizer parts(styleText, ";");
    while (parts.HasMoreTokens())
    {
        const wxString part = parts.GetNextToken();
        const int colon = part.Find(':');
        if (colon == wxNOT_FOUND)
            continue;
        wxString name = part.Left(static_cast<std::size_t>(colon));
        wxString value = part.Mid(static_cast<std::size_t>(colon) + 1);
        name.Trim(true).Trim(false);
        value.Trim(true).Trim(false);
        if (name == "font-family")
        {
            const wxString face = Unquoted(value);
            if (!face.empty())
                style.SetFontFaceName(face);
        }
        else if (name == "font-size")
        {
            // The unit, as in "12pt", is two characters.
            int points = 0;
            if (value.length() > 2 && ReadDecimal(value.Left(value.length() - 2), points) && points > 0 &&
                points <= kMaxFontPoints)
                style.SetFontSize(points);
        }
        else if (name == "color")
        {
            const wxColour named = wxTheColourDatabase ? wxTheColourDatabase->Find(value) : wxColour();
            if (named.IsOk())
            {
                style.SetTextColour(named);
                continue;
            }
            const int first = value.Find('\'');
            const int last = value.Find('\'', true);
            if (first == wxNOT_FOUND || last <= first + 1)
                continue;
            const wxString digits =
                value.Mid(static_cast<std::size_t>(first) + 1, static_cast<std::size_t>(last - first - 1));
            if (!IsHexadecimal(digits))
                continue;
            wxColour colour;
            if (colour.Set("#" + digits) && colour.IsOk())
                style.SetTextColour(colour);
        }
    }
    return style;
}

// --- the item ---

void ktText::SetHTML(const wxString& html)
{
    text = html;
    wxString trimmed(html);
    trimmed.Trim(true).Trim(false);
    if (!trimmed.StartsWith("<html>"))
        return;
    HTMLParser parser;
    parser.Convert(trimmed);
    if (std::optional<wxString> xml = file_ktText::SavedXml(parser.GetBuffer()))
        text = std::move(*xml);
}

void ktText::SetDisplayProperties(const ktDisplayProperties& properties)
{
    ktResizeableBox::SetDisplayProperties(properties);
    const ktDisplayProperties& now = GetDisplayProperties();
    RestyleText(now.GetTextFont(GetDisplayKind()), now.GetTextColour(GetDisplayKind()));
}

void ktText::RestyleText(const wxFont& font, const wxColour& colour)
{
    if (text.empty())
        return;
    wxRichTextBuffer buffer;
    wxRichTextXMLHandlerEx handler;
    wxStringInputStream in(text);
    if (!handler.LoadFile(&buffer, in))
        return;
    wxRichTextAttr style;
    if (font.IsOk())
        style.SetFont(font);
    if (colour.IsOk())
        style.SetTextColour(colour);
    buffer.SetBasicStyle(style);
    if (std::optional<wxString> xml = file_ktText::SavedXml(buffer))
        text = std::move(*xml);
}
