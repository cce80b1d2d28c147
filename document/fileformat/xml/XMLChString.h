#pragma once

// A string that crosses between the program's wide strings and the XML parser's
// zero-terminated UTF-16 strings (XMLCh), for the SAX reading layer and the MathML reader.
// Both directions go through the conversions of XMLStrings.h, with surrogate pairs.

#include <wx/string.h>
#include <xercesc/util/XercesDefs.hpp>

#include <memory>

class XMLChString : public wxString
{
public:
    // A null text counts as empty.
    explicit XMLChString(const XMLCh* text);
    explicit XMLChString(const wxString& text) : wxString(text) {}
    // A copy makes its own UTF-16 form when asked.
    XMLChString(const XMLChString& other) : wxString(other) {}
    XMLChString& operator=(const XMLChString& other);

    // The zero-terminated UTF-16 form, made on the first call and kept: changes to the string
    // made after that call are not reflected. Owned by this string.
    const XMLCh* GetXMLCh();

private:
    std::unique_ptr<XMLCh[]> units_;
};
