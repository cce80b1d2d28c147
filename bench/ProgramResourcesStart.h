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

#include <cstdlib>
#include <string>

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

// A new folder of the benchmark's own in the temporary folder; empty when it cannot be made.
inline wxString MakeScratchFolder()
{
    std::string pattern = (wxFileName::GetTempDir() + "/plimsy-bench-XXXXXX").utf8_string();
    return ::mkdtemp(pattern.data()) ? wxString::FromUTF8(pattern) : wxString();
}

} // namespace app_benchmark
