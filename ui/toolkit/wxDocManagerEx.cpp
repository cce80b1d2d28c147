#include "ui/toolkit/wxDocManagerEx.h"

#include "ui/toolkit/DocumentPageView.h"
#include "ui/toolkit/ModalDialogs.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <vector>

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

void wxDocManagerEx::OnSaveAs(wxCommandEvent&)
{
    UpdateAnyModified();
    wxDocument* document = GetCurrentDocument();
    if (!document)
        return;
    const wxString before = document->GetFilename();
    // The save dialog offers the type of the file being saved.
    if (wxDocTemplate* matching = FindTemplateForPath(before))
        document->SetDocumentTemplate(matching);
    const wxString path = AskSavePath(*document);
    if (path.empty() || !document->OnSaveDocument(path))
        return;
    // A document class that does not name itself after its file is named here.
    if (document->GetFilename() != path)
    {
        document->SetTitle(wxFileName(path).GetFullName());
        document->SetFilename(path, true);
    }
    AddFileToHistory(path);
    if (document->GetFilename() != before)
        anyModified_ = true;
}

wxString wxDocManagerEx::AskSavePath(wxDocument& document)
{
    wxDocTemplate* type = document.GetDocumentTemplate();
    wxString filter;
    wxString extension;
    if (type)
    {
        filter = type->GetDescription() + " (" + type->GetFileFilter() + ")|" + type->GetFileFilter();
        extension = type->GetDefaultExtension();
    }
    const wxFileName before(document.GetFilename());
    wxFileDialog dialog(document.GetDocumentWindow(), wxGetTranslation("Save As"), GetLastDirectory(),
                        before.GetFullName(), filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    if (RunModal(dialog) != wxID_OK)
        return wxString();
    wxFileName chosen(dialog.GetPath());
    if (!chosen.IsOk() || chosen.GetFullName().empty())
        return wxString();
    // A name typed without extension takes the type's.
    if (!chosen.HasExt() && !extension.empty() && !extension.Contains("*"))
        chosen.SetExt(extension);
    SetLastDirectory(chosen.GetPath());
    return chosen.GetFullPath();
}

wxDocTemplate* wxDocManagerEx::SelectDocumentPath(wxDocTemplate** templates, int count, wxString& path, long,
                                                  bool save)
{
    path.clear();
    std::vector<wxDocTemplate*> listed;
    wxString filter;
    for (int index = 0; index < count; ++index)
    {
        wxDocTemplate* type = templates[index];
        if (!type || !type->IsVisible())
            continue;
        if (!filter.empty())
            filter += "|";
        filter += type->GetDescription() + " (" + type->GetFileFilter() + ")|" + type->GetFileFilter();
        listed.push_back(type);
    }
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    const long style = save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    wxFileDialog dialog(parent, wxGetTranslation(save ? "Save As" : "Open File"), GetLastDirectory(), wxString(),
                        filter, style, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (RunModal(dialog) != wxID_OK)
        return nullptr;
    const wxString chosen = dialog.GetPath();
    if (chosen.empty())
        return nullptr;
    SetLastDirectory(wxFileName(chosen).GetPath());
    // The type the user picked, when it takes the file; else the first listed that does.
    const int picked = dialog.GetFilterIndex();
    wxDocTemplate* found = nullptr;
    if (picked >= 0 && static_cast<size_t>(picked) < listed.size() && listed[picked]->FileMatchesTemplate(chosen))
        found = listed[picked];
    for (int index = 0; !found && index < count; ++index)
        if (templates[index] && templates[index]->FileMatchesTemplate(chosen))
            found = templates[index];
    if (!found)
    {
        wxLogError("%s", wxGetTranslation("Sorry, the format for this file is unknown."));
        return nullptr;
    }
    path = chosen;
    return found;
}
