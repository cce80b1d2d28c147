#pragma once

// What a drawing view needs of the main frame, which lives above the view: a notebook page
// of its own, the two status fields of the current mode and the pointer, the tool panels
// that follow the current mode, and the program's help. The frame implements it; the view finds it as the
// application's top window (ktDrawView::GetMainFrame), so a program or test without such a
// frame runs its views headless.
//
// Bringing a page to the front and setting its tab image go through the document's host
// (ktDocHost::SelectNotebookPage, SetNotebookPageImage), which the frame registers too; this
// interface does not repeat them. Main thread only.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <variant>

class ktDoc;

class wxHtmlHelpController;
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
    // The new mode's kind for ModeActive, the document whose variables changed (not owned)
    // for VariablesChanged, nothing otherwise.
    std::variant<std::monostate, int, const ktDoc*> argument;
    int reason = 0;

    // The mode kind the record carries; 0 when it carries none.
    int ModeKind() const
    {
        const int* mode = std::get_if<int>(&argument);
        return mode ? *mode : 0;
    }
    // The document the record carries; null when it carries none.
    const ktDoc* Document() const
    {
        const ktDoc* const* document = std::get_if<const ktDoc*>(&argument);
        return document ? *document : nullptr;
    }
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
    // Hands the record to the tool panel of the pane identifier, such as
    // "wxID_PANEL_DRAWING_PZ_AUI"; a panel the frame lacks ignores it.
    virtual void UpdateToolPanel(const wxString& paneId, const ktToolPanelUpdate& update) = 0;
    // The view's transform changed its resolution or its zoom factor (1 is 100 %): the frame
    // brings its zoom display in step.
    virtual void NotifyZoomChanged(double factor) = 0;
    // 1 while a view edits a formula in place, 0 otherwise.
    virtual void SetInPlaceEditing(int editing) = 0;
    // The controller that shows the program's help; the frame owns it. Null when the frame
    // shows no help.
    virtual wxHtmlHelpController* GetHelpController() = 0;
};
