#pragma once

// The picture of a text box: its rich text laid out by the toolkit's rich-text buffer inside
// the box at the view's zoom. The text is measured and laid out in unzoomed pixels, in a
// rectangle the box's pixel size divided by the zoom factor, and drawn on the context scaled
// by the zoom factor with its origin at the box's corner: the lines break where they break at
// zoom factor 1, and the text grows with the box. (Measured on the scaled context, hinted
// glyphs are not quite the zoom factor wider, and a line could break one word earlier.) On
// the program's anti-aliased context the text is measured on the plain context under it and
// drawn on the anti-aliased one.
//
// The item's text colour of kind 6 is the text's basic colour, and its alpha, faded further by
// the box's transparency (alpha x (100 - t) 255 / 100 / 255), reaches every colour stored in
// the text itself: the text is read through the renderer's own reader (wxRichTextXMLHandlerEx)
// with that alpha. Reading through a reader of its own, rather than
// the toolkit's list of readers, keeps one view's alpha from reaching another's and keeps the
// list from growing by one reader per view; the list gets one reader of the class for the
// program, the first time a renderer is made, for the toolkit's own loading by file type.
//
// The text comes from documents: a text the reader refuses (malformed or nested too deep)
// draws as an empty text, and the refusal is logged once per change of the text, not at
// every paint. The box's rectangle is its hit target whatever the text holds; a pick pass
// (drawing off) lays nothing out.
//
// The buffer is shared by every text box of the view. A box whose text, style, alpha and
// layout width are those of the last layout is drawn from it again without reading and
// laying out its text anew. One instance per view; main thread only.

#include "ui/rendering/ktResizeableBoxImage.h"
#include "ui/toolkit/wxRichTextXMLHandlerEx.h"

#include <wx/richtext/richtextbuffer.h>

#include <memory>

class ktText;

// Adds one wxRichTextXMLHandlerEx to the toolkit's list of rich-text readers unless the list
// holds one already.
void InstallRichTextXMLHandler();

// The style a text box's text is drawn and edited with: the item's text font of kind 6 (face,
// size, weight, style, underline, encoding, family) and its text colour.
wxRichTextAttr MakeTextBoxStyle(ktText& text);

class ktTextImage : public ktResizeableBoxImage
{
public:
    ktTextImage();
    ~ktTextImage() override;

    void DrawContent(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;

    // The buffer as the last draw laid it out.
    const wxRichTextBuffer& GetBuffer() const { return *buffer_; }

private:
    // Reads the text into the buffer and lays it out in the rectangle, unless the buffer holds
    // that very layout.
    void LayOut(const wxString& xml, const wxRichTextAttr& style, unsigned char alpha, wxDC& layoutDC,
                const wxRect& layoutRect);

    std::unique_ptr<wxRichTextBuffer> buffer_;
    wxRichTextXMLHandlerEx reader_;
    // What the buffer holds, to know a layout that can be drawn again.
    struct Layout
    {
        wxString xml;
        wxRichTextAttr style;
        unsigned char alpha = 0;
        wxSize size;
        double scale = 0;
        wxSize ppi;
        bool valid = false;
    } layout_;
};

class ktTextItemTarget : public ktResizeableBoxItemTarget
{
public:
    using ktResizeableBoxItemTarget::ktResizeableBoxItemTarget;
    // The rich-text editor on the box's text, in an "Edit Text" bracket: OK takes its text as
    // one undo step and marks the document modified. Always answers no request: a text box
    // has no in-place editor.
    std::shared_ptr<ktEditRequest> Activate(ktDoc* document, const ktZoom* zoom) override;
};
