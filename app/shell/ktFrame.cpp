#include "app/shell/ktFrame.h"

ktFrame::ktFrame()
    : wxFrame(nullptr, wxID_ANY, "Plimsy", wxDefaultPosition, wxSize(1024, 768))
{
}
