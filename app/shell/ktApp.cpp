#include "app/shell/ktApp.h"

#include "app/shell/ktFrame.h"
#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "engine/Engine.h"

bool ktApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    StartEngine();
    // The one cancel hook of the process: evaluation threads are stopped through it.
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new ktBackgroundEvaluateCancel()));
    InstallXMLDOMReader();

    auto* frame = new ktFrame();
    frame->Show();
    SetTopWindow(frame);
    return true;
}

int ktApp::OnExit()
{
    // A worker that was abandoned and still runs keeps polling the hook: leave it in place.
    if (ktBackgroundEvaluate::ReapAbandoned() == 0 && ktBackgroundEvaluate::GetRunningCount() == 0)
        ClearAlgebraCancel();
    return wxApp::OnExit();
}
