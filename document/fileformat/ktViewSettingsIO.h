#pragma once

// What a document's view keeps of its own in the document text: its settings element
// ("draw_view"), written after the document's own sections and read back in a parse of its
// own. The drawing view implements it; the writer asks each view of the document whether it
// does.

#include <wx/string.h>

#include <cstddef>

class wxXmlOutputStream;

class ktViewSettingsIO
{
public:
    virtual ~ktViewSettingsIO() = default;
    virtual void WriteViewSettings(wxXmlOutputStream& stream, bool embedData) = 0;
    // The document text as bytes, or a file holding it; false when it cannot be read.
    virtual bool ReadViewSettings(const void* bytes, std::size_t count) = 0;
    virtual bool ReadViewSettings(const wxString& path) = 0;
};
