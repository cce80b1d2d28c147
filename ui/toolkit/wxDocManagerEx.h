#pragma once

// The application's document manager: a new document whose first view is a drawing view gets
// that view activated and its page shown; the file commands keep an any-document-modified
// flag; document templates can be hidden from and shown in the file dialogs' list of types.
// The file dialogs of Open and Save As run through the dialog seam (ModalDialogs.h).

#include <wx/docview.h>

class wxDocManagerEx : public wxDocManager
{
public:
    wxDocManagerEx(long flags = 0, bool initialize = true);

    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;

    // False when no template matches the path's extension.
    bool HideTemplate(const wxString& path);
    bool ShowTemplate(const wxString& path);

    // Whether any open document is modified; false with none open.
    void UpdateAnyModified();
    bool IsAnyModified() const { return anyModified_; }
    void SetAnyModified(bool modified) { anyModified_ = modified; }

    // The workbook the user works in: empty until one is opened or saved.
    const wxString& GetWorkbookPath() const { return workbookPath_; }
    void SetWorkbookPath(const wxString& path) { workbookPath_ = path; }

    // The open dialog of the visible templates' types; the template of the chosen file, or
    // null when the user cancels or no template takes the file.
    wxDocTemplate* SelectDocumentPath(wxDocTemplate** templates, int count, wxString& path, long flags,
                                      bool save = false) override;

    const wxString& GetLastOpenedFile() const { return lastOpenedFile_; }
    void SetLastOpenedFile(const wxString& path) { lastOpenedFile_ = path; }
    wxDocument* GetLastCreatedDocument() const { return lastCreated_; }

private:
    bool SetTemplateFlags(const wxString& path, long flags);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);

    // Asks where the document goes; empty when the user cancels.
    wxString AskSavePath(wxDocument& document);

    wxString workbookPath_;
    wxString lastOpenedFile_;
    bool anyModified_ = false;
    wxDocument* lastCreated_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxDocManagerEx);
    wxDECLARE_EVENT_TABLE();
};
