#pragma once

// The application's document manager: a new document whose first view is a drawing view gets
// that view activated and its page shown; the file commands keep an any-document-modified
// flag; document templates can be hidden from and shown in the file dialogs' list of types.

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

    const wxString& GetLastOpenedFile() const { return lastOpenedFile_; }
    void SetLastOpenedFile(const wxString& path) { lastOpenedFile_ = path; }
    wxDocument* GetLastCreatedDocument() const { return lastCreated_; }

private:
    bool SetTemplateFlags(const wxString& path, long flags);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);

    wxString lastOpenedFile_;
    bool anyModified_ = false;
    wxDocument* lastCreated_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxDocManagerEx);
    wxDECLARE_EVENT_TABLE();
};
