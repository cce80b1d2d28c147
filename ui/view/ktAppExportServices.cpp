#include "ui/view/ktAppExportServices.h"

#include "document/model/ktAppletSettings.h"
#include "document/display/ktUserNotifier.h"
#include "document/model/ktNamedFiles.h"
#include "document/model/ktRegularFile.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <cstdio>

#include <unistd.h>

namespace file_ktAppExportServices
{
ktAppExportDialogs* dialogs = nullptr;
ktAppGenerators* generators = nullptr;

// Stand in while nothing is registered: each tells the user the command is not available and
// lets it go no further, so no app is written from what nobody generated.
class UnavailableAppExportDialogs : public ktAppExportDialogs
{
public:
    bool AskAppletSettings(wxWindow*, ktDrawView&, ktAppExportKind, ktAppletSettings&) override
    {
        NotifyCommandUnavailable();
        return false;
    }
    bool AskHtmlSettings(wxWindow*, ktDrawView&, ktHtmlSettings&) override
    {
        NotifyCommandUnavailable();
        return false;
    }
    bool WriteHtmlPage(ktDrawView&, const ktHtmlSettings&, const wxRect&) override
    {
        NotifyCommandUnavailable();
        return false;
    }
};

class UnavailableAppGenerators : public ktAppGenerators
{
public:
    wxString GenerateJavaApplet(ktDoc&) override { return Unavailable(); }
    wxString GenerateMathematicaApp(ktDoc&) override { return Unavailable(); }
    void GenerateHtmlApp(ktDoc&, bool, const wxString&, bool, wxString& program, wxString& head,
                         wxString& tail) override
    {
        program = head = tail = Unavailable();
    }
    wxString GenerateLuaApp(ktDoc&) override { return Unavailable(); }

private:
    static wxString Unavailable()
    {
        NotifyCommandUnavailable();
        return wxString();
    }
};
} // namespace file_ktAppExportServices

void RegisterAppExportDialogs(ktAppExportDialogs* dialogs)
{
    file_ktAppExportServices::dialogs = dialogs;
}

ktAppExportDialogs& GetAppExportDialogs()
{
    static file_ktAppExportServices::UnavailableAppExportDialogs unavailable;
    if (!file_ktAppExportServices::dialogs)
        return unavailable;
    return *file_ktAppExportServices::dialogs;
}

bool HasAppExportDialogs()
{
    return file_ktAppExportServices::dialogs != nullptr;
}

bool HasAppletSettingsDialogs()
{
    return HasAppExportDialogs() && file_ktAppExportServices::dialogs->OffersAppletSettings();
}

bool HasHtmlPageExport()
{
    return HasAppExportDialogs() && file_ktAppExportServices::dialogs->OffersHtmlPage();
}

void RegisterAppGenerators(ktAppGenerators* generators)
{
    file_ktAppExportServices::generators = generators;
}

ktAppGenerators& GetAppGenerators()
{
    static file_ktAppExportServices::UnavailableAppGenerators unavailable;
    if (!file_ktAppExportServices::generators)
        return unavailable;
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

wxString ReadNamedTextLines(const wxString& documentPath, const wxString& path, const wxString& purpose)
{
    if (path.empty() || !wxFileExists(path) || !MayReadFileNamedByDocument(documentPath, path, purpose))
        return wxString();
    return ReadTextLines(path);
}

wxString ReadTextLines(const wxString& path)
{
    // The files are named by documents, which may come from anyone: a style sheet or script
    // beyond 16 MiB is no style sheet, and is not read into memory whole.
    constexpr wxFileOffset kLargestText = wxFileOffset(16) << 20;
    if (path.empty() || !wxFileExists(path))
        return wxString();
    // A regular file only: a FIFO under the name would block the export for good.
    const int descriptor = OpenRegularFileForReading(path);
    if (descriptor < 0)
        return wxString();
    FILE* stream = ::fdopen(descriptor, "rb");
    if (!stream)
    {
        ::close(descriptor);
        return wxString();
    }
    wxFFile file(stream);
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
