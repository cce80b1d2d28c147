#include "app/shell/ktApp.h"

#include "app/shell/ktFrame.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "engine/Engine.h"

bool ktApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    StartEngine();
    InstallXMLDOMReader();

    auto* frame = new ktFrame();
    frame->Show();
    SetTopWindow(frame);
    return true;
}

int ktApp::OnExit()
{
    return wxApp::OnExit();
}
