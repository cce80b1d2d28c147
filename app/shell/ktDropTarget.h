#pragma once

// Files dropped onto the main frame. Pictures (".png", ".gif", ".jpg", ".bmp", ".tiff") go
// into the current drawing view as one step "Paste Image" each; files a document template
// takes (".pz", ".xml" with the plain-XML template, ".plb") are opened as documents; the rest
// are named to the user in one message. Dropped files come from anywhere: a picture is
// checked before it is decoded and bounded by the picture store's cap, a document goes
// through the document reader, and a file that fails leaves every open document as it was.

#include <wx/dnd.h>

class wxDocManager;

class ktDropTarget : public wxFileDropTarget
{
public:
    enum class Kind
    {
        Picture,
        Document,
        Ignored,
    };

    // The manager may be null: every file is then ignored.
    explicit ktDropTarget(wxDocManager* manager);

    // True when at least one file was taken (a picture inserted or a document opened).
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

    // What a file of that name is taken as, by its extension without regard to case.
    Kind Classify(const wxString& path) const;

private:
    bool InsertPicture(const wxString& path);
    bool OpenDocument(const wxString& path);

    wxDocManager* manager_;
};
