#pragma once

// What a drawing view needs of the main frame, which lives above the view: a notebook page
// of its own, the two status fields of the current mode and the pointer, and the tool panels
// that follow the current mode. The frame implements it; the view finds it as the
// application's top window (ktDrawView::GetMainFrame), so a program or test without such a
// frame runs its views headless.
//
// Bringing a page to the front and setting its tab image go through the document's host
// (ktDocHost::SelectNotebookPage, SetNotebookPageImage), which the frame registers too; this
// interface does not repeat them. Main thread only.

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

// What a tool panel is told (ktFrame::UpdateToolPanel). The kinds are fixed by the panels.
struct ktToolPanelUpdate
{
    enum Kind
    {
        NoMode = 0,
        ModeActive = 1,
        VariablesChanged = 2,
        ViewClosing = 3,
    };

    int kind = NoMode;
    // The new mode's kind for ModeActive.
    int modeKind = 0;
    // The document whose variables changed, for VariablesChanged; not owned.
    const void* document = nullptr;
    int reason = 0;
};

class ktViewFrame
{
public:
    virtual ~ktViewFrame() = default;

    // The frame's own window: the mouse-capture test looks for it.
    virtual wxWindow* GetFrameWindow() = 0;
    // The parent of the views' pages; null without notebook.
    virtual wxWindow* GetNotebook() = 0;
    // The notebook's client size; (0, 0) without notebook.
    virtual wxSize GetNotebookSize() = 0;
    // Adds the page with the caption and the tab image (0 geometry, 1 graph); false without
    // notebook.
    virtual bool AddViewPage(wxWindow* page, const wxString& caption, bool select, int image) = 0;
    // The index of the notebook page that is the window; -1 when none.
    virtual int FindPage(wxWindow* page) = 0;
    // Sets the tab text of the page; false when it is not in the notebook.
    virtual bool SetPageCaption(wxWindow* page, const wxString& caption) = 0;
    // Takes the page out of the notebook without destroying it; false when it is not there.
    virtual bool RemovePage(wxWindow* page) = 0;
    // Status fields 1 (the current mode's prompt) and 2 (the pointer position).
    virtual void SetModeStatus(const wxString& text) = 0;
    virtual void SetPositionStatus(const wxString& text) = 0;
    // The view's transform changed its resolution or zoom: the frame brings its zoom
    // controls in step.
    virtual void NotifyZoomChanged() = 0;
    // Hands the record to the tool panel of the pane identifier, such as
    // "wxID_PANEL_DRAWING_PZ_AUI"; a panel the frame lacks ignores it.
    virtual void UpdateToolPanel(const wxString& paneId, const ktToolPanelUpdate& update) = 0;
};
