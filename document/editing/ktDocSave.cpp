// The document manager's save of a ktDoc: through the registered file writer, which writes
// the file beside its target and renames it over the target, so that a save that fails leaves
// the old file whole and the document modified.

#include "document/display/ktUserNotifier.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocXmlCommand.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/intl.h>

bool ktDoc::OnSaveDocument(const wxString& path)
{
    if (path.empty())
        return false;
    wxString message;
    bool saved = false;
    if (ktDocFileWriter* writer = GetFileWriter())
    {
        try
        {
            saved = writer->SaveFile(*this, path, message);
        }
        catch (...)
        {
            saved = false;
            message.clear();
        }
    }
    else
        message = wxString::Format(wxGetTranslation("The figure could not be saved to \"%s\": no document writer is "
                                                    "available."),
                                   path);
    if (!saved)
    {
        if (message.empty())
            message = wxString::Format(wxGetTranslation("The figure could not be saved to \"%s\"."), path);
        const wxString name = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
        NotifyUser(message, name.empty() ? wxGetTranslation("File error") : name, wxOK | wxICON_EXCLAMATION);
        return false;
    }
    SetTitle(wxFileName(path).GetFullName());
    SetFilename(path, true);
    Modify(false);
    SetDocumentSaved(true);
    if (wxCommandProcessor* processor = GetCommandProcessor())
        processor->MarkAsSaved();
    return true;
}
