#pragma once

#include <wx/frame.h>

// The program's main frame.
class ktFrame : public wxFrame
{
public:
    // Takes its menu bar from the layouts, when they hold one.
    ktFrame(const wxString& title, const wxSize& size);
    // The main frame pointer never outlives the frame.
    ~ktFrame() override;
};
