#pragma once

// The small HTML reader of text boxes. It understands B, I, U, P (with its "align"
// parameter) and SPAN (with its "style" parameter: font-family, font-size and color) and
// builds a rich-text buffer from them: each piece of character data becomes a paragraph of
// its own, in the style of the elements around it, without line feeds and without blanks
// at its ends.
//
// The HTML comes from the text tool, the clipboard and documents, so it may be malformed,
// huge or name unknown colours. Character data is never lost: the text collected so far
// becomes a paragraph before and after every element, handled or not, and at the end of
// the document. A style value too short for its form, or out of range, is ignored. The
// toolkit's parser walks the element tree recursively, so a text nested more than
// kMaxDepth elements deep is not parsed as HTML: its character data becomes one plain
// paragraph instead.
//
// A parser lives for one conversion. Main thread only.

#include "document/items/ktResizeableBox.h"

#include <wx/html/htmlpars.h>
#include <wx/richtext/richtextbuffer.h>

// The converted text's buffer. It writes the XML the toolkit writes, but the toolkit walks a
// box's list of paragraphs from its start for each paragraph it writes, and every run of a
// converted text is a paragraph of its own, so a long text's XML took time quadratic in its
// length; this walks the list once.
class ktHtmlRichTextBuffer : public wxRichTextBuffer
{
public:
    bool ExportXML(wxOutputStream& stream, int indent, wxRichTextXMLHandler* handler) override;
};

class ktText::HTMLParser : public wxHtmlParser
{
public:
    static constexpr int kMaxDepth = 256;

    HTMLParser();

    // Converts the whole text into the buffer.
    void Convert(const wxString& html);
    wxRichTextBuffer& GetBuffer() { return buffer_; }

    // The text collected since the last flush, without line feeds; the collection starts
    // again.
    wxString TakePendingText();
    // The pending text, trimmed, as a paragraph in the buffer's current style; nothing when
    // only blanks are pending.
    void Flush();
    // The text trimmed, as a paragraph in the buffer's current style. The buffer's ranges
    // are brought up to date by Convert, once.
    void AddParagraphText(const wxString& text);

    // How deep the text's elements nest, counted from its tags; elements that never hold
    // content (br, img, hr and their kind) do not count.
    static int NestingDepth(const wxString& html);

protected:
    void AddText(const wxString& text) override;
    void AddTag(const wxHtmlTag& tag) override;
    wxObject* GetProduct() override { return nullptr; }

private:
    wxString pending_;
    ktHtmlRichTextBuffer buffer_;
};

class ktText::TagHandler : public wxHtmlTagHandler
{
public:
    explicit TagHandler(HTMLParser* parser) : owner_(parser) {}
    // The text trimmed, as a new paragraph of the parser's buffer; nothing when blank.
    void WriteText(const wxString& text);

protected:
    // Flushes, opens the style, parses the content, flushes and closes the style.
    bool HandleStyled(const wxHtmlTag& tag, const wxRichTextAttr& style);
    HTMLParser* owner_;
};

class ktText::BTagHandler : public ktText::TagHandler
{
public:
    using TagHandler::TagHandler;
    wxString GetSupportedTags() override { return "B"; }
    bool HandleTag(const wxHtmlTag& tag) override;
};

class ktText::ITagHandler : public ktText::TagHandler
{
public:
    using TagHandler::TagHandler;
    wxString GetSupportedTags() override { return "I"; }
    bool HandleTag(const wxHtmlTag& tag) override;
};

class ktText::UTagHandler : public ktText::TagHandler
{
public:
    using TagHandler::TagHandler;
    wxString GetSupportedTags() override { return "U"; }
    bool HandleTag(const wxHtmlTag& tag) override;
};

class ktText::PTagHandler : public ktText::TagHandler
{
public:
    using TagHandler::TagHandler;
    wxString GetSupportedTags() override { return "P"; }
    bool HandleTag(const wxHtmlTag& tag) override;
};

class ktText::SpanTagHandler : public ktText::TagHandler
{
public:
    using TagHandler::TagHandler;
    wxString GetSupportedTags() override { return "SPAN"; }
    bool HandleTag(const wxHtmlTag& tag) override;
    // The style a "style" parameter gives; properties it cannot read are left out.
    static wxRichTextAttr StyleFromText(const wxString& style);
};
