#pragma once

// The reader of a draw view's "draw_view" element: it runs over a whole document's XML (a
// file, a snapshot, the clipboard's text) and applies what the element holds to one view
// through the view's setters. Only elements inside "draw_view" count, and "grid" only inside
// its "style": the same names elsewhere in a document are passed over. Several "draw_view"
// elements apply in their order, so the last one wins.
//
// The text comes from outside: numbers that do not read are 0, except that an origin or a pan
// given but not a finite number is passed over whole, as is a zoom outside [1e-4, 1e4]; scales
// the transform cannot take are refused by the setters, colours that do not parse leave the
// record's colour, and a transparency outside 0..100 is ignored by the record. A parse that
// fails keeps what was applied before the failure. The pan and zoom read are shown without
// marking the document modified. The "document" element's id and title are taken only while
// the document is being opened: a paste or an undo step reads someone else's.

#include "document/fileformat/xml/ktXMLParser.h"

class ktDrawView;

class ktDrawViewXmlParser : public ktXMLParser
{
public:
    // The view is not owned and must outlive the parse.
    explicit ktDrawViewXmlParser(ktDrawView* view);

    // False without a view, or when the text does not parse.
    bool ParseFile(const wxString& path);
    bool ParseBuffer(const void* bytes, std::size_t count);

    ktDrawView* GetView() const { return view_; }
    bool insideDrawView = false;
    bool insideStyle = false;

    class ktDrawViewXmlHandler;

private:
    ktDrawView* view_;
};
