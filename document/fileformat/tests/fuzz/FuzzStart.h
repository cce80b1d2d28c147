#pragma once

// What every document fuzz target starts once, as the program starts it: the toolkit (without
// logging), the engine, the DOM reader of formulas and the background evaluation's cancel
// hook. A toolkit that cannot start ends the run: nothing after it would mean anything.

#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "engine/Engine.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <string>

inline void StartDocumentFuzzing(const char* targetName)
{
    static int argc = 1;
    static std::string name = targetName;
    static char* argv[] = {name.data(), nullptr};
    if (!wxEntryStart(argc, argv) || !wxTheApp || !wxTheApp->CallOnInit())
        std::abort();
    // The toolkit's modules and handlers are freed as the program ends, so the leak check at
    // exit sees only the target's own memory, whichever runtime runs it.
    std::atexit([] { wxEntryCleanup(); });
    wxLog::EnableLogging(false);
    wxTheApp->SetAppName("Plimsy");
    StartEngine();
    InstallXMLDOMReader();
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new ktBackgroundEvaluateCancel()));
}
