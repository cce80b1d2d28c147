#include "ui/view/ktAppExportServices.h"

#include "document/model/ktAppletSettings.h"
#include "engine/core/Unfinished.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

namespace file_ktAppExportServices
{
ktAppExportDialogs* dialogs = nullptr;
ktAppGenerators* generators = nullptr;
} // namespace file_ktAppExportServices

void RegisterAppExportDialogs(ktAppExportDialogs* dialogs)
{
    file_ktAppExportServices::dialogs = dialogs;
}

ktAppExportDialogs& GetAppExportDialogs()
{
    if (!file_ktAppExportServices::dialogs)
        Unfinished("the settings dialogs of the app exports");
    return *file_ktAppExportServices::dialogs;
}

bool HasAppExportDialogs()
{
    return file_ktAppExportServices::dialogs != nullptr;
}

void RegisterAppGenerators(ktAppGenerators* generators)
{
    file_ktAppExportServices::generators = generators;
}

ktAppGenerators& GetAppGenerators()
{
    if (!file_ktAppExportServices::generators)
        Unfinished("the document's app generators");
    return *file_ktAppExportServices::generators;
}

bool HasAppGenerators()
{
    return file_ktAppExportServices::generators != nullptr;
}

bool CheckAppName(const wxString& name, wxString& message)
{
    // The name is joined to the output directory as a file and a folder name: anything that
    // could climb out of the directory or that a file system refuses is not taken.
    bool usable = !name.empty() && !name.Contains("..");
    for (const wxUniChar c : name)
        if (c == '/' || c == '\\' || c.GetValue() < 0x20 || c.GetValue() == 0x7F)
            usable = false;
    if (usable)
        return true;
    if (name.empty())
        message = wxGetTranslation("The app needs a name.");
    else
        message = wxString::Format(wxGetTranslation("The app name \"%s\" cannot be used as a file name: it must not "
                                                    "hold \"/\", \"\\\", \"..\" or control characters."),
                                   name);
    return false;
}

wxString AppOutputPath(const ktAppletSettings& settings, const wxString& extension)
{
    // The Java file is named after the class it holds, which javac requires.
    const wxString base = extension == ".java" ? settings.JavaClassName() : settings.name;
    return wxFileName(settings.outputFile.GetFullPath(), base + extension).GetFullPath();
}

wxString ReadTextLines(const wxString& path)
{
    // The files are named by documents, which may come from anyone: a style sheet or script
    // beyond 16 MiB is no style sheet, and is not read into memory whole.
    constexpr wxFileOffset kLargestText = wxFileOffset(16) << 20;
    if (path.empty() || !wxFileExists(path))
        return wxString();
    wxFFile file(path, "rb");
    if (file.IsOpened() && file.Length() > kLargestText)
        return wxString();
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        return wxString();
    wxString lines;
    wxString line;
    for (const wxUniChar c : text)
    {
        if (c == '\n')
        {
            lines << line << '\n';
            line.clear();
        }
        else if (c != '\r')
            line << c;
    }
    if (!line.empty())
        lines << line << '\n';
    return lines;
}
