#include "app/shell/ktApp.h"

#include "app/shell/ktFrame.h"
#include "engine/Engine.h"

bool ktApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    StartEngine();

    auto* frame = new ktFrame();
    frame->Show();
    SetTopWindow(frame);
    return true;
}

int ktApp::OnExit()
{
    return wxApp::OnExit();
}
