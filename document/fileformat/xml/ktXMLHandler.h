#pragma once

// An element handler of the SAX reading layer (ktXMLParser.h). Its owner registers one handler
// object per element name; that object serves every element of the name for the whole life of
// the reader, so whatever it keeps between its StartElement and its EndElement lives in the
// object. The base does nothing in any of its calls.

#include <wx/hashmap.h>
#include <wx/string.h>

class ktXMLHandler
{
public:
    virtual ~ktXMLHandler() = default;

    // Called before every StartElement of the handler's name.
    virtual void Reset() {}
    // The element's attributes, name to value, and nothing else. The map is the handler's for
    // this call only (the layer fills it again for the next element), so a handler copies what
    // it keeps. Its subscript reads a name the element does not carry as an empty text, so an
    // absent attribute and an empty one read alike.
    virtual void StartElement(const wxString& /*name*/, wxStringToStringHashMap& /*attributes*/) {}
    // The element's own character content: all the character data directly inside it, the
    // white space and line breaks between its child elements included, its children's text
    // excluded; references arrive replaced.
    virtual void EndElement(const wxString& /*name*/, wxString /*text*/) {}

    // True exactly for "1", "true" and "t" (case-sensitive); false for every other text, the
    // empty one included. A caller that wants another default for an absent attribute tests
    // for the empty text first.
    static bool ParseBool(const wxString& text);
};
