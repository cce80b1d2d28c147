#pragma once

#include <wx/frame.h>

// The program's main frame.
class ktFrame : public wxFrame
{
public:
    ktFrame();
};
