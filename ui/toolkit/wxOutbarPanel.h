#pragma once

// A page of the icon-bar dialog (wxOutbarDialog). The settings dialog's pages override the
// two operations; the dialog's Apply and Help buttons call them on the page shown.

#include <wx/panel.h>

class wxOutbarPanel : public wxPanel
{
public:
    wxOutbarPanel(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize)
        : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL, "panel")
    {
    }

    // Applies the page's edits.
    virtual void Apply() {}
    // Shows the page's help.
    virtual void ShowHelp() {}
};
