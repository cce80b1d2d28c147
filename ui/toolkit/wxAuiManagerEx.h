#pragma once

// The main frame's docking manager. Beyond the toolkit's manager it repaints the frame's status
// bar with every layout, finds panes by window id and by name, floats docked panes that ended
// up out of sight back into reach, and translates pane captions after loading a layout.
//
// Layouts come from the user's settings file, so LoadPerspective checks a string before the
// toolkit applies it: the toolkit hides every pane first and only then reads the string, and
// stops at an unknown field with an assertion. A string that is not a whole, well-formed
// layout is refused and the current layout stays; panes it names that the frame lacks are
// skipped. Main thread only.

#include <wx/aui/framemanager.h>

class wxAuiManagerEx : public wxAuiManager
{
public:
    explicit wxAuiManagerEx(wxWindow* managedWindow = nullptr, unsigned int flags = wxAUI_MGR_DEFAULT);

    // Repaints the frame's status bar at once, then lays the panes out. Hides the toolkit's
    // (non-virtual) Update, which the toolkit still calls on its own.
    void Update();

    // The first pane whose window has the id; the toolkit's null pane otherwise.
    wxAuiPaneInfo& GetPaneByWindowId(int id);
    // The first pane of exactly that name; the null pane otherwise.
    wxAuiPaneInfo& FindPane(const wxString& name);

    // Floats every shown, docked pane whose window lies outside the frame (or has no size),
    // stacked from the frame's top-left corner one caption step apart.
    void FloatLostPanes();

    // False, changing nothing, for a string that is not a whole well-formed layout; otherwise
    // the toolkit's load, after which captions are the translations of the pane names.
    bool LoadPerspective(const wxString& perspective, bool update = true);
};

// Whether the text is a whole layout string as the toolkit writes it: "layout2", then pane
// records of known fields and dock sizes, each ended by "|", with numbers in range.
bool IsWellFormedPerspective(const wxString& perspective);
