#pragma once

// A main frame for the drawing view's tests: a real, hidden top-level window with a notebook
// of view pages, made the application's top window while it lives, and the document host
// registered beside it. It records, in one log shared with the recording modes, the status
// texts and the tool-panel records the views hand it, so that a test can check their order;
// the pointer's position goes into field 2 of its status bar.

#include "document/model/ktDocHost.h"
#include "ui/view/ktViewFrame.h"

#include <wx/frame.h>

#include <string>
#include <vector>

class wxNotebook;

class TestViewFrame : public wxFrame, public ktViewFrame, public ktDocHost
{
public:
    TestViewFrame();
    // Gives up the top-window place and the host registration.
    ~TestViewFrame() override;

    wxNotebook* GetBook() const { return notebook_; }

    // ktViewFrame
    wxWindow* GetFrameWindow() override { return this; }
    wxWindow* GetNotebook() override;
    wxSize GetNotebookSize() override;
    bool AddViewPage(wxWindow* page, const wxString& caption, bool select, int image) override;
    int FindPage(wxWindow* page) override;
    bool SetPageCaption(wxWindow* page, const wxString& caption) override;
    bool RemovePage(wxWindow* page) override;
    void SetModeStatus(const wxString& text) override;
    void SetPositionStatus(const wxString& text) override;
    // Logs "zoom changed".
    void NotifyZoomChanged(double factor) override;
    void UpdateToolPanel(const wxString& paneId, const ktToolPanelUpdate& update) override;
    void SetInPlaceEditing(int editing) override { inPlaceEditing = editing; }
    wxHtmlHelpController* GetHelpController() override { return helpController; }

    // ktDocHost
    wxMenu* GetUndoMenu() override { return nullptr; }
    void SetNotebookPageImage(int page, int image) override;
    void SelectNotebookPage(int page) override;

    // "panel <pane> <kind> <mode kind>" and "status <text>", with what the modes write.
    std::vector<std::string> log;
    // The image each page was given, by page index, as the notebook has no image list.
    std::vector<int> pageImages;
    wxString modeStatus;
    // What the editing modes last set.
    int inPlaceEditing = 0;
    // What the frame hands out as its help controller; not owned.
    wxHtmlHelpController* helpController = nullptr;

private:
    wxNotebook* notebook_;
    wxWindow* previousTop_;
};
