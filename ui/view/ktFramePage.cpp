#include "ui/view/ktFramePage.h"

ktFramePage::ktFramePage(wxWindow* parent, ktDrawView* view)
    : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "ktFramePage"), view_(view)
{
}
