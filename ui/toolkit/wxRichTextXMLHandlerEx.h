#pragma once

// The rich-text reader of text items. The toolkit's XML format stores text colours without
// alpha, so a text item's transparency is applied on loading: the item's image sets the
// alpha on every installed handler of this class just before it loads the item's text, and
// every explicit text colour of a paragraph or of a plain-text run comes back with it.
// Colours left unset stay unset.
//
// The text comes from documents and is untrusted. The toolkit's parser builds and frees its
// element tree recursively, so a text nested tens of thousands of elements deep would run
// the thread out of stack: the bytes are first read through the XML parser alone, counting
// the depth, and a text nested more than kMaxDepth elements deep is refused as the toolkit
// refuses malformed XML (an error message, false, an emptied buffer). Real texts nest a
// handful of levels (text box, paragraph layout, paragraph, run; a table adds two per
// level); the toolkit's own reader failed first at about 60,000 levels in an optimised
// build. Whatever the toolkit's parser accepts is loaded, and the colour walk runs over
// whatever it left in the buffer, whether or not it reported success. Pictures in the text
// pass the picture check (PictureCheck.h) or are left out, since the toolkit decodes them
// unchecked when the text is laid out. The toolkit's assertions about damaged attribute
// values are not raised while it reads.

#include <wx/richtext/richtextxml.h>

class wxRichTextXMLHandlerEx : public wxRichTextXMLHandler
{
public:
    static constexpr int kMaxDepth = 256;

    wxRichTextXMLHandlerEx() : wxRichTextXMLHandler("XML", "xml", wxRICHTEXT_TYPE_XML) {}

    unsigned char GetAlpha() const { return alpha_; }
    void SetAlpha(unsigned char alpha) { alpha_ = alpha; }

protected:
    bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;

private:
    unsigned char alpha_ = wxALPHA_OPAQUE;
};
