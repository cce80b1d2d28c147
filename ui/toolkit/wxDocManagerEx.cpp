#include "ui/toolkit/wxDocManagerEx.h"

#include "ui/toolkit/DocumentPageView.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxDocManagerEx, wxDocManager);

wxBEGIN_EVENT_TABLE(wxDocManagerEx, wxDocManager)
    EVT_MENU(wxID_OPEN, wxDocManagerEx::OnOpen)
    EVT_MENU(wxID_SAVE, wxDocManagerEx::OnSave)
    EVT_MENU(wxID_SAVEAS, wxDocManagerEx::OnSaveAs)
wxEND_EVENT_TABLE()

wxDocManagerEx::wxDocManagerEx(long flags, bool initialize) : wxDocManager(flags, initialize) {}

wxDocument* wxDocManagerEx::CreateDocument(const wxString& path, long flags)
{
    wxDocument* document = wxDocManager::CreateDocument(path, flags);
    lastCreated_ = document;
    if (!document)
        return nullptr;
    wxView* view = document->GetFirstView();
    if (auto* page = dynamic_cast<DocumentPageView*>(view))
    {
        view->Activate(true);
        ActivateView(view, true);
        page->SelectPage();
        document->UpdateAllViews(nullptr, nullptr);
    }
    return document;
}

bool wxDocManagerEx::SetTemplateFlags(const wxString& path, long flags)
{
    wxDocTemplate* found = FindTemplateForPath(path);
    if (!found)
        return false;
    found->SetFlags(flags);
    return true;
}

bool wxDocManagerEx::HideTemplate(const wxString& path)
{
    return SetTemplateFlags(path, wxTEMPLATE_INVISIBLE);
}

bool wxDocManagerEx::ShowTemplate(const wxString& path)
{
    return SetTemplateFlags(path, wxTEMPLATE_VISIBLE);
}

void wxDocManagerEx::UpdateAnyModified()
{
    anyModified_ = false;
    for (wxDocument* document : GetDocumentsVector())
    {
        if (document->IsModified())
        {
            anyModified_ = true;
            return;
        }
    }
}

void wxDocManagerEx::OnOpen(wxCommandEvent&)
{
    UpdateAnyModified();
    if (!CreateDocument(wxString(), 0))
        OnOpenFileFailure();
}

void wxDocManagerEx::OnSave(wxCommandEvent& event)
{
    UpdateAnyModified();
    wxDocManager::OnFileSave(event);
}

void wxDocManagerEx::OnSaveAs(wxCommandEvent& event)
{
    UpdateAnyModified();
    wxDocument* document = GetCurrentDocument();
    if (!document)
        return;
    const wxString before = document->GetFilename();
    // The save dialog offers the type of the file being saved.
    if (wxDocTemplate* matching = FindTemplateForPath(before))
        document->SetDocumentTemplate(matching);
    wxDocManager::OnFileSaveAs(event);
    if (document->GetFilename() != before)
        anyModified_ = true;
}
