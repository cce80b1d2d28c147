#pragma once

#include <wx/app.h>

// The application object: start-up and shut-down of the program.
class ktApp : public wxApp
{
public:
    bool OnInit() override;
    int OnExit() override;
};

wxDECLARE_APP(ktApp);
