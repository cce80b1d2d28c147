#include "app/shell/ktApp.h"

#include "app/shell/ktFrame.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/items/ktImageManager.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "engine/Engine.h"
#include "ui/toolkit/ConfigHelpers.h"

#include <wx/config.h>

bool ktApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    // The names under which the configuration keeps the user's settings.
    SetAppName("Plimsy");
    SetVendorName("Quenby Software");
    StartEngine();
    // The one cancel hook of the process: evaluation threads are stopped through it.
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new ktBackgroundEvaluateCancel()));
    InstallXMLDOMReader();
    // The user's display styles, before any document exists.
    InitDefaultDisplayProperties();
    LoadDefaultDisplayProperties();

    auto* frame = new ktFrame();
    frame->Show();
    SetTopWindow(frame);
    return true;
}

int ktApp::OnExit()
{
    SaveDefaultDisplayProperties();
    FreeDefaultDisplayProperties();
    ktImageManager::DestroyInstance();
    if (wxConfigBase* config = SetConfig(nullptr))
    {
        config->Flush();
        delete config;
    }
    // A worker that was abandoned and still runs keeps polling the hook: leave it in place.
    if (ktBackgroundEvaluate::ReapAbandoned() == 0 && ktBackgroundEvaluate::GetRunningCount() == 0)
        ClearAlgebraCancel();
    return wxApp::OnExit();
}
