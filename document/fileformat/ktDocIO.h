#pragma once

// The document's input and output operations. An object is made on the stack for each
// operation; it holds the converter of the text boundary, UTF-16 little-endian without a
// byte-order mark, which every text it makes or reads uses.
//
// WriteDocument lays a document out: the root element with the program's name and version,
// the document element, the items in the writer's passes (ktDocXmlOutputVisitor.h), the
// variables, the settings when asked, and each view's own settings when asked. It answers
// false when the stream failed, so that a caller never stores a broken text.
//
// Main thread only.

#include <wx/strconv.h>
#include <wx/string.h>

class ktDoc;
class ktDocXmlOutputVisitor;
class wxXmlOutputStream;

// The program's name and version, as the root element names them; the application sets it
// once at start-up.
struct ktProductRecord
{
    wxString name = "Plimsy";
    int major = 3;
    int minor = 0;
    int build = 44;
};
const ktProductRecord& GetProductRecord();
void SetProductRecord(const ktProductRecord& record);

class ktDocIO
{
public:
    bool WriteDocument(ktDoc& document, wxXmlOutputStream& stream, bool selectionOnly, bool withSettings,
                       bool embedData, bool withViews);

    // The "variables" banner and element; their entries are written by the variables'
    // writer.
    void WriteVariablesSection(ktDoc& document, wxXmlOutputStream& stream);
    // The same for the variables the selected objects use.
    void WriteUsedVariablesSection(ktDoc& document, wxXmlOutputStream& stream);

    const wxMBConv& GetConverter() const { return converter_; }

private:
    wxMBConvUTF16LE converter_;
};
