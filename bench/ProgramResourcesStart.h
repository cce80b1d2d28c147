#pragma once

// The engine, the display defaults and the program's own resource archive beside the built
// program, with its layouts loaded as start-up loads them: what the benchmarks of the main
// frame start from. Once per process.

#include "app/shell/ProgramLayouts.h"
#include "document/display/ktDisplayDefaults.h"
#include "engine/Engine.h"
#include "ui/toolkit/ProgramResources.h"
#include "ui/toolkit/wxXmlResourceEx.h"

#include <wx/filename.h>

namespace app_benchmark {

inline void UseProgramResources()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    StartEngine();
    InitDefaultDisplayProperties();
    SetProgramDir(wxFileName(PLIMSY_EXECUTABLE).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR));
    SetUseResourceArchive(true);
    wxXmlResourceEx* resource = wxXmlResourceEx::Get();
    resource->InitAllHandlers();
    LoadProgramLayouts(*resource, false);
}

} // namespace app_benchmark
