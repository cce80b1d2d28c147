#include "ui/toolkit/wxTabbedToolBar.h"

#include <wx/notebook.h>
#include <wx/panel.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxTabbedToolBar, wxToolBar);

wxBEGIN_EVENT_TABLE(wxTabbedToolBar, wxToolBar)
    EVT_SIZE(wxTabbedToolBar::OnSize)
wxEND_EVENT_TABLE()

wxNotebook* wxTabbedToolBar::GetNotebook()
{
    if (!notebook_)
    {
        panel_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
        notebook_ = new wxNotebook(panel_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM, "notebook");
        notebook_->SetPageSize(wxSize(320, 54));
    }
    return notebook_;
}

bool wxTabbedToolBar::Layout()
{
    // A toolbar without a parent has no window yet to put a notebook on.
    wxWindow* parent = GetParent();
    if (!parent)
        return false;
    wxNotebook* notebook = GetNotebook();
    notebook->SetPageSize(wxSize(parent->GetSize().GetWidth(), pageHeight_));
    SetToolBitmapSize(wxSize(toolWidth_, notebook->GetSize().GetHeight()));
    for (std::size_t i = 0; i < notebook->GetPageCount(); ++i)
    {
        wxWindow* page = notebook->GetPage(i);
        page->SetSize(0, 0, page->GetSize().GetWidth(), page->GetSize().GetHeight());
    }
    return true;
}

void wxTabbedToolBar::OnSize(wxSizeEvent& event)
{
    Layout();
    event.Skip();
}
