#include "app/shell/ktCommandLine.h"

#include "document/display/ktDisplayProperties.h"
#include "ui/toolkit/ProgramResources.h"

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

void DescribeCommandLine(wxCmdLineParser& parser)
{
    struct SwitchRow
    {
        const char* shortName;
        const char* longName;
        const char* description;
    };
    // The descriptions are shown before any catalog is loaded: they stay in English.
    static const SwitchRow switchRows[] = {
        {"c", "convert", "Convert .tq to .xml on load"},
        {"r", "res", "Load resources from res folder"},
        {"s", "skipsplash", "Skip splash screen"},
        {"t", "test", "Enable test menu"},
        {"x", "xml", "Enable XML load/save"},
        {"z", "zoom", "Zoom by default"},
        {"q", "cwd", "Use current dir as cwd"},
        {"f", "force", "Force display properties"},
    };
    for (const SwitchRow& row : switchRows)
        parser.AddSwitch(row.shortName, row.longName, row.description, 0);
    parser.AddParam("file(s)", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
}

void ApplyCommandLine(const wxCmdLineParser& parser, const wxString& startDirectory, const wxString& programPath,
                      ktStartOptions& options)
{
    useCurrentDirectory = parser.Found("q");
    // A program directory that is empty (the "cwd" switch) cannot be entered: the working
    // directory stays.
    const wxString programDir = GetProgramDir();
    if (!programDir.empty())
        wxSetWorkingDirectory(programDir);
    if (parser.GetParamCount() > 0)
    {
        const wxString programFolder = wxFileName(programPath).GetPath(wxPATH_GET_VOLUME);
        if (!programFolder.empty())
            wxSetWorkingDirectory(programFolder);
    }

    options.convertOnLoad = parser.Found("c");
    options.skipSplash = parser.Found("s");
    options.testMenu = parser.Found("t");
    options.useResourceArchive = wxFileName::FileExists(kResourceArchiveName);
    if (parser.Found("r"))
        options.useResourceArchive = false;
    options.xmlDocuments = parser.Found("x");
    if (parser.Found("z"))
        GeometryMoveDefault = false;
    SetForceDisplayProperties(parser.Found("f"));
    SetConvertOnLoad(options.convertOnLoad);
    SetUseResourceArchive(options.useResourceArchive);

    for (size_t i = 0; i < parser.GetParamCount(); ++i)
    {
        const wxString given = parser.GetParam(i);
        // An argument the system's character set could not turn into text arrives empty.
        if (given.empty())
        {
            wxLogWarning(_("A document name on the command line could not be read and is skipped."));
            continue;
        }
        wxFileName path(given);
        path.MakeAbsolute(startDirectory);
        const wxString absolute = path.GetFullPath();
        if (!path.FileExists())
            wxLogWarning(_("The document \"%s\" does not exist."), absolute);
        else if (!path.IsFileReadable())
            wxLogWarning(_("The document \"%s\" cannot be read."), absolute);
        options.files.push_back(absolute);
    }
}
