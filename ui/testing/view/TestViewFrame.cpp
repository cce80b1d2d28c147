#include "ui/testing/view/TestViewFrame.h"

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>

TestViewFrame::TestViewFrame()
    : wxFrame(nullptr, wxID_ANY, "Views", wxDefaultPosition, wxSize(640, 480)), previousTop_(wxTheApp->GetTopWindow())
{
    // Sized, though hidden: a notebook laid out at no size upsets the toolkit.
    notebook_ = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(600, 440));
    // Fields 0 (menu help), 1 (the mode) and 2 (the pointer), as the main frame has them.
    CreateStatusBar(3);
    wxTheApp->SetTopWindow(this);
    RegisterDocHost(this);
}

TestViewFrame::~TestViewFrame()
{
    RegisterDocHost(nullptr);
    wxTheApp->SetTopWindow(previousTop_);
}

wxWindow* TestViewFrame::GetNotebook()
{
    return notebook_;
}

wxSize TestViewFrame::GetNotebookSize()
{
    return notebook_->GetClientSize();
}

bool TestViewFrame::AddViewPage(wxWindow* page, const wxString& caption, bool select, int image)
{
    if (!notebook_->AddPage(page, caption, select))
        return false;
    pageImages.resize(notebook_->GetPageCount(), -1);
    pageImages.back() = image;
    return true;
}

int TestViewFrame::FindPage(wxWindow* page)
{
    return page ? notebook_->FindPage(page) : -1;
}

bool TestViewFrame::SetPageCaption(wxWindow* page, const wxString& caption)
{
    const int index = FindPage(page);
    return index >= 0 && notebook_->SetPageText(index, caption);
}

bool TestViewFrame::RemovePage(wxWindow* page)
{
    const int index = FindPage(page);
    if (index < 0)
        return false;
    pageImages.erase(pageImages.begin() + index);
    return notebook_->RemovePage(index);
}

void TestViewFrame::SetModeStatus(const wxString& text)
{
    modeStatus = text;
}

void TestViewFrame::SetPositionStatus(const wxString& text)
{
    GetStatusBar()->SetStatusText(text, 2);
}

void TestViewFrame::NotifyZoomChanged(double)
{
    log.push_back("zoom changed");
}

void TestViewFrame::UpdateToolPanel(const wxString& paneId, const ktToolPanelUpdate& update)
{
    log.push_back("panel " + paneId.utf8_string() + " " + std::to_string(update.kind) + " " +
                  std::to_string(update.ModeKind()));
}

void TestViewFrame::SetNotebookPageImage(int page, int image)
{
    if (page >= 0 && page < static_cast<int>(pageImages.size()))
        pageImages[page] = image;
}

void TestViewFrame::SelectNotebookPage(int page)
{
    if (page >= 0 && page < static_cast<int>(notebook_->GetPageCount()))
        notebook_->SetSelection(page);
}
