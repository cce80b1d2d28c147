#include "app/shell/ktFrame.h"

#include "app/shell/ktApp.h"

#include "ui/toolkit/wxXmlResourceEx.h"

#include <wx/log.h>
#include <wx/menu.h>

ktFrame::ktFrame(const wxString& title, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE | wxSUNKEN_BORDER)
{
    // Without the layout the frame goes on without menus; the failed load has been logged.
    wxLogNull quiet;
    if (wxMenuBar* bar = wxXmlResourceEx::Get()->LoadMenuBar(this, "kt_main_menubar"))
        SetMenuBar(bar);
}

ktFrame::~ktFrame()
{
    if (mainFrame == this)
        mainFrame = nullptr;
}
