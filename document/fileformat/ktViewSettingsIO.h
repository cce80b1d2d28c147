#pragma once

// What a document's view keeps of its own in the document text: its settings element
// ("draw_view"), written after the document's own sections and read back in a parse of its
// own. The program's views implement it (ui/view/ktView.h); the writer asks each view of the
// document whether it does.

#include <wx/string.h>

#include <cstddef>

class wxXmlOutputStream;

class ktViewSettingsIO
{
public:
    virtual ~ktViewSettingsIO() = default;
    // The view's settings, with its picture data when asked; false when they could not be
    // written.
    virtual bool WriteViewSettings(wxXmlOutputStream& writer, bool withDisplay) = 0;
    // The document text as bytes, or a file holding it; false when it cannot be read.
    virtual bool ReadViewSettings(const char* buffer, std::size_t length) = 0;
    virtual bool ReadViewSettings(const wxString& fileName) = 0;
};
