#include "ui/toolkit/ProgramResources.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

const char* const kResourceArchiveName = "res.zip";
const char* const kResourceFolderName = "res";

bool GeometryMoveDefault = true;
bool useCurrentDirectory = false;

namespace
{
wxString programDirCache;
bool useResourceArchiveFlag = true;
wxLocaleEx* applicationLocale = nullptr;
} // namespace

wxString GetProgramDir()
{
    if (programDirCache.empty() && !useCurrentDirectory)
    {
        const wxString executable = wxStandardPaths::Get().GetExecutablePath();
        if (!executable.empty())
            programDirCache = wxFileName(executable).GetPath(wxPATH_GET_VOLUME) + "/";
    }
    return programDirCache;
}

void ResetProgramDir()
{
    programDirCache.clear();
}

void SetProgramDir(const wxString& directory)
{
    programDirCache = directory;
}

void SetUseResourceArchive(bool use)
{
    useResourceArchiveFlag = use;
}

bool GetUseResourceArchive()
{
    return useResourceArchiveFlag;
}

wxString BuildResourcePath(const wxString& name)
{
    const wxString location = useResourceArchiveFlag ? wxString(kResourceArchiveName) + "#zip:"
                                                     : wxString(kResourceFolderName) + "/";
    return GetProgramDir() + location + name;
}

void SetApplicationLocale(wxLocaleEx* locale)
{
    applicationLocale = locale;
}

wxLocaleEx* GetApplicationLocale()
{
    return applicationLocale;
}
