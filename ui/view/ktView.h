#pragma once

// The program's views of a document: the toolkit's view with the view's part of the document
// file and the Assign Variables operation, which the file format and the frame call on any
// view. ktDrawView is the one kind so far.

#include "document/fileformat/ktViewSettingsIO.h"

#include <wx/docview.h>

#include <cstddef>

class VariableArray;
class ktDoc;
class wxXmlOutputStream;

class ktView : public wxView, public ktViewSettingsIO
{
public:
    // The view's settings of a document file ("draw_view"), from the file's bytes or a file;
    // true when read or when the view keeps none.
    bool ReadViewSettings(const char* buffer, std::size_t length) override;
    bool ReadViewSettings(const wxString& fileName) override;
    // Writes the view's settings, with the display settings when asked.
    bool WriteViewSettings(wxXmlOutputStream& writer, bool withDisplay) override;
    // Gives the variables values of the user's choice; false when the view offers none.
    virtual bool AssignVariables(VariableArray& variables);

    // The view's document when it is a ktDoc, else null.
    ktDoc* GetDoc() const;

    wxDECLARE_ABSTRACT_CLASS(ktView);
};
